// Which members keep an auxiliary line from being moved (39) or deleted (41): real members placed
// on the plan's grid.
#include <gtest/gtest.h>

#include <cmath>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/commands/grid/grid_fixture.h"

namespace planeditor::commands::grid {
namespace {

using namespace fixture;
namespace mm = model::member;
namespace start = model::start;

start::SectionEntry sectionEntry(std::string code, std::string mark, std::vector<double> sizes) {
  start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = 0;
  e.type = 1;
  e.sizes = std::move(sizes);
  return e;
}

// Grid lines X1 0, X2 6000, Y1 0, Y2 5000 and an auxiliary line along Y at x 3000 from Y1 to Y2.
class LineMembersTest : public GridCommandsTest {
 protected:
  LineMembersTest() {
    context.data.sections[start::kPlrList] = {sectionEntry("C", "C1", {600, 0, 600, 0})};
    context.data.sections[start::kBmList] = {sectionEntry("G", "G1", {300, 600, 0, 0, 0})};
    makeGrid({0, 6000}, {0, 5000});
    mg::BlineRecord r;
    r.endX = {3000, 3000};
    r.endY = {0, 5000};
    int kind = mg::kAuxAlongY;
    EXPECT_EQ(ops().makeHline(kind, r, aux), 0);
    mark = context.plan.layerInfo("1_mark層")->number;
  }
  ElementNo pointAt(Point p) {
    for (const auto& [no, e] : context.plan.elementMap())
      if (const auto c = mm::GetCrospInf(context.plan, no); c && std::abs(c->X - p.x) < 1 && std::abs(c->Y - p.y) < 1)
        return no;
    return 0;
  }
  ElementNo lineOf(int kind, int id) {
    const auto b = mm::FindBline(context.plan, static_cast<mm::I2>(kind), id);
    return b ? b->ElmNo : 0;
  }
  void column(Point at) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = pointAt(at);
    mm::BuildContext c{context.plan, context.data, property, counters, mark, &index};
    ASSERT_EQ(mm::MakeSpart(c, mm::kPillar, put), 0);
  }
  void beam(ElementNo line, Point a, Point b) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {pointAt(a), pointAt(b)};
    mm::BuildContext c{context.plan, context.data, property, counters, mark, &index};
    ASSERT_EQ(mm::MakeSpart(c, mm::kBeam, put), 0);
  }
  ElementNo aux = 0;
  int mark = 0;
  mm::SpProperty property;
  mm::SpIdCounters counters;
  mm::SpGroupIndex index;
};

// What stands about the line: a beam of Y1 ending on it, a column at its crossing with Y1, a
// beam placed on it. Moving weighs the column and the beam on it; deleting only the beam on it.
struct MemberCase {
  const char* what;
  int members;  // 0 a beam of Y1 ending on the line, 1 a column at its point on Y1, 2 a beam on it
  bool movable, deletable;
};

class MemberCaseTest : public LineMembersTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(MemberCaseTest, OnlyTheMembersOfTheLineKeepItInPlace) {
  const MemberCase& c = GetParam();
  if (c.members == 0) beam(lineOf(mg::kYLine, 1), {0, 0}, {3000, 0});
  if (c.members == 1) column({3000, 0});
  if (c.members == 2) beam(aux, {3000, 0}, {3000, 5000});
  manager.commandStart(39);
  manager.commandEvent(Event::click(1, 3000, 2500, "0"));
  EXPECT_EQ(host.guide == "移動距離の基準となる通り芯(又は補助線)を指定してください", c.movable);
  EXPECT_EQ(messages.beeps, c.movable ? 0 : 1);
  manager.commandEvent(Event::cancel());
  manager.commandStart(41);
  manager.commandEvent(Event::click(2, 3000, 2500, "0"));
  EXPECT_EQ(!context.plan.exists(aux), c.deletable);
  if (c.deletable) {
    ASSERT_FALSE(messages.texts.empty());
    EXPECT_EQ(messages.texts.back(), "補助線削除 確認:選択されている補助線を削除します。宜しいですか？");
    // The crossing a column stands on stays with it.
    if (c.members == 1) {
      EXPECT_TRUE(ops().getCrospAtPoint({3000, 0}));
    }
  }
  manager.commandEvent(Event::cancel());
}

INSTANTIATE_TEST_SUITE_P(Members, MemberCaseTest,
                         ::testing::Values(MemberCase{"beam ending on it", 0, true, true},
                                           MemberCase{"column at its crossing", 1, false, true},
                                           MemberCase{"beam placed on it", 2, false, false}),
                         [](const auto& info) { return std::to_string(info.param.members); });

// An auxiliary line along which a slab's outline runs is kept, however far the line reaches
// beyond the slab's edge: both its ends lie on the edge's line. A slab on another storey keeps
// it as well; a line through the slab's inside goes.
struct SlabEdgeCase {
  const char* what;
  double y1, y2;  // the ends of the slab's bounding line at x 3000
  double x;       // the line deleted: the bounding line (3000), or one along Y at this x
  int floor;      // the slab's storey
  bool deletable;
};

