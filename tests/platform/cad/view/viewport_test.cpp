// The arithmetic between drawing units and pixels, and the steps of zooming and panning.
#include "platform/cad/view/viewport.h"

#include <gtest/gtest.h>

namespace {

using platform::cad::Point;
using platform::cad::Rect;
using namespace platform::cad::view;

// Corners are compared within 1e-9, because areas worked out through the scale carry rounding
// errors; the label tells which case failed.
void expectRect(const Rect& got, const Rect& want, const char* what) {
  EXPECT_NEAR(got.x1, want.x1, 1e-9) << what;
  EXPECT_NEAR(got.y1, want.y1, 1e-9) << what;
  EXPECT_NEAR(got.x2, want.x2, 1e-9) << what;
  EXPECT_NEAR(got.y2, want.y2, 1e-9) << what;
}

struct AreaCase {
  const char* name;
  QSize window;
  Rect asked;
  // Pixels per drawing unit, the smaller of the two window-to-area ratios. A 1000 x 100 area in a
  // 100 x 200 window has ratios 0.1 and 2, so 0.1 wins; the height shown is 200 / 0.1 = 2000 units
  // about y = 50, hence -950 to 1050.
  double scale;
  Rect shown;
};

class ViewportArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ViewportArea, TheAskedAreaStaysWholeInViewAboutItsCentre) {
  const AreaCase& c = GetParam();
  const Viewport v(c.window, c.asked);
  EXPECT_NEAR(v.scale(), c.scale, 1e-12);
  expectRect(v.viewArea(), c.shown, c.name);
  // Reading the area back and setting it again moves nothing.
  Viewport again(c.window, v.viewArea());
  expectRect(again.viewArea(), c.shown, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ViewportArea,
    ::testing::Values(AreaCase{"same proportions", {200, 100}, {0, 0, 200, 100}, 1, {0, 0, 200, 100}},
                      AreaCase{"square area in a wide window", {200, 100}, {0, 0, 100, 100}, 1, {-50, 0, 150, 100}},
                      AreaCase{"wide area in a tall window", {100, 200}, {0, 0, 1000, 100}, 0.1, {0, -950, 1000, 1050}},
                      AreaCase{"corners in any order", {200, 100}, {200, 100, 0, 0}, 1, {0, 0, 200, 100}},
                      AreaCase{"plan paper", {1920, 1080}, {0, 0, 42000, 29700}, 1080.0 / 29700,
                               {21000 - 1920 / 2 * 29700.0 / 1080, 0, 21000 + 1920 / 2 * 29700.0 / 1080, 29700}}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a case name, so blanks become
      // underscores. The cast matters because isalnum is undefined for negative char values.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Viewport, AnAreaWithoutWidthOrHeightIsRefused) {
  Viewport v({100, 100}, {0, 0, 10, 10});
  // A side of length zero has no finite scale, so the call returns false and the earlier area
  // stays in force.
  EXPECT_FALSE(v.setViewArea({5, 5, 5, 20}));
  EXPECT_FALSE(v.setViewArea({5, 5, 20, 5}));
  expectRect(v.viewArea(), {0, 0, 10, 10}, "kept");
}

TEST(Viewport, PixelsRunDownAndDrawingUnitsRunUp) {
  const Viewport v({200, 100}, {0, 0, 200, 100});
  const struct {
    Point world;
    QPointF pixel;
  } cases[] = {{{0, 0}, {0, 100}}, {{200, 100}, {200, 0}}, {{100, 50}, {100, 50}}, {{50, 75}, {50, 25}}};
  for (const auto& c : cases) {
    EXPECT_EQ(v.toPixel(c.world), c.pixel) << c.world.x << "," << c.world.y;
    const Point back = v.toWorld(c.pixel);
    EXPECT_NEAR(back.x, c.world.x, 1e-9);
    EXPECT_NEAR(back.y, c.world.y, 1e-9);
  }
  // The pixel box spans y 10 to 40 from the top, which is 90 down to 60 in drawing units: its
  // lower edge becomes y1.
  expectRect(v.toWorldRect(QRectF(10, 10, 20, 30)), {10, 60, 30, 90}, "pixel box");
  EXPECT_EQ(v.toPixelRect({10, 60, 30, 90}), QRectF(10, 10, 20, 30));
}

TEST(Viewport, PickUnitIsThePickSizeInDrawingUnits) {
  const Viewport v({200, 100}, {0, 0, 2000, 1000});
  // 2000 units across 200 pixels make 10 units per pixel, so a pick size of 5 pixels covers 50.
  EXPECT_DOUBLE_EQ(v.pickUnit(1), 10);
  EXPECT_DOUBLE_EQ(v.pickUnit(5), 50);
}

TEST(Viewport, FitShowsTheExtentWithItsMargin) {
  Viewport v({200, 100}, {0, 0, 1, 1});
  // The margin is a fraction of each side, added at both ends: 0.05 of 1000 is 50 and 0.05 of 500
  // is 25.
  v.fit({0, 0, 1000, 500}, 0.05);
  expectRect(v.viewArea(), {-50, -25, 1050, 525}, "fit");
  v.fit({0, 0, 1000, 0}, 0);  // a horizontal line: the height follows the window
  expectRect(v.viewArea(), {0, -250, 1000, 250}, "line");
}

TEST(Viewport, ZoomAndPanSteps) {
  const Rect a{0, 0, 100, 50};
  // The steps are not inverses: in leaves 80 of 100 units and out gives 120, so one after the
  // other ends at 96.
  expectRect(zoomAbout(a, kZoomInFactor), {10, 5, 90, 45}, "in");
  expectRect(zoomAbout(a, kZoomOutFactor), {-10, -5, 110, 55}, "out");
  const struct {
    PanDirection d;
    Rect want;
  } pans[] = {{PanDirection::Up, {0, 5, 100, 55}},
              {PanDirection::Down, {0, -5, 100, 45}},
              {PanDirection::Right, {10, 0, 110, 50}},
              {PanDirection::Left, {-10, 0, 90, 50}}};
  for (const auto& p : pans) expectRect(panByTenth(a, p.d), p.want, "pan");
}

TEST(Viewport, ADragPansWhenThePointerMovedMoreThanOneUnitInXOrInY) {
  // The limit is exclusive and taken per axis: (1, 1) does not pan although the pointer moved
  // about 1.41 units.
  const struct {
    Point release;
    bool pans;
  } cases[] = {{{1, 1}, false},   {{1, 0}, false}, {{-1, 0.5}, false}, {{1.5, 0}, true},
               {{0, -2}, true},   {{3, 3}, true},  {{0, 1.0001}, true}};
  for (const auto& c : cases)
    EXPECT_EQ(dragPans({0, 0}, c.release), c.pans) << c.release.x << "," << c.release.y;
  expectRect(pannedArea({0, 0, 100, 50}, {10, 10}, {30, 5}), {-20, 5, 80, 55}, "press - release");
}

TEST(Viewport, TheWheelZoomsOutWhenBit15IsSet) {
  EXPECT_FALSE(wheelZoomsOut(120));
  // The masked value is 0xFF88, a negative step held in an unsigned 16-bit word, where the sign
  // survives only as bit 15.
  EXPECT_TRUE(wheelZoomsOut(-120 & 0xFFFF));
  EXPECT_TRUE(wheelZoomsOut(0x8000));
}

}  // namespace
