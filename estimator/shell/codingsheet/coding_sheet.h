#pragma once
// The typing rules shared by every coding sheet, driven by the sheet's layout.
//
// Typing: a character goes through the Key_Input filter of its field's class; an accepted one
// lands in the active cell and the cursor moves one cell on (past the row's last input cell
// to the first input cell of the next row; the last row keeps it); a refused one is dropped
// and nothing moves. Backspace blanks the cell and steps left. Enter right-justifies the field
// where the layout says so and moves to the field's Enter cell; Shift+Enter to its Shift+Enter
// cell, and a move back to the previous row raises the moved-back flag, which makes the next
// Shift+Up a plain move. Left from the first input cell goes to the end of the previous row,
// Right from the last input cell to the start of the next. Delete empties an input cell; F2
// and F3 colour the selected records or make them white. Every change but Enter stores an
// undo step.
#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

#include "estimator/shell/codingsheet/sheet_layout.h"
#include "estimator/shell/codingsheet/undo_history.h"
#include "ui/grid/grid_types.h"

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

class CodingSheet : public QObject {
  Q_OBJECT

 public:
  CodingSheet(ui::Grid& grid, SheetLayout layout, QObject* parent = nullptr);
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

  // Edit commands on the selection (or the active cell when nothing is selected).
  void copy();
  void paste();
  void clear();
  void undo();  // "元に戻す"
  void redo();  // "やり直し"
  void storeUndoStep();

  void setHighlightColour(const QColor& colour) { highlight_ = colour; }
  bool movedBack() const { return movedBack_; }

 signals:
  void changed();  // an edit stored an undo step

 private:
  ui::KeyResult keyDown(const ui::KeyDown& key);
  ui::KeyResult keyPress(ui::KeyPress& key);
  void enter(bool shift);
  void justify(const SheetField& field, int row);
  void advance(ui::Cell from);
  ui::Block target() const;

  ui::Grid& grid_;
  SheetLayout layout_;
  UndoHistory undo_;
  QColor highlight_ = QColor(255, 192, 192);
  bool movedBack_ = false;
};

}  // namespace estimator::shell::codingsheet
