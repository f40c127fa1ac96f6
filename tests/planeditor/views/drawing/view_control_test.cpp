// The commands' drawing control reaches the drawing view: rubber bands, snapping, pick unit.
#include "planeditor/views/drawing/view_control.h"

#include <gtest/gtest.h>

namespace {

using platform::cad::Document;
using platform::cad::view::DrawingView;

TEST(ViewControl, PassesTheCommandsCallsToTheView) {
  Document doc;
  doc.addLine({0, 0}, {100, 0});
  DrawingView view;
  view.setDocument(&doc);
  view.resize(200, 100);
  // 200 × 100 units on a 200 × 100 pixel view make one unit per pixel; the pick unit of 1 and the
  // aperture of 5 expected below rest on this.
  view.setViewArea({0, -50, 200, 50});
  planeditor::views::drawing::ViewControl control(view);
  // The calls go through the commands' interface and the results are mostly read from the view
  // itself, so a call that stops at the control fails.
  planeditor::commands::DrawingControl& c = control;

  c.setFixedPoint(1, {10, 20});
  c.setRubber(platform::cad::kRubberRect);
  EXPECT_EQ(view.rubber(), 7);
  EXPECT_EQ(view.fixedPoint(1), (platform::cad::Point{10, 20}));
  c.resetRubber();
  EXPECT_EQ(view.rubber(), 0);

  c.setAutoSnap(true);
  EXPECT_TRUE(view.autoSnap());
  EXPECT_TRUE(c.autoSnap());
  // (98, 1) lies about 2.2 units from the line's end at (100, 0), within the aperture of 5.
  const auto s = c.snapPoint({98, 1}, true);
  ASSERT_TRUE(s);
  EXPECT_EQ(*s, (platform::cad::Point{100, 0}));
  EXPECT_DOUBLE_EQ(c.pickUnit(), view.pickUnit());
  EXPECT_DOUBLE_EQ(c.pickUnit(), 1);
  // A click's reach is a few pixels, whatever the zoom.
  EXPECT_DOUBLE_EQ(c.pickAperture(), 5);
  // Twice the units on the same pixels: 400 / 200 = 2 per pixel, so 5 pixels reach 10 units.
  view.setViewArea({0, -100, 400, 100});
  EXPECT_DOUBLE_EQ(c.pickAperture(), 10);

  c.setDragFrame(10, 10);
  EXPECT_TRUE(view.dragFrameShown());
  c.resetDrag();
  EXPECT_FALSE(view.dragFrameShown());
  c.redraw();
  EXPECT_FALSE(view.sceneImage().isNull());

  c.setViewArea({0, 0, 20, 10});
  EXPECT_EQ(c.viewArea(), (platform::cad::Rect{0, 0, 20, 10}));
  c.zoomFit();
  EXPECT_EQ(c.viewArea(), view.viewArea());
  EXPECT_LE(c.viewArea().x1, 0);
}

}  // namespace
