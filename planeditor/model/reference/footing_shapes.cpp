/*
 * Recognises footing outlines and sets footing sections onto them. analyseShape comes first: it
 * sorts a closed outline by its number of corners and measures two sizes and an enclosing
 * rectangle. matchSpList takes that result to pick an entry of the storey's footing list, and
 * fitShapeAngle takes it with a section to find the angle, the mirroring and the centre. Nothing
 * is kept between calls, so the outline and its analysis must be passed on together. The later two
 * functions do not repeat the checks for finite points and short sides.
 */
#include "planeditor/model/reference/footing_shapes.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// Right angles and parallel sides within 1°, equal lengths within 1.
constexpr double kAngleTol = 1;
constexpr double kLengthTol = 1;

// Sizes 1 and 2 of a footing entry (along X and Y); the cut sizes stand between them.
double size1(const start::SectionEntry& e) { return entrySize(e, 0); }
double size2(const start::SectionEntry& e) { return entrySize(e, 2); }

double direction(Point from, Point to) { return geom::getVectAngle(from, to); }
bool sameDirection(Point a1, Point a2, Point b1, Point b2) {
  return geom::foldedAngleDifference(direction(a1, a2), direction(b1, b2)) < kAngleTol;
}

// The corners of a closed outline (the repeated last point left out).
std::vector<Point> cornersOf(const std::vector<Point>& outline) {
  std::vector<Point> c(outline.begin(), outline.end());
  // The comparison is exact, so an open outline keeps all its points; analyseShape relies on this
  // to tell open from closed.
  if (c.size() > 1 && c.front() == c.back()) c.pop_back();
  return c;
}

bool rightAngleAt(const std::vector<Point>& c, std::size_t i) {
  const std::size_t n = c.size();
  const Point& p = c[i];
  const Point& next = c[(i + 1) % n];
  // Adding n before taking 1 away keeps the unsigned index from wrapping at i = 0.
  const Point& prev = c[(i + n - 1) % n];
  const double turn = geom::foldedAngleDifference(direction(p, next), direction(p, prev));
  return std::abs(turn - 90) < kAngleTol;
}

int rightCorners(const std::vector<Point>& c) {
  int n = 0;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (rightAngleAt(c, i)) ++n;
  return n;
}

// Tells whether two different sides are parallel and equally long, which matchSpList asks of an
// outline before it accepts a type 9 entry.
bool hasTwinSide(const std::vector<Point>& c) {
  const std::size_t n = c.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      const Point a1 = c[i], a2 = c[(i + 1) % n], b1 = c[j], b2 = c[(j + 1) % n];
      if (sameDirection(a1, a2, b1, b2) && std::abs(geom::dist(a1, a2) - geom::dist(b1, b2)) < kLengthTol)
        return true;
    }
  return false;
}

std::array<Point, 5> closedRect(Point a, Point b, Point c, Point d) { return {a, b, c, d, a}; }

// The box of the outline along a pair of its parallel sides: of the pairs, the one whose box is
// smallest (an octagon's slanting pair would give a box turned by 45°).
std::optional<ShapeAnalysis> rotatedBox(const std::vector<Point>& c, int shapeClass) {
  const std::size_t n = c.size();
  const Point g = geom::gravityPoint(c);
  auto turn = [&](Point p, double rad) {
    const double dx = p.x - g.x, dy = p.y - g.y;
    return Point{g.x + dx * std::cos(rad) - dy * std::sin(rad), g.y + dx * std::sin(rad) + dy * std::cos(rad)};
  };
  std::optional<ShapeAnalysis> best;
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j) {
      if (!sameDirection(c[i], c[(i + 1) % n], c[j], c[(j + 1) % n])) continue;
      const double theta = foldedDirection(direction(c[i], c[(i + 1) % n]));
      // The outline is turned back by the side's angle so that the side lies along x, and the box
      // is then taken from plain minima and maxima. A side at 225° folds to 45° and is turned by
      // -45°. The box corners are turned by the opposite angle to stand in the drawing again.
      const double r = -theta * std::numbers::pi / 180;
      double x1 = std::numeric_limits<double>::max(), y1 = x1, x2 = -x1, y2 = -x1;
      for (const Point& p : c) {
        const Point q = turn(p, r);
        x1 = std::min(x1, q.x), x2 = std::max(x2, q.x), y1 = std::min(y1, q.y), y2 = std::max(y2, q.y);
      }
      ShapeAnalysis s;
      s.shapeClass = shapeClass;
      s.a = std::abs(x2 - x1);
      s.b = std::abs(y2 - y1);
      s.rect = closedRect(turn({x1, y1}, -r), turn({x2, y1}, -r), turn({x2, y2}, -r), turn({x1, y2}, -r));
      // A 3000 square with 500 cut off each corner has a box of 9,000,000 along its straight sides
      // and 12,500,000 along its slanting ones, so the straight pair wins. The margin leaves ties
      // with the pair found first.
      if (!best || s.a * s.b < best->a * best->b - 1e-6) best = s;
    }
  return best;
}

}  // namespace

