/*
 * Takes footing results from CSV files or hand-made lines through Conv_CSV_B9 and
 * Conv_CSV_B9Renzoku into 基礎拾い, and compares the stored text with values worked out by hand. Both
 * conversions append to one list, isolated footings first, and Ins_B9 numbers the rows in that
 * order. Tests that read files have to load before they ask for stored rows. The last tests cover
 * the member lookup by id, and the agreement of the import's column widths with the take-off
 * sheets.
 */
#include "estimator/plan_link/import/foundation_import.h"

#include <gtest/gtest.h>

#include "tests/estimator/plan_link/import/plan_results.h"

#include <map>

#include "estimator/plan_link/import/beam_import.h"
#include "estimator/plan_link/import/floor_import.h"
#include "estimator/plan_link/import/member_items.h"
#include "estimator/plan_link/import/result_readers.h"
#include "estimator/takeoff/takeoff_sheets.h"
#include "platform/text/cp932.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace estimator::plan_link::import {
namespace {

using tests_fixtures::kResults;
using Cells = std::vector<std::pair<const char*, const char*>>;

class FoundationImport : public testing::Test {
 protected:
  void SetUp() override { p.threeStoreys(); }
  void load(const std::filesystem::path& folder = kResults) {
    // The whole run is replaced here, so the two footing files have to be read after this line,
    // not before.
    run = prepareImport(p.conn(), folder, "P", prompt);
    run.kiso = Read_CSV_Kiso(folder, "P", prompt);
    run.renzokuKiso = Read_CSV_RenzokuKiso(folder, "P", prompt);
  }
  platform::db::Rows stored() {
    std::vector<B9Row> rows;
    Conv_CSV_B9(run, rows);
    Conv_CSV_B9Renzoku(run, rows, prompt);
    Ins_B9(p.conn(), rows);
    // Ordering by key returns the rows as they were appended, which the indexes of the expected
    // lists depend on.
    return p.conn().query("SELECT * FROM 基礎拾い ORDER BY キー");
  }
  static void expectRow(const platform::db::Rows::Row& row, const Cells& cells, int n) {
    // Columns that are not named in cells go unchecked. The row number is one-based and serves the
    // message.
    for (const auto& [column, want] : cells) EXPECT_EQ(row.text(column), want) << "row " << n << " " << column;
  }
  tests::ExportProject p;
  tests::ScriptedPrompt prompt;
  ImportRun run;
};

// Every value below worked out by hand from the fixture's lines.
TEST_F(FoundationImport, FixtureRows) {
  load();
  const auto r = stored();
  // The half of base 601 is 300.5 and counts as 301, hence 12301. Blanks and empty text are
  // different results: an end of type F stores an empty beam width, while a corner end stores five
  // blanks.
  const std::vector<Cells> want = {
      // three equal footings (the second differs only in a field that is not compared)
      {{"記号", "F1      "}, {"階", "F "}, {"台数", "  3"}, {"ＩＤ", "    1"}, {"型枠種別１", "A"}, {"型枠種別８", "A"},
       {"集計階", "  "}, {"躯体区分", "  "}, {"通り名", "            "}, {"芯寸法", "     "}, {"勾配基礎短辺", "     "}},
      {{"記号", "F1      "}, {"台数", "  1"}, {"ＩＤ", "    4"}, {"躯体区分", " 2"}},
      {{"記号", "F2      "}, {"勾配基礎短辺", " 1200"}, {"勾配基礎長辺", "  900"}},  // text order
      {{"記号", "F3      "}, {"階", " 2"}, {"集計階", "1 "}},
      // a corner end on N2 (base 601): 12000 + 301
      {{"記号", "N1      "}, {"通り名", "X1 Y1-Y2"}, {"台数", "  1"}, {"左端部タイプ", "C"}, {"左端部記号寸法", "N2      "},
       {"右端部タイプ", "E"}, {"右端部記号寸法", "N1      "}, {"芯寸法", "12301"}, {"型枠種別１", "A"}, {"型枠種別２", "B"},
       {"型枠種別３", " "}, {"左端部小口型枠種別", "C"}, {"右端部小口型枠種別", "D"}, {"ＩＤ", "   11"}, {"梁巾", "  400"},
       {"左端部梁巾", "     "}, {"右端部梁巾", "  300"}, {"左端部底差", "   "}, {"集計階", "  "}},
      // given ends: 6000 − 350, a mark instead of a length becomes 0 and takes nothing off
      {{"記号", "N2      "}, {"左端部タイプ", "F"}, {"左端部記号寸法", "     350"}, {"右端部タイプ", "F"},
       {"右端部記号寸法", "       0"}, {"芯寸法", " 5650"}, {"集計階", " 1"}, {"左端部梁巾", ""}, {"右端部梁巾", ""}},
      // too long: blank, then the corner's half width (800 / 2) alone
      {{"記号", "N1      "}, {"階", " 1"}, {"左端部タイプ", " "}, {"左端部記号寸法", "        "}, {"右端部タイプ", "C"},
       {"右端部記号寸法", "N1      "}, {"芯寸法", "  400"}, {"梁巾", "     "}},
  };
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) expectRow(r[i], want[i], static_cast<int>(i + 1));
  // Exactly one message is expected, for the overlong foundation; the row is still stored.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "基礎長ｵｰﾊﾞｰﾌﾛｰ");
  EXPECT_EQ(prompt.shown[0].text, "連続基礎長が 99999以上です.  階：1 記号：N1");
}

