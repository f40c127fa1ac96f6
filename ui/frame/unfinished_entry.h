#pragma once
// An entry the user may not have finished when a screen is about to save it: a box or a grid
// cell holding a refused character the user has not typed on after ("1" of "1.5" where "." is
// refused), or a coding-sheet field typed but not ended. Closing asks before it saves one:
// "入力途中の値があります（階高：「1」）。\nこのまま保存しますか？…"; Yes goes on (finishing the
// entry as leaving it would), No keeps the screen open on it.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace ui {

struct UnfinishedEntry {
  QString where;  // the field's name; empty: none known
  QString value;  // what it holds now
  std::function<void()> finish = {};  // Yes: the entry ended as leaving it would end it
  std::function<void()> back = {};    // No: the focus back on it
};

// The first unfinished entry among the boxes and grids of a window: a TextBox with a refusal
// pending (its accessibleName, else no name), then a Grid's refused cell (its column heading).
std::optional<UnfinishedEntry> findUnfinishedEntry(QWidget* window);
// Asks about the entry; true when the user chose to save it (finish has run), false when the
// screen is to stay open (back has run).
bool confirmUnfinishedEntry(const UnfinishedEntry& entry);
// Every open cell editor of the window's grids committed into its cell, then the question about
// the first unfinished entry, if any. True: go on saving.
bool commitAndConfirmEntries(QWidget* window);
// The control of `window` that holds the window's focus (whether the window is active or not)
// left as a click on a button outside every input leaves it, so that its leave checks hand on
// what was typed; the focus is then nowhere in the window unless a check put it back. The
// control left, or nullptr when none held the focus.
QWidget* leaveFocusedControl(QWidget* window);

}  // namespace ui
