// The drawing widget headless: events as signals in drawing units, the pan drag, zooming,
// the draw lock, rubber bands over the cached scene, snapping, marks and printing to PDF.
#include "platform/cad/view/drawing_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "platform/cad/geom.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"

namespace {

using platform::cad::Document;
using platform::cad::Point;
using platform::cad::Rect;
using namespace platform::cad::view;
using platform::cad::kRubberLine;
using platform::cad::kRubberNone;
using platform::cad::kRubberRect;

// Opaque red, compared as a whole value, so a pixel blended with its neighbours does not count as
// red.
constexpr QRgb kRedPixel = 0xFFFF0000;

// A 200 x 100 view of the drawing 0..200 x 0..100: one pixel per unit.
class DrawingViewTest : public ::testing::Test {
 protected:
  // The area has the window's 2:1 proportions, which gives one pixel per unit, and is set only
  // once the window is exposed. Drawing y runs upwards, so a pixel row is 100 - y: the line at
  // 50.5 lies 49.5 from the top, in the middle of row 49 rather than on the border of two rows.
  // The pixel tests below look for it there.
  void SetUp() override {
    doc.attributes().lineColor = 1;
    doc.addLine({20, 50.5}, {180, 50.5});
    view.setDocument(&doc);
    view.resize(200, 100);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(view.setViewArea({0, 0, 200, 100}));
    view.reDraw();
  }
  void expectArea(const Rect& want) {
    const Rect v = view.viewArea();
    EXPECT_NEAR(v.x1, want.x1, 1e-6);
    EXPECT_NEAR(v.y1, want.y1, 1e-6);
    EXPECT_NEAR(v.x2, want.x2, 1e-6);
    EXPECT_NEAR(v.y2, want.y2, 1e-6);
  }
  // Counts the exactly red pixels of r, which must lie inside the image. QRect's bottom and right
  // are inclusive: {80, 48, 40, 4} covers columns 80 to 119 and rows 48 to 51.
  int redIn(const QImage& img, QRect r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) n += img.pixel(x, y) == kRedPixel;
    return n;
  }
  // The view is given a pointer to the document, so the document is declared first: members go in
  // reverse order, and it outlives the view.
  Document doc;
  DrawingView view;
};

// Buttons are reported as 1 for left and 2 for right, the held keys as a sum of bits: Shift alone
// gives 1, Ctrl and Alt together 6. Pixel (30, 20) is drawing (30, 80), as y is turned over. The
// press spy is emptied for each case but the release spy is not, hence its total of 3.
TEST_F(DrawingViewTest, ClicksAreReportedInDrawingUnitsWithButtonAndShift) {
  QSignalSpy press(&view, &DrawingView::mousePress);
  QSignalSpy release(&view, &DrawingView::mouseRelease);
  const struct {
    Qt::MouseButton button;
    Qt::KeyboardModifiers mods;
    int code;
    int shift;
  } cases[] = {{Qt::LeftButton, Qt::NoModifier, 1, 0},
               {Qt::RightButton, Qt::ShiftModifier, 2, 1},
               {Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, 1, 6}};
  for (const auto& c : cases) {
    press.clear();
    QTest::mouseClick(&view, c.button, c.mods, QPoint(30, 20));
    ASSERT_EQ(press.count(), 1);
    EXPECT_EQ(press[0][0].toInt(), c.code);
    EXPECT_EQ(press[0][1].toInt(), c.shift);
    EXPECT_DOUBLE_EQ(press[0][2].toDouble(), 30);
    EXPECT_DOUBLE_EQ(press[0][3].toDouble(), 80);
  }
  EXPECT_EQ(release.count(), 3);
}

// Pixel row 60 is reported as drawing y 40. More than one move may arrive, so the test reads the
// last one.
TEST_F(DrawingViewTest, MovesAndKeysAreSignalsWithVirtualKeyCodes) {
  QSignalSpy move(&view, &DrawingView::mouseMove);
  QTest::mouseMove(&view, QPoint(50, 60));
  ASSERT_GE(move.count(), 1);
  EXPECT_DOUBLE_EQ(move.last()[2].toDouble(), 50);
  EXPECT_DOUBLE_EQ(move.last()[3].toDouble(), 40);

  QSignalSpy down(&view, &DrawingView::keyDown);
  QSignalSpy up(&view, &DrawingView::keyUp);
  // The keypad modifier belongs to the plus and minus cases, which expect the codes of the keypad
  // keys. Tab is listed because Qt widgets normally use it to pass the focus on, and here it has
  // to arrive as a key.
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int vk;
  } keys[] = {{Qt::Key_PageUp, Qt::NoModifier, 33}, {Qt::Key_Plus, Qt::KeypadModifier, 107},
              {Qt::Key_Minus, Qt::KeypadModifier, 109}, {Qt::Key_Escape, Qt::NoModifier, 27},
              {Qt::Key_Return, Qt::NoModifier, 13}, {Qt::Key_Left, Qt::NoModifier, 37},
              {Qt::Key_F1, Qt::NoModifier, 112}, {Qt::Key_A, Qt::NoModifier, 65},
              {Qt::Key_Tab, Qt::NoModifier, 9}};
  for (const auto& k : keys) {
    down.clear();
    up.clear();
    // A key click is a press and a release, so each spy must hold exactly one signal, and both
    // must carry the same code.
    QTest::keyClick(&view, k.key, k.mods);
    ASSERT_EQ(down.count(), 1) << k.vk;
    EXPECT_EQ(down[0][0].toInt(), k.vk);
    ASSERT_EQ(up.count(), 1) << k.vk;
    EXPECT_EQ(up[0][0].toInt(), k.vk);
  }
  expectArea({0, 0, 200, 100});  // the keys alone move nothing unless navigation is on
}

