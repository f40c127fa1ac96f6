#pragma once
// The typing and editing rules shared by every coding sheet, driven by the sheet's layout.
//
// Typing: a character goes through the Key_Input filter of its field's class; an accepted one
// lands in the active cell and the cursor moves one cell on (past the row's last input cell
// to the first input cell of the next row; the last row keeps it); a refused one is dropped
// and nothing moves. Backspace blanks the cell and steps left. Enter right-justifies the field
// where the layout says so and moves to the field's Enter cell; Shift+Enter to its Shift+Enter
// cell, and a move back to the previous row raises the moved-back flag, which keeps the next
// Shift+Up from starting a block (it re-enters edit mode, and is a plain Up where the layout
// says so). Left from the first input cell goes to the end of the previous row,
// Right from the last input cell to the start of the next. Delete empties an input cell; F2
// and F3 colour the selected records or make them white; F5 swaps the marking colour of the
// selected lines (where the layout marks); F7 asks for a sequence number and goes to its line.
// Every change but Enter stores an undo step.
//
// A field typed full moves the cursor on into the next field by itself, and an Enter straight
// after that is the Enter of the field the cursor is in now, as every Enter is (it justifies that
// field where it justifies and moves on from it): a line is typed field by field with an Enter
// only after a field not typed full. A "." that a field's class refuses (a number typed with its decimals implied: 1.5 as
// 150) is not dropped silently: a message says how such a number is typed, and nothing moves;
// any other refused character is answered with what its field takes ("「1」は入力できません。\n
// ＳＷＥには英字・空白を入力して下さい。"), so the next key is not typed into the wrong field
// unseen.
//
// Unfinished field: while the cursor stays in a field typed into and not ended, that had a key
// refused after the typing (nothing typed after it) or that Enter would justify ("1" in a
// number field, left-aligned), the field is unfinished; the screen asks before it saves one.
//
// Keyboard block: Shift alone with an arrow grows or shrinks a block from an anchor (the
// active cell when the block starts, the block the bounding box of what was selected): Up and
// Down move the edge away from the anchor (the bottom one while the block is one row high),
// Left and Right likewise. Leaving the cell, typing, Enter, Backspace, Home, End, Left and
// Right end it.
//
// Mouse: pressing a button leaves edit mode; releasing it with one cell selected enters edit
// mode, with whole lines selected rounds them out to whole records; a larger block stays.
//
// Lines: whole rows selected (by their headers; whole columns count as every row) are lines,
// rounded out to whole records. Copying lines records them in the program's copy state with
// the sheet's code; they are pasted or inserted as lines only on a sheet of the same code. A
// block of cells goes anywhere.
#include <QColor>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "estimator/shell/codingsheet/sheet_layout.h"
#include "estimator/shell/codingsheet/undo_history.h"
#include "ui/grid/grid_types.h"

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

// The copy state all coding sheets share: whether the last copy took whole lines, how many
// records, and the code of the sheet they came from.
struct SheetCopyState {
  bool wholeLines = false;
  int records = 0;
  QString sheetCode;
};
// The program's one copy state.
SheetCopyState& sheetCopyState();

// A sheet's own rules, asked before the shared ones.
class SheetRules {
 public:
  virtual ~SheetRules() = default;
  // A key going down; Pass leaves it to the shared rules.
  virtual ui::KeyResult keyRule(const ui::KeyDown&) { return ui::KeyResult::Pass; }
  // Enter or Shift+Enter in `at`: true when the rule moved the cursor itself; a rule may also
  // tidy a field and leave the move to the shared rules.
  virtual bool enterRule(ui::Cell, bool /*shift*/) { return false; }
  // The typing class of a cell, given its field's (0, any single-byte character, where it lies in no field): rows of
  // another kind (comment lines, line headers) may type by another class.
  virtual int keyClassRule(ui::Cell, int fieldClass) { return fieldClass; }
  // After an accepted character has been written and the cursor moved on from `at`.
  virtual void afterTyped(ui::Cell /*at*/) {}
  // False: a cell that typing never writes (a category shown in every row): a printable one-byte
  // key there is neither filtered nor written and only moves the cursor on, any other does nothing.
  virtual bool typedInto(ui::Cell /*at*/) { return true; }
  // False: Enter justifies no field of this row.
  virtual bool justifiesRow(int /*row*/) { return true; }
  // The cell Backspace in `at` steps back to, given the shared rule's choice.
  virtual int backspaceTarget(ui::Cell /*at*/, int computed) { return computed; }
  // The field map a row types and moves by when its kind is not its place in the record (a
  // sheet whose line kinds share cells); nullptr: the layout's line.
  virtual const records::RecordLine* lineRule(int /*row*/) { return nullptr; }
};

class CodingSheet : public QObject {
  Q_OBJECT

 public:
  // Installs the grid's key hooks, which the destructor removes: the grid must outlive the
  // sheet. `rules`, when given, must outlive it too.
  CodingSheet(ui::Grid& grid, SheetLayout layout, QObject* parent = nullptr, SheetRules* rules = nullptr);
  ~CodingSheet() override;

  const SheetLayout& layout() const { return layout_; }
  ui::Grid& grid() { return grid_; }
  UndoHistory& undoHistory() { return undo_; }

