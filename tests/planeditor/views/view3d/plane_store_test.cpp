// The plane store of the 3D scene: storeys kept in their own stores, each plane's centre, normal
// and constant worked out from its points, the division of planes by crossing members, the
// painter's order, the eye matrix and the dump text.
#include "planeditor/views/view3d/plane_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace planeditor::views::view3d {
namespace {

SpPlaneInf plane(int floor, std::vector<Point3> pts, int kind = 1, int id = 1) {
  SpPlaneInf p;
  p.floor = floor;
  p.kind = kind;
  p.id = id;
  for (const Point3& q : pts) p.push(q);
  return p;
}

TEST(PlaneStore, StoreysAreKeptApartAndListedInOrder) {
  PlaneStore store;
  const std::vector<Point3> tri{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}};
  for (const int floor : {3, 0, 3}) EXPECT_TRUE(store.AddSpPlane(plane(floor, tri)));
  EXPECT_EQ(store.GetFloorAry(), (std::vector<int>{0, 3}));
  EXPECT_EQ(store.GetFloorAry(true), (std::vector<int>{3, 0}));
  EXPECT_EQ(store.PlaneCount(3), 2);
  EXPECT_EQ(store.PlaneCount(0), 1);
  EXPECT_EQ(store.PlaneCount(7), 0);
  // Out of range: an empty record, never a failure.
  EXPECT_EQ(store.GetSpPlane(3, 5).count(), 0);
  EXPECT_EQ(store.GetSpPlane(9, 0).count(), 0);
  // The 101st storey is refused; a plane with a coordinate that is no number too.
  PlaneStore full;
  for (int f = 0; f < PlaneStore::kMaxFloors; ++f) ASSERT_TRUE(full.AddSpPlane(plane(f, tri)));
  EXPECT_FALSE(full.AddSpPlane(plane(500, tri)));
  EXPECT_TRUE(full.AddSpPlane(plane(99, tri)));
  EXPECT_FALSE(store.AddSpPlane(plane(0, {{0, 0, 0}, {NAN, 0, 0}, {0, 1, 0}, {0, 0, 0}})));
}

TEST(PlaneStore, CentreNormalAndConstantComeFromThePoints) {
  struct Case {
    const char* what;
    std::vector<Point3> pts;
    Point3 centre, normal;
    double constant;
  } const cases[] = {
      // Anticlockwise seen from above (u = x right, v = y up): the normal points up, u x v.
      {"triangle of four points", {{0, 0, 5}, {30, 0, 5}, {0, 60, 5}, {0, 0, 5}}, {10, 20, 5}, {0, 0, 1}, 5},
      {"clockwise square", {{0, 0, 2}, {0, 10, 2}, {10, 10, 2}, {10, 0, 2}, {0, 0, 2}}, {5, 5, 2}, {0, 0, -1}, -2},
      // A wall face in the x-z plane, anticlockwise in (x, z): its normal is x cross z = -y.
      {"wall face", {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}}, {5, 0, 5}, {0, -1, 0}, 0},
      {"collinear", {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {0, 0, 0}}, {1, 1, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    PlaneStore store;
    ASSERT_TRUE(store.AddSpPlane(plane(0, c.pts))) << c.what;
    const SpPlaneInf p = store.GetSpPlane(0, 0);
    EXPECT_NEAR(p.centre.x, c.centre.x, 1e-9) << c.what;
    EXPECT_NEAR(p.centre.y, c.centre.y, 1e-9) << c.what;
    EXPECT_NEAR(p.centre.z, c.centre.z, 1e-9) << c.what;
    EXPECT_NEAR(p.normal.x, c.normal.x, 1e-9) << c.what;
    EXPECT_NEAR(p.normal.y, c.normal.y, 1e-9) << c.what;
    EXPECT_NEAR(p.normal.z, c.normal.z, 1e-9) << c.what;
    EXPECT_NEAR(p.constant, c.constant, 1e-9) << c.what;
    EXPECT_EQ(p.flags.size(), c.pts.size() + 1) << c.what;
  }
}

TEST(PlaneStore, CrossingMembersDivideEachOther) {
  PlaneStore empty;
  EXPECT_FALSE(empty.DividePlane());

  // Two beam faces standing across each other's middle: each is cut in two along the other.
  PlaneStore store;
  store.AddSpPlane(plane(0, {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}, {0, 0, 0}}, 7, 1));
  store.AddSpPlane(plane(0, {{50, -50, 0}, {50, 50, 0}, {50, 50, 50}, {50, -50, 50}, {50, -50, 0}}, 7, 2));
  // A slab face parallel to nothing it crosses, of a kind that beams do not divide.
  store.AddSpPlane(plane(0, {{0, -50, 50}, {100, -50, 50}, {100, 50, 50}, {0, 50, 50}, {0, -50, 50}}, 4, 3));
  std::vector<int> progress;
  ASSERT_TRUE(store.DividePlane([&](int p) { progress.push_back(p); }));
  ASSERT_EQ(store.PlaneCount(0), 5);
  EXPECT_EQ(progress.back(), 100);
  // The first beam face: the part up to the cut at x = 50, and the part beyond it.
  const SpPlaneInf a = store.GetSpPlane(0, 0), b = store.GetSpPlane(0, 1);
  auto xs = [](const SpPlaneInf& p) {
    double lo = 1e9, hi = -1e9;
    for (const double x : p.x) lo = std::min(lo, x), hi = std::max(hi, x);
    return std::pair{lo, hi};
  };
  EXPECT_EQ(xs(a), (std::pair{0.0, 50.0}));
  EXPECT_EQ(xs(b), (std::pair{50.0, 100.0}));
  EXPECT_EQ(a.x.front(), a.x.back());
  EXPECT_EQ(b.x.front(), b.x.back());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(store.GetSpPlane(0, i).seq, i + 1);
  EXPECT_EQ(store.GetSpPlane(0, 4).kind, 4);
  EXPECT_TRUE(IsCuttingKind(7, 3));
  EXPECT_FALSE(IsCuttingKind(4, 7));
  // Touching boxes overlap.
  EXPECT_TRUE(PlaneBoxesOverlap(plane(0, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}),
                                plane(0, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 0, 0}})));
}

