// The 3D view's items: planes (convex or split into triangles that share a group), their labels,
// the member type/id/storey of each item, masks, colours and lights.
#include "view3d/scene/scene.h"

#include <gtest/gtest.h>

#include <vector>

using namespace view3d::scene;

namespace {

// Default normal for addXy; it faces +z, matching the flat outlines drawn in the xy plane.
const std::vector<double> kUp{0, 0, 1};

// Puts an outline at one height z and returns AddPlane's result, 0 when the plane was taken. The
// count comes from the point list, so it fits the arrays by construction. Type, id and floor come
// in a different order here than in AddPlane, so mind the swap when adding a parameter.
int16_t addXy(Scene& s, std::vector<std::pair<double, double>> pts, int16_t type = 5, int32_t id = 1,
              int16_t floor = 0, double z = 0, std::span<const double> normal = kUp) {
  std::vector<double> x, y, zs;
  for (auto [u, v] : pts) {
    x.push_back(u);
    y.push_back(v);
    zs.push_back(z);
  }
  return s.AddPlane(0x00FF00, floor, type, id, int32_t(x.size()), x, y, zs, normal, 0xFFFFFF, 6, 6, "C1");
}

// Closed outlines: the last point repeats the first, so the quad has five points for four corners.
const std::vector<std::pair<double, double>> kQuad{{0, 0}, {100, 0}, {100, 50}, {0, 50}, {0, 0}};
// Concave at (100, 100), so it cannot stay one convex face. Its six distinct corners give 6 - 2 =
// 4 triangles.
const std::vector<std::pair<double, double>> kL{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}, {0, 0}};

TEST(AddPlane, AConvexQuadOfFivePointsIsOnePlaneAndOneLabel) {
  Scene s;
  ASSERT_EQ(addXy(s, kQuad, 7, 12, 3), 0);
  ASSERT_EQ(s.items().size(), 2u);
  EXPECT_EQ(s.items()[0].kind, ItemKind::Plane);
  EXPECT_EQ(s.items()[0].points.size(), 5u);
  EXPECT_EQ(s.items()[1].kind, ItemKind::Text);
  EXPECT_TRUE(s.items()[1].label);
  // The label carries the same type, id and storey as its plane, which lets masks treat the two
  // alike.
  for (const DrawItem& item : s.items()) {
    EXPECT_EQ(item.memberType, 7);
    EXPECT_EQ(item.memberId, 12);
    EXPECT_EQ(item.floor, 3);
  }
}

// Group numbers follow the item position, counted from 1: the quad's plane is item 0 and has group
// 1, the L's first triangle is item 2 and has group 3. The four triangles share that number, so
// they can be handled as one face.
TEST(AddPlane, TheLBecomesFourTrianglesOfOneGroupAndALabel) {
  Scene s;
  addXy(s, kQuad);  // two items before: the L's group is 3
  ASSERT_EQ(addXy(s, kL), 0);
  // The quad's plane and label, then four triangles and one label; the L's label is therefore item
  // 6.
  ASSERT_EQ(s.items().size(), 2u + 5u);
  for (size_t i = 2; i < 6; ++i) {
    EXPECT_EQ(s.items()[i].kind, ItemKind::Plane);
    EXPECT_EQ(s.items()[i].points.size(), 3u);
    EXPECT_EQ(s.items()[i].group, 3);
  }
  EXPECT_EQ(s.items()[0].group, 1);
  EXPECT_EQ(s.items()[6].kind, ItemKind::Text);
}

// One refused input. Only the count and the lengths of the x and normal arrays vary; y and z keep
// four values.
struct BadPlane {
  const char* name;
  int32_t count;
  size_t xSize, vectSize;
};

class AddPlaneRefuses : public testing::TestWithParam<BadPlane> {};

TEST_P(AddPlaneRefuses, AndAddsNothing) {
  const BadPlane& c = GetParam();
  Scene s;
  // With four values in y and z, a count of 5 exceeds the arrays, while a count of 4 with three x
  // values fails on x alone.
  const std::vector<double> x(c.xSize, 1.0), y{0, 1, 1, 0}, z{0, 0, 1, 1}, v(c.vectSize, 1.0);
  EXPECT_EQ(s.AddPlane(0, 0, 1, 1, c.count, x, y, z, v, 0, 6, 6, "x"), -1);
  EXPECT_TRUE(s.items().empty());
}

