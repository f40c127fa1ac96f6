// The calculation conditions: a new project's row, the company defaults, the screen's checks,
// and a load and save that give the row back.
#include <gtest/gtest.h>

#include "estimator/project/header/calculation_conditions.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;
using platform::db::Connection;
using platform::db::Value;

class Conditions : public ::testing::Test {
 protected:
  Conditions() : project(f.project()), basic(f.basicInfo()), stock(f.catalogue().open(estimator::project::kStockLengthMaster)) {}
  void newRow() { h::writeNewProjectConditions(project, basic, stock); }

  // Declared ahead of the connections because members are initialised in declaration order: the
  // constructor calls f.project() and f.basicInfo(), so the fixture has to exist first. It is also
  // destroyed last, after the connections.
  tests::ServerFixture f;
  Connection project, basic, stock;
};

TEST_F(Conditions, ANewProjectCopiesTheDefaultRowWithTheStockLengthsAndWallCalculation) {
  // The values tell copied columns from overridden ones: トップコン厚 must arrive as 150, while 壁計算 is 0
  // in the default row and must still come out as 1.
  basic.exec("UPDATE 計算情報 SET 壁計算 = 0, 鉄筋実長１ = 5.5, トップコン厚 = 150");
  newRow();
  const auto row = h::readConditionsRow(project);
  ASSERT_TRUE(row);
  EXPECT_EQ(platform::db::asInt(row->at("キー")), 1);
  EXPECT_EQ(platform::db::asInt(row->at("壁計算")), 1);
  EXPECT_EQ(platform::db::asInt(row->at("トップコン厚")), 150);
  const auto bands = stock.query("SELECT * FROM 定尺");
  // The row from readConditionsRow is looked up by folded column names, so the name is folded
  // first; the stock row takes the name as it is. The expected lengths come from the first row of
  // 定尺, not from the default row.
  for (const std::string& c : h::stockLengthColumns())
    EXPECT_DOUBLE_EQ(platform::db::asDouble(row->at(platform::db::foldIdentifiers(c))), platform::db::asDouble(bands[0][c])) << c;
}

// Without a default row there is nothing to copy, and the call has to throw instead of leaving a
// project with made-up conditions.
TEST_F(Conditions, ANewProjectNeedsTheDefaultRow) {
  basic.exec("DELETE FROM 計算情報");
  EXPECT_THROW(newRow(), std::runtime_error);
}

TEST_F(Conditions, TheCompanyDefaultRowHoldsTheFillValues) {
  const auto row = h::readConditionsRow(basic);
  ASSERT_TRUE(row);
  for (const auto& [column, value] : h::conditionFillValues()) {
    const auto it = row->find(platform::db::foldIdentifiers(column));
    // ASSERT, because the next line dereferences the iterator; a missing column would otherwise
    // read past the end of the map.
    ASSERT_NE(it, row->end()) << column;
    // Both sides are compared as text, so a value that comes back from the database in another
    // type still matches when its text is the same.
    EXPECT_EQ(platform::db::asText(it->second), platform::db::asText(value)) << column;
  }
}

// The round trip goes from row to form, through the check, to assignments and back to a row. A
// column that the form drops or reformats shows up by name in the loop.
TEST_F(Conditions, LoadingAndSavingUnchangedGivesTheRowBack) {
  newRow();
  const auto before = h::readConditionsRow(project);
  h::ConditionsForm form = h::formFromRow(*before);
  form.boxMaterial = form.boxMaterial + " SD295";  // the material list shows the code and its name
  // The check runs before the assignments are built, as on closing the screen; the right-aligned
  // slit tie expected at the end is the form in which the check leaves it.
  ASSERT_FALSE(h::checkConditions(form));
  h::saveConditions(project, h::assignmentsFromForm(form));
  const auto after = h::readConditionsRow(project);
  for (const auto& [column, value] : *before)
    if (column != "スリットつなぎ長さ") {
      EXPECT_EQ(platform::db::asText(after->at(column)), platform::db::asText(value)) << column;
    }
  // An imported "250" is stored right-aligned, as the screen's check leaves it.
  EXPECT_EQ(platform::db::asText(after->at("スリットつなぎ長さ")), " 250");
}

