/*
 * Tests how lines of the reference drawing are picked by colour, line type, width and source
 * layer. Conditions come from a form, from stored settings or from a sample line; pickMask turns
 * them into lists of admitted values, applyPickMask puts these on the document for a selection,
 * and pickCandidates then sorts out layer names and directions. The fixture opens a plan on storey
 * 1 and draws lines with chosen attributes on the current storey's layer, so a test must switch
 * storeys before it draws or applies a mask.
 */
#include "planeditor/model/reference/ref_pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/model/reference/ref_support.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
using cad::ElementNo;
using cad::Point;

class RefPick : public ::testing::Test {
 protected:
  RefPick() {
    // The order matters: open fills the table of floors that floor searches, and initRefDrawing
    // sets up the layers that setRefCurFlr then switches between.
    plan.open(editor);
    initRefDrawing(editor);
    floor("1");
  }
  // A name that is not in the table leaves the current storey as it was.
  void floor(const std::string& name) {
    for (std::size_t i = 0; i < editor.data.floors.size(); ++i)
      if (editor.data.floors[i].floorName == name) editor.curFlr = static_cast<int>(i);
    setRefCurFlr(editor, editor.currentFloor()->markLayerNo);
  }
  // The attributes stay on the document between calls, so all three are set each time; otherwise a
  // line would inherit the colour or width of the one before.
  ElementNo line(Point a, Point b, const std::string& layer = "WALL", int colour = 7, int type = 1, int width = 1) {
    auto& a0 = editor.reference.attributes();
    a0.lineColor = static_cast<std::int16_t>(colour);
    a0.lineType = static_cast<std::int16_t>(type);
    a0.lineWidth = static_cast<std::int16_t>(width);
    const ElementNo no = editor.reference.addLine(a, b);
    // This is a copy of the element's user area, so the layer name reaches the drawing only
    // through setUserArea.
    auto area = editor.reference.userArea(no);
    area.setText(0, layer);
    editor.reference.setUserArea(no, area);
    return no;
  }
  // Declared before the editor, so it is destroyed after it, and the temporary folder outlives the
  // context that points to it.
  testing::RefPlan plan;
  EditorContext editor;
};

TEST_F(RefPick, TheWidthConditionTakesZeroAndOneAsOneWidth) {
  const std::pair<int, std::vector<int>> cases[] = {{0, {0, 1}}, {1, {0, 1}}, {2, {2}}, {15, {15}}};
  PickConditions c;
  for (const auto& [w, expected] : cases) {
    c.width = w;
    EXPECT_EQ(pickMask(editor.reference, c, kGridLinePick).widths, expected) << w;
  }
  // With the switch off there is no width condition at all, which is an empty optional and not an
  // empty list.
  c.use[kUseWidth] = 0;
  EXPECT_FALSE(pickMask(editor.reference, c, kGridLinePick).widths);
}

