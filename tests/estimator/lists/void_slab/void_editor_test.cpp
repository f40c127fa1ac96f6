// The void-slab editor's model: the boxes and the bar grid read from a mark's row and written
// back, the end copy, the block clipboard, the counts and highlights, the keys and the checks.
#include <gtest/gtest.h>

#include "estimator/lists/void_slab/void_editor.h"

namespace {

using namespace estimator::lists::void_slab;
namespace rec = estimator::shell::records;

// Tests the editor's model as a round trip between a record row of numbered cells and the text
// held by the boxes and the bar grid. voidBoxesOf and barGridOf read a stored row, a case changes
// the text, and writeVoidMark puts it back over the same row, so cells that neither covers
// survive. Grid and record are both addressed from 1, the grid running to row 18 and column 21.
// The other cases start from a blank grid, a control name or a row built here, and none depends on
// what another leaves behind.
VoidRow editorRow(std::initializer_list<std::pair<int, const char*>> at) {
  VoidRow r = blankVoidRow();
  for (auto [cell, text] : at) putRowCells(r, cell, rec::codePoints(text));
  return r;
}
// Turns the grid's numbering from 1 into array indexes from 0: row 4, column 10 is g[3][9]. Both
// numbers must be at least 1, as 0 would wrap to a huge index.
std::string& cell(BarGrid& g, int r, int c) { return g[std::size_t(r - 1)][std::size_t(c - 1)]; }

struct SpanCase {
  int row, col, first, width;
};
class BarSpans : public ::testing::TestWithParam<SpanCase> {};
TEST_P(BarSpans, MapTheGridOntoTheRecord) {
  const SpanCase& c = GetParam();
  const CellSpan s = barCellSpan(c.row, c.col);
  EXPECT_EQ(s.first, c.first) << c.row << "," << c.col;
  EXPECT_EQ(s.width, c.width) << c.row << "," << c.col;
}
// A group of main bars takes 11 cells: grade 1, diameter 2, count 1, the same three again, pitch
// 3. Three groups make 33, so row 1 fills 27-59, row 4 starts at 60 and its column 15 is 60 + 22 =
// 82. Width-stop groups take 6 cells from 423 on, so the last one starts at 423 + 17 * 6 = 525.
// Their count and second-bar columns have no cells, which the span {0, 0} says.
INSTANTIATE_TEST_SUITE_P(Grid, BarSpans,
                         ::testing::Values(SpanCase{1, 1, 27, 1}, SpanCase{1, 2, 28, 2}, SpanCase{1, 7, 35, 3},
                                           SpanCase{1, 8, 38, 1},      // 短辺上端Ｂ
                                           SpanCase{4, 15, 82, 1},     // 短辺上端Ｆ
                                           SpanCase{2, 1, 126, 1},     // 短辺下端Ａ
                                           SpanCase{17, 19, 412 + 5, 2},  // 長辺下端Ｉ径２
                                           SpanCase{3, 2, 424, 2},     // 巾止短辺Ａ径
                                           SpanCase{18, 21, 525 + 3, 3}, SpanCase{3, 3, 0, 0}, SpanCase{15, 12, 0, 0}));

TEST(BarGridWrite, GradesOnlyWithTheirBarAndNumbersRightAligned) {
  BarGrid g = barGridOf(blankVoidRow());
  cell(g, 1, 1) = "A";  // grade ① with a diameter
  cell(g, 1, 2) = "5";
  cell(g, 1, 4) = "B";  // grade ② kept for the group's pitch
  cell(g, 1, 7) = "200";
  cell(g, 1, 15) = "Q";  // a grade without its bar: not kept
  cell(g, 3, 8) = "C";  // a width-stop grade with its pitch
  cell(g, 3, 14) = "300";
  VoidRow r = blankVoidRow();
  writeBarGrid(g, r);
  // Cells 27-37 in order: grade A, diameter " 5", no count, grade B, no diameter or count, pitch
  // 200.
  EXPECT_EQ(rowCells(r, 27, 11), U"A 5 B   200");
  EXPECT_EQ(rowCells(r, 49, 1), U" ");
  EXPECT_EQ(rowCells(r, 429, 6), U"C  300");
  EXPECT_EQ(barGridOf(r)[0][1], "5");
}

TEST(VoidMark, ABlankRowStaysBlankAndUncoveredCellsAreCarried) {
  const VoidRow blank = blankVoidRow();
  // An untouched blank mark must come back cell for cell; a default written for an empty box would
  // make the row count as filled.
  EXPECT_EQ(writeVoidMark(voidBoxesOf(blank), barGridOf(blank), blank), blank);
  const VoidRow stored = editorRow({{3, "V"}, {4, "V1"}, {26, "3"}, {595, "1A134B10"}, {24, "X"}, {604, "SS"}});
  const VoidRow back = writeVoidMark(voidBoxesOf(stored), barGridOf(stored), stored);
  EXPECT_EQ(back, stored);
  VoidBoxes b = voidBoxesOf(stored);
  EXPECT_EQ(b.katawaku, "X");  // an unlisted code is kept
  b.atsu = "25";
  b.hhZaishu[1] = "D";  // without diameter or pitch: not kept
  b.hhZaishu[2] = "E";
  b.hhPitch[2] = "1500";
  b.ends[0] = "S/4";
  b.kai[0] = "3";
  b.seq = "7";
  const VoidRow w = writeVoidMark(b, barGridOf(stored), stored);
  // Thickness, end length and sequence number are set to the right of their cells, but a storey
  // stays on the left, "3" becoming "3 "; voidMarksOf moves it to the right when the list is
  // saved.
  EXPECT_EQ(rowCells(w, 16, 4), U"  25");
  EXPECT_EQ(rowCells(w, 12, 2), U"3 ");
  EXPECT_EQ(rowCells(w, holdDownCell(1), 7), U"       ");
  // Seven cells a bar: grade 1, diameter 2, pitch 4. The pitch alone is enough to keep the grade,
  // with the diameter left blank.
  EXPECT_EQ(rowCells(w, holdDownCell(2), 7), U"E  1500");
  EXPECT_EQ(rowCells(w, 531, 4), U" S/4");
  EXPECT_EQ(rowCells(w, 606, 4), U"   7");
  EXPECT_EQ(rowCells(w, 26, 1), U"3");
  EXPECT_EQ(rowCells(w, 595, 8), U"1A134B10");
}

struct DotsCase {
  int first, second;
  std::array<bool, 5> dots;
};
class CountDots : public ::testing::TestWithParam<DotsCase> {};
TEST_P(CountDots, ShowTheZonesCounts) {
  BarGrid g = barGridOf(blankVoidRow());
  cell(g, 4, 10) = std::to_string(GetParam().first);  // 中央 band, group 中央: counts ① and ②
  // A second count of 0 is entered as empty text, the way an unused bar looks in the grid.
  cell(g, 4, 13) = GetParam().second ? std::to_string(GetParam().second) : "";
  const BarCounts n = zoneCounts(g, 6, 12);  // its width-stop row shows them too
  EXPECT_EQ(n.bottom, 0);
  EXPECT_EQ(countDots(n.top), GetParam().dots);
}
constexpr bool o = true, _ = false;
// An odd total lights the centre dot: 2 and 1 give the two ends and the centre. Counts above two
// add nothing, so 9 and 9 show the same four dots as 2 and 2.
INSTANTIATE_TEST_SUITE_P(Counts, CountDots,
                         ::testing::Values(DotsCase{1, 0, {_, _, o, _, _}}, DotsCase{1, 1, {o, _, _, _, o}},
                                           DotsCase{2, 1, {o, _, o, _, o}}, DotsCase{2, 2, {o, o, _, o, o}},
                                           DotsCase{9, 9, {o, o, _, o, o}}));

TEST(EndCopy, OnlyIntoAnEmptyNextGroupAndNeverFromTheLast) {
  BarGrid g = barGridOf(blankVoidRow());
  for (int c = 1; c <= 7; ++c) cell(g, 1, c) = std::to_string(c);
  // Column 7 is the pitch that ends the first group, so columns 1-7 land in 8-14; from column 14
  // the copy goes on to 15-21.
  EXPECT_TRUE(endCopy(g, 1, 7));
  EXPECT_EQ(cell(g, 1, 8), "1");
  EXPECT_EQ(cell(g, 1, 14), "7");
  EXPECT_TRUE(endCopy(g, 1, 14));
  EXPECT_EQ(cell(g, 1, 21), "7");
  cell(g, 2, 2) = "13";
  cell(g, 2, 10) = "2";  // one count in 中央 stops it
  // The target group must be wholly empty. A refusal changes nothing: the 13 of column 2 does not
  // reach column 9.
  EXPECT_FALSE(endCopy(g, 2, 7));
  EXPECT_EQ(cell(g, 2, 9), "");
  // Column 21 ends the last group, which has no next one, and column 6 does not end a group.
  EXPECT_FALSE(endCopy(g, 2, 21));
  EXPECT_FALSE(endCopy(g, 2, 6));
}

TEST(BarClipboard, CopiesWithTheGradeAndPastesOnlyOnTheSameKind) {
  BarGrid g = barGridOf(blankVoidRow());
  cell(g, 1, 1) = "A";
  cell(g, 1, 2) = "13";
  cell(g, 1, 3) = "2";
  // The block names diameter and count, columns 2-3, and is widened to the left to take in the
  // grade. The width is the distance from first to last column, 3 - 1 = 2.
  const BarClip clip = copyBarBlock(g, {1, 2, 1, 3}, false);
  EXPECT_EQ(clip.kind, 2);
  EXPECT_EQ(clip.width, 2);  // columns 1-3
  // Column 10 holds a count, while the clip starts at a diameter. Column 9 is the second group's
  // diameter, as 2 is the first's, so the paste there is taken although the group differs.
  EXPECT_FALSE(pasteBarBlock(g, {5, 10, 5, 10}, false, clip));
  EXPECT_FALSE(pasteBarBlock(g, {5, 9, 5, 9}, true, clip));  // whole rows then, a block now
  EXPECT_EQ(cell(g, 5, 8), "");
  // One selected cell is enough: the clip's own size decides what is filled, here columns 8-10.
  EXPECT_TRUE(pasteBarBlock(g, {5, 9, 5, 9}, false, clip));
  EXPECT_EQ(cell(g, 5, 8), "A");
  EXPECT_EQ(cell(g, 5, 10), "2");
  clearBarBlock(g, {5, 9, 5, 9});
  EXPECT_EQ(cell(g, 5, 8), "");  // the grade goes with its diameter
  EXPECT_EQ(cell(g, 5, 10), "2");
}

TEST(BarGridMoves, EnterSkipsTheGradesAndTheUnusedColumns) {
  const auto to = [](int r, int c, bool back) {
    const BarMove m = barEnter(r, c, back);
    return std::tuple{int(m.to), m.row, m.col};
  };
  using T = BarMove::To;
  EXPECT_EQ(to(1, 2, false), std::tuple(int(T::Cell), 1, 3));
  EXPECT_EQ(to(1, 3, false), std::tuple(int(T::Cell), 1, 5));
  EXPECT_EQ(to(1, 7, false), std::tuple(int(T::Cell), 1, 9));
  // A width-stop row has no counts or second bar, so Enter goes from the diameter straight to the
  // pitch, column 7.
  EXPECT_EQ(to(3, 2, false), std::tuple(int(T::Cell), 3, 7));
  EXPECT_EQ(to(3, 7, false), std::tuple(int(T::Cell), 3, 9));
  EXPECT_EQ(to(1, 21, false), std::tuple(int(T::Cell), 2, 2));
  // Past either end of the grid the target is another control, and the cell returned with it is
  // the first diameter, 1, 2.
  EXPECT_EQ(to(18, 21, false), std::tuple(int(T::EndCopyBox), 1, 2));
  EXPECT_EQ(to(1, 9, true), std::tuple(int(T::Cell), 1, 7));
  EXPECT_EQ(to(1, 5, true), std::tuple(int(T::Cell), 1, 3));
  EXPECT_EQ(to(3, 14, true), std::tuple(int(T::Cell), 3, 9));
  EXPECT_EQ(to(2, 2, true), std::tuple(int(T::Cell), 1, 21));
  EXPECT_EQ(to(1, 2, true), std::tuple(int(T::LastEndDimension), 1, 2));
}

TEST(BarPicture, HighlightsPanelsGuidanceAndCaptions) {
  const auto h = highlightOf(6, 12);  // 短辺 中央 width-stop, group 中央
  ASSERT_TRUE(h);
  // Zones count from 0, three groups to a band: middle band, middle group is 1 * 3 + 1 = 4.
  EXPECT_EQ(h->zone, 4);
  EXPECT_EQ(h->kind, BarRowKind::WidthStop);
  EXPECT_EQ(zoneLines(0, 4), 10);
  EXPECT_EQ(zoneMarks(0, 4), 30);
  EXPECT_EQ(zoneLines(1, 4), 5);
  // Zone 5 is band 1, group 2. The short side shows it at row 1, column 2; the long side swaps the
  // two.
  EXPECT_EQ(zonePanel(0, 5).row, 1);
  EXPECT_EQ(zonePanel(0, 5).col, 2);
  EXPECT_EQ(zonePanel(1, 5).row, 2);  // the long side runs along the panel columns
  EXPECT_FALSE(highlightOf(0, 5));
  EXPECT_EQ(barGuideKeys(1, 7).key, "短辺上端");
  EXPECT_EQ(barGuideKeys(1, 7).more, "鉄筋端部A@");
  EXPECT_EQ(barGuideKeys(1, 14).more, "鉄筋中央@");
  EXPECT_EQ(barGuideKeys(1, 21).more, "");
  EXPECT_EQ(barGuideKeys(12, 2).key, "巾止長辺");
  // The caption is asked for by the diameter's cell, not the grade's: column 19 is the fifth of
  // the group 15-21, the second diameter, and so gives 材種②.
  EXPECT_EQ(gradeCaption(1, 2), "短辺端部A上端端部A材種①");
  EXPECT_EQ(gradeCaption(17, 19), "長辺端部B下端端部B材種②");
  EXPECT_EQ(gradeCaption(15, 9), "長辺中央巾止筋中央材種①");
  EXPECT_EQ(holdDownCaption(2), "ﾎﾞｲﾄﾞ補強筋長辺上端材種");
}

// A refused key gives no value; an accepted one gives the character to enter, which may be the
// capital of the one typed.
TEST(VoidKeys, EachBoxTakesItsCharacters) {
  EXPECT_FALSE(voidKey("SS", U'z'));
  EXPECT_EQ(voidKey("SS", U'7'), U'7');
  EXPECT_EQ(voidKey("imTxt_Kigou", U'a'), U'a');  // the mark keeps its case
  EXPECT_FALSE(voidKey("imTxt_Kigou", U'あ'));
  EXPECT_EQ(voidKey("imTxt_Kai", U'b'), U'B');
  EXPECT_FALSE(voidKey("imTxt_Kai", U'C'));
  EXPECT_EQ(voidKey("imText2", U's'), U'S');
  EXPECT_FALSE(voidKey("Cmb_CON", U'U'));
  EXPECT_FALSE(voidKey("Cmb_Katawaku", U'0'));
  EXPECT_EQ(voidKey("Cmb_Katawaku", U'k'), U'K');
  // The order is not that of the indexes: after 0 comes 4, not 1.
  EXPECT_EQ(nextVoidInput("imText2(0)", false), "imText2(4)");
  EXPECT_EQ(nextVoidInput("Cmb_BUI", false), "imTxt_Kigou");
  EXPECT_EQ(nextVoidInput("imTxt_Kigou", true), "Cmb_BUI");
  EXPECT_EQ(nextVoidInput("nothing", false), "");
  EXPECT_EQ(voidGuideKey("imText2(5)"), "L2下");
}

TEST(VoidCheck, FindsTheFirstMissingField) {
  // The order of this list decides which storey is lower, and a storey not in it counts as
  // missing.
  const std::vector<std::string> storeys{"", "F ", " 1", " 2"};
  const auto check = [&](const VoidRow& r) {
    const auto f = voidCheck(voidBoxesOf(r), r, storeys);
    return f ? f->key + "/" + f->control : std::string();
  };
  EXPECT_EQ(check(blankVoidRow()), "");
  EXPECT_EQ(check(editorRow({{16, " 200"}})), "記号/imTxt_Kigou");
  EXPECT_EQ(check(editorRow({{4, "V1"}})), "階(1)/imTxt_Kai(0)");
  EXPECT_EQ(check(editorRow({{4, "V1"}, {12, " 5"}})), "階(1)/imTxt_Kai(0)");
  // The second storey lies below the first. The message key stays 階(1), but the control named is
  // the second box, so the focus can go where the error is.
  EXPECT_EQ(check(editorRow({{4, "V1"}, {12, " 2"}, {14, " 1"}})), "階(1)/imTxt_Kai(1)");
  // A thickness of 0 counts as missing, just like a blank one.
  EXPECT_EQ(check(editorRow({{4, "V1"}, {12, " 1"}, {16, "   0"}})), "厚/imTxt_Atsu");
  EXPECT_EQ(check(editorRow({{4, "V1"}, {12, " 1"}, {14, " 2"}, {16, " 200"}})), "");
}

}  // namespace
