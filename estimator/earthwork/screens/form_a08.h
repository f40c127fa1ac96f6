#pragma once
// Form_A08 "汎用拾いデータ [name]": the editor of one hand take-off sheet. The opener has taken
// the sheet's lock; the editor calculates (計算), saves (上書, and on every close), and gives the
// lock back when it closes. A save that fails keeps the editor open with what it shows.
#include <QRadioButton>
#include <QStringList>
#include <functional>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/earthwork/sheets/sheet_row.h"
#include "estimator/project/screens/screen_context.h"
#include "ui/frame/screen.h"

class QMenu;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::earthwork::screens {

class Form_A08 : public ui::Screen {
  Q_OBJECT
 public:
  // calculate: run 計算 when the editor shows (a new or generated sheet).
  Form_A08(project::screens::ScreenContext& ctx, std::string loginUser, sheets::SheetKey key, const QString& name,
           bool calculate, QWidget* parent = nullptr);
  ~Form_A08() override;

  // The 12 columns shown, the bottom rule and the row's account code (both hidden).
  static constexpr int kColumns = 14;
  static constexpr int kPageRows = 40;
  static constexpr int kUnitRows = 99;  // of the unit master, at most

  // The rows of the grid as the sheet holds them (up to the last filled row).
  std::vector<sheets::SheetRow> rows() const;
  void setRows(const std::vector<sheets::SheetRow>& rows);
  // 計算: false when the run stopped at an error (shown, cursor on its field).
  bool calculate();
  // 上書: false when the save failed (shown); nothing on screen changes.
  bool save();
  void addRows();
  void toggleBottomRule();
  void resetColumnWidths();
  // 一覧移動 (F1): the heading rows listed; the chosen one at the top, its memo current.
  void goToHeading();
  // Enter (back: Shift+Enter) in the chosen direction.
  void enterMove(bool back);
  // Whole grid rows inserted blank before first / deleted from first; total ranges follow.
  void insertBlankRows(int first, int count);
  void deleteWholeRows(int first, int count);
  // The edit menu's commands on the current selection.
  void cutSelection();
  void copySelection();
  void pasteSelection();
  void insertCopiedRows();
  // ｸﾘｱ: the text selected in an open cell, else the texts of the selected cells.
  void clearSelection();

  sheets::SheetKey key() const { return key_; }
  ui::Grid* grid() const { return SS; }
  // Runs when the editor has closed (the main screen shows again).
  std::function<void()> closed;

  ui::Grid* SS;
  QPushButton *Command5, *Command2, *Command3, *Command4, *Command6, *Command9, *Command8, *Command7, *UKsenBtn,
      *Command1;
  QRadioButton* Option1[2];
  QMenu* mnu_Edit;
  QAction *mnuCut, *mnuCopy, *mnuPaste, *mnuInsBlank, *mnuInsCopy, *mnuClear, *mnuDelete;

 protected:
  bool onLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  // The application-wide focus watch; cut before the widgets go, as their teardown moves the focus.
  QMetaObject::Connection focusWatch_;
  // The unit list of the unit master, in table order; empty without the master.
  QStringList unitNames() const;
  void pageMarks(bool show);
  void drawRules();
  void renumberRanges(int start, int count);
  // The row whole rows go in at: the cursor's (a block picked downwards leaves it on the row
  // clicked last), the first of the whole rows selected when there is none.
  int currentWholeRow() const;
  // 行挿入(空白), 行挿入(ｺﾋﾟｰ), 行削除: enabled while whole rows are selected.
  void enableRowEntries();
  sheets::SheetRow rowAt(int r) const;
  void putRow(int r, const sheets::SheetRow& row);
  // The code of the account shown in row r: the code the row keeps while its name is shown,
  // else the first account of that name (none: 0).
  int accountOf(int r) const;
  // The account just chosen in row r's list: the code of the entry chosen kept with the row.
  void accountChosen(int r);
  // Follows what the user does in a cell's editor as it gets the focus.
  void watchCellEditor(QWidget* editor);
  project::screens::ScreenContext& ctx_;
  std::string login_;
  sheets::SheetKey key_;
  QString name_;
  bool calculateOnShow_;
  std::vector<std::pair<int, QString>> accounts_;  // 科目コード, 科目名称; entry 0 none
  std::pair<int, int> chosenEntry_{0, -1};          // row, entry of accounts_ last picked in its list
};

}  // namespace estimator::earthwork::screens