// The files the plan calculation writes (its golden files) read end to end; values by hand.
TEST_F(FoundationImport, ThePlanCalculationsFiles) {
  tests::TempDir set;
  const auto golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc";
  // The readers look for files that start with the set name, so the golden files are copied under
  // the prefix P_. The folder holds just these two, so the run is prepared without the other
  // result files.
  std::filesystem::copy_file(golden / "基礎.csv", set.path() / "P_基礎.csv");
  std::filesystem::copy_file(golden / "連続基礎.csv", set.path() / "P_連続基礎.csv");
  load(set.path());
  const auto r = stored();
  // The first three rows are isolated footings, the rest continuous ones. An F end given as 0
  // takes nothing off the length, and the mark N1 of the corner end is stored unpadded here.
  const std::vector<Cells> want = {
      {{"記号", "F1      "}, {"階", " 1"}, {"ＩＤ", "    3"}, {"躯体区分", "  "}, {"型枠種別１", " "}, {"集計階", "  "}},
      {{"記号", "F2      "}, {"ＩＤ", "    2"}, {"勾配基礎短辺", "  600"}, {"勾配基礎長辺", "  650"}},
      {{"記号", "F1      "}, {"ＩＤ", "    1"}, {"型枠種別１", "2"}, {"集計階", "1F"}, {"躯体区分", "Ａ"}},
      {{"記号", "N1      "}, {"通り名", "X1-X2 Y1"}, {"左端部タイプ", "F"}, {"左端部記号寸法", "       0"}, {"右端部タイプ", "C"},
       {"右端部記号寸法", "N1"}, {"芯寸法", " 6000"}, {"躯体区分", "  "}, {"右端部小口型枠躯体区分", "  "}, {"梁巾", "  300"},
       {"左端部梁巾", ""}, {"右端部梁巾", "     "}},
      {{"通り名", "X2-X3 Y1"}, {"左端部タイプ", "F"}, {"左端部記号寸法", "     250"}, {"右端部タイプ", "E"},
       {"右端部記号寸法", "N8      "}, {"芯寸法", " 5750"}, {"型枠種別１", "1"}, {"型枠種別２", "2"},
       {"左端部小口型枠躯体区分", " L"}, {"右端部小口型枠躯体区分", " R"}, {"梁巾", "     "}},
      {{"通り名", "X2 Y1-Y2"}, {"左端部タイプ", "E"}, {"左端部記号寸法", "N1      "}, {"右端部タイプ", "F"},
       {"右端部記号寸法", "       0"}, {"芯寸法", " 3600"}, {"左端部梁巾", "     "}, {"右端部梁巾", ""}},
  };
  ASSERT_EQ(r.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) expectRow(r[i], want[i], static_cast<int>(i + 1));
}

