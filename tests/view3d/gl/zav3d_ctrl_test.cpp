// The 3D view control drawing through OpenGL: back colour, lit and selected faces, outline
// drawing, back-face culling, masks, labels, the z angle, image files and the events.
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <xcb/xcb.h>

#include "tests/view3d/gl/gl_fixture.h"
#include "view3d/scene/bitmap.h"

using gl_test::describe;
using gl_test::GlView;
using gl_test::near;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const uint32_t kGreen = 0x0000FF00;

class Drawing : public GlView {};

TEST_F(Drawing, BackColourFillsAnEmptyView) {
  EXPECT_TRUE(near(at(50, 50), kWhite)) << describe(at(50, 50));
  view->SetBackColor(0x0000FF);  // red as 0x00BBGGRR
  EXPECT_TRUE(near(at(50, 50), kRed, 0)) << describe(at(50, 50));
  view->grabFramebuffer().save(gl_test::screenshotPath(QStringLiteral("zav3d_back_colour.png")));
}

TEST_F(Drawing, ALitFaceShowsItsColourAndASelectedOnePureRed) {
  ASSERT_EQ(square(20, 20, 30, 0, kGreen, 4, 1), 0);
  ASSERT_EQ(square(60, 60, 30, 0, kGreen, 5, 2), 0);
  const QColor lit = at(35, 35);
  EXPECT_EQ(lit.red(), 0) << describe(lit);
  EXPECT_EQ(lit.blue(), 0) << describe(lit);
  EXPECT_GT(lit.green(), 100) << describe(lit);
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  ASSERT_EQ(view->SelectObject(70, 200 - 70, type, id, floor), 0);  // display (35, 35)
  EXPECT_EQ(type, 4);
  EXPECT_TRUE(near(at(35, 35), kRed, 0)) << describe(at(35, 35));
  EXPECT_TRUE(near(at(75, 75), lit, 2)) << describe(at(75, 75));
  view->grabFramebuffer().save(gl_test::screenshotPath(QStringLiteral("zav3d_selected.png")));
  view->ClearSelect();
  EXPECT_TRUE(near(at(35, 35), lit, 2));
}

TEST_F(Drawing, EveryPieceOfASplitFaceTurnsRed) {
  // An L of display units 10..90 with the upper right quarter cut away.
  const std::vector<double> x{500, 4500, 4500, 2500, 2500, 500}, y{500, 500, 2500, 2500, 4500, 4500},
      z(6, 0), n{0, 0, 1};
  ASSERT_EQ(view->AddPlane(kGreen, 0, 4, 9, 6, x, y, z, n, 0, 6, 6, QString()), 0);
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  ASSERT_EQ(view->SelectObject(30, 200 - 160, type, id, floor), 0);  // display (15, 80), the stem
  for (auto [dx, dy] : {std::pair{15.0, 85.0}, {85.0, 15.0}, {20.0, 20.0}, {45.0, 30.0}})
    EXPECT_TRUE(near(at(dx, dy), kRed, 0)) << dx << "," << dy << " " << describe(at(dx, dy));
  EXPECT_TRUE(near(at(70, 70), kWhite)) << "the notch stays empty " << describe(at(70, 70));
}

TEST_F(Drawing, FillModeZeroDrawsOutlinesOnly) {
  ASSERT_EQ(square(20, 20, 60, 0, kGreen), 0);
  view->Set3DMode(0);
  view->ReDraw();
  EXPECT_TRUE(near(at(50, 50), kWhite)) << describe(at(50, 50));
  EXPECT_TRUE(near(at(35, 35), kWhite)) << "no fan diagonal " << describe(at(35, 35));
  // The left outline runs along display x 20, pixel column 40.
  const QImage img = view->grabFramebuffer();
  bool outline = false;
  for (int px = 38; px <= 42; ++px) {
    const QColor c = img.pixelColor(px, 100);
    outline = outline || (c.green() > 60 && c.red() < 60);
  }
  EXPECT_TRUE(outline);
  img.save(gl_test::screenshotPath(QStringLiteral("zav3d_outline.png")));
}

class Culling : public GlView, public testing::WithParamInterface<int> {};

