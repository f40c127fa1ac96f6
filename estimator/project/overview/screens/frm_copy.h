#pragma once
// The row and column copy dialogs of the overview grids ("行コピー" / "列コピー"): a source and a
// target code chosen from the codes in sight. "実行" checks the choice and closes with it; the
// caller copies (the table first, in one transaction, then its grid); "中止" and the close box
// close without a choice.
//
//   Frm_Gyo_Copy4    a strength block of the anchorage grid onto another
//   Frm_Retsu_Copy4  a material column of the anchorage grid onto another
//   Frm_Gyo_Copy5    a strength row of the bar-material matrix onto another
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

namespace estimator::project::overview::screens {

struct CopyEntry {
  QString text;  // the code shown
  int data = 0;  // the block, column or row it stands for
};
struct CopyChoice {
  int from = 0, to = 0;  // the entries' data
};

class CopyDialog : public QDialog {
  Q_OBJECT
 public:
  CopyDialog(const QString& formName, const QString& caption, const std::vector<CopyEntry>& entries, QWidget* parent = nullptr);

  // "実行": refused while a code is missing or both are the same ("入力エラー"); else closes.
  void execute();
  const std::optional<CopyChoice>& choice() const { return choice_; }

  std::array<QComboBox*, 2> Cmb_C_No{};  // コピー元, コピー先
  QPushButton* Command1 = nullptr;       // 実行
  QPushButton* Command2 = nullptr;       // 中止

 private:
  std::optional<CopyChoice> choice_;
};

// The dialog through the dialog service, by its form name: the choice, none when stopped.
std::optional<CopyChoice> openCopyDialog(const QString& formName, const QString& caption, const std::vector<CopyEntry>& entries,
                                         QWidget* parent);

}  // namespace estimator::project::overview::screens
