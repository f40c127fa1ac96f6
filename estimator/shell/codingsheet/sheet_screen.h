#pragma once
// The base of every coding-sheet screen: it owns the grid and the sheet over it (destroyed in
// that order's reverse, so the sheet lets go of the grid's hooks while the grid still lives),
// the edit menu (also the grid's context menu), the buttons' common commands and the
// close-save cycle. A screen adds its record's reading and writing and its own key rules.
//
// States of the close-save cycle:
//   loaded (onLoad read the records; a load that failed leaves nothing to save) -> editing ->
//   closing (every way: the close box, "閉じる", the frame closing): the window hides and the
//   sheet's images are written in one transaction (writeImages) with the busy pointer shown;
//     a write that fails has shown its error: the screen is shown again with everything typed
//     and its lock still held, and the close is refused (the stored records are as they were);
//     a write that succeeds lets the screen unload, and unloading releases the lock
//     (releaseLock) unless the close keeps it (closeKeepingLock: a switch to another screen of
//     the same records).
//   Before it hides, a field left unfinished (CodingSheet::unfinishedField: a key refused in
//   it, or typed and not ended where Enter justifies) is asked about: Yes ends it as Enter
//   would and saves, No keeps the screen on it (a screen whose unfinishedEntry gives none, as
//   the take-off sheets', saves it as it stands).
//   "上書" (overwrite) writes without closing, with the busy pointer and the screen disabled.
#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <string>
#include <vector>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

class QHBoxLayout;
class QMenu;
class QVBoxLayout;

namespace estimator::shell::codingsheet {

// The busy pointer while it lives.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The question before lines first..last are deleted ("3行目を削除します。よろしいですか？").
QString deleteLinesQuestion(int first, int last);

// The edit menu "編集(&E)": each command's caption and shortcut (most sheets' captions by
// default), whether it ends with undo and redo, whether "行削除(&D)" asks first.
struct EditMenu {
  struct Entry {
    QString caption;
    QKeySequence shortcut = {};
  };
  Entry cut{QStringLiteral("切り取り(&T)")};
  Entry copy{QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C)};
  Entry paste{QStringLiteral("貼り付け(&P)"), QKeySequence(Qt::CTRL | Qt::Key_V)};
  Entry insertBlank{QStringLiteral("行挿入(空白)(&H)"), QKeySequence(Qt::CTRL | Qt::Key_H)};
  Entry insertCopied{QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), QKeySequence(Qt::CTRL | Qt::Key_I)};
  Entry clear{QStringLiteral("ｸﾘｱ(&K)"), QKeySequence(Qt::CTRL | Qt::Key_K)};
  Entry remove{QStringLiteral("行削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D)};
  bool undoEntries = true;
  Entry undo{QStringLiteral("元に戻す")};
  Entry redo{QStringLiteral("やり直し")};
  bool confirmDelete = true;
};

class SheetScreen : public ui::Screen, protected SheetRules {
  Q_OBJECT
 public:
  SheetScreen(const QString& formName, SheetLayout layout, EditMenu editMenu = {}, QWidget* parent = nullptr);
  ~SheetScreen() override;

  CodingSheet* sheet() { return &sheet_; }

  // Reads the records into the sheet (what loading does); false after an error, which has
  // been shown.
  bool loadSheet();
  // Writes the sheet's records without closing; false after an error, which has been shown
  // (the stored records are as they were, the sheet keeps what was typed).
  bool saveSheet();
  // "上書": the busy pointer, the screen disabled, saveSheet, the screen enabled again.
  void overwrite();
  // Closes (saving) and keeps the lock for the screen that takes over; false when refused.
  bool closeKeepingLock();

  // The edit commands, as the menu runs them.
  void cut() { sheet_.cut(); }
  void copy() { sheet_.copy(); }
  void paste() { sheet_.paste(); }
  void insertBlankLines() { sheet_.insertBlankLines(); }
  void insertCopiedLines() { sheet_.insertCopiedLines(); }
  void clear() { sheet_.clear(); }
  // "行削除(&D)": asks first where the menu says so (the selected rows as the user selected
  // them), then deletes the lines.
  void deleteLines();

  ui::Grid* const SS;  // the sheet's grid
  QMenu* Mnu_Edit = nullptr;
  QAction* mnuCut = nullptr;
  QAction* mnuCopy = nullptr;
  QAction* mnuPaste = nullptr;
  QAction* mnuInsertBlank = nullptr;
  QAction* mnuInsertCopy = nullptr;
  QAction* mnuClear = nullptr;
  QAction* mnuDelete = nullptr;
  QAction* mnuUndo = nullptr;
  QAction* mnuRedo = nullptr;

 protected:
  // The sheet's records as row images, a character a cell (each record's lines in turn).
  // Throws on a database error.
  virtual std::vector<std::u32string> readImages() = 0;
  // Replaces the stored records by the sheet's row images, in one transaction. Throws on an
  // error, having rolled back.
  virtual void writeImages(const std::vector<std::u32string>& images) = 0;
  // After the images are in the sheet, before it becomes undo step 1.
  virtual void afterLoad(std::size_t /*images*/) {}
  // Unloading after a save (or after a failed load): the screen's lock goes back.
  virtual void releaseLock() {}
  // The grid's leave-cell check: false keeps the active cell.
  virtual bool leaveCellRule(ui::Cell /*from*/, ui::Cell /*to*/) { return true; }

  // The screen's body: a header above the grid, buttons below it (or, after putButtonsOnTop, in
  // a row at the top, above the header).
  void setSheetHeader(QWidget* header);
  QPushButton* addButton(const QString& caption);
  void putButtonsOnTop();

  bool onLoad() override;
  bool queryClose(CloseReason reason) override;
  void onUnload() override;
  // The sheet's unfinished field first (Yes ends it as Enter would), then the screen's boxes.
  std::optional<ui::UnfinishedEntry> unfinishedEntry() override;

 private:
  void buildEditMenu(const EditMenu& menu);
  void updateLineCommands();

  ui::Grid grid_;
  CodingSheet sheet_;
  EditMenu editMenu_;
  QVBoxLayout* body_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
  bool buttonsOnTop_ = false;
  bool keepLock_ = false;
};

}  // namespace estimator::shell::codingsheet
