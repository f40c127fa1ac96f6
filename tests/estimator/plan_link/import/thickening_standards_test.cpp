/*
 * Checks how thickening standards are chosen from their tables, loaded into FukashiKijun and saved
 * back. In the beam table the row with key 0 is no setting but a pointer: its 主筋名称 names the
 * default setting, and setting 1 steps in when that is unusable. Read_Fukashi_Kijun,
 * Fukashi_HariKijun and Hari_DefaultSetting are all held to this rule. Each test clears the tables
 * it uses and inserts its own rows, so the anchorage text read back tells which row was taken.
 */
#include "estimator/plan_link/import/thickening_standards.h"
#include "estimator/plan_link/import/thickening_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

// Beam settings 1, 2 and a row 5 told apart by their anchorage; row 0 names the one in force,
// and when it names no row, setting 1 is (never row 0 itself).
struct PointerCase {
  const char* name;
  const char* pointer;  // 主筋名称 of row 0, nullptr: no row 0, "NULL": a Null
  const char* anchorage;
};
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class BeamSetting : public testing::TestWithParam<PointerCase> {
 protected:
  // A fixture member, so each case starts from its own project and no pointer row carries over.
  tests::ExportProject p;
};

TEST_P(BeamSetting, ChosenByRowZero) {
  p.conn().exec("DELETE FROM 梁フカシ基準");
  p.row("梁フカシ基準", {{"キー", "1"}, {"主筋定着", " 35D"}});
  p.row("梁フカシ基準", {{"キー", "2"}, {"主筋定着", " 40D"}});
  // The null check must come first, since a string_view cannot be built from nullptr. For "NULL"
  // the row is inserted without 主筋名称, which leaves that column Null.
  if (GetParam().pointer && std::string_view(GetParam().pointer) == "NULL") p.row("梁フカシ基準", {{"キー", "0"}});
  else if (GetParam().pointer) p.row("梁フカシ基準", {{"キー", "0"}, {"主筋名称", GetParam().pointer}});
  // Present in every case, so pointer "5" finds its row and gives 50D, while "4" and "7" find none
  // and fall back to 35D.
  p.row("梁フカシ基準", {{"キー", "5"}, {"主筋定着", " 50D"}});
  FukashiKijun k;
  Read_Fukashi_Kijun(p.conn(), k);
  EXPECT_EQ(k.beam.text("主筋定着"), GetParam().anchorage);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamSetting,
                         testing::Values(PointerCase{"NamesTwo", "2", " 40D"}, PointerCase{"NoRowZero", nullptr, " 35D"},
                                         PointerCase{"NamesMissing", "4", " 35D"}, PointerCase{"NotANumber", "x", " 35D"},
                                         PointerCase{"Null", "NULL", " 35D"}, PointerCase{"Blank", " ", " 35D"},
                                         PointerCase{"NamesRowZero", "0", " 35D"},
                                         PointerCase{"BeyondTheFourWithItsRow", "5", " 50D"},
                                         PointerCase{"BeyondTheFourWithoutItsRow", "7", " 35D"},
                                         PointerCase{"NamesTwoWithBlanks", " 2", " 40D"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam's rule key: its own setting, setting 1 when that row is missing, the default otherwise.
struct RuleKeyCase {
  const char* name;
  const char* key;
  const char* anchorage;
};
void PrintTo(const RuleKeyCase& c, std::ostream* os) { *os << c.name; }
class BeamRule : public testing::TestWithParam<RuleKeyCase> {};

TEST_P(BeamRule, ChosenByTheBeamsKey) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 梁フカシ基準");
  // The default is setting 2, not 1, so that taking the default (40D) can be told from falling
  // back on a missing row (35D).
  p.row("梁フカシ基準", {{"キー", "0"}, {"主筋名称", "2"}});
  p.row("梁フカシ基準", {{"キー", "1"}, {"主筋定着", " 35D"}});
  p.row("梁フカシ基準", {{"キー", "2"}, {"主筋定着", " 40D"}});
  // There is no row 3: key "3" is within the four but finds nothing and takes setting 1.
  p.row("梁フカシ基準", {{"キー", "4"}, {"主筋定着", " 45D"}});
  FukashiKijun k;
  Fukashi_HariKijun(p.conn(), GetParam().key, k);
  // Keys are compared as numbers: "04" is 4 and gives 45D, "0.0" is zero and gives the default.
  // "7" lies over four and gives the default as well, but "-1" counts as a missing row and gives
  // 35D.
  EXPECT_EQ(k.beam.text("主筋定着"), GetParam().anchorage);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamRule,
                         testing::Values(RuleKeyCase{"Own", "4", " 45D"}, RuleKeyCase{"MissingRowTakesOne", "3", " 35D"},
                                         RuleKeyCase{"ZeroTakesDefault", "0", " 40D"}, RuleKeyCase{"BlankTakesDefault", " ", " 40D"},
                                         RuleKeyCase{"OverFourTakesDefault", "7", " 40D"},
                                         RuleKeyCase{"NotANumberTakesDefault", "x", " 40D"},
                                         RuleKeyCase{"LeadingZeroIsTheNumber", "04", " 45D"},
                                         RuleKeyCase{"NegativeHasNoRowTakesOne", "-1", " 35D"},
                                         RuleKeyCase{"DecimalZeroTakesDefault", "0.0", " 40D"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam whose key takes the default rule takes the row the pointer names, beyond the four too.
TEST(BeamRuleDefault, ThePointersRowBeyondTheFour) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 梁フカシ基準");
  p.row("梁フカシ基準", {{"キー", "0"}, {"主筋名称", "5"}});
  p.row("梁フカシ基準", {{"キー", "1"}, {"主筋定着", " 35D"}});
  p.row("梁フカシ基準", {{"キー", "5"}, {"主筋定着", " 50D"}});
  for (const char* key : {"0", " ", "7", "x"}) {
    SCOPED_TRACE(key);
    // A new object for each key, so a value loaded for the previous key cannot satisfy the check.
    FukashiKijun k;
    Fukashi_HariKijun(p.conn(), key, k);
    EXPECT_EQ(k.beam.text("主筋定着"), " 50D");
  }
}

TEST(FukashiStandards, NullsLoadAsTheirRuleSays) {
  tests::ExportProject p;
  for (const char* t : {"柱フカシ基準", "梁フカシ基準", "壁フカシ基準", "床フカシ基準"}) p.conn().exec(std::string("DELETE FROM ") + t);
  // Each row fills a single column besides the key; what is left out is what the checks below read
  // as unset.
  p.row("梁フカシ基準", {{"キー", "1"}, {"ＳＴ名称", "ST "}});
  p.row("柱フカシ基準", {{"キー", "1"}, {"主筋固定径", "19"}});
  p.row("床フカシ基準", {{"キー", "1"}, {"コンクリート強度", "B"}});
  FukashiKijun k;
  k.wall.texts["縦筋固定径"] = "13";  // an empty table keeps what the group held
  Read_Fukashi_Kijun(p.conn(), k);
  // Unset lengths load as "0", whereas the unset anchorage loads as an empty text and unset type
  // codes as 0.
  EXPECT_EQ(k.beam.text("ＳＴ長さ１"), "0");
  EXPECT_EQ(k.beam.text("ＳＴ長さ２"), "0");
  EXPECT_EQ(k.beam.text("ＳＴ定着"), "");
  EXPECT_EQ(k.beam.code("主筋径タイプ"), 0);
  EXPECT_EQ(k.column.text("主筋固定径"), "19");
  EXPECT_EQ(k.column.code("主筋径タイプ"), 0);
  EXPECT_EQ(k.column.text("ＨＰ継手長さ"), "");  // a column the table lacks
  EXPECT_EQ(k.floor.text("コンクリート強度"), "B");
  for (const char* c : {"コンクリート強度タイプ", "補強筋径タイプ", "補強筋タイプ", "補強筋外周タイプ", "補強筋床厚タイプ"})
    EXPECT_EQ(k.floor.code(c), 0) << c;
  // The wall table was emptied above, so the value set before the call survives. A caller that
  // reuses the object keeps old wall settings in the same way.
  EXPECT_EQ(k.wall.text("縦筋固定径"), "13");
}

// Aligned texts are padded to their width in characters, whatever their bytes.
TEST(FukashiStandards, TextsArePaddedByCharacters) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 柱フカシ基準");
  // Each of these characters takes three bytes in UTF-8, so padding a name to three by bytes would
  // add no blanks at all.
  saveStandard(p.conn(), columnStandard(), {{"主筋鉄筋名称", "ﾃ"}, {"ＨＰ名称", "Ｄ"}, {"主筋固定径", "ｱ"}});
  const auto r = p.conn().query("SELECT 主筋鉄筋名称, ＨＰ名称, 主筋固定径 FROM 柱フカシ基準");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("主筋鉄筋名称"), "ﾃ  ");
  EXPECT_EQ(r[0].text("ＨＰ名称"), "Ｄ  ");
  // The diameter is aligned right in a width of two, so its blank goes in front; the names above
  // are filled up behind.
  EXPECT_EQ(r[0].text("主筋固定径"), " ｱ");
}

}  // namespace
}  // namespace estimator::plan_link::import

