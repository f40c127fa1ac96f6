/*
 * Converts between the stored centre of a point member and the distances its property boxes show.
 * memberAxes and planSizes describe the member along its own axes, faceDistances projects the
 * centre onto them, and centreFrom turns distances back into a centre; the two are inverses only
 * when given the same sizes and axes. Box texts are read by boxNumber, and computed ones are
 * written as whole numbers by wholeText. OffsetPair keeps two boxes in step for single mode, while
 * the area functions use an empty text for a value the members do not share.
 */
#include "planeditor/properties/offsets.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace planeditor::properties {

namespace {

double radians(double deg) { return deg * std::numbers::pi / 180.0; }

double dot(platform::cad::Point p, double deg) { return p.x * std::cos(radians(deg)) + p.y * std::sin(radians(deg)); }

double normalised(double deg) {
  // fmod keeps the sign of its argument, so -90 stays -90 and needs the added turn to become 270.
  double a = std::fmod(deg, 360.0);
  if (a < 0) a += 360.0;
  return a;
}

}  // namespace

// nearbyint follows the current rounding mode; halves go to the even number only under the default
// one.
double roundHalfEven(double v) { return std::nearbyint(v); }

std::string wholeText(double v) {
  const double r = roundHalfEven(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", r == 0 ? 0.0 : r);
  return buf;
}

std::string plainNumber(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::optional<double> boxNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  // The sign is taken off by hand because from_chars rejects a leading '+'. A blank after the
  // sign, as in "- 5", is refused by the loop below.
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int digits = 0, points = 0;
  for (const char ch : text) {
    if (ch >= '0' && ch <= '9') ++digits;
    else if (ch == '.') ++points;
    else return std::nullopt;
  }
  // ".5" and "5." pass; a lone "." or a lone sign has no digit and is refused.
  if (digits == 0 || points > 1) return std::nullopt;
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return negative ? -v : v;
}

bool isTurned(double angle) {
  const double a = normalised(angle);
  if (std::fabs(a - 90) <= 1 || std::fabs(a - 270) <= 1) return true;
  return (a > 45 && a <= 135) || (a > 225 && a <= 315);
}

// Opposite directions are folded together first, and X is flipped at the end if it points left.
// Angle 120, not turned: X becomes 300, and Y is 390, brought back to 30. Angle 60, turned: X is
// -30, so 330, and Y is 60.
Axes memberAxes(double angle, bool turned) {
  double a0 = angle;
  if (a0 > 180) a0 -= 180;
  if (turned) {
    a0 -= 90;
    if (a0 < 0) a0 += 360;
  }
  if (a0 > 90 && a0 < 270) {
    a0 += 180;
    if (a0 > 360) a0 -= 360;
  }
  double a1 = a0 + 90;
  if (a1 > 360) a1 -= 360;
  return {a0, a1};
}

Sizes planSizes(double a, double b, bool turned) { return turned ? Sizes{b, a} : Sizes{a, b}; }

// With a size of 600 and the centre 100 along the axis, the negative face lies at -200, so the
// distance is 300 - 100 = 200.
FaceDistances faceDistances(platform::cad::Point centre, Sizes sizes, Axes axes) {
  return {sizes.x / 2 - dot(centre, axes.x), sizes.y / 2 - dot(centre, axes.y)};
}

// The axes are perpendicular, so the centre is the sum of its components along them: 300 - 200
// gives back 100.
platform::cad::Point centreFrom(FaceDistances d, Sizes sizes, Axes axes) {
  const double u = sizes.x / 2 - d.x, v = sizes.y / 2 - d.y;
  return {u * std::cos(radians(axes.x)) + v * std::cos(radians(axes.y)),
          u * std::sin(radians(axes.x)) + v * std::sin(radians(axes.y))};
}

// The box that was left is not rewritten. With a size of 600, "200" in one box puts "400" in the
// other; an index other than 0 means box 1.
void OffsetPair::leave(int index, double size) {
  const int i = index == 0 ? 0 : 1;
  lastEntered = i;
  const auto v = boxNumber(box[static_cast<std::size_t>(i)]);
  box[static_cast<std::size_t>(1 - i)] = v ? wholeText(size - *v) : "0";
}

void OffsetPair::show(double distance, double size) {
  box[0] = wholeText(distance);
  // The partner is taken from the rounded text, not from the distance, so the two add up: 200.5 of
  // 601 shows "200" and "401".
  leave(0, size);
}

std::optional<platform::cad::Point> centreFromBoxes(const OffsetPair& x, const OffsetPair& y, Sizes sizes, Axes axes) {
  const auto dx = boxNumber(x.box[0]), dy = boxNumber(y.box[0]);
  if (!dx || !dy) return std::nullopt;
  return centreFrom({*dx, *dy}, sizes, axes);
}

bool offsetBoxesValid(const OffsetPair& x, const OffsetPair& y) {
  for (const OffsetPair* p : {&x, &y})
    for (const std::string& b : p->box)
      if (!boxNumber(b)) return false;
  return true;
}

std::optional<std::string> heightFromFootingLevel(std::string_view level) {
  const auto v = boxNumber(level);
  if (!v) return std::nullopt;
  return wholeText(std::fabs(*v));
}

std::array<std::string, 4> boxTexts(FaceDistances d, Sizes s) {
  return {wholeText(d.x), wholeText(s.x - d.x), wholeText(d.y), wholeText(s.y - d.y)};
}

void firstAreaLevel(std::string& level, const std::string& fallback) {
  if (level.empty() || !boxNumber(level)) level = fallback;
}

// The first member's text is kept as the reference, so small differences do not add up: "3000"
// survives 3001 and is emptied by 3002.
void mergeAreaLevel(std::string& level, const std::string& theirs, const std::string& fallback) {
  if (level.empty()) return;
  const auto mine = boxNumber(level);
  const auto other = boxNumber(!theirs.empty() && boxNumber(theirs) ? theirs : fallback);
  if (!mine || !other || std::fabs(*mine - *other) > 1) level.clear();
}

// Texts must match exactly, while sizes have a tolerance of 1. An empty text or a size of 0 marks
// a lost value that later members do not restore.
void mergeAreaBoxes(Sizes& sizes, std::array<std::string, 4>& texts, Sizes theirs, const std::array<std::string, 4>& own) {
  for (std::size_t i = 0; i < 4; ++i)
    if (!texts[i].empty() && texts[i] != own[i]) texts[i].clear();
  if (sizes.x > 0 && std::fabs(theirs.x - sizes.x) > 1) sizes.x = 0;
  if (sizes.y > 0 && std::fabs(theirs.y - sizes.y) > 1) sizes.y = 0;
}

// Only box 1 depends on the size: "250" there gives "350" for a member of 600. Text that is no
// number is passed on as it is, so that areaCentre refuses it.
std::string areaDistanceText(const OffsetPair& pair, double size) {
  if (!pair.box[0].empty()) return pair.box[0];
  if (pair.box[1].empty()) return {};
  const auto v = boxNumber(pair.box[1]);
  return v ? wholeText(size - *v) : pair.box[1];
}

std::optional<platform::cad::Point> areaCentre(const std::string& x, const std::string& y, FaceDistances own,
                                               Sizes sizes, Axes axes) {
  const auto dx = x.empty() ? std::optional<double>(own.x) : boxNumber(x);
  const auto dy = y.empty() ? std::optional<double>(own.y) : boxNumber(y);
  if (!dx || !dy) return std::nullopt;
  return centreFrom({*dx, *dy}, sizes, axes);
}

}  // namespace planeditor::properties