// Turning the wheel always reports here, but moves the area only after setAutoNavigate. The
// reported value is the distance cut to 16 bits, so -120 arrives as 65416 and its sign cannot be
// read directly; wheelZoomsOut tells the direction.
TEST_F(DrawingViewTest, TheWheelReportsA16BitDeltaAndNavigatesWhenAsked) {
  QSignalSpy wheel(&view, &DrawingView::wheelTurned);
  // Sends the event straight to the view with the distance upright and the pointer at the middle
  // of the window.
  const auto turn = [&](int dy) {
    QWheelEvent e(QPointF(100, 50), view.mapToGlobal(QPointF(100, 50)), QPoint(), QPoint(0, dy), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &e);
  };
  turn(120);
  turn(-120);
  ASSERT_EQ(wheel.count(), 2);
  EXPECT_FALSE(wheelZoomsOut(wheel[0][0].toInt()));
  EXPECT_TRUE(wheelZoomsOut(wheel[1][0].toInt()));
  expectArea({0, 0, 200, 100});
  view.setAutoNavigate(true);
  turn(120);
  expectArea({20, 10, 180, 90});  // half-width 0.4 x 200 about the centre
  // In and out do not cancel: the width goes 200, 160, 192, because 0.8 x 1.2 is 0.96. The height
  // follows in the same way, 100, 80, 96, about the unmoved centre (100, 50).
  turn(-120);
  expectArea({4, 2, 196, 98});  // half-width 0.6 x 160
}

// Calls navigateKey directly, so it works without setAutoNavigate. Zooming scales the area about
// its centre to 0.8 or 1.2 (200 wide becomes 160 or 240), and an arrow key moves it by a tenth of
// its size, 20 across or 10 upright. The return value tells whether the key was one for
// navigation; 65, a letter, is not.
TEST_F(DrawingViewTest, NavigationKeysZoomAndPan) {
  const struct {
    int vk;
    Rect want;
  } cases[] = {{33, {20, 10, 180, 90}}, {107, {20, 10, 180, 90}}, {34, {-20, -10, 220, 110}},
               {109, {-20, -10, 220, 110}}, {37, {-20, 0, 180, 100}}, {38, {0, 10, 200, 110}},
               {39, {20, 0, 220, 100}}, {40, {0, -10, 200, 90}}};
  for (const auto& c : cases) {
    // Back to the same area for each key, as otherwise the steps would add up.
    view.setViewArea({0, 0, 200, 100});
    EXPECT_TRUE(view.navigateKey(c.vk)) << c.vk;
    expectArea(c.want);
  }
  EXPECT_FALSE(view.navigateKey(65));
}

// The two directions are measured apart: a release at (101, 51) is about 1.41 units away, yet
// moves no more than one unit in x or in y and does not pan. Shift held at the release also stops
// the pan, even though the press came without it.
TEST_F(DrawingViewTest, AMiddleDragPansWhenItMovedMoreThanOneUnitInXOrInY) {
  QSignalSpy dragged(&view, &DrawingView::viewDragged);
  const struct {
    QPoint release;
    Qt::KeyboardModifiers mods;
    bool pans;
  } cases[] = {{{101, 50}, Qt::NoModifier, false},   // exactly one unit
               {{101, 51}, Qt::NoModifier, false},   // one unit each way
               {{110, 50}, Qt::NoModifier, true},    // purely horizontal
               {{100, 40}, Qt::NoModifier, true},    // purely vertical
               {{130, 70}, Qt::ShiftModifier, false}};
  for (const auto& c : cases) {
    view.setViewArea({0, 0, 200, 100});
    dragged.clear();
    QTest::mousePress(&view, Qt::MiddleButton, Qt::NoModifier, QPoint(100, 50));
    QTest::mouseRelease(&view, Qt::MiddleButton, c.mods, c.release);
    EXPECT_EQ(dragged.count(), c.pans ? 1 : 0) << c.release.x() << "," << c.release.y();
    if (c.pans) {
      // The drawing follows the pointer, so the area goes the other way. A release at (110, 50)
      // gives dx = -10 and the area -10..190; one at (100, 40), ten pixels up, gives dy = -10 and
      // the area -10..90 in y.
      const double dx = 100 - c.release.x(), dy = -(50 - c.release.y());
      expectArea({dx, dy, 200 + dx, 100 + dy});
    } else {
      expectArea({0, 0, 200, 100});
    }
  }
  // The pan button uses the numbers that mousePress reports, 2 being the right button. Dragging it
  // 20 pixels to the right moves the area 20 to the left.
  view.setPanButton(2);
  view.setViewArea({0, 0, 200, 100});
  QTest::mousePress(&view, Qt::RightButton, Qt::NoModifier, QPoint(100, 50));
  QTest::mouseRelease(&view, Qt::RightButton, Qt::NoModifier, QPoint(120, 50));
  expectArea({-20, 0, 180, 100});
}

// The draw area is set smaller than the drawing on purpose: the fit must go by the elements, which
// reach to (400, 200), and be centred on them at (200, 100).
TEST_F(DrawingViewTest, ZoomFitAndRectangleZoom) {
  view.setDrawArea({0, 0, 100, 50}, 1);
  doc.addLine({0, 0}, {400, 200});
  view.zoomFit();
  const Rect v = view.viewArea();
  EXPECT_LE(v.x1, 0);
  EXPECT_GE(v.x2, 400);
  EXPECT_NEAR((v.x1 + v.x2) / 2, 200, 1e-9);
  EXPECT_NEAR((v.y1 + v.y2) / 2, 100, 1e-9);
  // The corners may come in any order: here the first is the top right one. The rectangle is 40 x
  // 20, already in the window's proportions, so it is taken as it is.
  view.zoomRect({50, 60}, {10, 40});
  expectArea({10, 40, 50, 60});
  // A height of 20 needs a width of 40 in a 2:1 window, laid about the rectangle's centre at x =
  // 35, which gives 15..55.
  view.zoomRect({30, 40}, {40, 60});  // 10 x 20 asked: the window's proportions add width
  expectArea({15, 40, 55, 60});
}

