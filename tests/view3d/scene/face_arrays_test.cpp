// Vertex arrays of the 3D view: fans with outline edge flags, selection and masks.
#include "view3d/scene/face_arrays.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using namespace view3d::scene;

namespace {

TEST(FaceArrays, AQuadIsTwoTrianglesWhoseEdgeFlagsTraceItsOutline) {
  Scene s;
  const std::vector<double> x{0, 50, 50, 0, 0}, y{0, 0, 50, 50, 0}, z(5, 0), n{0, 0, 1};
  s.AddPlane(0x0000FF, 0, 4, 1, 5, x, y, z, n, 0, 6, 6, "F");
  s.AddLine(0x00FF00, 0, 16, 0, 0, 0, 0, 50, 0, 0);
  const FaceArrays a = buildFaceArrays(s);
  ASSERT_EQ(a.lit.vertexCount(), 6u);
  EXPECT_EQ(a.lit.edges, (std::vector<uint8_t>{1, 1, 0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(a.lit.colours[0], 1.0f);
  EXPECT_FLOAT_EQ(a.lit.colours[2], 0.0f);
  EXPECT_FLOAT_EQ(a.lit.normals[2], 1.0f);
  EXPECT_FLOAT_EQ(a.lit.positions[3 * 2 + 0], 1.0f);  // (50, 50) scaled
  EXPECT_EQ(a.selected.vertexCount(), 0u);
  EXPECT_EQ(a.lines.vertexCount(), 2u);
  EXPECT_EQ(a.texts, (std::vector<size_t>{1}));
}

// The same triangles, one after the other and each with its points in the same order, whether
// every triangle has its own vertices or a plane's points are shared.
TEST(FaceArrays, SharedVerticesGiveTheSameTrianglesInTheSameOrder) {
  Scene s;
  const std::vector<double> n{0, 0, 1};
  struct Face {
    std::vector<double> x, y, z;
    uint32_t colour;
  };
  const Face faces[] = {
      {{0, 50, 50, 0, 0}, {0, 0, 50, 50, 0}, std::vector<double>(5, 0), 0x0000FF},  // closed quad
      {{0, 100, 50}, {0, 0, 80}, {10, 10, 10}, 0x00FF00},                          // triangle
      {{0, 60, 90, 60, 0}, {0, 0, 40, 80, 80}, std::vector<double>(5, 20), 0xFF0000},  // pentagon
  };
  for (int i = 0; i < 3; ++i) {
    Face f = faces[i];
    for (std::vector<double>* v : {&f.x, &f.y, &f.z})
      for (double& c : *v) c *= 50;  // display units
    s.AddPlane(f.colour, 0, 4, i + 1, int32_t(f.x.size()), f.x, f.y, f.z, n, 0, 6, 6, "");
  }
  s.Resize(100, 100);
  s.SetViewAngle(0, 0, 0);
  s.SetViewArea(0, 0, -100, 100, 100, 100);
  int16_t t = 0, fl = 0;
  int32_t id = 0;
  ASSERT_EQ(s.SelectObject(80, 95, t, id, fl), 0);  // display (80, 5): the triangle alone
  ASSERT_EQ(id, 2);
  const FaceArrays each = buildFaceArrays(s), shared = buildFaceArrays(s, FaceLayout::SharedVertices);
  for (auto [own, one] : {std::pair{&each.lit, &shared.lit}, {&each.selected, &shared.selected}}) {
    ASSERT_EQ(own->triangleCount(), one->triangleCount());
    EXPECT_TRUE(one->edges.empty());
    ASSERT_EQ(one->indices.size(), own->vertexCount());
    for (size_t v = 0; v < own->vertexCount(); ++v) {
      const size_t k = one->indices[v];
      ASSERT_LT(k, one->vertexCount());
      for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(one->positions[3 * k + c], own->positions[3 * v + c]) << v;
        EXPECT_EQ(one->normals[3 * k + c], own->normals[3 * v + c]) << v;
        EXPECT_EQ(one->colours[3 * k + c], own->colours[3 * v + c]) << v;
      }
    }
  }
  EXPECT_EQ(each.lit.triangleCount(), 2u + 3u);
  EXPECT_EQ(shared.lit.vertexCount(), 4u + 5u);  // the quad's closing point once
  EXPECT_EQ(shared.selected.vertexCount(), 3u);
  EXPECT_EQ(shared.lines.vertexCount(), each.lines.vertexCount());
  EXPECT_EQ(shared.texts, each.texts);
}

TEST(FaceArrays, BlankAndHiddenTextsAreLeftOut) {
  Scene s;
  const std::vector<double> d{0, 0, 1};
  s.AddTextString(0, 0, 16, 0, 6, 6, 0, 0, 0, d, " ");
  s.AddTextString(0, 0, 16, 0, 6, 6, 0, 0, 0, d, "");
  s.AddTextString(0, 0, 16, 0, 6, 6, 0, 0, 0, d, "X1");
  s.AddTextString(0, 0, 5, 0, 6, 6, 0, 0, 0, d, "C1");
  const std::vector<int16_t> grid{16};
  s.SetTypeMask(1, grid);
  EXPECT_EQ(buildFaceArrays(s).texts, (std::vector<size_t>{2}));
}

TEST(FaceArrays, SelectedFacesGoRedAndMaskedItemsNowhere) {
  Scene s;
  s.Resize(100, 100);
  s.SetViewAngle(0, 0, 0);
  s.SetViewArea(0, 0, -100, 100, 100, 100);
  const std::vector<double> x{0, 2500, 2500, 0}, y{0, 0, 2500, 2500}, z(4, 0), n{0, 0, 1};
  s.AddPlane(0x00FF00, 0, 4, 1, 4, x, y, z, n, 0, 6, 6, "");
  s.AddPlane(0x00FF00, 1, 5, 2, 4, x, y, z, n, 0, 6, 6, "");
  int16_t t = 0, f = 0;
  int32_t id = 0;
  const uint64_t before = s.revision();
  ASSERT_EQ(s.SelectObject(10, 90, t, id, f), 0);
  EXPECT_GT(s.revision(), before);
  FaceArrays a = buildFaceArrays(s);
  EXPECT_EQ(a.lit.vertexCount(), 6u);
  ASSERT_EQ(a.selected.vertexCount(), 6u);
  EXPECT_FLOAT_EQ(a.selected.colours[0], 1.0f);
  EXPECT_FLOAT_EQ(a.selected.colours[1], 0.0f);
  const std::vector<int16_t> floors{0};
  s.SetFloorMask(1, floors);
  a = buildFaceArrays(s);
  EXPECT_EQ(a.lit.vertexCount(), 0u);
  EXPECT_EQ(a.selected.vertexCount(), 6u);
}

}  // namespace

namespace {

// A batch of triangles of the shared layout facing along +z, turned about y by the angles given.
FaceBatch turnedTriangles(const std::vector<double>& degrees) {
  Scene s;
  const std::vector<double> n{0, 0, 1};
  for (double d : degrees) {
    const double a = d * 3.141592653589793 / 180;
    // A 1000 x 1000 square (20 units), anticlockwise from +z before the turn.
    std::vector<double> x, y{0, 0, 1000, 1000}, z;
    for (double u : {0.0, 1000.0, 1000.0, 0.0}) {
      x.push_back(u * std::cos(a));
      z.push_back(-u * std::sin(a));
    }
    s.AddPlane(0x0000FF, 0, 4, 1, 4, x, y, z, n, 0, 6, 6, "");
  }
  return buildFaceArrays(s, FaceLayout::SharedVertices).lit;
}

}  // namespace

// Only the triangles certainly facing away are left out; the rest keep their order. The eye looks
// along -z (rows x and y of the identity), 10 pixels a unit: a 20-unit square is 200 pixels.
TEST(FaceArrays, FrontTrianglesLeaveOutOnlyThoseCertainlyFacingAway) {
  struct Case {
    const char* what;
    double degrees;
    bool kept;
  };
  const Case cases[] = {
      {"facing the eye", 0, true},
      {"turned half round", 180, false},
      {"edge on", 90, true},
      {"a hair past edge on: within the GL's rounding", 90.001, true},
      {"turned on past edge on", 91, false},
      {"a hair before edge on", 89.999, true},
  };
  const std::array<double, 3> xRow{1, 0, 0}, yRow{0, 1, 0};
  for (const Case& c : cases) {
    const FaceBatch b = turnedTriangles({c.degrees});
    ASSERT_EQ(b.facing.size(), 4 * b.triangleCount()) << c.what;
    std::vector<uint32_t> out;
    frontTriangles(b, xRow, yRow, 10, 10, 100, out);
    EXPECT_EQ(out.size(), c.kept ? b.indices.size() : 0u) << c.what;
  }
  // Mixed: the ones kept come in their order, each with its own points.
  const FaceBatch b = turnedTriangles({0, 180, 45, 135, 200, 350});
  std::vector<uint32_t> out;
  frontTriangles(b, xRow, yRow, 10, 10, 100, out);
  std::vector<uint32_t> want;
  for (size_t face : {0u, 2u, 5u}) want.insert(want.end(), b.indices.begin() + 6 * face, b.indices.begin() + 6 * face + 6);
  EXPECT_EQ(out, want);
  // Mirrored on the window (a negative scale), the other three face the eye.
  frontTriangles(b, xRow, yRow, -10, 10, 100, out);
  want.clear();
  for (size_t face : {1u, 3u, 4u}) want.insert(want.end(), b.indices.begin() + 6 * face, b.indices.begin() + 6 * face + 6);
  EXPECT_EQ(out, want);
  // A scale that is not finite keeps every triangle.
  frontTriangles(b, xRow, yRow, std::numeric_limits<double>::infinity(), 10, 100, out);
  EXPECT_EQ(out, b.indices);
}