TEST_F(RefPick, ColoursMatchByRgbAndTheComplementOfTheBackgroundAdmitsIt) {
  auto& ref = editor.reference;
  // The expected complement below rests on this background; the mask drops the top byte so that
  // only the RGB part is compared.
  ASSERT_EQ(ref.paletteColor(0) & 0xFFFFFF, 0x000000u);  // black background
  PickConditions c;
  // The button face and a colour no entry has: no colour condition.
  EXPECT_FALSE(pickMask(ref, c, kFreeLinePick).colors);
  c.color = 0x123456;
  EXPECT_FALSE(pickMask(ref, c, kFreeLinePick).colors);
  // White, the complement of black: the white entries and the black ones.
  c.color = 0xFFFFFF;
  std::vector<int> expected;
  // The expected entries are worked out from the palette itself, in ascending order, because the
  // vectors are compared element by element.
  for (int i = 0; i < cad::kPaletteSize; ++i) {
    const auto rgb = ref.paletteColor(i) & 0xFFFFFF;
    if (rgb == 0xFFFFFF || rgb == 0x000000) expected.push_back(i);
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(pickMask(ref, c, kFreeLinePick).colors, expected);
  // Another colour: only the entries of that colour.
  c.color = static_cast<std::int32_t>(ref.paletteColor(3) & 0xFFFFFF);
  const auto m = pickMask(ref, c, kFreeLinePick);
  ASSERT_TRUE(m.colors);
  for (const int i : *m.colors) EXPECT_EQ(ref.paletteColor(i) & 0xFFFFFF, static_cast<std::uint32_t>(c.color));
  EXPECT_EQ(m.kinds, (std::vector<int>{2, 4}));
}

TEST_F(RefPick, LineTypesOfTheSameNameAllPassAndAnUnknownTextTakesTypeZero) {
  PickFrameForm f = newPickFrame(editor, kGridLinePick);
  // Entries 0, 3 and 7 are used by position in these tests, so a shorter list has to stop here.
  ASSERT_GE(f.lineTypes.size(), 8u);
  f.lineTypeText = f.lineTypes[0];  // solid: types 0 and 1, the imported solid lines among them
  EXPECT_EQ(pickMask(editor.reference, readPickFrame(f), kGridLinePick).lineTypes, (std::vector<int>{0, 1}));
  f.lineTypeText = f.lineTypes[7];
  EXPECT_EQ(pickMask(editor.reference, readPickFrame(f), kGridLinePick).lineTypes, (std::vector<int>{7}));
  // This text names no line type, so it falls back to type 0, and type 1 comes along because it
  // shares that name.
  f.lineTypeText = "なし";
  EXPECT_EQ(pickMask(editor.reference, readPickFrame(f), kGridLinePick).lineTypes, (std::vector<int>{0, 1}));
}

// Each of the three other lines differs from the first in one thing only: the colour, the width or
// the storey.
TEST_F(RefPick, TheMaskSelectsOnTheCurrentStoreyOnly) {
  const auto white = line({0, 0}, {0, 1000}, "A", 7);
  line({100, 0}, {100, 1000}, "A", 3);
  line({200, 0}, {200, 1000}, "A", 7, 1, 3);
  floor("B3");
  line({300, 0}, {300, 1000}, "A", 7);
  floor("1");
  PickConditions c;
  c.color = 0xFFFFFF;
  ASSERT_TRUE(applyPickMask(editor, c, kGridLinePick));
  // The rectangle covers all four lines, so it is the mask that leaves out three of them.
  editor.reference.maskedSelect({-10, -10, 1000, 2000}, 1, false);
  EXPECT_EQ(editor.reference.selectElements(), (std::vector<ElementNo>{white}));
}

// B and b count as two names and the repeated B is listed once. OTHER is missing because it was
// drawn on storey B3, and the expected order is that of drawing.
TEST_F(RefPick, SourceLayersAreListedOnceExactlyAndTheEmptyNameOnlyForFreeLines) {
  line({0, 0}, {1, 0}, "B");
  line({0, 0}, {2, 0}, "b");
  line({0, 0}, {3, 0}, "B");
  line({0, 0}, {4, 0}, "");
  floor("B3");
  line({0, 0}, {5, 0}, "OTHER");
  floor("1");
  EXPECT_EQ(newPickFrame(editor, kGridLinePick).layers, (std::vector<std::string>{"B", "b"}));
  EXPECT_EQ(newPickFrame(editor, kFreeLinePick).layers, (std::vector<std::string>{"B", "b", ""}));
}

TEST_F(RefPick, TheLayerSwitchComparesExactlyAndTheDirectionFilterKeepsAxisLines) {
  const auto upper = line({0, 0}, {1000, 0}, "B");
  const auto lower = line({0, 10}, {1000, 10}, "b");
  // The slope of 600 in 1000 is about 31 degrees, far from either axis: a free-line pick keeps
  // this line and a grid-line pick drops it.
  const auto slant = line({0, 0}, {1000, 600}, "B");
  PickConditions c;
  c.layerName = "b";
  const std::vector<ElementNo> all{upper, lower, slant};
  EXPECT_EQ(pickCandidates(editor.reference, all, c, kFreeLinePick), (std::vector<ElementNo>{lower}));
  c.layerName = "B";
  EXPECT_EQ(pickCandidates(editor.reference, all, c, kFreeLinePick), (std::vector<ElementNo>{upper, slant}));
  EXPECT_EQ(pickCandidates(editor.reference, all, c, kGridLinePick), (std::vector<ElementNo>{upper}));
  // Without the layer condition both names pass, but the direction filter still applies.
  c.use[kUseLayer] = 0;
  EXPECT_EQ(pickCandidates(editor.reference, all, c, kGridLinePick), (std::vector<ElementNo>{upper, lower}));
}

TEST_F(RefPick, AxisDirectionsWithinOneDegree) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto at = [](double deg) {
    const double r = deg * M_PI / 180;
    return Point{1000 * std::cos(r), 1000 * std::sin(r)};
  };
  // The angle counts to the nearest axis: 359.5 is 0.5 off, 90.9 is 0.9 off and 181 is a whole
  // degree off and still passes, while 268.5 is 1.5 short of 270. Ends that coincide or are not
  // numbers have no direction and give false.
  const std::pair<std::pair<Point, Point>, bool> cases[] = {
      {{{0, 0}, at(0.5)}, true},    {{{0, 0}, at(359.5)}, true}, {{{0, 0}, at(90.9)}, true},
      {{{0, 0}, at(181)}, true},    {{{0, 0}, at(30)}, false},   {{{0, 0}, at(268.5)}, false},
      {{{5, 5}, {5, 5}}, false},    {{{0, 0}, {nan, 1}}, false},
  };
  for (const auto& [ends, expected] : cases) {
    cad::Element e;
    e.type = cad::ElementType::Line;
    e.points = {ends.first, ends.second};
    EXPECT_EQ(axisDirection(e), expected) << ends.second.x << "," << ends.second.y;
  }
  cad::Element arc;
  arc.type = cad::ElementType::Arc;
  // An arc here has a single point, so there is no second end to take a direction from.
  arc.points = {{0, 0}};
  EXPECT_FALSE(axisDirection(arc));
}

