#pragma once
// Frm_G7 ("階基準"): the storey table as an Ａ５ coding sheet. The rows of 階基準 appear as sheet
// lines, the user types, inserts, copies and deletes lines freely, and the whole sheet replaces
// the table when the screen is saved or closed.
//
// States: loaded (the table read into the sheet, lock 7 held by the opener) -> editing ->
// closing: the window hides, the sheet is saved in one transaction; a save that fails shows the
// error and the screen comes back with everything typed (the table is as it was); a save that
// succeeds unloads the screen, which releases lock 7 and resets the frame's buttons for "G7"
// unless the screen closes for the switch to the form screen ("絵入力"), which keeps the lock.
// A screen whose load failed never saves.
#include <QAction>
#include <QPushButton>

#include "estimator/project/header/screens/frame_context.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

class QMenu;

namespace estimator::project::screens_storey {

class Frm_G7 : public ui::Screen {
  Q_OBJECT
 public:
  explicit Frm_G7(FrameContext& context, QWidget* parent = nullptr);
  ~Frm_G7() override;

  // Loads 階基準 into the sheet (also what loading the screen does).
  bool Data_Input();
  // Saves the sheet to 階基準 without closing; false after a failure, which has been shown.
  bool Data_Output();

  ui::Grid* SS = nullptr;
  estimator::shell::codingsheet::CodingSheet* sheet = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる
  QPushButton* Command2 = nullptr;  // 行追加
  QPushButton* Command3 = nullptr;  // 絵入力
  QPushButton* Command4 = nullptr;  // 上書
  QMenu* Mnu_Edit = nullptr;
  QAction* mnuCut = nullptr;
  QAction* mnuCopy = nullptr;
  QAction* mnuPaste = nullptr;
  QAction* mnuInsertBlank = nullptr;
  QAction* mnuInsertCopy = nullptr;
  QAction* mnuClear = nullptr;
  QAction* mnuDelete = nullptr;
  QAction* mnuVoidList = nullptr;  // "V1 ボイド"

  // The edit commands.
  void cut();
  void copy();
  void paste();
  void insertBlankLines();
  void insertCopiedLines();
  void clear();
  void deleteLines();
  // F5: light cyan and white swapped on cells 1 to 79 of the selected lines.
  void toggleMarking();
  // F7: asks for a SEQ and goes to its line.
  void seqSearch();

 protected:
  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  void onActivate() override;

 private:
  ui::KeyResult keyDown(const ui::KeyDown& key);
  ui::KeyResult keyPress(ui::KeyPress& key);
  bool shiftArrow(int key);
  void resetKeyboardBlock() { anchor_ = {}; }
  void updateLineCommands();
  void switchToForm();
  void prepareLines(int first, int last);
  // The selected lines (every line when whole columns or nothing row-wise is selected), or
  // nothing when the selection is not whole lines.
  bool selectedLines(int& first, int& last) const;
  bool activeLineWholeSelected() const;

  FrameContext& ctx_;
  std::function<ui::KeyResult(const ui::KeyDown&)> sheetKeyDown_;
  std::function<ui::KeyResult(ui::KeyPress&)> sheetKeyPress_;
  bool switching_ = false;  // closing for the form screen: lock 7 stays
  ui::Cell anchor_{};       // keyboard block selection: anchor (row 0 = none)
  ui::Block block_{};
  bool movedBackByShiftEnter_ = false;
};

}  // namespace estimator::project::screens_storey