TEST_F(FoundationImport, RowsCountAtMost255) {
  TextRecord line(kKisoFields);
  line[3] = "F1";
  line[4] = "F";
  // Equal lines share a row until its count reaches 255; the other 45 open a second one.
  run.kiso.assign(300, line);
  std::vector<B9Row> rows;
  Conv_CSV_B9(run, rows);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][5], "255");
  EXPECT_EQ(rows[1][5], " 45");
}

TEST_F(FoundationImport, FootingsOnFAreNotMergedWithAnEmptySummaryStorey) {
  TextRecord line(kKisoFields);
  line[3] = "F1";
  line[4] = "1";
  run.kiso.assign(2, line);
  // With the option on, the row holds F while the line's own summary storey is empty. The second
  // line therefore does not equal the first row and opens its own, although both lines are the
  // same.
  for (const bool onF : {false, true}) {
    run.options.foundationsOnF = onF;
    std::vector<B9Row> rows;
    Conv_CSV_B9(run, rows);
    ASSERT_EQ(rows.size(), onF ? 2u : 1u);
    EXPECT_EQ(rows[0][23], onF ? "F " : "  ");
    EXPECT_EQ(rows[0][5], onF ? "  1" : "  2");
  }
}

// Rows that did not merge can still hold the same stored values; a later footing equal to
// them is counted on the first such row, not the last one opened.
TEST_F(FoundationImport, AFootingIsCountedOnTheFirstRowItMatches) {
  struct Case {
    const char* what;
    bool onF;
    std::vector<std::pair<int, std::vector<const char*>>> field;  // field number, value per line
  };
  // In both cases the stored value differs from what the first two lines hold, F for empty text or
  // 1 for 12, so they stay apart. The third line holds the stored value itself and matches both
  // rows; the count must go to the first.
  const std::vector<Case> cases = {
      {"summary storey made F", true, {{18, {"", "", "F"}}}},
      {"form kind cut to its first letter", false, {{10, {"12", "12", "1"}}}},
  };
  for (const auto& c : cases) {
    run.options.foundationsOnF = c.onF;
    run.kiso.clear();
    for (int i = 0; i < 3; ++i) {
      TextRecord line(kKisoFields);
      // The ids differ and the third line still merges, so the id takes no part in the comparison.
      line[0] = std::to_string(i + 1);
      line[3] = "F1";
      line[4] = "1";
      for (const auto& [n, v] : c.field) line[static_cast<std::size_t>(n - 1)] = v[static_cast<std::size_t>(i)];
      run.kiso.push_back(line);
    }
    std::vector<B9Row> rows;
    Conv_CSV_B9(run, rows);
    ASSERT_EQ(rows.size(), 2u) << c.what;
    EXPECT_EQ(rows[0][5], "  2") << c.what;
    EXPECT_EQ(rows[1][5], "  1") << c.what;
  }
}

TEST_F(FoundationImport, AppendedAfterTheLargestKeyCutByBytes) {
  // The existing key 57 makes the new rows 58 and 59.
  p.row("基礎拾い", {{"キー", "57"}, {"記号", "KEPT"}});
  std::vector<B9Row> rows(2);
  rows[0][4] = "X12345678901234";  // 通り名: 12
  // Widths are counted in bytes, two for each Japanese character: 1 + 6 * 2 = 13 against a width
  // of 12. The last character would be cut in half, so 11 bytes are kept.
  rows[1][4] = "X通り通り通り";      // 13 bytes: cut before the character the width splits
  rows[0][2] = "基礎記号";          // four double-byte characters: the whole 8 bytes
  // A division of 1 is stored as blanks by the insert itself; 2 is kept.
  rows[0][27] = " 1";
  rows[1][27] = " 2";
  EXPECT_EQ(Ins_B9(p.conn(), rows), 2);
  const auto r = p.conn().query("SELECT * FROM 基礎拾い ORDER BY キー");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1].integer("キー"), 58);
  EXPECT_EQ(r[2].integer("キー"), 59);
  EXPECT_EQ(r[1].text("通り名"), "X12345678901");
  EXPECT_EQ(r[2].text("通り名"), "X通り通り通");
  EXPECT_EQ(r[1].text("記号"), "基礎記号");
  EXPECT_EQ(r[1].text("躯体区分"), "  ");
  EXPECT_EQ(r[2].text("躯体区分"), " 2");
  EXPECT_EQ(r[1].text("芯寸法"), "");  // an empty member is '' not Null
}

