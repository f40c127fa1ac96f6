// The 3D screens' interaction rules: masks from the ticked kinds and storeys, turning, panning,
// zooming, arrow steps, the F5 light positions and the earthwork lights.
#include "view3d/interaction/interaction.h"

#include <gtest/gtest.h>

using namespace view3d::interaction;
using view3d::scene::Scene;

namespace {

// Sets flags by box number, so the order of the list is lost: {10, 8, 9} gives the same array as
// {8, 9, 10}. The index goes unchecked into an array of 11, so boxes must lie in 0..10.
std::array<bool, 11> planTicked(std::initializer_list<size_t> boxes) {
  std::array<bool, 11> t{};
  for (size_t b : boxes) t[b] = true;
  return t;
}

struct PlanMaskCase {
  const char* name;
  std::array<bool, 11> ticked;
  bool grid;
  std::vector<int16_t> types;
};

class PlanMask : public testing::TestWithParam<PlanMaskCase> {};

TEST_P(PlanMask, ListsTheTypesOfTheTickedKinds) {
  const PlanMaskCase& c = GetParam();
  // Comparing vectors checks the order as well as the contents, so a mask that lists the right
  // types in another order fails.
  EXPECT_EQ(planTypeMask(c.ticked, c.grid), c.types);
}

// One box can stand for more than one type: box 4 gives 5 and 6, and boxes 8 to 10 together give
// the four types 12, 11, 14, 13. The grid flag adds 16 at the end. With nothing ticked the mask is
// the single entry kNoType, not an empty list.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PlanMask,
    testing::Values(PlanMaskCase{"columnsAndGrid", planTicked({4}), true, {5, 6, 16}},
                    PlanMaskCase{"gridOnly", planTicked({}), true, {16}},
                    PlanMaskCase{"nothingShowsNothing", planTicked({}), false, {kNoType}},
                    PlanMaskCase{"openingsInBoxOrder", planTicked({10, 8, 9}), false, {12, 11, 14, 13}},
                    PlanMaskCase{"all", planTicked({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), true,
                                 {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 11, 14, 13, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EarthMaskCase {
  const char* name;
  std::array<bool, 7> ticked;
  bool grid, ground;
  std::vector<int16_t> types;
};

class EarthworkMask : public testing::TestWithParam<EarthMaskCase> {};

TEST_P(EarthworkMask, ListsTheTypesOfTheTickedKinds) {
  const EarthMaskCase& c = GetParam();
  EXPECT_EQ(earthworkTypeMask(c.ticked, c.grid, c.ground), c.types);
}

// Type 16 comes from the grid flag and 17 from the ground flag, both after the box's own 36. Box 6
// alone brings thirteen types, with 7, 8, 9 ahead of 5, 6. The empty braces in the last case leave
// all seven boxes false.
INSTANTIATE_TEST_SUITE_P(
    Boxes, EarthworkMask,
    testing::Values(
        EarthMaskCase{"overallExcavationAlone", {false, false, false, false, true, false, false}, true, true,
                      {36, 16, 17}},
        EarthMaskCase{"overallExcavationNoGrid", {false, false, false, false, true, false, false}, false, true,
                      {36, 17}},
        EarthMaskCase{"reinforcedConcreteOnly", {false, false, false, false, false, false, true}, false, false,
                      {1, 2, 3, 4, 7, 8, 9, 5, 6, 12, 11, 14, 13}},
        EarthMaskCase{"roots", {true, true, true, true, false, true, false}, false, false, {30, 31, 32, 33, 34}},
        EarthMaskCase{"nothing", {}, false, false, {kNoType}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreyMask, RowsRunFromTheTopStoreyAndTheGridStoreyIsAlwaysIn) {
  // Row 0 is the highest storey, so with three rows a tick in row r means storey 2 - r: rows 0 and
  // 2 give storeys 2 and 0. The 999 is added last, even when there are no rows.
  EXPECT_EQ(storeyMask({true, false, true}), (std::vector<int16_t>{2, 0, 999}));
  EXPECT_EQ(storeyMask({false, false, false}), (std::vector<int16_t>{999}));
  EXPECT_EQ(storeyMask({}), (std::vector<int16_t>{999}));
}

TEST(Masks, NoKindTickedHidesEveryItemInTheView) {
  Scene s;
  const std::vector<double> x{0, 100, 100, 0}, y{0, 0, 100, 100}, z(4, 0), n{0, 0, 1};
  // The label "C1" becomes an item of its own, so this call fills items 0 and 1 and the line below
  // is item 2.
  s.AddPlane(0, 0, 5, 1, 4, x, y, z, n, 0, 6, 6, "C1");
  s.AddLine(0, 999, 16, 0, 0, 0, 0, 1, 1, 1);
  // The storey mask lets both storey 0 and 999 through here, so it is the type mask alone that
  // hides the items.
  applyMasks(s, planTypeMask(planTicked({}), false), storeyMask({true}));
  for (const auto& item : s.items()) EXPECT_FALSE(s.visible(item));
  // Now type 16 and storey 999 are in: the line passes both masks, while the plane fails on its
  // type 5 and on its storey 0.
  applyMasks(s, planTypeMask(planTicked({}), true), storeyMask({false}));
  EXPECT_FALSE(s.visible(s.items()[0]));
  EXPECT_TRUE(s.visible(s.items()[2]));
}

struct TurnCase {
  const char* name;
  Angles before;
  double px, py, x, y;
  // Empty when the drag is too short to turn the view.
  std::optional<Angles> after;
};

class Turn : public testing::TestWithParam<TurnCase> {};

TEST_P(Turn, OneDragOneStepOfTwentyDegrees) {
  const TurnCase& c = GetParam();
  EXPECT_EQ(turnByDrag(c.before, c.px, c.py, c.x, c.y), c.after);
}

// The longer of the two movements picks the angle, and a tie goes to x: 30 across and 30 down
// turns x from 30 to 50. The result wraps into one full turn: 350 + 20 gives 10, and 10 - 20 gives
// 350.
INSTANTIATE_TEST_SUITE_P(
    Drags, Turn,
    testing::Values(TurnCase{"tenPixelsDoNothing", {30, 45, 0}, 100, 100, 110, 110, std::nullopt},
                    TurnCase{"rightAndDownEquallyTurnsX", {30, 45, 0}, 100, 100, 130, 130, Angles{50, 45, 0}},
                    TurnCase{"rightTurnsY", {30, 45, 0}, 100, 100, 200, 110, Angles{30, 65, 0}},
                    TurnCase{"leftTurnsYBack", {30, 45, 0}, 100, 100, 0, 110, Angles{30, 25, 0}},
                    TurnCase{"y350RightGives10", {30, 350, 0}, 100, 100, 150, 100, Angles{30, 10, 0}},
                    TurnCase{"x10UpGives350", {10, 45, 0}, 100, 100, 100, 50, Angles{350, 45, 0}},
                    TurnCase{"longDragStillOneStep", {0, 0, 0}, 0, 0, 900, 0, Angles{0, 20, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pan, MovesByThePixelsDragged) {
  const ViewArea a{0, 100, 0, 50, -10, 10};
  // The area moves against the drag in x (50 to 40 adds 10) but with it in y (50 to 70 adds 20),
  // because window y runs down and view y runs up. The depth range stays as it was.
  EXPECT_EQ(panByDrag(a, 50, 50, 40, 70), (ViewArea{10, 110, 20, 70, -10, 10}));
}

TEST(Zoom, TowardsTheUserWidensAwayNarrowsAboutTheCentre) {
  const ViewArea a{0, 100, 0, 50, -10, 10};
  // Each side moves out by a tenth of its own extent, 10 in x and 5 in y, so the centre (50, 25)
  // stays put.
  const ViewArea out = zoomByWheel(a, -120);
  EXPECT_DOUBLE_EQ(out.xMin, -10);
  EXPECT_DOUBLE_EQ(out.xMax, 110);
  EXPECT_DOUBLE_EQ(out.yMin, -5);
  EXPECT_DOUBLE_EQ(out.yMax, 55);
  const ViewArea in = zoomByWheel(a, 120);
  EXPECT_DOUBLE_EQ(in.xMin, 10);
  EXPECT_DOUBLE_EQ(in.xMax, 90);
  EXPECT_EQ(in.zNear, -10);
}

struct StepCase {
  const char* name;
  double width;
  int32_t code;
  double dx, dy;
};

class ArrowStep : public testing::TestWithParam<StepCase> {};

TEST_P(ArrowStep, MovesATenthOfTheWidthRoundedHalfToEven) {
  const StepCase& c = GetParam();
  // The height is fixed at 500 so that the up and down cases show which extent sets the step: they
  // move by 100, a tenth of the width, not by 50.
  const ViewArea a{0, c.width, 0, 500, -1, 1};
  const auto out = stepByArrow(a, c.code);
  // Stops the test here, since the lines below dereference the optional.
  ASSERT_TRUE(out);
  EXPECT_DOUBLE_EQ(out->xMin, c.dx);
  EXPECT_DOUBLE_EQ(out->xMax, c.width + c.dx);
  EXPECT_DOUBLE_EQ(out->yMin, c.dy);
  EXPECT_DOUBLE_EQ(out->yMax, 500 + c.dy);
}

// 1005 / 10 = 100.5 rounds down to 100 and 1015 / 10 = 101.5 rounds up to 102, each to the even
// neighbour.
INSTANTIATE_TEST_SUITE_P(Keys, ArrowStep,
                         testing::Values(StepCase{"right1000", 1000, 39, 100, 0},
                                         StepCase{"right1005", 1005, 39, 100, 0},
                                         StepCase{"right1015", 1015, 39, 102, 0},
                                         StepCase{"left", 1000, 37, -100, 0}, StepCase{"up", 1000, 38, 0, 100},
                                         StepCase{"down", 1000, 40, 0, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArrowStep, OtherCodesDoNothing) {
  EXPECT_FALSE(stepByArrow(ViewArea{}, 36));
  EXPECT_FALSE(stepByArrow(ViewArea{}, 41));
}

TEST(LightPresets, F5FiveTimesGivesPresetsZeroToThreeThenZero) {
  Scene s;
  LightPresets plan(Screen::Plan);
  // There are four presets, so the fifth entry repeats the first to show the wrap.
  const std::array<double, 3> expected[5] = {
      {-1.0, 1.0, -1.0}, {-1.0, 1.0, -0.5}, {-0.5, 1.0, 0.5}, {-1.0, 1.0, 0.5}, {-1.0, 1.0, -1.0}};
  for (const auto& e : expected) {
    EXPECT_TRUE(viewKeyAction(s, kKeyF5, plan));
    EXPECT_EQ(s.lights()[0].position, e);
  }
  // current() is the preset the next press will apply: after five presses the count has gone 0, 1,
  // 2, 3, 0 and now stands at 1.
  EXPECT_EQ(plan.current(), 1);
}

TEST(EarthworkLights, LoadPutsLightZeroAtPresetThreeAndF5MovesItToPresetZero) {
  Scene s;
  // Light 4 is given a status beforehand, so the loop below also checks that loading overrides
  // what an earlier call left.
  s.SetLightStatus(4, -1);
  setEarthworkLights(s);
  EXPECT_TRUE(s.lights()[0].on);
  for (size_t i = 1; i < 8; ++i) EXPECT_FALSE(s.lights()[i].on);
  EXPECT_EQ(s.lights()[0].diffuse, (std::array<float, 4>{0.4f, 0.4f, 0.4f, 1.0f}));
  EXPECT_EQ(s.lights()[0].position, (std::array<double, 3>{-1.0, -1.0, -0.5}));
  EXPECT_EQ(s.ambient(), (std::array<float, 4>{0.6f, 0.6f, 0.6f, 1.0f}));
  // A new LightPresets starts at preset 0, whatever position the load has given the light.
  LightPresets earth(Screen::Earthwork);
  viewKeyAction(s, kKeyF5, earth);
  EXPECT_EQ(s.lights()[0].position, (std::array<double, 3>{1.0, -1.0, -0.5}));
}

TEST(ViewKeyAction, ArrowsStepTheViewAndOtherKeysDoNothing) {
  Scene s;
  s.Resize(100, 100);
  // SetViewArea takes the low corner and then the high one, unlike ViewArea, which pairs the
  // limits by axis. The view is 1000 wide, so one arrow step is 100.
  s.SetViewArea(0, 0, -1, 1000, 1000, 1);
  LightPresets plan(Screen::Plan);
  EXPECT_TRUE(viewKeyAction(s, 39, plan));
  EXPECT_DOUBLE_EQ(s.viewArea().xMin, 100);
  EXPECT_FALSE(viewKeyAction(s, 65, plan));
  EXPECT_FALSE(viewKeyAction(s, 117, plan));
  EXPECT_DOUBLE_EQ(s.viewArea().xMin, 100);
  EXPECT_EQ(plan.current(), 0);
}

TEST(TurnView, ReadsAndWritesTheViewsAngles) {
  Scene s;
  EXPECT_FALSE(turnView(s, 0, 0, 5, 5));
  // A new scene stands at x 30, y 45. The 50 pixels across outweigh the 5 down, so only y turns,
  // to 65.
  EXPECT_TRUE(turnView(s, 0, 0, 50, 5));
  double ax, ay, az;
  s.GetViewAngle(ax, ay, az);
  EXPECT_EQ(ax, 30);
  EXPECT_EQ(ay, 65);
}

}  // namespace
