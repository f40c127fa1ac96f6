// zav3d-view's window on the sample scenes: screenshots for people to look at, picking names the
// face in the status line, the display options mask the view, and only key codes act.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include "tests/view3d/gl/gl_fixture.h"
#include "view3d/scene/geometry.h"
#include "view3d/viewer/viewer_window.h"
#include "tests/support/test_paths.h"

namespace {

using view3d::viewer::ViewerWindow;

// The window stays null until a test calls open(). The tests that run the program as a separate
// process use this fixture only for its display check.
class Viewer : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running.
    if (gl_test::noDisplay) GTEST_SKIP() << "no DISPLAY: GL tests need xvfb-run";
  }

  // Returns void because the ASSERT macros leave the function with a plain return.
  void open(const char* file) {
    std::vector<view3d::viewer::SceneRecord> records;
    std::string error;
    ASSERT_TRUE(view3d::viewer::readSceneFile((std::string(VUDADI_SOURCE_DIR) + "/tests/fixtures/zav3d/") + file, records,
                                              error))
        << error;
    window = std::make_unique<ViewerWindow>();
    // The pixel counts in the tests depend on a fixed view size: 640 x 480 is 307200 pixels.
    window->view().setFixedSize(640, 480);
    ASSERT_TRUE(window->load(records, error)) << error;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), 20000));
    // The first grab sets up the GL context, so it has to come before the check of glReady().
    window->view().grabFramebuffer();
    ASSERT_TRUE(window->view().glReady());
    window->view().ZoomFit();
  }

  // The tolerance applies to red, green and blue separately; at 0 only the exact colour counts.
  int countColour(const QImage& img, const QColor& c, int tolerance = 0) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (gl_test::near(img.pixelColor(x, y), c, tolerance)) ++n;
    return n;
  }

  std::unique_ptr<ViewerWindow> window;
};

struct Sample {
  const char* file;
  const char* shot;
};

// Viewer already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class Samples : public Viewer, public testing::WithParamInterface<Sample> {};

TEST_P(Samples, AreDrawnAndSaved) {
  open(GetParam().file);
  const QImage img = window->view().grabFramebuffer();
  ASSERT_TRUE(img.save(gl_test::screenshotPath(QString::fromLatin1(GetParam().shot))));
  window->grab().save(gl_test::screenshotPath(QStringLiteral("window_") + QString::fromLatin1(GetParam().shot)));
  // In a 640 x 480 picture the white pixels must number between 30720 and 276480.
  const int background = countColour(img, QColor(255, 255, 255));
  EXPECT_LT(background, img.width() * img.height() * 9 / 10) << "the scene covers part of the view";
  EXPECT_GT(background, img.width() * img.height() / 10) << "fitting leaves a margin";
}

INSTANTIATE_TEST_SUITE_P(Files, Samples,
                         testing::Values(Sample{"storeys.scene", "zav3d_storeys.png"},
                                         Sample{"l_slab.scene", "zav3d_l_slab.png"}));

TEST_F(Viewer, ARightClickSelectsTheFaceAndNamesIt) {
  open("l_slab.scene");
  auto& view = window->view();
  view.SetViewAngle(90, 0, 0);  // straight down onto the slab
  view.ZoomFit();
  // A point of the L's long arm (x 1500, top 300, z -3500 mm) where the fitted view shows it.
  const auto& area = view.scene().viewArea();
  // The scene works in display units of 50 mm: 1500, 300 and -3500 mm become 30, 6 and -70. The
  // view area lies in turned coordinates, so the point is turned before it is compared with it.
  const auto at = view3d::scene::transformPoint({30, 6, -70}, view.scene().viewRotation());
  // Scales the point's place in the view area to widget pixels. The vertical term counts down from
  // yMax because widget rows grow downwards: yMax gives row 0, the middle of the area row 240 of
  // 480.
  const QPoint centre(int((at.x - area.xMin) / (area.xMax - area.xMin) * view.width()),
                      int((area.yMax - at.y) / (area.yMax - area.yMin) * view.height()));
  QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, centre);
  EXPECT_EQ(window->statusText(), QStringLiteral("部材 4  ID 40001  階 0"));
  const QImage img = view.grabFramebuffer();
  img.save(gl_test::screenshotPath(QStringLiteral("zav3d_l_slab_picked.png")));
  // The selected face is drawn in pure red, and the slab fills more than a tenth of the view.
  EXPECT_GT(countColour(img, QColor(255, 0, 0)), img.width() * img.height() / 10);
  // The top right corner shows no face, so this click must drop the selection, empty the status
  // line and take the red away.
  QTest::mouseClick(&view, Qt::RightButton, Qt::NoModifier, QPoint(view.width() - 5, 5));
  EXPECT_EQ(window->statusText(), QString());
  EXPECT_EQ(countColour(view.grabFramebuffer(), QColor(255, 0, 0)), 0);
}

