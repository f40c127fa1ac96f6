// The stairs screen's form: the rows as shown, OK's row checks and the area merge and apply.
#include "planeditor/properties/stairs_form.h"

#include <gtest/gtest.h>

#include "tests/planeditor/properties/slab_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Exercises the stairs form cell by cell: choice and text read a cell, choose and edit change it,
// and the flag passed first picks the step rows or the landing rows, with rows and columns counted
// from 0. A test opens stored stairs, changes cells, asks confirmChecks whether OK would be
// refused, and posts with post or, for an area, with GetEditAreaInf. A cell may show less than the
// record holds, so several tests compare the shown text with the stored or posted one.
constexpr bool kStep = false, kLanding = true;

struct Stairs : SlabForms {
  StairsForm open(const std::string& group) {
    StairsForm f(c);
    EXPECT_TRUE(f.SetInitialInf(group));
    EXPECT_TRUE(f.SetInitialSpart());
    return f;
  }
  void change(const std::string& g, const std::function<void(SpStairsInf&)>& how) {
    rewrite<SpStairsInf>(g, kStairs, how);
  }
};

TEST(StairsForm, RowsOfNoConnectionShowEmptyAndAStoredTextThatIsNoNumberIsKept) {
  Stairs p;
  const std::string g = p.stairs();
  p.change(g, [](SpStairsInf& s) {
    // In StepCon 0 is a real choice and -1 means no connection, so row 0 shows its 3000 while the
    // 2000 stored in row 1 stays hidden.
    s.StepCon = {0, -1, -1, -1}, s.StepVal1 = {"3000", "2000", "", ""}, s.StepVal2 = {"1x", "", "", ""};
    s.LandCon = {1, -1, -1, -1}, s.LandSide = {2, -1, -1, -1}, s.LandVal2 = {"1200", "", "", ""};
  });
  StairsForm f = p.open(g);
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "KK1 ");
  EXPECT_EQ(f.choice(kStep, 0, 0), 0);
  EXPECT_EQ(f.text(kStep, 0, 1), "3000");
  EXPECT_EQ(f.text(kStep, 0, 2), "") << "no number: shown empty";
  EXPECT_EQ(f.text(kStep, 1, 1), "") << "a row of no connection";
  // In the landing rows column 2 is LandSide, column 3 LandVal2 and column 5 LandVal4.
  EXPECT_EQ(f.choice(kLanding, 0, 2), 2);
  EXPECT_EQ(f.text(kLanding, 0, 3), "1200");
  ASSERT_FALSE(f.confirmChecks());
  f.post();
  EXPECT_EQ(p.posted().StairsEdit.StepVal2[0], "1x") << "posted as stored";
  EXPECT_EQ(f.edit(kStep, 0, 2, "abc"), "");
  EXPECT_EQ(f.stairs().StepVal2[0], "") << "an edited cell is emptied";
  EXPECT_EQ(f.edit(kLanding, 0, 5, "2"), "2");
  EXPECT_EQ(f.stairs().LandVal4[0], "2");
}

struct RefusalCase {
  const char* name;
  std::function<void(StairsForm&)> input;
  const char* text;
  bool titled;
};
class StairsRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(StairsRefusals, OkRefuses) {
  Stairs p;
  StairsForm f = p.open(p.stairs());
  GetParam().input(f);
  const auto r = f.confirmChecks();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, GetParam().text);
  EXPECT_EQ(r->titled, GetParam().titled);
  EXPECT_EQ(r->plain, !GetParam().titled) << "the row messages come in a bare box";
}
// The messages count rows from 1, so index 1 is reported as 2行目. In a landing row column 0 is the
// short connection and column 2 the long one; a value entered beside only one of them is refused
// for the other.
INSTANTIATE_TEST_SUITE_P(
    Stairs, StairsRefusals,
    testing::Values(
        RefusalCase{"stepRow2", [](StairsForm& f) { f.edit(kStep, 1, 1, "2400"); },
                    "段ｽﾗﾌﾞ　2行目の接続指示を入力してください。", false},
        RefusalCase{"landingShortFirst",
                    [](StairsForm& f) {
                      f.choose(kLanding, 0, 2, 1);
                      f.edit(kLanding, 0, 3, "1200");
                    },
                    "踊場ｽﾗﾌﾞ　1行目の短辺接続を入力してください。", false},
        RefusalCase{"landingLong",
                    [](StairsForm& f) {
                      f.choose(kLanding, 2, 0, 1);
                      f.edit(kLanding, 2, 5, "1");
                    },
                    "踊場ｽﾗﾌﾞ　3行目の長辺接続を入力してください。", false},
        RefusalCase{"noConnection", [](StairsForm& f) { f.choose(kLanding, 0, 2, 1); }, kNoStairsConnect, true}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(StairsForm, OneConnectionIsEnough) {
  Stairs p;
  StairsForm f = p.open(p.stairs());
  // One landing row is filled and the rest stay empty. The 0 in column 2 counts as a choice made,
  // unlike -1.
  f.choose(kLanding, 3, 0, 2);
  f.choose(kLanding, 3, 2, 0);
  f.edit(kLanding, 3, 1, "900");
  EXPECT_FALSE(f.confirmChecks());
}

TEST(StairsArea, DifferingValuesEmptyAndKeptRowChecksSkipped) {
  Stairs p;
  const std::string a = p.stairs(), b = p.stairs(4500, 1500);
  p.change(a, [](SpStairsInf& s) { s.StepCon = {0, 1, -1, -1}, s.StepVal1 = {"3000", "10", "", ""}, s.SumKai = "2"; });
  p.change(b, [](SpStairsInf& s) { s.StepCon = {0, 2, -1, -1}, s.StepVal1 = {"3000", "20", "", ""}, s.SumKai = "3"; });
  StairsForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a, b}) && f.mergeArea());
  EXPECT_EQ(f.choice(kStep, 0, 0), 0);
  // Here -1 stands for the differing 1 and 2, not for a missing connection; the second stair's own
  // 2 and 20 therefore come back when it is posted, next to the typed 500.
  EXPECT_EQ(f.choice(kStep, 1, 0), -1);
  EXPECT_EQ(f.text(kStep, 0, 1), "3000");
  EXPECT_EQ(f.text(kStep, 1, 1), "");
  EXPECT_EQ(f.stairs().SumKai, "");
  f.edit(kStep, 2, 1, "500");  // a row without a connection: not checked in an area
  EXPECT_FALSE(f.confirmChecks());
  ASSERT_TRUE(f.GetEditAreaInf(1));
  const auto posted = p.posted().StairsEdit;
  EXPECT_EQ(posted.StepCon[1], 2);
  EXPECT_EQ(posted.StepVal1, (std::array<std::string, 4>{"3000", "20", "500", ""}));
  EXPECT_EQ(posted.SumKai, "3");
}

TEST(StairsArea, ALoneStairTakesEmptiedTotals) {
  Stairs p;
  const std::string a = p.stairs();
  p.change(a, [](SpStairsInf& s) { s.SumKai = "2", s.Kubun = "1"; });
  StairsForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a}) && f.mergeArea());
  // The merge has already loaded 2 and 1 from the only stair, so clearing them is a deletion. In
  // the test above an empty SumKai meant that 2 and 3 differ, and it was not applied.
  f.stairs().SumKai.clear();
  f.stairs().Kubun.clear();
  ASSERT_TRUE(f.GetEditAreaInf(0));
  EXPECT_EQ(p.posted().StairsEdit.SumKai, "");
  EXPECT_EQ(p.posted().StairsEdit.Kubun, "");
}

}  // namespace
}  // namespace planeditor::properties
