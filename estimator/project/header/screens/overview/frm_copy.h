#pragma once
// The row and column copy dialogs of the overview grids ("行コピー" / "列コピー"): a source and a
// target code chosen from the codes in sight. "実行" checks the choice and closes with it; the
// caller copies (the table first, in one transaction, then its grid); "中止" and the close box
// close without a choice.
//
//   Frm_Gyo_Copy1      a material row of a loss-rate, unit-weight or hook master grid (grid only)
//   Frm_Gyo_Copy2/3    a material row of page 3's per-diameter dialogs (grid only)
//   Frm_Gyo_Copy4(_M)  a strength block of an anchorage grid onto another
//   Frm_Retsu_Copy4(_M) a material column of an anchorage grid onto another
//   Frm_Gyo_Copy5(_M)  a strength row of a bar-material matrix onto another
// The _M members serve the master screens (frm_copy_master.h).
#include <QComboBox>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QDialog>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

namespace estimator::project::header::screens::overview {

struct CopyEntry {
  QString text;  // the code shown
  int data = 0;  // the block, column or row it stands for
};
struct CopyChoice {
  int from = 0, to = 0;  // the entries' data
};

// Where the dialog opens: centred sideways over the main frame (or over the calling screen),
// 100 twips below its top; or centred on the screen.
enum class CopyPlacement { OverMainFrame, OverCaller, CentredOnScreen };

class CopyDialog : public QDialog {
  Q_OBJECT
 public:
  CopyDialog(const QString& formName, const QString& caption, const std::vector<CopyEntry>& entries, QWidget* parent = nullptr,
             CopyPlacement placement = CopyPlacement::OverMainFrame);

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
                                         QWidget* parent, CopyPlacement placement = CopyPlacement::OverMainFrame);

// The dialog's place for its size, the anchor's frame (global) and the screen's available area.
QPoint copyDialogPlace(CopyPlacement placement, QSize dialog, const QRect& anchor, const QRect& screen);

}  // namespace estimator::project::header::screens::overview