// Each edited field is read back from the row in its stored form: the tie padded to four
// characters, the box material cut to its code, so "4 SD345" is stored as "4", and the box
// diameter text "16" as the number 16.
TEST_F(Conditions, ASaveWritesTheFormsChoices) {
  newRow();
  h::ConditionsForm form = h::formFromRow(*h::readConditionsRow(project));
  form.floorCalc = 1;
  form.flags["柱径違いフラグ"] = true;
  form.slitTie = "5D";
  form.boxMaterial = "4 SD345";
  form.boxDiameter = "16";
  form.bearing2 = 60;
  // An emptied optional number must be stored as NULL, not as 0, which would read as a real
  // length.
  form.h22Extra.reset();
  ASSERT_FALSE(h::checkConditions(form));
  h::saveConditions(project, h::assignmentsFromForm(form));
  const auto row = *h::readConditionsRow(project);
  EXPECT_EQ(platform::db::asInt(row.at("床計算")), 1);
  EXPECT_EQ(platform::db::asInt(row.at("柱径違いフラグ")), 1);
  EXPECT_EQ(platform::db::asText(row.at("スリットつなぎ長さ")), "  5D");
  EXPECT_EQ(platform::db::asText(row.at("箱ハンチ材種")), "4");
  EXPECT_EQ(platform::db::asInt(row.at("箱ハンチ径")), 16);
  EXPECT_EQ(platform::db::asInt(row.at("かかり代2")), 60);
  EXPECT_TRUE(platform::db::isNull(row.at("H22梁余長")));
}

struct TieCase {
  const char* typed;
  const char* stored;
  bool valid;
};
class SlitTie : public ::testing::TestWithParam<TieCase> {};
// The typed text is first padded on the left to four characters, and the validity is judged on the
// padded text, so validSlitTie has to cope with leading blanks.
TEST_P(SlitTie, IsRightAlignedAndJudged) {
  const std::string t = h::rightAlignSlitTie(GetParam().typed);
  EXPECT_EQ(t, GetParam().stored);
  EXPECT_EQ(h::validSlitTie(t), GetParam().valid) << "\"" << t << "\"";
}
// Accepted are a blank field, S1 to S4, 0D to 99D and a plain number of up to four digits. A
// leading zero is refused ("05D", "0250", "00"), but a lone "0" passes. S0, S5 and 100D lie just
// outside the ranges.
INSTANTIATE_TEST_SUITE_P(Lengths, SlitTie,
                         ::testing::Values(TieCase{"250", " 250", true}, TieCase{"S3", "  S3", true}, TieCase{"5D", "  5D", true},
                                           TieCase{"0D", "  0D", true}, TieCase{"99D", " 99D", true}, TieCase{"", "    ", true},
                                           TieCase{"0", "   0", true}, TieCase{"1000", "1000", true}, TieCase{"05D", " 05D", false},
                                           TieCase{"S5", "  S5", false}, TieCase{"S0", "  S0", false}, TieCase{"100D", "100D", false},
                                           TieCase{"0250", "0250", false}, TieCase{"00", "  00", false}, TieCase{"2X", "  2X", false},
                                           TieCase{"XS1", " XS1", false}));

