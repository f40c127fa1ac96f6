// The sleeve list: the screen's grid rows and input boxes ⇄ スリーブリスト.
#include <gtest/gtest.h>

#include "estimator/lists/sleeve/sleeve_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::sleeve;

// Builds a grid row from pairs of grid column and text. Columns count from 1 while the row is
// indexed from 0, so {2, "S1"} lands in r[1]; a column of 0 would wrap to a huge index. Cells that
// are not listed keep their default.
SleeveRow row(std::initializer_list<std::pair<int, const char*>> cells) {
  SleeveRow r;
  for (const auto& [col, text] : cells) r[std::size_t(col - 1)] = text;
  return r;
}

// Ties the two numberings together: grid column 42 is cols[41]. The size is an ASSERT because the
// lines after it index up to 46.
TEST(SleeveColumns, FortySevenInGridOrderNamingEveryTableColumn) {
  const auto& cols = sleeveColumns();
  ASSERT_EQ(cols.size(), 47u);
  for (std::size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i].gridColumn, int(i) + 1);
  EXPECT_STREQ(cols[41].column, "他筋４材種");
  EXPECT_STREQ(cols[44].column, "他筋４本数");
  EXPECT_STREQ(cols[46].column, "集計外構");
}

// Rows 2, 5 and 9 of ten hold data and become keys 1, 2 and 3, so a key follows the order of the
// kept rows and not the grid position.
TEST(SleeveRows, OnlyRowsWithDataAreSavedAndNumberedInGridOrder) {
  std::vector<SleeveRow> rows(10);
  rows[1] = row({{2, "S1"}});
  rows[4] = row({{47, "81"}});  // only the exterior-works code
  rows[8] = row({{2, "S3"}, {7, " 150"}, {12, "6"}});
  // The row number, SEQ, key, code and colour never count.
  rows[6] = row({{1, "7"}, {3, "12"}, {4, "5"}, {5, "G5"}, {46, "255"}});
  const auto marks = sleeveMarksFromGrid(rows);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(marks[1].key, 2);
  EXPECT_EQ(marks[1].value("記号"), "");
  EXPECT_EQ(marks[1].value("集計外構"), "81");
  EXPECT_EQ(marks[2].key, 3);
  EXPECT_EQ(marks[2].value("直径"), "150");
  // Cells are brought to their stored form on the way out: the typed "6" gains a leading blank,
  // and the empty cells below come out as blanks of their column's width, two and four here.
  EXPECT_EQ(marks[2].value("斜筋径"), " 6");
  EXPECT_EQ(marks[2].value("縦筋径"), "  ");
  EXPECT_EQ(marks[2].value("斜筋定着長さ"), "    ");
  // The row gave nothing in column 5, so this code is supplied by the conversion rather than read
  // from the grid.
  EXPECT_EQ(marks[2].value("区分Ｇ５"), "G5");
  EXPECT_EQ(marks[2].colour, std::nullopt);
}

TEST(SleeveRows, EmptyTableShowsFiftyRowsAndThreeMarks52) {
  const auto empty = sleeveGridRows({});
  ASSERT_EQ(empty.size(), 50u);
  EXPECT_EQ(empty[49][0], "50");
  SleeveMark m;
  // The same mark is used three times, so all three rows carry key 1. The check on three[2][3]
  // below therefore proves that grid column 4 shows the mark's key and not the row's position,
  // which would be 3.
  m.key = 1;
  m.values = {{"記号", "S1"}};
  const auto three = sleeveGridRows({m, m, m});
  // Three marks give 52 rows, not 50, so the grid grows with the marks even while they would still
  // fit in fifty rows.
  ASSERT_EQ(three.size(), 52u);
  EXPECT_EQ(three[2][1], "S1");
  EXPECT_EQ(three[2][3], "1");
  EXPECT_EQ(three[2][45], "");  // no colour
  EXPECT_EQ(three[51][0], "52");
}

struct BoxCase {
  const char* column;
  const char* box;
  const char* cell;
};

class SleeveBoxes : public ::testing::TestWithParam<BoxCase> {};

