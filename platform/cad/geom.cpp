/*
 * Works out rounding, angles, distances, crossings, areas and arc lengths from the arguments
 * alone, with no state kept between calls. Directions in degrees come from atan2 and are brought
 * into one turn by normalizeDeg, and the degree forms for two vectors subtract such directions;
 * radians take their own path through vectAngleRad. Degenerate input gets an answer instead of an
 * error: a zero vector has angle 0, and the searches for a crossing or a foot return nullopt or an
 * empty vector. Arc lengths take pi as kArcPi, so turning a length back into an angle must use
 * kArcPi too.
 */
#include "platform/cad/geom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/numeric/currency.h"
#include "platform/text/width.h"

namespace platform::cad::geom {

namespace {

constexpr double kRadToDeg = 180.0 / std::numbers::pi;

Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }

template <class T>
std::vector<int> exchangeSortIndex(int order, std::span<const T> values) {
  // Only the index moves; the values stay where they are, so entry k of the result is the position
  // of the k-th value in order.
  std::vector<int> index(values.size());
  for (std::size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int>(i);
  if (order != -1 && order != 0) return index;
  for (std::size_t i = 0; i + 1 < index.size(); ++i)
    for (std::size_t j = i + 1; j < index.size(); ++j) {
      // Both are looked up again for each j, because a swap has changed index[i]. Equal values are
      // not swapped with each other but can still change places: 2, 2, 1 ascending gives 2, 1, 0,
      // with the two equal entries reversed.
      const T& a = values[index[i]];
      const T& b = values[index[j]];
      if (order == -1 ? a > b : a < b) std::swap(index[i], index[j]);
    }
  return index;
}

}  // namespace

// --- Rounding --------------------------------------------------------------------------------------

double roundOff(double value, int digits) {
  const double p = std::pow(10.0, digits);
  // Each sign adds its half away from zero, so 2.5 gives 3 and -2.5 gives -3 at 0 digits. There is
  // no help for float error here: 1.005 at 2 digits scales to 100.49999999999999 and gives 1.00,
  // where roundHalfUpFixed gives 1.01.
  if (value > 0) return std::floor(value * p + 0.5) / p;
  return std::trunc(value * p - 0.5) / p;
}

namespace {

// The whole part of a non-negative value taken to four decimals (nearest, halves to even), the
// currency rounding; beyond the currency range the value is already far past any float error.
double wholeOfFixed(double v) {
  try {
    return static_cast<double>(numeric::Currency::fromDouble(v).floorWhole());
  } catch (const numeric::CurrencyOverflow&) {
    return std::floor(v);
  }
}

// A magnitude of 0 stays positive, so -0.001 cut to two decimals gives 0 and not a negative zero.
double withSignOf(double value, double magnitude) { return value < 0 && magnitude != 0 ? -magnitude : magnitude; }

}  // namespace

double roundHalfUpFixed(double value, int digits) {
  const double p = std::pow(10.0, digits);
  // The work is done on the absolute value and the sign put back last, which makes halves go away
  // from zero. For 1.005 at 2 digits the sum 100.99999999999999 becomes 101.0000 at four decimals,
  // so the whole part is 101 and the result 1.01.
  return withSignOf(value, wholeOfFixed(std::fabs(value) * p + 0.5) / p);
}

double truncateFixed(double value, int digits) {
  const double p = std::pow(10.0, digits);
  // 2.3 at 2 digits scales to 229.99999999999997, which a plain cut would turn into 2.29; taken to
  // four decimals first it is 230 and stays 2.3.
  return withSignOf(value, wholeOfFixed(std::fabs(value) * p) / p);
}

double round5(double value) {
  const double whole = truncateFixed(value, 0);
  const long long last = static_cast<long long>(std::fabs(whole)) % 10;
  // Indexed by the last digit of the whole number, giving the step to add: 7.9 is cut to 7 and
  // steps down to 5, 8.7 is cut to 8 and steps up to 10.
  static constexpr int kStep[10] = {0, -1, -2, 2, 1, 0, -1, -2, 2, 1};
  return whole + kStep[last];
}

// nearbyint follows the current floating-point rounding mode; the even-neighbour rule holds in the
// default mode, where 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) { return std::nearbyint(value); }

// --- Lists -------------------------------------------------------------------------------------------

std::optional<int> searchStrAry(std::string_view text, std::span<const std::string> list, int count) {
  // A count beyond the list is cut to its size, and a count of 0 or less searches nothing.
  const int n = std::min<int>(count, static_cast<int>(list.size()));
  // As the Japanese user's locale compares text: letters without case, a character in either
  // width as the same character.
  const auto folded = [](std::string_view s) { return text::asciiUpper(text::toHalfWidth(s)); };
  const std::string key = folded(text);
  for (int i = 0; i < n; ++i)
    if (folded(list[i]) == key) return i;
  return std::nullopt;
}

std::vector<int> sortIndexR8(int order, std::span<const double> values) { return exchangeSortIndex(order, values); }
std::vector<int> sortIndexI2(int order, std::span<const short> values) { return exchangeSortIndex(order, values); }

// --- Angles -------------------------------------------------------------------------------------------

double normalizeDeg(double angle) {
  // fmod keeps the sign of its first argument, so -30 stays -30 and needs the turn added below to
  // become 330.
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;  // -tiny + 360 rounds to 360
  return a;
}

double vectAngleDeg(double dx, double dy) {
  // Answered before atan2, which tells signed zeros apart and would give 180 degrees for dx = -0.0
  // with dy = 0.
  if (dx == 0 && dy == 0) return 0;
  return normalizeDeg(std::atan2(dy, dx) * kRadToDeg);
}

double vectAngleSigned(double dx, double dy) {
  if (dx == 0 && dy == 0) return 0;
  const double a = std::atan2(dy, dx) * kRadToDeg;
  // atan2 gives -180 when dy is a negative zero and dx is below 0. Folding it onto 180 leaves one
  // value for that direction, so the range is above -180 up to 180.
  return a == -180.0 ? 180.0 : a;
}

double vectAngleRad(double a, double b) {
  constexpr double kZero = 1e-8;
  constexpr double pi = std::numbers::pi;
  // Near-zero components are settled first, so directions along an axis come out as exact
  // multiples of pi / 2 and the division below never has a zero divisor.
  const bool az = std::fabs(a) < kZero;
  const bool bz = std::fabs(b) < kZero;
  if (az && bz) return 0;
  if (bz && a > 0) return 0;
  if (az && b > 0) return pi / 2;
  if (bz && a < 0) return pi;
  if (az && b < 0) return 3 * pi / 2;
  // The acute angle to the x axis, placed in its quadrant by the signs: (-1, 1) has g = pi / 4 and
  // gives 3 pi / 4. The last return is left with a above 0 and b below 0.
  const double g = std::atan(std::fabs(b) / std::fabs(a));
  if (a > 0 && b > 0) return g;
  if (a < 0 && b > 0) return pi - g;
  if (a < 0 && b < 0) return pi + g;
  return 2 * pi - g;
}

double twoVectAngleDeg(Point u, Point w) {
  if ((u.x == 0 && u.y == 0) || (w.x == 0 && w.y == 0)) return 0;
  // The difference of two directions lies between -360 and 360, so one normalising is enough: from
  // 350 to 10 it is -340, which becomes 20.
  return normalizeDeg(vectAngleDeg(w.x, w.y) - vectAngleDeg(u.x, u.y));
}

double twoVectAngleSigned(Point u, Point w) {
  const double a = twoVectAngleDeg(u, w);
  // Exactly 180 stays positive; 270 becomes -90.
  return a > 180.0 ? a - 360.0 : a;
}

double twoVectAngleRad(Point u, Point w) {
  // The two arguments are the dot and cross products, that is the cosine and sine of the turn,
  // both times the two lengths. The 1e-8 zero limit in vectAngleRad therefore applies to these
  // products, not to the coordinates.
  return vectAngleRad(u.x * w.x + u.y * w.y, u.x * w.y - u.y * w.x);
}

double getVectAngle(Point p1, Point p2) { return vectAngleDeg(p2.x - p1.x, p2.y - p1.y); }

double get2VectAngle(Point p0, Point p1, Point p2) { return twoVectAngleDeg(minus(p1, p0), minus(p2, p0)); }

double foldedAngleDifference(double angle1, double angle2) {
  // Directions 180 degrees apart count as the same, hence the remainder by 180: 10 and 350 differ
  // by 340, which leaves 160 and folds to 20.
  double d = std::fmod(std::fabs(angle1 - angle2), 180.0);
  if (d > 90.0) d = 180.0 - d;
  return d;
}

// --- Points and lengths ------------------------------------------------------------------------------------

double dist(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

Point angPos(Point p, double angle, double d) {
  return {p.x + d * std::cos(angle * kRadiansPerDegree), p.y + d * std::sin(angle * kRadiansPerDegree)};
}

int chkParaPerp(Point a1, Point a2, Point b1, Point b2) {
  const double l1 = dist(a1, a2);
  const double l2 = dist(b1, b2);
  if (l1 == 0 || l2 == 0) return -1;
  // The cosine of the angle between the unit directions. Its absolute value makes segments drawn
  // in opposite directions count as parallel.
  const double c = std::fabs(((a2.x - a1.x) / l1) * ((b2.x - b1.x) / l2) + ((a2.y - a1.y) / l1) * ((b2.y - b1.y) / l2));
  if (std::fabs(c - 1) < 0.0001) return 0;
  if (c < 0.0001) return 1;
  return -1;
}

double arcLength(Point centre, Point start, Point end) {
  double h = twoVectAngleDeg(minus(start, centre), minus(end, centre));
  // An end a hair before the start would measure almost 360 degrees, so coinciding ends give
  // length 0 and never a full circle.
  if (std::fabs(h - 360.0) < 0.01 || std::fabs(h) < 0.01) h = 0;
  return std::fabs(h / 360.0 * 2.0 * dist(centre, start) * kArcPi);
}

namespace {

std::optional<Point> pointAlongArc(Point centre, Point start, Point end, bool fromStart, double length, int sense) {
  const Point ref = fromStart ? start : end;
  const double a0 = vectAngleDeg(ref.x - centre.x, ref.y - centre.y);
  // The radius is taken from the start point even when measuring from the end, so the result lies
  // on the start's circle.
  const double r = dist(centre, start);
  if (r == 0) return std::nullopt;
  // Length divided by the length of one degree: at radius 1000, 1570.8 is 90 degrees. The check
  // above keeps this from dividing by 0.
  const double d = length / (2.0 * r * kArcPi / 360.0);
  // The end point is walked back against the sense, so from either end a positive length leads
  // into the arc.
  const double angle = normalizeDeg(fromStart ? a0 + sense * d : a0 - sense * d);
  return angPos(centre, angle, r);
}

}  // namespace

std::optional<Point> arcLenPoint(Point centre, Point start, Point end, bool fromStart, double length) {
  return pointAlongArc(centre, start, end, fromStart, length, 1);
}

std::optional<Point> arcLenPointAry(Point centre, Point start, Point end, bool fromStart, double length) {
  return pointAlongArc(centre, start, end, fromStart, length, -1);
}

double pickUnit(int pickSize, double widthPixels, const Rect& view) {
  // Written as a negation so that NaN is refused along with zero and negative widths.
  if (!(widthPixels > 0)) return 0;
  return pickSize / widthPixels * std::fabs(view.x1 - view.x2);
}

bool pointInPickBox(Point centre, Point p, double unit) {
  // With pickUnit(5, 500, view) on a view 10000 wide the unit is 100, so the box reaches 1000 to
  // each side of the centre. Its border counts as inside, as pointInPoly has it.
  const double h = 10 * unit;
  const Point box[] = {{centre.x - h, centre.y - h}, {centre.x + h, centre.y - h}, {centre.x + h, centre.y + h},
                       {centre.x - h, centre.y + h}, {centre.x - h, centre.y - h}};
  return pointInPoly(p, box);
}

bool pointInPoly(Point p, std::span<const Point> poly) {
  const std::size_t n = poly.size();
  if (n < 3) return false;
  bool inside = false;
  // j trails i and starts at the last corner, so the closing side is tested without the first
  // corner being repeated.
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const Point a = poly[j], b = poly[i];
    // On the side itself.
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // The cross product is the distance from the side's line times the side's length, so the limit
    // grows with the square of the size: on a level side 10000 long it allows a distance of
    // 0.00001. The floor of 1 keeps the limit above zero for tiny sides.
    const double scale = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), 1.0});
    if (std::fabs(cross) <= 1e-9 * scale * scale && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) &&
        p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y))
      return true;
    // A ray to the right flips the state at each side it crosses. Counting an end as above only
    // when strictly higher makes a corner at the ray's own height count once where the outline
    // passes through it, and keeps level sides out, so the division is never by zero.
    if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside;
}

