#pragma once
// Where a point member (footing, column) lies on its grid intersection, as the property screens
// show it: two distances per axis of the member, from its face on the negative side to the
// intersection and from the intersection to the face on the positive side. The member's own
// axes follow its angle; a member turned by a quarter uses its section's sizes swapped.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/cad/element.h"

namespace planeditor::properties {

// To the nearest whole number, halves to the even one (999.5 → 1000, 998.5 → 998).
double roundHalfEven(double v);
// A whole number as the boxes show it ("-0" as "0").
std::string wholeText(double v);
// A number as the screens show a stored value (2000, 1500.5, -3000).
std::string plainNumber(double v);
// The number a box holds: digits with an optional sign and decimal point, blanks around
// allowed; nullopt for an empty box or one holding anything else.
std::optional<double> boxNumber(std::string_view text);

// Within 1° of 90° or 270°, or in (45°, 135°] or (225°, 315°].
bool isTurned(double angle);

// The directions (degrees) of the member's X and Y axes; X always points into the right half
// of the plan.
struct Axes {
  double x = 0;
  double y = 90;
};
Axes memberAxes(double angle, bool turned);

struct Sizes {
  double x = 0;
  double y = 0;
};
// The section's A and B as the member uses them along its own axes.
Sizes planSizes(double a, double b, bool turned);

// The distance from the face on the negative side of each axis to the intersection (the
// origin); negative when the intersection lies outside the member on that side.
struct FaceDistances {
  double x = 0;
  double y = 0;
};
FaceDistances faceDistances(platform::cad::Point centre, Sizes sizes, Axes axes);
// The inverse: the centre that puts the faces at the distances.
platform::cad::Point centreFrom(FaceDistances d, Sizes sizes, Axes axes);

// One axis's two boxes as a single-mode screen keeps them: whichever box is left, its partner
// becomes the size less its value (rounded), "0" when the box holds no number.
struct OffsetPair {
  std::array<std::string, 2> box{"0", "0"};
  int lastEntered = 0;
  void leave(int index, double size);
  // The shown distance in box 0 and its partner, from a computed distance.
  void show(double distance, double size);
};

// The centre box 0 of both pairs puts the member at; nullopt while one holds no number.
std::optional<platform::cad::Point> centreFromBoxes(const OffsetPair& x, const OffsetPair& y, Sizes sizes, Axes axes);

// Area mode. The boxes of one member from its distances: X(0), X(1), Y(0), Y(1).
std::array<std::string, 4> boxTexts(FaceDistances d, Sizes sizes);
// The distance a pair gives a member of the size: box 0, else the size less box 1; empty when
// both boxes are.
std::string areaDistanceText(const OffsetPair& pair, double size);
// The member's centre from the distance texts, an empty one keeping its own distance; nullopt
// when a text holds no number.
std::optional<platform::cad::Point> areaCentre(const std::string& x, const std::string& y, FaceDistances own,
                                               Sizes sizes, Axes axes);
// The level box of an area (a column's storey height, a footing's SL) from its first member:
// the fallback when the member's level holds no number.
void firstAreaLevel(std::string& level, const std::string& fallback);
// A further member's level (the fallback when it holds no number) merged in: the area's is
// emptied unless both are numbers at most 1 apart.
void mergeAreaLevel(std::string& level, const std::string& theirs, const std::string& fallback);
// A further member's sizes and box texts merged into the area's: a size becomes 0 where they
// differ by more than 1, a box text empty where they differ.
void mergeAreaBoxes(Sizes& sizes, std::array<std::string, 4>& texts, Sizes theirs, const std::array<std::string, 4>& own);

// The four boxes of a single-mode screen: both pairs must hold numbers. An empty box and one
// holding no number are refused alike.
inline constexpr const char* kOffsetRefused = "[ずれ量]不正です。再入力してください";
bool offsetBoxesValid(const OffsetPair& x, const OffsetPair& y);

// The storey height a column takes from the footing level under it: the level's size, rounded
// ("-1500" and "-1499.5" give "1500", "-1498.5" "1498"); nullopt when the level is no number.
std::optional<std::string> heightFromFootingLevel(std::string_view level);

}  // namespace planeditor::properties