// The class is the number of corners, the same number analyseShape puts in shapeClass. Types 1 and
// 2, and any number outside 1 to 10, count as four-cornered.
int classOfShapeType(int type) {
  switch (type) {
    case 3:
    case 4: return 3;
    case 5:
    case 6: return 5;
    case 7:
    case 8:
    case 9: return 6;
    case 10: return 8;
    default: return 4;
  }
}

std::optional<ShapeAnalysis> analyseShape(const std::vector<Point>& outline) {
  // This has to come first: comparisons with NaN are false, so a damaged point would slip past the
  // tolerance checks below.
  for (const Point& p : outline)
    if (!finitePoint(p)) return std::nullopt;
  const std::vector<Point> c = cornersOf(outline);
  const std::size_t n = c.size();
  if (n < 3) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i) {
    // This also keeps the hexagon's division by its base length away from zero.
    if (geom::dist(c[i], c[(i + 1) % n]) < kLengthTol) return std::nullopt;
    if (geom::chkParaPerp(c[(i + n - 1) % n], c[i], c[i], c[(i + 1) % n]) == 0) return std::nullopt;
  }
  // Only a closed outline goes on. The switch below counts the repeated last point, so an open
  // square of 4 points would otherwise be read as a triangle.
  if (outline.size() != n + 1) return std::nullopt;
  ShapeAnalysis s;
  switch (outline.size()) {
    case 4: {  // right triangle
      for (std::size_t j = 1; j <= 3; ++j) {
        const std::size_t i = j % 3;
        if (!rightAngleAt(c, i)) continue;
        // B is the right-angled corner and A and C are its neighbours. With B (0,0), A (3000,0)
        // and C (0,2000), a is 3000, b is 2000 and the rectangle's fourth corner is (3000,2000).
        const Point A = c[(i + 1) % 3], B = c[i], C = c[(i + 2) % 3];
        s.shapeClass = 3;
        s.a = geom::dist(A, B);
        s.b = geom::dist(B, C);
        s.rect = closedRect(A, B, C, {A.x + C.x - B.x, A.y + C.y - B.y});
        return s;
      }
      return std::nullopt;
    }
    case 5:  // quadrilateral
      s.shapeClass = 4;
      // The sizes follow the drawing order of the sides, not X and Y, which is why matchSpList
      // compares them with an entry both ways round.
      s.a = geom::dist(c[0], c[1]);
      s.b = geom::dist(c[1], c[2]);
      s.rect = closedRect(c[0], c[1], c[2], c[3]);
      return s;
    case 6: {  // rectangle with a corner cut off: two sides with right angles at both ends
      std::vector<std::size_t> sides;
      for (std::size_t k = 1; k <= 10 && sides.size() < 2; ++k) {
        const std::size_t i = k % 5;
        if (rightAngleAt(c, i) && rightAngleAt(c, (i + 1) % 5)) {
          // The second lap meets the same sides again, so a side already held is not taken as the
          // second one.
          if (sides.empty() || sides.front() != i) sides.push_back(i);
        }
      }
      if (sides.size() < 2) return std::nullopt;
      const std::size_t e1 = sides[0], e2 = sides[1];
      // The two whole sides must meet in a corner. For (0,0), (3000,0), (3000,1500), (2500,2000),
      // (0,2000) they are sides 4 and 0, which share corner 0. A is then (0,2000) and C (3000,0),
      // giving a = 2000 and b = 3000, and the fourth corner (3000,2000) restores the one cut off.
      std::size_t shared = 0, far1 = 0, far2 = 0;
      if ((e1 + 1) % 5 == e2) shared = e2, far1 = e1, far2 = (e2 + 1) % 5;
      else if ((e2 + 1) % 5 == e1) shared = e1, far1 = (e1 + 1) % 5, far2 = e2;
      else return std::nullopt;
      const Point A = c[far1], B = c[shared], C = c[far2];
      s.shapeClass = 5;
      s.a = geom::dist(A, B);
      s.b = geom::dist(B, C);
      s.rect = closedRect(A, B, C, {A.x + C.x - B.x, A.y + C.y - B.y});
      return s;
    }
    case 7: {  // hexagon
      std::vector<std::size_t> right;
      for (std::size_t i = 0; i < 6 && right.size() < 2; ++i)
        if (rightAngleAt(c, i)) right.push_back(i);
      if (right.size() == 2 && (right[0] + 1) % 6 == right[1]) {
        // A base side with right angles at both ends: the depth across it.
        const Point V0 = c[right[0]], V1 = c[right[1]];
        const double len = geom::dist(V0, V1);
        const Point u{(V1.x - V0.x) / len, (V1.y - V0.y) / len};
        const Point nrm{-u.y, u.x};
        double depth = 0;
        for (const Point& p : c) {
          const double d = (p.x - V0.x) * nrm.x + (p.y - V0.y) * nrm.y;
          // The depth keeps its sign because the outline may run either way round. From a base
          // (0,0) to (2000,0) with the body below it, the depth is -1500: the rectangle goes down
          // to y = -1500 and b is 1500.
          if (std::abs(d) > std::abs(depth)) depth = d;
        }
        if (std::abs(depth) < kLengthTol) return std::nullopt;
        const Point C0{V0.x + nrm.x * depth, V0.y + nrm.y * depth};
        const Point C1{C0.x + V1.x - V0.x, C0.y + V1.y - V0.y};
        s.shapeClass = 6;
        s.a = len;
        s.b = std::abs(depth);
        s.rect = closedRect(V0, C0, C1, V1);
        return s;
      }
      return rotatedBox(c, 6);
    }
    case 9: return rotatedBox(c, 8);
    default: return std::nullopt;
  }
}

