// The wall and basement-wall lists' record maps and their codec: which marks are kept, how the
// mark and the storeys are stored, which cells never reach the table, the row colour.
#include <gtest/gtest.h>

#include "estimator/lists/wall/wall_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::wall;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// A sheet line of `cells` cells with its code letters and the texts at their first cells.
std::u32string listLine(const char* code, int cells, std::initializer_list<std::pair<int, const char*>> at = {}) {
  // The two code letters and cells - 2 blanks make up the full length, 100 for the wall list and
  // 87 for the basement list, so the code must have exactly two characters.
  std::u32string r = rec::codePoints(code) + std::u32string(std::size_t(cells - 2), U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(WallRecords, EveryStoredFieldIsAColumnOfItsTable) {
  tests::ProjectCopy db;
  for (const WallListKind* kind : {&wallList(), &basementWallList()}) {
    // Each stored field must name a real column, and the total must match the table's as well, so
    // a column that neither the cells nor the fixed values fill is caught.
    const auto fields = rec::storedFields(*kind->layout);
    const auto rows = db.conn().query(std::string("SELECT * FROM ") + kind->caption);
    for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
    // Every column but キー, 行色属性 and the fixed ones comes from the cells.
    EXPECT_EQ(fields.size() + kind->table->fixedColumns.size() + 2, rows.columns().size()) << kind->caption;
  }
}

TEST(WallRecords, FieldsStopAtTheBlackCells) {
  // Locked cells are listed per line, 0 or 1, and numbered from 1. A field over such a cell would
  // take its content into the table, so fieldAt has to return null there.
  for (const auto& [kind, locked] : {std::pair{&wallList(), &wallLockedCells}, {&basementWallList(), &basementWallLockedCells}})
    for (int l = 0; l < 2; ++l)
      for (int c : locked(l)) EXPECT_EQ(kind->layout->lines[std::size_t(l)].fieldAt(c), nullptr) << kind->caption << " " << c;
}

struct SaveCase {
  const char* name;
  std::vector<std::u32string> rows;
  std::vector<std::pair<const char*, const char*>> expected;  // column → value of the first kept mark
  std::size_t kept;
};

class WallSave : public testing::TestWithParam<SaveCase> {};

TEST_P(WallSave, KeptMarksAndTheirValues) {
  const SaveCase& c = GetParam();
  const auto marks = common::listMarksFromRows(wallTable(), c.rows, {});
  // Stops here on a wrong count, because marks[0] is read below; a case that keeps no mark must
  // therefore list no expected values.
  ASSERT_EQ(marks.size(), c.kept);
  // Keys run from 1 over the kept marks without gaps: when marks one and three are kept, the third
  // gets key 2.
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i].key, int(i) + 1);
  for (auto [column, value] : c.expected) EXPECT_EQ(common::markValue(wallTable(), marks[0], column), value) << column;
}