TEST_P(Culling, AClockwiseFaceIsNotDrawn) {
  ASSERT_EQ(square(20, 20, 60, 0, kGreen, 4, 1, true), 0);
  view->Set3DMode(int16_t(GetParam()));
  view->ReDraw();
  const QImage img = view->grabFramebuffer();
  for (int py = 30; py < 170; py += 7)
    for (int px = 30; px < 170; px += 7)
      ASSERT_TRUE(near(img.pixelColor(px, py), kWhite)) << px << "," << py;
}

INSTANTIATE_TEST_SUITE_P(FillModes, Culling, testing::Values(0, 1));

TEST_F(Drawing, MasksHideByTypeAndStorey) {
  ASSERT_EQ(square(20, 20, 60, 0, kGreen, 4), 0);
  const std::vector<int16_t> other{7}, mine{4};
  view->SetTypeMask(1, other);
  view->ReDraw();
  EXPECT_TRUE(near(at(50, 50), kWhite)) << describe(at(50, 50));
  view->SetTypeMask(1, mine);
  view->SetFloorMask(1, other);
  view->ReDraw();
  EXPECT_TRUE(near(at(50, 50), kWhite)) << describe(at(50, 50));
  view->ClearFloorMask();
  view->ReDraw();
  EXPECT_FALSE(near(at(50, 50), kWhite));
}

int darkPixels(const QImage& img, QRect r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.pixelColor(x, y).lightness() < 60) ++n;
  return n;
}

TEST_F(Drawing, LabelsCanBeSwitchedOffFreeTextsStay) {
  ASSERT_EQ(square(10, 40, 80, 0, 0x00FFFFFF, 4, 1, false, QStringLiteral("柱C1"), 8), 0);
  const std::vector<double> dir{0, 0, 1};
  ASSERT_EQ(view->AddTextString(0x000000, 0, 4, 1, 8, 8, 2500, 1000, 100, dir, QStringLiteral("X1")), 0);
  view->ReDraw();
  QImage img = view->grabFramebuffer();
  img.save(gl_test::screenshotPath(QStringLiteral("zav3d_labels.png")));
  const QRect label(40, 20, 120, 50), text(60, 140, 80, 40);  // pixels around display (50, 80) and (50, 20)
  EXPECT_GT(darkPixels(img, label), 20);
  EXPECT_GT(darkPixels(img, text), 10);
  view->SetMarkDispMode(0);
  img = view->grabFramebuffer();
  EXPECT_EQ(darkPixels(img, label), 0);
  EXPECT_GT(darkPixels(img, text), 10);
}

TEST_F(Drawing, LightsShineFromTheirDirectionAndTheAmbientColourFillsIn) {
  ASSERT_EQ(square(20, 20, 60, 0, kGreen), 0);
  struct Step {
    const char* what;
    std::function<void()> apply;
    int green;
  };
  const Step steps[] = {
      {"light 0 across the face: ambient only", [] {}, 128},
      {"light 0 from the eye", [&] { view->SetLightPosition(0, 0, 1); }, 255},
      {"light 0 at 0.4", [&] { view->SetLightDiffuseColor(0, 0.4, 0.4, 0.4, 1); }, 230},
      {"light 0 off", [&] { view->SetLightStatus(0, 0); }, 128},
      {"no ambient", [&] { view->SetLightAmbientColor(0, 0, 0, 1); }, 0},
      {"light 3 from the eye", [&] {
         view->SetLightStatus(3, -1);
         view->SetLightPositionEx(3, 0, 0, 1);
       }, 255},
      {"light 9 changes nothing", [&] { view->SetLightDiffuseColor(9, 0, 0, 0, 1); }, 255},
  };
  for (const Step& step : steps) {
    step.apply();
    const QColor c = at(50, 50);
    EXPECT_NEAR(c.green(), step.green, 3) << step.what << " " << describe(c);
    EXPECT_EQ(c.red(), 0) << step.what;
  }
}

