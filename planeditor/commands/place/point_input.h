#pragma once
// The next point of a placement given by numbers instead of a click: the key-input dialog's
// distance and direction (or X and Y distances) from the rubber band's start, and the free
// floor's X and Y distances from its first corner.
#include <optional>
#include <string>

#include "platform/cad/element.h"

namespace planeditor::commands::place {

// What the key-input dialog ("数値入力") gives back.
struct NumberInput {
  int ret = -1;      // 1 after "確定"
  int arrow = 0;     // 0 up, 1 right, 2 down, 3 left
  bool xy = false;   // "XY相対距離入力"
  std::string length, angle, x, y;
};

// The angle of an arrow: up 90, right 0, down 270, left 180.
double arrowAngle(int arrow);

// The point the dialog names from the start; nullopt when it was not confirmed. Boxes that are
// empty or hold no number count as 0.
std::optional<platform::cad::Point> numberInputPoint(platform::cad::Point start, const NumberInput& in);

// The free floor's second corner from the first and the dialog's boxes; nullopt unless confirmed.
std::optional<platform::cad::Point> freeFloorCorner(platform::cad::Point first, int ret, const std::string& x,
                                                    const std::string& y);

}  // namespace planeditor::commands::place
