// The 3D view's faces drawn from vertex buffers: the same picture as from the client's arrays,
// pixel for pixel, at every angle and after every change of the scene, and again after the
// widget's context was made anew in another window.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QWidget>

#include <cmath>
#include <functional>

#include "tests/view3d/gl/gl_fixture.h"
#include "view3d/scene/face_arrays.h"

using gl_test::describe;
using gl_test::GlView;
using gl_test::near;

namespace {

class FaceBuffers : public GlView {
 protected:
  // A box of display units with its six faces anticlockwise from outside.
  void box(double x0, double y0, double z0, double dx, double dy, double dz, uint32_t colour, int16_t type,
           int32_t id, int16_t floor = 0, const QString& label = QString()) {
    const double x1 = x0 + dx, y1 = y0 + dy, z1 = z0 + dz;
    struct F {
      std::vector<double> x, y, z, n;
    };
    const F faces[] = {
        {{x0, x1, x1, x0}, {y0, y0, y1, y1}, {z1, z1, z1, z1}, {0, 0, 1}},
        {{x0, x0, x1, x1}, {y0, y1, y1, y0}, {z0, z0, z0, z0}, {0, 0, -1}},
        {{x0, x1, x1, x0}, {y0, y0, y0, y0}, {z0, z0, z1, z1}, {0, -1, 0}},
        {{x1, x0, x0, x1}, {y1, y1, y1, y1}, {z0, z0, z1, z1}, {0, 1, 0}},
        {{x1, x1, x1, x1}, {y0, y1, y1, y0}, {z0, z0, z1, z1}, {1, 0, 0}},
        {{x0, x0, x0, x0}, {y1, y0, y0, y1}, {z0, z0, z1, z1}, {-1, 0, 0}},
    };
    for (const F& f : faces) {
      std::vector<double> x = f.x, y = f.y, z = f.z;
      for (std::vector<double>* v : {&x, &y, &z})
        for (double& c : *v) c *= 50;
      ASSERT_EQ(view->AddPlane(colour, floor, type, id, 4, x, y, z, f.n, 0x000000, 6, 6, label), 0);
    }
  }

  // A small building: boxes touching and overlapping (a beam flush with a slab's top, so two
  // faces lie in one plane), an L-shaped face split into pieces, a grid line and a label.
  void building() {
    box(10, 10, -20, 20, 20, 40, 0x00C08040, 5, 1);
    box(60, 10, -20, 20, 20, 40, 0x004080C0, 5, 2, 1, QStringLiteral("C1"));
    box(10, 10, 20, 70, 20, 10, 0x0040C040, 7, 3);
    box(20, 15, 25, 50, 10, 5, 0x00FFFFFF, 6, 4);  // its top in the plane of the slab's top
    const std::vector<double> x{500, 4500, 4500, 2500, 2500, 500}, y{2000, 2000, 3000, 3000, 4500, 4500},
        z(6, -500), n{0, 0, 1};
    ASSERT_EQ(view->AddPlane(0x0080FFFF, 0, 4, 5, 6, x, y, z, n, 0, 6, 6, QString()), 0);
    ASSERT_EQ(view->AddLine(0x000000FF, 999, 16, 0, 0, 0, 0, 5000, 0, 0), 0);
    const std::vector<double> dir{0, 0, 1};
    ASSERT_EQ(view->AddTextString(0x00000000, 0, 16, 0, 12, 12, 500, 4000, 1500, dir, QStringLiteral("X1")), 0);
    view->SetLightStatus(1, -1);
    view->SetLightPositionEx(1, -1, 1, -1);
  }

  QImage drawn(bool buffers, bool* fromBuffers = nullptr) {
    view->setVertexBuffers(buffers);
    QImage img = view->grabFramebuffer();
    if (fromBuffers) *fromBuffers = view->drewFromBuffers();
    return img;
  }

  // Pixels that differ between the two ways of drawing; 0 when they show the same picture.
  int differences(const std::string& what) {
    bool buffered = false, plain = true;
    const QImage a = drawn(true, &buffered), b = drawn(false, &plain);
    EXPECT_TRUE(buffered) << what << ": the faces did not come from the buffers";
    EXPECT_FALSE(plain) << what;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
  }