TEST_F(Drawing, TheLightsStayWithTheViewerWhenTheViewTurns) {
  // A face turned 60 degrees away about y, lit from the eye: it is darker by cos 60 than when
  // the light turned with it.
  ASSERT_EQ(square(20, 20, 60, 0, kGreen), 0);
  view->SetLightPosition(0, 0, 1);
  view->SetLightAmbientColor(0, 0, 0, 1);
  view->SetViewAngle(0, 60, 0);
  view->SetViewArea(0, 0, -100, 100, 100, 100);
  const QColor c = at(30, 50);
  EXPECT_NEAR(c.green(), 128, 4) << describe(c);
}

TEST_F(Drawing, ADoubleByteLabelIsCentredOnItsFace) {
  ASSERT_EQ(square(20, 20, 60, 0, 0x00FFFFFF, 4, 1, false, QStringLiteral("柱柱柱"), 10), 0);
  view->SetLightPosition(0, 0, 1);
  const QImage img = view->grabFramebuffer();
  img.save(gl_test::screenshotPath(QStringLiteral("zav3d_label_centred.png")));
  int left = 200, right = -1;
  for (int y = 60; y < 140; ++y)
    for (int x = 0; x < 200; ++x)
      if (img.pixelColor(x, y).lightness() < 60) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GT(right, left);
  EXPECT_NEAR((left + right) / 2.0, 100, 4) << left << ".." << right;
  EXPECT_NEAR(right - left, 3 * 0.6 * 10 * 2, 6);  // three characters of 0.6 x width each
}

// The pixels of the text colour and the box around them.
struct Ink {
  int pixels = 0;
  QRect box;
};
Ink inkOf(const QImage& img, const QColor& colour) {
  Ink ink;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (near(img.pixelColor(x, y), colour, 60)) ++ink.pixels, ink.box |= QRect(x, y, 1, 1);
  return ink;
}

// Two members' faces in one plane, their marks at one place (a footing's top and the cap of a
// column in it): each mark shows whole, as it does drawn alone, the first above the second and
// clear of it. Drawn at their anchors, the second lost every pixel the first had drawn (one
// depth) and the two read as one blot.
TEST_F(Drawing, TwoLabelsAtOnePlaceShowEachWhole) {
  const QColor red(255, 0, 0), blue(0, 0, 255);
  auto add = [&](double x0, double x1, uint32_t textColour, const char* text) {
    std::vector<double> x{x0, x1, x1, x0}, y{x0, x0, x1, x1};
    for (double& v : x) v *= 50;
    for (double& v : y) v *= 50;
    const std::vector<double> z(4, 0), n{0, 0, 1};
    ASSERT_EQ(view->AddPlane(0x00FFFFFF, 0, 1, 1, 4, x, y, z, n, textColour, 12, 12, QString::fromUtf8(text)), 0);
  };
  auto footing = [&] { add(10, 90, 0x000000FF, "FF1"); };
  auto column = [&] { add(40, 60, 0x00FF0000, "CC1"); };
  footing();
  const Ink alone = inkOf(view->grabFramebuffer(), red);
  view->Clear();
  column();
  const Ink columnAlone = inkOf(view->grabFramebuffer(), blue);
  view->Clear();
  footing();
  column();
  const QImage both = view->grabFramebuffer();
  both.save(gl_test::screenshotPath(QStringLiteral("zav3d_labels_at_one_place.png")));
  const Ink first = inkOf(both, red), second = inkOf(both, blue);
  ASSERT_GT(alone.pixels, 40);
  ASSERT_GT(columnAlone.pixels, 40);
  for (const auto& [shown, drawnAlone, what] : {std::tuple{first, alone, "FF1"}, std::tuple{second, columnAlone, "CC1"}}) {
    EXPECT_NEAR(shown.pixels, drawnAlone.pixels, drawnAlone.pixels / 10) << what;
    EXPECT_NEAR(shown.box.width(), drawnAlone.box.width(), 2) << what;
    EXPECT_NEAR(shown.box.height(), drawnAlone.box.height(), 2) << what;
  }
  EXPECT_FALSE(first.box.intersects(second.box));
  EXPECT_LT(first.box.bottom(), second.box.top()) << "the first on top";
  EXPECT_NEAR((first.box.top() + second.box.bottom()) / 2.0, 100, 3) << "the two centred where their faces are";
}