// The whole drawing in view is its visible elements, wherever they lie on or off the sheet; the
// sheet itself only when nothing is drawn.
TEST(DrawingViewFit, TheVisibleElementsFillTheViewWhereverTheyLie) {
  struct Case {
    const char* name;
    std::vector<std::pair<Point, Point>> lines;  // shown
    Rect want;                                   // what fills the view
  };
  const Rect sheet{0, 0, 84100, 59400};  // A1 at 1/100
  const Case cases[] = {
      {"a plan smaller than the sheet", {{{0, 0}, {30000, 0}}, {{0, 0}, {0, 20000}}}, {0, 0, 30000, 20000}},
      {"a drawing far off the sheet", {{{1e6, 2e6}, {1e6 + 5000, 2e6 + 3000}}}, {1e6, 2e6, 1e6 + 5000, 2e6 + 3000}},
      {"a drawing larger than the sheet", {{{-1e5, -1e5}, {2e5, 1e5}}}, {-1e5, -1e5, 2e5, 1e5}},
      {"across the sheet's corner", {{{80000, 50000}, {90000, 70000}}}, {80000, 50000, 90000, 70000}},
      {"nothing drawn", {}, sheet},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc;
    doc.setDrawArea({sheet, 100});
    // Hidden through its second flag. Layer 1 takes one of the two far elements below, so that
    // hiding by layer and hiding by element are both tried.
    doc.setLayerInfo(1, "hidden", false, false, true);
    for (const auto& [a, b] : c.lines) doc.addLine(a, b);
    // Neither a hidden element nor one on a hidden layer counts, however far off.
    doc.setVisible(doc.addLine({-9e7, -9e7}, {-9e7 + 1, -9e7}), false);
    doc.setLayer(doc.addLine({9e7, 9e7}, {9e7 + 1, 9e7}), 1);
    DrawingView view;
    view.setDocument(&doc);
    view.resize(400, 200);
    view.zoomFit();
    const Rect v = view.viewArea();
    // The tolerance grows with the drawing, since the cases run from a few thousand units across
    // to some hundred thousand, at coordinates up to millions.
    EXPECT_NEAR((v.x1 + v.x2) / 2, (c.want.x1 + c.want.x2) / 2, 1e-6 * (c.want.x2 - c.want.x1));
    EXPECT_NEAR((v.y1 + v.y2) / 2, (c.want.y1 + c.want.y2) / 2, 1e-6 * (c.want.y2 - c.want.y1));
    // Filled along the side that decides, with the margin of a twentieth on each side.
    const double fill = std::min((v.x2 - v.x1) / (c.want.x2 - c.want.x1), (v.y2 - v.y1) / (c.want.y2 - c.want.y1));
    // The smaller ratio belongs to the side that decides. For the 30000 x 20000 plan in a 2:1
    // window that is the height: 22000 high and so 44000 wide, ratios 1.1 and about 1.47.
    EXPECT_NEAR(fill, 1.1, 1e-9);
  }
}

// The new line runs from y 10 to 40, which is rows 60 to 90 at column 100, and the rectangle
// counted lies inside that. While the lock is on, neither reDraw nor a repaint may bring the line
// into the scene image, although the document already holds it.
TEST_F(DrawingViewTest, TheDrawLockKeepsTheLastPictureUntilItIsLifted) {
  EXPECT_GT(redIn(view.sceneImage(), {80, 48, 40, 4}), 10);
  view.setDrawLock(true);
  doc.attributes().lineColor = 1;
  doc.addLine({100, 10}, {100, 40});
  view.reDraw();
  view.repaint();
  EXPECT_EQ(redIn(view.sceneImage(), {98, 62, 4, 25}), 0);
  view.setDrawLock(false);
  view.reDraw();
  EXPECT_GT(redIn(view.sceneImage(), {98, 62, 4, 25}), 10);
}

// Compares how many elements the renderer drew for the whole view with how many it drew after a
// pan. The lines stand 5 units apart over the full width, so a narrow strip meets few of them and
// must stay under half the full count.
TEST_F(DrawingViewTest, APanMovesTheSceneImageAndPaintsOnlyTheNewStrip) {
  for (int i = 0; i < 40; ++i) doc.addLine({5.0 * i, 0}, {5.0 * i + 3, 100});
  view.reDraw();
  const int full = view.lastStats().drawn;
  view.panStep(PanDirection::Right);
  // The counts are read after a paint, since it is the paint that brings the new strip in.
  view.repaint();
  EXPECT_LT(view.lastStats().drawn, full / 2);
  const QImage panned = view.sceneImage();
  view.reDraw();
  const QImage fresh = view.sceneImage();
  ASSERT_EQ(panned.size(), fresh.size());
  int differ = 0;
  for (int y = 0; y < fresh.height(); ++y)
    for (int x = 0; x < fresh.width(); ++x) differ += panned.pixel(x, y) != fresh.pixel(x, y);
  // Allows one pixel in 200, here 100 of 20000, for small differences where the moved part meets
  // the new strip.
  EXPECT_LE(differ, fresh.width() * fresh.height() / 200) << "the moved picture matches a fresh paint";
}

TEST_F(DrawingViewTest, PansEveryWayShowTheKeptSceneAsAFreshPaintWould) {
  // Lines both ways, fills and marks, so every strip that comes into view has something in it.
  for (int i = 0; i < 40; ++i) doc.addLine({5.0 * i, 0}, {5.0 * i + 3, 100});
  for (int j = 0; j < 10; ++j) doc.addLine({0, 10.0 * j + 2}, {200, 10.0 * j + 2});
  doc.attributes().textColor = 2;
  doc.attributes().textHeight = 12;
  doc.attributes().textWidth = 12;
  for (int i = 0; i < 8; ++i) {
    doc.addFill({{25.0 * i, 60}, {25.0 * i + 8, 60}, {25.0 * i + 8, 70}, {25.0 * i, 70}}, 3);
    doc.addText({25.0 * i + 2, 20}, "C" + std::to_string(i));
  }
  view.reDraw();
  const auto differing = [](const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  };
  // The steps turn back on themselves, so that places which had left the image come into view
  // again and have to be painted anew. Each step builds on the picture the one before left, so a
  // small shift would add up.
  const PanDirection steps[] = {PanDirection::Right, PanDirection::Down,  PanDirection::Right, PanDirection::Left,
                                PanDirection::Up,    PanDirection::Up,    PanDirection::Left,  PanDirection::Left,
                                PanDirection::Down,  PanDirection::Right, PanDirection::Right, PanDirection::Right};
  int step = 0;
  for (const PanDirection d : steps) {
    SCOPED_TRACE(++step);
    view.panStep(d);
    view.repaint();
    const QImage kept = view.sceneImage();
    // Brought to the kept image's format, because comparing pixels of different formats could
    // report differences in the unused alpha byte.
    const QImage shown = view.grab().toImage().convertToFormat(kept.format());
    ASSERT_EQ(shown.size(), kept.size());
    EXPECT_EQ(differing(shown, kept), 0) << "the window shows the kept scene from its top-left pixel";
    // What the window's backing store holds (the view copies the picture into it itself).
    const QImage onScreen = view.screen()->grabWindow(view.winId()).toImage().convertToFormat(kept.format());
    ASSERT_EQ(onScreen.size(), kept.size());
    EXPECT_EQ(differing(onScreen, kept), 0) << "the window's backing store holds the kept scene";
    // An independent picture: the renderer paints the whole view from the document with the same
    // viewport and options, using nothing of the kept scene.
    QImage fresh(kept.size(), QImage::Format_RGB32);
    QPainter p(&fresh);
    Renderer(doc).paint(p, view.viewport(), view.renderOptions());
    // The painter has to be finished before the image is read.
    p.end();
    EXPECT_LE(differing(kept, fresh), fresh.width() * fresh.height() / 200) << "the moved picture matches a fresh paint";
  }
  // A rubber band over the moved picture leaves the scene as it was.
  view.panStep(PanDirection::Down);
  view.repaint();
  // Taken after the repaint, so that any later difference comes from the rubber band and not from
  // the pan.
  const QImage before = view.sceneImage();
  view.setFixedPoint(1, {20, 20});
  view.setRubber(kRubberLine);
  QTest::mouseMove(&view, QPoint(150, 30));
  view.repaint();
  EXPECT_EQ(differing(view.sceneImage(), before), 0);
}

