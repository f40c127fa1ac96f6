// The beam standards read once per run: defaults of empty tables and Null columns, the
// joint-count rules by kind, the second table's groups, and that nothing survives a run. The
// rows are written with the schema's spellings; the reader asks for some columns with full-width
// digits (勾配１, 大上余長１異), which must find them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "estimator/calc/beam/beam_run.h"
#include "tests/estimator/calc/beam/beam_fixture.h"
#include "tests/estimator/calc/field_values.h"

namespace {

using estimator::calc::beam::BeamKind;
using estimator::calc::beam::BeamRun;
using estimator::calc::beam::BeamStandards;
using estimator::calc::beam::JointRule;
using platform::numeric::Currency;
using tests::BeamProject;
using tests::money;
using tests::text;

// Amounts are given as text and turned into exact Currency values in the test, so 4.99 and 5 are
// not blurred by floating point.
struct JointCase {
  const char* name;
  const char* beamLength2;
  const char* measured;
  const char* joints;
  friend std::ostream& operator<<(std::ostream& os, const JointCase& c) { return os << c.name; }
};
class BeamJointRule : public testing::TestWithParam<JointCase> {};
TEST_P(BeamJointRule, PerFullLengthUpToTheLongMemberCount) {
  JointRule r;
  // The rule counts places1 plus places2 for each full beamLength, and places3 alone once the
  // measured length reaches beamLength2.
  r.beamLength = money("5");
  r.places1 = Currency();
  r.places2 = money("1");
  r.beamLength2 = money(GetParam().beamLength2);
  r.places3 = money("3");
  EXPECT_EQ(r.count(money(GetParam().measured)), money(GetParam().joints));
}
// 12 m holds two full lengths of 5 m, giving 0 + 1 × 2 = 2, and 4.99 m holds none. At 20 m the
// long count 3 replaces the 4 that the lengths would give, so the limit itself belongs to the long
// side. A limit of 0 is reached by any length.
INSTANTIATE_TEST_SUITE_P(Cases, BeamJointRule,
                         testing::Values(JointCase{"TwelveMetres", "20", "12", "2"}, JointCase{"JustUnderAFullLength", "20", "4.99", "0"},
                                         JointCase{"ReachingTheLongLength", "20", "20", "3"},
                                         JointCase{"NoLongLengthAlwaysTheLongCount", "0", "1", "3"}));

// beamLength and beamLength2 are both left at zero here. The answer is 1 and not 9, so the missing
// beam length is decided before the long length is looked at, and nothing is divided by zero.
TEST(BeamJointRule, NoBeamLengthCountsTheFirstPlacesAlone) {
  JointRule r;
  r.places1 = money("1");
  r.places2 = money("4");
  r.places3 = money("9");
  EXPECT_EQ(r.count(money("30")), money("1"));
}

TEST(BeamStandards, EmptyTablesGiveTheDefaults) {
  BeamProject p;
  p.conn().exec("DELETE FROM 基礎基準");
  p.conn().exec("DELETE FROM 梁基準");
  p.conn().exec("DELETE FROM 梁基準２");
  // The standards are loaded straight from the connection; no run is needed for them.
  const BeamStandards s = BeamStandards::load(p.conn());
  // Without a row the slope limit is 3 to 10 and the cantilever share two thirds. Text settings
  // default to a blank or "0", not to an empty string.
  EXPECT_EQ(s.slope1, money("3"));
  EXPECT_EQ(s.slope2, money("10"));
  EXPECT_EQ(s.anchorage("大上定着終").type, 0);
  EXPECT_EQ(s.anchorage("大上定着終").mark, " ");
  EXPECT_EQ(s.jointRule(BeamKind::Girder).places3, Currency());
  EXPECT_EQ(s.cantilever(BeamKind::Beam, true).numerator, 2);
  EXPECT_EQ(s.cantilever(BeamKind::Beam, true).denominator, 3);
  EXPECT_EQ(s.connectionBars[0].grade, "0");
  EXPECT_EQ(s.plate(true, true, true).factor11, " ");
}

TEST(BeamStandards, ColumnsOfEitherWidthAndTheJointRulesByKind) {
  BeamProject p;
  p.conn().exec("DELETE FROM 梁基準");
  p.conn().exec("DELETE FROM 梁基準２");
  // Only some columns are given; the others stay Null and must take their defaults although the
  // row exists.
  p.insert("梁基準", {{"キー", std::int64_t{1}},
                      {"大上余長1異タイプ", std::int64_t{2}},
                      {"大上余長1異径倍", std::int64_t{10}},
                      {"大上定着水記号", text("2")},
                      {"柱巾FG", std::int64_t{3}},
                      {"継手箇所1", money("1")},
                      {"継手梁長", money("5")},
                      {"継手箇所2", money("1")},
                      {"基礎小梁継手箇所1", money("2")},
                      {"基礎小梁継手梁長", Currency()},
                      {"大梁継手梁長タイプ", std::int64_t{1}}});
  p.insert("梁基準２", {{"キー", std::int64_t{1}},
                        {"継手梁長2", money("20")},
                        {"継手箇所3", money("3")},
                        {"大梁継手箇所3", money("4")},
                        {"縦補強1判断基準S", text("0.10")},
                        {"縦補強1判断基準E", text("0.30")},
                        {"縦補強1鉄筋径", text("13")},
                        {"縦補強2STPフラグ", std::int64_t{1}},
                        {"縦補強1定着1", text("40D")},
                        {"大梁ハンチ定着1", text("35D")},
                        {"片持小梁下端鉄筋長1", std::int64_t{1}},
                        {"プレ一般水下タイプ", std::int64_t{4}},
                        {"プレ一般水下係数2", std::int64_t{3}},
                        {"プレ最上終上係数11", std::int64_t{2}}});
  const BeamStandards s = BeamStandards::load(p.conn());
  // The same entry is asked for once with a half-width and once with a full-width digit, and both
  // spellings must reach it.
  EXPECT_EQ(s.anchorage("大上余長1異").type, 2);
  EXPECT_EQ(s.anchorage("大上余長１異").multiple, 10);
  EXPECT_EQ(s.anchorage("大上定着水").mark, "2");
  EXPECT_EQ(s.columnWidthFG, 3);

  // The rule is put together from both tables: the first two places and the beam length come from
  // 梁基準, the long length and places3 from 梁基準２.
  const JointRule& fg = s.jointRule(BeamKind::FoundationGirder);
  EXPECT_EQ(fg.count(money("12")), money("3"));  // 1 + 1 × 2
  // 20 m reaches the long length, so the count is places3, 3, and not 1 + 1 × 4 = 5.
  EXPECT_EQ(fg.count(money("20")), money("3"));
  // The foundation beams count by their own rule, and the girders after them by the loaded one.
  EXPECT_EQ(s.jointRule(BeamKind::FoundationBeam).count(money("12")), money("2"));
  // Asked again after the foundation beam's rule, to show that looking up one kind leaves the rule
  // of another unchanged.
  EXPECT_EQ(s.jointRule(BeamKind::FoundationGirder).count(money("12")), money("3"));
  EXPECT_EQ(s.jointRule(BeamKind::Girder).lengthType, 1);
  EXPECT_EQ(s.jointRule(BeamKind::Girder).places3, money("4"));

  // The range is open below, closed above.
  EXPECT_FALSE(s.connectionBars[0].inRange(money("0.1")));
  EXPECT_TRUE(s.connectionBars[0].inRange(money("0.3")));
  EXPECT_EQ(s.connectionBars[0].diameter, 13);
  EXPECT_EQ(s.connectionBars[0].anchorage1, "40D");
  EXPECT_EQ(s.connectionBars[0].anchorage2, "");
  EXPECT_EQ(s.connectionBars[1].stirrupFlag, 1);
  EXPECT_EQ(s.haunchAnchorages[static_cast<int>(BeamKind::Girder)][0], "35D");
  // Null factors of an existing row give two thirds.
  EXPECT_EQ(s.cantilever(BeamKind::Beam, true).numerator, 1);
  EXPECT_EQ(s.cantilever(BeamKind::Beam, true).denominator, 3);
  EXPECT_EQ(s.cantilever(BeamKind::Girder, false).numerator, 2);
  // The three flags choose 最上 over 一般, 水 over 終 and 下 over 上. So false, true, true reads プレ一般水下,
  // and true, false, false reads プレ最上終上.
  EXPECT_EQ(s.plate(false, true, true).type, 4);
  // factors counts from zero, so 係数2 is at index 1. factor11 is kept as text, even though the
  // column was given a number.
  EXPECT_EQ(s.plate(false, true, true).factors[1], 3);
  EXPECT_EQ(s.plate(true, false, false).factor11, "2");
  EXPECT_EQ(s.plate(false, false, true).type, 0);
}

TEST(BeamStandards, AnEmptiedStandardTakesItsSettingsAwayInTheNextRun) {
  BeamProject p;
  p.conn().exec("DELETE FROM 梁基準");
  p.conn().exec("DELETE FROM 梁基準２");
  p.insert("梁基準", {{"キー", std::int64_t{1}}, {"継手箇所1", money("2")}, {"ハンチタイプ", std::int64_t{3}}});
  p.insert("梁基準２", {{"キー", std::int64_t{1}}, {"継手箇所3", money("5")}, {"片持大梁上端鉄筋長2", std::int64_t{4}}});
  {
    const BeamRun first(p.conn());
    EXPECT_EQ(first.standards.haunchType, 3);
    EXPECT_EQ(first.standards.jointRule(BeamKind::FoundationGirder).places1, money("2"));
    EXPECT_EQ(first.standards.cantilever(BeamKind::Girder, false).denominator, 4);
  }
  p.conn().exec("DELETE FROM 梁基準");
  p.conn().exec("DELETE FROM 梁基準２");
  const BeamRun second(p.conn());
  EXPECT_EQ(second.standards.haunchType, 0);
  EXPECT_EQ(second.standards.jointRule(BeamKind::FoundationGirder).places1, Currency());
  EXPECT_EQ(second.standards.jointRule(BeamKind::FoundationGirder).places3, Currency());
  // The denominator returns to the default 3, not to zero and not to the 4 of the first run.
  EXPECT_EQ(second.standards.cantilever(BeamKind::Girder, false).denominator, 3);
}

struct SlopeCase {
  const char* name;
  const char* slope1;  // nullptr: Null
  const char* slope2;
  const char* h;
  const char* i;
  bool steeper;
  friend std::ostream& operator<<(std::ostream& os, const SlopeCase& c) { return os << c.name; }
};
class BeamSlopeLimit : public testing::TestWithParam<SlopeCase> {};
TEST_P(BeamSlopeLimit, HaunchAgainstTheFoundationStandard) {
  BeamProject p;
  p.conn().exec("DELETE FROM 基礎基準");
  // A null pointer becomes a database Null, which is a different case from a limit of zero.
  const auto v = [](const char* s) { return s ? platform::db::Value(money(s)) : platform::db::Value(); };
  p.insert("基礎基準", {{"キー", std::int64_t{1}}, {"勾配1", v(GetParam().slope1)}, {"勾配2", v(GetParam().slope2)}});
  const BeamStandards s = BeamStandards::load(p.conn());
  // The haunch's h / i is compared with slope1 / slope2, and only a greater ratio is steeper.
  EXPECT_EQ(s.steeperThanLimit(money(GetParam().h), money(GetParam().i)), GetParam().steeper);
}
// 0.3 / 0.5 is 0.6, above the limit of 0.3, and 0.15 / 0.5 meets it exactly. A zero length or
// denominator gives false without dividing. The Null denominator does too: the default 10 would
// have made 0.6 steeper, so that default belongs to a missing row only. In the last case 0.8 is
// under the row's own limit of 1, though over the default one.
INSTANTIATE_TEST_SUITE_P(Cases, BeamSlopeLimit,
                         testing::Values(SlopeCase{"Steeper", "3", "10", "0.3", "0.5", true},
                                         SlopeCase{"EqualIsNotSteeper", "3", "10", "0.15", "0.5", false},
                                         SlopeCase{"NoLengthIsNotSteeper", "3", "10", "0.3", "0", false},
                                         SlopeCase{"NoDenominatorIsNotSteeper", "3", "0", "0.3", "0.5", false},
                                         SlopeCase{"NullDenominatorIsNotSteeper", "3", nullptr, "0.3", "0.5", false},
                                         SlopeCase{"OwnLimit", "1", "1", "0.4", "0.5", false}));

}  // namespace
