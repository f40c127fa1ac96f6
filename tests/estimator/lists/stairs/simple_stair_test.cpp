// The stairs list's simple-mode mark: its boxes read from and written into the mark's two rows
// (the rest carried from the rows as read), the keys, the layers that leave bottom bars out,
// the pictures, and the check.
#include <gtest/gtest.h>

#include "estimator/lists/stairs/simple_stair.h"
#include "estimator/shell/records/record_layout.h"
#include "tests/estimator/lists/common/mark_rows.h"

namespace {

using namespace estimator::lists::stairs;
namespace rec = estimator::shell::records;
namespace common = estimator::lists::common;

// Stair rows are 87 cells wide, four more than parapet rows, so SEQ sits in 84 to 87 here.
std::u32string stairLine(const char* code, std::initializer_list<std::pair<int, const char*>> at = {}) {
  return tests::rowImage(code, 87, at);
}
using tests::cellText;

TEST(SimpleStair, ReadsTheShownFieldsAndCarriesTheRest) {
  // 15 concrete, 16 the shape, 27 a material, 43-59 the step, vertical and diagonal bars
  // (縦補強 length "250" in 52-54), 82-83 集計部位; X2 15 formwork, 82 記号印刷.
  const std::u32string x1 = stairLine("X1", {{3, "ST1"}, {11, " 1"}, {13, " 3"}, {15, "Q"}, {16, "L"}, {17, "250"}, {20, "175"},
                                        {23, "150"}, {26, "S"}, {27, "7"}, {28, "13"}, {30, "200"}, {40, "10"}, {42, "2"},
                                        {43, "7"}, {52, "250"}, {60, "180"}, {65, "13"}, {70, "150"}, {79, "200"}, {82, "K "}, {84, "  12"}});
  const std::u32string x2 = stairLine("X2", {{15, "1"}, {28, "10"}, {30, "250"}, {74, "13"}, {77, "10"}, {82, "1"}});
  // Both rows feed one mark: Danmen(3) takes its "180" from X1 cell 60, while Kei(12) takes its
  // "13" from X2 cell 74.
  common::SimpleMark m = readSimpleStair(x1, x2);
  // The storey keeps its leading blank (" 1"), the form in which the storey list given to the
  // check spells it.
  for (auto [box, text] : {std::pair{"imTxt_Kigou", "ST1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Danmen(0)", "250"},
                           {"imTxt_Haikin(0)", "S"}, {"imTxt_Kei(0)", "13"}, {"imTxt_Pitch(0)", "200"}, {"imTxt_Honsuu(0)", "2"},
                           {"imTxt_Kei(1)", "10"}, {"imTxt_Pitch(1)", "250"}, {"imTxt_Danmen(3)", "180"}, {"imTxt_Pitch(6)", "200"},
                           {"imTxt_Kei(12)", "13"}, {"imTxt_Kei(13)", "10"}})
    EXPECT_EQ(m.text(box), text) << box;
  EXPECT_EQ(m.seq, "12");
  // A no-edit round trip keeps every cell, those the face does not show included.
  std::u32string a = x1, b = x2;
  // Writing goes into the copies a and b, so x1 and x2 remain to compare with.
  writeSimpleStair(m, a, b);
  EXPECT_EQ(rec::utf8Text(a), rec::utf8Text(x1));
  EXPECT_EQ(rec::utf8Text(b), rec::utf8Text(x2));
  // Edits go right-aligned (sizes, diameters, pitches) or left (mark, count); the X2 fillers and
  // cell 83 go blank; the code letters and SEQ stay.
  m.texts["imTxt_Kigou"] = "k2";
  m.texts["imTxt_Danmen(0)"] = "25";
  // Pitch(7) lies in X2 cells 79 to 81, so "75" must come out as " 75".
  m.texts["imTxt_Pitch(7)"] = "75";
  m.texts["imTxt_Honsuu(1)"] = "3";
  // d starts with an X in each of the four filler ranges, so that blanking can be seen, and with
  // its own "99" at 86. c starts as a copy of x1 and keeps its fields.
  std::u32string c = x1, d = stairLine("X2", {{5, "X"}, {20, "X"}, {61, "X"}, {83, "X"}, {86, "99"}});
  writeSimpleStair(m, c, d);
  EXPECT_EQ(cellText(c, 3, 10), "k2      ");
  EXPECT_EQ(cellText(c, 17, 19), " 25");
  // These 17 cells have no box: the 7 at 43, eight blanks, "250" in 52 to 54 and five blanks.
  // Editing other boxes must not shift or clear them.
  EXPECT_EQ(cellText(c, 43, 59), "7        250     ");
  EXPECT_EQ(cellText(c, 84, 87), "  12");
  EXPECT_EQ(cellText(d, 79, 81), " 75");
  EXPECT_EQ(cellText(d, 42, 42), "3");
  EXPECT_EQ(cellText(d, 1, 2), "X2");
  // The ranges are 12, 11, 4 and 1 cells long. Cell 15 is skipped on purpose, since it holds the
  // formwork the mark carries and is no filler.
  EXPECT_EQ(cellText(d, 3, 14) + cellText(d, 16, 26) + cellText(d, 60, 63) + cellText(d, 83, 83), std::string(12 + 11 + 4 + 1, ' '));
  // X2 keeps its own number although the mark's seq is "12".
  EXPECT_EQ(cellText(d, 86, 87), "99");
}

TEST(SimpleStair, KeysLayersAndPictures) {
  // Each kind of box filters keys in its own way. A mark takes letters as typed but refuses Enter
  // and 階. A storey raises b to B and refuses R. Escape passes in a size box but not in a digits
  // box, which still lets backspace through. Layers accept S but not T, which the parapet's layers
  // box does accept.
  EXPECT_EQ(simpleStairKey(StairKey::Mark, U'a'), U'a');
  EXPECT_EQ(simpleStairKey(StairKey::Mark, U'\r'), std::nullopt);
  EXPECT_EQ(simpleStairKey(StairKey::Mark, U'階'), std::nullopt);
  EXPECT_EQ(simpleStairKey(StairKey::Storey, U'b'), U'B');
  EXPECT_EQ(simpleStairKey(StairKey::Storey, U'R'), std::nullopt);
  EXPECT_EQ(simpleStairKey(StairKey::Size, U'\x1b'), U'\x1b');
  EXPECT_EQ(simpleStairKey(StairKey::Digits, U'\x1b'), std::nullopt);
  EXPECT_EQ(simpleStairKey(StairKey::Digits, U'\b'), U'\b');
  EXPECT_EQ(simpleStairKey(StairKey::Layers, U's'), U'S');
  EXPECT_EQ(simpleStairKey(StairKey::Layers, U'T'), std::nullopt);
  // The pattern is one letter for each of the two layer boxes, in order, and is the form the
  // functions below expect.
  EXPECT_EQ(stairPattern("S", "S"), "SS");
  EXPECT_EQ(stairPattern("", "S"), "WS");  // a blank layer counts as double
  EXPECT_EQ(stairPattern("W", " "), "WW");
  // The first letter governs Pitch(1) and Kei(1), the second Kei(13). An S in its place leaves the
  // box out and a W keeps it, so "SW" drops Pitch(1) and "WS" drops Kei(13) but keeps Kei(1).
  EXPECT_TRUE(stairBoxLeftOut("imTxt_Pitch(1)", "SW"));
  EXPECT_FALSE(stairBoxLeftOut("imTxt_Kei(8)", "SW"));
  EXPECT_TRUE(stairBoxLeftOut("imTxt_Kei(13)", "WS"));
  EXPECT_FALSE(stairBoxLeftOut("imTxt_Kei(1)", "WS"));
  EXPECT_FALSE(stairBoxLeftOut("imTxt_Pitch(6)", "SS"));  // top bars stay
  // A picture's name is the group of the box, an underscore and the pattern. The group depends on
  // the index as well as the box's name: Pitch(3) belongs to "Inazuma" and Pitch(6) to "Tyo".
  EXPECT_EQ(stairPicture(stairPictureGroup("imTxt_Kigou"), "SS"), "Main_SS");
  EXPECT_EQ(stairPictureGroup("imTxt_Pitch(3)"), "Inazuma");
  EXPECT_EQ(stairPictureGroup("imTxt_Honsuu(1)"), "DanS");
  EXPECT_EQ(stairPictureGroup("imTxt_Kei(9)"), "Tan");
  EXPECT_EQ(stairPictureGroup("imTxt_Pitch(6)"), "Tyo");
}

struct StairCheckCase {
  const char* name;
  // Applied in order, so a later pair for the same box replaces an earlier one.
  std::vector<std::pair<const char*, const char*>> boxes;
  // The check gets the rows as read besides the mark, so a case supplies its own X1 row along with
  // the boxes.
  std::u32string x1;
  std::optional<std::string> key;
  std::string control;
};

class SimpleStairChecks : public testing::TestWithParam<StairCheckCase> {};

// The mark is first read from the case's X1 row and an X2 row holding only its code; the case's
// boxes then replace what was read.
TEST_P(SimpleStairChecks, FirstFinding) {
  const StairCheckCase& c = GetParam();
  const std::u32string x2 = stairLine("X2");
  common::SimpleMark m = readSimpleStair(c.x1, x2);
  for (auto [box, text] : c.boxes) m.texts[box] = text;
  // The order matters, because storeys are compared by their place in this list: " 3" as the
  // lowest with " 1" as the top is a finding.
  const std::vector<std::string> storeys = {"", " 1", " 2", " 3"};
  const auto found = simpleStairCheck(m, {c.x1, x2}, storeys);
  // Stops the test on a mismatch, so c.key holds a value wherever it is dereferenced below.
  ASSERT_EQ(found.has_value(), c.key.has_value());
  if (found) {
    EXPECT_EQ(found->key, *c.key);
    EXPECT_EQ(found->control, c.control);
  }
}

const std::u32string Named = stairLine("X1", {{3, "ST1"}});
using B = std::vector<std::pair<const char*, const char*>>;
// A complete set that passes the check: mark, lowest storey and the three sizes 250, 175 and 150.
// Each case built on it changes one box, so a finding can come only from that box.
const B Sized = {{"imTxt_Kigou", "ST1"}, {"imTxt_Kai(0)", " 1"}, {"imTxt_Danmen(0)", "250"}, {"imTxt_Danmen(1)", "175"},
                 {"imTxt_Danmen(2)", "150"}};
// Takes its list by value, so Sized itself never changes. The pair is appended, not swapped in:
// Danmen(0) is then listed twice, as "250" and later "0", and the test's loop leaves "0" in the
// mark.
B with(B b, std::pair<const char*, const char*> more) {
  b.push_back(more);
  return b;
}
// An empty mark passes, but a tread without a mark name does not. The order of checks shows too: a
// mark with neither storey nor sizes is reported for its storey. Both storey findings share the
// key 階(1), and only the control tells Kai(0) from Kai(1). Blank, "0" and "000" all count as no
// size, while Danmen(3) may stay blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, SimpleStairChecks,
    testing::Values(StairCheckCase{"Empty", {}, stairLine("X1"), std::nullopt, ""},
                    StairCheckCase{"TreadWithoutMark", {{"imTxt_Danmen(0)", "150"}}, stairLine("X1", {{17, "150"}}), "記号", "imTxt_Kigou"},
                    StairCheckCase{"MarkWithoutStorey", {{"imTxt_Kigou", "ST1"}}, Named, "階(1)", "imTxt_Kai(0)"},
                    StairCheckCase{"TopBeforeLowest", {{"imTxt_Kigou", "ST1"}, {"imTxt_Kai(0)", " 3"}, {"imTxt_Kai(1)", " 1"}}, Named,
                              "階(1)", "imTxt_Kai(1)"},
                    StairCheckCase{"TreadZero", with(Sized, {"imTxt_Danmen(0)", "0"}), Named, "断面踏面", "imTxt_Danmen(0)"},
                    StairCheckCase{"RiserBlank", with(Sized, {"imTxt_Danmen(1)", ""}), Named, "断面蹴上", "imTxt_Danmen(1)"},
                    StairCheckCase{"ThicknessZeros", with(Sized, {"imTxt_Danmen(2)", "000"}), Named, "断面厚", "imTxt_Danmen(2)"},
                    StairCheckCase{"LandingNotChecked", with(Sized, {"imTxt_Danmen(3)", ""}), Named, std::nullopt, ""}),
    [](const testing::TestParamInfo<StairCheckCase>& i) { return std::string(i.param.name); });

// The check takes the mark by reference and rewrites it: "012" becomes "12". A caller that goes on
// to use the sizes therefore sees the changed texts, and the last line must run after the check.
TEST(SimpleStair, TheCheckLeavesSizesAsWholeNumbers) {
  common::SimpleMark m = readSimpleStair(Named, stairLine("X2"));
  for (auto [box, text] : with(Sized, {"imTxt_Danmen(0)", "012"})) m.texts[box] = text;
  EXPECT_FALSE(simpleStairCheck(m, {Named, stairLine("X2")}, {"", " 1"}));
  EXPECT_EQ(m.text("imTxt_Danmen(0)"), "12");
}

}  // namespace
