// The pure rules of the void-slab bars, each case worked by hand.
#include <gtest/gtest.h>

#include "estimator/calc/floor/rebar/void_rules.h"
#include "tests/estimator/calc/field_values.h"

namespace {

namespace rebar = estimator::calc::floor::rebar;
using platform::numeric::Currency;
using rebar::RunKind;
using rebar::VoidPosition;
using rebar::VoidZones;
using tests::money;

struct ZoneCase {
  const char* name;
  const char* code;
  const char* shortSpan;
  const char* want;
};
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }
class ZoneLength : public testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneLength, OfTheCode) {
  const auto& c = GetParam();
  EXPECT_EQ(rebar::zoneLength(c.code, money(c.shortSpan), money("6.0")), money(c.want));
}

INSTANTIATE_TEST_SUITE_P(Codes, ZoneLength,
                         testing::Values(ZoneCase{"Mm", "1200", "4.8", "1.2"},            // 1200 / 1000
                                         ZoneCase{"Quarter", "S/4 ", "4.81", "1.2025"},   // 4.81 / 4
                                         ZoneCase{"Third", "S/3 ", "4.0", "1.3333"},      // 1.33333… half up
                                         ZoneCase{"Tenth", "S/10", "4.0", "0.4"},         // 3..4 read as 10
                                         ZoneCase{"Long", "L/3 ", "4.0", "2"},            // 6.0 / 3
                                         ZoneCase{"TwoNinths", "2S/9", "4.5", "1"},       // 2 × 4.5 / 9
                                         ZoneCase{"Blank", "    ", "4.8", "1.2"},         // a quarter of 4.8
                                         ZoneCase{"ZeroDenominator", "S/0 ", "4.8", "1.2"},  // 0: a quarter
                                         ZoneCase{"Unreadable", "AB/C", "4.8", "1.2"}));     // 0: a quarter

TEST(VoidZones, EndZonesThatReachTheSpanAreAQuarterOfTheShortSpan) {
  // L1 = L2 = 2500 on 4.8: 5.0 ≥ 4.8, each 4.8 / 4 = 1.2, middle 2.4. L3, L4 blank: 1.2 each,
  // middle 6.0 − 2.4 = 3.6. Bottom: L3 = L4 = 3000 reach 6.0: a quarter of the short span, 1.2.
  const auto z = rebar::pieceZones({"2500", "2500", "    ", "    ", "1200", "    ", "3000", "3000"}, money("4.8"), money("6.0"));
  EXPECT_EQ(z[0].l1, money("1.2"));
  EXPECT_EQ(z[0].l2, money("1.2"));
  EXPECT_EQ(z[0].midShort, money("2.4"));
  EXPECT_EQ(z[0].midLong, money("3.6"));
  EXPECT_EQ(z[1].l3, money("1.2"));
  EXPECT_EQ(z[1].l4, money("1.2"));
  EXPECT_EQ(z[1].midLong, money("3.6"));
  EXPECT_EQ(z[1].midShort, money("2.4"));  // 4.8 − 1.2 − 1.2
}

TEST(OpeningPattern, ByTheMarkedEdges) {
  EXPECT_EQ(rebar::openingPattern({"1", " ", "1", " "}), 1);
  EXPECT_EQ(rebar::openingPattern({"1", " ", " ", " "}), 2);
  EXPECT_EQ(rebar::openingPattern({" ", " ", " ", " "}), 5);
  EXPECT_EQ(rebar::openingPattern({" ", "1", " ", "1"}), 9);
  EXPECT_EQ(rebar::openingPattern({"1", "1", " ", " "}), 0);  // opposite edges name no region
  EXPECT_EQ(rebar::openingPattern({"2", " ", " ", " "}), 0);  // nor a mark other than 1
}

// One position's bars and width-stop bars in every slot.
std::array<VoidPosition, 36> everywhere(const VoidPosition& v) {
  std::array<VoidPosition, 36> a;
  a.fill(v);
  return a;
}

