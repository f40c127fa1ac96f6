#pragma once
// A small coding-sheet screen that puts the control layer's pieces together: the grid, the
// typing and editing rules of the coding sheets, a leave-cell check, the clipboard, undo, and
// a question box. Its records live in memory.
//
// Record "D1", one row of 20 cells: 1-2 code letters, 3 kind (space, "*", "T"), 4-7 mark
// (anything), 8-9 storey (right-justified when a number), 10-11 count and 12-15 length
// (digits, right-justified), 16 locked, 17-20 sequence number.
//
// The sheet refuses to leave a row whose mark is filled in while its count is empty.
#include "estimator/shell/codingsheet/sheet_screen.h"

namespace ui::demo {

class DemoSheet : public estimator::shell::codingsheet::SheetScreen {
  Q_OBJECT

 public:
  explicit DemoSheet(QWidget* parent = nullptr);

  static estimator::shell::codingsheet::SheetLayout layout();
  static estimator::shell::codingsheet::EditMenu editMenu();

  Grid* grid() const { return SS; }

  // What the last save wrote.
  std::vector<std::u32string> saved;

 protected:
  std::vector<std::u32string> readImages() override;
  void writeImages(const std::vector<std::u32string>& images) override { saved = images; }
  bool leaveCellRule(Cell from, Cell to) override;
};

}  // namespace ui::demo
