#include <gtest/gtest.h>

#include "estimator/plan_link/import/column_import.h"
#include "estimator/plan_link/import/import_run.h"
#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::plan_import {
namespace {

class InsZa : public testing::Test {
 protected:
  void SetUp() override {
    p.threeStoreys();
    run.kaiNames = Kai_NameRead(shell::lookups::readStoreys(p.conn()));
  }
  platform::db::Rows rows() { return p.conn().query("SELECT * FROM 雑拾いＡ ORDER BY キー"); }
  ZaRow& item(const std::string& mark) {
    ZaRow& r = run.za.addRow();
    r[kZaBui] = "C ";
    r[kZaKigou] = (mark + "        ").substr(0, 8);  // as the converters leave it
    r[kZaId] = "   12";
    return r;
  }
  tests::ExportProject p;
  ImportRun run;
};

TEST_F(InsZa, KeysFollowTheTableAndBlankRowsTakeNone) {
  p.row("雑拾いＡ", {{"キー", "120"}, {"区分Ｚ９", "ZA"}});
  run.za.addTitleRow(0);
  run.za.addRow();  // never filled
  item("C1'");
  EXPECT_EQ(Ins_ZA(p.conn(), run), 2);
  const auto r = rows();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].integer("キー"), 121);
  EXPECT_EQ(r[1].text("部位"), "**");
  EXPECT_EQ(r[1].text("ＩＤ"), "     ");  // a title row carries no ID
  EXPECT_EQ(r[2].integer("キー"), 122);
  EXPECT_EQ(r[2].text("記号"), "C1'     ");
  EXPECT_EQ(r[2].text("ＩＤ"), "   12");
  EXPECT_EQ(r[2].text("区分Ｚ９"), "ZA");
  EXPECT_EQ(r[2].text("PC区分"), " ");
  EXPECT_EQ(r[2].text("躯体区分"), "  ");
  EXPECT_TRUE(platform::db::isNull(r[2]["行色属性"]));
}

TEST_F(InsZa, NoBarsDropsTheBarLineOnly) {
  ZaRow& a = item("C1");
  a[kZaConH] = " 600";
  a[kZaDia1] = "22";
  a[kZaCount] = "  0";
  ZaRow& b = run.za.addRow();  // bars only, and none of them
  b[kZaDia1] = "22";
  b[kZaCount] = "0";
  EXPECT_EQ(Ins_ZA(p.conn(), run), 1);
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("コンクリートＨ"), " 600");
  EXPECT_EQ(r[0].text("径１"), "  ");
  EXPECT_EQ(r[0].text("真数"), "   ");
}

TEST_F(InsZa, CutsByBytesAndDropsTheIdOfFurtherLines) {
  ZaRow& a = item("C1");
  a[kZaBasho] = "柱梁壁床階段基";
  ZaRow& more = run.za.addRow();
  more[kZaDia1] = "19";
  more[kZaId] = "   12";
  EXPECT_EQ(Ins_ZA(p.conn(), run), 2);
  const auto r = rows();
  EXPECT_EQ(r[0].text("場所名"), "柱梁壁床階段");
  EXPECT_EQ(r[1].text("ＩＤ"), "     ");
}

TEST_F(InsZa, ZRowsTakeTheirVerticalStoreyWhenChosen) {
  for (bool chosen : {false, true}) {
    p.conn().exec("DELETE FROM 雑拾いＡ");
    run.za.clear();
    run.options.zBui = chosen;
    for (const char* floor : {"F ", " 2", "R ", " 9"}) {
      ZaRow& r = item("Z1");
      r[kZaBui] = "Z ";
      r[kZaKai1] = floor;
      r[kZaKai2] = floor;
    }
    Ins_ZA(p.conn(), run);
    const auto r = rows();
    ASSERT_EQ(r.size(), 4u);
    const std::vector<std::string> want = chosen ? std::vector<std::string>{"F ", " 2", "  ", "  "}
                                                 : std::vector<std::string>{"F ", " 2", "R ", " 9"};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(r[i].text("階１"), want[i]) << chosen << i;
      EXPECT_EQ(r[i].text("階２"), std::vector<std::string>({"F ", " 2", "R ", " 9"})[i]);
    }
  }
}

TEST_F(InsZa, AFailingRowLeavesTheTableAsItWas) {
  p.row("雑拾いＡ", {{"キー", "5"}, {"記号", "KEEP"}});
  p.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 雑拾いＡ WHEN NEW.記号 LIKE 'BAD%' BEGIN SELECT RAISE(ABORT, 'refused'); END");
  item("C1");
  item("BAD");
  item("C3");
  EXPECT_ANY_THROW(Ins_ZA(p.conn(), run));
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].integer("キー"), 5);
}

}  // namespace
}  // namespace estimator::plan_link::plan_import

namespace estimator::plan_link::plan_import {
namespace {

TEST(InsC9, AfterTheKeptRowsCutToTheColumnWidths) {
  tests::ExportProject p;
  p.row("柱拾い", {{"キー", "120"}, {"記号", "KEPT"}});
  C9Row r;
  r[3] = "C'34567890";
  r[20] = "集計";
  EXPECT_EQ(Ins_C9(p.conn(), {r, C9Row{}}), 2);
  const auto rows = p.conn().query("SELECT キー, 記号, 集計階, 行色属性 FROM 柱拾い ORDER BY キー");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(platform::db::asInt(rows[1][0]), 121);
  EXPECT_EQ(platform::db::asText(rows[1][1]), "C'345678");
  EXPECT_EQ(platform::db::asText(rows[1][2]), "集");  // two bytes
  EXPECT_TRUE(platform::db::isNull(rows[1][3]));
  EXPECT_EQ(platform::db::asInt(rows[2][0]), 122);
}

}  // namespace
}  // namespace estimator::plan_link::plan_import
