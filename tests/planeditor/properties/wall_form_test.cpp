// The wall screen's form: thickness, offsets with the wall's empty-box rule, storey height and
// the area merge.
#include "planeditor/properties/wall_form.h"

#include <gtest/gtest.h>

#include "tests/planeditor/properties/line_plan.h"

namespace planeditor::properties {
namespace {

using namespace tests::properties;

// Shadows the templated open of the base fixture, so each test names only the wall's group and
// gets a WallForm on it.
struct Walls : LineForms {
  WallForm open(const std::string& group) { return LineForms::open<WallForm>(group); }
};

TEST(WallForm, AThickerSectionKeepsTheFaceAndMovesTheEnds) {
  Walls p;
  WallForm f = p.open(p.wall(p.xLine, 1, 2));
  EXPECT_EQ(f.items()[static_cast<std::size_t>(f.chosen())].text, "WW20 200");
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"100", "100"}));
  // Keeping the 100 in the box while the end offset becomes -50 implies a half thickness of 150:
  // 100 = 150 - 50.
  ASSERT_TRUE(f.choose(1));
  ASSERT_FALSE(f.confirmChecks());
  EXPECT_DOUBLE_EQ(f.working.WallEdit.Line.EndY[0], -50);
  EXPECT_DOUBLE_EQ(f.working.WallEdit.Line.EndY[1], -50);
}

TEST(WallForm, ABoxHoldingNoNumberKeepsBothEndsAndAnEmptyOneIsRefused) {
  Walls p;
  const std::string g = p.wall(p.xLine, 1, 2);
  // The boxes show half the thickness plus the end offset, here 200 / 2 + 30 = 130.
  p.rewrite<SpWallInf>(g, kWall, [](SpWallInf& r) { r.Line.EndY = {30, 30}; });
  WallForm f = p.open(g);
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"130", "130"}));
  // One box without a number holds back both ends: "200" alone would have moved the second end to
  // 200 - 100 = 100, yet it stays at 30.
  f.offsets = {"-", "200"};
  EXPECT_FALSE(f.confirmChecks());
  EXPECT_EQ(f.working.WallEdit.Line.EndY, (std::array<double, 2>{30, 30}));
  f.offsets[0] = "130";
  f.setOffset(1, "");
  const auto r = f.confirmChecks();
  ASSERT_TRUE(r) << "OK refuses an empty box";
  EXPECT_EQ(r->text, kOffsetRefused);
}

TEST(WallForm, AStoreyHeightThatIsNoNumberIsRefused) {
  Walls p;
  WallForm f = p.open(p.wall(p.xLine, 1, 2));
  // A text that merely begins with a number is refused too. The same form passes once the height
  // is corrected, so a refusal leaves nothing behind.
  f.wall().Line.FlrHigh = "12a";
  const auto r = f.confirmChecks();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->text, kStoreyHeightRefused);
  f.wall().Line.FlrHigh = "3200";
  EXPECT_FALSE(f.confirmChecks());
}

TEST(WallForm, AnUndefinedWallIsMeasuredFromItsDrawing) {
  Walls p;
  // With no section chosen, the drawn thickness of 180 stands in, which gives 180 / 2 = 90 on each
  // side.
  WallForm f = p.open(p.wall(p.xLine, 1, 2, 0, 180));
  EXPECT_TRUE(f.undecided());
  EXPECT_EQ(f.offsets, (std::array<std::string, 2>{"90", "90"}));
  f.setOffset(0, "");
  const auto r = f.confirmChecks();
  ASSERT_TRUE(r);
  // Both messages arrive as one text, the undefined notice first and the refusal after a blank
  // line.
  EXPECT_EQ(r->text, std::string(kUndefinedKept) + "\n\n" + kOffsetRefused);
}

TEST(WallArea, AStoreyHeightTypedGoesToAllADifferingOneStaysEach) {
  Walls p;
  const std::string a = p.wall(p.xLine, 1, 2), b = p.wall(p.aux3, 3, 4), c = p.wall(p.yLine, 1, 3);
  p.rewrite<SpWallInf>(b, kWall, [](SpWallInf& r) { r.Line.FlrHigh = "2800"; });
  WallForm f(p.c);
  ASSERT_TRUE(f.SetInitialAreaInf({a, b, c}) && f.mergeArea());
  // One wall at 2800 is enough to blank the merged height. Blank means "leave each wall's own", so
  // it must pass the checks here and not overwrite the 2800 on applying.
  EXPECT_EQ(f.wall().Line.FlrHigh, "");
  ASSERT_FALSE(f.confirmChecks());
  ASSERT_TRUE(f.GetEditAreaInf(1));
  EXPECT_EQ(p.posted().WallEdit.Line.FlrHigh, "2800");
  f.wall().Line.FlrHigh = "3000";
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(f.GetEditAreaInf(i));
    EXPECT_EQ(p.posted().WallEdit.Line.FlrHigh, "3000");
  }
}

}  // namespace
}  // namespace planeditor::properties