TEST(MemberItems, ByIdTheFirstOfItsFile) {
  MemberIndex index;
  // Ids are compared without their blanks, so " 9" and "9" are the same and the first, at position
  // 3, wins over the one at position 4.
  index.lists[MemberIndex::G] = {{"7", "G", "G1", "2", "", "", {}}, {"8", "B", "B1", "2", "", " 3", {}}, {" 9", "G", "G2", "2", "", "", {}},
                                 {"9", "G", "G3", "2", "", "", {}}};
  index.lists[MemberIndex::F2] = {{"11", "F2", "N1", "F", "", "", {"300"}}, {"12", "F2", "N1", "F", "", "", {""}}};
  index.lists[MemberIndex::C] = {{"9", "C", "C1", "1", "", "", {}}};
  const MemberItems items(index);
  const struct {
    // FB is looked up in the G list. C gives a blank INDEX although a C with id 9 exists. For 梁巾 a
    // member without a width gives five blanks, an unknown id a single one.
    const char *kind, *id, *item, *want;
  } cases[] = {{"G", "9", "INDEX", "3"}, {"FB", "9 ", "INDEX", "3"}, {"C", "9", "INDEX", " "}, {"S", "", "INDEX", " "},
               {"F2", "11", "梁巾", "300"}, {"F2", "12", "梁巾", "     "}, {"F2", "13", "梁巾", " "}, {"G", "9", "梁巾", " "}};
  for (const auto& c : cases) EXPECT_EQ(items.item(c.kind, c.id, c.item), c.want) << c.kind << " " << c.id << " " << c.item;
  // The division comes back trimmed when there is one, and as two blanks when it is empty or the
  // id is unknown. Id 70 must not match 7.
  EXPECT_EQ(items.kubun("G", "8"), "3");
  EXPECT_EQ(items.kubun("G", "7"), "  ");
  EXPECT_EQ(items.kubun("G", "70"), "  ");
}

// The import writes what the take-off screens read: the same columns at the same widths.
TEST(TakeoffWidths, AppendersMatchTheSheets) {
  const struct {
    takeoff::SheetId sheet;
    const std::vector<FixedColumn>& columns;
  } cases[] = {{takeoff::SheetId::B9, b9Columns()}, {takeoff::SheetId::G9, g9Columns()},
               {takeoff::SheetId::S7, s7Columns()}, {takeoff::SheetId::S8, s8Columns()}, {takeoff::SheetId::S9, s9Columns()}};
  for (const auto& c : cases) {
    const auto& sheet = takeoff::takeoffSheet(c.sheet);
    std::map<std::string, int> widths;
    for (const auto& s : shell::records::storedFields(sheet.layout)) widths[s.field->column] = s.field->width;
    // The code column is entered by hand with width 2, whatever the layout holds for it.
    widths[sheet.codeColumn] = 2;
    std::map<std::string, int> written;
    for (const auto& col : c.columns) written[col.name] = col.width;
    // Maps compare names and widths but not the order of the columns. A column missing on either
    // side fails as well as a wrong width.
    EXPECT_EQ(written, widths) << sheet.code;
  }
}

}  // namespace
}  // namespace estimator::plan_link::import
