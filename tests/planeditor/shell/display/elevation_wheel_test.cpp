// The frame elevation's wheel made on the X display as a user makes it: the wheel zooms with
// Alt held as without (Ctrl+Alt being the screen's own keys), a sideways tilt does not.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

#include "planeditor/model/display_settings.h"
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"
#include "platform/cad/view/drawing_view.h"
#include "tests/planeditor/support/elevation_plan.h"
#include "tests/support/screenshot.h"
#include "tests/support/x_display.h"

namespace planeditor::shell::elevation {
namespace {

namespace mm = model::member;
using platform::cad::Rect;

double width(const Rect& r) { return r.x2 - r.x1; }

// Columns C1 on every storey at X1 and X2 and a G1 beam between them on 2F: the frame of Y1.
struct FramePlan : tests::planeditor::ElevationPlan {
  FramePlan() {
    for (int f = 0; f < 3; ++f) {
      point(mm::kPillar, f, points[0], 2 * f + 1);
      point(mm::kPillar, f, points[1], 2 * f + 1);
    }
    line(mm::kBeam, 1, y1, points[0], points[1], 1);
    e.dispSet = model::builtInSettings();
    EXPECT_TRUE(model::setInitialView(e));
  }
};

// Each case is followed by a plain turn away from the user (one more step in), so that a case
// that zooms nothing is known to have been delivered.
TEST(ElevationOnTheDisplay, TheWheelZoomsWithAltHeldAsWithout) {
  if (display_test::noDisplay) GTEST_SKIP() << "no DISPLAY: these tests need xvfb-run";
  display_test::FakeInput input(display_test::connection());
  if (!input.ready()) GTEST_SKIP() << "the display has no test extension";
  FramePlan p;
  p.e.curFlr = 1;
  frmDispCrossSectionAll s(p.e, {});
  ASSERT_EQ(s.SetInitialInf(p.y1, true), 0);
  s.show();
  s.UpdateView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&s));
  platform::cad::view::DrawingView& view = *s.view();
  const Rect opened = view.viewArea();
  const Qt::KeyboardModifiers alt = Qt::AltModifier, ctrl = Qt::ControlModifier;
  struct Case {
    const char* what;
    uint8_t button;
    Qt::KeyboardModifiers keys;
    double widthFactor;  // the case's own, before the closing step in
  } const cases[] = {
      {"towards the user", 5, Qt::NoModifier, 1.2},
      {"towards the user, Alt", 5, alt, 1.2},
      {"away, Alt", 4, alt, 0.8},
      {"towards the user, Ctrl and Alt", 5, ctrl | alt, 1.2},
      {"away, Ctrl and Alt", 4, ctrl | alt, 0.8},
      {"tilted sideways, Alt", 7, alt, 1.0},
      {"tilted sideways the other way, Ctrl and Alt", 6, ctrl | alt, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<display_test::PlainTurnsAway> closing;
    Rect before;
    const bool delivered = display_test::clickTheWheel(
        input, view, QPoint(view.width() / 2, view.height() / 2), c.button, c.keys,
        [&] {
          view.setViewArea(opened);
          view.reDraw();
          before = view.viewArea();
          closing = std::make_unique<display_test::PlainTurnsAway>(view);
        },
        [&] { return closing->count > 0; });
    ASSERT_TRUE(delivered) << "the closing turn never reached the drawing";
    EXPECT_NEAR(width(view.viewArea()), width(before) * c.widthFactor * 0.8, width(before) * 1e-9);
  }
  tests::saveScreenshot(s, QStringLiteral("elevation_wheel_with_alt"));
}

}  // namespace
}  // namespace planeditor::shell::elevation
