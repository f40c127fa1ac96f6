/*
 * Keeps snapshots of a grid in numbered slots and moves a counter over them, so undo and redo are
 * both a reload of the neighbouring slot. save advances the counter through next and stores the
 * grid there; undoRedo tests the slot below or above and, if it is filled, makes it current and
 * has load put it into the grid. Slots can be empty, so hasStep comes before a slot is read. An
 * empty step code switches all of this off.
 */
#include "estimator/shell/codingsheet/undo_history.h"

#include <QAction>

#include "estimator/shell/codingsheet/row_colours.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"

namespace estimator::shell::codingsheet {

namespace {
const QString kCannotRedo = QStringLiteral("やり直しできません。");
const QString kCannotUndo = QStringLiteral("元に戻りません。");
}  // namespace

QString Undo_Code(int screenNumber) {
  static const struct {
    int number;
    const char* code;
  } kCodes[] = {
      {1, "B1L"},  {2, "C1L"},  {3, "G1L"},  {4, "S1L"},  {5, "S3L"},  {6, "S4L"},  {7, "W1L"},
      {8, "W3L"},  {9, "W5L"},  {10, "X1L"}, {11, "R1L"}, {12, "Z1L"}, {21, "B9H"}, {22, "C9H"},
      {23, "G9H"}, {24, "S7H"}, {25, "S8H"}, {26, "S9H"}, {27, "W9H"}, {28, "WZH"}, {29, "X9H"},
      {30, "R9H"}, {31, "Z8H"}, {32, "Z9H"}, {33, "Z92H"},
  };
  // The numbers have a gap: 12 is followed by 21, so 13 to 20 find no entry and get the empty
  // code, which means no undo.
  for (const auto& c : kCodes)
    if (c.number == screenNumber) return QString::fromLatin1(c.code);
  return {};
}

UndoHistory::UndoHistory(int screenNumber) : screenNumber_(screenNumber), code_(Undo_Code(screenNumber)) {}

// The range is tested before the slot is read: at a full history redo asks for step 12, which lies
// outside the array, and gets false.
bool UndoHistory::hasStep(int step) const { return step >= 1 && step <= kMaxSteps && steps_[step].has_value(); }

void UndoHistory::next() {
  if (code_.isEmpty()) return;
  if (counter_ < kMaxSteps) {
    ++counter_;
    return;
  }
  // When full, step 2 becomes 1 and so on up to 11 becoming 10, while the counter stays at 11. A
  // moved-from optional still counts as filled, hence the reset of the last slot.
  for (int s = 1; s < kMaxSteps; ++s) steps_[s] = std::move(steps_[s + 1]);
  steps_[kMaxSteps].reset();
}

void UndoHistory::save(const ui::Grid& grid, bool clearRedo) {
  if (code_.isEmpty()) return;
  next();
  steps_[counter_] = grid.snapshot();
  // After a save as step 3 this empties 4 to 11; after one as step 11 the start is 12 and nothing
  // is touched.
  if (clearRedo) clear(counter_ + 1);
}

void UndoHistory::load(ui::Grid& grid, const ui::GridSnapshot& step) {
  ui::Grid::RedrawOff off(grid);
  const ui::Cell active = grid.activeCell();
  const int top = grid.topRow();
  const int left = grid.leftColumn();
  grid.restore(step, false);
  // A step keeps texts only: locked black cells of two-row lists would come back white and
  // open to typing if the sheet did not format its rows again.
  if (reformat_) reformat_(grid);
  for (const ui::RowColour& rc : step.rowColours) Row_BackColor(grid, rc.row, colourNumber(rc.colour));
  // A step may have fewer rows than the grid had: with row 30 active and a step of 20 rows,
  // neither the active cell nor the scroll position is put back.
  if (active.valid() && grid.rowCount() >= active.row) {
    grid.setActiveCell(active);
    grid.setTopRow(top);
    grid.setLeftColumn(left);
  }
}

void UndoHistory::undoRedo(ui::Grid& grid, int direction) {
  const bool redo = direction == 1;
  if (code_.isEmpty()) {
    ui::info(redo ? kCannotRedo : kCannotUndo);
    return;
  }
  const int step = counter_ + (redo ? 1 : -1);
  // Steps are numbered from 1, so there is never one to load below step 1: undo there reports
  // that nothing is left, as for any missing step.
  if (hasStep(step)) {
    counter_ = step;
    load(grid, *steps_[step]);
  } else if (redo) {
    ui::info(kCannotRedo);
  } else {
    ui::info(kCannotUndo);
    counter_ = 1;
  }
}

void UndoHistory::clear(int firstStep) {
  if (code_.isEmpty()) return;
  if (firstStep < 1) {
    for (auto& s : steps_) s.reset();
    counter_ = 0;
    return;
  }
  for (int s = firstStep; s <= kMaxSteps; ++s) steps_[s].reset();
}

void UndoHistory::setMenus(QAction* undo, QAction* redo) const {
  if (undo) undo->setEnabled(undoEnabled());
  if (redo) redo->setEnabled(redoEnabled());
}

}  // namespace estimator::shell::codingsheet
