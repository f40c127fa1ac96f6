// The foundation list's record map and codec: sheet rows to 基礎リスト rows and back.
#include <gtest/gtest.h>

#include "estimator/lists/foundation/foundation_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// A mark's two rows with texts placed from their cells.
std::vector<std::u32string> listMarkRows(std::initializer_list<std::tuple<int, int, const char*>> at) {
  // Both rows are 107 cells long. `line` is 0 for the B1 row and 1 for the B2 row, while `cell`
  // counts from 1, so {1, 102, "1"} lands at index 101 of the second row.
  std::vector<std::u32string> rows{U"B1" + std::u32string(105, U' '), U"B2" + std::u32string(105, U' ')};
  for (auto [line, cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) rows[std::size_t(line)][std::size_t(cell - 1) + i] = t[i];
  }
  return rows;
}

// Lays the marks' row pairs end to end, as the sheet holds them. The colours go one to a mark, not
// one to a row: four marks make eight rows but take four colours.
std::vector<common::ListMark> save(const std::vector<std::vector<std::u32string>>& marks,
                                   std::vector<std::optional<std::int32_t>> colours = {}) {
  std::vector<std::u32string> rows;
  for (const auto& m : marks) rows.insert(rows.end(), m.begin(), m.end());
  return common::listMarksFromRows(foundationTable(), rows, colours);
}

TEST(FoundationRecord, TheMapCoversEveryColumnOfTheTableButTheFixedOnes) {
  const auto fields = rec::storedFields(foundationRecordLayout());
  // The layout joins both rows of a mark into one table row. The count guards against a lost
  // field, which the loop over the mapped fields would not notice.
  EXPECT_EQ(fields.size(), 82u);
  tests::ProjectCopy db;
  const auto rows = db.conn().query("SELECT * FROM 基礎リスト");
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
  // Positions of the saved image: a few fields of either line.
  struct Place {
    const char* column;
    int line, first, width;
  };
  // A width or position changed in the layout shifts what is read from saved marks, so fields from
  // the start, middle and end of both lines are pinned. 端部ベース２, for example, takes cells 21-24 of
  // the first line.
  for (const Place& p : {Place{"端部ベース２", 0, 21, 4}, {"巾止１本数", 0, 100, 2}, {"集計部位", 0, 102, 2}, {"SEQ", 0, 104, 4},
                         {"縦筋指示", 1, 3, 1}, {"コーナー径", 1, 15, 2}, {"ベース２斜筋本数", 1, 75, 2}, {"記号印刷", 1, 102, 1}}) {
    const rec::RecordField* f = foundationRecordLayout().lines[std::size_t(p.line)].fieldAt(p.first);
    // Stops here if no field covers the cell, since `f` is read on the next line.
    ASSERT_TRUE(f) << p.column;
    EXPECT_EQ(f->column, p.column);
    EXPECT_EQ(f->width, p.width) << p.column;
  }
}

