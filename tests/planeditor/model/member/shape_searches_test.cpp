// Geometric searches (slabs along a shape or at a point, a line member's axis, a cut through an
// outline) and the openings of slabs, on a floor slab drawn by hand: its four edges along the
// grid lines x 0, 6000 and y 0, 6000, its record in every figure.
#include "planeditor/model/member/shape_searches.h"

#include <gtest/gtest.h>

#include "follow_plan.h"
#include "planeditor/model/member/floor_openings.h"
#include "planeditor/model/member/grid_moves.h"

namespace {

using namespace follow_test;

struct SearchSlabPlan : FollowPlan {
  std::string slab = "4#1#S#S1";
  ElementNo text = 0;
  std::vector<ElementNo> edges;

  SearchSlabPlan() { makeSlab(slab, 1, false); }

  // A floor slab over the first bay; one closed polygon instead of four edges when asked.
  void makeSlab(const std::string& name, I4 id, bool onePolygon) {
    SpFloorInf r;
    r.SlabType = 2;
    r.VtxCount = 4;
    r.Vertex = {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};
    r.Sect = {"S", "S1", 150, 0};
    r.SL = "0";
    property.current<SpFloorInf>() = r;
    doc.addGroupHead(name);
    doc.setCurrentGroup(name);
    doc.setLayerInfo(kMark1 + 1, "1_element層", true, true, true);
    std::vector<ElementNo> drawn;
    const std::vector<Point> c{{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
    if (onePolygon) {
      drawn.push_back(doc.addPoly({c[0], c[1], c[2], c[3], c[0]}, true));
    } else {
      for (std::size_t i = 0; i < 4; ++i) drawn.push_back(doc.addLine(c[i], c[(i + 1) % 4]));
      edges = drawn;
    }
    doc.setLayerInfo(kMark1, "1_mark層", true, true, true);
    const ElementNo t = doc.addText({3000, 3000}, "S1");
    drawn.push_back(t);
    if (!onePolygon) text = t;
    doc.setCurrentGroup("");
    for (const ElementNo no : drawn) EXPECT_TRUE(WriteSpUserArea(doc, property, no, kFloor, id));
  }
  int opening(double x, double y, double sx, double sy, std::string* name = nullptr, ElementNo host = 0) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.HostElm = host ? host : text;
    put.PosX = x, put.PosY = y, put.SizeX = sx, put.SizeY = sy;
    const int r = MakeSpart(ctx, kOpenFloor, put);
    if (name) *name = put.GroupName;
    return r;
  }
  SpPutInf probe(double x, double y, double sx, double sy) {
    SpPutInf put;
    put.OpenKind = kOpenFloor;
    put.HostElm = text;
    put.PosX = x, put.PosY = y, put.SizeX = sx, put.SizeY = sy;
    return put;
  }
};

TEST(SlabOpenings, FitInTheirSlabAndFindOneAnother) {
  SearchSlabPlan p;
  EXPECT_EQ(SearchOpenHost(p.ctx, p.probe(3000, 3000, 1000, 1000)), 0);
  EXPECT_EQ(SearchOpenHost(p.ctx, p.probe(5800, 3000, 1000, 1000)), -1);
  EXPECT_EQ(SearchOpenHost(p.ctx, p.probe(3000, 3000, 0.5, 1000)), -1);
  SpPutInf noHost = p.probe(3000, 3000, 1000, 1000);
  noHost.HostElm = 0;
  EXPECT_EQ(SearchOpenHost(p.ctx, noHost), -1);

  std::string name;
  ASSERT_EQ(p.opening(3000, 3000, 1000, 1000, &name), 0);
  EXPECT_EQ(name, "14#1#");
  EXPECT_EQ(p.doc.element(p.doc.groupElement(name))->group, p.slab);
  const auto figures = p.figures(name);
  ASSERT_EQ(figures.size(), 3u);
  EXPECT_EQ(p.doc.element(figures[0])->type, ElementType::Polygon);
  EXPECT_EQ(p.doc.element(figures[0])->layer, kMark1 + 1);
  EXPECT_EQ(p.doc.element(figures[1])->layer, kMark1);
  EXPECT_EQ(p.read<SpOpenFlrInf>(name, kOpenFloor).HostSpId, 1);
  // The same place again: an opening of the kind is in the way.
  EXPECT_EQ(SearchOpenHost(p.ctx, p.probe(3000, 3000, 1000, 1000)), 1);
  EXPECT_EQ(SearchOpenHost(p.ctx, p.probe(3000, 3000, 1200, 1200)), 1);
}

TEST(SlabOpenings, AreRefusedOutsideTheirSlabOrOnASingleOutline) {
  SearchSlabPlan p;
  const auto count = p.doc.elementCount();
  EXPECT_EQ(p.opening(5800, 3000, 1000, 1000), -1);
  EXPECT_EQ(p.doc.elementCount(), count);
  p.makeSlab("4#2#S#S1", 2, true);
  const ElementNo single = p.recordOf("4#2#S#S1");
  EXPECT_EQ(p.opening(3000, 3000, 1000, 1000, nullptr, single), -1);
}

TEST(SlabOpenings, ASpanChangeIsCheckedAgainstTheMovedOpenings) {
  // An opening 2000 along x and 500 along y at x 0 to 2000; the slab's right edge line moves.
  struct Case {
    double d;
    int expected;
  };
  for (const Case k : {Case{-4500, -1}, Case{-3000, 0}, Case{500, 0}}) {
    SCOPED_TRACE(k.d);
    SearchSlabPlan p;
    ASSERT_EQ(p.opening(1000, 3000, 2000, 500), 0);
    const Element* line = p.doc.element(p.yLines[1]);
    auto pts = line->points;
    for (Point& q : pts) q.x += k.d;
    p.doc.setPoints(p.yLines[1], pts);
    EXPECT_EQ(MoveBlnSlab(p.ctx, p.yLines[1], k.d), k.expected);
  }
}

TEST(ShapeSearches, SlabsAlongALineAndOnWhichSide) {
  SearchSlabPlan p;
  ShapeSearchDrawing plan;
  plan.drawing = &p.doc;
  SpOnShapeInf r;
  // Along the slab's lower edge, left to right: the slab lies to the left.
  ASSERT_TRUE(SearchSpartOnShape(plan, p.doc, p.property, p.data, 0, 2, {}, {0, 0}, {6000, 0}, r, 0, 0));
  EXPECT_EQ(r.FlrCount, 1);
  EXPECT_EQ(r.FlrId, std::vector<I4>{1});
  EXPECT_EQ(r.FlrPos, std::vector<I2>{2});
  EXPECT_EQ(r.BflrCount, 0);
  ASSERT_TRUE(SearchSpartOnShape(plan, p.doc, p.property, p.data, 0, 2, {}, {6000, 0}, {0, 0}, r, 0, 0));
  EXPECT_EQ(r.FlrPos, std::vector<I2>{1});
  // Through the middle nothing is selected: the slab the line lies in, code 0.
  ASSERT_TRUE(SearchSpartOnShape(plan, p.doc, p.property, p.data, 0, 2, {}, {1000, 3000}, {5000, 3000}, r, -1, 0));
  EXPECT_EQ(r.FlrPos, std::vector<I2>{0});
  // Along the edge with the inside search added, the slab comes twice.
  ASSERT_TRUE(SearchSpartOnShape(plan, p.doc, p.property, p.data, 0, 2, {}, {0, 0}, {6000, 0}, r, 0, -1));
  EXPECT_EQ(r.FlrPos, (std::vector<I2>{2, 0}));
  // Another shape type finds nothing and leaves the result.
  EXPECT_FALSE(SearchSpartOnShape(plan, p.doc, p.property, p.data, 0, 3, {}, {0, 0}, {6000, 0}, r, 0, 0));
  EXPECT_EQ(r.FlrCount, 2);
}

TEST(ShapeSearches, InEarthworkModeEachSkimmingPartComesOnce) {
  SearchSlabPlan p;
  Document soil;
  soil.setLayerInfo(5, "1", true, true, true);
  soil.setLayerInfo(6, "2_soil層", false, true, true);
  // One skimming part of two edges along the shape, and another part's edge.
  const ElementNo a = soil.addLine({0, 0}, {3000, 0});
  const ElementNo b = soil.addLine({3000, 0}, {6000, 0});
  const ElementNo other = soil.addLine({1000, 0}, {2000, 0});
  ShapeSearchDrawing mode;
  mode.drawing = &soil;
  mode.earthwork = true;
  mode.soilLayers = {5, 6};
  mode.soilPart = [&](ElementNo no) -> std::optional<std::pair<int, I4>> {
    if (no == a || no == b) return std::pair<int, I4>{34, 7};
    if (no == other) return std::pair<int, I4>{12, 8};
    return std::nullopt;
  };
  SpOnShapeInf r;
  ASSERT_TRUE(SearchSpartOnShape(mode, p.doc, p.property, p.data, 0, 2, {}, {0, 0}, {6000, 0}, r, 0, 0));
  EXPECT_EQ(r.SkimElm, std::vector<ElementNo>{a});
  EXPECT_EQ(r.FlrCount, 0);
}

TEST(ShapeSearches, SlabsAtAPoint) {
  SearchSlabPlan p;
  struct Case {
    Point at;
    bool found;
  };
  const Case cases[] = {{{3000, 3000}, true},   // inside
                        {{3000, -1.5}, true},   // 1.5 outside an edge
                        {{-3.5, -3.5}, true},   // 4.95 from a corner
                        {{3000, -2.5}, false},  // 2.5 from an edge, away from the corners
                        {{9000, 3000}, false}};
  // The ray to the right and the one upwards find the same slabs.
  for (const SlabRay ray : {SlabRay::Right, SlabRay::Up})
    for (const Case& k : cases) {
      std::vector<ElementNo> flr{99}, bflr{99};
      ASSERT_TRUE(SearchSlabAtPoint(p.doc, kMark1, k.at.x, k.at.y, flr, bflr, true, true, ray));
      EXPECT_EQ(flr.size(), k.found ? 1u : 0u) << k.at.x << "," << k.at.y;
      if (k.found) {
        EXPECT_EQ(flr.front(), p.text);
      }
      EXPECT_TRUE(bflr.empty());
    }
  std::vector<ElementNo> flr, bflr;
  ASSERT_TRUE(SearchSlabAtPoint(p.doc, kMark1, 3000, 3000, flr, bflr, false, false));
  EXPECT_TRUE(flr.empty());
  EXPECT_TRUE(bflr.empty());
}

TEST(ShapeSearches, CentreLineBetweenTheOutlineFaces) {
  FollowPlan p;
  p.column(0), p.column(1), p.column(3);
  const std::string flat = p.member(kBeam, p.xLines[0], 1, 0);
  const std::string upright = p.member(kBeam, p.yLines[0], 3, 0);
  Point a, b;
  ASSERT_TRUE(GetSpCenterLine(p.doc, p.recordOf(flat), p.read<SpBeamInf>(flat, kBeam).Line, a, b));
  EXPECT_EQ(a, (Point{300, 0}));
  EXPECT_EQ(b, (Point{5700, 0}));
  ASSERT_TRUE(GetSpCenterLine(p.doc, p.recordOf(upright), p.read<SpBeamInf>(upright, kBeam).Line, a, b));
  EXPECT_EQ(a, (Point{0, 300}));
  EXPECT_EQ(b, (Point{0, 5700}));
  EXPECT_FALSE(GetSpCenterLine(p.doc, 0, p.read<SpBeamInf>(flat, kBeam).Line, a, b));
}

TEST(ShapeSearches, WhereACutMeetsAnOutline) {
  SearchSlabPlan p;
  Point a, b;
  const ElementNo across = p.doc.addLine({3000, 7000}, {3000, -1000});
  ASSERT_TRUE(GetSpOutline(p.doc, across, p.slab, a, b));
  EXPECT_EQ(a, (Point{3000, 0}));
  EXPECT_EQ(b, (Point{3000, 6000}));
  const ElementNo along = p.doc.addLine({7000, 0}, {-1000, 0});
  ASSERT_TRUE(GetSpOutline(p.doc, along, p.slab, a, b));
  EXPECT_EQ(a, (Point{0, 0}));
  EXPECT_EQ(b, (Point{6000, 0}));
  // A group without lines: nothing found, and that is an answer.
  const std::string column = p.column(4);
  ASSERT_TRUE(GetSpOutline(p.doc, across, column, a, b));
  EXPECT_EQ(a, Point{});
  EXPECT_EQ(b, Point{});
}

}  // namespace
