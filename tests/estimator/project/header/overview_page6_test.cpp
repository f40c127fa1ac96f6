// Overview page 6 without its screen: the successor diameters, the closing checks in their
// order, the one-decimal display, and the save that leaves the earlier concrete threshold.
#include <gtest/gtest.h>

#include "estimator/project/header/overview_page6.h"
#include "estimator/project/header/overview_records.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;

// Exercises the page's rules first as plain functions on numbers and texts, then through the
// one-row table behind them. The form holds intervals and thresholds as typed text and the small
// diameter as a number, with 0 for none chosen. Reading rounds stored values to one decimal for
// display, the check judges the texts, and saving stores them together with a large diameter
// worked out from the small one. The boolean passed along selects the domestic or the
// international diameter list, and changes which diameters are valid and what follows them.
struct Next {
  int diameter;
  bool international;
  int next;
};
class NextDiameter : public ::testing::TestWithParam<Next> {};
// The successor depends on the list: 13 is followed by 16 in the domestic set and by 14 in the
// international one. A diameter that is last (domestic 51) or not in the list (domestic 8) gives
// 0.
TEST_P(NextDiameter, IsTheListSuccessor) {
  EXPECT_EQ(h::nextJointDiameter(GetParam().diameter, GetParam().international), GetParam().next);
}
INSTANTIATE_TEST_SUITE_P(Lists, NextDiameter,
                         ::testing::Values(Next{41, false, 51}, Next{51, true, 57}, Next{13, false, 16}, Next{13, true, 14},
                                           Next{8, false, 0}, Next{51, false, 0}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// The largest is left out because it has no successor to pair with: 15 - 1 = 14 domestic choices
// ending at 41, and 26 - 1 = 25 international ones ending at 51.
TEST(JointDiameters, AreTheSetLessItsLargest) {
  EXPECT_EQ(h::jointDiameters(false).size(), 14u);
  EXPECT_EQ(h::jointDiameters(false).back(), 41);
  EXPECT_EQ(h::jointDiameters(true).size(), 25u);
  EXPECT_EQ(h::jointDiameters(true).back(), 51);
}

// The starting point for the cases below: each one changes a field or two, so a refusal can come
// only from that change.
h::Overview6Form valid() {
  h::Overview6Form f;
  f.smallDiameter = 13;
  f.smallInterval = "6.0";
  f.largeInterval = "7.0";
  f.concrete = f.formworkOpening = f.formworkConnection = f.rebar = "0.5";
  return f;
}

struct Overview6CheckCase {
  const char* name;
  // A plain function pointer; the lambdas in the table convert to it only as long as they capture
  // nothing.
  void (*change)(h::Overview6Form&);
  const char* field;  // "" passes
  const char* message;
};
// Prints the case name on failure in place of the struct's bytes.
void PrintTo(const Overview6CheckCase& c, std::ostream* os) { *os << c.name; }
class Overview6Check : public ::testing::TestWithParam<Overview6CheckCase> {};
TEST_P(Overview6Check, RefusesWithTheMessageAndTheField) {
  h::Overview6Form f = valid();
  GetParam().change(f);
  const auto r = h::checkOverview6(f);
  if (!*GetParam().field) {
    // The streamed text is evaluated only when the expectation fails, which is when the result
    // holds a refusal, so the dereference is valid.
    EXPECT_FALSE(r) << r->message;
    return;
  }
  // Ends the test here if nothing was refused, before the result is dereferenced.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->field, GetParam().field);
  EXPECT_EQ(r->message, GetParam().message);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview6Check,
    ::testing::Values(
        Overview6CheckCase{"SmallNotANumber", [](h::Overview6Form& f) { f.smallInterval = "."; }, "G6_1_2", "鉄筋小が入力不正です"},
        Overview6CheckCase{"SmallZero", [](h::Overview6Form& f) { f.smallInterval = "0"; }, "G6_1_2", "０．１以上を入力"},
        Overview6CheckCase{"Small99_9", [](h::Overview6Form& f) { f.smallInterval = "99.9"; }, "", ""},
        Overview6CheckCase{"Small100", [](h::Overview6Form& f) { f.smallInterval = "100"; }, "G6_1_2", "９９．９以下を入力"},
        Overview6CheckCase{"LargeEmpty", [](h::Overview6Form& f) { f.largeInterval = ""; }, "G6_1_4", "鉄筋大が入力不正です"},
        Overview6CheckCase{"LargeZero", [](h::Overview6Form& f) { f.largeInterval = "0.0"; }, "G6_1_4", "０．１以上を入力"},
        Overview6CheckCase{"ThresholdZero", [](h::Overview6Form& f) { f.concrete = "0"; }, "", ""},
        Overview6CheckCase{"Threshold9_9", [](h::Overview6Form& f) { f.formworkOpening = "9.9"; }, "", ""},
        Overview6CheckCase{"Threshold10", [](h::Overview6Form& f) { f.formworkOpening = "10"; }, "G6_2_21", "減分型枠開口が入力不正です"},
        Overview6CheckCase{"ThresholdShownAsZero", [](h::Overview6Form& f) { f.rebar = h::oneDecimal("0.04"); }, "", ""},
        Overview6CheckCase{"ThresholdBelowATenth", [](h::Overview6Form& f) { f.formworkConnection = "0.05"; }, "G6_2_22",
              "減分型枠接続が入力不正です"},
        Overview6CheckCase{"ConcreteFirst",
              [](h::Overview6Form& f) {
                // Both fields are bad, and the concrete one is reported because it is checked
                // before the rebar one.
                f.concrete = "x";
                f.rebar = "x";
              },
              "G6_2_1", "減分コンクリートが入力不正です"},
        Overview6CheckCase{"RebarEmpty", [](h::Overview6Form& f) { f.rebar = ""; }, "G6_3_1", "減分鉄筋が入力不正です"},
        Overview6CheckCase{"NoDiameter", [](h::Overview6Form& f) { f.smallDiameter = 0; }, "Combo1", "径を選択してください"}),
    [](const auto& info) { return std::string(info.param.name); });

// 0.15 has no exact binary form and is stored slightly below, so rounding the double would give
// 0.1; 1.25 is exact, and rounding half to even would give 1.2. Text that is no number comes back
// unchanged, which leaves it for the closing check to refuse.
TEST(OneDecimal, RoundsNumbersAndKeepsOtherTexts) {
  EXPECT_EQ(h::oneDecimal("0.04"), "0.0");
  EXPECT_EQ(h::oneDecimal("6"), "6.0");
  EXPECT_EQ(h::oneDecimal("1.25"), "1.3");  // half up on the decimal value, as the boxes' "0.0"
  EXPECT_EQ(h::oneDecimal("0.15"), "0.2");
  EXPECT_EQ(h::oneDecimal("a"), "a");
  EXPECT_EQ(h::oneDecimal(""), "");
}

class Overview6Table : public ::testing::Test {
 protected:
  // Each test starts from the row of a new project, whose values the tests below rely on, such as
  // the interval of 6 and the earlier threshold of 0.05.
  Overview6Table() : project(f.project()) { h::writeNewOverview6(project); }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(Overview6Table, ReadsTheNewProjectRow) {
  const h::Overview6Form form = h::readOverview6Form(project, false);
  EXPECT_EQ(form.smallDiameter, 13);
  EXPECT_EQ(form.smallInterval, "6.0");
  EXPECT_EQ(form.largeInterval, "7.0");
  EXPECT_EQ(form.concrete, "0.5");
  EXPECT_EQ(form.formworkConnection, "1.0");
}

// A stored value with more decimals shows rounded half up at the first, so that closing the
// page unchanged stores what the boxes' own "0.0" would have made of it.
TEST_F(Overview6Table, AStoredValueWithMoreDecimalsShowsRoundedHalfUp) {
  // The values mix exact halves (1.25, 2.25) with ones binary can't hold exactly (0.15, 0.35,
  // 0.45), so rounding on the double would show up. The concrete box is fed from 減分コンクリート２, not
  // from 減分コンクリート.
  project.exec("UPDATE 物件概要６ SET 鉄筋小 = 0.15, 鉄筋大 = 1.25, 減分型枠開口 = 0.35, 減分型枠接続 = 0.45, 減分鉄筋 = 0.04, "
               "減分コンクリート２ = 2.25");
  const h::Overview6Form form = h::readOverview6Form(project, false);
  EXPECT_EQ(form.smallInterval, "0.2");
  EXPECT_EQ(form.largeInterval, "1.3");
  EXPECT_EQ(form.formworkOpening, "0.4");
  EXPECT_EQ(form.formworkConnection, "0.5");
  EXPECT_EQ(form.rebar, "0.0");
  EXPECT_EQ(form.concrete, "2.3");
}

// The same stored 8 is a choice in the international list and none in the domestic one. The
// resulting 0 is what the closing check refuses with the message to select a diameter.
TEST_F(Overview6Table, ADiameterOutsideTheListChoosesNone) {
  project.exec("UPDATE 物件概要６ SET 径小 = 8");
  EXPECT_EQ(h::readOverview6Form(project, false).smallDiameter, 0);
  EXPECT_EQ(h::readOverview6Form(project, true).smallDiameter, 8);
}

TEST_F(Overview6Table, SavesWithTheSuccessorAndLeavesTheEarlierThreshold) {
  h::Overview6Form form = h::readOverview6Form(project, true);
  // The last choice of the international list, to show that its successor 57 can still be stored
  // although it is not itself offered.
  form.smallDiameter = 51;
  form.smallInterval = "5.5";
  form.rebar = "0.0";
  h::saveOverview6(project, form, true);
  const auto rows = project.query("SELECT 径小, 径大, 鉄筋小, 減分鉄筋, 減分コンクリート FROM 物件概要６");
  const auto r = rows[0];
  EXPECT_EQ(platform::db::asInt(r[0]), 51);
  // The form has no large diameter; the save derives it from the small one and the list selected
  // by the flag.
  EXPECT_EQ(platform::db::asInt(r[1]), 57);
  EXPECT_DOUBLE_EQ(platform::db::asDouble(r[2]), 5.5);
  EXPECT_DOUBLE_EQ(platform::db::asDouble(r[3]), 0);
  // Still the new project's value: the form's concrete threshold belongs to the other column, so
  // the save must not write this one.
  EXPECT_DOUBLE_EQ(platform::db::asDouble(r[4]), 0.05);
}

TEST_F(Overview6Table, AFailedSaveChangesNothing) {
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 物件概要６ BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  h::Overview6Form form = h::readOverview6Form(project, false);
  form.smallInterval = "9.0";
  // The database error has to reach the caller, and the stored interval stays at 6 although the
  // form held 9.0.
  EXPECT_THROW(h::saveOverview6(project, form, false), std::exception);
  EXPECT_DOUBLE_EQ(platform::db::asDouble(project.query("SELECT 鉄筋小 FROM 物件概要６")[0][0]), 6);
}

}  // namespace