// The heading over the sheet names the groups of both lines and each line's parts of them.
TEST(FoundationRecord, TheHeadingNamesEveryGroupOverItsCells) {
  struct Band {
    int first, last;
    const char* caption;
  };
  // Looks through all heading lines, because the same cells carry different captions on different
  // lines: 50-76 hold the group's name and then one caption each for the B1 and B2 rows.
  const auto has = [](const Band& b) {
    for (const auto& line : foundationHeading())
      for (const common::HeadingCaption& c : line)
        if (c.first == b.first && c.last == b.last && c.text == b.caption) return true;
    return false;
  };
  for (const Band& b : {Band{1, 2, "区        分"}, {3, 10, "記 号"}, {11, 14, "階"}, {11, 12, "(1)"}, {13, 14, "(2)"},
                        {15, 15, "コンク"}, {16, 16, "型  枠"}, {17, 17, "形  状"}, {18, 31, "端  部  長  さ"},
                        {18, 24, "ﾍﾞｰｽ筋(立上)"}, {25, 31, "ﾊｶﾏ筋(曲げ)"}, {18, 24, "ﾍﾞｰｽ筋(外周)"}, {25, 31, "ﾊｶﾏ筋(定着)"},
                        {18, 20, "長さ①"}, {21, 24, "長さ②"}, {32, 49, "断  面  寸  法"}, {46, 49, "高さ③"},
                        {42, 45, "高さ②"}, {50, 76, "ベ   ー   ス   筋"}, {50, 76, "B1 鉄筋①"}, {50, 76, "B2 鉄筋②"},
                        {50, 60, "短  辺  方  向"}, {61, 71, "長  辺  方  向"}, {72, 76, "斜  筋"}, {77, 84, "ハカマ筋"},
                        {77, 84, "Ｂ１ 短辺方向"}, {77, 84, "Ｂ２ 長辺方向"}, {85, 93, "他の鉄筋"}, {85, 93, "Ｂ２ 鉄筋②"},
                        {94, 101, "巾止筋"}, {94, 101, "Ｂ１ 鉄筋①"}, {102, 103, "集計部位"}, {104, 107, "ＳＥＱ"},
                        {3, 3, "縦筋指示"}, {14, 16, "ｺｰﾅｰ"}, {14, 14, "材種"}, {15, 16, "径"}, {17, 17, "－立上"},
                        {102, 102, "記号印刷"}, {50, 50, "材  種"}, {51, 52, "径"}, {56, 58, "ﾋﾟｯﾁ"}, {53, 53, "材  種"}, {59, 60, "本  数"},
                        {94, 94, "材  種"}, {100, 101, "本  数"}})
    EXPECT_TRUE(has(b)) << b.first << "-" << b.last << " " << b.caption;
}

// As a mark spans two rows, each text is placed by row (0 or 1), first cell and content. `stored`
// is the field at its full width, blanks included.
struct SaveCase {
  const char* name;
  std::vector<std::tuple<int, int, const char*>> cells;
  const char* column;
  const char* stored;
};

class FoundationSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(FoundationSave, FormatsTheFieldsForTheTable) {
  const SaveCase& c = GetParam();
  std::vector<std::u32string> rows{U"B1" + std::u32string(105, U' '), U"B2" + std::u32string(105, U' ')};
  for (auto [line, cell, text] : c.cells) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) rows[std::size_t(line)][std::size_t(cell - 1) + i] = t[i];
  }
  const auto marks = common::listMarksFromRows(foundationTable(), rows, {});
  // Every case has to yield exactly one mark, also the one with nothing but a "2" in the second
  // row: one filled field in either row keeps the mark.
  ASSERT_EQ(marks.size(), 1u) << c.name;
  EXPECT_EQ(foundationValue(marks[0], c.column), c.stored) << c.name;
}