// The column is looked up by name first. The ASSERT stops the case on an unknown name before the
// pointer is dereferenced.
TEST_P(SleeveBoxes, WriteTheirCellsByColumn) {
  const BoxCase& c = GetParam();
  const SleeveColumn* col = sleeveColumn(c.column);
  ASSERT_TRUE(col) << c.column;
  EXPECT_EQ(cellFromBox(*col, c.box), c.cell) << c.column;
}

// The cases cover each way a box becomes a cell. A mark loses its leading blank and is filled to
// eight on the right; numbers and lengths are filled on the left, so "40D" becomes " 40D". An
// entry is cut to its code: "A:SD295" gives "A" and "81 駐車場" gives "81". An empty box still writes
// blanks of the column's width, one for the material and two for the exterior-works code.
INSTANTIATE_TEST_SUITE_P(Columns, SleeveBoxes,
                         ::testing::Values(BoxCase{"記号", " S1", "S1      "}, BoxCase{"直径", "150", " 150"},
                                           BoxCase{"斜筋径", "6", " 6"}, BoxCase{"斜筋定着長さ", "40D", " 40D"},
                                           BoxCase{"上縦筋ピッチ", "50", " 50"}, BoxCase{"他筋１本数", "4", " 4"},
                                           BoxCase{"斜筋本数", "2", "2"}, BoxCase{"斜筋材種", "A:SD295", "A"},
                                           BoxCase{"斜筋材種", "", " "}, BoxCase{"集計外構", "81 駐車場", "81"},
                                           BoxCase{"集計外構", "", "  "}, BoxCase{"形状コード", "A", "A"}));

TEST(SleeveBoxes, ShowTheirCellsTrimmedAndMaterialsAsEntries) {
  EXPECT_EQ(boxFromCell(*sleeveColumn("直径"), " 150"), "150");
  // The bar size keeps its leading blank in the box, unlike the diameter above, where " 150" is
  // shown as "150".
  EXPECT_EQ(boxFromCell(*sleeveColumn("斜筋径"), " 6"), " 6");
  EXPECT_EQ(boxFromCell(*sleeveColumn("記号"), "   "), "");
  const std::vector<std::string> entries = {"A:SD295", "B:SD345"};
  // A material cell holds just the code, so the entry is found by the part before its colon. A
  // code without an entry comes back as it is, and a blank cell gives empty text.
  EXPECT_EQ(materialEntry(entries, "B"), "B:SD345");
  EXPECT_EQ(materialEntry(entries, "Z"), "Z");  // not selected: the bare code
  EXPECT_EQ(materialEntry(entries, " "), "");
}

// GoogleTest builds a new fixture object for each test, so each test works on its own ProjectCopy,
// and a trigger created in one does not reach the other.
class SleeveTable : public ::testing::Test {
 protected:
  tests::ProjectCopy db;
};

TEST_F(SleeveTable, MarksLoadAsSavedAndANullColourStaysNull) {
  // Key 2 is inserted before key 1, so the checks below also prove that reading orders by key. The
  // doubled quote is SQL's escape for the single one in S'1.
  db.conn().exec("INSERT INTO スリーブリスト (キー, 記号, 直径, 斜筋径, 行色属性, 集計外構) VALUES "
                 "(2, 'S2', '150', ' 6', NULL, NULL), (1, 'S''1', '200', '10', 255, '81')");
  const auto marks = readSleeveList(db.conn());
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].value("記号"), "S'1");
  const auto rows = sleeveGridRows(marks);
  EXPECT_EQ(rows[1][45], "");  // a Null colour shows nothing
  EXPECT_EQ(rows[0][45], "255");
  // Sends the marks through the grid and back into the table. The Null colour passes as an empty
  // cell and must be Null again, whereas the Null 集計外構 comes back as two blanks and 区分Ｇ５, which
  // the INSERT left out, is filled with G5.
  writeSleeveList(db.conn(), sleeveMarksFromGrid(rows));
  const auto saved = db.conn().query("SELECT キー, 記号, 区分Ｇ５, 行色属性, 集計外構, 斜筋径 FROM スリーブリスト ORDER BY キー");
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].text("記号"), "S'1");
  EXPECT_EQ(saved[0].integer("行色属性"), 255);
  EXPECT_TRUE(platform::db::isNull(saved[1]["行色属性"]));
  EXPECT_EQ(saved[1].text("集計外構"), "  ");
  EXPECT_EQ(saved[1].text("区分Ｇ５"), "G5");
  EXPECT_EQ(saved[1].text("斜筋径"), " 6");
}

