// One floor mark as the simple-mode screen edits it: boxes from and into the two sheet rows,
// the cells it does not show kept, the section picture's key, the bar boxes by pattern, the keys,
// the simple check.
#include <gtest/gtest.h>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/lists/floor/simple_floor.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/lists/floor/floor_rows.h"

namespace {

using namespace estimator::lists::floor;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

using Cells = tests::FloorCells;

using tests::floorMark;

// Columns count from 1 while string offsets count from 0, so cells(rows[0], 30, 3) reads offsets
// 29 to 31.
std::string cells(const std::u32string& line, int first, int width) { return common::markCells(line, first, width); }

// Reading a blank mark fills the pattern box with "W" as a default. clearPatternOfUnnamedMark has
// to run between the read and the write, so that the default is not stored in a mark nobody named
// and columns 3 and 17 of the first row stay blank.
TEST(SimpleFloor, AnEmptyMarkStartsAsDoubleBarsAndLeavesWithoutThem) {
  auto rows = floorMark({});
  SimpleFloor m = readSimpleFloor(rows[0], rows[1]);
  EXPECT_EQ(m.text("imTxt_Haikin"), "W");
  EXPECT_EQ(m.text("Cmb_Bui"), kFloorSlabEntry);
  clearPatternOfUnnamedMark(m);
  writeSimpleFloor(m, rows[0], rows[1]);
  EXPECT_EQ(cells(rows[0], 17, 1), " ");
  EXPECT_EQ(cells(rows[0], 3, 1), " ");
}

TEST(SimpleFloor, UnshownCellsAndUnlistedCodesStayAsTheyWere) {
  // Columns 30-32 of the first row and 4-7 of the second are left blank here because the test
  // edits them. The " 120" at column 8 of the second row sits directly after the thickness, so a
  // write one cell too wide would damage it and show up.
  const Cells held = {{0, 3, "D"},     {0, 4, "S1"},  {0, 16, "A"}, {0, 24, "4"},   {0, 102, "150"}, {0, 131, "D "},
                      {1, 16, "Z"},    {1, 8, " 120"}, {1, 96, "1"}, {1, 127, "1"}, {0, 133, "  12"}, {1, 18, "9"}};
  auto rows = floorMark(held);
  const auto before = rows;
  SimpleFloor m = readSimpleFloor(rows[0], rows[1]);
  EXPECT_EQ(m.text("Cmb_Bui"), "D");
  m.boxes["imTxt_Pitch(0)"] = "75";
  m.boxes["imTxt_Atsu"] = "150";
  writeSimpleFloor(m, rows[0], rows[1]);
  EXPECT_EQ(cells(rows[0], 30, 3), " 75");
  EXPECT_EQ(cells(rows[1], 4, 4), " 150");
  // Blanking the two edited fields undoes the edits, so comparing whole rows proves that no other
  // cell moved. This works only while the held cells leave both fields blank.
  rows[0].replace(29, 3, U"   ");
  rows[1].replace(3, 4, U"    ");
  EXPECT_EQ(rows, before);
}

// The name becomes the suffix of the generated test, so it must be unique and hold only letters,
// digits and underscores.
struct PictureCase {
  const char* name;
  const char* part;
  const char* kata;
  const char* swe;
  const char* kind;
  const char* key;
};

class SectionPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(SectionPictures, AreKeyedByElementCantileverPatternAndKind) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(sectionPictureKey(c.part, c.kata, c.swe, c.kind), c.key);
}

