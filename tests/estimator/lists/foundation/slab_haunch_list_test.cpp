// The footing-slab haunch list's record map and codec.
#include <gtest/gtest.h>

#include "estimator/lists/foundation/slab_haunch_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::foundation;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// Builds an 83-cell row, "S4" and 81 blanks, and overwrites it from 1-based cells. The writes are
// by index and cannot lengthen the row, so a text must end at cell 83 or before.
std::u32string row(std::initializer_list<std::pair<int, const char*>> at) {
  std::u32string r = U"S4" + std::u32string(81, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

TEST(HaunchRecord, EveryColumnOfTheTableButTheFixedOnes) {
  const auto fields = rec::storedFields(haunchRecordLayout());
  EXPECT_EQ(fields.size(), 20u);
  tests::ProjectCopy db;
  // Takes the column names from a real project table, so a layout name that differs from the
  // table's shows up as an index below 0.
  const auto rows = db.conn().query("SELECT * FROM 礎版ハンチリスト");
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
}

// The heading names the section's dimensions over 底辺 and 高さ, and each bar group's captions.
TEST(HaunchRecord, TheHeadingNamesEveryGroupOverItsCells) {
  struct Band {
    int first, last;
    const char* caption;
  };
  // A band matches when both its cells and its text agree, blanks inside the text included. All
  // heading lines are searched, so the test does not fix which line holds a caption.
  const auto has = [](const Band& b) {
    for (const auto& line : haunchHeading())
      for (const common::HeadingCaption& c : line)
        if (c.first == b.first && c.last == b.last && c.text == b.caption) return true;
    return false;
  };
  // The bands nest: 断面寸法 covers cells 17 to 22, with 底辺 on 17 to 19 and 高さ on 20 to 22 under it.
  // The caption 材  種 comes back at cells 23, 29, 34 and 40, so its text alone would not identify a
  // group.
  for (const Band& b : {Band{3, 10, "記 号"}, {11, 14, "階"}, {11, 12, "(1)"}, {13, 14, "(2)"}, {17, 22, "断面寸法"},
                        {17, 19, "底辺"}, {20, 22, "高さ"}, {23, 33, "短 辺 方 向"}, {34, 44, "長 辺 方 向"},
                        {23, 28, "ハンチ筋"}, {29, 33, "副  筋"}, {34, 39, "ハンチ筋"}, {40, 44, "副  筋"},
                        {23, 23, "材  種"}, {24, 25, "径"}, {26, 28, "ﾋﾟｯﾁ"}, {29, 29, "材  種"}, {30, 31, "径"},
                        {32, 33, "本数"}, {34, 34, "材  種"}, {40, 40, "材  種"}, {43, 44, "本数"}, {80, 83, "ＳＥＱ"}})
    EXPECT_TRUE(has(b)) << b.first << "-" << b.last << " " << b.caption;
}

TEST(HaunchSave, KeptRowsStoreysAndNumbering) {
  const std::vector<std::u32string> rows{
      row({{43, " 4"}}),                   // the long side's sub-bar count alone: dropped
      row({{11, " 1"}}),                   // a storey alone is kept
      row({{3, "FS A1"}, {11, "1 "}, {13, " 1"}}),
      row({{80, "0003"}}),                 // SEQ alone: dropped
  };
  const auto marks = common::listMarksFromRows(haunchTable(), rows, {});
  // Stops the test here if the count is wrong, since the lines below index both marks.
  ASSERT_EQ(marks.size(), 2u);
  // The first mark kept has key 1, though a dropped row stands before it.
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(haunchValue(marks[0], "階１"), " 1");
  // The value keeps the full width of cells 3 to 10: five characters and three blanks.
  EXPECT_EQ(haunchValue(marks[1], "記号"), "FS A1   ");
  EXPECT_EQ(haunchValue(marks[1], "階１"), " 1");
  EXPECT_EQ(haunchValue(marks[1], "階２"), "  ");  // "1 " and " 1" are one storey
}

TEST(HaunchTable, SavesAndLoadsInOneTransaction) {
  tests::ProjectCopy db;
  // The second list gives the colour of the one row; 255 is read back from 行色属性 below.
  const auto marks = common::listMarksFromRows(haunchTable(), {row({{3, "H1"}, {17, "300"}, {20, "150"}})}, {255});
  common::writeListTable(db.conn(), haunchTable(), marks);
  const auto r = db.conn().query("SELECT 区分Ｓ４, 底辺, 行色属性 FROM 礎版ハンチリスト");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].text("区分Ｓ４"), "S4");
  EXPECT_EQ(r[0].text("底辺"), "300");
  EXPECT_EQ(r[0].integer("行色属性"), 255);
  // Reading the table again must give the same values as the marks that were written, including
  // the fields left blank.
  EXPECT_EQ(common::readListTable(db.conn(), haunchTable())[0].values, marks[0].values);
}

}  // namespace