TEST(VoidBarTable, CountsOverTheZones) {
  // Top: L1 0.6, middle short 0.6, L2 0.6; L3 1.0, middle long 1.0, L4 1.01. Pitch 200, 本数１ 2;
  // width-stop pitch 300.
  const VoidZones top{money("0.6"), money("0.6"), money("1.0"), money("1.01"), money("0.6"), money("1.0")};
  const std::array<VoidZones, 2> zones{top, top};
  VoidPosition v;
  v.grade1 = "1", v.dia1 = 10, v.count1 = 2, v.pitch = 200;
  v.stopGrade = "1", v.stopDia = 10, v.stopPitch = 300;
  const auto t = rebar::voidBarTable(everywhere(v), zones);
  // Slot Ｂ of 短辺上端: bars across L3 1.0 / 0.2 = 5, 2 × 5 = 10; width stops along the middle
  // 0.6 / 0.3 = 2, + 1 = 3, 5 × 3 = 15.
  EXPECT_EQ(t[1].count1, money("10"));
  EXPECT_EQ(t[1].stopCount, money("15"));
  // Ｅ: across the long middle 5 + 1 = 6, 12 bars; width stops 6 × 3 = 18.
  EXPECT_EQ(t[4].count1, money("12"));
  EXPECT_EQ(t[4].stopCount, money("18"));
  // Ｄ: 6 across, along L1 0.6 / 0.3 = 2: 12.
  EXPECT_EQ(t[3].stopCount, money("12"));
  // Ｇ: across L4 1.01 / 0.2 = 5.05, cut to 5.0: 5, 10 bars.
  EXPECT_EQ(t[6].count1, money("10"));
  // 長辺上端Ｄ (slot 22): across the short middle 0.6 / 0.2 = 3, + 1 = 4, 8 bars; width stops
  // along L3 1.0 / 0.3 = 3.33 → 4: 16.
  EXPECT_EQ(t[21].count1, money("8"));
  EXPECT_EQ(t[21].stopCount, money("16"));
  // No second bar: blank, 0.
  EXPECT_EQ(t[1].grade2, " ");
  EXPECT_EQ(t[1].count2, Currency());
}

TEST(VoidBarTable, APitchOfZeroKeepsTheCountsAndGivesNoWidthStops) {
  VoidPosition v;
  v.grade1 = "1", v.dia1 = 10, v.count1 = 3;
  v.stopGrade = "1", v.stopDia = 10, v.stopPitch = 300;
  const VoidZones z{money("1"), money("1"), money("1"), money("1"), money("1"), money("1")};
  const auto t = rebar::voidBarTable(everywhere(v), {z, z});
  EXPECT_EQ(t[0].count1, money("3"));
  EXPECT_EQ(t[0].stopGrade, "");
  EXPECT_EQ(t[0].stopCount, Currency());
}

TEST(VoidBarTable, ShortEndZonesGiveOneAtLeast) {
  // An end zone of 0: n = 0 → 1, so the count is 本数; width stops over 0: m = 0, n × m = 0 → 1.
  // A width-stop pitch of 0: grade and diameter copied, count 0.
  VoidPosition v;
  v.grade1 = "1", v.dia1 = 10, v.count1 = 2, v.pitch = 200, v.stopGrade = "1", v.stopDia = 10, v.stopPitch = 300;
  const VoidZones z{Currency(), Currency(), Currency(), Currency(), money("1"), money("1")};
  auto list = everywhere(v);
  list[2].stopPitch = 0;
  const auto t = rebar::voidBarTable(list, {z, z});
  EXPECT_EQ(t[0].count1, money("2"));
  EXPECT_EQ(t[0].stopCount, money("1"));
  EXPECT_EQ(t[2].stopGrade, "1");
  EXPECT_EQ(t[2].stopCount, Currency());
}

TEST(OpeningBarTable, FillsTheFourSlotsOfTheRegion) {
  // Pattern 4 (row 2, column 1): short letter Ｄ (slots 4, 13), long letter Ｂ (20, 29). Short
  // slots: across the long span 3.00 / 0.2 = 15, + 1 for the middle strip = 16, 本数 2: 32.
  // Long slot Ｂ: across the short span 1.00 / 0.2 = 5 (first strip), 10.
  VoidPosition v;
  v.grade1 = "1", v.dia1 = 10, v.count1 = 2, v.pitch = 200;
  const auto t = rebar::openingBarTable(everywhere(v), rebar::openingZones(money("1.0"), money("3.0")), 4);
  EXPECT_EQ(t[3].count1, money("32"));
  EXPECT_EQ(t[12].count1, money("32"));
  EXPECT_EQ(t[19].count1, money("10"));
  EXPECT_EQ(t[28].count1, money("10"));
  int filled = 0;
  for (const auto& s : t) filled += s.dia1 != 0;
  EXPECT_EQ(filled, 4);
  // Pattern 1, 3.05: 15.25 → 16 for the short slots; 0 fills nothing.
  EXPECT_EQ(rebar::openingBarTable(everywhere(v), rebar::openingZones(money("1.0"), money("3.05")), 1)[0].count1, money("32"));
  for (const auto& s : rebar::openingBarTable(everywhere(v), rebar::openingZones(money("1.0"), money("3.0")), 0)) EXPECT_EQ(s.dia1, 0);
}