// Returns an index into the footing list, or -1 when no entry of the storey has the outline's
// class and sizes.
int matchSpList(const start::StartData& data, int floor, const std::vector<Point>& outline, const ShapeAnalysis& shape) {
  const auto& list = data.sections[start::kFootingList];
  const std::vector<Point> c = cornersOf(outline);
  auto fits = [&](const start::SectionEntry& e) {
    const double s1 = size1(e), s2 = size2(e);
    return (std::abs(shape.a - s1) < kSizeMatch && std::abs(shape.b - s2) < kSizeMatch) ||
           (std::abs(shape.b - s1) < kSizeMatch && std::abs(shape.a - s2) < kSizeMatch);
  };
  std::vector<int> candidates;
  int chosen = -1;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const start::SectionEntry& e = list[i];
    if (e.floorIdx != floor) continue;
    const int type = e.type >= 1 && e.type <= 10 ? e.type : 1;
    if (classOfShapeType(type) != shape.shapeClass || !fits(e)) continue;
    if (shape.shapeClass == 6) {
      chosen = -1;
      if (type == 7) {
        // An accepted type 7 or type 8 entry ends the search, while a type 9 entry is only held as
        // the scan goes on, so the order of the list takes part in the choice.
        if (rightCorners(c) >= 2) {
          chosen = static_cast<int>(i);
          break;
        }
      } else if (type == 9) {
        if (hasTwinSide(c)) chosen = static_cast<int>(i);
      } else {
        // Only type 8 gets here, as class 6 holds just types 7, 8 and 9; its sizes are enough.
        chosen = static_cast<int>(i);
        break;
      }
      continue;
    }
    candidates.push_back(static_cast<int>(i));
  }
  if (shape.shapeClass != 6 && !candidates.empty()) {
    // The first candidate stands unless one of the closer tests below finds a better one.
    chosen = candidates.front();
    // Only rectangles and right triangles are told apart by their first side; cut rectangles
    // and octagons take the first candidate.
    const bool byFirstSide = shape.shapeClass == 3 || shape.shapeClass == 4;
    if (byFirstSide && candidates.size() > 1 && c.size() >= 3) {
      const double first = geom::dist(c[0], c[1]), second = geom::dist(c[1], c[2]);
      const double dir = foldedDirection(direction(c[0], c[1]));
      bool found = false;
      for (const int k : candidates) {
        const auto& e = list[static_cast<std::size_t>(k)];
        // The sizes fit either way round, so entries of 2000 x 1000 and 1000 x 2000 are both
        // candidates for one outline. If its first side is vertical and 2000 long, only the second
        // entry has that as size 2, and it is chosen.
        const bool vertical = std::abs(dir - 90) < kAngleTol && std::abs(first - size2(e)) < kLengthTol;
        const bool horizontal = dir < kAngleTol && std::abs(first - size1(e)) < kLengthTol;
        if (vertical || horizontal) {
          chosen = k, found = true;
          break;
        }
      }
      // Reached with found still false when the first side is oblique or its length settles
      // nothing: the first entry whose sizes equal the first two sides, in either order, is taken.
      for (std::size_t n = 0; !found && n < candidates.size(); ++n) {
        const auto& e = list[static_cast<std::size_t>(candidates[n])];
        const bool same = (std::abs(first - size1(e)) < kLengthTol && std::abs(second - size2(e)) < kLengthTol) ||
                          (std::abs(second - size1(e)) < kLengthTol && std::abs(first - size2(e)) < kLengthTol);
        if (same) chosen = candidates[n], found = true;
      }
    }
  }
  if (chosen < 0) return -1;
  const auto& e = list[static_cast<std::size_t>(chosen)];
  // The match is given as the number the search finds for its kind code and mark, which can differ
  // from the position matched here; that position is used only when the search finds nothing.
  return spListSearch(data, member::kFoundation, floor, e.kindCode, e.mark).value_or(chosen);
}

