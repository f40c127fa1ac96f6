#pragma once
// Shared set-up of the GL tests: a shown 3D view of 200 x 200 pixels looking straight down the z
// axis onto display units 0..100 (host units 0..5000), and pixel probes with a tolerance.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QTest>

#include <memory>
#include <vector>

#include "view3d/zav3d_ctrl.h"
#include "tests/support/test_paths.h"
#include "tests/support/x_display.h"

namespace gl_test {

using display_test::noDisplay;

inline bool near(const QColor& a, const QColor& b, int tolerance = 8) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

inline std::string describe(const QColor& c) {
  return "(" + std::to_string(c.red()) + ", " + std::to_string(c.green()) + ", " + std::to_string(c.blue()) + ")";
}

inline QString screenshotPath(const QString& name) {
  const QString dir = (QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots"));
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + name;
}

class GlView : public testing::Test {
 protected:
  void SetUp() override {
    if (noDisplay) GTEST_SKIP() << "no DISPLAY: GL tests need xvfb-run";
    view = std::make_unique<view3d::Zav3DCtrl>();
    view->setFixedSize(200, 200);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 20000));
    view->grabFramebuffer();  // sets up the context
    ASSERT_TRUE(view->glReady()) << view->lastError().toStdString();
    view->SetViewAngle(0, 0, 0);
    view->SetViewArea(0, 0, -100, 100, 100, 100);
  }

  // A square of display units (x0, y0)..(x0 + size, y0 + size) at height z facing the eye;
  // clockwise turns it away from the eye.
  int16_t square(double x0, double y0, double size, double z, uint32_t colour, int16_t type = 4,
                 int32_t id = 1, bool clockwise = false, const QString& label = QString(), double textSize = 6) {
    std::vector<double> x{x0, x0 + size, x0 + size, x0}, y{y0, y0, y0 + size, y0 + size};
    if (clockwise) {
      std::swap(x[1], x[3]);
      std::swap(y[1], y[3]);
    }
    for (double& v : x) v *= 50;
    for (double& v : y) v *= 50;
    const std::vector<double> zs(4, z * 50), n{0, 0, 1};
    return view->AddPlane(colour, 0, type, id, 4, x, y, zs, n, 0x000000, textSize, textSize, label);
  }

  // The colour at display point (dx, dy).
  QColor at(double dx, double dy) {
    const QImage img = view->grabFramebuffer();
    return img.pixelColor(int(dx * 2), int(200 - dy * 2));
  }

  std::unique_ptr<view3d::Zav3DCtrl> view;
};

}  // namespace gl_test
