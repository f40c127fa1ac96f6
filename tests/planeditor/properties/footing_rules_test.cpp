// The footing screen's faces, preview outlines and places against the column.
#include "planeditor/properties/footing_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace planeditor::properties;

// A footing entry: A, D, B, E as the section list keeps them.
planeditor::model::start::SectionEntry footing(int shape, double a, double b, double d, double e) {
  planeditor::model::start::SectionEntry f;
  f.type = shape;
  f.sizes = {a, d, b, e};
  return f;
}

struct ShapeCase {
  int shape;
  int formworkRows;
  std::size_t faces;  // drawn in the preview
};

class Shapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(Shapes, RowsAndFaces) {
  const ShapeCase& c = GetParam();
  EXPECT_EQ(formworkFaceCount(c.shape), c.formworkRows);
  EXPECT_EQ(previewOutline(footing(c.shape, 2000, 1500, 300, 200)).size(), c.faces);
}

INSTANTIATE_TEST_SUITE_P(Types, Shapes,
                         testing::Values(ShapeCase{1, 4, 4}, ShapeCase{2, 4, 4}, ShapeCase{3, 3, 3}, ShapeCase{4, 8, 0},
                                         ShapeCase{5, 5, 5}, ShapeCase{6, 8, 0}, ShapeCase{7, 6, 6},
                                         ShapeCase{8, 6, 6}, ShapeCase{9, 6, 6}, ShapeCase{10, 8, 8}));

TEST(Outline, CutTriangleNeedsRoomForItsCorners) {
  EXPECT_TRUE(previewOutline(footing(8, 1000, 0, 600, 0)).empty());  // A < 2·D
  EXPECT_TRUE(previewOutline(footing(8, 1000, 0, 999.5, 0)).empty());
  const auto six = previewOutline(footing(8, 1500, 0, 300, 0));
  ASSERT_EQ(six.size(), 6u);
  EXPECT_NEAR(six[1].x - six[0].x, 300, 1e-9);  // the cut edge is D long
}

TEST(Outline, FacesAreNumberedFromOne) {
  EXPECT_EQ(faceNumber(1), "①");
  EXPECT_EQ(faceNumber(8), "⑧");
  EXPECT_EQ(faceNumber(0), "");
}

struct PlaceCase {
  int n;
  int xBox;
  double x;
  int yBox;
  double y;
};

class Places : public testing::TestWithParam<PlaceCase> {};

// A 2000 × 2000 footing on a 600 × 600 column centred on the intersection.
TEST_P(Places, AgainstTheColumn) {
  const PlaceCase& c = GetParam();
  const auto p = columnPlace(c.n, squareColumnFaces(600, 600, 0, 0), {2000, 2000});
  ASSERT_TRUE(p);
  EXPECT_EQ(p->xBox, c.xBox);
  EXPECT_EQ(p->x, c.x);
  EXPECT_EQ(p->yBox, c.yBox);
  EXPECT_EQ(p->y, c.y);
}

INSTANTIATE_TEST_SUITE_P(Nine, Places,
                         testing::Values(PlaceCase{1, 0, 300, 1, 300}, PlaceCase{2, 0, 1000, 1, 300},
                                         PlaceCase{3, 1, 300, 1, 300}, PlaceCase{5, 0, 1000, 0, 1000},
                                         PlaceCase{7, 0, 300, 0, 300}, PlaceCase{9, 1, 300, 0, 300}));

TEST(Places, PartnersAndNone) {
  const Sizes footing{2000, 2000};
  const auto one = columnPlace(1, squareColumnFaces(600, 600, 0, 0), footing);
  ASSERT_TRUE(one);
  const FaceDistances d = placeDistances(*one, footing);
  EXPECT_EQ(d.x, 300);
  EXPECT_EQ(d.y, 1700);  // Y(1) 300, so Y(0) 1700
  EXPECT_FALSE(columnPlace(0, squareColumnFaces(600, 600, 0, 0), footing));
  // An off-centre column moves its faces with it.
  const auto moved = columnPlace(7, squareColumnFaces(600, 800, 100, -50), footing);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->x, 200);
  EXPECT_EQ(moved->y, 450);
}

}  // namespace
