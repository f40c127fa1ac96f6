/*
 * Turns a footing's shape, sizes and place number into a face count, a preview outline and offset
 * values, keeping no state between calls. A place takes two steps: columnPlace picks one box per
 * direction with its value, and placeDistances restates both as distances for box 0.
 */
#include "planeditor/properties/footing_rules.h"

#include <cmath>

#include "planeditor/model/member/placement.h"

namespace planeditor::properties {

using platform::cad::Point;

int formworkFaceCount(int shape) {
  switch (shape) {
    case 1:
    case 2: return 4;
    case 3: return 3;
    case 5: return 5;
    case 7:
    case 8:
    case 9: return 6;
    default: return 8;
  }
}

std::vector<Point> previewOutline(const model::start::SectionEntry& f) {
  // A size the entry does not hold counts as 0.
  auto at = [&](std::size_t i) { return i < f.sizes.size() ? f.sizes[i] : 0.0; };
  // Footing entries keep A, D, B, E in that order.
  auto points = model::member::footingOutline(f.type, {0, 0}, at(0), at(2), at(1), at(3));
  if (!points || points->size() < 2) return {};
  // The last point only closes the outline; kept, it would add an edge and a face number.
  points->pop_back();
  return *points;
}

std::string faceNumber(int face) {
  static const char* const kNumbers[] = {"①", "②", "③", "④", "⑤", "⑥", "⑦", "⑧", "⑨"};
  return face >= 1 && face <= 9 ? kNumbers[face - 1] : std::string();
}

ColumnFaces squareColumnFaces(double sizeX, double sizeY, double centreX, double centreY) {
  return {sizeX, sizeY, sizeX / 2 - centreX, sizeY / 2 - centreY};
}

std::optional<PlaceBoxes> columnPlace(int n, const ColumnFaces& c, Sizes footing) {
  if (n < 1 || n > 9) return std::nullopt;
  // For a column 600 wide with left 250, right is 350. Place 3 sets box 1 to 350, and
  // placeDistances turns that into 1650 for a footing of 2000.
  const double right = c.sizeX - c.left, top = c.sizeY - c.bottom;
  const double hx = (footing.x - c.sizeX) / 2, hy = (footing.y - c.sizeY) / 2;
  PlaceBoxes p;
  switch ((n - 1) % 3) {
    case 0: p.xBox = 0, p.x = c.left; break;
    case 1: p.xBox = 0, p.x = c.left + hx; break;
    default: p.xBox = 1, p.x = right; break;
  }
  switch ((n - 1) / 3) {
    case 0: p.yBox = 1, p.y = top; break;
    case 1: p.yBox = 0, p.y = c.bottom + hy; break;
    default: p.yBox = 0, p.y = c.bottom; break;
  }
  p.x = roundHalfEven(p.x), p.y = roundHalfEven(p.y);
  return p;
}

FaceDistances placeDistances(const PlaceBoxes& p, Sizes footing) {
  return {p.xBox == 0 ? p.x : roundHalfEven(footing.x - p.x), p.yBox == 0 ? p.y : roundHalfEven(footing.y - p.y)};
}

}  // namespace planeditor::properties