const std::u32string kListW2 = listLine("W2", 100);
// The values show the stored form: a mark is moved left and padded to 8 cells, a storey is moved
// right in 2 and put in upper case, and a second storey equal to the first is blanked (1 and 1
// give " 1" and two blanks). A full-width character becomes a blank before the alignment, so Ａ9 is
// stored as 9 and seven blanks. SEQ alone does not make a mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, WallSave,
    testing::Values(
        SaveCase{"MarksOneAndThree",
                 {listLine("W1", 100, {{3, "A1"}}), kListW2, listLine("W1", 100), kListW2, listLine("W1", 100, {{3, "A3"}}), kListW2},
                 {{"記号", "A1      "}},
                 2},
        SaveCase{"SeqAlone", {listLine("W1", 100, {{97, "0001"}}), kListW2}, {}, 0},
        // The second row's cells past 記号印刷 hold no field and make no mark.
        SaveCase{"SecondRowPastItsFields", {listLine("W1", 100), listLine("W2", 100, {{96, "XXXXX"}})}, {}, 0},
        SaveCase{"SecondRowOnly", {listLine("W1", 100), listLine("W2", 100, {{3, " 150"}})}, {{"記号", "        "}, {"厚", " 150"}}, 1},
        SaveCase{"MarkLeftAligned", {listLine("W1", 100, {{5, "AB"}}), kListW2}, {{"記号", "AB      "}}, 1},
        SaveCase{"StoreysOfOneDigit", {listLine("W1", 100, {{3, "W1"}, {11, "1"}, {13, "1"}}), kListW2}, {{"階１", " 1"}, {"階２", "  "}}, 1},
        SaveCase{"StoreyName", {listLine("W1", 100, {{3, "W1"}, {11, "b1"}, {13, "3"}}), kListW2}, {{"階１", "B1"}, {"階２", " 3"}}, 1},
        SaveCase{"FullWidthIsBlank", {listLine("W1", 100, {{3, "Ａ9"}}), kListW2}, {{"記号", "9       "}}, 1},
        SaveCase{"Apostrophe", {listLine("W1", 100, {{3, "W'1"}}), kListW2}, {{"記号", "W'1     "}}, 1},
        SaveCase{"AnchorageAndCaps",
                 {listLine("W1", 100, {{3, "W"}, {74, " 40"}, {91, "  35"}, {95, "KA"}}), listLine("W2", 100, {{81, "1"}, {95, "1"}})},
                 {{"縦筋上定着長さ１", " 40"}, {"キャップ定着長さ", "  35"}, {"集計部位", "KA"}, {"縦筋梁成", "1"}, {"記号印刷", "1"}},
                 1}),
    [](const testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

TEST(WallTable, SavesAndLoadsInOneTransactionWithItsColour) {
  tests::ProjectCopy db;
  // D10 from cell 17 spans two fields, the grade D in cell 17 and the diameter 10 in cells 18 and
  // 19, which are checked as separate columns.
  const auto marks = common::listMarksFromRows(
      wallTable(), {listLine("W1", 100, {{3, "W18"}, {17, "D10"}}), listLine("W2", 100, {{3, " 180"}}), listLine("W1", 100, {{3, "W20"}}), kListW2},
      {std::int32_t(255), std::nullopt});
  common::writeListTable(db.conn(), wallTable(), marks);
  const auto r = db.conn().query("SELECT 区分Ｗ１, 区分Ｗ２, 空白１, 空白２, 縦筋外材種１, 縦筋外径１, 行色属性 FROM 壁リスト ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text("区分Ｗ１"), "W1");
  EXPECT_EQ(r[0].text("区分Ｗ２"), "W2");
  EXPECT_EQ(r[0].text("空白２"), "  ");
  EXPECT_EQ(r[0].text("縦筋外材種１"), "D");
  EXPECT_EQ(r[0].text("縦筋外径１"), "10");
  EXPECT_EQ(r[0].integer("行色属性"), 255);
  // A mark without a colour is stored as NULL, which keeps it apart from a colour whose number is
  // 0.
  EXPECT_TRUE(platform::db::isNull(r[1]["行色属性"]));
  const auto back = common::readListTable(db.conn(), wallTable());
  ASSERT_EQ(back.size(), 2u);
  // Equality covers the padding too, so blanks at either end have to survive the database.
  EXPECT_EQ(back[0].values, marks[0].values);
  EXPECT_EQ(back[0].colour, 255);
}

TEST(BasementWallSave, CodeLettersPrintMarkAndStoreys) {
  tests::ProjectCopy db;
  const std::u32string W4 = listLine("W4", 87);
  // Of three marks the middle one is dropped, so the third is stored with key 2. In the first, "1
  // " and " 1" are the same storey once both are right-aligned, which is why 階２ ends up blank.
  const auto marks = common::listMarksFromRows(
      basementWallTable(),
      {listLine("X3", 87, {{3, "  EW1"}, {11, "1 "}, {13, " 1"}}), listLine("W4", 87, {{3, " 150"}}),  // a foreign code letter
       listLine("W3", 87, {{84, "0002"}}), W4,                                                      // SEQ alone: dropped
       listLine("W3", 87), listLine("W4", 87, {{82, "1"}})},                                              // 記号印刷 alone: kept
      {});
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(common::markValue(basementWallTable(), marks[0], "記号"), "EW1     ");
  EXPECT_EQ(common::markValue(basementWallTable(), marks[0], "階１"), " 1");
  EXPECT_EQ(common::markValue(basementWallTable(), marks[0], "階２"), "  ");
  EXPECT_EQ(common::markValue(basementWallTable(), marks[1], "記号印刷"), "1");
  EXPECT_EQ(marks[1].key, 2);
  common::writeListTable(db.conn(), basementWallTable(), marks);
  const auto r = db.conn().query("SELECT 区分Ｗ３, 区分Ｗ４, 空白１, 厚 FROM 地下壁リスト ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  // The sheet line said X3, but the column gets W3: the stored code letters do not come from the
  // sheet.
  EXPECT_EQ(r[0].text("区分Ｗ３"), "W3");
  EXPECT_EQ(r[0].text("区分Ｗ４"), "W4");
  EXPECT_EQ(r[0].text("空白１"), "  ");
  EXPECT_EQ(r[0].text("厚"), " 150");
}

TEST(BasementWallRecord, TheInnerFaceSharesTheOuterFacesCells) {
  const rec::RecordLayout& l = basementWallRecordLayout();
  // Cells count from 1. The same cell must hold an outer-face field in W3 and an inner-face field
  // of equal width in W4.
  for (int c : {19, 25, 37, 55, 56, 62, 66, 72}) {
    const rec::RecordField* outer = l.lines[0].fieldAt(c);
    const rec::RecordField* inner = l.lines[1].fieldAt(c);
    ASSERT_TRUE(outer && inner) << c;
    EXPECT_EQ(outer->width, inner->width) << c;
    EXPECT_NE(outer->column.find("外"), std::string::npos) << outer->column;
    EXPECT_NE(inner->column.find("内"), std::string::npos) << inner->column;
  }
}

}  // namespace
