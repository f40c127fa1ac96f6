#pragma once
// A grid's pop-up opened as a right click on a cell opens it, read and closed from inside its
// event loop: its items ("~" before a disabled one), choosing `item` when given.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include "ui/grid/grid.h"

namespace tests {

inline QStringList gridPopUp(ui::Grid* grid, int row, int col, const QString& item = {}) {
  QStringList items;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      items << (a->isEnabled() ? QString() : QStringLiteral("~")) + a->text();
      if (a->text() == item) chosen = a;
    }
    menu->close();
    if (chosen) chosen->trigger();
  });
  emit grid->rightClicked(row, col, grid->mapToGlobal(QPoint(20, 20)));
  QApplication::setActiveWindow(grid->window());
  return items;
}

}  // namespace tests