// A face's label turned away from the eye goes with its face, which is culled, and a text
// standing edge-on shows nothing (its glyphs' outline alone drew a streak); a free text (a grid
// name) shows from behind as well, as its glyphs are solid: turned over, the view still names
// its grid lines.
TEST_F(Drawing, ALabelTurnedAwayOrATextEdgeOnShowsNothingAFreeTextShowsFromBehind) {
  struct Case {
    const char* what;
    bool label;
    std::vector<double> facing;
    bool shows;
  };
  const Case cases[] = {
      {"a label facing the eye", true, {0, 0, 1}, true},
      {"a label from behind", true, {0, 0, -1}, false},
      {"a label edge-on", true, {1, 0, 0}, false},
      {"a free text facing the eye", false, {0, 0, 1}, true},
      {"a free text from behind", false, {0, 0, -1}, true},
      {"a free text edge-on", false, {1, 0, 0}, false},
      {"a free text edge-on, up the view", false, {0, 1, 0}, false},
  };
  for (const Case& c : cases) {
    view->Clear();
    if (c.label) {
      // A face at display (50, 50) whose label faces along the case's facing (its mean lies
      // 10 host units out along it); turned away, the face itself is culled.
      const bool away = c.facing[2] < 0;
      std::vector<double> x{500, 4500, 4500, 500}, y{500, 500, 4500, 4500}, z(4, 0);
      if (away) std::swap(x[1], x[3]), std::swap(y[1], y[3]);
      if (c.facing[0] != 0) x = {2500, 2500, 2500, 2500}, y = {500, 4500, 4500, 500}, z = {-2000, -2000, 2000, 2000};
      ASSERT_EQ(view->AddPlane(0x00FFFFFF, 0, 4, 1, 4, x, y, z, c.facing, 0x000000, 20, 20, QStringLiteral("FF1")), 0);
    } else {
      ASSERT_EQ(view->AddTextString(0x000000, 0, 4, 1, 20, 20, 2500, 2500, 0, c.facing, QStringLiteral("FF1")), 0);
    }
    const int dark = darkPixels(view->grabFramebuffer(), QRect(0, 0, 200, 200));
    if (c.shows)
      EXPECT_GT(dark, 40) << c.what;
    else
      EXPECT_EQ(dark, 0) << c.what;
  }
}

TEST_F(Drawing, TheZAngleTurnsTheDrawing) {
  view->SetViewArea(-50, -50, -100, 50, 50, 100);
  // A bar along x from 0 to 40, 10 wide; turned 90 degrees about z it lies along y.
  std::vector<double> x{0, 2000, 2000, 0}, y{-250, -250, 250, 250}, z(4, 0), n{0, 0, 1};
  ASSERT_EQ(view->AddPlane(kGreen, 0, 7, 1, 4, x, y, z, n, 0, 6, 6, QString()), 0);
  EXPECT_FALSE(near(at(20 + 50, 0 + 50), kWhite));
  view->SetViewAngle(0, 0, 90);
  EXPECT_TRUE(near(at(20 + 50, 0 + 50), kWhite)) << describe(at(70, 50));
  EXPECT_FALSE(near(at(0 + 50, 20 + 50), kWhite)) << describe(at(50, 70));
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  EXPECT_EQ(view->SelectObject(100, 60, type, id, floor), 0);  // picking agrees with what is drawn
}

std::vector<uint8_t> readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return {b.begin(), b.end()};
}

