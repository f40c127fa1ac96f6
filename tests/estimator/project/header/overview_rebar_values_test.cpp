// The per-diameter values of the ticked rebar materials: read by material and diameter, the
// members' closing checks with their messages, and the save by key in one transaction.
#include <gtest/gtest.h>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/overview_rebar_values.h"
#include "tests/support/server_fixture.h"

namespace {

namespace h = estimator::project::header;
using Kind = h::RebarValueKind;

// Runs the per-diameter value grid against a new project with rebar materials 3 and 4 ticked, so a
// form has two rows, SD295 and SD345, and 15 or 26 columns. Tests read a form from the table,
// overwrite its cells as text, then pass it to the check or the save. The same functions serve
// three kinds of value, which differ in their limits and messages; the table tests use the loss
// rate. Cells are matched to records by material code and diameter, so gaps in the table do not
// shift values.
class RebarValues : public ::testing::Test {
 protected:
  RebarValues() : project(f.project()) {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4')");
    // Leaves the loss rate table empty, so the row counts and missing cells in the tests depend
    // only on what each test inserts.
    project.exec("DELETE FROM 物件ロス率");
  }
  // Tells a missing row from a stored zero, which the form itself shows alike as "0.0". The value
  // goes through the display format, so a stored 7 comes back as "7.0".
  std::string stored(const char* code, int d) {
    const auto r = project.query("SELECT ロス率 FROM 物件ロス率 WHERE 材種コード = ?1 AND 径 = ?2", {platform::db::val(code), platform::db::val(d)});
    return r.empty() ? "<no row>" : h::rebarValueText(Kind::LossRate, r[0][0]);
  }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(RebarValues, CellsArePlacedByMaterialAndDiameter) {
  // Material 3 lacks D13; a diameter outside the set; material 5 is not ticked.
  project.exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES ('3', 10, 3.5), ('3', 16, 4), ('3', 12, 9), ('4', 6, NULL), ('5', 10, 7)");
  // Columns follow the domestic list, which starts 6, 9, 10, 13, 16. D12 is not in it, so its 9
  // appears nowhere, and D16 stays at index 4 although D13 has no record.
  const h::RebarValueForm f = h::readRebarValues(project, Kind::LossRate, false);
  ASSERT_EQ(f.rows.size(), 2u);
  EXPECT_EQ(f.rows[0].code, "3");
  EXPECT_EQ(f.rows[0].name, "SD295");
  EXPECT_EQ(f.rows[0].cells[2], "3.5");  // D10
  EXPECT_EQ(f.rows[0].cells[3], "0.0");  // D13 missing: 0 until entered
  EXPECT_EQ(f.rows[0].cells[4], "4.0");  // D16
  EXPECT_EQ(f.rows[1].cells[0], "0.0");  // a Null value
  EXPECT_EQ(h::readRebarValues(project, Kind::LossRate, true).diameters.size(), 26u);
}

TEST_F(RebarValues, TheMembersChecks) {
  struct Case {
    Kind kind;
    const char* value;
    const char* refusal;  // "" accepted
  };
  // Zero is accepted for each kind. Above it, unit weight starts at 0.001 and hook at 0.01, so
  // half of that is refused, and the upper limits are 99.9, 99.999 and 9.99. Loss rate has its own
  // message for too large, negative and not a number, where the other two use one text for both
  // ends of the range.
  for (const Case& c : {Case{Kind::LossRate, "0", ""}, Case{Kind::LossRate, "99.9", ""},
                        Case{Kind::LossRate, "100", "９９．９以下を入力( 材種 SD295  径D6 )"},
                        Case{Kind::LossRate, "-1", "０以上を入力( 材種 SD295  径D6 )"},
                        Case{Kind::LossRate, "", "数値を入力( 材種 SD295  径D6 )"},
                        Case{Kind::UnitWeight, "0", ""}, Case{Kind::UnitWeight, "0.001", ""}, Case{Kind::UnitWeight, "99.999", ""},
                        Case{Kind::UnitWeight, "0.0005", "0～99.999の数値を入力してください ( 材種 SD295  径 D6 )"},
                        Case{Kind::UnitWeight, "100", "0～99.999の数値を入力してください ( 材種 SD295  径 D6 )"},
                        Case{Kind::Hook, "0", ""}, Case{Kind::Hook, "0.01", ""}, Case{Kind::Hook, "9.99", ""},
                        Case{Kind::Hook, "0.005", "0～9.99の数値を入力してください ( 材種 SD295  径 D6 )"},
                        Case{Kind::Hook, "10", "0～9.99の数値を入力してください ( 材種 SD295  径 D6 )"}}) {
    SCOPED_TRACE(std::string(h::rebarValueMember(c.kind).form) + " " + c.value);
    h::RebarValueForm f = h::readRebarValues(project, c.kind, false);
    // 1 lies within the limits of all three kinds, so the first cell, SD295 at D6, is the only one
    // that can be refused.
    for (auto& row : f.rows)
      for (auto& cell : row.cells) cell = "1";
    f.rows[0].cells[0] = c.value;
    const auto r = h::checkRebarValues(c.kind, f);
    // No refusal is turned into an empty text, so accepted and refused cases share one comparison.
    EXPECT_EQ(r ? r->text : std::string(), c.refusal);
    if (r) {
      EXPECT_EQ(r->row, 0);
    }
  }
}

TEST_F(RebarValues, TheFirstRefusedCellRowByRow) {
  h::RebarValueForm f = h::readRebarValues(project, Kind::Hook, false);
  for (auto& row : f.rows)
    for (auto& cell : row.cells) cell = "0.5";
  // Two bad cells in the second row: the empty one at column 2 (D10) must be reported before the
  // too large one at column 5.
  f.rows[1].cells[2] = "";
  f.rows[1].cells[5] = "20";
  const auto r = h::checkRebarValues(Kind::Hook, f);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->row, 1);
  EXPECT_EQ(r->column, 2);
  EXPECT_NE(r->text.find("SD345  径 D10 )"), std::string::npos);
}

TEST_F(RebarValues, TheSaveWritesEveryCellByKeyAndAddsMissingRows) {
  project.exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES ('3', 10, 3.5), ('5', 10, 7)");
  h::RebarValueForm f = h::readRebarValues(project, Kind::LossRate, false);
  for (auto& row : f.rows)
    for (auto& cell : row.cells) cell = "2.5";
  f.rows[0].cells[2] = "4.5";
  h::saveRebarValues(project, Kind::LossRate, f);
  EXPECT_EQ(stored("3", 10), "4.5");
  EXPECT_EQ(stored("3", 51), "2.5");
  EXPECT_EQ(stored("4", 6), "2.5");
  EXPECT_EQ(stored("5", 10), "7.0");  // not ticked: untouched
  // Two ticked materials by 15 diameters make 30 rows, one of them updated and 29 added; the
  // untouched row of material 5 makes 31.
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件ロス率")[0][0]), 31);
}

TEST_F(RebarValues, AFailedSaveLeavesTheTable) {
  project.exec("INSERT INTO 物件ロス率 (材種コード, 径, ロス率) VALUES ('3', 10, 3.5)");
  // Fails at the second material, after the first one's rows have been handled. ABORT takes back
  // only the failing insert, so the old 3.5 and the count of 1 hold only if the whole save rolls
  // back.
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件ロス率 WHEN new.材種コード = '4' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  h::RebarValueForm f = h::readRebarValues(project, Kind::LossRate, false);
  for (auto& row : f.rows)
    for (auto& cell : row.cells) cell = "2";
  EXPECT_THROW(h::saveRebarValues(project, Kind::LossRate, f), std::exception);
  EXPECT_EQ(stored("3", 10), "3.5");
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件ロス率")[0][0]), 1);
}

}  // namespace
