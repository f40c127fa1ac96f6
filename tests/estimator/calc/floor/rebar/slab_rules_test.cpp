// The pure rules of the slab bar pass, each case worked by hand.
#include <gtest/gtest.h>

#include "estimator/calc/floor/rebar/slab_rules.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::floor::rebar::CountKind;
using estimator::calc::floor::rebar::LayerCount;
using platform::numeric::Currency;
namespace rebar = estimator::calc::floor::rebar;

using tests::money;

TEST(SlabRules, UpLooksAtOneDecimalOnly) {
  EXPECT_EQ(rebar::up(money("10.04")), money("10"));  // cut to 10.0, whole
  EXPECT_EQ(rebar::up(money("10.1")), money("11"));
  EXPECT_EQ(rebar::up(money("27.25")), money("28"));
  EXPECT_EQ(rebar::cut(money("15.5")), money("15"));
}

// Spans and results are kept as decimal texts and parsed by money(), so the comparison is exact
// and no binary fraction such as 1.13 enters it.
struct EndCase {
  const char* name;
  const char* range;
  const char* shortSpan;
  const char* longSpan;
  const char* want;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EndCase; without it a failing case would be printed as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndWidth : public testing::TestWithParam<EndCase> {};

// A range that is blank, unreadable or too wide falls back to a quarter of the short span,
// whatever the long span is: with 4.5 and 6.0 that is 1.13, not 1.50. A width in mm is too wide
// once its two ends fill the short span: 1.5 × 2 = 3.0 against 2.8 gives 2.8 / 4 = 0.70.
TEST_P(EndWidth, ByTheListsRange) {
  const auto& c = GetParam();
  EXPECT_EQ(rebar::endWidth(c.range, money(c.shortSpan), money(c.longSpan)), money(c.want));
}

INSTANTIATE_TEST_SUITE_P(Ranges, EndWidth,
                         testing::Values(EndCase{"Blank", "    ", "4.5", "6.0", "1.13"},          // 4.5 / 4 = 1.125, half up
                                         EndCase{"MmTooWide", "1500", "2.8", "6.0", "0.70"},      // 1.5 × 2 ≥ 2.8: a quarter
                                         EndCase{"Mm", "1000", "4.5", "6.0", "1.00"},
                                         EndCase{"LongFifth", " L/5", "4.5", "6.0", "1.20"},      // 6.0 / 5
                                         EndCase{"ShortThird", " S/3", "4.5", "6.0", "1.50"},     // 4.5 / 3
                                         EndCase{"DivisorZero", " S/0", "4.5", "6.0", "1.13"},    // not a form: blank
                                         EndCase{"NotANumber", "  ab", "4.5", "6.0", "1.13"}),
                         [](const auto& info) { return std::string(info.param.name); });

// One row of a layer: group 1 is the middle strip and 2 the column strips; pair 0 asks for the
// whole count, 1 and 2 for the shares of the first and second bar size.
struct CountCase {
  const char* name;
  CountKind kind;
  const char *width, *end, *middle, *column;
  int group, pair, pass;
  std::int64_t cantilever;
  const char* want;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class Count : public testing::TestWithParam<CountCase> {};

TEST_P(Count, OfALayerRow) {
  const auto& c = GetParam();
  // The values are matched by position. group, pair and pass are neighbouring ints, so two of them
  // swapped would still compile and only show as wrong counts.
  LayerCount l{c.kind, money(c.width), money(c.end), money(c.middle), money(c.column), c.group, c.pair, c.pass, c.cantilever};
  EXPECT_EQ(rebar::layerCount(l), money(c.want));
}

// The two shares of a pair must add up to the whole: 29 gives 15 + 14. Column strips are halved
// per strip and then doubled, so 9 bars a strip would give 10 and 8, not 9 and 9. For cantilevers
// the code and the pass together choose c + 1, c, c - 1 or nothing.
INSTANTIATE_TEST_SUITE_P(
    Layouts, Count,
    testing::Values(
        // Up(5.4 / 0.2) + 1 = 28, split 14 / 14.
        CountCase{"Plain", CountKind::Plain, "5.4", "0", "0.2", "0", 1, 0, 1, 0, "28"},
        CountCase{"PlainFirst", CountKind::Plain, "5.4", "0", "0.2", "0", 1, 1, 1, 0, "14"},
        CountCase{"PlainSecond", CountKind::Plain, "5.4", "0", "0.2", "0", 1, 2, 1, 0, "14"},
        // 27.25 cut to 27.2, raised to 28, + 1 = 29: 15 / 14.
        CountCase{"Odd", CountKind::Plain, "5.45", "0", "0.2", "0", 1, 0, 1, 0, "29"},
        CountCase{"OddFirst", CountKind::Plain, "5.45", "0", "0.2", "0", 1, 1, 1, 0, "15"},
        CountCase{"OddSecond", CountKind::Plain, "5.45", "0", "0.2", "0", 1, 2, 1, 0, "14"},
        // 10.04 cut to 10.0, whole: 10 + 1.
        CountCase{"JustOver", CountKind::Plain, "2.008", "0", "0.2", "0", 1, 0, 1, 0, "11"},
        // Middle strip Up((5.4 - 2.7) / 0.2) - 1 = 13; column strips 2 × (Up(1.35 / 0.15) + 1) = 20.
        CountCase{"Middle", CountKind::ColumnStrips, "5.4", "1.35", "0.2", "0.15", 1, 0, 1, 0, "13"},
        CountCase{"Columns", CountKind::ColumnStrips, "5.4", "1.35", "0.2", "0.15", 2, 0, 1, 0, "20"},
        // m = 10: 2 × Up(5) and 2 × Cut(5).
        CountCase{"ColumnsFirst", CountKind::ColumnStrips, "5.4", "1.35", "0.2", "0.15", 2, 1, 1, 0, "10"},
        // c = Up(5.4 / 0.2) = 27.
        CountCase{"Cantilever3Pass1", CountKind::Cantilever, "5.4", "0", "0.2", "0", 1, 0, 1, 3, "28"},
        CountCase{"Cantilever3Pass2", CountKind::Cantilever, "5.4", "0", "0.2", "0", 1, 0, 2, 3, "27"},
        CountCase{"Cantilever1Pass1", CountKind::Cantilever, "5.4", "0", "0.2", "0", 1, 0, 1, 1, "26"},
        CountCase{"Cantilever4Pass2", CountKind::Cantilever, "5.4", "0", "0.2", "0", 1, 0, 2, 4, "26"},
        CountCase{"Cantilever5Pass2", CountKind::Cantilever, "5.4", "0", "0.2", "0", 1, 0, 2, 5, "28"},
        CountCase{"Cantilever6", CountKind::Cantilever, "5.4", "0", "0.2", "0", 1, 0, 1, 6, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A pitch of 0 means no bars of that kind. Through bars take the wider pitch if the zones are
// equal or one is exactly half the other; the denser zone then gets extra bars at that same wider
// pitch, and @0.2 between @0.2 makes @0.1.
TEST(SlabRules, ZonePitches) {
  using Z = rebar::ZonePitches;
  // Each of the three pitches has to match, since a right through pitch with a wrong zone pitch
  // would still miscount the bars.
  const auto eq = [](Z a, Z b) { return a.through == b.through && a.end == b.end && a.middle == b.middle; };
  EXPECT_TRUE(eq(rebar::splitPitches(money("0.2"), money("0.2")), Z{money("0.2"), money("0"), money("0")}));    // one pitch: through
  EXPECT_TRUE(eq(rebar::splitPitches(money("0.1"), money("0.2")), Z{money("0.2"), money("0.2"), money("0")}));  // ends twice as dense
  EXPECT_TRUE(eq(rebar::splitPitches(money("0.2"), money("0.1")), Z{money("0.2"), money("0"), money("0.2")}));  // middle twice as dense
  // 0.15 is neither equal to 0.2 nor half of it, so no bar can run through and each zone keeps its
  // own pitch.
  EXPECT_TRUE(eq(rebar::splitPitches(money("0.15"), money("0.2")), Z{money("0"), money("0.15"), money("0.2")}));
  EXPECT_TRUE(eq(rebar::splitPitches(money("0.15"), money("0")), Z{money("0"), money("0.15"), money("0")}));
  EXPECT_TRUE(eq(rebar::splitPitches(money("0"), money("0.2")), Z{money("0"), money("0"), money("0.2")}));
  using B = rebar::BentPitches;
  // Bent bars follow the same split as through bars, with the bent pitch in the place of the
  // through pitch.
  const auto eqb = [](B a, B b) { return a.bent == b.bent && a.end == b.end && a.middle == b.middle; };
  EXPECT_TRUE(eqb(rebar::bentPitches(money("0.2"), money("0.2")), B{money("0.2"), money("0"), money("0")}));
  EXPECT_TRUE(eqb(rebar::bentPitches(money("0.1"), money("0.2")), B{money("0.2"), money("0.2"), money("0")}));
  EXPECT_TRUE(eqb(rebar::bentPitches(money("0.2"), money("0.1")), B{money("0.2"), money("0"), money("0.2")}));
  EXPECT_TRUE(eqb(rebar::bentPitches(money("0.15"), money("0.2")), B{money("0"), money("0.15"), money("0.2")}));
  EXPECT_TRUE(eqb(rebar::bentPitches(money("0"), money("0.2")), B{money("0"), money("0"), money("0.2")}));
  // The extra pair a size up.
  EXPECT_EQ(rebar::extraPairDiameter(10, 1), 13);
  // For D6 the second argument decides: 1 goes up to 10, 0 to 9, and 2 or no value leaves it at 6.
  // An absent class must therefore not be read as 0, which would turn the 6 into a 9.
  EXPECT_EQ(rebar::extraPairDiameter(6, 1), 10);
  EXPECT_EQ(rebar::extraPairDiameter(6, 0), 9);
  EXPECT_EQ(rebar::extraPairDiameter(6, 2), 6);
  EXPECT_EQ(rebar::extraPairDiameter(6, std::nullopt), 6);
  // D16 is not raised, unlike D10, even with the same class.
  EXPECT_EQ(rebar::extraPairDiameter(16, 1), 16);
}

TEST(SlabRules, Joints) {
  // Supported at a blank edge: 1 × Int(7.2 / 4.0) + 0.
  EXPECT_EQ(rebar::spanJoints(money("7.2"), money("4.0"), money("0"), money("1")), money("1"));
  // Int(8.1 / 4.0) = 2. The third argument is added and the fourth multiplies; swapped, this case
  // would give 1 × 2 + 2 = 4, whereas 7.2 with 0 and 1 would give 1 either way.
  EXPECT_EQ(rebar::spanJoints(money("8.1"), money("4.0"), money("1"), money("2")), money("5"));  // 2 × 2 + 1
  // 継手床長 0: 継手箇所１ alone.
  EXPECT_EQ(rebar::spanJoints(money("7.2"), money("0"), money("1"), money("2")), money("1"));
  // From stock lengths: Int((7.20 + 0.80) / 4.5); stock 0 gives none.
  EXPECT_EQ(rebar::stockLengthJoints(money("8.0"), money("4.5")), money("1"));
  // A stock length of 0 means none is set, so it has to be caught before the division.
  EXPECT_EQ(rebar::stockLengthJoints(money("8.0"), money("0")), money("0"));
}

// The index picks the column of the edge tables below: "1" to "4" give 0 to 3, "X" gives 4 and
// blank 5. Any other code gives -1, which is no column and must be ruled out before subscripting.
TEST(SlabRules, EdgeCodes) {
  EXPECT_EQ(rebar::edgeCodeIndex("1"), 0);
  EXPECT_EQ(rebar::edgeCodeIndex("4"), 3);
  EXPECT_EQ(rebar::edgeCodeIndex("X"), 4);
  EXPECT_EQ(rebar::edgeCodeIndex(" "), 5);
  EXPECT_EQ(rebar::edgeCodeIndex("5"), -1);
  using enum rebar::EndRule;
  // A top bar at "X": 厚２ on a slab, nothing on a mat slab; a bottom bar the other way round.
  EXPECT_EQ(rebar::edgeTable(rebar::Family::Top).slab[4], Thickness2);
  EXPECT_EQ(rebar::edgeTable(rebar::Family::Top).mat[4], Zero);
  EXPECT_EQ(rebar::edgeTable(rebar::Family::BottomEnd).mat[4], Thickness2);
  // A bottom bar at "2" takes the plain anchorage, a top bar at "3" too.
  EXPECT_EQ(rebar::edgeTable(rebar::Family::Bottom).slab[1], Group);
  EXPECT_EQ(rebar::edgeTable(rebar::Family::TopEnd).slab[2], Group);
  // The cantilever top bar has a rule of its own at "X", so it cannot share the table of the
  // ordinary top bar, which has Thickness2 there.
  EXPECT_EQ(rebar::edgeTable(rebar::Family::CantileverTop).slab[4], ThicknessX);
}

// The cache is left empty on purpose of the case: a multiple of the diameter and a length in mm
// are worked from the text alone, and only the last form needs a setting. When that is not found
// the length is 0 and nothing is thrown.
TEST(SlabRules, CantileverTextsWithoutSettings) {
  const estimator::shell::lookups::TeichakuCache none;
  EXPECT_EQ(rebar::cantileverLength("040D", 13, none, "A", "1"), money("0.52"));  // 40 × 13 mm
  EXPECT_EQ(rebar::cantileverLength("1500", 13, none, "A", "1"), money("1.50"));  // mm
  EXPECT_EQ(rebar::cantileverLength("02S1", 13, none, "A", "1"), money("0"));     // no setting for A and 1
}

}  // namespace