TEST_F(Drawing, SaveImageFileWritesWhatTheScreenShows) {
  ASSERT_EQ(square(20, 20, 60, 0, 0x000080FF), 0);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("view.bmp"));
  ASSERT_EQ(view->SaveImageFile(path, 0, 0, 200, 200, 0), 0) << view->lastError().toStdString();
  const std::vector<uint8_t> file = readAll(path);
  ASSERT_EQ(file.size(), 54u + 600u * 200u);
  const QImage screen = view->grabFramebuffer().convertToFormat(QImage::Format_RGB888);
  int differing = 0;
  for (int row = 0; row < 200; ++row)
    for (int col = 0; col < 200; ++col) {
      const uint8_t* p = file.data() + 54 + size_t(row) * 600 + size_t(col) * 3;
      const QColor c = screen.pixelColor(col, 199 - row);
      if (p[0] != c.blue() || p[1] != c.green() || p[2] != c.red()) ++differing;
    }
  EXPECT_EQ(differing, 0);

  // A part of the view: its lower left corner counted from the lower left of the window.
  ASSERT_EQ(view->SaveImageFile(path, 10, 20, 30, 40, 0), 0);
  const std::vector<uint8_t> part = readAll(path);
  ASSERT_EQ(part.size(), 54u + 92u * 40u);
  const uint8_t* p = part.data() + 54;  // bottom left pixel = window (10, 199 - 20)
  const QColor c = screen.pixelColor(10, 179);
  EXPECT_EQ(p[2], c.red());
  EXPECT_EQ(p[1], c.green());
}

TEST_F(Drawing, TheEdgeImageOfABareViewIsWhiteWithABlackFrame) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("lap.bmp"));
  ASSERT_EQ(view->SaveImageFile(path, 0, 0, 10, 5, 1), 0);
  const std::vector<uint8_t> file = readAll(path);
  ASSERT_EQ(file.size(), 54u + 32u * 5u);
  for (int r = 0; r < 5; ++r)
    for (int col = 0; col < 10; ++col) {
      const bool border = r == 0 || r == 4 || col == 0 || col == 9;
      EXPECT_EQ(file[54 + size_t(r) * 32 + size_t(col) * 3], border ? 0 : 255) << r << "," << col;
    }
}

struct BadShot {
  const char* name;
  bool missingFolder;
  int x, y, w, h;
};

class SaveImageFileRefuses : public GlView, public testing::WithParamInterface<BadShot> {};

TEST_P(SaveImageFileRefuses, AndLeavesNothingBehind) {
  const BadShot& c = GetParam();
  QTemporaryDir dir;
  const QString path = c.missingFolder ? dir.filePath(QStringLiteral("missing/out.bmp")) : dir.filePath(QStringLiteral("out.bmp"));
  EXPECT_EQ(view->SaveImageFile(path, c.x, c.y, c.w, c.h, 0), -1);
  EXPECT_FALSE(view->lastError().isEmpty());
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveImageFileRefuses,
                         testing::Values(BadShot{"missingFolder", true, 0, 0, 10, 10},
                                         BadShot{"noWidth", false, 0, 0, 0, 10},
                                         BadShot{"beyondTheView", false, 150, 0, 100, 10},
                                         BadShot{"negativeCorner", false, -1, 0, 10, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

class Events : public GlView {};

TEST_F(Events, ButtonsCarryTheirNumberAndTheKeyState) {
  QSignalSpy down(view.get(), &view3d::Zav3DCtrl::OnButtonDown);
  QSignalSpy up(view.get(), &view3d::Zav3DCtrl::OnButtonUp);
  QTest::mousePress(view.get(), Qt::RightButton, Qt::ControlModifier, QPoint(30, 40));
  QTest::mouseRelease(view.get(), Qt::RightButton, Qt::ControlModifier, QPoint(30, 40));
  QTest::mousePress(view.get(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(5, 6));
  QTest::mousePress(view.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(7, 8));
  ASSERT_EQ(down.count(), 3);
  EXPECT_EQ(down[0], (QList<QVariant>{QVariant::fromValue<int16_t>(2), 30, 40, QVariant::fromValue<int16_t>(2)}));
  EXPECT_EQ(down[1], (QList<QVariant>{QVariant::fromValue<int16_t>(1), 5, 6, QVariant::fromValue<int16_t>(3)}));
  EXPECT_EQ(down[2][0].value<int16_t>(), 3);
  ASSERT_EQ(up.count(), 1);
  EXPECT_EQ(up[0][0].value<int16_t>(), 2);
  // No button is left held for the application's later events (a wheel reports the held ones).
  QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 6));
  QTest::mouseRelease(view.get(), Qt::MiddleButton, Qt::NoModifier, QPoint(7, 8));
}

// The view draws into a native window of its own, which takes no input: the X server hands the
// pointer's moves over it to the window beneath, and so to this widget.
TEST_F(Events, ThePointerMovedOverTheViewOnTheScreenReachesTheWidget) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  QSignalSpy moved(view.get(), &view3d::Zav3DCtrl::OnMouseMove);
  for (const QPoint p : {QPoint(60, 70), QPoint(120, 90)}) {
    const QPoint g = view->mapToGlobal(p);
    // Other tests' windows may share the display: the view's is raised first, and a move taken
    // by a window raised over it meanwhile is tried again.
    bool reached = false;
    for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
      moved.clear();
      const uint32_t above = XCB_STACK_MODE_ABOVE;
      xcb_configure_window(c, xcb_window_t(view->window()->winId()), XCB_CONFIG_WINDOW_STACK_MODE, &above);
      xcb_warp_pointer(c, XCB_NONE, root, 0, 0, 0, 0, int16_t(g.x() + attempt), int16_t(g.y()));
      xcb_flush(c);
      reached = moved.wait(3000);
    }
    ASSERT_TRUE(reached) << "no move at " << p.x() << ", " << p.y();
    EXPECT_NEAR(moved.last()[0].toInt(), p.x(), 2);
    EXPECT_EQ(moved.last()[1].toInt(), p.y());
  }
}