TEST(PlaneStore, EyeMatrixAndPaintersOrder) {
  const Matrix44 id = MakeEyeMatrix(0, 0, 0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(id[i][j], i == j ? 1 : 0, 1e-12);
  const Point3 turned = TransformPoint({1, 0, 0}, toMatrix43(MakeEyeMatrix(0, 0, std::acos(-1) / 2)));
  EXPECT_NEAR(turned.x, 0, 1e-12);
  EXPECT_NEAR(turned.y, 1, 1e-12);

  // Faces whose normal points away from the eye (0, 1, 0) are kept, far (large y) first.
  PlaneStore store;
  store.AddSpPlane(plane(0, {{0, 5, 0}, {0, 5, 10}, {10, 5, 10}, {10, 5, 0}, {0, 5, 0}}));    // normal +y: dropped
  store.AddSpPlane(plane(0, {{0, 1, 0}, {10, 1, 0}, {10, 1, 10}, {0, 1, 10}, {0, 1, 0}}));    // -y, near
  store.AddSpPlane(plane(0, {{0, 9, 0}, {10, 9, 0}, {10, 9, 10}, {0, 9, 10}, {0, 9, 0}}));    // -y, far
  ASSERT_TRUE(store.MakeFloorDrawPlane(0, toMatrix43(MakeEyeMatrix(0, 0, 0))));
  ASSERT_EQ(store.DrawPlaneCount(0), 2);
  EXPECT_EQ(store.GetDrawPlane(0, 0).y[0], 9);
  EXPECT_EQ(store.GetDrawPlane(0, 1).y[0], 1);
  std::array<double, 6> e{};
  ASSERT_TRUE(store.GetDrawExtent(e));
  EXPECT_EQ(e, (std::array<double, 6>{0, 1, 0, 10, 9, 10}));
  EXPECT_FALSE(store.MakeFloorDrawPlane(4, {}));
  // A new plane drops the draw planes.
  store.AddSpPlane(plane(0, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}}));
  EXPECT_EQ(store.DrawPlaneCount(0), 0);
}

// The painter's order by exchange: each place takes every later plane that lies farther, so
// planes at one depth come out as the exchanges leave them.
TEST(PlaneStore, PaintersOrderByExchange) {
  struct Case {
    std::vector<double> depths;
    std::vector<int> order;
  };
  const std::vector<Case> cases = {
      {{1, 1, 2}, {2, 1, 0}},
      {{2, 1, 1, 3}, {3, 0, 2, 1}},
      {{5, 5, 5}, {0, 1, 2}},
      {{1, 3, 2, 3}, {1, 3, 2, 0}},
  };
  for (const Case& c : cases) {
    PlaneStore store;
    for (std::size_t i = 0; i < c.depths.size(); ++i) {
      const double y = c.depths[i];
      store.AddSpPlane(plane(0, {{0, y, 0}, {10, y, 0}, {10, y, 10}, {0, y, 10}, {0, y, 0}}, 1, static_cast<int>(i)));
    }
    ASSERT_TRUE(store.MakeFloorDrawPlane(0, toMatrix43(MakeEyeMatrix(0, 0, 0))));
    std::vector<int> order;
    for (int i = 0; i < store.DrawPlaneCount(0); ++i) order.push_back(store.GetDrawPlane(0, i).id);
    EXPECT_EQ(order, c.order) << ::testing::PrintToString(c.depths);
  }
}

TEST(PlaneStore, DumpWritesHeaderPointsAndNormal) {
  SpPlaneInf p = plane(2, {{0, 0, 0}, {1000.25, 0, 0}, {1000.25, 0, 3000}, {0, 0, 3000}, {0, 0, 0}}, 5, 3);
  p.seq = 7;
  p.planeNo = 12;
  SetPlaneGeometry(p);
  const auto lines = DumpLines({p});
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "[001] Floor=2 SEQ=7 FrameNo=12 ID=12 SP_TYPE=5 SP_ID=3 点数=05");
  EXPECT_EQ(lines[2], "     P02 [1000.3 , 0.0 , 0.0]");
  EXPECT_EQ(lines[6], "     Vect [0.000 , -1.000 , 0.000]");

  tests::TempDir dir;
  const auto file = dir.path() / "planes.txt";
  ASSERT_TRUE(DumpPlanesInOrder(file, {0, 0}, {p}));
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  EXPECT_EQ(text.substr(0, 6), "[001] ");
  EXPECT_NE(text.find("\r\n[002] "), std::string::npos);
  // CP932: 点数 is four bytes.
  EXPECT_NE(text.find("\x93\x5f\x90\x94=05\r\n"), std::string::npos);
}

}  // namespace
}  // namespace planeditor::views::view3d
