// The drawing widget's wheel on the X window system: a turn with Alt held, which the display
// server hands over as a sideways scroll, reports and zooms as any turn; a sideways tilt does
// neither, with Alt or without.
#include "platform/cad/view/drawing_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>
#include <vector>

#include "tests/support/x_display.h"

namespace {

using platform::cad::Document;
using platform::cad::Rect;
using namespace platform::cad::view;

constexpr int kAway = 120, kTowards = -120 & 0xFFFF;  // the reported 16-bit distances of a notch
const Qt::KeyboardModifiers kAlt = Qt::AltModifier, kShift = Qt::ShiftModifier, kCtrl = Qt::ControlModifier;

// A shown 200 x 100 view of the drawing 0..200 x 0..100 that zooms by itself on the wheel.
class DrawingViewOnTheDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (display_test::noDisplay) GTEST_SKIP() << "no DISPLAY: these tests need xvfb-run";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    doc.addLine({20, 50}, {180, 50});
    view.setDocument(&doc);
    view.setAutoNavigate(true);
    view.resize(200, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.activateWindow();
    view.setFocus();
  }
  void resetArea() {
    ASSERT_TRUE(view.setViewArea({0, 0, 200, 100}));
    view.reDraw();
  }
  double width() const { return view.viewArea().x2 - view.viewArea().x1; }

  Document doc;
  DrawingView view;
};

// Events as the X server's platform makes them: a turn with Alt held has its distance across, a
// sideways tilt with Alt held has it upright. Every turn reports its distance and zooms (away
// in to 0.8, towards out to 1.2), whatever keys are held; no tilt does either.
TEST_F(DrawingViewOnTheDisplay, TheWheelTurnedWithAltHeldZoomsAsWithoutAlt) {
  struct Case {
    const char* what;
    QPoint delivered;
    Qt::KeyboardModifiers keys;
    std::vector<int> reported;
    double widthFactor;
  } const cases[] = {
      {"away", QPoint(0, 120), Qt::NoModifier, {kAway}, 0.8},
      {"towards the user", QPoint(0, -120), Qt::NoModifier, {kTowards}, 1.2},
      {"towards the user, Shift", QPoint(0, -120), kShift, {kTowards}, 1.2},
      {"away, Ctrl", QPoint(0, 120), kCtrl, {kAway}, 0.8},
      {"towards the user, Alt", QPoint(-120, 0), kAlt, {kTowards}, 1.2},
      {"away, Alt", QPoint(120, 0), kAlt, {kAway}, 0.8},
      {"towards the user, Ctrl and Alt", QPoint(-120, 0), kCtrl | kAlt, {kTowards}, 1.2},
      {"away, Shift and Alt", QPoint(120, 0), kShift | kAlt, {kAway}, 0.8},
      {"tilted sideways", QPoint(120, 0), Qt::NoModifier, {}, 1.0},
      {"tilted sideways the other way", QPoint(-120, 0), Qt::NoModifier, {}, 1.0},
      {"tilted sideways, Alt", QPoint(0, 120), kAlt, {}, 1.0},
      {"tilted sideways the other way, Ctrl and Alt", QPoint(0, -120), kCtrl | kAlt, {}, 1.0},
      {"no distance, Alt", QPoint(0, 0), kAlt, {}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    resetArea();
    QSignalSpy wheel(&view, &DrawingView::wheelTurned);
    QWheelEvent e(QPointF(100, 50), view.mapToGlobal(QPointF(100, 50)), QPoint(), c.delivered, Qt::NoButton, c.keys,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &e);
    std::vector<int> reported;
    for (const auto& args : wheel) reported.push_back(args[0].toInt());
    EXPECT_EQ(reported, c.reported);
    EXPECT_NEAR(width(), 200 * c.widthFactor, 1e-6);
  }
}

// The same made on the display as a user makes it, keys and wheel: each case is followed by a
// plain turn away from the user (which zooms in once more), so that a case that reports nothing
// is known to have been delivered.
TEST_F(DrawingViewOnTheDisplay, TheWheelOnTheDisplayZoomsWithEveryKeyHeld) {
  display_test::FakeInput input(display_test::connection());
  if (!input.ready()) GTEST_SKIP() << "the display has no test extension";
  struct Case {
    const char* what;
    uint8_t button;
    Qt::KeyboardModifiers keys;
    std::vector<int> reported;
    double widthFactor;
  } const cases[] = {
      {"towards the user", 5, Qt::NoModifier, {kTowards}, 1.2},
      {"away, Shift", 4, kShift, {kAway}, 0.8},
      {"towards the user, Ctrl", 5, kCtrl, {kTowards}, 1.2},
      {"towards the user, Alt", 5, kAlt, {kTowards}, 1.2},
      {"away, Alt", 4, kAlt, {kAway}, 0.8},
      {"towards the user, Ctrl and Alt", 5, kCtrl | kAlt, {kTowards}, 1.2},
      {"tilted sideways", 6, Qt::NoModifier, {}, 1.0},
      {"tilted sideways, Alt", 7, kAlt, {}, 1.0},
      {"tilted sideways the other way, Ctrl and Alt", 6, kCtrl | kAlt, {}, 1.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::unique_ptr<QSignalSpy> wheel;
    std::unique_ptr<display_test::PlainTurnsAway> closing;
    const bool delivered = display_test::clickTheWheel(
        input, view, QPoint(100, 50), k.button, k.keys,
        [&] {
          resetArea();
          wheel = std::make_unique<QSignalSpy>(&view, &DrawingView::wheelTurned);
          closing = std::make_unique<display_test::PlainTurnsAway>(view);
        },
        [&] { return closing->count > 0; });
    ASSERT_TRUE(delivered) << "the closing turn never reached the view";
    std::vector<int> reported;
    for (const auto& args : *wheel) reported.push_back(args[0].toInt());
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.back(), kAway) << "the closing turn";
    reported.pop_back();
    EXPECT_EQ(reported, k.reported);
    EXPECT_NEAR(width(), 200 * k.widthFactor * 0.8, 1e-6);
  }
}

}  // namespace