  int paintedPixels(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (!near(img.pixelColor(x, y), QColor(255, 255, 255), 0)) ++n;
    return n;
  }
};

TEST_F(FaceBuffers, ShowTheSamePictureAsTheClientArraysAtEveryAngle) {
  building();
  struct Angle {
    double x, y, z;
  };
  const Angle angles[] = {{0, 0, 0}, {30, 0, 0}, {30, 45, 0}, {30, 135, 0}, {-40, 200, 15}, {90, 300, 0}, {30, 357, 0}};
  for (const Angle& a : angles) {
    view->SetViewAngle(a.x, a.y, a.z);
    view->ZoomFit();
    const std::string what = std::to_string(a.x) + "/" + std::to_string(a.y) + "/" + std::to_string(a.z);
    EXPECT_GT(paintedPixels(drawn(true)), 2000) << what;
    EXPECT_EQ(differences(what), 0) << what;
  }
  view->SetViewAngle(30, 45, 0);
  view->ZoomFit();
  drawn(true).save(gl_test::screenshotPath(QStringLiteral("zav3d_buffers_building.png")));
}

// More triangles than go to GL in one part: the parts, each flushed, draw the picture of one call.
TEST_F(FaceBuffers, ALargeSceneDrawnInPartsShowsTheSamePicture) {
  // Boxes overlapping their neighbours, their tops in a few planes, so that ties show.
  constexpr int n = 40;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      box(2.5 * i, 2.5 * j, -10, 3, 3, 10 + (i + j) % 3 * 5, 0x00404040 + 0x00102030 * uint32_t((i * 7 + j) % 5), 5,
          i * n + j + 1);
  ASSERT_GT(view3d::scene::buildFaceArrays(view->scene(), view3d::scene::FaceLayout::SharedVertices)
                .lit.triangleCount(),
            size_t(view3d::Zav3DCtrl::kTrianglesPerFlush));
  view->SetLightStatus(1, -1);
  view->SetLightPositionEx(1, -1, 1, -1);
  struct Angle {
    double x, y, z;
  };
  for (const Angle& a : {Angle{0, 0, 0}, Angle{30, 45, 0}, Angle{-40, 200, 15}}) {
    view->SetViewAngle(a.x, a.y, a.z);
    view->ZoomFit();
    const std::string what = std::to_string(a.x) + "/" + std::to_string(a.y);
    EXPECT_GT(paintedPixels(drawn(true)), 10000) << what;
    EXPECT_EQ(differences(what), 0) << what;
  }
}

// A frame hands GL only the triangles that may face the eye. Slats turned a little further each
// about the upright axis come near edge on at many turns, thin ones too, and drawn very large:
// what is left out is only what GL culls, so the picture is the same.
TEST_F(FaceBuffers, FacesNearlyEdgeOnShowTheSamePicture) {
  for (int i = 0; i < 120; ++i) {
    const double a = i * 3.0 * 3.141592653589793 / 180, c = std::cos(a), s = std::sin(a);
    const double x0 = (i % 12) * 400.0, y0 = (i / 12) * 400.0, len = i % 3 == 0 ? 20.0 : 300.0;
    const std::vector<double> x{x0, x0 + len * c, x0 + len * c, x0}, y{y0, y0, y0 + 300, y0 + 300},
        z{0, -len * s, -len * s, 0}, n{s, 0, c};
    ASSERT_EQ(view->AddPlane(0x00204080 + 0x00010203 * uint32_t(i), 0, 4, i + 1, 4, x, y, z, n, 0, 6, 6, QString()),
              0);
  }
  view->SetLightStatus(1, -1);
  view->SetLightPositionEx(1, -1, 1, -1);
  const size_t all = view3d::scene::buildFaceArrays(view->scene(), view3d::scene::FaceLayout::SharedVertices)
                         .lit.triangleCount();
  for (double turn : {0.0, 1.5, 44.0, 89.99, 90.0, 90.01, 181.5, 271.0}) {
    for (bool close : {false, true}) {
      view->SetViewAngle(0, turn, 0);
      view->ZoomFit();
      if (close) {
        // A few slats across the whole view.
        double x1 = 0, y1 = 0, z1 = 0, x2 = 0, y2 = 0, z2 = 0;
        view->GetViewArea(x1, y1, z1, x2, y2, z2);
        const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, w = (x2 - x1) / 40, h = (y2 - y1) / 40;
        view->SetViewArea(cx - w, cy - h, z1, cx + w, cy + h, z2);
      }
      const std::string what = std::to_string(turn) + (close ? " close" : "");
      EXPECT_EQ(differences(what), 0) << what;
      (void)drawn(true);
      EXPECT_LT(view->trianglesHandedOver(), all) << what;
      EXPECT_GT(view->trianglesHandedOver(), 0u) << what;
    }
  }
}

TEST_F(FaceBuffers, FollowEveryChangeOfTheScene) {
  building();
  view->SetViewAngle(30, 45, 0);
  view->ZoomFit();
  const int before = paintedPixels(drawn(true));
  struct Step {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<int16_t> columns{5}, storey1{1};
  const Step steps[] = {
      {"a box added", [&] { box(40, 40, -20, 20, 20, 60, 0x000000FF, 8, 9); }},
      {"a face selected",
       [&] {
         int16_t type = 0, floor = 0;
         int32_t id = 0;
         view->SelectObject(100, 100, type, id, floor);
       }},
      {"the selection cleared", [&] { view->ClearSelect(); }},
      {"columns only", [&] { view->SetTypeMask(1, columns); }},
      {"storey 1 only", [&] { view->SetFloorMask(1, storey1); }},
      {"masks cleared",
       [&] {
         view->ClearTypeMask();
         view->ClearFloorMask();
       }},
      {"labels off", [&] { view->SetMarkDispMode(0); }},
      {"a light moved", [&] { view->SetLightPositionEx(1, 1, -1, 1); }},
      {"the back colour", [&] { view->SetBackColor(0x00202020); }},
  };
  for (const Step& step : steps) {
    step.apply();
    EXPECT_EQ(differences(step.what), 0) << step.what;
  }
  view->Clear();
  EXPECT_EQ(differences("cleared"), 0);
  EXPECT_GT(before, 2000);
}

// The view draws into a window of its own, each frame through the framebuffer its images are read
// from: what the window shows is the image, pixel for pixel. (The window's buffer is read, not the
// screen, which other tests' windows on the same display may cover.)
TEST_F(FaceBuffers, TheWindowShowsTheViewsImage) {
  building();
  struct Case {
    const char* what;
    double x, y, z;
    int16_t mode;
  };
  const Case cases[] = {{"from above", 0, 0, 0, 1},       {"turned", 30, 45, 0, 1}, {"from below", -40, 200, 15, 1},
                        {"edge on", 90, 300, 0, 1},       {"outlines", 30, 135, 0, 0}};
  for (const Case& c : cases) {
    view->Set3DMode(c.mode);
    view->SetViewAngle(c.x, c.y, c.z);
    view->ZoomFit();
    const QImage shown = view->shownFrame();
    const QImage image = view->grabFramebuffer();
    ASSERT_FALSE(shown.isNull()) << c.what << ": no frame shown";
    ASSERT_EQ(shown.size(), image.size()) << c.what;
    int differ = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (shown.pixel(x, y) != image.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0) << c.what;
    EXPECT_GT(paintedPixels(image), c.mode == 1 ? 2000 : 200) << c.what;
  }
}

TEST_F(FaceBuffers, OutlinesAreDrawnFromTheClientArrays) {
  building();
  view->Set3DMode(0);
  bool buffered = true;
  drawn(true, &buffered);
  EXPECT_FALSE(buffered) << "outlines need the edge flags of the client arrays";
  view->Set3DMode(1);
  drawn(true, &buffered);
  EXPECT_TRUE(buffered);
}

TEST_F(FaceBuffers, AreMadeAgainWhenTheViewMovesToAnotherWindow) {
  building();
  view->SetViewAngle(30, 45, 0);
  view->ZoomFit();
  const QImage first = drawn(true);
  // Another top-level window: the widget gets a new context, which holds none of the old one's
  // buffers.
  QWidget host;
  auto* layout = new QVBoxLayout(&host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view.get());
  host.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, 20000));
  bool buffered = false;
  const QImage again = drawn(true, &buffered);
  EXPECT_TRUE(buffered);
  ASSERT_EQ(again.size(), first.size());
  EXPECT_EQ(again, first);
  layout->removeWidget(view.get());
  view->setParent(nullptr);
}

}  // namespace
