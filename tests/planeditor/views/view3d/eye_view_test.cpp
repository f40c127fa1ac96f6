// The eye view: the eye angles that match the 3D view's angles, the prism planes, which planes
// are drawn (those facing the eye, far ones first, divided where members cross on a storey),
// the axis cross and the sample cube.
#include "planeditor/views/view3d/eye_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "view3d/scene/geometry.h"

namespace planeditor::views::view3d {
namespace {

using platform::cad::Document;
using platform::cad::ElementType;
using platform::cad::Point;

constexpr double kDeg = 3.141592654 / 180;

std::vector<SpPlaneInf> cube() {
  std::vector<SpPlaneInf> planes;
  EXPECT_TRUE(AddPrismPlanes(planes, 0, 100, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}));
  return planes;
}

// The lines of the drawing in drawing order, as (x1, y1, x2, y2).
std::vector<std::array<double, 4>> lines(const Document& d) {
  std::vector<std::array<double, 4>> out;
  for (const auto no : d.drawOrder()) {
    const auto* e = d.element(no);
    if (e->type == ElementType::Line) out.push_back({e->points[0].x, e->points[0].y, e->points[1].x, e->points[1].y});
  }
  return out;
}

TEST(EyeView, EyeAnglesShowTheSceneAsTheViewControlDoes) {
  // The control turns (x, z, -y) by its view rotation; the eye turns the plan point itself. The
  // same picture: the eye's (x, z) is the control's (x, y), its depth y the control's -z.
  const std::array<double, 3> angles[] = {{0, 0, 0}, {30, 45, 0}, {-20, 120, 15}, {90, 0, 0}, {10, -70, -40}};
  const Point3 points[] = {{1000, 0, 0}, {0, 2000, 0}, {0, 0, 3000}, {1200, -3400, 560}};
  for (const auto& [ax, ay, az] : angles) {
    const EyeAngles eye = eyeFromViewAngles(ax, ay, az);
    const Matrix43 m = toMatrix43(MakeEyeMatrix(eye.x * kDeg, eye.y * kDeg, eye.z * kDeg));
    const auto r = ::view3d::scene::MakeViewRotation(ax * kDeg, ay * kDeg, az * kDeg);
    for (const Point3& p : points) {
      const Point3 t = TransformPoint(p, m);
      const Point3 v = ::view3d::scene::transformPoint({p.x, p.z, -p.y}, r);
      EXPECT_NEAR(t.x, v.x, 1e-6) << ax << " " << ay << " " << az;
      EXPECT_NEAR(t.z, v.y, 1e-6) << ax << " " << ay << " " << az;
      EXPECT_NEAR(t.y, -v.z, 1e-6) << ax << " " << ay << " " << az;
    }
  }
}

TEST(EyeView, APrismIsItsSidesATopAndAReversedBottom) {
  const auto planes = cube();
  ASSERT_EQ(planes.size(), 6u);
  for (std::size_t i = 0; i < planes.size(); ++i) {
    EXPECT_EQ(planes[i].count(), 5) << i;
    EXPECT_EQ(planes[i].planeNo, static_cast<int>(i));
    EXPECT_EQ(planes[i].kind, 1);
  }
  // The first side stands on the edge (0, 0)-(100, 0) and faces -y; the top faces up.
  EXPECT_NEAR(planes[0].normal.y, -1, 1e-12);
  EXPECT_NEAR(planes[4].normal.z, 1, 1e-12);
  EXPECT_NEAR(planes[5].normal.z, -1, 1e-12);
  const std::vector<double> bottomX{0, 0, 100, 100, 0}, bottomY{0, 100, 100, 0, 0};
  EXPECT_EQ(planes[5].x, bottomX);
  EXPECT_EQ(planes[5].y, bottomY);
  EXPECT_EQ(planes[5].z, std::vector<double>(5, 0));

  std::vector<SpPlaneInf> none;
  EXPECT_FALSE(AddPrismPlanes(none, 0, 100, {{0, 0}, {100, 0}}));
  EXPECT_FALSE(AddPrismPlanes(none, 0, std::nan(""), {{0, 0}, {100, 0}, {0, 100}, {0, 0}}));
  EXPECT_TRUE(none.empty());
}

TEST(EyeView, PlanesFacingTheEyeAreDrawnFarOnesFirst) {
  // Head on: the back face (normal +y) is left out, the front face (y = 0) is the nearest and
  // drawn last: its outline is the square in (x, z).
  Document d;
  const auto front = DrawProjectedPlanes(d, cube(), {0, 0, 0});
  ASSERT_TRUE(front.ok);
  EXPECT_EQ(front.planes, 5);
  EXPECT_EQ(front.lines, 20);
  auto l = lines(d);
  ASSERT_EQ(l.size(), 20u);
  const std::vector<std::array<double, 4>> square{{0, 0, 100, 0}, {100, 0, 100, 100}, {100, 100, 0, 100}, {0, 100, 0, 0}};
  EXPECT_EQ(std::vector(l.end() - 4, l.end()), square);

  // Turned 170 degrees about z: the old back face and the -x face turn to the eye (the top and
  // bottom stay edge on), the old back face nearest: x from 100 cos 170 - 100 sin 170 to
  // -100 sin 170.
  Document turned;
  ASSERT_TRUE(DrawProjectedPlanes(turned, cube(), {0, 0, 170}).ok);
  l = lines(turned);
  ASSERT_EQ(l.size(), 16u);
  const double s170 = std::sin(170 * kDeg), c170 = std::cos(170 * kDeg);
  double lo = 1e9, hi = -1e9;
  for (auto it = l.end() - 4; it != l.end(); ++it)
    lo = std::min({lo, (*it)[0], (*it)[2]}), hi = std::max({hi, (*it)[0], (*it)[2]});
  EXPECT_NEAR(lo, 100 * c170 - 100 * s170, 1e-6);
  EXPECT_NEAR(hi, -100 * s170, 1e-6);

  // Painted: each plane's fill comes just before its outline, in its colour.
  Document painted;
  EyeDraw how;
  how.fill = [](const SpPlaneInf& p) { return p.normal.z > 0.5 ? 0x00FF00u : 0x0000FFu; };
  ASSERT_TRUE(DrawProjectedPlanes(painted, cube(), {0, 0, 0}, how).ok);
  const auto order = painted.drawOrder();
  ASSERT_EQ(order.size(), 25u);
  for (std::size_t i = 0; i < order.size(); ++i)
    EXPECT_EQ(painted.element(order[i])->type, i % 5 == 0 ? ElementType::Fill : ElementType::Line) << i;

  // Angles that are not numbers draw nothing.
  Document bad;
  EXPECT_FALSE(DrawProjectedPlanes(bad, cube(), {std::nan(""), 0, 0}).ok);
  EXPECT_EQ(bad.elementCount(), 0u);
}

TEST(EyeView, DivisionCutsCrossingMembersOfOneStoreyOnly) {
  auto face = [](int floor, std::vector<Point3> pts, int id) {
    SpPlaneInf p;
    p.floor = floor, p.kind = 7, p.id = id;
    for (const Point3& q : pts) p.push(q);
    return p;
  };
  // Two beam faces across each other's middle; one faces the eye, the other is edge on.
  const auto a = [&](int floor) { return face(floor, {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}, {0, 0, 0}}, 1); };
  const auto b = [&](int floor) {
    return face(floor, {{50, -50, 0}, {50, 50, 0}, {50, 50, 50}, {50, -50, 50}, {50, -50, 0}}, 2);
  };
  EyeDraw divide;
  divide.divide = true;
  const std::tuple<std::vector<SpPlaneInf>, EyeDraw, int> cases[] = {
      {{a(0), b(0)}, {}, 2},      // not divided
      {{a(0), b(0)}, divide, 4},  // each cut in two
      {{a(0), b(1)}, divide, 2},  // on two storeys: they do not meet
  };
  for (const auto& [planes, how, drawn] : cases) {
    Document d;
    const auto n = DrawProjectedPlanes(d, planes, {0, 0, 0}, how);
    EXPECT_TRUE(n.ok);
    EXPECT_EQ(n.planes, drawn);
  }
}

