#pragma once
// Where a main window opens: its designed size, made smaller where the screen's available area
// (the screen without its panels and task bars) is smaller, and centred in that area, so that
// no edge of the window opens outside it. The area is that of the screen the window is on, or
// the primary screen for a window not shown yet.
#include <QRect>
#include <QSize>

class QWidget;

namespace estimator::project::screens {

// Room left around the window for the title bar and the borders the window manager adds.
inline constexpr int kWindowFrameAllowanceX = 8;
inline constexpr int kWindowFrameAllowanceY = 32;

// The window's rectangle (without the decoration) for a designed size in an available area.
QRect placedInside(const QRect& available, QSize designed, QSize minimum = {});
// Gives the window its place: placedInside for the screen's available area.
void placeInsideAvailableArea(QWidget& window, QSize designed);

}  // namespace estimator::project::screens