TEST_F(Events, TheWheelTowardsTheUserWithTheMiddleButtonHeld) {
  QSignalSpy wheel(view.get(), &view3d::Zav3DCtrl::OnMouseWheel);
  QWheelEvent e(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120), Qt::MiddleButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.get(), &e);
  ASSERT_EQ(wheel.count(), 1);
  EXPECT_EQ(wheel[0][0].value<int16_t>(), -120);
  EXPECT_EQ(wheel[0][1].value<int16_t>(), 3);
  EXPECT_EQ(wheel[0][2].value<int16_t>(), 0);
}

// Only the wheel's turn raises the event: a sideways tilt or swipe, or a touchpad's scroll ending
// without a distance, raises nothing (the hosts would take a distance of 0 as a step away); a
// distance too large for the event is told as the largest one of its way.
TEST_F(Events, OnlyTheWheelsTurnRaisesTheWheelEvent) {
  struct Case {
    QPoint angle;
    int raised;
    int16_t delta;
  } const cases[] = {{QPoint(120, 0), 0, 0}, {QPoint(-120, 0), 0, 0}, {QPoint(0, 0), 0, 0},
                     {QPoint(0, 120), 1, 120}, {QPoint(30, -120), 1, -120},
                     // A touchpad's long swipe comes as one distance past what the event carries:
                     // it keeps its way, at the largest distance the event can say.
                     {QPoint(0, 40000), 1, 32767}, {QPoint(0, -40000), 1, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle.x() << ", " << c.angle.y());
    QSignalSpy wheel(view.get(), &view3d::Zav3DCtrl::OnMouseWheel);
    QWheelEvent e(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), c.angle, Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &e);
    ASSERT_EQ(wheel.count(), c.raised);
    if (c.raised) {
      EXPECT_EQ(wheel[0][0].value<int16_t>(), c.delta);
    }
  }
}

