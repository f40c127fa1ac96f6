/*
 * Turns typed distances, or an angle with a length, into a point relative to a known start.
 */
#include "planeditor/commands/place/point_input.h"

#include "planeditor/model/start_files.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

namespace {

double number(const std::string& text) { return model::numericValue(text).value_or(0); }

}  // namespace

double arrowAngle(int arrow) {
  switch (arrow) {
    case 0: return 90;
    case 2: return 270;
    case 3: return 180;
    default: return 0;
  }
}

std::optional<platform::cad::Point> numberInputPoint(platform::cad::Point start, const NumberInput& in) {
  if (in.ret != 1) return std::nullopt;
  // X and Y add straight to the start: from (1000, 500) with x "300" and y empty the point is
  // (1300, 500). While xy is set, angle and length are not read.
  if (in.xy) return platform::cad::Point{start.x + number(in.x), start.y + number(in.y)};
  return platform::cad::geom::angPos(start, number(in.angle), number(in.length));
}

std::optional<platform::cad::Point> freeFloorCorner(platform::cad::Point first, int ret, const std::string& x,
                                                    const std::string& y) {
  if (ret != 1) return std::nullopt;
  return platform::cad::Point{first.x + number(x), first.y + number(y)};
}

}  // namespace planeditor::commands::place