// A kind outside the drawn ones falls back to 1, as "7" gives Slab_W_1. Kata "2" or "3" adds the
// K_ prefix, and there both "E" and "W" become BWE. Footing keys carry no kind, so the "5" is
// dropped.
INSTANTIATE_TEST_SUITE_P(Keys, SectionPictures,
                         ::testing::Values(PictureCase{"double_truss", kFloorSlabEntry, " ", "W", "3", "Slab_W_3"},
                                           PictureCase{"placed_slab", kFloorSlabEntry, " ", "W", "7", "Slab_W_1"},
                                           PictureCase{"bent", kFloorSlabEntry, "", "", "", "Slab_B_1"},
                                           PictureCase{"cantilever", kFloorSlabEntry, "2", "E", "3", "K_Slab_BWE_3"},
                                           PictureCase{"footing_cantilever", kFloorFootingEntry, "3", "W", "5", "K_Sban_BWE"},
                                           PictureCase{"footing_other", kFloorFootingEntry, "", "Q", "", "Sban_W"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SimpleFloor, TheDrawingOfAKeyIsItsPictureAndPattern) {
  const SectionDrawing d = sectionDrawing("Slab_W_3");
  EXPECT_EQ(d.picture, CardPicture::Straight);
  EXPECT_EQ(d.bars.caption, "ﾓﾁｱﾐﾀﾞﾌﾞﾙ");
  EXPECT_EQ(d.overlay, 14);
  EXPECT_EQ(sectionDrawing("K_Sban_S").picture, CardPicture::FootingCantilever);
  // A picture may come without an overlay, so the optional has to be tested before its number is
  // used.
  EXPECT_EQ(sectionDrawing("K_Sban_S").overlay, std::nullopt);
}

TEST(SimpleFloor, TheBarPatternEnablesItsBars) {
  EXPECT_TRUE(barBoxEnabled(" ", 0, 1));
  EXPECT_FALSE(barBoxEnabled("W", 3, 0));
  // This box is enabled although the Enter order skips its group for "W": the two rules are
  // separate.
  EXPECT_TRUE(barBoxEnabled("W", 2, 1));
  EXPECT_TRUE(barGroupPassedOver("W", 2));  // Enter goes Pitch(3) → Kei(16)
  EXPECT_FALSE(barBoxEnabled("S", 1, 1));
  EXPECT_TRUE(barBoxEnabled("S", 4, 0));
  EXPECT_FALSE(barBoxEnabled("X", 1, 0));
  EXPECT_FALSE(barGroupPassedOver("E", 2));
  // The column strip is left out of the Enter order for "S" and "W" only.
  for (const auto& [swe, passed] : {std::pair{"S", true}, {"W", true}, {" ", false}, {"E", false}, {"X", false},
                                    {"Q", false}, {"1", false}})
    EXPECT_EQ(barGroupPassedOver(swe, 2), passed) << swe;
}

TEST(SimpleFloor, KeysByBox) {
  EXPECT_EQ(simpleFloorKey("imTxt_Kigou", U'a').value_or(0), U'a');  // the mark keeps its case
  // A refused key yields no value; value_or(0) turns that into a plain mismatch.
  EXPECT_EQ(simpleFloorKey("imTxt_Kai(0)", U'f').value_or(0), U'F');
  EXPECT_FALSE(simpleFloorKey("imTxt_Kai(0)", U'Z'));
  EXPECT_FALSE(simpleFloorKey("imTxt_Katamoti", U'6'));
  EXPECT_EQ(simpleFloorKey("imTxt_Haikin", U's').value_or(0), U'S');
  EXPECT_FALSE(simpleFloorKey("imTxt_Pitch(3)", U'A'));
}

TEST(SimpleFloor, TheCheckAsksForMarkStoreysAndThickness) {
  const std::vector<std::string> storeys{"", " 1", " 2", " 3"};
  // Each call builds fresh rows, so no case inherits cells from another. A finding reads as
  // key:box, and a pass as "none".
  const auto check = [&](const Cells& c) {
    auto rows = floorMark(c);
    SimpleFloor m = readSimpleFloor(rows[0], rows[1]);
    const auto f = simpleFloorCheck(m, rows, storeys);
    return f ? f->key + ":" + f->box : std::string("none");
  };
  // A wholly blank mark is accepted, not reported as lacking its fields.
  EXPECT_EQ(check({}), "none");
  EXPECT_EQ(check({{0, 12, " 1"}, {1, 4, " 150"}}), "記号:imTxt_Kigou");
  EXPECT_EQ(check({{0, 4, "S1"}, {1, 4, " 150"}}), "階(1):imTxt_Kai(0)");
  // Both storeys are listed, but " 3" to " 1" runs backwards, so the second box is blamed.
  EXPECT_EQ(check({{0, 4, "S1"}, {0, 12, " 3"}, {0, 14, " 1"}, {1, 4, " 150"}}), "階(1):imTxt_Kai(1)");
  // " 9" is not in the list. The thickness is blank too, which shows that the storey is reported
  // first.
  EXPECT_EQ(check({{0, 4, "S1"}, {0, 12, " 9"}}), "階(1):imTxt_Kai(0)");
  // A thickness of zero counts as not entered, while the blank second storey draws no complaint.
  EXPECT_EQ(check({{0, 4, "S1"}, {0, 12, " 1"}, {1, 4, "   0"}}), "厚:imTxt_Atsu");
  EXPECT_EQ(check({{0, 4, "S1"}, {0, 12, " 1"}, {0, 14, " 3"}, {1, 4, " 150"}}), "none");
}

}  // namespace
