// The work row of a take-off row: the group's values, the list row's, the take-off's own
// values in metres, the second-level dimensions and the end deductions.
#include <gtest/gtest.h>

#include "tests/estimator/calc/foundation/foundation_fixture.h"

namespace {

using platform::numeric::Currency;
using tests::Fields;
namespace fd = estimator::calc::foundation;
using fd::field;

// Builds the work row of one take-off row with the list row of mark F1 on storey 2; the group
// is F1 on storey 2, line X1, count 3.
fd::WorkRow build(tests::FoundationProject& p, const Fields& takeoff, const Fields& list = {}) {
  // The list row and the take-off row must both be stored before the query below reads 基礎拾い back.
  // Callers add the marks that an end meets before calling, because the index and the work row are
  // made in this one call.
  p.addIndex(2, "F1", list);
  p.addRow("F1", "1", takeoff);
  p.writeTakeoff();
  const fd::FoundationIndex index(p.conn());
  // The first row is the one with the highest キー. One take-off row is added per call, so it is
  // that row.
  const auto rows = p.conn().query("SELECT * FROM 基礎拾い ORDER BY キー DESC");
  // The group is filled by hand here, so 階 and 台数 in the work row come from these values and not
  // from a take-off field.
  fd::GroupContext g;
  g.mark = "F1";
  g.seq = "   1";
  g.line = "X1";
  g.storey = 2;
  g.count = 3;
  // The lookup is by storey and mark together, so both have to agree with the addIndex call above
  // before the result is dereferenced.
  const auto listRow = index.group(2, "F1");
  EXPECT_TRUE(listRow.has_value());
  return fd::buildWorkRow(rows[0], *listRow, g, p.storeys(), index);
}

// Text comes back in single quotes, numbers bare and Null as NULL, so an expected "'5'" checks the
// type as well as the value.
std::string text(const fd::WorkRow& w, std::size_t f) { return tests::typedText(w[f], true); }

TEST(FoundationWorkRow, GroupValuesAndTakeoffValues) {
  tests::FoundationProject p;
  // The blanks around the values are deliberate: the end type and 底差 lose theirs, while 記号寸法 keeps
  // them and stays ' X '.
  const auto w = build(p, {{"芯寸法", std::string(" 6000")}, {"左端部タイプ", std::string(" E ")}, {"左端部記号寸法", std::string(" X ")},
                           {"左端部底差", std::string(" 5 ")}, {"ＩＤ", std::string("  42")}});
  EXPECT_EQ(text(w, field("行番号")), "1");
  EXPECT_EQ(text(w, field("記号")), "'F1'");
  EXPECT_EQ(text(w, field("階")), "2");
  EXPECT_EQ(text(w, field("台数")), "3");
  // 6000 mm is 6 m.
  EXPECT_EQ(text(w, field("芯寸法")), "6");
  EXPECT_EQ(text(w, field("左端部タイプ")), "'E'");
  EXPECT_EQ(text(w, field("左端部記号寸法")), "' X '");
  EXPECT_EQ(text(w, field("左端部底差")), "'5'");
  // The right end is not given at all, and its type becomes a single blank rather than Null or an
  // empty text.
  EXPECT_EQ(text(w, field("右端部タイプ")), "' '");
  EXPECT_EQ(text(w, field("ＩＤコード")), "42");
  // No list fields were passed, so the 2 and the 'A' below are what addIndex fills in for a list
  // row by itself.
  EXPECT_EQ(text(w, field("断面短辺１")), "2");
  EXPECT_EQ(text(w, field("コンクリート強度")), "'A'");
}

// One row of the table below: fields laid over the default take-off and list rows, then the work
// columns to check, each with its text form. An empty list leaves the defaults.
struct WorkRowCase {
  const char* name;
  Fields takeoff, list;
  std::vector<std::pair<std::size_t, const char*>> expected;
};

class WorkRowCases : public testing::TestWithParam<WorkRowCase> {};

TEST_P(WorkRowCases, Values) {
  tests::FoundationProject p;
  // A foundation D meets: F2 on storey 2, 1.5 and 0.4 wide; I1 an I beam 1.5 wide.
  p.addIndex(2, "F2", {{"断面短辺１", tests::FoundationProject::money("1.5")}, {"断面短辺２", tests::FoundationProject::money("0.4")}});
  // F3 stands on storey 3 while the group is on storey 2, so a D end naming it finds nothing and
  // deducts 0 in all three columns.
  p.addIndex(3, "F3", {{"断面短辺１", tests::FoundationProject::money("1.5")}});
  // A D or C end deducts half the widths of what it meets: 1.5 / 2 = 0.75 for Ａ, 0.4 / 2 = 0.2 for
  // Ｂ, and their mean 0.475 for Ｃ. With 梁巾 300 given, Ｂ is 0.3 / 2 = 0.15 instead and Ｃ becomes
  // 0.45.
  p.addIndex(2, "I1", {{"形状コード", std::string("I")}, {"断面短辺１", tests::FoundationProject::money("1.5")},
                       {"断面短辺２", tests::FoundationProject::money("0.4")}});
  const auto w = build(p, GetParam().takeoff, GetParam().list);
  // Columns that a case does not list go unchecked. The column name is added to a failure because
  // the index alone says little.
  for (const auto& [f, value] : GetParam().expected) EXPECT_EQ(text(w, f), value) << fd::kWorkColumnNames[f];
}


// Storey text is looked up by name: " 2" gives code 3, as F is code 1, an unknown name gives 0 and
// a blank one Null. A blank end division takes the row's 躯体区分, and that is 1 when blank or not a
// number. Case names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, WorkRowCases,
    testing::Values(
        WorkRowCase{"FRunOn300", {{"左端部タイプ", std::string("F")}, {"左端部記号寸法", std::string(" 300")}}, {},
             {{field("左端部Ａ"), "-0.3"}, {field("左端部Ｂ"), "0"}, {field("左端部Ｃ"), "-0.15"}, {field("右端部Ａ"), "0"}}},
        WorkRowCase{"DMeetsAFooting", {{"右端部タイプ", std::string("D")}, {"右端部記号寸法", std::string("F2")}}, {},
             {{field("右端部Ａ"), "0.75"}, {field("右端部Ｂ"), "0.2"}, {field("右端部Ｃ"), "0.475"}}},
        WorkRowCase{"DMeetsAMarkOfAnotherStorey", {{"右端部タイプ", std::string("D")}, {"右端部記号寸法", std::string("F3")}}, {},
             {{field("右端部Ａ"), "0"}, {field("右端部Ｂ"), "0"}, {field("右端部Ｃ"), "0"}}},
        WorkRowCase{"CMeetsABeamWithItsWidth",
             {{"左端部タイプ", std::string("C")}, {"左端部記号寸法", std::string("I1")}, {"左端部梁巾", std::string(" 300")}},
             {},
             {{field("左端部Ａ"), "0.75"}, {field("左端部Ｂ"), "0.15"}, {field("左端部Ｃ"), "0.45"}, {field("左端部梁巾"), "0.3"}}},
        WorkRowCase{"OtherEndTypesDeductNothing", {{"左端部タイプ", std::string("X")}, {"左端部記号寸法", std::string("F2")}}, {},
             {{field("左端部Ａ"), "0"}, {field("左端部Ｃ"), "0"}}},
        WorkRowCase{"TotalStoreyUnknownBlankAndKnown", {{"集計階", std::string("ZZ")}}, {}, {{field("集計階コード"), "0"}}},
        WorkRowCase{"TotalStoreyBlank", {{"集計階", std::string("  ")}}, {}, {{field("集計階コード"), "NULL"}}},
        WorkRowCase{"TotalStoreyKnown", {{"集計階", std::string(" 2")}}, {}, {{field("集計階コード"), "3"}}},
        WorkRowCase{"DivisionBlankAndEndDivisions", {{"左端部小口型枠躯体区分", std::string(" 3")}}, {},
             {{field("躯体区分コード"), "1"}, {field("左端部小口型枠躯体区分コード"), "3"}, {field("右端部小口型枠躯体区分コード"), "1"}}},
        WorkRowCase{"DivisionNotANumberTakesItsDefault", {{"躯体区分", std::string("x")}, {"右端部小口型枠躯体区分", std::string("y")}}, {},
             {{field("躯体区分コード"), "1"}, {field("右端部小口型枠躯体区分コード"), "1"}}},
        WorkRowCase{"DivisionGiven", {{"躯体区分", std::string(" 2")}}, {},
             {{field("躯体区分コード"), "2"}, {field("左端部小口型枠躯体区分コード"), "2"}}},
        WorkRowCase{"FormworkKindsBlankTakeTheLists",
             {{"型枠種別１", std::string("3")}, {"型枠種別３", std::string(" ")}}, {{"型枠種別", std::string("5")}},
             {{field("型枠種別１"), "'3'"}, {field("型枠種別２"), "'5'"}, {field("型枠種別３"), "'5'"}, {field("型枠種別８"), "'5'"}}},
        WorkRowCase{"IdNotANumberIsNull", {{"ＩＤ", std::string("a1")}}, {}, {{field("ＩＤコード"), "NULL"}}},
        WorkRowCase{"SlopedTopOfAStandardFooting", {{"勾配基礎短辺", std::string("  600")}, {"勾配基礎長辺", std::string("  700")}}, {},
             {{field("断面短辺２"), "0.6"}, {field("断面長辺２"), "0.7"}}},
        WorkRowCase{"SlopedTopIgnoredForOtherShapes", {{"勾配基礎短辺", std::string("  600")}, {"梁巾", std::string("  300")}},
             {{"形状コード", std::string("A")}, {"断面短辺２", tests::FoundationProject::money("0.5")}},
             {{field("断面短辺２"), "0.5"}}},
        WorkRowCase{"BeamWidthOfI", {{"梁巾", std::string("  300")}},
             {{"形状コード", std::string("I")}, {"断面短辺２", tests::FoundationProject::money("0.5")}},
             {{field("断面短辺２"), "0.3"}}},
        WorkRowCase{"Pitch999Is1000", {}, {{"巾止１ピッチ", std::int64_t{999}}, {"巾止２ピッチ", std::int64_t{200}}},
             {{field("巾止１ピッチ"), "1000"}, {field("巾止２ピッチ"), "200"}}},
        WorkRowCase{"NullListValuesAre0AndEmpty", {}, {{"断面高さ２", platform::db::Value()}, {"縦筋指示", platform::db::Value()}},
             {{field("断面高さ２"), "0"}, {field("縦筋指示"), "''"}, {field("外周余長１"), "''"}, {field("コーナー径"), "0"}}},
        WorkRowCase{"BlankCentreLengthIs0", {{"芯寸法", std::string("     ")}}, {}, {{field("芯寸法"), "0"}}}),
    [](const testing::TestParamInfo<WorkRowCase>& info) { return std::string(info.param.name); });

// A length that is not a number, or does not fit its five characters, stops the step naming
// the field, the mark and the storey, where it was measured as 0 before.
TEST(FoundationWorkRow, ALengthThatIsNotOneFailsTheStep) {
  const std::pair<const char*, const char*> cases[] = {
      {"芯寸法", "abc"}, {"芯寸法", "1e15"}, {"勾配基礎短辺", "\x01\x02"}, {"左端部梁巾", "-999999"}};
  for (const auto& [name, value] : cases) {
    // Each case gets a fresh project, because build stores another F1 in both tables.
    tests::FoundationProject p;
    try {
      // build has to throw here. If it returns, the next line records a failure and the loop goes
      // on with the remaining cases.
      build(p, {{name, std::string(value)}});
      ADD_FAILURE() << name << " " << value;
    } catch (const estimator::calc::common::StepError& e) {
      // rfind from position 0 matches only at the start, so the message must open with the field
      // and its raw text, such as 芯寸法「abc」.
      EXPECT_EQ(std::string(e.what()).rfind(std::string(name) + "「" + value + "」", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find("（記号 F1  階コード 2）"), std::string::npos) << e.what();
    }
  }
}

}  // namespace
