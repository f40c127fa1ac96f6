// The general-purpose floor list's record map and codec.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "estimator/lists/floor_general/floor_general_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::floor_general;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// Builds one 83-cell row: "S3" in cells 1-2, then 81 blanks. Cells count from 1, so a text for
// cell 12 starts at index 11, one code point to a cell. The writes are unchecked, so a text has to
// end by cell 83.
std::u32string line(std::initializer_list<std::pair<int, const char*>> at) {
  std::u32string r = U"S3" + std::u32string(81, U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = rec::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}

// The heading: the bar item's captions, the anchorage and lap each over "長 さ".
TEST(GeneralRecord, TheHeadingNamesTheBarItemsFields) {
  std::vector<std::tuple<int, int, std::string>> bands;
  // Flattened into tuples, so a caption is looked up by its cells and text and not by the heading
  // line it stands on. The same cells can carry several captions: 45-47 hold both "定着" and "長 さ".
  for (const auto& line : generalHeading())
    for (const common::HeadingCaption& c : line) bands.emplace_back(c.first, c.last, c.text);
  const auto has = [&bands](int first, int last, const char* text) {
    return std::find(bands.begin(), bands.end(), std::tuple<int, int, std::string>{first, last, text}) != bands.end();
  };
  for (const auto& [first, last, text] : std::vector<std::tuple<int, int, const char*>>{
           {34, 36, "名 称"}, {40, 44, "長 さ"}, {45, 47, "定着"}, {45, 47, "長 さ"}, {48, 50, "継手"}, {48, 50, "長 さ"},
           {51, 52, "個所"}, {53, 55, "真数"}, {80, 83, "ＳＥＱ"}})
    EXPECT_TRUE(has(first, last, text)) << first << "-" << last << " " << text;
}

// The heading's captions in full; the narrow ones over one or two cells stand one character a
// line, the wide ones across their cells.
TEST(GeneralRecord, TheHeadingCaptionsAreWholeAndTheNarrowOnesStacked) {
  struct Band {
    int first, last;
    const char* text;
    bool stacked;
  };
  // Matches on cells and text but not on `stacked`, so a wrong stacking shows up as its own
  // failure and not as a missing caption. The pointer is used after the loop has ended, so the
  // heading has to outlive the call that returned it.
  const auto find = [](const Band& b) -> const common::HeadingCaption* {
    for (const auto& line : generalHeading())
      for (const common::HeadingCaption& c : line)
        if (c.first == b.first && c.last == b.last && c.text == b.text) return &c;
    return nullptr;
  };
  for (const Band& b : {Band{1, 2, "区        分", false}, {3, 3, "  部       位", true}, {16, 16, "  コンクリＩト強度", true},
                        {17, 17, "  型  枠  種  別", true}, {18, 18, "  片  持  指  示", true}, {34, 57, "鉄            筋", false},
                        {37, 37, "  材  種", false}, {58, 59, "　集　計　部　位", true}, {60, 60, "　記　号　印　刷", true}}) {
    const common::HeadingCaption* c = find(b);
    ASSERT_TRUE(c) << b.first << "-" << b.last << " " << b.text;
    EXPECT_EQ(c->stacked, b.stacked) << b.text;
  }
}

TEST(GeneralRecord, EveryColumnOfTheTableButTheFixedOnes) {
  const auto fields = rec::storedFields(generalRecordLayout());
  // The loop below only proves that each mapped field has a column. The count catches a field
  // dropped from the layout, which that loop would pass over.
  EXPECT_EQ(fields.size(), 22u);
  tests::ProjectCopy db;
  const auto rows = db.conn().query("SELECT * FROM 床汎用リスト");
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
}

// One sheet line, the column looked at and the text expected in it, blanks included, since the
// table keeps each field at its full width.
struct SaveCase {
  const char* name;
  std::u32string line;
  const char* column;
  const char* stored;
};

class GeneralSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(GeneralSave, FormatsTheLine) {
  // One line gives one mark here. The empty last argument passes no row colours.
  const auto marks = common::listMarksFromRows(generalTable(), {GetParam().line}, {});
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(generalValue(marks[0], GetParam().column), GetParam().stored);
}

// 記号 is eight cells from cell 4, so "ab" typed at cell 6 moves left and is padded to eight. A
// storey is moved right, "3 " to " 3", and a second storey equal to the first is stored blank,
// while " 3" and " 5" both stay. The full-width "Ａ" turns into a blank and the "1" after it keeps
// its cell. 継手箇所 is left as typed, so its "1 " does not become " 1".
INSTANTIATE_TEST_SUITE_P(
    Fields, GeneralSave,
    ::testing::Values(SaveCase{"MarkLeft", line({{6, "ab"}}), "記号", "ab      "},
                      SaveCase{"Apostrophe", line({{4, "A'1"}}), "記号", "A'1     "},
                      SaveCase{"StoreyRight", line({{12, "3 "}, {14, "3 "}}), "階１", " 3"},
                      SaveCase{"SameStoreyBlank", line({{12, "3 "}, {14, "3 "}}), "階２", "  "},
                      SaveCase{"OtherStoreyKept", line({{12, " 3"}, {14, " 5"}}), "階２", " 5"},
                      SaveCase{"FullWidthBlank", line({{34, "Ａ1"}}), "名称", " 1 "},
                      SaveCase{"LapsAsTyped", line({{51, "1 "}}), "継手箇所", "1 "},
                      SaveCase{"PrintOnly", line({{60, "1"}}), "記号印刷", "1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GeneralSave, BlankLinesGoAndTheRestAreNumberedInSheetOrder) {
  // Two of the five lines go: the blank one and the one with only a SEQ. A line with nothing but a
  // bar name counts as filled, and so does a line whose only entry is 記号印刷 in the cases above.
  const std::vector<std::u32string> rows{line({{4, "A1"}}), line({{34, "TOP"}}), line({}),
                                         line({{80, "   9"}}),  // SEQ alone: not kept
                                         line({{4, "A2"}})};
  const auto marks = common::listMarksFromRows(generalTable(), rows, {});
  ASSERT_EQ(marks.size(), 3u);
  // Keys run 1, 2, 3 without gaps: "A2" is the fifth line of the sheet but gets key 3.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(marks[std::size_t(k)].key, k + 1);
  EXPECT_EQ(generalValue(marks[1], "名称"), "TOP");
  EXPECT_EQ(generalValue(marks[2], "記号"), "A2      ");
}

TEST(GeneralTable, SavesAndLoadsWithItsColour) {
  tests::ProjectCopy db;
  // The colours run parallel to the lines: the first line gets 255, the second has none and is
  // expected as Null in 行色属性.
  const auto marks = common::listMarksFromRows(generalTable(), {line({{4, "A1"}, {19, " 150"}}), line({{34, "BAR"}})},
                                               {255, std::nullopt});
  common::writeListTable(db.conn(), generalTable(), marks);
  // Read with plain SQL and not through the codec, so that 区分Ｓ３, which is not among the marks'
  // values, is checked too. ORDER BY is needed for r[0] to be the first line.
  const auto r = db.conn().query("SELECT 区分Ｓ３, 厚, 行色属性 FROM 床汎用リスト ORDER BY キー");
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].text("区分Ｓ３"), "S3");
  EXPECT_EQ(r[0].text("厚"), " 150");
  EXPECT_EQ(r[0].integer("行色属性"), 255);
  EXPECT_TRUE(platform::db::isNull(r[1]["行色属性"]));
  const auto back = common::readListTable(db.conn(), generalTable());
  ASSERT_EQ(back.size(), 2u);
  // The values must match blank for blank: " 150" has to come back with its leading blank.
  EXPECT_EQ(back[1].values, marks[1].values);
}

}  // namespace
