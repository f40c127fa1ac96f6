#pragma once
// The rules of the void-slab bars that need nothing but their numbers: the zone lengths of a
// piece, the region an opening lies in, the 36-slot bar table of a piece (four faces of nine
// positions), its summary into the runs of the twelve strips and the run lengths. Lengths in m.
//
// Slots: 9 × face + letter (0-based), faces 短辺上端, 短辺下端, 長辺上端, 長辺下端, letters Ａ … Ｉ.
// The letters are three strips of three places (ＡＢＣ, ＤＥＦ, ＧＨＩ): the strip lies across
// the bars, the place along them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numeric/currency.h"

namespace estimator::calc::floor::rebar {

using platform::numeric::Currency;

// A zone-length code of the void list (4 characters): mm ("1200"), a fraction of a span ("S/4",
// "L/3", "2S/9", "S/10"); 0 or less, blank or unreadable, a quarter of the short span.
Currency zoneLength(std::string_view code, Currency shortSpan, Currency longSpan);

// The region (1 … 9) of the panel an opening lies in, by the four 定着指示 (Ｘ１, Ｘ２, Ｙ１,
// Ｙ２; "1" marks an edge): 0 for a combination that names none.
int openingPattern(const std::array<std::string, 4>& instructions);

// The zones of one layer: end, middle and end along the short span, the same along the long.
struct VoidZones {
  Currency l1, l2, l3, l4, midShort, midLong;
};
// Both layers of an ordinary piece: the list's codes (Ｌ１上端 … Ｌ４上端, Ｌ１下端 … Ｌ４下端), two
// end zones that reach the span becoming a quarter of the short span each.
std::array<VoidZones, 2> pieceZones(const std::array<std::string, 8>& codes, Currency shortSpan, Currency longSpan);
// Both layers of an opening: every zone its whole span.
std::array<VoidZones, 2> openingZones(Currency shortSpan, Currency longSpan);

// One position of the void list: two bar sizes laid at one pitch (mm), and the width-stop bars
// of the position's letter and direction (pitch mm).
struct VoidPosition {
  std::string grade1 = " ", grade2 = " ";
  int dia1 = 0, dia2 = 0;
  std::int64_t count1 = 0, count2 = 0;  // bars at each pitch
  std::int64_t pitch = 0;
  std::string stopGrade = " ";
  int stopDia = 0;
  std::int64_t stopPitch = 0;
};

// One slot of a piece's table: the bars of both bar sizes in the position's zone and its width-stop
// bars.
struct VoidSlot {
  std::string grade1 = " ", grade2 = " ";
  int dia1 = 0, dia2 = 0;
  Currency count1, count2;
  std::string stopGrade;
  int stopDia = 0;
  Currency stopCount;
};
using VoidBarTable = std::array<VoidSlot, 36>;

// The table of an ordinary piece: every slot, its bars over the strip's zone across the bars (one
// more position in a middle strip, at least one) and its width-stop bars over the place's zone
// along them (one more in a middle place; the product at least one). A pitch of 0 keeps the
// counts as entered and gives no width-stop bars.
VoidBarTable voidBarTable(const std::array<VoidPosition, 36>& list, const std::array<VoidZones, 2>& zones);
// The table of an opening of a region: the four slots of the region (one in each face), by the
// same rule; none for region 0.
VoidBarTable openingBarTable(const std::array<VoidPosition, 36>& list, const std::array<VoidZones, 2>& zones, int pattern);

// The runs of a strip: 1 the whole span, 2 the first end zone, 3 first end and middle, 4 middle
// and second end, 5 the second end zone, 6 the middle alone. Two bar sizes at most reach a run.
enum class RunKind { Whole = 1, FirstEnd, FirstAndMiddle, MiddleAndSecond, SecondEnd, Middle };
struct VoidRun {
  std::string mainGrade, secondGrade;
  int mainDia = 0, secondDia = 0;
  Currency mainCount, secondCount;
  // A size is a bar when it has a grade and a diameter. A grade without a diameter may take the
  // main place and leave a real bar as the second: the run is there for either.
  bool filled() const { return !mainGrade.empty() && mainDia != 0; }
  bool secondFilled() const { return !secondGrade.empty() && secondDia != 0; }
  bool anyFilled() const { return filled() || secondFilled(); }
};
// The twelve strips (短辺上端 ＡＢＣ, ＤＥＦ, ＧＨＩ, 短辺下端 …, 長辺上端 …, 長辺下端 …), six runs each.
using VoidStrip = std::array<VoidRun, 6>;
using VoidBarGroups = std::array<VoidStrip, 12>;
// Splits each strip's three positions into runs by how far a bar of one grade and diameter reaches.
VoidBarGroups summarise(const VoidBarTable& table);

// Strip g (0-based) runs along the long span (g ≥ 6) and lies in the bottom layer (faces 2 and 4).
inline bool longStrip(int g) { return g >= 6; }
inline bool bottomStrip(int g) { return (g / 3) % 2 == 1; }
// The length of a run of strip g, in the strip's layer.
Currency runLength(int g, RunKind k, Currency shortSpan, Currency longSpan, const std::array<VoidZones, 2>& zones);
// Whether the run ends at the strip's first or second edge (else inside the piece).
bool startsAtEdge(RunKind k);
bool endsAtEdge(RunKind k);

// The item of 計算書鉄筋名称 (element 9) of a run's main-bar row of strip g.
int voidBarItem(int g, RunKind k);

}  // namespace estimator::calc::floor::rebar
