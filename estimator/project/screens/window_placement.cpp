#include "estimator/project/screens/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace estimator::project::screens {

QRect placedInside(const QRect& available, QSize designed, QSize minimum) {
  const int roomW = std::max(1, available.width() - kWindowFrameAllowanceX);
  const int roomH = std::max(1, available.height() - kWindowFrameAllowanceY);
  // A minimum bigger than the room gives way: the window fits, its contents scroll or squeeze.
  const int w = std::min(std::max(designed.width(), std::min(minimum.width(), roomW)), roomW);
  const int h = std::min(std::max(designed.height(), std::min(minimum.height(), roomH)), roomH);
  const int x = available.x() + (available.width() - w) / 2;
  // The decorated window (title bar above, borders around) is what is centred.
  const int y = available.y() + (available.height() - h - kWindowFrameAllowanceY) / 2 +
                (kWindowFrameAllowanceY - kWindowFrameAllowanceX / 2);
  return {x, y, w, h};
}

void placeInsideAvailableArea(QWidget& window, QSize designed) {
  QScreen* screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    window.resize(designed);
    return;
  }
  const QRect r = placedInside(screen->availableGeometry(), designed, window.minimumSizeHint());
  // Without decorations known yet, the window's own minimum would push it out again.
  window.setMinimumSize(std::min(window.minimumWidth(), r.width()), std::min(window.minimumHeight(), r.height()));
  window.setGeometry(r);
}

}  // namespace estimator::project::screens
