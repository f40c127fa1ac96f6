// The plan union with footing slabs, floor slabs and their openings: slabs bound again to the
// open plan's lines, those already there passed over, openings put into the slab at their point.
#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_union.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/support/plan_union_fixture.h"
#include "tests/support/temp_dir.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;
namespace mg = model::grid;
namespace mm = model::member;
using platform::cad::ElementNo;
using platform::cad::Point;

// A slab of storey 1 (floor, S1) or storey 0 (footing slab, FS1) bounded by the lines; its group.
std::string slab(::tests::UnionPlan& p, int kind, std::vector<ElementNo> lines, const std::string& level = "0") {
  const int floor = kind == mm::kFloor ? 1 : 0;
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  put.VtxCount = static_cast<mm::I2>(lines.size());
  put.VtxElm.assign(lines.begin(), lines.end());
  put.SlabType = 2;
  put.Point.SL = level;
  put.ListIdx = static_cast<mm::I2>(
      kind == mm::kFloor ? p.listIdx(kind, floor, "S", "S1") : p.listIdx(kind, floor, "FS", "FS1"));
  auto b = p.build(floor);
  EXPECT_EQ(mm::MakeSpart(b, kind, put), 0);
  return put.GroupName;
}

void opening(::tests::UnionPlan& p, int kind, const std::string& host, Point at, double sx, double sy) {
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  put.PosX = at.x, put.PosY = at.y, put.SizeX = sx, put.SizeY = sy;
  for (const ElementNo no : p.c.plan.groupElements(host))
    if (p.c.plan.element(no)->type == platform::cad::ElementType::Text) put.HostElm = static_cast<mm::I4>(no);
  auto b = p.build(kind == mm::kOpenFloor ? 1 : 0);
  EXPECT_EQ(mm::MakeSpart(b, kind, put), 0);
}

std::vector<ElementNo> bay(::tests::UnionPlan& p) {
  return {p.gridLine(mg::kYLine, 1), p.gridLine(mg::kXLine, 2), p.gridLine(mg::kYLine, 2), p.gridLine(mg::kXLine, 1)};
}

template <class R>
R record(::tests::UnionPlan& p, int kind, int id) {
  mm::SpartInf s;
  EXPECT_TRUE(mm::GetSpartInf(p.c.plan, p.property, 0, id, kind, s));
  mm::I4 got = 0;
  EXPECT_EQ(mm::ReadSpUserArea(p.c.plan, p.property, s.ElmNo, kind, got), 0);
  return p.property.current<R>();
}

class PlanUnionSlabs : public ::testing::Test {
 protected:
  ::tests::TempDir temp;
  fs::path root = temp.path();

  // The other plan: a floor slab with an opening on storey 1, a footing slab with one on
  // storey 0, both over the first bay.
  void sourcePlan() {
    ::tests::UnionPlan other(root, "PlanB");
    other.grid();
    const std::string floor = slab(other, mm::kFloor, bay(other));
    opening(other, mm::kOpenFloor, floor, {3000, 2500}, 1000, 800);
    const std::string base = slab(other, mm::kBaseFloor, bay(other));
    opening(other, mm::kOpenBaseFloor, base, {2000, 2000}, 600, 600);
    other.save();
  }
  UnionReport unite(::tests::UnionPlan& open, std::vector<int> floors) {
    UnionCheck check = checkUnionPlan(open.c, root / "PlanB" / "PlanB.dav");
    EXPECT_TRUE(check.source) << check.message;
    if (!check.source) return {};
    PlanUnion u(open.c, std::move(check.source), [](auto, auto) { return false; });
    return u.run(floors);
  }
};

TEST_F(PlanUnionSlabs, SlabsAndTheirOpeningsAreAddedOnce) {
  sourcePlan();
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  EXPECT_EQ(unite(open, {1, 0}).members, 4);
  for (const int kind : {mm::kFloor, mm::kBaseFloor, mm::kOpenFloor, mm::kOpenBaseFloor})
    EXPECT_EQ(open.count(kind), 1) << kind;
  const auto floor = record<mm::SpFloorInf>(open, mm::kFloor, 1);
  EXPECT_EQ(floor.VtxCount, 4);
  EXPECT_EQ(floor.Vertex, (std::vector<mm::SpFlrVertex>{{mg::kYLine, 1}, {mg::kXLine, 2}, {mg::kYLine, 2},
                                                        {mg::kXLine, 1}}));
  const auto hole = record<mm::SpOpenFlrInf>(open, mm::kOpenFloor, 1);
  EXPECT_EQ(hole.HostSpId, 1);
  EXPECT_EQ(hole.OpSize, (std::array<double, 2>{1000, 800}));
  EXPECT_EQ(record<mm::SpOpenFlrInf>(open, mm::kOpenBaseFloor, 1).HostSpId, 1);
  // The opening hangs in its slab's group.
  const auto heads = open.c.plan.groupMatch("14#1#*");
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_TRUE(open.c.plan.element(open.c.plan.groupElement(heads[0]))->group.starts_with("4#1#"));
  // A second union adds nothing.
  EXPECT_EQ(unite(open, {1, 0}).members, 0);
}

