// The general floor list's record map and codec: sheet rows to 床一般リスト rows and back.
#include <gtest/gtest.h>

#include "estimator/lists/floor/floor_list.h"
#include "tests/estimator/shell/run/run_fixture.h"
#include "tests/estimator/lists/floor/floor_rows.h"

namespace {

using namespace estimator::lists::floor;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

using Cells = tests::FloorCells;

using tests::floorMark;

// Joins the marks' row pairs into one sheet in the order given and converts it as a save does.
// Colours are matched to marks by position, one for each mark; tests that do not look at colours
// leave the list empty.
std::vector<common::ListMark> save(const std::vector<std::vector<std::u32string>>& marks,
                                   std::vector<std::optional<std::int32_t>> colours = {}) {
  std::vector<std::u32string> rows;
  for (const auto& m : marks) rows.insert(rows.end(), m.begin(), m.end());
  return common::listMarksFromRows(floorTable(), rows, colours);
}

TEST(FloorRecord, TheMapCoversEveryColumnOfTheTableButTheFixedOnes) {
  const auto fields = rec::storedFields(floorRecordLayout());
  EXPECT_EQ(fields.size(), 125u);  // 131 columns less キー, 行色属性, the code letters and the fillers
  tests::ProjectCopy db;
  const auto rows = db.conn().query("SELECT * FROM 床一般リスト");
  // Checks the layout's column names against the database's own table, so a misspelt or renamed
  // column is reported by name.
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
  struct Place {
    const char* column;
    int line, first, width;
  };
  // Spot checks on both lines, with cells counted from 1. A field inserted or resized ahead of one
  // of these shifts it, and the lookup by cell then finds another column or none.
  for (const Place& p : {Place{"減厚分", 0, 21, 3}, {"長辺上柱列ピッチ", 0, 75, 3}, {"巾止筋ピッチ", 0, 97, 4},
                         {"短辺ハンチつなぎ筋本数２", 0, 125, 2}, {"端部範囲", 0, 127, 4}, {"ＳＥＱ", 0, 133, 4},
                         {"厚２", 1, 8, 4}, {"オムニア厚", 1, 21, 3}, {"片持梁巾指示", 1, 96, 1},
                         {"長辺ハンチ斜め筋ピッチ", 1, 114, 3}, {"構造土間", 1, 127, 1}, {"記号印刷", 1, 131, 1}}) {
    const rec::RecordField* f = floorRecordLayout().lines[std::size_t(p.line)].fieldAt(p.first);
    // f is dereferenced next, so a cell without a field has to end the test here.
    ASSERT_TRUE(f) << p.column;
    EXPECT_EQ(f->column, p.column);
    EXPECT_EQ(f->width, p.width) << p.column;
  }
}

struct SaveCase {
  const char* name;
  Cells cells;
  const char* column;
  const char* stored;
};

class FloorSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(FloorSave, FormatsTheFieldsForTheTable) {
  const SaveCase& c = GetParam();
  const auto marks = save({floorMark(c.cells)});
  // Also shows that the given cells are enough to keep the mark, which is the point of the cases
  // ending in "_only": one filled field without a 記号 still makes a record.
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(floorValue(marks[0], c.column), c.stored);
}

// Saving tidies what the sheet holds. " A1" loses its leading blank and is padded to eight; "1 "
// is right-aligned to " 1"; "b1" is raised to "B1". A second storey equal to the first is blanked,
// and the two are compared after alignment, so "1 " and " 1" count as the same. Full-width digits
// leave a numeric field blank.
INSTANTIATE_TEST_SUITE_P(
    Fields, FloorSave,
    ::testing::Values(SaveCase{"mark_leading_blank", {{0, 4, " A1"}}, "記号", "A1      "},
                      SaveCase{"mark_keeps_case", {{0, 4, "s1a"}}, "記号", "s1a     "},
                      SaveCase{"storey_digit_first", {{0, 4, "S1"}, {0, 12, "1 "}}, "階１", " 1"},
                      SaveCase{"storey_lower", {{0, 4, "S1"}, {0, 12, "b1"}}, "階１", "B1"},
                      SaveCase{"storey_repeated", {{0, 4, "S1"}, {0, 12, "1 "}, {0, 14, " 1"}}, "階２", "  "},
                      SaveCase{"full_width", {{0, 4, "S1"}, {0, 78, "１２"}}, "芯寸法短辺", "     "},
                      SaveCase{"apostrophe", {{0, 4, "S'1"}}, "記号", "S'1     "},
                      SaveCase{"numbers_as_typed", {{0, 4, "S1"}, {0, 78, "12   "}}, "芯寸法短辺", "12   "},
                      SaveCase{"black_cells_never_saved", {{0, 4, "S1"}, {1, 13, "9"}}, "片持指示", " "},
                      SaveCase{"haunch_only", {{0, 102, "150"}}, "短辺ハンチ成", "150"},
                      SaveCase{"end_zone_only", {{0, 127, " L/4"}}, "端部範囲", " L/4"},
                      SaveCase{"tally_only", {{0, 131, "D"}}, "集計部位", "D "},
                      SaveCase{"beam_width_only", {{1, 96, "1"}}, "片持梁巾指示", "1"},
                      SaveCase{"print_mark_only", {{1, 131, "1"}}, "記号印刷", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Five marks go in and two come out. The second has just a ＳＥＱ, the third is blank, and the fifth
// has a character in cell 128, outside 構造土間's single cell 127. The kept ones take keys 1 and 2
// without a gap, and the fourth mark brings its own colour, 65280, with it.
TEST(FloorSaveMarks, BlankAndSeqOnlyMarksGoTheRestAreNumberedWithTheirColours) {
  const auto marks = save({floorMark({{0, 4, "S1"}}), floorMark({{0, 133, "0012"}}), floorMark({}), floorMark({{1, 127, "1"}}),
                           floorMark({{1, 128, "9"}})},
                          {16777215, std::nullopt, 255, 65280, 255});
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(marks[1].key, 2);
  EXPECT_EQ(marks[1].colour, 65280);
  EXPECT_EQ(floorValue(marks[1], "構造土間"), "1");
}

// Googletest builds a new fixture for each test, so each starts with its own ProjectCopy.
class FloorTable : public ::testing::Test {
 protected:
  tests::ProjectCopy db;
};

TEST_F(FloorTable, SavedMarksLoadAsTheyWereWithFixedColumnsAndWhiteAsNull) {
  auto marks = save({floorMark({{0, 3, "T"}, {0, 4, "FS1"}, {0, 12, " 1"}, {0, 30, "200"}, {1, 4, " 150"}, {1, 96, "1"}}),
                     floorMark({{0, 4, "S2"}, {0, 102, "'"}})},
                    {16777215, 255});
  writeListTable(db.conn(), floorTable(), marks);
  // Read with plain SQL to see the columns that the loaded values leave out: the code letters, the
  // fillers and the row colour. The order by キー is what lets r[0] and r[1] stand for the first and
  // second mark.
  const auto r = db.conn().query("SELECT キー, 区分Ｓ１, 区分Ｓ２, 空白１, 空白２, 行色属性, 短辺ハンチ成 FROM 床一般リスト ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text("区分Ｓ１"), "S1");
  EXPECT_EQ(r[0].text("区分Ｓ２"), "S2");
  EXPECT_EQ(r[0].text("空白１"), " ");
  EXPECT_EQ(r[0].text("空白２"), " ");
  // 16777215 is white (0xFFFFFF) and is stored as null, while 255 is stored as it is.
  EXPECT_TRUE(platform::db::isNull(r[0]["行色属性"]));
  EXPECT_EQ(r[1].integer("行色属性"), 255);
  // An apostrophe would end a quoted SQL text, so this shows that it reaches the table as data,
  // padded to the field's three cells.
  EXPECT_EQ(r[1].text("短辺ハンチ成"), "'  ");
  const auto loaded = common::readListTable(db.conn(), floorTable());
  ASSERT_EQ(loaded.size(), 2u);
  // The values come back with their padding, so saving a loaded list again changes nothing.
  EXPECT_EQ(loaded[0].values, marks[0].values);
  EXPECT_EQ(loaded[1].values, marks[1].values);
}

TEST_F(FloorTable, AFailedWriteLeavesTheTableAsItWas) {
  writeListTable(db.conn(), floorTable(), save({floorMark({{0, 4, "S1"}})}));
  // Lets the record with key 1 in and refuses the one with key 2, so the write fails halfway.
  // RAISE(ABORT) undoes just the failing statement, so bringing back the old "S1" is left to
  // writeListTable, which must replace the list as a whole or not at all.
  db.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 床一般リスト WHEN NEW.キー = 2 BEGIN SELECT RAISE(ABORT, 'full'); END");
  EXPECT_ANY_THROW(writeListTable(db.conn(), floorTable(), save({floorMark({{0, 4, "A"}}), floorMark({{0, 4, "B"}})})));
  const auto loaded = common::readListTable(db.conn(), floorTable());
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(floorValue(loaded[0], "記号"), "S1      ");
}

TEST_F(FloorTable, NullsLoadAsBlanksAndALongValueIsCut) {
  // Inserted directly, past the save's formatting, to get what a save does not produce: nulls, an
  // unpadded mark and values longer than their fields.
  db.conn().exec("INSERT INTO 床一般リスト (キー, 記号, 厚, 片持指示) VALUES (1, 'S1', '123456', '12')");
  const auto loaded = common::readListTable(db.conn(), floorTable());
  ASSERT_EQ(loaded.size(), 1u);
  // Encoding turns the values back into sheet lines at their full width: 厚 keeps the first four of
  // "123456" and 片持指示 the first one of "12".
  const auto lines = rec::encodeRecord(floorRecordLayout(), loaded[0].values);
  EXPECT_EQ(lines[0].substr(3, 8), U"S1      ");
  EXPECT_EQ(lines[1].substr(3, 4), U"1234");
  EXPECT_EQ(lines[1][16], U'1');
  EXPECT_EQ(lines[0].substr(11, 4), U"    ");  // Null storeys
  // The row's code letters come from the layout, as the insert left their columns null.
  EXPECT_EQ(lines[1].substr(0, 2), U"S2");
}

}  // namespace
