// Vertex arrays of the 3D view: fans with outline edge flags, selection and masks.
#include "view3d/scene/face_arrays.h"

#include <gtest/gtest.h>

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