// A view inside a window, away from its corner: the picture lands on the view's own pixels of
// the window's backing store and on no other.
TEST(DrawingViewInAWindow, ShowsItsPictureOnItsOwnPixelsOnly) {
  // Puts a view of 200 x 100 at (37, 21) in a window of 260 x 150, so there is a margin on all
  // four sides where a picture painted too far would show.
  Document doc;
  doc.attributes().lineColor = 1;
  for (int i = 0; i < 30; ++i) doc.addLine({7.0 * i, 0}, {7.0 * i + 4, 100});
  doc.addFill({{40, 40}, {90, 40}, {90, 70}, {40, 70}}, 3);
  QWidget window;
  window.resize(260, 150);
  QPalette green = window.palette();
  // A plain green background gives every pixel outside the view one known colour to be checked
  // against.
  green.setColor(QPalette::Window, Qt::green);
  window.setPalette(green);
  window.setAutoFillBackground(true);
  DrawingView view(&window);
  view.setGeometry(37, 21, 200, 100);
  view.setDocument(&doc);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(view.setViewArea({0, 0, 200, 100}));
  const auto onScreen = [&] {
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  };
  // Goes over the whole window: pixels inside the view must equal the scene image shifted by the
  // view's place, so window pixel (37, 21) is scene pixel (0, 0), and all others must still be
  // green.
  const auto check = [&](const char* what) {
    const QImage shot = onScreen();
    ASSERT_EQ(shot.size(), window.size());
    const QImage kept = view.sceneImage();
    int wrong = 0, outside = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        if (view.geometry().contains(x, y))
          wrong += shot.pixel(x, y) != kept.pixel(x - 37, y - 21);
        else
          outside += shot.pixel(x, y) != QColor(Qt::green).rgb();
      }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_EQ(outside, 0) << what << ": pixels of the window outside the view";
  };
  view.reDraw();
  view.repaint();
  check("whole view");
  view.panStep(PanDirection::Right);
  // Two pan steps before a single repaint: both moves must be in the picture that this one paint
  // shows.
  view.panStep(PanDirection::Down);
  view.repaint();
  check("panned");
  // A change of the drawing shows at the next paint.
  doc.addFill({{0, 0}, {200, 0}, {200, 100}, {0, 100}}, 2);
  view.reDraw();
  view.repaint();
  check("changed");
}

// The fixed point (20, 20) and the pointer at pixel (180, 80) lie on the same height, so the band
// runs along pixel row 80, where the scene has no line. It must be seen in the grabbed widget but
// not in the scene image, which is kept for the next paint.
TEST_F(DrawingViewTest, RubberBandsAndFramesPaintOverTheScene) {
  view.setFixedPoint(1, {20, 20});
  view.setRubber(kRubberLine);
  QTest::mouseMove(&view, QPoint(180, 80));  // drawing (180, 20)
  const QImage shot = view.grab().toImage();
  int ink = 0;
  for (int x = 25; x < 175; ++x) ink += shot.pixel(x, 80) == 0xFFFFFFFF;
  // 30 white pixels out of 150 are enough, so the band need not be a solid line.
  EXPECT_GT(ink, 30);
  EXPECT_EQ(view.sceneImage().pixel(100, 80), 0xFF000000u) << "the scene itself is untouched";
  // Drops the kind of band and the fixed point with it.
  view.resetRubber();
  EXPECT_EQ(view.rubber(), kRubberNone);
  EXPECT_FALSE(view.fixedPoint(1));

  view.setDragFrame(50, 30);
  EXPECT_TRUE(view.dragFrameShown());
  view.resetDrag();
  EXPECT_FALSE(view.dragFrameShown());
}

// Element 1 is the line drawn in SetUp. The pointer goes from the base (100, 50) to (100, 20), so
// the copy is shown 30 lower, at y 50.5 - 30 = 20.5, which is pixel row 79. The original stays in
// place, and the copy is never part of the scene image.
TEST_F(DrawingViewTest, DraggedElementsFollowTheCursorFromTheirBase) {
  view.setDrag({1}, {100, 50});
  EXPECT_TRUE(view.dragShown());
  QTest::mouseMove(&view, QPoint(100, 80));  // drawing (100, 20): 30.5 below the line
  const QImage shot = view.grab().toImage();
  EXPECT_GT(redIn(shot, {80, 78, 40, 4}), 10) << "the copy under the cursor";
  EXPECT_GT(redIn(shot, {80, 48, 40, 4}), 10) << "the element itself stays";
  EXPECT_EQ(redIn(view.sceneImage(), {80, 78, 40, 4}), 0);
  view.resetDrag();
  EXPECT_FALSE(view.dragShown());
  EXPECT_EQ(redIn(view.grab().toImage(), {80, 78, 40, 4}), 0);
}

