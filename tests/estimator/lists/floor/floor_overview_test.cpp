// What the floor list's overview shows of the sheet: the list rows, the cards and their section
// pictures (bar patterns, cantilever layers, slab-kind overlays), the pages of nine.
#include <gtest/gtest.h>

#include "estimator/lists/floor/floor_overview.h"
#include "estimator/lists/floor/slab_pictures.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/lists/floor/floor_rows.h"

namespace {

using namespace estimator::lists::floor;
namespace rec = estimator::shell::records;

using Cells = tests::FloorCells;

using tests::floorMark;

// Builds the card of a mark that is blank except for the given cells, so a case that names no part
// or pattern tests the blank one.
FloorCard card(const Cells& at) {
  const auto rows = floorMark(at);
  return floorCard(rows[0], rows[1], 1);
}

// Gives the x positions of one row of dots, picked by its top and left in drawing order, so a
// comparison checks the order as well.
std::vector<int> dotXs(const SlabBars& b, int top) {
  std::vector<int> out;
  for (const BarDot& d : b.dots)
    if (d.top == top) out.push_back(d.x);
  return out;
}

// "W" draws its top layer as one segment, "E" as two with a gap from 960 to 1665. The dots of E's
// top row keep clear of the gap: 645 and 855 lie to its left, 1770 and 1980 to its right. The row
// at 150 is not split and has six.
TEST(SlabBars, PlainBarsAfterDoubleBarsSplitTheTopLayer) {
  const SlabBars w = slabBars(PictureFace::Card, false, "W");
  ASSERT_TRUE(w.leftSegment);
  EXPECT_FALSE(w.rightSegment);
  const SlabBars e = slabBars(PictureFace::Card, false, "E");
  EXPECT_EQ(e.caption, "ﾍﾞﾝﾄﾞなし");
  // Both segments are dereferenced below, so a missing one has to stop the test.
  ASSERT_TRUE(e.leftSegment && e.rightSegment);
  EXPECT_EQ(e.leftSegment->x2, 960);
  EXPECT_EQ(e.rightSegment->x1, 1665);
  EXPECT_TRUE(e.bends.empty());
  EXPECT_EQ(dotXs(e, 45), (std::vector<int>{645, 855, 1770, 1980}));
  EXPECT_EQ(dotXs(e, 150).size(), 6u);
}

// One bar pattern on one face, with the number of dots and bends it should draw and the height of
// its main line. The caption is left empty for the dialog's rows, where it is not compared.
struct PatternCase {
  const char* name;
  PictureFace face;
  bool footing;
  const char* swe;
  const char* caption;
  std::size_t dots;
  std::size_t bends;
  int mainLine;  // -1: none
};

class SlabPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SlabPatterns, ShowTheirElementsOnly) {
  const PatternCase& c = GetParam();
  const SlabBars b = slabBars(c.face, c.footing, c.swe);
  if (c.face == PictureFace::Card) {
    EXPECT_EQ(b.caption, c.caption);
  }
  EXPECT_EQ(b.dots.size(), c.dots);
  EXPECT_EQ(b.bends.size(), c.bends);
  // No main line is an empty optional, folded to the -1 used in the table.
  EXPECT_EQ(b.mainLineY.value_or(-1), c.mainLine);
}

// A layer has six dots on the card and eight in the dialog, so "S" gives 6 or 8 and "W" 12 or 16.
// The blank code is a pattern of its own, the bent bars, and is the one with bends. "X" and the
// unlisted "Q" both draw nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, SlabPatterns,
    ::testing::Values(PatternCase{"card_bent", PictureFace::Card, false, " ", "ﾍﾞﾝﾄﾞ", 10, 2, 210},
                      PatternCase{"card_single_footing", PictureFace::Card, true, "S", "ﾓﾁｱﾐｼﾝｸﾞﾙ", 6, 0, 570},
                      PatternCase{"card_double", PictureFace::Card, false, "W", "ﾓﾁｱﾐﾀﾞﾌﾞﾙ", 12, 0, 210},
                      PatternCase{"card_none", PictureFace::Card, false, "X", "", 0, 0, -1},
                      PatternCase{"card_other", PictureFace::Card, false, "Q", "", 0, 0, -1},
                      PatternCase{"dialog_single", PictureFace::Dialog, false, "S", "", 8, 0, 210},
                      PatternCase{"dialog_double_footing", PictureFace::Dialog, true, "W", "", 16, 0, 840},
                      PatternCase{"dialog_bent", PictureFace::Dialog, false, " ", "", 12, 2, 390}),
    [](const auto& info) { return std::string(info.param.name); });