// The X window system hands a turn of the wheel made with Alt held over as a sideways one, and a
// sideways tilt made with Alt held as a turn: the turn raises the event with its own distance and
// without Alt in the key state, as it does without Alt; the tilt raises nothing, as without Alt.
TEST_F(Events, TheWheelTurnedWithAltHeldIsReportedAsWithoutAlt) {
  ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
  const Qt::KeyboardModifiers alt = Qt::AltModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  struct Case {
    const char* what;
    QPoint delivered;
    Qt::KeyboardModifiers keys;
    int raised;
    int16_t delta, keyState;
  } const cases[] = {
      {"towards the user", QPoint(0, -120), Qt::NoModifier, 1, -120, 0},
      {"towards the user, Shift", QPoint(0, -120), shift, 1, -120, 1},
      {"towards the user, Ctrl", QPoint(0, -120), ctrl, 1, -120, 2},
      {"towards the user, Alt", QPoint(-120, 0), alt, 1, -120, 0},
      {"away, Alt", QPoint(120, 0), alt, 1, 120, 0},
      {"towards the user, Alt and Shift", QPoint(-120, 0), alt | shift, 1, -120, 1},
      {"away, Alt and Ctrl", QPoint(120, 0), alt | ctrl, 1, 120, 2},
      {"tilted sideways, Alt", QPoint(0, 120), alt, 0, 0, 0},
      {"tilted sideways the other way, Alt", QPoint(0, -120), alt, 0, 0, 0},
      {"no distance, Alt", QPoint(0, 0), alt, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QSignalSpy wheel(view.get(), &view3d::Zav3DCtrl::OnMouseWheel);
    QWheelEvent e(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(), c.delivered, Qt::NoButton, c.keys,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.get(), &e);
    ASSERT_EQ(wheel.count(), c.raised);
    if (c.raised) {
      EXPECT_EQ(wheel[0][0].value<int16_t>(), c.delta);
      EXPECT_EQ(wheel[0][1].value<int16_t>(), 0);
      EXPECT_EQ(wheel[0][2].value<int16_t>(), c.keyState);
    }
  }
}

// The same through the display server: a turn of the wheel raises the event with Shift, Ctrl or
// Alt held (Alt not in the key state); a sideways tilt raises nothing, with Alt or without. Each
// case is followed by a plain turn away from the user, so that a case that raises nothing is
// known to have been delivered.
TEST_F(Events, TheWheelOnTheDisplayRaisesTheEventWithEveryKeyHeld) {
  xcb_connection_t* c = display_test::connection();
  ASSERT_NE(c, nullptr);
  display_test::FakeInput input(c);
  if (!input.ready()) GTEST_SKIP() << "the display has no test extension";
  struct Case {
    const char* what;
    uint8_t button;
    Qt::KeyboardModifiers keys;
    std::vector<std::array<int16_t, 3>> raised;
  } const cases[] = {
      {"towards the user", 5, Qt::NoModifier, {{-120, 0, 0}}},
      {"towards the user, Shift", 5, Qt::ShiftModifier, {{-120, 0, 1}}},
      {"towards the user, Ctrl", 5, Qt::ControlModifier, {{-120, 0, 2}}},
      {"towards the user, Alt", 5, Qt::AltModifier, {{-120, 0, 0}}},
      {"away, Alt and Ctrl", 4, Qt::AltModifier | Qt::ControlModifier, {{120, 0, 2}}},
      {"tilted sideways", 6, Qt::NoModifier, {}},
      {"tilted sideways, Alt", 7, Qt::AltModifier, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    std::unique_ptr<QSignalSpy> wheel;
    const bool delivered = display_test::clickTheWheel(
        input, *view, QPoint(100, 100), k.button, k.keys,
        [&] { wheel = std::make_unique<QSignalSpy>(view.get(), &view3d::Zav3DCtrl::OnMouseWheel); },
        [&] {
          return !wheel->isEmpty() && wheel->last()[0].value<int16_t>() == 120 &&
                 wheel->last()[2].value<int16_t>() == 0;
        });
    ASSERT_TRUE(delivered) << "the closing turn never reached the view";
    std::vector<std::array<int16_t, 3>> seen;
    for (qsizetype i = 0; i + 1 < wheel->count(); ++i)
      seen.push_back({(*wheel)[i][0].value<int16_t>(), (*wheel)[i][1].value<int16_t>(), (*wheel)[i][2].value<int16_t>()});
    EXPECT_EQ(seen, k.raised);
  }
}

TEST_F(Events, ArrowKeysReachKeyDownWithTheirCodes) {
  std::vector<int> codes;
  QObject::connect(view.get(), &view3d::Zav3DCtrl::KeyDown, [&](int16_t& code, int16_t) { codes.push_back(code); });
  std::vector<int> typed;
  QObject::connect(view.get(), &view3d::Zav3DCtrl::KeyPress, [&](int16_t& c) { typed.push_back(c); });
  view->setFocus();
  QTest::keyClick(view.get(), Qt::Key_Right);
  QTest::keyClick(view.get(), Qt::Key_Up);
  QTest::keyClick(view.get(), Qt::Key_F5);
  QTest::keyClick(view.get(), Qt::Key_T);
  EXPECT_EQ(codes, (std::vector<int>{39, 38, 116, 84}));
  EXPECT_EQ(typed, (std::vector<int>{'t'}));
}

// A key held down on the display: the X window system repeats it as a release and a press each
// time; the host is told the key went down again and again, and up once, when it is let go.
// Other tests' windows may share the display: a hold during which the view lost the keyboard is
// tried again. So is one whose sequence the toolkit split: it tells a repeat's release by the press
// already queued behind it, and on a loaded machine that press may not have been read yet (about
// one hold in fifteen with every core busy). A control that passed on repeats would split every
// hold, so the rule is still held to.
TEST_F(Events, AKeyHeldDownOnTheDisplayIsDownUntilItIsLetGo) {
  xcb_connection_t* c = display_test::connection();
  ASSERT_NE(c, nullptr);
  display_test::FakeInput input(c);
  const uint8_t right = input.keyOf(0xff53);  // the right arrow
  if (!input.ready() || right == 0) GTEST_SKIP() << "the display has no test extension";
  std::vector<std::pair<char, int>> seen;
  QObject::connect(view.get(), &view3d::Zav3DCtrl::KeyDown, [&](int16_t& k, int16_t) { seen.push_back({'d', k}); });
  QObject::connect(view.get(), &view3d::Zav3DCtrl::KeyUp, [&](int16_t& k, int16_t) { seen.push_back({'u', k}); });
  const auto whole = [&] {
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
      if (seen[i] != std::pair<char, int>{'d', 39}) return false;
    return true;
  };
  bool held = false;
  for (int attempt = 0; attempt < 3 && !(held && whole()); ++attempt) {
    view->activateWindow();
    if (!QTest::qWaitForWindowActive(view.get())) continue;
    view->setFocus();
    seen.clear();
    input.press(right);
    input.flush();
    QTest::qWait(1500);
    const bool kept = view->hasFocus();
    input.letGo(right);
    input.flush();
    held = QTest::qWaitFor([&] { return !seen.empty() && seen.back().first == 'u'; }, 3000) && kept;
  }
  ASSERT_TRUE(held) << "the view never kept the keyboard through the hold";
  if (seen.size() < 3) GTEST_SKIP() << "the display repeats no key held down";
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_EQ(seen[i], (std::pair<char, int>{'d', 39})) << i;
  EXPECT_EQ(seen.back(), (std::pair<char, int>{'u', 39}));
}

// Every character a key types reaches KeyPress, the control characters of Enter, Esc, Tab and
// Backspace too.
TEST_F(Events, ControlCharactersReachKeyPress) {
  std::vector<int> typed;
  QObject::connect(view.get(), &view3d::Zav3DCtrl::KeyPress, [&](int16_t& c) { typed.push_back(c); });
  view->setFocus();
  for (const auto& [key, text] : std::vector<std::pair<int, QString>>{
           {Qt::Key_Return, QStringLiteral("\r")}, {Qt::Key_Escape, QStringLiteral("\x1b")},
           {Qt::Key_Tab, QStringLiteral("\t")}, {Qt::Key_Backspace, QStringLiteral("\b")}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(view.get(), &press);
  }
  EXPECT_EQ(typed, (std::vector<int>{13, 27, 9, 8}));
}

// A double click is down, up, double click, up: its second press is not another button down.
TEST_F(Events, ADoubleClickIsNotASecondButtonDown) {
  QSignalSpy down(view.get(), &view3d::Zav3DCtrl::OnButtonDown);
  QSignalSpy dbl(view.get(), &view3d::Zav3DCtrl::DblClick);
  QSignalSpy up(view.get(), &view3d::Zav3DCtrl::OnButtonUp);
  const QPointF at(20, 20);
  for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease}) {
    QMouseEvent e(t, at, view->mapToGlobal(at), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &e);
  }
  EXPECT_EQ(dbl.count(), 1);
  EXPECT_EQ(down.count(), 1);
  EXPECT_EQ(up.count(), 2);
}

}  // namespace
