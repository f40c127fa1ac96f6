/*
 * Drives ViewerCommands through starts, mouse events and key codes against an in-memory surface,
 * then reads back the area, counters and rubber flag that the commands left there. Each test
 * builds its own surface and hands it to the commands by reference, so the surface is declared
 * first and no state passes between tests. The last test calls the print helpers directly, with no
 * surface.
 */
#include "estimator/viewer/viewer_commands.h"

#include <gtest/gtest.h>

namespace estimator::viewer {
namespace {

class FakeSurface : public ViewerSurface {
 public:
  Rect area{0, 0, 100, 50};
  int redraws = 0, fits = 0, opens = 0, prints = 0;
  bool rubber = false;
  Rect viewArea() const override { return area; }
  // Stores the rectangle unsorted, so a test that expects x1 < x2 proves the commands ordered the
  // corners.
  void setViewArea(const Rect& r) override { area = r; }
  void reDraw() override { ++redraws; }
  void zoomFit() override { ++fits; }
  void setRubberFrom(Point) override { rubber = true; }
  void resetRubber() override { rubber = false; }
  void openFile() override { ++opens; }
  void printOut() override { ++prints; }
  void focusDrawing() override {}
};

void expectArea(const Rect& r, double x1, double y1, double x2, double y2) {
  EXPECT_NEAR(r.x1, x1, 1e-9);
  EXPECT_NEAR(r.y1, y1, 1e-9);
  EXPECT_NEAR(r.x2, x2, 1e-9);
  EXPECT_NEAR(r.y2, y2, 1e-9);
}

TEST(ViewerCommands, ZoomOutAboutTheClick) {
  FakeSurface s;
  ViewerCommands c(s);
  c.CommandStart(kZoomOut);
  c.CommandEvent(kClick, {50, 25});
  expectArea(s.area, -25, -12.5, 125, 62.5);  // 150 by 75
  EXPECT_EQ(c.stacked(), 0u);
}

TEST(ViewerCommands, ZoomInTwoCornersAndEscapeAfterOne) {
  FakeSurface s;
  ViewerCommands c(s);
  c.CommandStart(kZoomIn);
  // The lower-right corner comes first, so the result must be sorted: (40, 30) then (10, 5) gives
  // 10, 5, 40, 30.
  c.CommandEvent(kClick, {40, 30});
  EXPECT_TRUE(s.rubber);
  c.CommandEvent(kClick, {10, 5});
  EXPECT_FALSE(s.rubber);
  expectArea(s.area, 10, 5, 40, 30);
  c.CommandStart(kZoomIn);
  c.CommandEvent(kClick, {1, 1});
  c.KeyAction(27);
  EXPECT_FALSE(s.rubber);
  EXPECT_EQ(c.stacked(), 0u);
  expectArea(s.area, 10, 5, 40, 30);
}

struct KeyCase {
  const char* name;
  int key;
  double x1, x2;
};
// GoogleTest finds this by argument-dependent lookup and shows the case name in failures instead
// of raw bytes.
void PrintTo(const KeyCase& k, std::ostream* os) { *os << k.name; }

class Keys : public testing::TestWithParam<KeyCase> {};

TEST_P(Keys, MoveTheVisibleArea) {
  FakeSurface s;
  s.area = {0, 0, 100, 100};
  ViewerCommands c(s);
  c.KeyAction(GetParam().key);
  EXPECT_NEAR(s.area.x1, GetParam().x1, 1e-9);
  EXPECT_NEAR(s.area.x2, GetParam().x2, 1e-9);
  EXPECT_EQ(s.redraws, 1);
}

// On a width of 100 each step is 10: zooming moves both edges, 0..100 to 10..90, and Left shifts
// them to -10..90. F1 leaves the area alone yet still expects one redraw.
INSTANTIATE_TEST_SUITE_P(Viewer, Keys,
                         testing::Values(KeyCase{"PageUp", 33, 10, 90}, KeyCase{"PadPlus", 107, 10, 90}, KeyCase{"PageDown", 34, -10, 110},
                                         KeyCase{"PadMinus", 109, -10, 110}, KeyCase{"Left", 37, -10, 90}, KeyCase{"Right", 39, 10, 110},
                                         KeyCase{"F1", 112, 0, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewerCommands, OneRightPressPansOnce) {
  FakeSurface s;
  ViewerCommands c(s);
  c.CommandStart(kDrag);
  c.CommandEvent(kRightPress, {10, 10});
  c.CommandEvent(kRightMove, {20, 15});
  // The pointer went (+10, +5), so the area moves by (-10, -5) and keeps its size.
  expectArea(s.area, -10, -5, 90, 45);
  c.CommandEvent(kRightMove, {30, 30});  // finished: nothing more
  expectArea(s.area, -10, -5, 90, 45);
}

TEST(ViewerCommands, OpenCancelsWaitingCommandsAndTheStackHoldsTen) {
  FakeSurface s;
  ViewerCommands c(s);
  for (int i = 0; i < 12; ++i) c.CommandStart(kZoomOut);
  EXPECT_EQ(c.stacked(), 10u);
  c.CommandStart(kOpen);
  EXPECT_EQ(s.opens, 0);  // a full stack takes nothing
  c.CommandCancel();
  c.CommandStart(kZoomOut);
  c.CommandStart(kOpen);
  EXPECT_EQ(s.opens, 1);
  EXPECT_EQ(c.stacked(), 0u);
}

TEST(ViewerPrint, VisiblePartWithElementsFillsThePaper) {
  const Rect a = printArea({-50, -50, 150, 150}, {0, 0, 100, 50});
  expectArea(a, 0, 0, 100, 50);
  EXPECT_DOUBLE_EQ(printScale(297, 210, a), 2.97);  // the width decides
  // Here the height decides: min(210 / 10, 297 / 100) = 2.97.
  EXPECT_DOUBLE_EQ(printScale(210, 297, {0, 0, 10, 100}), 2.97);
}

}  // namespace
}  // namespace estimator::viewer