std::optional<Point> pointInsidePoly(std::span<const Point> poly) {
  const std::size_t n = poly.size();
  if (n < 3) return std::nullopt;
  std::vector<double> heights;
  for (const Point& p : poly) heights.push_back(p.y);
  std::sort(heights.begin(), heights.end());
  // Equal heights are merged so that each band has a height above 0. For an L with corners (0,0),
  // (10,0), (10,2), (4,2), (4,8), (0,8) the heights are 0, 2, 8; the band from 2 to 8 wins and its
  // middle line gives (2, 5).
  heights.erase(std::unique(heights.begin(), heights.end()), heights.end());
  // No corner lies strictly between two neighbouring heights, so on the line halfway the
  // crossings pair off into stretches inside.
  std::optional<Point> best;
  double bestBand = 0, bestWidth = 0;
  for (std::size_t k = 0; k + 1 < heights.size(); ++k) {
    const double band = heights[k + 1] - heights[k];
    // Only lower bands are skipped; one of equal height goes on, because the wider stretch decides
    // between them.
    if (band < bestBand) continue;
    const double y = (heights[k] + heights[k + 1]) / 2;
    std::vector<double> xs;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Point a = poly[j], b = poly[i];
      if ((a.y > y) != (b.y > y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const double width = xs[i + 1] - xs[i];
      // A stretch without width is refused before bestBand is raised, so a tall band with nothing
      // inside cannot shut out a lower usable one.
      if (width <= 0 || (band == bestBand && width <= bestWidth)) continue;
      best = Point{(xs[i] + xs[i + 1]) / 2, y};
      bestBand = band, bestWidth = width;
    }
  }
  return best;
}

double segmentDistance(Point a, Point b, Point p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // The clamp moves a foot beyond an end back onto that end. A segment of length 0 takes t = 0 and
  // gives the distance to a.
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

std::optional<Foot> footOnLine(Point a, Point b, Point p) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return std::nullopt;
  // Not clamped, unlike segmentDistance: the foot may lie beyond either end, and t from 0 to 1
  // marks it as on the segment, ends included.
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  return Foot{{a.x + t * dx, a.y + t * dy}, t >= 0 && t <= 1};
}

std::optional<Point> lineIntersection(Point a1, Point a2, Point b1, Point b2) {
  const double d1x = a2.x - a1.x, d1y = a2.y - a1.y, d2x = b2.x - b1.x, d2y = b2.y - b1.y;
  const double den = d1x * d2y - d1y * d2x;
  const double scale = std::hypot(d1x, d1y) * std::hypot(d2x, d2y);
  // den / scale is the sine of the angle between the lines, so the parallel test does not depend
  // on how long the segments are.
  if (scale == 0 || std::fabs(den) <= 1e-12 * scale) return std::nullopt;
  const double t = ((b1.x - a1.x) * d2y - (b1.y - a1.y) * d2x) / den;
  return Point{a1.x + t * d1x, a1.y + t * d1y};
}

std::optional<Point> segmentIntersection(Point a1, Point a2, Point b1, Point b2) {
  const auto p = lineIntersection(a1, a2, b1, b2);
  if (!p) return std::nullopt;
  constexpr double kEps = 1e-9;
  auto within = [&](Point s, Point e) {
    const double len = dist(s, e);
    // The point is already on both lines, so it lies between the ends when neither end is farther
    // away than the length. The absolute part of the margin serves very short segments.
    return dist(s, *p) <= len * (1 + kEps) + kEps && dist(e, *p) <= len * (1 + kEps) + kEps;
  };
  if (within(a1, a2) && within(b1, b2)) return p;
  return std::nullopt;
}

std::vector<Point> lineCircleIntersections(Point a, Point b, Point centre, double radius, bool segmentOnly) {
  std::vector<Point> out;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double A = dx * dx + dy * dy;
  if (A == 0 || !(radius > 0)) return out;
  const double fx = a.x - centre.x, fy = a.y - centre.y;
  // The point a + t (b - a) put into the circle's equation gives A t² + B t + C = 0. From (-10, 0)
  // to (10, 0) with radius 5 about the origin, t is 0.25 and 0.75, which gives x = -5 and 5.
  const double B = 2 * (fx * dx + fy * dy);
  const double C = fx * fx + fy * fy - radius * radius;
  double disc = B * B - 4 * A * C;
  if (disc < 0) {
    if (disc > -1e-9 * B * B) disc = 0;  // a tangent lost to rounding
    else return out;
  }
  const double s = std::sqrt(disc);
  // A is positive, so the smaller t comes first and the points are ordered from a towards b. A
  // tangent gives the same point twice, and the second is dropped.
  for (double t : {(-B - s) / (2 * A), (-B + s) / (2 * A)}) {
    if (segmentOnly && (t < -1e-12 || t > 1 + 1e-12)) continue;
    const Point p{a.x + t * dx, a.y + t * dy};
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  }
  return out;
}

std::optional<double> parallelDistance(Point a1, Point a2, Point b1, Point b2) {
  // Nothing here requires the segments to be parallel; for slanted ones the result holds at the
  // middle of a only.
  const Point middle{(a1.x + a2.x) / 2, (a1.y + a2.y) / 2};
  const auto foot = footOnLine(b1, b2, middle);
  if (!foot) return std::nullopt;
  return dist(middle, foot->point);
}

double polyArea(std::span<const Point> pts) {
  double s = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Point a = pts[i], b = pts[(i + 1) % n];
    s += a.x * b.y - b.x * a.y;
  }
  // The sum is positive or negative by the way round the points run; the absolute value makes
  // their direction irrelevant.
  return std::fabs(s) / 2;
}

