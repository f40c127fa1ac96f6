#pragma once
// Selections of the storey screens' grids made from the keyboard and the mouse.
#include <QObject>

#include "ui/grid/grid.h"

namespace estimator::project::header::screens::storey {

// Shift with an arrow key: the block from the active cell grows or shrinks by one cell towards
// the arrow (hidden columns passed over, the sheet's edges kept); the active cell stays where
// the block began. False for any other key.
bool extendBlock(ui::Grid& grid, int key);

// A mouse press on the grid's cells or row headers first drops every block selected before
// (the lines a release selected included), so that the press starts the one selection the
// release looks at: Ctrl cannot add a second block, Shift extends from the active cell.
class PressClearsSelection : public QObject {
 public:
  explicit PressClearsSelection(ui::Grid& grid);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ui::Grid& grid_;
};

}  // namespace estimator::project::header::screens::storey
