// The grid's member link answering from the member records, and moving members with a span
// change of a real grid.
#include "planeditor/model/grid/grid_member_link.h"

#include <gtest/gtest.h>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_layers.h"

namespace planeditor::model::grid {
namespace {

namespace mm = model::member;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// Every entry belongs to storey index 0, the one storey the fixture sets up.
start::SectionEntry entry(std::string code, std::string mark, std::vector<double> sizes) {
  start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = 0;
  e.type = 1;
  e.sizes = std::move(sizes);
  return e;
}

// Grid lines x 0, 6000, 12000 and y 0, 6000 on a new plan, one storey.
class GridMemberLinkTest : public ::testing::Test {
 protected:
  // The layers come first because the storey record needs the number of its mark layer, and the
  // grid is made last, on a plan that already has its layers. The section lists are picked by
  // index: in the pillar list 0 is C1, 600 wide, and 1 is C2, 1200 wide.
  GridMemberLinkTest() {
    makePlanLayers(context.plan);
    mark = context.plan.layerInfo("1_mark層")->number;
    context.data.floors = {start::FloorInf{"1", "1", mark, 3000}};
    context.data.sections[start::kPlrList] = {entry("C", "C1", {600, 0, 600, 0}), entry("C", "C2", {1200, 0, 1200, 0})};
    context.data.sections[start::kBmList] = {entry("G", "G1", {300, 600, 0, 0, 0})};
    BlineRecord r;
    r.xPos = {0, 6000, 12000};
    r.yPos = {0, 6000};
    r.xNames = {"X1", "X2", "X3"};
    r.yNames = {"Y1", "Y2"};
    EXPECT_TRUE(planGridOps(context).makeBline(kXLine, r).ok);
  }
  // The destructor body runs before the members are destroyed, so the grid kept for this context
  // is dropped while the context still exists.
  ~GridMemberLinkTest() override { forgetPlanGrid(context); }

  mm::BuildContext build() {
    mm::BuildContext c{context.plan, context.data, property, counters, mark, &index};
    return c;
  }
  // Scans the whole plan for an element with a grid point record within 1 of p on both axes. The
  // tolerance absorbs rounding of computed crossings; 0 means that no point was found.
  ElementNo pointAt(Point p) {
    for (const auto& [no, e] : context.plan.elementMap())
      if (const auto c = mm::GetCrospInf(context.plan, no); c && std::abs(c->X - p.x) < 1 && std::abs(c->Y - p.y) < 1)
        return no;
    return 0;
  }
  // Ids count from 1 in the order of the positions: lineOf(kYLine, 1) is the line y = 0 and
  // lineOf(kXLine, 2) is x = 6000. A line that is not found gives 0.
  ElementNo lineOf(int kind, int id) {
    const auto b = mm::FindBline(context.plan, static_cast<mm::I2>(kind), id);
    return b ? b->ElmNo : 0;
  }
  // Clears the input record before filling in the grid point and section, then returns the group
  // name that MakeSpart left in it. That name is how the tests find the column's figures again.
  std::string column(Point at, int listIdx = 0) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = pointAt(at);
    put.ListIdx = static_cast<mm::I2>(listIdx);
    auto c = build();
    EXPECT_EQ(mm::MakeSpart(c, mm::kPillar, put), 0);
    return put.GroupName;
  }
  // The beam runs along the given line between two grid points, and offsetY shifts both of its
  // ends equally, keeping it parallel to the line.
  std::string beam(ElementNo line, Point a, Point b, double offsetY = 0) {
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {pointAt(a), pointAt(b)};
    put.Line.EndY = {offsetY, offsetY};
    auto c = build();
    EXPECT_EQ(mm::MakeSpart(c, mm::kBeam, put), 0);
    return put.GroupName;
  }

