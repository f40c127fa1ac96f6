// The opening list's record map and codec, and where "建具作成" puts the marks the wall take-off
// names.
#include <gtest/gtest.h>

#include "estimator/lists/opening/opening_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::opening;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// One sheet row of 60 cells. The mark fills cells 3 to 10, the shape 11 and 12, four dimensions of
// six cells each 13 to 36, and SEQ starts at 57. Cells count from 1, and each text has to fit
// before the end of the row.
std::u32string listRow(std::initializer_list<std::pair<int, const char*>> at = {}) {
  std::u32string r = U"W5" + std::u32string(58, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(OpeningRecord, EveryStoredFieldIsAColumnOfTheTable) {
  tests::ProjectCopy db;
  const auto fields = rec::storedFields(openingRecordLayout());
  const auto rows = db.conn().query("SELECT * FROM 建具開口リスト");
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
  // The count closes the check from the other side: a column added to the table but not to the
  // layout would make the numbers differ.
  EXPECT_EQ(fields.size() + 3, rows.columns().size());  // キー, 区分Ｗ５, 行色属性
}

TEST(OpeningSave, KeptRowsAndTheirValues) {
  const auto marks = common::listMarksFromRows(openingTable(),
                                               {
                                                   listRow({{57, "0001"}}),                      // SEQ alone: dropped
                                                   listRow({{5, "AW1"}}),                        // a mark without dimensions
                                                   listRow({{11, " 3"}}),                        // a shape alone is kept
                                                   listRow({{13, "   900"}, {19, "  2000"}}),    // dimensions without a mark
                                               },
                                               {std::nullopt, std::int32_t(65280)});
  // Four rows go in and three come out. The colours given are fewer than the rows, which is
  // accepted.
  ASSERT_EQ(marks.size(), 3u);
  // Typed from cell 5, two cells into the field, the mark is stored from its left edge and filled
  // to eight.
  EXPECT_EQ(common::markValue(openingTable(), marks[0], "記号"), "AW1     ");
  EXPECT_EQ(common::markValue(openingTable(), marks[0], "寸法Ｗ"), "      ");
  EXPECT_EQ(common::markValue(openingTable(), marks[1], "建具形状"), " 3");
  EXPECT_EQ(common::markValue(openingTable(), marks[2], "寸法Ｈ"), "  2000");
  // Keys number the kept rows without gaps: the fourth sheet row gets key 3, because the first was
  // dropped.
  EXPECT_EQ(marks[2].key, 3);
  // Text typed only into the spare cells 37-56 would be stored as nothing: the save is refused.
  EXPECT_THROW(common::listMarksFromRows(openingTable(), {listRow({{40, "X"}})}, {}), common::UnstorableMark);
}

TEST(OpeningTable, SavesAndLoadsInOneTransaction) {
  tests::ProjectCopy db;
  const auto marks = common::listMarksFromRows(openingTable(), {listRow({{3, "SD1"}, {11, " 1"}, {13, "   800"}})}, {std::int32_t(255)});
  common::writeListTable(db.conn(), openingTable(), marks);
  const auto r = db.conn().query("SELECT 区分Ｗ５, 建具形状, 寸法Ｗ, 行色属性 FROM 建具開口リスト");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("区分Ｗ５"), "W5");
  EXPECT_EQ(r[0].text("建具形状"), " 1");
  EXPECT_EQ(r[0].text("寸法Ｗ"), "   800");
  EXPECT_EQ(r[0].integer("行色属性"), 255);
  // What is read back has to equal what was written, blanks included.
  EXPECT_EQ(common::readListTable(db.conn(), openingTable())[0].values, marks[0].values);
}

// `rows` is the sheet as it stands, `marks` what the take-off names, and `expected` the sheet row,
// counted from 1, for each mark added.
struct PlaceCase {
  const char* name;
  std::vector<std::u32string> rows;
  std::vector<std::string> marks;
  std::vector<std::pair<int, std::string>> expected;
};

class PlaceOpenings : public testing::TestWithParam<PlaceCase> {};

TEST_P(PlaceOpenings, AfterTheLastUsedRowOnceEach) {
  const PlaceCase& c = GetParam();
  std::vector<std::pair<int, std::string>> got;
  // Turned into pairs, which can be compared with the expected list directly.
  for (const NewOpening& o : placeMissingOpenings(c.rows, c.marks)) got.emplace_back(o.row, o.mark);
  EXPECT_EQ(got, c.expected);
}

// A mark is the same with or without trailing blanks, and one of ten characters is cut to the
// eight its field holds. In AfterADimension the last used row is 3, so the new mark goes to row 4
// although row 2 is blank. With no rows at all, places still count from 1, so a place can lie
// beyond the sheet and the caller has to add rows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOpenings,
    testing::Values(
        PlaceCase{"OneListedOneMissing", {listRow({{3, "AW1"}}), listRow(), listRow()}, {"AW1", "AW2"}, {{2, "AW2"}}},
        PlaceCase{"AllListed", {listRow({{3, "AW1"}}), listRow({{3, "AW2"}})}, {"AW1", "AW2  "}, {}},
        // The last used row counts a dimension without a mark; a blank row before it stays blank.
        PlaceCase{"AfterADimension", {listRow({{3, "AW1"}}), listRow(), listRow({{13, "   900"}}), listRow()}, {"SD1"}, {{4, "SD1"}}},
        PlaceCase{"EmptySheet", {listRow(), listRow()}, {"A", "B", "C"}, {{1, "A"}, {2, "B"}, {3, "C"}}},
        PlaceCase{"TwiceInTheTakeoff", {}, {"AW1", "AW1 "}, {{1, "AW1"}}},
        PlaceCase{"LongerThanTheMark", {}, {"ABCDEFGHIJ"}, {{1, "ABCDEFGH"}}}),
    [](const testing::TestParamInfo<PlaceCase>& i) { return std::string(i.param.name); });

TEST(OpeningMarks, TheTakeoffsMarksInOrderWithoutBlanks) {
  tests::ProjectCopy db;
  // Out of order, with one mark twice and both kinds of blank, so sorting, repeats and blanks are
  // covered at once.
  for (const char* m : {"SD2", "AW1", "   ", "AW1", ""}) db.conn().exec("INSERT INTO 壁拾い(建具記号) VALUES (?)", {std::string(m)});
  // A Null mark, which must not come back as an empty one.
  db.conn().exec("INSERT INTO 壁拾い(建具記号) VALUES (NULL)");
  EXPECT_EQ(takeoffOpeningMarks(db.conn()), (std::vector<std::string>{"AW1", "SD2"}));
}

}  // namespace