// slabBarsOfItem takes the position in the dialog's list instead of the ＳＷＥ letter; -1 is a list
// with nothing chosen.
TEST(SlabBars, TheDialogsNoItemAndXShowNoBars) {
  EXPECT_TRUE(slabBarsOfItem(false, 4).dots.empty());
  EXPECT_TRUE(slabBarsOfItem(true, -1).dots.empty());
  EXPECT_EQ(slabBarsOfItem(false, 3).leftSegment->x2, 1710);
}

// The overlay number expected for a 片持指示 text, a ＳＷＥ code and a slab kind, where kind -1 means
// none is given.
struct OverlayCase {
  const char* name;
  const char* cantilever;
  const char* swe;
  int kind;
  int overlay;  // -1: none
};

class SlabKindOverlays : public ::testing::TestWithParam<OverlayCase> {};

TEST_P(SlabKindOverlays, NumberByPatternKindAndCantilever) {
  const OverlayCase& c = GetParam();
  EXPECT_EQ(slabKindOverlay(c.cantilever, c.swe, c.kind).value_or(-1), c.overlay);
}

// The numbers run in sixes by pattern in the order blank, S, W, E, X, with kind less one added,
// and 30 more for a cantilever. "W" with kind 3 is 12 + 2 = 14, or 44 as a cantilever; "X" with
// kind 6 as a cantilever is 24 + 5 + 30 = 59. Kinds 1 and 7 have no overlay.
INSTANTIATE_TEST_SUITE_P(Kinds, SlabKindOverlays,
                         ::testing::Values(OverlayCase{"double_truss", "", "W", 3, 14}, OverlayCase{"cantilever", "2", "W", 3, 44},
                                           OverlayCase{"rc", "", "W", 1, -1}, OverlayCase{"placed", "", "W", 7, -1},
                                           OverlayCase{"no_kind", "", "W", -1, -1}, OverlayCase{"bent_deck", "", " ", 2, 1},
                                           OverlayCase{"none_precast", "1", "X", 6, 59}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first argument says whether the slab is a footing slab. Each single layer is checked for the
// side it has and the side it lacks, so drawing both would fail. "E", which has its own caption on
// the slab's picture, is captioned as double here.
TEST(CantileverBars, ASingleLayerIsTheSlabsTopAndTheFootingSlabsBottom) {
  EXPECT_TRUE(cantileverBars(false, "S").top);
  EXPECT_FALSE(cantileverBars(false, "S").bottom);
  EXPECT_TRUE(cantileverBars(true, "S").bottom);
  EXPECT_FALSE(cantileverBars(true, "S").top);
  EXPECT_EQ(cantileverBars(false, "X").caption, "片持無筋");
  EXPECT_EQ(cantileverBars(false, "E").caption, "片持ﾀﾞﾌﾞﾙ");
}

struct LabelCase {
  const char* name;
  Cells cells;
  const char* label;
};

class CardLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(CardLabels, PrefixTheMarkByItsElement) { EXPECT_EQ(card(GetParam().cells).markLabel, GetParam().label); }

// "T" gives "FS" and "D" stays "D", while a blank or unknown part falls back to "S". A 1 in 記号印刷
// drops the prefix. A part without a mark gives an empty label, because 未 入 力 is kept for a mark
// with nothing entered.
INSTANTIATE_TEST_SUITE_P(Marks, CardLabels,
                         ::testing::Values(LabelCase{"slab", {{0, 4, "S12"}}, "S S12"},
                                           LabelCase{"footing", {{0, 3, "T"}, {0, 4, "S12"}}, "FS S12"},
                                           LabelCase{"ground", {{0, 3, "D"}, {0, 4, "S12"}}, "D S12"},
                                           LabelCase{"other_part", {{0, 3, "X"}, {0, 4, "S12"}}, "S S12"},
                                           LabelCase{"mark_only", {{0, 4, "S12"}, {1, 131, "1"}}, "S12"},
                                           LabelCase{"no_mark", {{0, 3, "T"}}, ""},
                                           LabelCase{"empty", {}, "未 入 力"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FloorCards, PicturesThicknessesAndStoreysFollowTheMark) {
  // The part alone is enough to make the card a footing slab, and its blank ＳＷＥ draws the bent
  // pattern.
  const FloorCard footingOnly = card({{0, 3, "T"}});
  EXPECT_EQ(footingOnly.picture, CardPicture::Footing);
  EXPECT_EQ(footingOnly.caption, "ﾍﾞﾝﾄﾞ");
  // A ＳＥＱ by itself still counts as empty, in line with the save, which drops such a mark. The
  // number is shown without its blanks.
  const FloorCard empty = card({{0, 133, "  12"}});
  EXPECT_TRUE(empty.empty);
  EXPECT_TRUE(empty.markMissing);
  EXPECT_EQ(empty.seq, "12");
  EXPECT_EQ(empty.caption, "");
  // Code 7 is no cantilever shape, so the picture falls back to the straight one without bars, and
  // 厚２ is not shown although its cells are filled.
  const FloorCard odd = card({{0, 4, "S1"}, {1, 17, "7"}, {1, 8, " 150"}});
  EXPECT_EQ(odd.picture, CardPicture::Straight);
  EXPECT_TRUE(odd.bars.dots.empty());
  EXPECT_EQ(odd.caption, "");
  EXPECT_EQ(odd.thickness2, "");
  const FloorCard cantilever = card({{0, 4, "S1"}, {0, 17, "S"}, {0, 18, "3"}, {1, 4, " 200"}, {1, 8, " 150"}, {1, 17, "2"}});
  EXPECT_EQ(cantilever.picture, CardPicture::Cantilever);
  EXPECT_EQ(cantilever.caption, "片持ｼﾝｸﾞﾙ");
  EXPECT_EQ(cantilever.thickness, " 200");
  EXPECT_EQ(cantilever.thickness2, " 150");
  // Kind 3 gives 2, "S" adds 6 and the cantilever 30.
  EXPECT_EQ(cantilever.overlay, 38);
  EXPECT_EQ(card({{0, 3, "T"}, {0, 18, "3"}}).overlay, 2);  // a footing slab shows its kind too
  EXPECT_EQ(card({{0, 4, "S1"}, {0, 12, "3 "}}).floors, "3 階");
  // The four characters fill both storeys, "1 " in cells 12 and 13 and "5 " in 14 and 15. An upper
  // storey without a lower one, as in the next check, shows nothing.
  EXPECT_EQ(card({{0, 4, "S1"}, {0, 12, "1 5 "}}).floors, "1 階～5 階");
  EXPECT_EQ(card({{0, 4, "S1"}, {0, 14, "5 "}}).floors, "");
}

// Every card picks its slab-kind picture by 床種別 2-6, the ＳＷＥ kind and whether 片持指示 is
// blank, whatever its 部位: a footing slab and a cantilever code outside 1-5 (drawn without bars)
// show one as any slab does.
struct CardOverlayCase {
  const char* name;
  Cells at;
  // Empty means no overlay and is compared as it is, without the -1 of the table above.
  std::optional<int> overlay;
};

class FloorCardOverlays : public ::testing::TestWithParam<CardOverlayCase> {};

TEST_P(FloorCardOverlays, FollowKindPatternAndCantilever) {
  EXPECT_EQ(card(GetParam().at).overlay, GetParam().overlay);
}

// Rows that differ in the part alone must agree: "W" with kind 2 is 13 for a slab and for a
// footing slab. 片持指示 counts as soon as it is not blank, so code 7 with kind 4 and a blank pattern
// is 3 + 30 = 33. A blank kind, a letter, 1 and 7 give none.
INSTANTIATE_TEST_SUITE_P(
    Cases, FloorCardOverlays,
    ::testing::Values(CardOverlayCase{"slab_w_kind2", {{0, 4, "S1"}, {0, 17, "W"}, {0, 18, "2"}}, 13},
                      CardOverlayCase{"footing_w_kind2", {{0, 3, "T"}, {0, 4, "F1"}, {0, 17, "W"}, {0, 18, "2"}}, 13},
                      CardOverlayCase{"footing_blank_kind6", {{0, 3, "T"}, {0, 18, "6"}}, 5},
                      CardOverlayCase{"footing_cantilever_s_kind3", {{0, 3, "T"}, {0, 17, "S"}, {0, 18, "3"}, {1, 17, "3"}}, 38},
                      CardOverlayCase{"footing_x_kind5", {{0, 3, "T"}, {0, 17, "X"}, {0, 18, "5"}}, 28},
                      CardOverlayCase{"ground_e_kind4", {{0, 3, "D"}, {0, 17, "E"}, {0, 18, "4"}}, 21},
                      CardOverlayCase{"slab_cantilever_code_7", {{0, 4, "S1"}, {0, 18, "4"}, {1, 17, "7"}}, 33},
                      CardOverlayCase{"footing_cantilever_code_9", {{0, 3, "T"}, {0, 17, "W"}, {0, 18, "2"}, {1, 17, "9"}}, 43},
                      CardOverlayCase{"footing_kind1", {{0, 3, "T"}, {0, 18, "1"}}, std::nullopt},
                      CardOverlayCase{"footing_kind7", {{0, 3, "T"}, {0, 18, "7"}}, std::nullopt},
                      CardOverlayCase{"footing_kind_blank", {{0, 3, "T"}, {0, 17, "W"}}, std::nullopt},
                      CardOverlayCase{"footing_kind_letter", {{0, 3, "T"}, {0, 18, "A"}}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// Nine marks of two rows make 18 rows a page, so pages start at rows 1, 19, 37 and so on, and row
// 91 is 5 × 18 + 1. Row 21 is two rows past its page's start at 19, which is the second slot; row
// 17 is the first row of the ninth mark.
TEST(FloorPages, NineMarksAPageAndTheCursorsSlot) {
  EXPECT_EQ(floorPageFirstRow(17), 1);
  EXPECT_EQ(floorPageFirstRow(19), 19);
  EXPECT_EQ(floorPageFirstRow(91), 91);  // page 6 of a 98-row sheet: marks 46-49
  EXPECT_EQ(floorCardSlot(21), 2);
  EXPECT_EQ(floorCardSlot(17), 9);
}

TEST(FloorMarkList, RowsKeepTheStoreysCellsAndTrimTheRest) {
  std::vector<std::u32string> rows = floorMark({{0, 3, "T"}, {0, 4, " A1"}, {0, 12, " 1"}, {0, 133, "  12"}});
  const auto more = floorMark({});
  rows.insert(rows.end(), more.begin(), more.end());
  // Takes the whole sheet, two rows to a mark.
  const auto list = floorMarkList(rows);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].part, "T");
  // The leading blank of the mark stays and its trailing padding goes, whereas ＳＥＱ loses the
  // blanks in front.
  EXPECT_EQ(list[0].mark, " A1");
  EXPECT_EQ(list[0].from, " 1");
  EXPECT_EQ(list[0].to, "");
  EXPECT_EQ(list[0].seq, "12");
  // A blank mark still has its row, so a mark's place in the list follows its place in the sheet.
  EXPECT_EQ(list[1].number, 2);
  EXPECT_EQ(list[1].mark, "");
}

}  // namespace