  EditorContext context;
  int mark = 0;
  mm::SpProperty property;
  mm::SpIdCounters counters;
  mm::SpGroupIndex index;
};

TEST_F(GridMemberLinkTest, ABeamFlushWithTheColumnFacesCountsOnItsLine) {
  // Section 1 is 1200 wide, so the column faces lie 600 from the line. The beam is 300 wide and
  // shifted by 450, which puts its sides at 450 - 150 = 300 and 450 + 150 = 600.
  column({0, 0}, 1), column({6000, 0}, 1);
  // The beam's outline lies 300 to 600 above its line, flush with the columns' faces.
  const std::string b = beam(lineOf(kYLine, 1), {0, 0}, {6000, 0}, 450);
  const ElementNo line = lineOf(kYLine, 1);
  GridMemberLink link;
  // Two columns and the beam make 3, although the beam's outline does not touch the line itself.
  EXPECT_EQ(link.membersOnLine(context.plan, line, {mark + 1}), 3);
  EXPECT_EQ(link.membersOnLine(context.plan, lineOf(kYLine, 2), {mark + 1}), 0);
  // At a point: by the records' grid point ids, wherever the figures lie.
  const auto c = mm::GetCrospInf(context.plan, pointAt({6000, 0}));
  ASSERT_TRUE(c);
  // The position is deliberately far from the plan, so a match can come from the point id alone.
  EXPECT_TRUE(link.membersAtPoint(context.plan, {-50000, -50000}, c->PointNo));
  const auto free = mm::GetCrospInf(context.plan, pointAt({12000, 6000}));
  EXPECT_FALSE(link.membersAtPoint(context.plan, {12000, 6000}, free->PointNo));
}

// An oblique auxiliary line's box holds much of the plan: only the members standing on the line
// count, not those that merely lie inside its box.
TEST_F(GridMemberLinkTest, AnObliqueLineCountsTheMembersOnItNotThoseInItsBox) {
  BlineRecord r;
  r.endPoints = {mm::GetCrospInf(context.plan, pointAt({0, 6000}))->PointNo,
                 mm::GetCrospInf(context.plan, pointAt({12000, 0}))->PointNo};
  // Passed by reference, so the call could change it; the check below makes sure that it stays a
  // two-point line.
  int kind = kAuxTwoPoint;
  ElementNo diagonal = 0;
  ASSERT_EQ(planGridOps(context).makeHline(kind, r, diagonal), 0);
  ASSERT_EQ(kind, kAuxTwoPoint);
  GridMemberLink link;
  struct Case {
    Point column;
    int counted;  // members on the diagonal after the column is placed
  };
  // The diagonal is y = 6000 - x / 2. At x = 6000 it passes y = 3000, far above the first column,
  // and at x = 0 it passes y = 6000, far above the second. The last two columns stand on it.
  // Columns stay in the plan from case to case, so the counts add up: 0, 0, 1, 2.
  for (const Case& c : {Case{{6000, 0}, 0}, Case{{0, 0}, 0}, Case{{0, 6000}, 1}, Case{{6000, 3000}, 2}}) {
    column(c.column);
    EXPECT_EQ(link.membersOnLine(context.plan, diagonal, {}), c.counted) << c.column.x << ", " << c.column.y;
  }
}

TEST_F(GridMemberLinkTest, TheRecordLinkMovesMembersWithASpanChange) {
  // Puts the record link into the plan's grid, where planGrid(context).members is taken from
  // below.
  useRecordMemberLink(context);
  const std::string onLine = column({6000, 0}), beyond = column({12000, 0}), before = column({0, 0});
  const std::string b = beam(lineOf(kYLine, 1), {0, 0}, {6000, 0});
  ElementNo line = lineOf(kXLine, 2);
  SpanMoved moved;
  // The grid has to move first: the call fills moved with the point ids and lines that the member
  // move needs afterwards.
  ASSERT_TRUE(planGridOps(context).changeBlineSpan(kXLine, line, 500, moved));
  auto& members = *planGrid(context).members;
  EXPECT_EQ(members.moveBlnSlab(context.plan, kXLine, line, 500), 0);
  ASSERT_TRUE(members.moveBlnSpart(context.plan, kXLine, 500, moved.pointIds, moved.lines));
  auto circleX = [&](const std::string& g) {
    for (const ElementNo no : context.plan.groupElements(g))
      if (const Element* e = context.plan.element(no); e->type == ElementType::Circle) return e->points[0].x;
    // No expected position is negative, so a column without a circle fails the comparison.
    return -1.0;
  };
  // Widening the span before x = 6000 by 500 shifts that line and the ones after it: 12000 becomes
  // 12500, 6000 becomes 6500 and 0 stays.
  EXPECT_DOUBLE_EQ(circleX(beyond), 12500);
  EXPECT_DOUBLE_EQ(circleX(onLine), 6500);
  EXPECT_DOUBLE_EQ(circleX(before), 0);
  for (const ElementNo no : context.plan.groupElements(b))
    if (const Element* e = context.plan.element(no); e->type == ElementType::Line && !e->visible) {
      // The beam is stretched, as its far end follows the moved line from 6000 to 6500.
      EXPECT_DOUBLE_EQ(e->points[1].x, 6500);
    }
}

}  // namespace
}  // namespace planeditor::model::grid
