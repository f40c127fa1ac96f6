// The slabs beside a span: along an edge on the left or right, through the middle, and the
// order of the answers.
#include "planeditor/calc/span_slabs.h"

#include <gtest/gtest.h>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;
using planeditor::calc::SpanSlab;
using planeditor::calc::spanSlabs;

// Floor slab 0 over X1-X2 × Y1-Y2, slab 1 over X2-X3 × Y1-Y2, each outlined by four lines with
// its text in its middle; an auxiliary line at y 2000 with intersections 7 at X1 and 8 at X2.
struct SlabPlan : CalcPlan {
  SlabPlan() {
    tagged(doc.addLine({-1000, 2000}, {13000, 2000}), kAuxLayer, 3, 1);
    cross(0, 2000, 7, 4);
    cross(6000, 2000, 8, 4);
  }
  void slabs() {
    addSlab(0, 1);
    addSlab(6000, 2);
  }
  // The intersection index of a point id.
  int at(I4 id) { return tables.crospById(id).value(); }
  int line(int kind, I4 no) { return tables.blineIndex(kind, no).value(); }
};

TEST(SpanSlabs, AlongAnEdgeOnTheLeftOrTheRight) {
  SlabPlan p;
  ASSERT_TRUE(p.prepare());
  p.slabs();
  // Y1 from X1 to X2: slab 0 lies above, on the left of the span (the cross product of its
  // text point (3000, 2000) against (0, 0)→(6000, 0) is 12,000,000, not negative).
  auto r = spanSlabs(p.doc, p.tables, kFloor, 0, p.line(-2, 1), p.at(1), p.at(2), true);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (std::vector<SpanSlab>{{0, 2, 0, 0}}));
  // X2 upwards (through intersection 8 at y 2000): slab 0 on the left, slab 1 on the right.
  // Each sorts by the first two points its edge shares with the span, in the edge's direction:
  // slab 0's edge runs up, (6000, 0) then (6000, 2000), the higher one kept; slab 1's runs
  // down, (6000, 4000) then (6000, 2000), the first kept. So slab 0 comes first.
  r = spanSlabs(p.doc, p.tables, kFloor, 0, p.line(-1, 2), p.at(2), p.at(5), true);
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, (std::vector<SpanSlab>{{0, 2, 6000, 2000}, {1, 1, 6000, 4000}}));
}

TEST(SpanSlabs, ThroughTheMiddle) {
  SlabPlan p;
  ASSERT_TRUE(p.prepare());
  p.slabs();
  for (const bool all : {false, true}) {
    const auto r = spanSlabs(p.doc, p.tables, kFloor, 0, p.line(3, 1), p.at(7), p.at(8), all);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, (std::vector<SpanSlab>{{0, 0, 0, 0}})) << all;
  }
  EXPECT_FALSE(spanSlabs(p.doc, p.tables, kBeam, 0, 0, 0, 1, true));
  EXPECT_FALSE(spanSlabs(p.doc, p.tables, kFloor, 5, 0, 0, 1, true));
  EXPECT_TRUE(spanSlabs(p.doc, p.tables, kBaseFloor, 0, 0, 0, 1, true)->empty());
}

}  // namespace