// A strip's three places with one bar of counts a, b, c (0: none), the middle's bar optional.
rebar::VoidBarTable strip(int a, int b, int c, int middleDia = 10) {
  rebar::VoidBarTable t;
  const int counts[] = {a, b, c};
  for (int p = 0; p < 3; ++p)
    if (counts[p] > 0) t[static_cast<std::size_t>(p)] = {"1", " ", p == 1 ? middleDia : 10, 0, Currency::fromInt(counts[p]), Currency(), "", 0, {}};
  return t;
}

struct RunCase {
  const char* name;
  rebar::VoidBarTable table;
  std::array<int, 6> counts;  // main counts of runs 1 … 6
};
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
class Summary : public testing::TestWithParam<RunCase> {};

TEST_P(Summary, RunsOfTheFirstStrip) {
  const auto g = rebar::summarise(GetParam().table);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(g[0][k].mainCount, Currency::fromInt(GetParam().counts[k])) << "run " << k + 1;
  for (std::size_t s = 1; s < 12; ++s)
    for (const auto& r : g[s]) EXPECT_FALSE(r.filled());
}

INSTANTIATE_TEST_SUITE_P(
    Strips, Summary,
    testing::Values(RunCase{"EndsLonger", strip(10, 8, 10), {8, 2, 0, 0, 2, 0}},        // 8 whole, 2 + 2 ends
                    RunCase{"NoSecondEnd", strip(10, 12, 0), {0, 0, 10, 0, 0, 2}},      // 10 first + middle, 2 middle
                    RunCase{"MiddleOther", strip(10, 12, 10, 13), {0, 10, 0, 0, 10, 12}},  // each end alone, the D13 middle alone
                    RunCase{"Empty", strip(0, 0, 0), {0, 0, 0, 0, 0, 0}}));

TEST(Summary, AMiddleOfAnotherBarHasItsOwnRun) {
  const auto g = rebar::summarise(strip(10, 12, 10, 13));
  EXPECT_EQ(g[0][5].mainDia, 13);
  EXPECT_EQ(g[0][5].mainCount, money("12"));
}

TEST(Summary, ASecondSpecOfOnePositionCombinesWithAFirstOfAnother) {
  // Ａ's first bar and Ｂ's second bar are one bar: 6 runs over first end and middle. Ｂ's first
  // bar, D13, 4 bars in the middle alone. Two bars of the first end: Ａ's second D16 3 bars.
  rebar::VoidBarTable t;
  t[0] = {"1", "1", 10, 16, money("6"), money("3"), "", 0, {}};
  t[1] = {"1", "1", 13, 10, money("4"), money("6"), "", 0, {}};
  const auto g = rebar::summarise(t);
  EXPECT_EQ(g[0][2].mainDia, 10);
  EXPECT_EQ(g[0][2].mainCount, money("6"));
  EXPECT_EQ(g[0][1].mainDia, 16);
  EXPECT_EQ(g[0][1].mainCount, money("3"));
  EXPECT_EQ(g[0][5].mainDia, 13);
  EXPECT_EQ(g[0][5].mainCount, money("4"));
}

TEST(RunLength, ByKindAndLayer) {
  // Long strips of the bottom layer: L3 1.20, L4 0.90, middle 3.00: kind 3 4.20, kind 4 3.90.
  const VoidZones top{money("1"), money("1"), money("1"), money("1"), money("1"), money("1")};
  const VoidZones bottom{money("1"), money("1"), money("1.2"), money("0.9"), money("2.8"), money("3")};
  EXPECT_EQ(rebar::runLength(9, RunKind::FirstAndMiddle, money("4.8"), money("5.1"), {top, bottom}), money("4.2"));
  EXPECT_EQ(rebar::runLength(9, RunKind::MiddleAndSecond, money("4.8"), money("5.1"), {top, bottom}), money("3.9"));
  EXPECT_EQ(rebar::runLength(9, RunKind::Whole, money("4.8"), money("5.1"), {top, bottom}), money("5.1"));
  EXPECT_EQ(rebar::runLength(0, RunKind::Middle, money("4.8"), money("5.1"), {top, bottom}), money("1"));
}

TEST(VoidBarItem, ByStripAndRun) {
  EXPECT_EQ(rebar::voidBarItem(0, RunKind::Whole), 28);
  EXPECT_EQ(rebar::voidBarItem(11, RunKind::Whole), 39);
  EXPECT_EQ(rebar::voidBarItem(0, RunKind::FirstEnd), 40);
  EXPECT_EQ(rebar::voidBarItem(6, RunKind::SecondEnd), 52);
  EXPECT_EQ(rebar::voidBarItem(5, RunKind::Middle), 51);
  EXPECT_EQ(rebar::voidBarItem(11, RunKind::Middle), 63);
}

}  // namespace