// "1" in cell 11 is moved right to " 1"; the "1" in cell 14 already reads " 1" in cells 13-14, so
// the second storey equals the first and is stored blank. Full-width digits turn into blanks,
// which leaves the five cells of 断面短辺１ empty. The end code keeps its leading blank. Cell 5 of the
// second row belongs to no field, so its "9" does not reach 縦筋指示.
INSTANTIATE_TEST_SUITE_P(
    Fields, FoundationSave,
    ::testing::Values(SaveCase{"storey_1_twice", {{0, 11, "1"}, {0, 14, "1"}}, "階２", "  "},
                      SaveCase{"storey_1_first", {{0, 11, "1"}, {0, 14, "1"}}, "階１", " 1"},
                      SaveCase{"mark_leading_blank", {{0, 4, "AB"}}, "記号", "AB      "},
                      SaveCase{"apostrophe", {{0, 3, "F'1"}}, "記号", "F'1     "},
                      SaveCase{"full_width", {{0, 3, "F1"}, {0, 32, "１２"}}, "断面短辺１", "     "},
                      SaveCase{"end_code_as_typed", {{0, 3, "F1"}, {0, 18, " S1"}}, "端部ベース", " S1"},
                      SaveCase{"row2_only", {{1, 3, "2"}}, "縦筋指示", "2"},
                      SaveCase{"black_cells_never_saved", {{0, 3, "F1"}, {1, 5, "9"}}, "縦筋指示", " "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FoundationSaveMarks, BlankAndSeqOnlyMarksGoTheRestAreNumberedWithTheirColours) {
  // The second mark has only a SEQ and the third is blank, so both go. The colour 255 goes with
  // the third, and the fourth mark, now key 2, keeps its own 65280. Matching colours to marks
  // after the blank ones were dropped would give it the wrong one.
  const auto marks = save({listMarkRows({{0, 3, "F1"}}), listMarkRows({{0, 104, "0012"}}), listMarkRows({}), listMarkRows({{1, 102, "1"}})},
                          {16777215, std::nullopt, 255, 65280});
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(marks[1].key, 2);
  EXPECT_EQ(marks[0].colour, 16777215);  // white goes in as Null on writing
  EXPECT_EQ(marks[1].colour, 65280);
  EXPECT_EQ(foundationValue(marks[1], "記号印刷"), "1");
}

class FoundationTable : public ::testing::Test {
 protected:
  // The fixture is built anew for each test, so what one test writes to its copy is not seen by
  // the next.
  tests::ProjectCopy db;
};

TEST_F(FoundationTable, SavedMarksLoadAsTheyWereAndWhiteIsNull) {
  // The first mark has fields in both rows, to show that they end up in one table row; its colour
  // is white and the second mark's is not.
  auto marks = save({listMarkRows({{0, 3, "F1"}, {0, 11, " 1"}, {0, 32, "  900"}, {1, 102, "1"}}), listMarkRows({{0, 3, "F2"}})},
                    {16777215, 255});
  // Found through the namespace of its arguments, without the `common::` used elsewhere.
  writeListTable(db.conn(), foundationTable(), marks);
  // 区分B1, 区分B2 and 空白１ are written with fixed contents and are not among the marks' values, so
  // they are checked straight from the table.
  const auto r = db.conn().query("SELECT キー, 区分B1, 区分B2, 空白１, 行色属性, 記号, 断面短辺１ FROM 基礎リスト ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text("区分B1"), "B1");
  EXPECT_EQ(r[0].text("区分B2"), "B2");
  EXPECT_EQ(r[0].text("空白１"), "  ");
  EXPECT_TRUE(platform::db::isNull(r[0]["行色属性"]));
  EXPECT_EQ(r[1].integer("行色属性"), 255);
  const auto loaded = common::readListTable(db.conn(), foundationTable());
  ASSERT_EQ(loaded.size(), 2u);
  // Only the values are compared: white was stored as Null, so the colour given at the start is
  // not expected back.
  EXPECT_EQ(loaded[0].values, marks[0].values);
}

TEST_F(FoundationTable, NullsLoadAsBlanksAndALongValueIsCut) {
  // Columns not named in the INSERT stay Null, the storeys among them. 縦筋指示 is one cell wide and
  // 断面短辺１ five, so both values are longer than their fields.
  db.conn().exec("INSERT INTO 基礎リスト (キー, 記号, 縦筋指示, 断面短辺１) VALUES (1, 'F1', '12', '1234567')");
  const auto loaded = common::readListTable(db.conn(), foundationTable());
  ASSERT_EQ(loaded.size(), 1u);
  // Gives the mark's two rows back. The offsets below count from 0: substr(2, 8) is the mark in
  // cells 3-10 and substr(31, 5) the size in cells 32-36, cut to "12345" so that it does not run
  // into the next field.
  const auto lines = rec::encodeRecord(foundationRecordLayout(), loaded[0].values);
  EXPECT_EQ(lines[0].substr(2, 8), U"F1      ");
  EXPECT_EQ(lines[0].substr(31, 5), U"12345");
  EXPECT_EQ(lines[1][2], U'1');
  EXPECT_EQ(lines[0].substr(10, 4), U"    ");  // Null storeys
  // Saving the loaded rows again stores what the sheet shows: the cut "1", and two blanks for a
  // storey that was Null.
  const auto saved = common::listMarksFromRows(foundationTable(), lines, {});
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(foundationValue(saved[0], "縦筋指示"), "1");
  EXPECT_EQ(foundationValue(saved[0], "階１"), "  ");
}

}  // namespace