namespace estimator::plan_link::import {
namespace {

// The thickening standards editor's "現在の規定" names the setting the import uses.
TEST(BeamPointerRow, TheDefaultShownIsTheSettingInForce) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 梁フカシ基準");
  p.row("梁フカシ基準", {{"キー", "1"}});
  p.row("梁フカシ基準", {{"キー", "2"}});
  p.row("梁フカシ基準", {{"キー", "5"}});
  // Row 0 has to exist before the loop, because the UPDATE there changes a row and does not create
  // one.
  p.row("梁フカシ基準", {{"キー", "0"}});
  for (const auto& [pointer, shown] : std::vector<std::pair<std::optional<std::string>, int>>{
           {std::nullopt, 1}, {"", 1}, {"x", 1}, {"0", 1}, {"3", 1}, {"2", 2}, {" 2", 2}, {"5", 5}, {"7", 1}}) {
    SCOPED_TRACE(pointer.value_or("Null"));
    p.conn().exec("UPDATE 梁フカシ基準 SET 主筋名称 = ? WHERE キー = 0",
                  {pointer ? platform::db::Value(*pointer) : platform::db::Value(platform::db::Null{})});
    EXPECT_EQ(Hari_DefaultSetting(p.conn()), shown);
    // Asking for the default must not add a second pointer row, even when the pointer is Null or
    // names no setting.
    EXPECT_EQ(p.conn().query("SELECT count(*) AS n FROM 梁フカシ基準 WHERE キー = 0")[0].integer("n"), 1);
  }
}

TEST(BeamPointerRow, MissingIsWrittenUnusableIsLeft) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 梁フカシ基準");
  // Called on an empty table, this returns 1 and also writes row 0 with pointer "1". The UPDATE
  // below relies on that row.
  EXPECT_EQ(Hari_DefaultSetting(p.conn()), 1);
  EXPECT_EQ(p.conn().query("SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0")[0].text("主筋名称"), "1");
  p.conn().exec("UPDATE 梁フカシ基準 SET 主筋名称 = '7' WHERE キー = 0");
  EXPECT_EQ(Hari_DefaultSetting(p.conn()), 1);
  // The unusable "7" gives setting 1 as the answer but stays stored as it was.
  EXPECT_EQ(p.conn().query("SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0")[0].text("主筋名称"), "7");
}

// A failed insert leaves the stored row: the delete before it goes back with it.
TEST(StandardSave, AFailedInsertKeepsTheRow) {
  tests::ExportProject p;
  p.conn().exec("DELETE FROM 壁フカシ基準");
  p.row("壁フカシ基準", {{"キー", "1"}, {"縦筋固定径", "13"}});
  // Created after the first row is in, so that it hits the insert made by saveStandard. In SQLite,
  // ABORT undoes just the failing statement, so the earlier delete comes back only if a
  // surrounding transaction is rolled back.
  p.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 壁フカシ基準 BEGIN SELECT RAISE(ABORT, 'refused'); END");
  EXPECT_ANY_THROW(saveStandard(p.conn(), wallStandard(), {{"縦筋固定径", "16"}}));
  EXPECT_EQ(p.conn().query("SELECT 縦筋固定径 FROM 壁フカシ基準")[0].text("縦筋固定径"), "13");
}

}  // namespace
}  // namespace estimator::plan_link::import
