// Plan geometry handed to the 3D view: heights become the view's y, plan y its negative z.
#include "view3d/interaction/handover.h"

#include <gtest/gtest.h>

#include "view3d/scene/scene.h"

using namespace view3d::interaction;

namespace {

TEST(Handover, PointsGoAsXZMinusYAndNormalsLikewise) {
  EXPECT_EQ(toViewPoint({1, 2, 3}), (Point3{1, 3, -2}));
  EXPECT_EQ(toViewNormal({0, 1, 0}), (Point3{0, 0, -1}));
  const std::vector<Point3> plan{{0, 0, 0}, {4000, 0, 0}, {4000, 2000, 0}, {0, 2000, 0}};
  const ViewOutline o = toViewOutline(plan, {0, 0, 1});
  EXPECT_EQ(o.x, (std::vector<double>{0, 4000, 4000, 0}));
  EXPECT_EQ(o.y, (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(o.z, (std::vector<double>{0, 0, -2000, -2000}));
  EXPECT_EQ(o.normal, (std::array<double, 3>{0, 1, 0}));
}

TEST(Handover, AFloorSeenFromAboveFacesTheEyeOfATopView) {
  // A floor outline running anticlockwise seen from above stays anticlockwise seen from the
  // view's +y, so it is a front face when the view looks down (x angle 90).
  const std::vector<Point3> plan{{0, 0, 3000}, {5000, 0, 3000}, {5000, 5000, 3000}, {0, 5000, 3000}};
  const ViewOutline o = toViewOutline(plan, {0, 0, 1});
  view3d::scene::Scene s;
  s.Resize(100, 100);
  s.SetViewAngle(90, 0, 0);
  ASSERT_EQ(s.AddPlane(0, 0, 4, 1, 4, o.x, o.y, o.z, o.normal, 0, 6, 6, ""), 0);
  s.ZoomFit();
  const view3d::scene::Matrix4 r = s.viewRotation();
  std::vector<double> u, v;
  for (const auto& p : s.items()[0].points) {
    const auto t = view3d::scene::transformPoint(p, r);
    u.push_back(t.x);
    v.push_back(t.y);
  }
  u.push_back(u.front());
  v.push_back(v.front());
  EXPECT_EQ(view3d::scene::GetTurnDirection(u, v), 0);
}

}  // namespace