// The checks of the close, each a form with one fault.
struct ConditionsCheckCase {
  const char* name;
  // A plain function pointer is enough since the lambdas below capture nothing; each receives the
  // valid form and changes it in place.
  void (*edit)(h::ConditionsForm&);
  const char* text;  // "" when the form passes
  h::ConditionsField field;
  int index;
};
class ConditionsCheck : public ::testing::TestWithParam<ConditionsCheckCase> {};
TEST_P(ConditionsCheck, RefusesTheFirstFaultWithItsMessage) {
  h::ConditionsForm form;
  // Switches the checks of limits, steps and edit lengths on. With 0 they are skipped, which is
  // why the case BandsUncheckedWhenOff passes with "abc" as a limit.
  form.stockLength = 1;
  // Limits have to rise, except that 9999.99 may repeat itself: the last three bands here are
  // equal and still pass.
  form.limits = {"7.00", "12.00", "9999.99", "9999.99", "9999.99"};
  form.steps = {"0.50", "1.00", "1.00", "1.00", "1.00"};
  form.editMin = "3.50";
  // The maximum must be strictly more than twice the minimum: 2 × 3.50 = 7.00, so 12.00 passes,
  // and the case that sets 7.00 is refused.
  form.editMax = "12.00";
  form.boxMaterial = "3 SD295";
  GetParam().edit(form);
  const auto r = h::checkConditions(form);
  // A case with an empty text expects no refusal, and its field and index are mere placeholders,
  // so they are not compared.
  if (std::string(GetParam().text).empty()) {
    EXPECT_FALSE(r) << r->text;
    return;
  }
  // ASSERT stops the test here, because the lines below dereference the result.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, GetParam().text);
  EXPECT_EQ(r->field, GetParam().field);
  EXPECT_EQ(r->index, GetParam().index);
}
using F = h::ConditionsForm;
using Fld = h::ConditionsField;
// Each index counts from 0 within its group. Setting limits[1] to 9999.99 passes because the rest
// are 9999.99 too, whereas 12.00 after 9999.99 is refused at index 2. A pitch of 0 or an empty
// pitch is a fault only while its automatic calculation is on. The last argument turns the case
// name into the test name, so names must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConditionsCheck,
    ::testing::Values(
        ConditionsCheckCase{"Passes", [](F&) {}, "", Fld::Limit, 0},
        ConditionsCheckCase{"LimitNotNumeric", [](F& f) { f.limits[1] = ""; }, "数値を入力してください", Fld::Limit, 1},
        ConditionsCheckCase{"LimitTooLarge", [](F& f) { f.limits[0] = "10000"; }, "0.01～9999.99までの数値を入力してください", Fld::Limit, 0},
        ConditionsCheckCase{"StepTooLarge", [](F& f) { f.steps[2] = "10.00"; }, "0.01～9.99までの数値を入力してください", Fld::Step, 2},
        ConditionsCheckCase{"LimitEqualToThePrevious", [](F& f) { f.limits[1] = "7.00"; }, "入力値が小さすぎます", Fld::Limit, 1},
        ConditionsCheckCase{"LimitAfter9999", [](F& f) { f.limits[1] = "9999.99"; }, "", Fld::Limit, 0},
        ConditionsCheckCase{"SmallerAfter9999", [](F& f) { f.limits = {"7.00", "9999.99", "12.00", "9999.99", "9999.99"}; },
                  "入力値が小さすぎます", Fld::Limit, 2},
        ConditionsCheckCase{"EditMaxTwiceTheMin", [](F& f) { f.editMax = "7.00"; }, "左値の２倍より大きい数値を入力してください",
                  Fld::EditMax, 0},
        ConditionsCheckCase{"BandsUncheckedWhenOff", [](F& f) { f.stockLength = 0; f.limits[0] = "abc"; f.editMax = "1"; }, "",
                  Fld::Limit, 0},
        ConditionsCheckCase{"RackPitchZero", [](F& f) { f.flags["鉄筋架台自動計算"] = true; f.rackPitch = 0; },
                  "鉄筋架台間隔ピッチは１以上の値を入力してください", Fld::RackPitch, 0},
        ConditionsCheckCase{"RackPitchZeroWithoutAuto", [](F& f) { f.flags["鉄筋架台自動計算"] = false; f.rackPitch.reset(); }, "",
                  Fld::Limit, 0},
        ConditionsCheckCase{"HairpinPitchEmpty", [](F& f) { f.flags["かんざし筋自動計算"] = true; f.hairpinPitch.reset(); },
                  "かんざし筋間隔ピッチは１以上の値を入力してください", Fld::HairpinPitch, 0},
        ConditionsCheckCase{"SlitTie", [](F& f) { f.slitTie = "05D"; },
                  "スリットつなぎ長さはS1～S4、0D～99D、または数値で入力してください。", Fld::SlitTie, 0},
        ConditionsCheckCase{"NoBoxMaterial", [](F& f) { f.boxMaterial = " "; }, "箱ハンチ筋材種入力エラー", Fld::BoxMaterial, 0}),
    [](const ::testing::TestParamInfo<ConditionsCheckCase>& i) { return std::string(i.param.name); });

}  // namespace