TEST_F(SleeveTable, AFailedSaveLeavesTheTableAsItWas) {
  std::vector<SleeveRow> rows = {row({{2, "OLD"}})};
  writeSleeveList(db.conn(), sleeveMarksFromGrid(rows));
  // The trigger makes the second of the two new marks fail. In SQLite, RAISE(ABORT) undoes just
  // the statement that failed, so OLD can survive alone only if the save as a whole, with its
  // removal of the old rows and the insert of NEW, is rolled back.
  db.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON スリーブリスト WHEN NEW.記号 = 'BAD' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  rows = {row({{2, "NEW"}}), row({{2, "BAD"}})};
  EXPECT_THROW(writeSleeveList(db.conn(), sleeveMarksFromGrid(rows)), std::exception);
  const auto marks = readSleeveList(db.conn());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("記号"), "OLD");
}

}  // namespace

namespace {

using namespace estimator::lists::sleeve;

// Makes n rows with mark S1, S2 and so on in column 2 and the matching SEQ in column 3, then has
// numberRows fill column 1. Since mark and SEQ record where a row began, a test can tell a moved
// row from a renumbered one.
std::vector<SleeveRow> marked(int n) {
  std::vector<SleeveRow> rows(static_cast<std::size_t>(n));
  for (int r = 0; r < n; ++r) {
    rows[std::size_t(r)][1] = "S" + std::to_string(r + 1);
    rows[std::size_t(r)][2] = std::to_string(r + 1);
  }
  numberRows(rows);
  return rows;
}

TEST(SleeveCommands, AddInsertCopyAndDelete) {
  std::vector<SleeveRow> rows = marked(50);
  addSleeveRows(rows);
  ASSERT_EQ(rows.size(), 100u);
  EXPECT_EQ(rows[99][0], "100");

  rows = marked(52);
  // Both bounds count from 1 and are included. Rows 3 to 5 leave 49 of 52, and one empty row is
  // added to return to fifty; S6 moves up to row 3 and is renumbered.
  deleteSleeveRows(rows, 3, 5);
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[2][1], "S6");
  EXPECT_EQ(rows[2][0], "3");
  rows = marked(50);
  deleteSleeveRows(rows, 7, 7);
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[49][1], "");  // an empty row came back at the end

  rows = marked(52);
  // The range gives both place and count: 4 to 6 puts three blank rows in front of row 4, so S4
  // moves to row 7.
  insertBlankSleeveRows(rows, 4, 6);
  ASSERT_EQ(rows.size(), 55u);
  EXPECT_EQ(rows[3][1], "");
  EXPECT_EQ(rows[6][1], "S4");

  rows = marked(52);
  const auto copied = copySleeveRows(rows, 2, 3);
  // The copies go in front of row 10, so S2 and S3 become rows 10 and 11 and the total rises from
  // 52 to 54.
  insertCopiedSleeveRows(rows, 10, copied);
  ASSERT_EQ(rows.size(), 54u);
  EXPECT_EQ(rows[9][1], "S2");
  EXPECT_EQ(rows[10][1], "S3");
  EXPECT_EQ(rows[9][2], "");  // a copy has no SEQ of its own
  EXPECT_EQ(rows[9][0], "10");
  EXPECT_EQ(rows[1][2], "2");  // the original keeps its SEQ
}

TEST(SleeveCommands, SeqSearchComparesTrimmedText) {
  std::vector<SleeveRow> rows = marked(20);
  rows[11][2] = "  12";
  rows[5][2] = "0012";
  // The result is a row number counted from 1, with 0 for not found. Row 6 holds "0012" and comes
  // before row 12, so a comparison by number would wrongly answer 6 here.
  EXPECT_EQ(findSleeveSeq(rows, "12"), 12);
  EXPECT_EQ(findSleeveSeq(rows, "0012"), 6);
  rows[5][2] = "6";
  EXPECT_EQ(findSleeveSeq(rows, "0012"), 0);
  EXPECT_EQ(findSleeveSeq(rows, ""), 0);
}

}  // namespace