// The case names become part of the test names, where gtest allows no spaces or dashes, hence the
// camel case.
INSTANTIATE_TEST_SUITE_P(Inputs, AddPlaneRefuses,
                         testing::Values(BadPlane{"countTwo", 2, 4, 3}, BadPlane{"countZero", 0, 4, 3},
                                         BadPlane{"countNegative", -3, 4, 3},
                                         BadPlane{"countBeyondTheArrays", 5, 4, 3},
                                         BadPlane{"shortXArray", 4, 3, 3}, BadPlane{"shortNormal", 4, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The closing point counts in the mean, which pulls the label off the middle: x is (0 + 4000 +
// 4000 + 0 + 0) / 5 = 1600, not 2000, and z is 4000 / 5 = 800. The label then stands 10 host units
// out along the normal, here y.
TEST(AddPlane, TheLabelOfA4000By2000RectangleRunsAlongXFromTheMeanOfAllPoints) {
  Scene s;
  const std::vector<double> x{0, 4000, 4000, 0, 0}, y{0, 0, 0, 0, 0}, z{0, 0, 2000, 2000, 0}, v{0, 1, 0};
  ASSERT_EQ(s.AddPlane(0, 0, 8, 1, 5, x, y, z, v, 0xFFFFFF, 6, 6, "W1"), 0);
  const DrawItem& label = s.items().back();
  ASSERT_EQ(label.kind, ItemKind::Text);
  ASSERT_EQ(label.points.size(), 1u);
  EXPECT_NEAR(label.points[0].x, 32, 1e-12);  // 1600 host units
  EXPECT_NEAR(label.points[0].y, 0.2, 1e-12); // 10
  EXPECT_NEAR(label.points[0].z, 16, 1e-12);  // 800
  // The 4000 side is longer than the 2000 one, so the text follows x, as a unit vector.
  EXPECT_EQ(label.baseline, (Point3{1, 0, 0}));
  EXPECT_EQ(label.text, "W1");
  EXPECT_EQ(label.colour, 0xFFFFFFu);
  EXPECT_EQ(s.items()[0].points[1], (Point3{80, 0, 0}));  // points are stored times 0.02
}

// 40000 does not fit a signed 16-bit integer; narrowed to one on the way it would come back as
// -25536.
TEST(AddPlane, MemberIdsAbove32767AreKept) {
  Scene s;
  addXy(s, kQuad, 5, 40000);
  EXPECT_EQ(s.items()[0].memberId, 40000);
}

// Coordinates shrink by 0.02, so 1000 becomes 20 and -500 becomes -10. A free text keeps a zero
// baseline although a direction is passed, and its label flag stays false.
TEST(Items, LinesAndFreeTextsAreStoredScaled) {
  Scene s;
  ASSERT_EQ(s.AddLine(0x0000FF, 999, 16, 0, 0, 0, 0, 1000, 0, -500), 0);
  const std::vector<double> dir{-1, 1, 0};
  ASSERT_EQ(s.AddTextString(0x0000FF, 999, 16, 0, 40, 40, 100, 0, -200, dir, "X1"), 0);
  ASSERT_EQ(s.items().size(), 2u);
  EXPECT_EQ(s.items()[0].kind, ItemKind::Line);
  EXPECT_EQ(s.items()[0].points[1], (Point3{20, 0, -10}));
  EXPECT_EQ(s.items()[1].kind, ItemKind::Text);
  EXPECT_FALSE(s.items()[1].label);
  EXPECT_EQ(s.items()[1].points[0], (Point3{2, 0, -4}));
  EXPECT_EQ(s.items()[1].baseline, (Point3{0, 0, 0}));
  EXPECT_EQ(s.items()[1].floor, 999);
}

TEST(Masks, ClearKeepsTheMasksForItemsAddedAfterwards) {
  Scene s;
  const std::vector<int16_t> types{5};
  ASSERT_EQ(s.SetTypeMask(1, types), 0);
  addXy(s, kQuad, 6);
  s.Clear();
  EXPECT_TRUE(s.items().empty());
  addXy(s, kQuad, 5);
  addXy(s, kQuad, 6);
  EXPECT_TRUE(s.visible(s.items()[0]));
  // Each quad adds a plane and a label, so item 2 is the plane of the second quad, whose type 6 is
  // not in the mask.
  EXPECT_FALSE(s.visible(s.items()[2]));
}

TEST(Masks, SetTypeMaskOfZeroClearsAndBothMasksMustHold) {
  Scene s;
  addXy(s, kQuad, 5, 1, 2);
  const std::vector<int16_t> other{9}, floors{2};
  s.SetTypeMask(1, other);
  EXPECT_FALSE(s.visible(s.items()[0]));
  // A count of 0 empties the mask even though the array still holds a value, and an empty mask
  // lets items of every type through.
  s.SetTypeMask(0, other);
  EXPECT_TRUE(s.typeMask().empty());
  EXPECT_TRUE(s.visible(s.items()[0]));
  s.SetFloorMask(1, floors);
  EXPECT_TRUE(s.visible(s.items()[0]));
  // The type mask is empty by now, so storey 9 alone hides the item, which is on storey 2.
  s.SetFloorMask(1, other);
  EXPECT_FALSE(s.visible(s.items()[0]));
  s.ClearFloorMask();
  EXPECT_TRUE(s.visible(s.items()[0]));
}

// A count of 3 for two values, or a negative one, returns -1 before anything is stored: the type
// mask keeps {5, 6} and the floor mask stays empty.
TEST(Masks, ACountBeyondTheArrayIsRefusedAndTheMaskStays) {
  Scene s;
  const std::vector<int16_t> types{5, 6};
  s.SetTypeMask(2, types);
  EXPECT_EQ(s.SetTypeMask(3, types), -1);
  EXPECT_EQ(s.SetFloorMask(-1, types), -1);
  EXPECT_EQ(s.typeMask(), types);
  EXPECT_TRUE(s.floorMask().empty());
}

TEST(Labels, HiddenWithTheMarkDisplayFlagFreeTextsStay) {
  Scene s;
  addXy(s, kQuad);
  const std::vector<double> dir{0, 0, 1};
  s.AddTextString(0, 0, 5, 1, 6, 6, 0, 0, 0, dir, "free");
  // Items 0, 1 and 2 are the plane, its label and the free text. Only the label depends on this
  // flag.
  s.SetMarkDispMode(0);
  EXPECT_TRUE(s.drawn(s.items()[0]));
  EXPECT_FALSE(s.drawn(s.items()[1]));
  EXPECT_TRUE(s.drawn(s.items()[2]));
}

TEST(Defaults, AreThoseTheHostExpects) {
  Scene s;
  double ax, ay, az;
  s.GetViewAngle(ax, ay, az);
  EXPECT_EQ(ax, 30.0);
  EXPECT_EQ(ay, 45.0);
  EXPECT_EQ(az, 0.0);
  EXPECT_EQ(s.backColour(), 0xFFFFFFu);
  EXPECT_EQ(s.fillMode(), 1);
  EXPECT_TRUE(s.markDisp());
  EXPECT_TRUE(s.lights()[0].on);
  for (size_t i = 1; i < 8; ++i) EXPECT_FALSE(s.lights()[i].on);
  EXPECT_EQ(s.lights()[3].position, (std::array<double, 3>{1.0, 1.0, 0.0}));
  EXPECT_EQ(s.ambient(), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 1.0f}));
}

TEST(Lights, NumbersOutsideZeroToSevenChangeNothing) {
  Scene s;
  const auto before = s.lights();
  s.SetLightStatus(9, -1);
  s.SetLightStatus(-1, -1);
  s.SetLightPositionEx(8, 5, 5, 5);
  s.SetLightDiffuseColor(9, 0, 0, 0, 0);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(s.lights()[i].on, before[i].on);
    EXPECT_EQ(s.lights()[i].position, before[i].position);
    EXPECT_EQ(s.lights()[i].diffuse, before[i].diffuse);
  }
  s.SetLightStatus(0, 0);
  EXPECT_FALSE(s.lights()[0].on);
  // -1 has all bits set, so its low byte is 0xFF and the light goes on.
  s.SetLightStatus(0, -1);  // True as the host passes it
  EXPECT_TRUE(s.lights()[0].on);
  s.SetLightStatus(2, 0x100);  // only the low byte counts
  EXPECT_FALSE(s.lights()[2].on);
  // Without a light number the call moves light 0.
  s.SetLightPosition(-1, 1, -0.5);
  EXPECT_EQ(s.lights()[0].position, (std::array<double, 3>{-1, 1, -0.5}));
}

TEST(Colours, AreReadAsBlueGreenRed) {
  // Red is the lowest byte, 0xFF, then green 0x66 and blue 0x33. The top byte, 0xFF here, does not
  // reach the three components.
  const Rgb c = toRgb(0xFF3366FF);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(c.g, 0x66 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 0x33 / 255.0f);
}

// In UTF-8 each of these Japanese characters takes three bytes, so a byte count would give 6
// instead of 2. Full-width and half-width characters count as one each.
TEST(Texts, AreLaidOutByCharacterNotByte) {
  EXPECT_EQ(characterCount("C1"), 2u);
  EXPECT_EQ(characterCount("柱１"), 2u);
  EXPECT_EQ(characterCount("ｺﾝ"), 2u);
}

}  // namespace
