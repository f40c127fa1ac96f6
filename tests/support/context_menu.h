#pragma once
// A widget's custom context menu opened as a right click opens it, read and closed from inside
// its event loop: its items ("-" a separator, "*" ticked, "~" disabled), choosing `item` when
// given. The widget has the focus again afterwards.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "ui/grid/grid.h"

namespace tests {

// The pop-up `open` brings up, read (and `item` chosen) as above.
inline QStringList popUpOf(QWidget* widget, const std::function<void()>& open, const QString& item) {
  QStringList items;
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions()) {
      items << (a->isSeparator() ? QStringLiteral("-")
                                 : (a->isChecked() ? QStringLiteral("*") : QString()) +
                                       (a->isEnabled() ? QString() : QStringLiteral("~")) + a->text());
      if (a->text() == item) chosen = a;
    }
    menu->close();
    if (chosen) chosen->trigger();
  });
  open();
  // The closed menu gives the focus back (offscreen, the window is to be made active again).
  QApplication::setActiveWindow(widget->window());
  widget->setFocus();
  return items;
}

inline QStringList popUp(QWidget* widget, const QString& item = {}) {
  return popUpOf(widget, [widget] { emit widget->customContextMenuRequested(QPoint(2, 2)); }, item);
}

// A grid's pop-up, as a right click on cell (row, col) opens it.
inline QStringList gridPopUp(ui::Grid* grid, int row, int col, const QString& item = {}) {
  return popUpOf(grid, [=] { emit grid->rightClicked(row, col, grid->mapToGlobal(QPoint(20, 20))); }, item);
}

}  // namespace tests
