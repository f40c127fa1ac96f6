/*
 * Checks the writers that append converted rows to the take-off tables. A test fills rows in
 * memory, calls an Ins_ function on the project's connection and reads the table back in key
 * order. New keys continue from the largest one present, and text is cut to the column's width,
 * counting a Japanese character as two bytes. The InsZa tests cover the rules of the miscellaneous
 * table, such as skipped rows and rollback; the ImportWriters suite runs one common check over the
 * other writers, and the last test follows a stair from conversion to table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "estimator/plan_link/import/beam_import.h"
#include "estimator/plan_link/import/column_import.h"
#include "estimator/plan_link/import/floor_import.h"
#include "estimator/plan_link/import/foundation_import.h"
#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/import/stair_parapet_import.h"
#include "estimator/plan_link/import/wall_import.h"
#include "tests/estimator/plan_link/export/export_project.h"

namespace estimator::plan_link::import {
namespace {

class InsZa : public testing::Test {
 protected:
  void SetUp() override {
    p.threeStoreys();
    // The names come from the project's storeys, so these have to be stored first. The zBui option
    // needs them to turn a storey into its vertical name.
    run.kaiNames = Kai_NameRead(shell::lookups::readStoreys(p.conn()));
  }
  platform::db::Rows rows() { return p.conn().query("SELECT * FROM 雑拾いＡ ORDER BY キー"); }
  // The returned reference points into run.za, and the tests finish filling a row before they add
  // the next one.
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
  // The title row and the item are stored, while the row that was never filled is skipped without
  // leaving a gap: after 120 come 121 and 122.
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

// A count of 0 blanks the diameter and the count but keeps the concrete size on the same row. The
// second row holds nothing besides such bars, so it disappears and the result is 1.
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

// Seven characters take 14 bytes and the column holds 12, so six remain. The second row has an ID
// but neither part nor mark, which makes it a further line of the item above, and its ID is stored
// as blanks. Its count is empty rather than 0, so the row itself is kept.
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

// With the option on, 階１ keeps F and 2, which are vertical storeys, and goes blank for R, which is
// the roof, and for 9, which does not exist. 階２ is stored as given in both passes.
TEST_F(InsZa, ZRowsTakeTheirVerticalStoreyWhenChosen) {
  for (bool chosen : {false, true}) {
    p.conn().exec("DELETE FROM 雑拾いＡ");
    // The fixture's run serves both passes, so the rows of the first have to go before the second
    // adds its own.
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
  // The trigger refuses the second of three rows, at a point where C1 has already been inserted.
  // C1 must vanish again too, which shows that the rows are written as one unit.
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
}  // namespace estimator::plan_link::import

namespace estimator::plan_link::import {
namespace {

TEST(InsC9, AfterTheKeptRowsCutToTheColumnWidths) {
  tests::ExportProject p;
  p.row("柱拾い", {{"キー", "120"}, {"記号", "KEPT"}});
  C9Row r;
  r[3] = "C'34567890";
  r[20] = "集計";
  // Unlike in 雑拾いＡ, a row with nothing in it is stored here and takes a key of its own, 122.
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
}  // namespace estimator::plan_link::import

namespace estimator::plan_link::import {
namespace {

// Every importer's writer stores what its conversion gives, cut to the column's width: a field
// the conversion left empty stays empty, nothing is padded. The only values a writer sets itself
// are the ones its table names: {column, with a mark, without a mark}.
using Texts = std::vector<std::vector<std::string>>;
// The position of a column in columns() is also the index of its field in a row, which is what
// lets one test serve all the tables.
struct WriterCase {
  const char* name;
  const char* table;
  const std::vector<FixedColumn>& (*columns)();
  std::function<int(platform::db::Connection&, const Texts&)> write;
  std::vector<std::tuple<const char*, const char*, const char*>> own;
};
// Builds the row type of a writer from plain texts. A type that can be resized gets as many fields
// as there are texts; a fixed one keeps its size, and the second bound in the loop stops at its
// end.
template <class Row>
std::vector<Row> rowsOf(const Texts& texts) {
  std::vector<Row> out;
  for (const auto& t : texts) {
    Row r{};
    if constexpr (requires { r.resize(0); }) r.resize(t.size());
    for (std::size_t i = 0; i < t.size() && i < r.size(); ++i) r[i] = t[i];
    out.push_back(std::move(r));
  }
  return out;
}
// The writer is a template argument, so each instance is a plain function with the same signature
// and fits the write field of the table of cases.
template <class Row, int (*Write)(platform::db::Connection&, const std::vector<Row>&)>
int writeAs(platform::db::Connection& conn, const Texts& texts) {
  return Write(conn, rowsOf<Row>(texts));
}
int writeX9(platform::db::Connection& conn, const Texts& texts) { return Ins_X9(conn, texts); }

class ImportWriters : public testing::TestWithParam<WriterCase> {};

TEST_P(ImportWriters, StoreTheRowsAsConverted) {
  const WriterCase& c = GetParam();
  tests::ExportProject p;
  const auto& columns = c.columns();
  // A marked row with every other field empty, and a further row with nothing at all.
  Texts rows(2, std::vector<std::string>(columns.size()));
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (std::string(columns[i].name) == "記号") rows[0][i] = "M1";
  ASSERT_EQ(c.write(p.conn(), rows), 2);
  const auto stored = p.conn().query(std::string("SELECT * FROM ") + c.table + " ORDER BY キー");
  ASSERT_EQ(stored.size(), 2u);
  for (std::size_t r = 0; r < 2; ++r)
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The value passed in is expected back unless the case names the column. For S7, ＩＤ is
      // expected empty on the marked row and as five blanks on the other.
      std::string want = rows[r][i];
      for (const auto& [column, marked, unmarked] : c.own)
        if (std::string(column) == columns[i].name) want = r == 0 ? marked : unmarked;
      EXPECT_EQ(stored[r].text(columns[i].name), want) << columns[i].name << " row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ImportWriters,
    testing::Values(WriterCase{"B9", "基礎拾い", &b9Columns, &writeAs<B9Row, &Ins_B9>, {{"躯体区分", "  ", "  "}}},
                    WriterCase{"C9", "柱拾い", &c9Columns, &writeAs<C9Row, &Ins_C9>, {}},
                    WriterCase{"G9", "梁拾い", &g9Columns, &writeAs<G9Row, &Ins_G9>, {}},
                    WriterCase{"S7", "床１本拾い", &s7Columns, &writeAs<S7Row, &Ins_S7>, {{"ＩＤ", "", "     "}}},
                    WriterCase{"S8", "礎版拾い", &s8Columns, &writeAs<S8Row, &Ins_S8>, {{"ＩＤ", "", "     "}}},
                    WriterCase{"S9", "スラブ拾い", &s9Columns, &writeAs<S9Row, &Ins_S9>, {{"ＩＤ", "", "     "}}},
                    WriterCase{"W9", "壁拾い", &w9Columns, &writeAs<W9Row, &Ins_W9>, {}},
                    WriterCase{"X9", "階段拾い", &x9Columns, &writeX9, {{"ＩＤ", "", "     "}, {"躯体区分", "", "  "}}},
                    WriterCase{"R9", "パラペット拾い", &r9Columns, &writeAs<TakeOffRow, &Ins_R9>, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A stair's further rows as the conversion gives them and as 階段拾い keeps them: 集計階 empty,
// ＩＤ and 躯体区分 blank (the writer's rule for a row without a mark), the first row its own.
TEST(InsX9, FurtherRowsAsStored) {
  tests::ExportProject p;
  ImportRun run;
  TextRecord s(kStairFields);
  s[0] = "5";
  s[3] = "K1";
  s[4] = "2";
  s[52] = "3";
  s[53] = "2";
  s[9] = "1000";   // flight 1's length
  s[14] = "2000";  // flight 2's length
  run.stairs = {s};
  const auto converted = Conv_CSV_X9(run);
  ASSERT_EQ(converted.size(), 2u);
  EXPECT_EQ(Ins_X9(p.conn(), converted), 2);
  const auto r = p.conn().query("SELECT 集計階, ＩＤ, 躯体区分, 記号 FROM 階段拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ((std::vector<std::string>{r[0].text("集計階"), r[0].text("ＩＤ"), r[0].text("躯体区分")}),
            (std::vector<std::string>{" 3", "    5", " 2"}));
  EXPECT_EQ((std::vector<std::string>{r[1].text("集計階"), r[1].text("ＩＤ"), r[1].text("躯体区分"), r[1].text("記号")}),
            (std::vector<std::string>{"", "     ", "  ", "        "}));
}

}  // namespace
}  // namespace estimator::plan_link::import