class SlabEdgeTest : public LineMembersTest, public ::testing::WithParamInterface<SlabEdgeCase> {
 protected:
  ElementNo lineAlongY(double x, double y1, double y2) {
    mg::BlineRecord r;
    r.endX = {x, x};
    r.endY = {y1, y2};
    int kind = mg::kAuxAlongY;
    ElementNo line = 0;
    EXPECT_EQ(ops().makeHline(kind, r, line), 0);
    return line;
  }
};

TEST_P(SlabEdgeTest, ALineAlongASlabEdgeStaysWhateverItsLength) {
  const SlabEdgeCase& c = GetParam();
  ASSERT_TRUE(ops().deleteBline(ops().getBlineInf(aux)->id, mg::kAuxAlongY));
  const ElementNo bound = lineAlongY(3000, c.y1, c.y2);
  auto entry = sectionEntry("S", "S1", {150, 0});
  entry.floorIdx = c.floor;
  context.data.sections[start::kFlrList] = {entry};
  // The slab from X1 to the line at x 3000, Y1 to Y2.
  mm::SpPutInf put;
  mm::ClearMakeSpInf(put);
  put.VtxCount = 4;
  put.VtxElm = {lineOf(mg::kYLine, 1), bound, lineOf(mg::kYLine, 2), lineOf(mg::kXLine, 1)};
  put.SlabType = 2;
  put.Point.SL = "0";
  const int layer = context.plan.layerInfo(c.floor == 0 ? "1_mark層" : "2_mark層")->number;
  mm::BuildContext build{context.plan, context.data, property, counters, layer, &index};
  build.floor = c.floor;
  ASSERT_EQ(mm::MakeSpart(build, mm::kFloor, put), 0) << c.what;
  const ElementNo line = c.x == 3000 ? bound : lineAlongY(c.x, -1000, 7000);
  manager.commandStart(41);
  manager.commandEvent(Event::click(2, c.x, 2500, "0"));
  EXPECT_EQ(!context.plan.exists(line), c.deletable) << c.what;
  EXPECT_EQ(messages.beeps, c.deletable ? 0 : 1) << c.what;
  manager.commandEvent(Event::cancel());
}

INSTANTIATE_TEST_SUITE_P(Lines, SlabEdgeTest,
                         ::testing::Values(SlabEdgeCase{"as long as the edge", 0, 5000, 3000, 0, false},
                                           SlabEdgeCase{"past both ends of the edge", -1000, 7000, 3000, 0, false},
                                           SlabEdgeCase{"past one end of the edge", 0, 8000, 3000, 0, false},
                                           SlabEdgeCase{"past both ends, slab on the other storey", -1000, 7000,
                                                        3000, 1, false},
                                           SlabEdgeCase{"through the slab's inside", -1000, 7000, 1500, 0, true}),
                         [](const auto& info) { return std::to_string(info.index); });

// In earthwork mode a line along the outline of a skimming part is kept, as one along a slab's
// copy; the other earthwork parts' outlines do not keep a line.
struct OutlineCase {
  const char* group;  // the outline's group on the earthwork drawing; empty: no outline
  bool deletable;
};

class EarthworkOutlineTest : public GridCommandsTest, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(EarthworkOutlineTest, ALineAlongASkimmingOrSlabOutlineStays) {
  const OutlineCase& c = GetParam();
  platform::cad::Document& soil = context.soil;
  soil.setLayerInfo(0, model::kGridLayer, false, true, true);
  soil.setLayerInfo(1, model::kAuxLayer, false, true, true);
  soil.setLayerInfo(2, model::kCrossLayer, false, true, true);
  soil.setLayerInfo(3, "1", true, true, true);
  context.sysMode = 1;
  if (*c.group) {
    soil.setCurrentGroup(c.group);
    soil.addPoly({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, true);
    soil.setCurrentGroup("");
  }
  mg::BlineRecord r;
  r.endX = {0, 4000};
  r.endY = {0, 0};
  int kind = mg::kAuxAlongX;
  ElementNo line = 0;
  ASSERT_EQ(mg::activeGridOps(context, 41).makeHline(kind, r, line), 0);
  manager.commandStart(41);
  manager.commandEvent(Event::click(2, 2000, 0, "0"));
  EXPECT_EQ(!soil.exists(line), c.deletable) << c.group;
  EXPECT_EQ(messages.beeps, c.deletable ? 0 : 1) << c.group;
  manager.commandEvent(Event::cancel());
  context.sysMode = 0;
}

INSTANTIATE_TEST_SUITE_P(Outlines, EarthworkOutlineTest,
                         ::testing::Values(OutlineCase{"34#1", false}, OutlineCase{"4#2#S#S1", false},
                                           OutlineCase{"30#1", true}, OutlineCase{"", true}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace planeditor::commands::grid
