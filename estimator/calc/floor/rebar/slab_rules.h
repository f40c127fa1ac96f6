#pragma once
// The rules of the slab bar pass that need nothing but their numbers: the selector codes of a bar
// row, the end-zone width, the bar counts of the single and double layouts, the joint count of a
// through bar and the edge tables of the bar ends. Lengths in m, Currency throughout.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/shell/lookups/anchorage.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::floor::rebar {

using platform::numeric::Currency;

// The rule of 鉄筋長さ.
enum class LengthKind { Through = 1, Bent = 2, TopEnd = 3, Middle = 4, BottomEnd = 5 };
// What the bar is, for its two end lengths.
enum class Family {
  Top = 6,
  Bottom = 7,
  CantileverTop = 8,
  CantileverBottom = 9,
  TopEnd = 10,
  TopMiddle = 11,
  BottomEnd = 12,
  BottomMiddle = 13
};
// The joint setting a lap takes.
enum class LapFace { Top = 14, Bottom = 15 };
// The rule of 継手箇所.
enum class JointKind { Through = 16, TopEnd = 17, Middle = 18, BottomEnd = 19 };
// The rule of 鉄筋本数 of the single and double layouts.
enum class CountKind { Plain = 20, ColumnStrips = 21, Cantilever = 22 };

// Up(x): x cut to one decimal, then raised to a whole number unless it is one (10.04 → 10).
Currency up(Currency x);
// Cut(x): the whole part.
Currency cut(Currency x);

// The width of each end zone of a direction by the list's 端部範囲 (blank, mm, "S/n", "L/n"):
// rounded to centimetres, and a quarter of the short span when two of them would not leave a
// middle. A text outside those forms (n not a digit 1 to 9, a mm value that is not a number)
// counts as blank.
Currency endWidth(std::string_view range, Currency shortSpan, Currency longSpan);

// The bar count of a layer's row. W: the span the bars are spread over; E: the end-zone width;
// group 1 the middle strip, 2 the column strips (ColumnStrips only); pair 0 one bar size, 1 or 2
// the first or second of two alternating bar sizes; pass 1 短辺, 2 長辺; cantilever the list's
// 片持指示. The pitch the count divides by is not 0 (the caller writes no row then).
struct LayerCount {
  CountKind kind = CountKind::Plain;
  Currency width, endWidth, middlePitch, columnPitch;
  int group = 1, pair = 0, pass = 1;
  std::int64_t cantilever = 0;
};
Currency layerCount(const LayerCount& c);

// The detailed layout: the two pitches of one bar size in one layer (a the end zones', b the middle's)
// as bars over the whole span, in the end zones only and in the middle only (0: none).
struct ZonePitches {
  Currency through, end, middle;
};
ZonePitches splitPitches(Currency a, Currency b);
// Bent bars from the main layer's end-zone pitch e and the other layer's middle-zone pitch m:
// the bent pitch, and what is left of e and m.
struct BentPitches {
  Currency bent, end, middle;
};
BentPitches bentPitches(Currency e, Currency m);
// The diameter of the extra pair from the largest of the list: 6 → 10 (deformed, class 1) or 9
// (round, class 0), 9 and 10 → 13, any other as it is. A 6 of a material with no class (not
// among the project's materials) or another class stays 6: there is no telling which size is next.
int extraPairDiameter(int largest, std::optional<int> barClass);

// Joints of a through bar supported at a blank edge: placesPerLength × Int(span / length) +
// places; a length of 0 gives `places` alone.
Currency spanJoints(Currency span, Currency length, Currency places, Currency placesPerLength);
// Joints for being made of stock lengths: Int(length / stock), none for a stock length of 0.
Currency stockLengthJoints(Currency length, Currency stock);

// What an edge gives a bar end, by its 定着指示.
enum class EndRule {
  Zero,
  Tanbu,         // the anchorage-or-bearing length of code "1" on a slab (the group, or the bearing)
  Group,         // the group's anchorage length
  WidthS2,       // the support width plus anchorage standard S2
  WidthS4,       // … plus S4
  Thickness,     // the list's 厚
  Thickness2,    // the list's 厚２
  ThicknessX,    // 厚２, or 厚 when 厚２ is 0
  Shiji,         // a blank code on a slab: the support width, or the bearing on some kinds
  Width,         // the support width
};
// The rules of the codes "1", "2", "3", "4", "X", blank, for slabs and mat slabs.
struct EdgeTable {
  std::array<EndRule, 6> slab, mat;
};
const EdgeTable& edgeTable(Family f);
// The support bars' own anchorage (受筋定着タイプ 1): anchored at every edge that is not free.
const EdgeTable& supportEdgeTable();
// The count of support bars by the list's 片持指示 ("SU " short, else long); 0 writes no row.
int supportBarCount(std::int64_t cantilever, bool shortBars);
// The index of a 定着指示 in an EdgeTable; -1 for a code the tables do not name.
int edgeCodeIndex(std::string_view code);

// The cantilever list's top anchorage text (4 characters): "040D" a multiple of the diameter,
// "02S1" k times setting S1 of the strength and grade (k blank or 0 once), else mm; rounded to
// centimetres. A setting the project does not have gives 0.
Currency cantileverLength(std::string_view text, int diameter, const shell::lookups::TeichakuCache& cache,
                          std::string_view strength, std::string_view grade);

}  // namespace estimator::calc::floor::rebar