// A rectangle without size is a pick at a point, and the select area size is the reach to each
// side of it in pixels. The line at 50.5 is 3.5 from y 54, within 5 but not within 3, and 5.5 from
// y 56, which is out of reach of 5.
TEST_F(DrawingViewTest, APickAtAPointUsesTheSelectAreaSize) {
  const struct {
    int pixels;
    Point at;
    int hits;
  } cases[] = {{5, {100, 54}, 1}, {3, {100, 54}, 0}, {5, {100, 56}, 0}};
  for (const auto& c : cases) {
    view.setSelectAreaSize(c.pixels);
    EXPECT_EQ(view.maskedSelect({c.at.x, c.at.y, c.at.x, c.at.y}, false), c.hits) << c.pixels << " " << c.at.y;
  }
  // A rectangle round the whole line. It leaves the line selected, which is what the next redraw
  // has to show in the selection's colour.
  EXPECT_EQ(view.maskedSelect({10, 40, 190, 60}, false), 1);
  view.setSelectColor(2);
  view.reDraw();
  int green = 0;
  for (int x = 80; x < 120; ++x) green += view.sceneImage().pixel(x, 49) == 0xFF00FF00 || view.sceneImage().pixel(x, 50) == 0xFF00FF00;
  EXPECT_GT(green, 10);
  EXPECT_EQ(view.selectColor(), 2);
  // A number outside the palette is not kept: the colour reads back as -1.
  view.setSelectColor(99);
  EXPECT_EQ(view.selectColor(), -1);
}

TEST(DrawingViewNames, LineTypesByIndex) {
  // The names run from index 0 to 4; an index on either side of that gives an empty string and no
  // failure.
  EXPECT_EQ(lineTypeName(0), QStringLiteral("実線"));
  EXPECT_EQ(lineTypeName(4), QStringLiteral("二点鎖線"));
  EXPECT_TRUE(lineTypeName(5).isEmpty());
  EXPECT_TRUE(lineTypeName(-1).isEmpty());
}

// The rays start at the given angle and repeat at the given step. The click at (150, 55) lies
// about 6 degrees above the base's level and goes to the ray at 0, so its y becomes 50. The offset
// (20, 21) is at about 46 degrees and goes to the ray at 45, where both parts are equal.
TEST_F(DrawingViewTest, AngleModeKeepsReportedPointsOnTheRaysFromTheBase) {
  QSignalSpy press(&view, &DrawingView::mousePress);
  view.setAngleInfo({100, 50}, 0, 45);
  view.setAngleMode(true);
  QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 45));  // drawing (150, 55)
  ASSERT_EQ(press.count(), 1);
  EXPECT_NEAR(press[0][2].toDouble(), 150, 1e-9);
  EXPECT_NEAR(press[0][3].toDouble(), 50, 1e-9);
  const Point diag = view.constrained({120, 71});
  EXPECT_NEAR(diag.x - 100, diag.y - 50, 1e-9);
  // With a step of 180 the rays point to 30 and 210 degrees, the two halves of one line, so y / x
  // is tan 30 whichever half the point lands on.
  view.setAngleInfo({0, 0}, 30, 180);  // on the line through the base only
  const Point onLine = view.constrained({-10, 3});
  EXPECT_NEAR(onLine.y / onLine.x, std::tan(30 * 3.14159265358979323846 / 180), 1e-9);
  view.setAngleMode(false);
  EXPECT_EQ(view.constrained({-10, 3}), (Point{-10, 3}));
}

// Each case asks about a point one or two units off the expected one. For (101, 51) the crossing
// at (100, 50.5) is about 1.12 away, nearer than the upright line's middle (100, 50) at 1.41.
TEST_F(DrawingViewTest, SnapPointsAreEndsMiddlesCentresAndCrossings) {
  doc.addLine({100, 0}, {100, 100});
  doc.addCircle({40, 20}, 10);
  doc.addLine({120, 80}, {160, 80});
  const struct {
    Point near;
    Point snapped;
  } cases[] = {{{22, 52}, {20, 50.5}}, {{141, 79}, {140, 80}}, {{101, 51}, {100, 50.5}}, {{41, 21}, {40, 20}}};
  for (const auto& c : cases) {
    const auto s = view.snapPoint(c.near, false);
    ASSERT_TRUE(s) << c.near.x;
    EXPECT_NEAR(s->x, c.snapped.x, 1e-9);
    EXPECT_NEAR(s->y, c.snapped.y, 1e-9);
  }
  EXPECT_FALSE(view.snapPoint({60, 90}, false)) << "nothing within reach";
  // The view shows one unit per pixel, so the pick distance in drawing units is the same number as
  // the pick size.
  EXPECT_DOUBLE_EQ(view.pickUnit(), 1);
  view.setPickSize(3);
  EXPECT_DOUBLE_EQ(view.pickUnit(), 3);
}

// Options turn kinds of snap points off: with end points and crossings only, a click beside a
// line's middle, a circle's centre, a point element or a text's place keeps no snap.
TEST_F(DrawingViewTest, SnapOptionsLeaveOutTheKindsTurnedOff) {
  // These two lines cross at (150, 130), which is the middle of the second one too. Once middles
  // are off, only the crossing can still give that point. Several of the places lie above y 100,
  // outside the area shown, and are found all the same.
  doc.addLine({150, 55}, {150, 135});
  doc.addLine({130, 130}, {170, 130});
  doc.addCircle({40, 20}, 10);
  doc.addPoint({20, 90});
  doc.addText({60, 120}, "A");
  const Point middle{151, 94}, centre{41, 21}, point{21, 91}, text{61, 121};
  // First with every kind on, so that a missing snap below is known to come from the options and
  // not from the distance.
  for (const Point p : {middle, centre, point, text}) EXPECT_TRUE(view.snapPoint(p, false)) << p.x << " with all on";
  SnapOptions options;
  options.middles = options.centres = options.marks = false;
  view.setSnapOptions(options);
  EXPECT_FALSE(view.snapPoint(middle, false)) << "a middle";
  EXPECT_FALSE(view.snapPoint(centre, false)) << "a centre";
  EXPECT_FALSE(view.snapPoint(point, false)) << "a point element";
  EXPECT_FALSE(view.snapPoint(text, false)) << "a text's place";
  EXPECT_EQ(view.snapPoint({151, 57}, false), (Point{150, 55})) << "an end point";
  EXPECT_EQ(view.snapPoint({152, 131}, false), (Point{150, 130})) << "a crossing";
}