TEST_F(Viewer, UntickingEveryKindAndTheGridShowsNothing) {
  open("storeys.scene");
  // Faces and grid have separate boxes; both have to be off before every pixel is white.
  for (size_t i = 0; i < 11; ++i) window->kindBox(i)->setChecked(false);
  window->gridBox()->setChecked(false);
  const QImage img = window->view().grabFramebuffer();
  EXPECT_EQ(countColour(img, QColor(255, 255, 255)), img.width() * img.height());
  window->gridBox()->setChecked(true);
  EXPECT_GT(countColour(window->view().grabFramebuffer(), QColor(255, 0, 0), 40), 100) << "the red grid";
}

TEST_F(Viewer, FillAndLabelsSwitchFromThePanel) {
  open("storeys.scene");
  const QColor white(255, 255, 255);
  const int filled = countColour(window->view().grabFramebuffer(), white);
  window->fillBox()->setChecked(false);
  const QImage outlines = window->view().grabFramebuffer();
  outlines.save(gl_test::screenshotPath(QStringLiteral("zav3d_storeys_outlines.png")));
  // Outlines leave the insides of the faces unpainted, so much more white shows than in the filled
  // picture.
  EXPECT_GT(countColour(outlines, white), filled + 10000);
  EXPECT_EQ(window->view().scene().fillMode(), 0);
  window->fillBox()->setChecked(true);
  window->labelBox()->setChecked(false);
  EXPECT_FALSE(window->view().scene().markDisp());
  window->labelBox()->setChecked(true);
  EXPECT_TRUE(window->view().scene().markDisp());
}

TEST_F(Viewer, UntickedStoreysAreHidden) {
  open("storeys.scene");
  QListWidget* storeys = window->storeyList();
  ASSERT_EQ(storeys->count(), 3);
  // Taken before the storey is hidden, as the count that the background must exceed afterwards.
  const int before = countColour(window->view().grabFramebuffer(), QColor(255, 255, 255));
  storeys->item(0)->setCheckState(Qt::Unchecked);  // the top storey
  const QImage img = window->view().grabFramebuffer();
  img.save(gl_test::screenshotPath(QStringLiteral("zav3d_storeys_top_hidden.png")));
  EXPECT_GT(countColour(img, QColor(255, 255, 255)), before);
}

TEST_F(Viewer, DragsTurnAndKeysStepButTypedCharactersDoNothing) {
  open("storeys.scene");
  auto& view = window->view();
  double ax, ay, az;
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  // No move event is sent in between, so the turn has to follow from the press and release points:
  // 60 pixels right, 10 down.
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(160, 110));
  view.GetViewAngle(ax, ay, az);
  EXPECT_EQ(ay, 65);
  // A copy, so that it keeps the old position when the scene's light moves.
  const auto light = view.scene().lights()[0].position;
  view.setFocus();
  // 't' and '%' share codes with F5 and the left arrow; as typed characters they do nothing.
  QTest::keyClicks(&view, QStringLiteral("t%"));
  EXPECT_EQ(view.scene().lights()[0].position, light);
  double x0, y0, z0, x1, y1, z1;
  view.GetViewArea(x0, y0, z0, x1, y1, z1);
  QTest::keyClick(&view, Qt::Key_Left);
  double l0, m0, n0, l1, m1, n1;
  view.GetViewArea(l0, m0, n0, l1, m1, n1);
  // The left arrow shifts the area by a tenth of its width, rounded to a whole display unit: a
  // width of 124 gives 12.4, so a shift of 12.
  EXPECT_DOUBLE_EQ(l0, x0 - std::nearbyint((x1 - x0) / 10));
  QTest::keyClick(&view, Qt::Key_F5);
  EXPECT_EQ(view.scene().lights()[0].position, (std::array<double, 3>{-1.0, 1.0, -1.0}));
}

}  // namespace