TEST(EyeView, TheEyeViewDrawsTheAxesAndTheSampleCube) {
  Document d;
  EXPECT_EQ(ShowEyeViewSample(d), (EyeAngles{20, 0, 60}));
  EXPECT_EQ(d.drawArea().area, (platform::cad::Rect{-150, -150, 150, 150}));
  // Turned 60 degrees about z and tilted 20 about x: the faces first facing -y and -x and the
  // top face the eye (their turned normals have y = -0.5 cos 20, -0.866 cos 20 and -sin 20);
  // the point and the two axis lines come first.
  const auto order = d.drawOrder();
  ASSERT_EQ(order.size(), 3u + 12u);
  EXPECT_EQ(d.element(order[0])->type, ElementType::Point);
  EXPECT_EQ(d.element(order[0])->attr.lineColor, 9);
  EXPECT_EQ(d.element(order[0])->attr.lineWidth, 3);
  EXPECT_EQ(lines(d)[0], (std::array<double, 4>{-150, 0, 150, 0}));
  EXPECT_EQ(lines(d)[1], (std::array<double, 4>{0, -150, 0, 150}));
  // The cube's outlines follow the axes in colour 0, line type 1 and width 1, what the axis block
  // leaves set, whatever the drawing held before.
  for (std::size_t i = 3; i < order.size(); ++i) {
    const auto& a = d.element(order[i])->attr;
    EXPECT_EQ(a.lineColor, 0) << i;
    EXPECT_EQ(a.lineType, 1) << i;
    EXPECT_EQ(a.lineWidth, 1) << i;
  }
  // Drawn again, the drawing holds the same: it is cleared first.
  d.attributes().lineColor = 5;
  d.attributes().lineWidth = 4;
  ShowEyeViewSample(d);
  EXPECT_EQ(d.element(d.drawOrder().back())->attr.lineColor, 0);
  EXPECT_EQ(d.element(d.drawOrder().back())->attr.lineWidth, 1);
  EXPECT_EQ(d.elementCount(), 15u);
}

}  // namespace
}  // namespace planeditor::views::view3d
