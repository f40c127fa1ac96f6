#pragma once
// The turn of the mouse wheel in a wheel event, for the controls that report only the wheel's
// turn to their hosts (the drawing control and the 3D view). Header only, as virtual_keys.h, so
// that both read the wheel alike without linking each other.
#include <QGuiApplication>
#include <QPoint>
#include <QString>
#include <QWheelEvent>

namespace platform::keys {

// The window systems on which Alt with the wheel scrolls sideways: they swap the wheel's two
// distances before the event is made. The X window system swaps both ways (a turn made with Alt
// held comes as a sideways scroll, a sideways tilt as a turn); Windows makes every wheel event
// with Alt held a sideways one, so there a tilt with Alt held cannot be told from a turn.
inline bool altTurnsTheWheelSideways(const QString& platformName) {
  return platformName == QLatin1String("xcb") || platformName == QLatin1String("windows");
}

// The distance the wheel was turned (positive away from the user, 120 a notch), its two
// distances first put back on their own axes where the window system swapped them for Alt, so
// that Alt changes nothing. 0 when the event is no turn: a sideways tilt or swipe, or a
// touchpad's scroll ending with no distance.
inline int wheelTurn(const QWheelEvent& e) {
  QPoint angle = e.angleDelta();
  if (e.modifiers().testFlag(Qt::AltModifier) && altTurnsTheWheelSideways(QGuiApplication::platformName()))
    angle = angle.transposed();
  return angle.y();
}

}  // namespace platform::keys
