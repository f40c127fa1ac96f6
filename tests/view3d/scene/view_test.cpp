// The 3D view's orthographic view area: its start value, resize, fitting, explicit areas and
// angles, and picking without a depth buffer.
#include "view3d/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace view3d::scene;

namespace {

const std::vector<double> kUpNormal{0, 0, 1};

// A square in the xy plane at height z, host units.
void addSquare(Scene& s, double x0, double y0, double size, double z, int16_t type, int32_t id, int16_t floor = 0) {
  const std::vector<double> x{x0, x0 + size, x0 + size, x0, x0}, y{y0, y0, y0 + size, y0 + size, y0},
      zs(5, z);
  ASSERT_EQ(s.AddPlane(0x808080, floor, type, id, 5, x, y, zs, kUpNormal, 0, 6, 6, ""), 0);
}

ViewArea area(const Scene& s) { return s.viewArea(); }

TEST(ViewArea, StartsAtMinusOneToOneWidenedToTheWindow) {
  Scene s;
  s.Resize(200, 100);
  EXPECT_EQ(area(s), (ViewArea{-2, 2, -1, 1, -100, 100}));
  Scene tall;
  tall.Resize(100, 200);
  EXPECT_EQ(area(tall), (ViewArea{-1, 1, -2, 2, -100, 100}));
}

TEST(ViewArea, ZoomFitAndSetViewAngleWithoutItemsLeaveItUnchanged) {
  Scene s;
  s.Resize(200, 100);
  const ViewArea before = area(s);
  s.ZoomFit();
  EXPECT_EQ(area(s), before);
  s.SetViewAngle(10, 20, 30);
  EXPECT_EQ(area(s), before);
  double ax, ay, az;
  s.GetViewAngle(ax, ay, az);
  EXPECT_EQ(ax, 10);
  EXPECT_EQ(az, 30);
}

// A 2:1 window and a 100 x 100 scene (5000 host units) seen straight on.
Scene fittedScene() {
  Scene s;
  s.Resize(200, 100);
  s.SetViewAngle(0, 0, 0);
  addSquare(s, 0, 0, 5000, 0, 4, 1);
  s.ZoomFit();
  return s;
}

TEST(ZoomFit, ATwoToOneWindowAndA100Scene) {
  const Scene s = fittedScene();
  const ViewArea a = area(s);
  EXPECT_NEAR(a.xMax - a.xMin, 220, 1e-9);
  EXPECT_NEAR(a.yMax - a.yMin, 110, 1e-9);
  EXPECT_NEAR((a.xMin + a.xMax) / 2, 50, 1e-9);
  EXPECT_NEAR((a.yMin + a.yMax) / 2, 50, 1e-9);
  EXPECT_NEAR(a.zNear, -100.2, 1e-9);  // the label stands 10 host units out of the face
  EXPECT_NEAR(a.zFar, 100, 1e-9);
}

TEST(Resize, WideningKeepsTheHeightAndShrinkingBackRestoresTheWidth) {
  Scene s = fittedScene();
  s.Resize(400, 100);
  EXPECT_NEAR(area(s).yMax - area(s).yMin, 110, 1e-9);
  EXPECT_NEAR(area(s).xMax - area(s).xMin, 440, 1e-9);
  s.Resize(200, 100);
  EXPECT_NEAR(area(s).xMax - area(s).xMin, 220, 1e-9);
  EXPECT_NEAR(area(s).yMax - area(s).yMin, 110, 1e-9);
  s.Resize(0, 100);  // a minimised window changes nothing
  EXPECT_NEAR(area(s).xMax - area(s).xMin, 220, 1e-9);
}

TEST(SetViewArea, IsWidenedToTheWindowAndReadBackInParameterOrder) {
  Scene s;
  s.Resize(400, 200);
  s.SetViewArea(0, 0, -500, 100, 100, 500);
  double v[6];
  s.GetViewArea(v[0], v[1], v[2], v[3], v[4], v[5]);
  const double expected[6] = {-50, 0, -500, 150, 100, 500};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(v[i], expected[i]) << "value " << i;
}

TEST(SetViewAngle, RecomputesTheDepthRangeOnly) {
  Scene s = fittedScene();
  const ViewArea before = area(s);
  s.SetViewAngle(90, 0, 0);  // the square now stands edge-on, its y becomes z
  const ViewArea a = area(s);
  EXPECT_EQ(a.xMin, before.xMin);
  EXPECT_EQ(a.yMax, before.yMax);
  EXPECT_NEAR(a.zNear, -100 - 100, 1e-9);
  EXPECT_NEAR(a.zFar, 100, 1e-9);
}

// The depth range and the fitting look at each distinct point once: the same range as over every
// point of every item, at every angle, and a range that follows items added after a turn and a
// clear.
TEST(SetViewAngle, TheDepthRangeIsThatOfEveryPointAtEveryAngle) {
  Scene s;
  s.Resize(300, 200);
  // A row of squares sharing their sides at three heights, so most points repeat.
  for (int i = 0; i < 12; ++i) addSquare(s, 1000.0 * (i % 4), 1000.0 * (i / 4), 1000, 250.0 * (i % 3), 4, i + 1);
  const auto bruteForce = [&](double ax, double ay, double az, double& nearZ, double& farZ) {
    const Matrix4 r = MakeViewRotation(ax * kDegree, ay * kDegree, az * kDegree);
    double lo = 0, hi = 0;
    bool first = true;
    for (const DrawItem& item : s.items())
      for (const Point3& p : item.points) {
        const double t = transformPoint(p, r).z;
        lo = first ? t : std::min(lo, t);
        hi = first ? t : std::max(hi, t);
        first = false;
      }
    nearZ = -hi - 100;
    farZ = 100 - lo;
  };
  struct Angle {
    double x, y, z;
  };
  const Angle angles[] = {{0, 0, 0}, {30, 45, 0}, {-60, 200, 15}, {90, 0, 0}, {33, 357, 271}};
  for (int round = 0; round < 2; ++round) {
    for (const Angle& a : angles) {
      s.SetViewAngle(a.x, a.y, a.z);
      double nearZ = 0, farZ = 0;
      bruteForce(a.x, a.y, a.z, nearZ, farZ);
      EXPECT_EQ(area(s).zNear, nearZ) << a.x << "/" << a.y << "/" << a.z;
      EXPECT_EQ(area(s).zFar, farZ) << a.x << "/" << a.y << "/" << a.z;
      s.ZoomFit();
      EXPECT_EQ(area(s).zNear, nearZ);
    }
    // Items added after a turn, then a clear and others: the range follows them.
    addSquare(s, -5000, -5000, 500, 4000, 5, 99);
    s.SetViewAngle(30, 45, 0);
    double nearZ = 0, farZ = 0;
    bruteForce(30, 45, 0, nearZ, farZ);
    EXPECT_EQ(area(s).zNear, nearZ);
    s.Clear();
    addSquare(s, 0, 0, 3000, -2000, 4, 1);
    addSquare(s, 3000, 0, 3000, -2000, 4, 2);
  }
}

// Window 100 x 100 pixels onto display units 0..100 straight down the z axis.
Scene pickScene() {
  Scene s;
  s.Resize(100, 100);
  s.SetViewAngle(0, 0, 0);
  s.SetViewArea(0, 0, -1000, 100, 100, 1000);
  return s;
}

TEST(SelectObject, TheNearerFaceWins) {
  Scene s = pickScene();
  addSquare(s, 1000, 1000, 2500, 0, 4, 1);     // display 20..70 at z 0
  addSquare(s, 1250, 1250, 2500, 500, 5, 2);   // display 25..75 at z 10, nearer the eye
  addSquare(s, 1500, 1500, 2500, -500, 7, 3);  // behind both
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  EXPECT_EQ(s.SelectObject(50, 50, type, id, floor), 0);
  EXPECT_EQ(type, 5);
  EXPECT_EQ(id, 2);
  EXPECT_TRUE(s.items()[2].selected);
  EXPECT_FALSE(s.items()[0].selected);
}

TEST(SelectObject, DepthFollowsASlopedFace) {
  Scene s = pickScene();
  // A face rising from z 0 at x 20 to z 40 at x 80 and a flat one at z 20 across it: left of the
  // crossing the flat face is nearer, right of it the sloped one.
  const std::vector<double> x{1000, 4000, 4000, 1000, 1000}, y{1000, 1000, 4000, 4000, 1000},
      z{0, 2000, 2000, 0, 0}, n{-2, 0, 3};
  ASSERT_EQ(s.AddPlane(0, 0, 4, 1, 5, x, y, z, n, 0, 6, 6, ""), 0);
  addSquare(s, 1000, 1000, 3000, 1000, 5, 2);
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  ASSERT_EQ(s.SelectObject(30, 50, type, id, floor), 0);
  EXPECT_EQ(id, 2);
  ASSERT_EQ(s.SelectObject(70, 50, type, id, floor), 0);
  EXPECT_EQ(id, 1);
}

TEST(SelectObject, AHiddenStoreysFaceIsNotPicked) {
  Scene s = pickScene();
  addSquare(s, 1000, 1000, 2500, 0, 4, 1, 2);
  const std::vector<int16_t> floors{1};
  s.SetFloorMask(1, floors);
  int16_t type = -7, floor = -7;
  int32_t id = -7;
  EXPECT_EQ(s.SelectObject(50, 50, type, id, floor), -1);
  EXPECT_EQ(type, -7);
  EXPECT_EQ(id, -7);
  EXPECT_EQ(floor, -7);
}

TEST(SelectObject, OneTriangleSelectsItsWholeFace) {
  Scene s = pickScene();
  addSquare(s, 0, 0, 500, 0, 9, 9);  // another face, not selected
  const std::vector<double> x{0, 4000, 4000, 2000, 2000, 0, 0}, y{0, 0, 2000, 2000, 4000, 4000, 0}, z(7, 0);
  ASSERT_EQ(s.AddPlane(0, 3, 4, 70000, 7, x, y, z, kUpNormal, 0, 6, 6, "S1"), 0);
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  bool repaint = false;
  ASSERT_EQ(s.SelectObject(10, 70, type, id, floor, &repaint), 0);  // display (10, 30)
  EXPECT_TRUE(repaint);
  EXPECT_EQ(type, 4);
  EXPECT_EQ(id, 70000);
  EXPECT_EQ(floor, 3);
  int selected = 0;
  for (const DrawItem& item : s.items()) {
    if (item.selected) {
      ++selected;
      EXPECT_EQ(item.kind, ItemKind::Plane);
      EXPECT_EQ(item.group, 3);
    }
  }
  EXPECT_EQ(selected, 4);
  EXPECT_TRUE(s.ClearSelect());
  EXPECT_EQ(s.SelectObject(60, 40, type, id, floor), -1);  // display (60, 60): the notch of the L
  EXPECT_FALSE(s.ClearSelect());
}

TEST(SelectObject, APointOnAnEdgeHitsNothing) {
  Scene s = pickScene();
  addSquare(s, 1250, 1250, 2500, 0, 4, 1);  // display 25..75
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  EXPECT_EQ(s.SelectObject(25, 50, type, id, floor), -1);
  EXPECT_EQ(s.SelectObject(50, 25, type, id, floor), -1);
  EXPECT_EQ(s.SelectObject(50, 50, type, id, floor), 0);
}

// A long thin face reaches far from its middle: a point near either end picks it at any turn,
// one just beside it picks nothing, and a new pick or a clear of the scene replaces the selection.
TEST(SelectObject, ALongFaceIsPickedNearItsEnds) {
  Scene s = pickScene();
  s.SetViewArea(-50, -50, -1000, 50, 50, 1000);
  // A bar from display (-45, -1) to (45, 1) at z 0, and a small square far from it.
  const std::vector<double> x{-2250, 2250, 2250, -2250}, y{-50, -50, 50, 50}, z(4, 0);
  ASSERT_EQ(s.AddPlane(0, 0, 7, 1, 4, x, y, z, kUpNormal, 0, 6, 6, ""), 0);
  addSquare(s, -2500, 2000, 250, 0, 5, 2);  // display -50..-45 by 40..45
  struct Case {
    double turn;   // about z, degrees
    int32_t x, y;  // window pixel
    int16_t result;
  };
  const Case cases[] = {
      {0, 6, 50, 0},    // display (-44, 0): the left end
      {0, 94, 50, 0},   // (44, 0): the right end
      {0, 94, 47, -1},  // (44, 3): beside it
      {90, 50, 6, 0},   // turned upright: (0, 44)
      {90, 50, 94, 0},  // (0, -44)
      {90, 53, 94, -1},
      {45, 81, 19, 0},  // (31, 31), along the diagonal
      {45, 19, 81, 0},
      {45, 81, 81, -1},
  };
  for (const Case& c : cases) {
    s.SetViewAngle(0, 0, c.turn);
    int16_t type = 0, floor = 0;
    int32_t id = 0;
    EXPECT_EQ(s.SelectObject(c.x, c.y, type, id, floor), c.result) << c.turn << " at " << c.x << ", " << c.y;
    if (c.result == 0) {
      EXPECT_EQ(id, 1);
    }
    // Every pick first clears what the last one selected.
    int selected = 0;
    for (const DrawItem& item : s.items()) selected += item.selected ? 1 : 0;
    EXPECT_EQ(selected, c.result == 0 ? 1 : 0) << c.turn << " at " << c.x << ", " << c.y;
  }
  s.SetViewAngle(0, 0, 0);
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  ASSERT_EQ(s.SelectObject(2, 7, type, id, floor), 0);  // display (-48, 43): the square
  EXPECT_EQ(id, 2);
  s.Clear();
  addSquare(s, -2500, -2500, 5000, 0, 4, 3);
  EXPECT_FALSE(s.ClearSelect());  // the cleared scene's selection went with it
  ASSERT_EQ(s.SelectObject(50, 50, type, id, floor), 0);
  EXPECT_EQ(id, 3);
  EXPECT_TRUE(s.items()[0].selected);
  EXPECT_TRUE(s.ClearSelect());
  EXPECT_FALSE(s.items()[0].selected);
}

TEST(SelectObject, TheZAngleTurnsPicking) {
  Scene s = pickScene();
  s.SetViewArea(-50, -50, -1000, 50, 50, 1000);
  // A bar along x, display 0..40 by -5..5; turned 90 degrees about z it lies along y.
  const std::vector<double> x{0, 2000, 2000, 0, 0}, y{-250, -250, 250, 250, -250}, z(5, 0);
  ASSERT_EQ(s.AddPlane(0, 0, 7, 1, 5, x, y, z, kUpNormal, 0, 6, 6, ""), 0);
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  EXPECT_EQ(s.SelectObject(70, 50, type, id, floor), 0);  // display (20, 0)
  s.SetViewAngle(0, 0, 90);
  EXPECT_EQ(s.SelectObject(70, 50, type, id, floor), -1);
  EXPECT_EQ(s.SelectObject(50, 30, type, id, floor), 0);  // display (0, 20)
}

}  // namespace
