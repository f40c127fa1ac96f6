// The stairs, parapet and misc-data lists' record maps and their codec: which marks are kept,
// how the mark, the element and the storeys are stored, which cells never reach the table, the
// fixed columns and the colour.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/lists/misc_data/misc_data_list.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/stairs/stair_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using estimator::lists::misc_data::miscDataTable;
using estimator::lists::parapet::parapetTable;
using estimator::lists::stairs::stairTable;

// A sheet line of `cells` cells with its code letters and the texts at their first cells.
std::u32string recordLine(const char* code, int cells, std::initializer_list<std::pair<int, const char*>> at = {}) {
  // The code letters fill cells 1 and 2, hence the two cells taken off the blanks; a code of
  // another length would give a line of the wrong size. Working in code points keeps one character
  // to one cell, full-width ones included.
  std::u32string r = rec::codePoints(code) + std::u32string(std::size_t(cells - 2), U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    // Cells count from 1. Nothing checks the end of the line, so a text must fit: "0001" at cell
    // 84 exactly fills a line of 87.
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

// Holds functions and not tables, so a table is fetched when a test calls for it and not while
// this array is initialised.
const common::ListTable& (*const kTables[])() = {&stairTable, &parapetTable, &miscDataTable};

TEST(StairParapetMiscRecords, EveryStoredFieldIsAColumnOfItsTable) {
  tests::ProjectCopy db;
  for (const auto table : kTables) {
    const common::ListTable& t = table();
    const auto fields = rec::storedFields(*t.layout);
    // The result carries its column names even when the table has no rows, so this compares the
    // layout with the real schema.
    const auto rows = db.conn().query("SELECT * FROM " + t.table);
    for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
    for (const auto& [column, value] : t.fixedColumns) EXPECT_GE(rows.columnIndex(column), 0) << column;
    // Every column but キー, 行色属性 and the fixed ones comes from the cells.
    EXPECT_EQ(fields.size() + t.fixedColumns.size() + 2, rows.columns().size()) << t.table;
  }
}

TEST(StairParapetMiscRecords, FieldsStopAtTheBlackCells) {
  // Index 1 is the second line of a mark. A null field means that text in a locked cell has no
  // column to go to.
  for (int c : estimator::lists::stairs::stairLockedCells(1))
    EXPECT_EQ(stairTable().layout->lines[1].fieldAt(c), nullptr) << "X2 " << c;
  for (int c : estimator::lists::parapet::parapetLockedCells(1))
    EXPECT_EQ(parapetTable().layout->lines[1].fieldAt(c), nullptr) << "R2 " << c;
  // The misc-data cells 73-79 hold no field.
  for (int c = 73; c <= 79; ++c) EXPECT_EQ(miscDataTable().layout->lines[0].fieldAt(c), nullptr) << c;
}

// One save: the sheet lines that go in, the number of marks kept, and values of the first mark.
// Where kept is 0, expected must stay empty, because the test reads marks[0] for each expected
// pair.
struct SaveCase {
  // Becomes part of the test's name, so it must be unique within the suite and made of letters and
  // digits.
  const char* name;
  const common::ListTable& (*table)();
  std::vector<std::u32string> rows;
  std::vector<std::pair<const char*, const char*>> expected;  // column → value of the first kept mark
  std::size_t kept;
};

class ListSave : public testing::TestWithParam<SaveCase> {};

// The stairs heading names the flight's section (断面寸法 over 踏面, 蹴上, 厚), the zig-zag bars
// イナズマ筋 and the bars in the wall (壁内補強筋 over 縦補強筋 and 斜補強筋).
TEST(StairParapetMiscRecords, TheStairsHeadingNamesItsGroups) {
  // Flattens each caption to "first-last text", so a single comparison checks both the wording and
  // the cells it spans.
  std::vector<std::string> found;
  for (const auto& line : estimator::lists::stairs::stairHeading())
    for (const auto& c : line) found.push_back(std::to_string(c.first) + "-" + std::to_string(c.last) + " " + c.text);
  const auto has = [&](const char* caption) { return std::find(found.begin(), found.end(), caption) != found.end(); };
  for (const char* c : {"17-25 断面寸法", "17-19 踏面", "20-22 蹴上", "23-25 厚", "33-38 イナズマ筋", "49-59 壁内補強筋",
                        "49-55 縦補強筋", "56-59 斜補強筋"})
    EXPECT_TRUE(has(c)) << c;
  // The caption must be in full-width characters; the half-width spelling is a different string
  // and must not appear.
  EXPECT_FALSE(has("33-38 ｲﾅｽﾞﾏ筋"));
}

TEST_P(ListSave, KeptMarksAndTheirValues) {
  const SaveCase& c = GetParam();
  const common::ListTable& t = c.table();
  // The empty last argument passes no colours. The marks are then keyed 1, 2, 3 without gaps,
  // whatever lines were dropped between them.
  const auto marks = common::listMarksFromRows(t, c.rows, {});
  ASSERT_EQ(marks.size(), c.kept);
  for (std::size_t i = 0; i < marks.size(); ++i) EXPECT_EQ(marks[i].key, int(i) + 1);
  for (auto [column, value] : c.expected) EXPECT_EQ(common::markValue(t, marks[0], column), value) << column;
}

// Blank lines to fill out the cases. A stair or parapet mark takes a pair of lines, a misc-data
// mark just one.
const std::u32string X2 = recordLine("X2", 87);
const std::u32string R2 = recordLine("R2", 83);
const std::u32string Z1 = recordLine("Z1", 83);
// A pair is dropped when it holds nothing but a SEQ or text in spare cells, yet one value on its
// second line keeps it. With data in pairs one and four, the fourth becomes key 2. Storeys are
// compared after alignment: "3 " and " 3" are the same, so the second is blanked, while B1 and "
// 1" both stay. Bars are cut by cell: "D13200" at cell 27 gives D, 13 and 200. In "Ａ9" the
// full-width letter turns blank and the 9 then moves to the left. The blank inside "1 5" is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListSave,
    testing::Values(
        SaveCase{"X1MarksOneAndFour",
                 &stairTable,
                 {recordLine("X1", 87, {{3, "K1"}}), X2, recordLine("X1", 87), X2, recordLine("X1", 87), X2, recordLine("X1", 87, {{3, "K4"}}), X2},
                 {{"記号", "K1      "}},
                 2},
        SaveCase{"X1SeqAlone", &stairTable, {recordLine("X1", 87, {{84, "0001"}}), X2}, {}, 0},
        SaveCase{"X1FormworkOnly", &stairTable, {recordLine("X1", 87), recordLine("X2", 87, {{15, "1"}})}, {{"記号", "        "}, {"型枠種別", "1"}}, 1},
        SaveCase{"X1MarkLeftAligned", &stairTable, {recordLine("X1", 87, {{3, " A1"}}), X2}, {{"記号", "A1      "}}, 1},
        SaveCase{"X1StoreyRepeat", &stairTable, {recordLine("X1", 87, {{3, "K"}, {11, "3 "}, {13, " 3"}}), X2}, {{"階１", " 3"}, {"階２", "  "}}, 1},
        SaveCase{"X1StoreyName", &stairTable, {recordLine("X1", 87, {{3, "K"}, {11, "B1"}, {13, "1 "}}), X2}, {{"階１", "B1"}, {"階２", " 1"}}, 1},
        SaveCase{"X1Bars",
                 &stairTable,
                 {recordLine("X1", 87, {{3, "K"}, {17, "250"}, {27, "D13200"}, {52, " 90"}, {82, "K "}}),
                  recordLine("X2", 87, {{27, "D10150"}, {79, "300"}, {82, "1"}})},
                 {{"踏面", "250"}, {"通し筋上材種", "D"}, {"通し筋上径", "13"}, {"通し筋上ピッチ", "200"},
                  {"縦補強１長さ", " 90"}, {"集計部位", "K "}, {"通し筋下ピッチ", "150"}, {"長辺下ピッチ", "300"}, {"記号印刷", "1"}},
                 1},
        SaveCase{"X1FullWidthIsBlank", &stairTable, {recordLine("X1", 87, {{3, "Ａ9"}}), X2}, {{"記号", "9       "}}, 1},
        SaveCase{"R1PrintMarkOnly", &parapetTable, {recordLine("R1", 83), recordLine("R2", 83, {{77, "1"}})}, {{"記号印刷", "1"}}, 1},
        SaveCase{"R1SpareCell79", &parapetTable, {recordLine("R1", 83, {{79, "X"}}), R2}, {}, 0},
        SaveCase{"R1StoreyRepeat", &parapetTable, {recordLine("R1", 83, {{3, "P1"}, {11, "3 "}, {13, " 3"}}), R2}, {{"階１", " 3"}, {"階２", "  "}}, 1},
        SaveCase{"R1StoreyName", &parapetTable, {recordLine("R1", 83, {{3, "P1"}, {11, "b1"}}), R2}, {{"階１", "B1"}}, 1},
        SaveCase{"R1MarkLeftAligned", &parapetTable, {recordLine("R1", 83, {{3, " AB"}}), R2}, {{"記号", "AB      "}}, 1},
        SaveCase{"R1Bars",
                 &parapetTable,
                 {recordLine("R1", 83, {{3, "P"}, {18, "  15"}, {42, "D1012"}, {64, "3"}, {65, " 350"}}),
                  recordLine("R2", 83, {{26, " 50"}, {55, "40D"}, {58, " 35"}, {73, "D13"}})},
                 {{"厚", "  15"}, {"横筋１材種", "D"}, {"横筋１径", "10"}, {"横筋１本数", "12"}, {"アゴ縦筋タイプ", "3"},
                  {"アゴ縦筋長さ", " 350"}, {"アゴ巾２", " 50"}, {"定着縦", "40D"}, {"定着アゴ縦", " 35"}, {"コーナー２径", "13"}},
                 1},
        SaveCase{"Z1RowsOneFiveNine",
                 &miscDataTable,
                 {recordLine("Z1", 83, {{3, "F"}}), Z1, Z1, Z1, recordLine("Z1", 83, {{5, "M5"}}), Z1, Z1, Z1, recordLine("Z1", 83, {{5, "M9"}})},
                 {{"部位", "F "}},
                 3},
        SaveCase{"Z1ElementUpper", &miscDataTable, {recordLine("Z1", 83, {{3, "ab"}})}, {{"部位", "AB"}}, 1},
        SaveCase{"Z1ElementLeft", &miscDataTable, {recordLine("Z1", 83, {{3, " b"}})}, {{"部位", "B "}}, 1},
        SaveCase{"Z1SpareAndSeqOnly", &miscDataTable, {recordLine("Z1", 83, {{73, "ABCDEFG"}, {80, "0001"}})}, {}, 0},
        SaveCase{"Z1StoreysAndLaps",
                 &miscDataTable,
                 {recordLine("Z1", 83, {{3, "F"}, {13, "1 "}, {15, " 1"}, {63, "1 5"}, {71, " 2"}})},
                 {{"階１", " 1"}, {"階２", "  "}, {"継手箇所", "1 5"}, {"倍数", " 2"}},
                 1}),
    [](const testing::TestParamInfo<SaveCase>& i) { return std::string(i.param.name); });

TEST(StairParapetMiscTables, SaveAndLoadWithTheFixedColumnsAndTheColour) {
  tests::ProjectCopy db;
  struct Case {
    const common::ListTable& (*table)();
    std::vector<std::u32string> rows;
  };
  const Case cases[] = {
      {&stairTable, {recordLine("X1", 87, {{3, "K1"}, {17, "250"}}), recordLine("X2", 87, {{15, "0"}})}},
      {&parapetTable, {recordLine("R1", 83, {{3, "P1"}, {18, " 150"}}), recordLine("R2", 83, {{77, "1"}})}},
      {&miscDataTable, {recordLine("Z1", 83, {{3, "F"}, {5, "M1"}, {18, " 1000"}})}},
  };
  // The three tables share one database. An ASSERT leaves the whole test, so a failure in one
  // table means that those after it are not tried; the trace says which table it was.
  for (const Case& c : cases) {
    const common::ListTable& t = c.table();
    SCOPED_TRACE(t.table);
    // The single colour belongs to the single mark, even where that mark is made of two lines.
    const auto marks = common::listMarksFromRows(t, c.rows, {std::int32_t(255)});
    ASSERT_EQ(marks.size(), 1u);
    common::writeListTable(db.conn(), t, marks);
    const auto r = db.conn().query("SELECT * FROM " + t.table);
    ASSERT_EQ(r.size(), 1u);
    // These values come from the table's description and not from the sheet lines, so
    // writeListTable has to add them itself.
    for (const auto& [column, value] : t.fixedColumns) EXPECT_EQ(r[0].text(column), value) << column;
    EXPECT_EQ(r[0].integer("行色属性"), 255);
    const auto back = common::readListTable(db.conn(), t);
    ASSERT_EQ(back.size(), 1u);
    // What is read back must equal what was saved, padding blanks included. Encoding both then
    // shows that they also give the same sheet lines.
    EXPECT_EQ(back[0].values, marks[0].values);
    EXPECT_EQ(rec::encodeRecord(*t.layout, back[0].values), rec::encodeRecord(*t.layout, marks[0].values));
  }
}

}  // namespace