// A handle is positive and differs from mark to mark. It stands for one mark only: removing it a
// second time returns false and leaves the other mark in place.
TEST_F(DrawingViewTest, MarksHaveHandlesAndAreRemovedByThem) {
  const int a = view.addMarkString(kMarkWindowTopLeft, 11, 5, 0, 15, 15, 0, 6, "", QStringLiteral("柱：上,右,下,左"));
  const int b = view.addMarkString(kMarkWindowTopLeft, 11, 5, 20, 15, 15, 0, 6, "", QStringLiteral("壁"));
  EXPECT_GT(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(view.markCount(), 2);
  EXPECT_TRUE(view.markRemove(a));
  EXPECT_FALSE(view.markRemove(a));
  EXPECT_EQ(view.markCount(), 1);
}

TEST_F(DrawingViewTest, CursorKinds) {
  const struct {
    int kind;
    Qt::CursorShape shape;
  } cases[] = {{kCursorNormal, Qt::CrossCursor}, {kCursorBusy, Qt::WaitCursor}, {kCursorArrow, Qt::ArrowCursor}};
  for (const auto& c : cases) {
    view.setCursorType(c.kind);
    EXPECT_EQ(view.cursorType(), c.kind);
    EXPECT_EQ(view.cursor().shape(), c.shape);
  }
}

TEST(DrawingViewPrint, PrintsOnAPdfPageThatRendersBack) {
  // The page is turned back into pixels by an outside program; without it there is nothing to
  // compare, so the test is skipped.
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm missing";
  Document doc;
  doc.attributes().lineColor = 1;
  // A4 landscape at 1/100: 29700 x 21000 drawing units on 297 x 210 mm.
  doc.addPoly({{2000, 2000}, {27700, 2000}, {27700, 19000}, {2000, 19000}}, true);
  doc.attributes().textColor = 4;
  doc.attributes().textHeight = 1500;
  doc.attributes().textWidth = 1500;
  doc.attributes().textPosition = 4;
  doc.addText({14850, 10500}, "1階伏図");
  DrawingView view;
  view.setDocument(&doc);
  QTemporaryDir dir;
  const QString pdf = dir.filePath("plan.pdf");
  for (const bool mono : {false, true}) {
    {
      // The writer lives in a block of its own, so it is gone and the PDF complete before pdftoppm
      // opens it. The second pass writes over the files of the first.
      QPdfWriter writer(pdf);
      writer.setPageSize(QPageSize(QPageSize::A4));
      writer.setPageOrientation(QPageLayout::Landscape);
      // Without margins the drawing's origin falls on the paper's corner, so the 20 mm looked for
      // below can be measured from the edge of the page.
      writer.setPageMargins(QMarginsF(0, 0, 0, 0));
      writer.setResolution(300);
      ASSERT_TRUE(view.printOut(writer, {0, 0}, 1.0 / 100, mono));
    }
    QProcess p;
    // At 40 dots per inch the page is about 468 pixels wide and a pixel about 0.64 mm. With
    // -singlefile the output is named page.png without a page number.
    p.start("pdftoppm", {"-png", "-r", "40", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());
    // The frame's left side at 20 mm from the left edge, its middle height.
    const QColor side = page.pixelColor(static_cast<int>(page.width() * 20.0 / 297), page.height() / 2);
    const QColor corner = page.pixelColor(2, 2);
    EXPECT_GT(corner.lightness(), 240) << "white paper";
    if (mono) {
      EXPECT_LT(side.lightness(), 100) << "black ink";
      QDir().mkpath(QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots"));
      page.save(QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots/DrawingView_print_mono.png"));
    } else {
      // Wide limits, as a thin line at this resolution is partly blended with the white paper.
      EXPECT_GT(side.red(), 120);
      EXPECT_LT(side.green(), 100);
      page.save(QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots/DrawingView_print.png"));
    }
  }
}

// printOut takes a QPrinter as well as a QPdfWriter. The test then follows its progress signal,
// which starts at 0 and ends at 100, and the cases in which it returns false.
TEST(DrawingViewPrint, APrinterTakesTheSamePath) {
  Document doc;
  doc.attributes().lineColor = 7;  // white ink prints black on paper
  doc.addLine({1000, 1000}, {20000, 1000});
  DrawingView view;
  view.setDocument(&doc);
  QTemporaryDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("printer.pdf"));
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setFullPage(true);
  ASSERT_TRUE(view.printOut(printer, {0, 0}, 1.0 / 100));
  EXPECT_GT(QFileInfo(dir.filePath("printer.pdf")).size(), 0);
  // Made after the first print, so it holds the signals of the second one only.
  QSignalSpy progress(&view, &DrawingView::progress);
  QPdfWriter again(dir.filePath("again.pdf"));
  ASSERT_TRUE(view.printOut(again, {0, 0}, 1.0 / 100));
  ASSERT_GE(progress.count(), 2);
  EXPECT_EQ(progress.first()[0].toInt(), 0);
  EXPECT_EQ(progress.last()[0].toInt(), 100);
  // A receiver that sets the cancel flag stops the print.
  QObject::connect(&view, &DrawingView::progress, &view, [&view](int) { view.setCancelFlag(1); });
  QPdfWriter stopped(dir.filePath("stopped.pdf"));
  // The flag is set from inside the progress signal, while printOut is still running, so printOut
  // has to look at it between its steps and not only at the start.
  EXPECT_FALSE(view.printOut(stopped, {0, 0}, 1.0 / 100));
  view.setCancelFlag(0);
  QPdfWriter bad(QStringLiteral("/nonexistent-folder/x.pdf"));
  EXPECT_FALSE(view.printOut(bad, {0, 0}, 1.0 / 100)) << "a device that cannot be opened";
  QPdfWriter writer(dir.filePath("zero.pdf"));
  EXPECT_FALSE(view.printOut(writer, {0, 0}, 0)) << "no factor";
}

// Draws a grid of seven by four axes 6000 apart with columns, beams, an arc, a circle, texts and a
// dimension, then saves a picture of the view. It compares nothing: the picture is there to be
// looked at.
TEST(DrawingViewPicture, ASampleDrawing) {
  Document doc;
  for (int i = 0; i <= 6; ++i) {
    doc.attributes().lineColor = 9;
    doc.attributes().lineType = 4;
    doc.addLine({i * 6000.0, -2000}, {i * 6000.0, 20000});
    if (i <= 3) doc.addLine({-2000, i * 6000.0}, {38000, i * 6000.0});
  }
  doc.attributes().lineType = 1;
  for (int i = 0; i <= 6; ++i)
    for (int j = 0; j <= 3; ++j) {
      doc.addFill({{i * 6000.0 - 400, j * 6000.0 - 400},
                   {i * 6000.0 + 400, j * 6000.0 - 400},
                   {i * 6000.0 + 400, j * 6000.0 + 400},
                   {i * 6000.0 - 400, j * 6000.0 + 400}},
                  1);
      // The outline is added after the fill of the same square, so that it lies over the fill's
      // edge.
      doc.attributes().lineColor = 7;
      doc.addPoly({{i * 6000.0 - 400, j * 6000.0 - 400},
                   {i * 6000.0 + 400, j * 6000.0 - 400},
                   {i * 6000.0 + 400, j * 6000.0 + 400},
                   {i * 6000.0 - 400, j * 6000.0 + 400}},
                  true);
    }
  doc.attributes().lineColor = 3;
  doc.attributes().lineWidth = 2;
  for (int j = 0; j <= 3; ++j) doc.addLine({0, j * 6000.0}, {36000, j * 6000.0});
  doc.attributes().lineWidth = 1;
  doc.attributes().lineColor = 6;
  doc.addArc({18000, 9000}, 2500, 0, 180);
  doc.addCircle({30000, 15000}, 1200);
  doc.attributes().lineColor = 7;
  doc.attributes().textColor = 7;
  doc.attributes().textHeight = 600;
  doc.attributes().textWidth = 600;
  doc.attributes().textPosition = 4;
  for (int i = 0; i <= 6; ++i) doc.addText({i * 6000.0, 21000}, "X" + std::to_string(i + 1));
  doc.addText({3000, 3000}, "C1");
  doc.addDimension({0, -1000}, {6000, -1000}, {0, -1500});
  doc.setDrawArea({{-3000, -3000, 40000, 23000}, 100});
  DrawingView view;
  view.setDocument(&doc);
  view.resize(800, 500);
  view.show();
  view.zoomFit();
  view.addMarkString(kMarkWindowTopLeft, 11, 5, 0, 15, 15, 0, 6, "", QStringLiteral("柱：上,右,下,左"));
  view.setFixedPoint(1, {6000, 6000});
  // The rubber rectangle needs both ends: fixed point 1 is one corner, and the mouse move below
  // gives the other.
  view.setRubber(kRubberRect);
  QTest::mouseMove(&view, QPoint(500, 200));
  view.reDraw();
  tests::saveScreenshot(view, "DrawingView");
}


// Everything that changes the picture shows at the next redraw, as a whole fresh paint of the
// same view shows it, whatever the view kept of the picture before; and the change is seen.
TEST_F(DrawingViewTest, EveryChangeOfThePictureShowsAtTheNextRedraw) {
  // The members are added after this call and the grid lines after the same call for layer 0,
  // which lets a later step hide the members through their layer.
  doc.setLayerInfo(2, "members", true, true, true);
  auto& a = doc.attributes();
  a.textHeight = a.textWidth = 9;
  a.textPosition = 4;
  std::vector<platform::cad::ElementNo> fills, marks, outlines;
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 4; ++j) {
      // The member at column i and row j has the index 4 * i + j in each of the three lists: 7 is
      // column 1, row 3, and 23 is the last one, at the far end from member 0.
      const double x = 10 + 30 * i, y = 10 + 22 * j;
      // Gives the colours 3 to 6, so 4 and 5, which are altered below, are in use and a change of
      // either can be seen.
      a.lineColor = a.textColor = static_cast<std::int16_t>(3 + (i + j) % 4);
      fills.push_back(doc.addFill({{x, y}, {x + 12, y}, {x + 12, y + 8}, {x, y + 8}}, 1 + (i * j) % 6));
      outlines.push_back(doc.addPoly({{x, y}, {x + 12, y}, {x + 12, y + 8}, {x, y + 8}}, true));
      marks.push_back(doc.addText({x + 18, y + 10}, "C" + std::to_string(i + j)));
    }
  doc.setLayerInfo(0, "grid", true, true, true);
  a.lineColor = 9;
  a.lineType = 4;
  for (int i = 0; i < 7; ++i) doc.addLine({5 + 30.0 * i, 0}, {5 + 30.0 * i, 100});
  a.lineType = 1;
  view.reDraw();
  // Paints the whole view from the document with the view's present viewport and options, and so
  // shows what the scene image must be when nothing old is left in it.
  const auto fresh = [&] {
    QImage image(view.size(), QImage::Format_RGB32);
    QPainter p(&image);
    Renderer(doc).paint(p, view.viewport(), view.renderOptions());
    return image;
  };
  // Remembered before the display colour is altered, so that a later step can put it back.
  const std::uint32_t green = doc.paletteColor(4);
  // The steps run in this order on one document and depend on it: the third takes back part of the
  // first one's selection, and each undo reverts the step just before it, which set its own undo
  // point.
  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"a member selected", [&] { doc.addSelect(fills[7]), doc.addSelect(outlines[7]), doc.addSelect(marks[7]); }},
      {"members far apart selected", [&] { doc.addSelect(marks[0]), doc.addSelect(outlines[23]); }},
      {"one unselected", [&] { doc.removeSelect(outlines[7]); }},
      {"the selection emptied", [&] { doc.clearSelect(); }},
      {"a highlight", [&] { doc.dispElement(outlines[9], 2, 2, -1); }},
      {"another look of it", [&] { doc.dispElement(outlines[9], 5, -1, -1); }},
      {"the highlights cleared", [&] { doc.clearLooks(); }},
      {"a display colour", [&] { doc.showPaletteColor(4, 0xFF8000); }},
      {"the display colour back", [&] { doc.showPaletteColor(4, green); }},
      {"a palette colour", [&] { doc.setUndoPoint(), doc.setPaletteColor(5, 0x2040FF); }},
      {"its undo", [&] { doc.undo(); }},
      {"the members' layer hidden", [&] { doc.setLayerInfo(2, "members", false, false, true); }},
      {"the members' layer shown", [&] { doc.setLayerInfo(2, "members", false, true, true); }},
      {"a mark moved", [&] { doc.setUndoPoint(), doc.setPoints(marks[3], {Point{120, 50}}); }},
      {"the move undone", [&] { doc.undo(); }},
      {"an element hidden", [&] { doc.setVisible(fills[5], false); }},
      {"an element added", [&] { doc.addLine({0, 95}, {200, 3}); }},
      {"an element deleted", [&] { doc.remove({outlines[12]}); }},
      {"a selection over a new element", [&] { doc.addSelect(doc.drawOrder().back()); }},
      {"zoomed in", [&] { view.zoomIn(); }},
      {"panned", [&] { view.panStep(PanDirection::Right), view.repaint(); }},
      {"selected after the pan", [&] { doc.addSelect(fills[14]); }},
      {"zoomed out", [&] { view.zoomOut(), view.zoomOut(); }},
      {"resized", [&] { view.resize(180, 120); }},
      {"the texts left out", [&] {
         RenderOptions o = view.renderOptions();
         // Far more than the height of any text here, so all texts fall below the limit and are
         // left out.
         o.minTextPixels = 1000;
         view.setRenderOptions(o);
       }},
      {"the background", [&] { view.setBackgroundColor(15); }},
      {"the selection's colour", [&] { view.setSelectColor(2); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    // A deep copy, so that the picture from before the change cannot share its pixels with the one
    // painted next.
    const QImage before = view.sceneImage().copy();
    c.change();
    view.reDraw();
    const QImage now = view.sceneImage();
    ASSERT_EQ(now.size(), view.size());
    // Exact equality, without the allowance the pan tests make, because reDraw has run after the
    // change.
    EXPECT_TRUE(now == fresh()) << "the picture is as a fresh paint of it";
    // The step that resizes the view gives images of different sizes, which would differ whatever
    // they show, so only the comparison with the fresh paint counts there.
    if (before.size() == now.size()) {
      EXPECT_FALSE(now == before) << "the change shows";
    }
  }
  // Nothing changed: the picture stays as it is.
  const QImage kept = view.sceneImage().copy();
  view.reDraw();
  EXPECT_TRUE(view.sceneImage() == kept);
}

// A selection changes nothing the document counts as an edit: a pan after one, shown before any
// redraw, shows it all over the picture, not only in the strip that came into view.
TEST_F(DrawingViewTest, APanAfterASelectionShowsItWhole) {
  doc.attributes().lineColor = 3;
  // The line ends at x = 195 and the strip that the pan brings in starts at 200. Painting the
  // strip alone would leave the whole line in its unselected look.
  const auto across = doc.addLine({5, 20.5}, {195, 20.5});
  view.reDraw();
  doc.addSelect(across);
  // No reDraw between the selection and the pan: the pan itself has to notice that the kept
  // picture is out of date.
  view.panStep(PanDirection::Right);
  view.repaint();
  QImage fresh(view.size(), QImage::Format_RGB32);
  QPainter p(&fresh);
  Renderer(doc).paint(p, view.viewport(), view.renderOptions());
  p.end();
  EXPECT_TRUE(view.sceneImage() == fresh);
}

// A rubber arc follows the way the pointer went round the centre: dragged clockwise it sweeps
// clockwise, and its middle is the middle of the part dragged across.
TEST_F(DrawingViewTest, ARubberArcFollowsTheDragEitherWayRound) {
  const platform::cad::Point centre{100, 50};
  // The pixel on the circle of radius 40 at an angle in degrees, counter-clockwise, with y turned
  // over. Rounding to whole pixels shifts the direction by up to about one degree, which the
  // tolerance of 2.5 below allows for.
  const auto pixel = [&](double angle) {
    const double a = angle * std::acos(-1.0) / 180;
    return QPoint(static_cast<int>(std::lround(centre.x + 40 * std::cos(a))),
                  static_cast<int>(std::lround(100 - (centre.y + 40 * std::sin(a)))));
  };
  struct Case {
    std::vector<double> path;  // pointer directions after the start at 60 degrees
    double middle;
  };
  // The first two paths end in the same direction, 390 being 30 again, so only the way travelled
  // tells them apart: 30 degrees clockwise from 60 has its middle at 45, and 330 counter-clockwise
  // has it at 60 + 165 = 225. The steps stay at 60 degrees or less, so the way round is clear at
  // each move.
  const Case cases[] = {{{50, 40, 30}, 45}, {{90, 150, 210, 270, 330, 390}, 225}, {{70, 80, 90}, 75}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.middle);
    view.setFixedPoint(1, centre);
    // Starts the arc at 60 degrees, pi / 3, and sets its radius to 40.
    view.setFixedPoint(2, {centre.x + 40 * std::cos(std::acos(-1.0) / 3), centre.y + 40 * std::sin(std::acos(-1.0) / 3)});
    view.setRubber(platform::cad::kRubberArc);
    for (const double a : c.path) QTest::mouseMove(&view, pixel(a));
    const auto m = view.rubberArcMiddle();
    ASSERT_TRUE(m);
    double got = platform::cad::geom::vectAngleDeg(m->x - centre.x, m->y - centre.y);
    EXPECT_NEAR(got, c.middle, 2.5);
    EXPECT_NEAR(std::hypot(m->x - centre.x, m->y - centre.y), 40, 1e-6);
    // Ends the arc, so that the next path is followed from its own start; without a band there is
    // no middle to report.
    view.resetRubber();
    EXPECT_FALSE(view.rubberArcMiddle());
  }
}

}  // namespace
