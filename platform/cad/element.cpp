#include "platform/cad/element.h"

#include <algorithm>
#include <cmath>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad {

bool isElementType(int type) {
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 9: case 11: case 16: case 17:
      return true;
    default:
      return false;
  }
}

std::optional<Rect> extentOf(const Element& e) {
  if (e.points.empty()) return std::nullopt;
  Rect r{e.points[0].x, e.points[0].y, e.points[0].x, e.points[0].y};
  for (const Point& p : e.points) {
    r.x1 = std::min(r.x1, p.x), r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x), r.y2 = std::max(r.y2, p.y);
  }
  if (e.type == ElementType::Circle || e.type == ElementType::Arc) {
    const Point c = e.points[0];
    r = {c.x - e.radius, c.y - e.radius, c.x + e.radius, c.y + e.radius};
  } else if (e.type == ElementType::Text) {
    double halfWidths = 0;
    for (std::size_t pos = 0; pos < e.text.size();)
      halfWidths += text::cp932Width(text::nextCodePoint(e.text, pos));
    r.x2 = r.x1 + halfWidths * e.attr.textWidth / 2;
    r.y2 = r.y1 + e.attr.textHeight;
  }
  return r;
}

}  // namespace platform::cad