std::optional<ShapeFit> fitShapeAngle(const start::SectionEntry& section, const std::vector<Point>& outline,
                                      const ShapeAnalysis& shape) {
  const std::vector<Point> c = cornersOf(outline);
  if (c.size() < 3) return std::nullopt;
  const int type = section.type >= 1 && section.type <= 10 ? section.type : 1;
  ShapeFit fit;
  // Sections from undefinedSection have type 1 and so are placed here too.
  if (type == 1 || type == 2) {
    const std::vector<Point> rect(shape.rect.begin(), shape.rect.end() - 1);
    fit.centre = geom::gravityPoint(rect);
    const double d = geom::dist(c[0], c[1]);
    const double dir = direction(c[1], c[0]);
    // The first side sets the angle when it is as long as size 1; otherwise it is taken as the
    // size 2 side, a quarter turn away. For a 2000 x 1000 section and a first side of 1000 at 0°,
    // the angle is 90°.
    fit.angle = std::abs(d - size1(section)) < kLengthTol ? foldedDirection(dir) : dir + 90;
    return fit;
  }
  if (type == 9 || type == 10) {
    // Both shapes are even on either axis: they stand as the first side that has a twin (the same
    // direction and length) at the distance of size 2, measured between the sides' lower ends.
    const std::vector<Point> rect(shape.rect.begin(), shape.rect.end() - 1);
    fit.centre = geom::gravityPoint(rect);
    const std::size_t n = c.size();
    // Opposite sides run in opposite directions round the outline, so their first points lie
    // diagonally apart. For (0,0) to (1000,0) and (1000,2000) to (0,2000) those are about 2236
    // apart, while the ends picked here are 2000 apart, the true distance to hold against size 2.
    auto lowerEnd = [](Point a, Point b) {
      if (std::abs(a.x - b.x) < kLengthTol) return a.y < b.y ? a : b;
      return a.x < b.x ? a : b;
    };
    // This direction, from the last corner to the first, stands when no side has such a twin.
    double angle = foldedDirection(direction(c[n - 1], c[0]));
    for (std::size_t i = 0; i < n; ++i) {
      const Point a1 = c[i], a2 = c[(i + 1) % n];
      bool found = false;
      for (std::size_t j = i + 1; j < n && !found; ++j) {
        const Point b1 = c[j], b2 = c[(j + 1) % n];
        found = sameDirection(a1, a2, b1, b2) && std::abs(geom::dist(a1, a2) - geom::dist(b1, b2)) < kLengthTol &&
                std::abs(geom::dist(lowerEnd(a1, a2), lowerEnd(b1, b2)) - size2(section)) < kLengthTol;
      }
      if (found) {
        angle = foldedDirection(direction(a1, a2));
        break;
      }
    }
    fit.angle = angle;
    return fit;
  }
  // Types 3 to 8 are placed by trial: the section is drawn at the origin, each of its sides is
  // laid along each side of the outline, plain and mirrored, and the closest result is kept. With
  // n corners that makes 4n² trials, 144 for a hexagon.
  const auto drawn = member::footingOutline(type, {0, 0}, size1(section), size2(section), entrySize(section, 1),
                                            entrySize(section, 3));
  if (!drawn) return std::nullopt;
  std::vector<Point> t = cornersOf(*drawn);
  // Corners are compared one with another below, so both figures need the same number of them.
  if (t.size() != c.size()) return std::nullopt;
  const Point gO = geom::gravityPoint(c);
  double best = std::numeric_limits<double>::max();
  for (const bool mirror : {false, true}) {
    std::vector<Point> m = t;
    if (mirror)
      for (Point& p : m) p.y = -p.y;
    const Point gT = geom::gravityPoint(m);
    for (std::size_t i = 0; i < m.size(); ++i) {
      const double at = direction(m[i], m[(i + 1) % m.size()]);
      // The outline may run the other way round: each side is tried both ways.
      for (std::size_t j = 0; j < 2 * c.size(); ++j) {
        const double angle =
            geom::normalizeDeg(direction(c[j / 2], c[(j / 2 + 1) % c.size()]) - at + (j % 2 ? 180 : 0));
        const double r = angle * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
        // This is where the section's own origin lands once the two centres of gravity coincide,
        // so the two differ when the drawn shape's centre of gravity is off its origin. With gT
        // (100,0), a turn of 90° and gO (5000,5000), it is (5000,4900).
        const Point centre{gO.x - (gT.x * cs - gT.y * sn), gO.y - (gT.x * sn + gT.y * cs)};
        double worst = 0;
        for (const Point& p : m) {
          const Point q{centre.x + p.x * cs - p.y * sn, centre.y + p.x * sn + p.y * cs};
          double nearest = std::numeric_limits<double>::max();
          for (const Point& o : c) nearest = std::min(nearest, geom::dist(q, o));
          // A trial is judged by its worst corner, so one corner far off cannot be hidden by the
          // others fitting well.
          worst = std::max(worst, nearest);
        }
        // The margin leaves ties, rounding noise included, with the earlier trial. As the plain
        // form is tried first, a shape that fits equally well both ways is not mirrored.
        if (worst + 1e-9 < best) {
          best = worst;
          fit = {angle, mirror, centre};
        }
      }
    }
  }
  return fit;
}

}  // namespace planeditor::model::reference