namespace {

struct ViewerRun {
  int exitCode;
  QString errors;
};

// Runs the built program and waits up to 60 s for it. Exit code -1 means that it did not start or
// did not end in time; destroying the QProcess then kills one that is still running.
ViewerRun runViewer(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  p.setProcessEnvironment(env);
  p.start((QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/view3d/viewer/zav3d-view")), args);
  if (!p.waitForFinished(60000)) return {-1, QStringLiteral("did not finish")};
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

TEST_F(Viewer, TheProgramWritesTheShotAndExits) {
  QTemporaryDir dir;
  const QString picture = dir.filePath(QStringLiteral("shot.bmp")), edges = dir.filePath(QStringLiteral("lap.bmp"));
  const QString scene = (QString::fromUtf8(VUDADI_SOURCE_DIR) + QStringLiteral("/tests/fixtures/zav3d/storeys.scene"));
  for (const auto& [file, lap] : {std::pair{picture, false}, {edges, true}}) {
    QStringList args{scene, QStringLiteral("--size"), QStringLiteral("320x200"), QStringLiteral("--angles"),
                     QStringLiteral("20,30,0"), QStringLiteral("--shot"), file};
    if (lap) args << QStringLiteral("--lap");
    const ViewerRun r = runViewer(args);
    ASSERT_EQ(r.exitCode, 0) << r.errors.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A 24-bit BMP has 54 bytes of headers and here rows of 320 x 3 = 960 bytes, a multiple of
    // four and so without padding: 192054 bytes in all.
    EXPECT_EQ(f.size(), 54 + 960 * 200);
  }
  // The directory "missing" is not in the fresh temporary one, so the scene loads but the picture
  // cannot be written.
  const ViewerRun bad = runViewer({scene, QStringLiteral("--shot"), dir.filePath(QStringLiteral("missing/x.bmp"))});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_TRUE(bad.errors.contains(QStringLiteral("cannot write"))) << bad.errors.toStdString();
}

TEST_F(Viewer, AMalformedSceneNamesItsLineAndLoadsNothing) {
  QTemporaryDir dir;
  const QString scene = dir.filePath(QStringLiteral("bad.scene"));
  QFile f(scene);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("# two good lines, then a bad one\n"
          "line\t255\t999\t16\t0\t0\t0\t0\t1000\t0\t0\n"
          "line\t255\t999\t16\t0\t0\t0\t0\t1000\t0\t0\n"
          "plane\t1\t0\t4\t1\t2\t0,1\t0,0\t0,0\t0,0,1\t0\t6\t6\tx\n");
  // Closing flushes the text to disk, where the other process reads it.
  f.close();
  const ViewerRun r = runViewer({scene, QStringLiteral("--shot"), dir.filePath(QStringLiteral("x.bmp"))});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.errors.contains(QStringLiteral("line 4: a plane needs at least 3 points"))) << r.errors.toStdString();
  EXPECT_TRUE(r.errors.contains(QStringLiteral("nothing was loaded")));
  // The two good lines before the bad one must not lead to a picture.
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x.bmp"))));
  // A bad option value ends with 2, unlike the 1 for a scene or picture that fails.
  EXPECT_EQ(runViewer({QStringLiteral("--size"), QStringLiteral("big")}).exitCode, 2);
}

}  // namespace