double polyLength(std::span<const Point> pts, bool closed) {
  double s = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) s += dist(pts[i - 1], pts[i]);
  // Two points have no separate closing side; adding one would count the same stretch twice.
  if (closed && pts.size() > 2) s += dist(pts.back(), pts.front());
  return s;
}

Point gravityPoint(std::span<const Point> pts) {
  if (pts.empty()) return {};
  double a = 0, cx = 0, cy = 0;
  for (std::size_t i = 0, n = pts.size(); i < n; ++i) {
    const Point p = pts[i], q = pts[(i + 1) % n];
    const double c = p.x * q.y - q.x * p.y;
    a += c, cx += (p.x + q.x) * c, cy += (p.y + q.y) * c;
  }
  // a is twice the signed area. When it vanishes the division below has no meaning, so the mean of
  // the points stands in.
  if (std::fabs(a) < 1e-12) {
    Point m;
    for (const Point& p : pts) m.x += p.x, m.y += p.y;
    return {m.x / pts.size(), m.y / pts.size()};
  }
  // The usual divisor of six areas is 3 a here, and the sign cancels for clockwise points. A 4 by
  // 3 rectangle from the origin has a = 24, cx = 144 and cy = 108, giving (2, 1.5).
  return {cx / (3 * a), cy / (3 * a)};
}

