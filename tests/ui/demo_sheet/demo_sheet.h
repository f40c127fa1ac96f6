#pragma once
// A small coding sheet that puts the control layer's pieces together: the grid, the typing
// rules of the coding sheets, a leave-cell check, the clipboard, undo, and a question box.
//
// Record "D1", one row of 20 cells: 1-2 code letters, 3 kind (space, "*", "T"), 4-7 mark
// (anything), 8-9 storey (right-justified when a number), 10-11 count and 12-15 length
// (digits, right-justified), 16 locked, 17-20 sequence number.
//
// The sheet refuses to leave a row whose mark is filled in while its count is empty.
#include <QMainWindow>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "ui/grid/grid.h"

class QAction;

namespace ui::demo {

class DemoSheet : public QMainWindow {
  Q_OBJECT

 public:
  explicit DemoSheet(QWidget* parent = nullptr);

  static estimator::shell::codingsheet::SheetLayout layout();

  Grid* grid() const { return grid_; }
  estimator::shell::codingsheet::CodingSheet* sheet() const { return sheet_; }

  QAction* copyAction = nullptr;
  QAction* pasteAction = nullptr;
  QAction* deleteAction = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;

 private:
  bool leaveCell(Cell from, Cell to);
  void deleteRows();

  Grid* grid_ = nullptr;
  estimator::shell::codingsheet::CodingSheet* sheet_ = nullptr;
};

}  // namespace ui::demo
