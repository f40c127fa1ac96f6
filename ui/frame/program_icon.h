#pragma once
// The programs' own window icon: a coloured square with the program's mark, drawn at the sizes
// title bars and task bars ask for. Set for the application, it is what every window and every
// frame's child window shows in its title bar (and a maximised child window in the menu bar),
// in place of the toolkit's own logo.
#include <QColor>
#include <QIcon>
#include <QString>

namespace ui {

QIcon programIcon(const QString& mark, const QColor& colour);

}  // namespace ui