// --- Elements ------------------------------------------------------------------------------------------

double arcLengthByAngles(double radius, double startAngle, double endAngle) {
  // From 350 to 10 the end becomes 370 and the arc spans 20 degrees. Equal angles give length 0; a
  // full circle needs an end 360 above the start.
  if (endAngle < startAngle) endAngle += 360;
  return kArcPi * radius * 2 * (endAngle - startAngle) / 360;
}

double elementLength(const Element& e) {
  if (e.type == ElementType::Line) return e.points.size() == 2 ? dist(e.points[0], e.points[1]) : 0;
  return arcLengthByAngles(e.radius, e.startAngle, e.endAngle);
}

std::optional<std::pair<Point, Point>> elementEndPoints(const Element& e) {
  if (e.type == ElementType::Line && e.points.size() == 2) return std::pair(e.points[0], e.points[1]);
  if (e.type == ElementType::Arc && !e.points.empty()) {
    // The arc routines take pi as kArcPi, as the lengths above do.
    const double k = kArcPi / 180;
    const Point c = e.points[0];
    return std::pair(Point{c.x + e.radius * std::cos(e.startAngle * k), c.y + e.radius * std::sin(e.startAngle * k)},
                     Point{c.x + e.radius * std::cos(e.endAngle * k), c.y + e.radius * std::sin(e.endAngle * k)});
  }
  return std::nullopt;
}

}  // namespace platform::cad::geom