TEST_F(PlanUnionSlabs, AFloorThereAtTheSameLevelTakesTheOpening) {
  sourcePlan();
  struct Case {
    const char* what;
    std::string level;  // of the open plan's own floor slab
    int floors;         // floor slabs after the union
    mm::I4 host;        // the opening's slab
  };
  const Case cases[] = {{"the same level", "0", 1, 1}, {"another level", "-100", 2, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    ::tests::UnionPlan open(root, std::string("Plan") + k.level);
    open.grid();
    slab(open, mm::kFloor, bay(open), k.level);
    EXPECT_EQ(unite(open, {1}).members, k.floors);
    EXPECT_EQ(open.count(mm::kFloor), k.floors);
    EXPECT_EQ(open.count(mm::kOpenFloor), 1);
    EXPECT_EQ(record<mm::SpOpenFlrInf>(open, mm::kOpenFloor, 1).HostSpId, k.host);
  }
}

// Makes the slab of the group sloped along x with the two levels of the slope window, in every
// figure that holds its record.
void slope(::tests::UnionPlan& p, const std::string& group, int kind, const std::string& sl1, const std::string& sl2) {
  int written = 0;
  for (const ElementNo no : p.c.plan.groupElements(group)) {
    mm::I4 id = 0;
    if (mm::recordFigure(p.c.plan, no) != no || mm::ReadSpUserArea(p.c.plan, p.property, no, kind, id) != 0) continue;
    auto& r = p.property.current<mm::SpFloorInf>();
    r.FlrTyp = 1;
    r.SlopeFrm = 1;
    r.SlopeSL = {sl1, sl2, ""};
    ASSERT_TRUE(mm::WriteSpUserArea(p.c.plan, p.property, no, kind, id));
    ++written;
  }
  EXPECT_GT(written, 0) << "no slab record in " << group;
}

// Sloped floor slabs are at the same level when both slope levels (the first two texts) and the
// form agree: the other plan's slope 0 / −100 meets the open plan's 0 / −100 (its opening moves
// onto it, one floor) but not −50 / −100 (a second floor).
TEST_F(PlanUnionSlabs, SlopedFloorsCompareBothSlopeLevels) {
  struct Case {
    const char* what;
    std::string sl1;  // the open plan's first slope level
    int floors;
  };
  const Case cases[] = {{"the same slope", "0", 1}, {"another first level", "-50", 2}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    {
      ::tests::UnionPlan other(root, "PlanB");
      other.grid();
      const std::string floor = slab(other, mm::kFloor, bay(other));
      slope(other, floor, mm::kFloor, "0", "-100");
      opening(other, mm::kOpenFloor, floor, {3000, 2500}, 1000, 800);
      other.save();
    }
    ::tests::UnionPlan open(root, std::string("Plan") + k.sl1);
    open.grid();
    slope(open, slab(open, mm::kFloor, bay(open)), mm::kFloor, k.sl1, "-100");
    unite(open, {1});
    EXPECT_EQ(open.count(mm::kFloor), k.floors);
  }
}

TEST_F(PlanUnionSlabs, WhatIsThereAlreadyIsPassedOver) {
  sourcePlan();
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  const std::string base = slab(open, mm::kBaseFloor, bay(open));
  opening(open, mm::kOpenBaseFloor, base, {2000, 2000}, 600.5, 599.5);
  EXPECT_EQ(unite(open, {0}).members, 0) << "a footing slab and an opening of the size stand there";
  EXPECT_EQ(open.count(mm::kBaseFloor), 1);
  EXPECT_EQ(open.count(mm::kOpenBaseFloor), 1);
}

TEST_F(PlanUnionSlabs, AnEdgeOnATwoPointLineFindsTheLineRunningItsWay) {
  // A triangle under the diagonal from (0, 0) to (6000, 5000); the open plan has another
  // two-point line crossing it at the edge's middle.
  {
    ::tests::UnionPlan other(root, "PlanB");
    other.grid();
    const ElementNo diagonal = other.auxLine(mg::kAuxTwoPoint, {0, 0}, {6000, 5000});
    slab(other, mm::kFloor, {other.gridLine(mg::kYLine, 1), other.gridLine(mg::kXLine, 2), diagonal});
    other.save();
  }
  ::tests::UnionPlan open(root, "PlanA");
  open.grid();
  const ElementNo across = open.auxLine(mg::kAuxTwoPoint, {0, 5000}, {6000, 0});
  EXPECT_EQ(unite(open, {1}).members, 1);
  const auto floor = record<mm::SpFloorInf>(open, mm::kFloor, 1);
  ASSERT_EQ(floor.Vertex.size(), 3u);
  EXPECT_EQ(floor.Vertex[2].VtxKind, mg::kAuxTwoPoint);
  EXPECT_NE(floor.Vertex[2].VtxNo, open.ops().getBlineInf(across)->id);
  const ElementNo bound = open.ops().findBline(mg::kAuxTwoPoint, floor.Vertex[2].VtxNo);
  ASSERT_NE(bound, 0);
  const double angle = platform::cad::geom::lineAngle(open.c.plan.element(bound));
  EXPECT_NEAR(std::fmod(angle, 180), platform::cad::geom::vectAngleDeg(6000, 5000), 1e-6);
}

}  // namespace
}  // namespace planeditor::model::plan_files
