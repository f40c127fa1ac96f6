// The numbers the 3D view reports with its mouse, wheel and key events: buttons 1 left, 2 right,
// 3 middle; key state 1 Shift plus 2 Ctrl (Alt is not reported); the wheel's button 3 while the
// middle button is down, else 1 left plus 2 right.
#pragma once

#include <cstdint>

namespace view3d::scene {

struct HeldButtons {
  bool left = false, right = false, middle = false;
};

// 0 for a button the view does not report.
inline int16_t buttonNumber(bool left, bool right, bool middle) {
  return left ? 1 : right ? 2 : middle ? 3 : 0;
}

inline int16_t keyState(bool shift, bool ctrl) { return int16_t((shift ? 1 : 0) + (ctrl ? 2 : 0)); }

inline int16_t wheelButton(const HeldButtons& held) {
  if (held.middle) return 3;
  return int16_t((held.left ? 1 : 0) + (held.right ? 2 : 0));
}

// Key codes that always reach KeyDown, even where a container would move the focus with them.
inline bool isArrowKey(int32_t keyCode) { return keyCode >= 37 && keyCode <= 40; }

}  // namespace view3d::scene