  // Fills the sheet from record images (one row each, a character a cell), adds the blank
  // rows, prepares every row, clears the moved-back flag; one repaint. The active cell
  // becomes the first input cell of row 1.
  void load(const std::vector<QString>& rowImages);
  // The images of every row up to the last with any text.
  std::vector<QString> rowImages() const;

  // Opening: the steps of an earlier opening go, the sheet as loaded becomes step 1.
  void display();
  // "行追加": the layout's number of prepared rows at the end, one undo step.
  void addRows();
  // Prepared rows appended at the end, no undo step (the marker on every line with everyLine).
  void appendRows(int n, bool everyLine = false);

  // The edit commands, on the selection (or the active cell when nothing is selected).
  void cut();    // copy, then remove the lines or clear the cells
  void copy();
  void paste();  // lines only as many as were copied and only from a sheet of this code
  void insertBlankLines();   // as many as selected, before the first
  void insertCopiedLines();  // before the active line's record, then pasted into
  void clear();              // the cells from the first input cell to the one before SEQ
  void deleteLines();        // removes the lines and stores an undo step
  void undo();  // "元に戻す"
  void redo();  // "やり直し"
  void storeUndoStep();

  // Removes the selected lines; a sheet that falls to its minimum rows gets prepared rows up
  // to it. No undo step. False when no lines are selected.
  bool removeLines();
  // F5: light cyan and white swapped on the cells up to the one before SEQ of the selected
  // lines (of the selected block's rows when no lines are selected).
  void toggleMarking();
  // F7: asks for a SEQ and goes to its line.
  void seqSearch();
  // Goes to the line of a SEQ without asking (the error list's jump); false when none has it.
  bool findSeq(const QString& text);
  // The error list's field on the record of `row`: the field of the record whose column is
  // `item` (項目名), else the first cell of `columns` (カラム, "7-11") on that row; false when
  // neither names a cell (the cursor stays).
  bool goToField(int row, std::string_view item, std::string_view columns);

  // The selected lines rounded out to whole records; false when the selection is not lines.
  bool selectedLines(int& first, int& last) const;
  // Whole rows selected become whole records (a click on the row header of a record's second
  // line selects the record); other selections stay.
  void roundSelectionToRecords();
  // The mouse: a press leaves edit mode; on release one selected cell enters it, whole lines
  // become whole records, any other block stays as it is (out of edit mode).
  void mouseReleased();

  // Record colours (where the layout keeps them): each record's colour number, from the back
  // colour of its colour cell, nothing for white; and a record painted with one (both lines,
  // black and pale-yellow cells kept).
  std::vector<std::optional<std::int32_t>> recordColours() const;
  void paintRecord(int record, std::int32_t colour);

  // The field the cursor is in while its entry is unfinished (above); none otherwise.
  struct Unfinished {
    int row = 0;
    const RecordField* field = nullptr;
  };
  std::optional<Unfinished> unfinishedField() const;
  // Its text as the cells hold it (a blank for an empty cell).
  QString fieldText(const Unfinished& at) const;
  // Ends it as Enter would: justified where the layout says; the cursor stays.
  void finishField(const Unfinished& at);

  void setHighlightColour(const QColor& colour) { highlight_ = colour; }
  // Where F2 takes its colour from at the moment it is pressed (the frame's tag colour, which
  // the user may change while the sheet is open); none: the colour set above.
  void setHighlightSource(std::function<QColor()> source) { highlightSource_ = std::move(source); }
  bool movedBack() const { return movedBack_; }
  // A key a sheet's own rule took ends the moved-back state as every other key does.
  void endMovedBack() { movedBack_ = false; }

 signals:
  void changed();  // an edit stored an undo step

 private:
  ui::KeyResult keyDown(const ui::KeyDown& key);
  ui::KeyResult keyPress(ui::KeyPress& key);
  void enter(bool shift);
  void justify(const RecordField& field, int row);
  // Whether Enter justifies the field of this row as it stands.
  bool justifies(const RecordField& field, int row) const;
  // The entry of the active cell's field: a key refused or a character taken.
  void noteEntry(bool refused);
  void advance(ui::Cell from);
  const records::RecordLine& lineFor(int row) const;
  ui::Block target() const;
  bool activeLineWholeSelected() const;
  bool extendBlock(int key);
  // The layout's carried cells of `rows` rows from `first`, from the whole lines on the clipboard.
  void pasteCarried(int first, int rows);
  void resetBlock() { anchor_ = {}; }

  ui::Grid& grid_;
  SheetLayout layout_;
  SheetRules* rules_;
  UndoHistory undo_;
  QColor highlight_ = QColor(255, 192, 192);
  std::function<QColor()> highlightSource_;
  bool movedBack_ = false;
  // The entry being typed: the field and row the cursor is in, and what happened there.
  const RecordField* entryField_ = nullptr;
  int entryRow_ = 0;
  bool entryRefused_ = false;
  bool entryTyped_ = false;
  ui::Cell anchor_{};  // keyboard block: its anchor (row 0: none) and the block
  ui::Block block_{};
};

}  // namespace estimator::shell::codingsheet