TEST_F(RefPick, ASampleGivesItsColourTypeWidthAndLayer) {
  auto& ref = editor.reference;
  // The search starts at 1 because entry 0 is the background itself; what is wanted is another
  // entry of the same RGB value. The -1 for none fails the assertion below.
  const int black = [&] {
    for (int i = 1; i < cad::kPaletteSize; ++i)
      if ((ref.paletteColor(i) & 0xFFFFFF) == 0) return i;
    return -1;
  }();
  ASSERT_GT(black, 0);
  PickConditions start;
  // A mixed pattern, so that the check on s.use shows the switches coming from the start
  // conditions and not from the sample.
  start.use = {1, 0, 1, 0};
  const auto a = line({0, 0}, {10, 0}, "KABE", 3, 5, 0);
  const auto s = sampleConditions(ref, a, start, 0);
  EXPECT_EQ(s.color, static_cast<std::int32_t>(ref.paletteColor(3) & 0xFFFFFF));
  EXPECT_EQ(s.lineType, 5);
  EXPECT_EQ(s.width, 1);  // width 0 is taken as 1
  EXPECT_EQ(s.layerName, "KABE");
  EXPECT_EQ(s.use, start.use);
  // A sample drawn in the background's colour gives the complement.
  const auto b = line({0, 0}, {10, 0}, "KABE", black, 1, 4);
  EXPECT_EQ(sampleConditions(ref, b, start, 0).color, 0xFFFFFF);
  EXPECT_EQ(sampleConditions(ref, b, start, 0).width, 4);
}

// Positions count from 0, so layer 2 of A, B, C is C. Filling stops at the first position that
// does not fit and returns false, and what was filled before it stays.
TEST_F(RefPick, StoredSettingsFillTheFrameUpToTheFirstPositionTheListsLack) {
  line({0, 0}, {1, 0}, "A");
  line({0, 0}, {2, 0}, "B");
  line({0, 0}, {3, 0}, "C");
  const PickFrameForm fresh = newPickFrame(editor, kGridLinePick);
  PickConditions stored;
  stored.use = {0, 1, 0, 1};
  stored.color = 0x00FF00;
  stored.lineType = 3;
  stored.width = 4;
  stored.layerPos = 2;
  PickFrameForm f = fresh;
  EXPECT_TRUE(fillPickFrameStored(f, stored));
  EXPECT_EQ(f.layerText, "C");
  EXPECT_EQ(f.widthText, "4");
  EXPECT_EQ(f.lineTypeText, fresh.lineTypes[3]);
  // Position 5 of three layers: the earlier values taken, the layer the first entry.
  stored.layerPos = 5;
  f = fresh;
  EXPECT_FALSE(fillPickFrameStored(f, stored));
  EXPECT_EQ(f.use, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(f.color, 0x00FF00);
  EXPECT_EQ(f.widthText, "4");
  EXPECT_EQ(f.layerText, "A");
  // A width position beyond the list stops at the width.
  stored.layerPos = 1;
  stored.width = 21;
  f = fresh;
  EXPECT_FALSE(fillPickFrameStored(f, stored));
  EXPECT_EQ(f.widthText, "1");
  EXPECT_EQ(f.layerText, "A");
}

// The lookup in the form ignores case, unlike pickCandidates, which compares names exactly. A name
// that is not listed selects the first entry, here Kabe.
TEST_F(RefPick, AfterASampleTheLayerIsFoundWithoutRegardToCase) {
  line({0, 0}, {1, 0}, "Kabe");
  line({0, 0}, {1, 0}, "HASHIRA");
  PickFrameForm f = newPickFrame(editor, kFreeLinePick);
  PickConditions c;
  c.layerName = "hashira";
  c.width = 7;
  fillPickFrame(f, c);
  EXPECT_EQ(f.layerText, "HASHIRA");
  EXPECT_EQ(f.widthText, "7");
  c.layerName = "none";
  fillPickFrame(f, c);
  EXPECT_EQ(f.layerText, "Kabe");
}

// A typed width need not be in the list: 25 passes, although a stored position of 21 is already
// beyond it. A trailing space, a sign, an empty text and 99999 are all refused, and nullopt means
// that the form is accepted.
TEST_F(RefPick, AWidthThatIsNoWholeNumberIsRefused) {
  PickFrameForm f = newPickFrame(editor, kGridLinePick);
  for (const char* bad : {"1.5", "-1", "abc", "", "2 ", "99999"}) {
    f.widthText = bad;
    EXPECT_EQ(checkPickFrame(f), std::string(kBadWidth)) << bad;
  }
  for (const char* good : {"0", "1", "20", "25"}) {
    f.widthText = good;
    EXPECT_EQ(checkPickFrame(f), std::nullopt) << good;
  }
}

}  // namespace
}  // namespace planeditor::model::reference
