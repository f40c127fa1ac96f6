#pragma once
// Undo and redo of a coding sheet's grid.
//
// States, per screen: no steps (counter 0) → save → step 1 shown (counter 1) → each save adds a
// step, up to 11; a save at 11 drops the oldest, so steps 1..11 are always the latest eleven.
//   save(grid, clearRedo)  counter + 1 (or drop the oldest at 11), the grid becomes that step;
//                          with clearRedo the steps above it go.
//   undoRedo(grid, 0)      counter − 1 and the grid is loaded from that step; with no step there
//                          "元に戻りません。" and the counter goes to 1.
//   undoRedo(grid, 1)      counter + 1 likewise; with no step "やり直しできません。" and the
//                          counter stays.
//   clear(0)               no steps, counter 0 (a screen opening or closing);
//   clear(n)               the steps n..11 go, the counter stays.
// A step is the whole grid (texts and row count) with the colours of its coloured rows. Steps
// live in memory: they belong to the open screen, which clears them when it opens and closes.
// A screen number without a step code has no undo: nothing is saved, nothing is counted.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "ui/grid/grid_snapshot.h"

class QAction;

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

// The step code of a screen number (the grid's Tag): 1 "B1L" … 33 "Z92H"; empty for any other.
QString Undo_Code(int screenNumber);

class UndoHistory {
 public:
  static constexpr int kMaxSteps = 11;

  explicit UndoHistory(int screenNumber);

  // Called after the grid has been loaded from a step, before the row colours are painted
  // again: the sheet puts back its locked and coloured cells, which a step does not keep.
  void setReformat(std::function<void(ui::Grid&)> reformat) { reformat_ = std::move(reformat); }

  int screenNumber() const { return screenNumber_; }
  QString code() const { return code_; }
  int counter() const { return counter_; }
  bool hasStep(int step) const;

  void save(const ui::Grid& grid, bool clearRedo);  // Undo_Save
  void undoRedo(ui::Grid& grid, int direction);     // Undo_Redo: 1 redo, anything else undo
  void clear(int firstStep);                        // Undo_Clear

  // Undo_MenuSet: undo while the counter is 2 or more, redo while a later step exists.
  bool undoEnabled() const { return counter_ >= 2; }
  bool redoEnabled() const { return hasStep(counter_ + 1); }
  void setMenus(QAction* undo, QAction* redo) const;

 private:
  void next();  // Undo_Next
  void load(ui::Grid& grid, const ui::GridSnapshot& step);

  int screenNumber_;
  QString code_;
  int counter_ = 0;
  std::array<std::optional<ui::GridSnapshot>, kMaxSteps + 1> steps_;  // [1..11]
  std::function<void(ui::Grid&)> reformat_;
};

}  // namespace estimator::shell::codingsheet
