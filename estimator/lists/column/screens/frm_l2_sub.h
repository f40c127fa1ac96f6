#pragma once
// Frm_L2_Sub ("柱リストサブ"): one mark of the column list sheet in labelled controls beside its
// drawn section. It reads the mark's two sheet rows and writes them back (never the table):
// on "▲"/"▼" before moving to the previous or next mark, on "上書" before the sheet saves, and
// when it closes. The hoop-type boxes take their letter from the pickers (double-click or F1).
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <map>

#include "estimator/lists/column/mark_form.h"
#include "estimator/standards/section_picture.h"
#include "estimator/project/screens/screen_context.h"

namespace estimator::lists::column::screens {

class Frm_L2;
class SectionWidget;

class Frm_L2_Sub : public QDialog {
  Q_OBJECT
 public:
  // Shows the mark of the sheet's active row.
  Frm_L2_Sub(project::screens::ScreenContext& context, Frm_L2& sheet, QWidget* parent = nullptr);

  void Get_Ssp();  // the mark of the sheet's active row into the controls
  void SSP_PRN();  // the controls into the mark's two rows

  // The control of a field, by its column (a QComboBox or a QLineEdit).
  QWidget* control(std::string_view column) const;
  QString text(std::string_view column) const;
  void setText(std::string_view column, const QString& text);

  // "基準値表示": beside every blank field with a default, a panel with the value that applies;
  // "非表示" hides them all (so does a move to another mark).
  void showDefaults();
  void hideDefaults();
  // The default panel of a field, by its column.
  QLabel* defaultPanel(std::string_view column) const;

  // The section as the dialog draws it now.
  const SectionPicture& picture() const;

  QComboBox* Combo3 = nullptr;       // the reference
  QCheckBox* chkSignOnly = nullptr;  // 記号のみ印刷
  QLabel* SeqLabel = nullptr;
  QPushButton* Cmd_Pre = nullptr;    // ▲
  QPushButton* Cmd_Next = nullptr;   // ▼
  QPushButton* Command2 = nullptr;   // 上書
  QPushButton* Command3 = nullptr;   // 基準値表示
  QPushButton* Command4 = nullptr;   // 非表示
  QPushButton* Close = nullptr;      // 閉じる

 signals:
  // The dialog moved to another mark or wrote its mark back.
  void markChanged();

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillLists();
  void move(int rows);
  void redraw();
  void updateButtons();
  void pickType(std::string_view column);

  project::screens::ScreenContext& ctx_;
  QPointer<Frm_L2> sheet_;
  std::map<std::string, QWidget*, std::less<>> controls_;
  std::map<std::string, QLabel*, std::less<>> defaults_;
  SectionWidget* section_ = nullptr;
};

}  // namespace estimator::lists::column::screens
