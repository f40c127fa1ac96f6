// The smaller tools of the 3D scenes: the point put into an outline, the name list that takes
// each group once, the storeys' layer sets and the members at the outer ends of the grid lines.
#include "planeditor/views/view3d/scene_tools.h"

#include <gtest/gtest.h>

#include "tests/planeditor/views/view3d/scene_plan.h"

namespace planeditor::views::view3d {
namespace {

using platform::cad::Document;
using platform::cad::Point;
using tests::view3d::ScenePlan;

TEST(InsertOutlinePoint, APointIsPutAfterItsPredecessorUnlessItLiesOnIt) {
  const std::vector<Point> square{{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}};
  struct Case {
    int p;
    Point q;
    bool put;
    std::vector<Point> after;
  };
  const Case cases[] = {
      // Within 1 of point 1 in both x and y: as it was.
      {1, {1001, 0.5}, false, square},
      {1, {999.2, -1}, false, square},
      // 1.5 off in x alone is enough.
      {0, {1.5, 0}, true, {{0, 0}, {1.5, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}}},
      {1, {1000, 500}, true, {{0, 0}, {1000, 0}, {1000, 500}, {1000, 1000}, {0, 1000}, {0, 0}}},
      // After the last point: at the end.
      {4, {-500, 0}, true, {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 0}, {-500, 0}}},
      // No such point.
      {5, {500, 500}, false, square},
      {-1, {500, 500}, false, square},
  };
  for (const Case& c : cases) {
    std::vector<Point> outline = square;
    EXPECT_EQ(InsertOutlinePoint(outline, c.p, c.q), c.put) << c.p;
    EXPECT_EQ(outline, c.after) << c.p;
  }
}

TEST(AddElmGroupNames, EachGroupIsAddedOnceWhateverItsLetters) {
  Document d;
  const auto inGroup = [&](const std::string& group) {
    const auto no = d.addLine({0, 0}, {1, 1});
    if (!group.empty()) d.setGroup(no, group);
    return no;
  };
  const auto a = inGroup("5#1#C#C1"), a2 = inGroup("5#1#C#C1"), b = inGroup("5#1#c#c1"), c = inGroup("7#2#G#G1"),
             none = inGroup(""), d2 = inGroup("8#3#W#W1");
  std::vector<std::string> names{"7#2#g#g1"};
  EXPECT_EQ(AddElmGroupNames(d, {a, a2, b, c, none, d2, 9999}, names), 2);
  EXPECT_EQ(names, (std::vector<std::string>{"7#2#g#g1", "5#1#C#C1", "8#3#W#W1"}));
  EXPECT_EQ(AddElmGroupNames(d, {}, names), 0);
}

TEST(MakeSpLayers, ThirtySixLayersAStoreyNumberedOnFromTheFirst) {
  std::vector<model::start::FloorInf> floors(2);
  Document d;
  ASSERT_TRUE(MakeSpLayers(d, floors));
  // number = 36 storey + 3 kind + variant, kinds FND AFND PLR SBPLR WAL BM FLR BFLR WOPEN BFOPEN FOPEN PARA.
  const std::pair<int, const char*> table[] = {
      {0, "LAY_FND0"},       {1, "LAY_FND_TEXT0"},     {2, "LAY_FND_PAINT0"}, {3, "LAY_AFND0"},
      {9, "LAY_SBPLR0"},     {12, "LAY_WAL0"},         {15, "LAY_BM0"},       {20, "LAY_FLR_PAINT0"},
      {21, "LAY_BFLR0"},     {25, "LAY_WOPEN_TEXT0"},  {27, "LAY_BFOPEN0"},   {30, "LAY_FOPEN0"},
      {33, "LAY_PARA0"},     {35, "LAY_PARA_PAINT0"},  {36, "LAY_FND1"},      {52, "LAY_BM_TEXT1"},
      {71, "LAY_PARA_PAINT1"},
  };
  for (const auto& [number, name] : table) {
    const auto layer = d.layerInfo(number);
    ASSERT_TRUE(layer) << number;
    EXPECT_EQ(layer->name, name) << number;
    EXPECT_TRUE(layer->visible && layer->usable) << number;
  }
  EXPECT_EQ(d.currentLayer(), 71);
  // Eight storeys need 288 layers: past the drawing's last one, refused.
  Document small;
  EXPECT_FALSE(MakeSpLayers(small, std::vector<model::start::FloorInf>(8)));
  // 255 = 36 × 7 + 3: storey 7, the second kind, its plain layer.
  EXPECT_EQ(small.layerInfo(255)->name, "LAY_AFND7");
}

// A plan of storeys L1.. with a grid line along y = 0 through the intersections at x = 0, 6000,
// 12000, 18000 and 24000, a hidden one along y = 6000, and members marked on their mark layers
// as the member model marks them (a point member's circle at its intersection, a line member's
// line between its ends).
struct EdgePlan : ScenePlan {
  explicit EdgePlan(int storeys) : ScenePlan(std::vector<double>(static_cast<std::size_t>(storeys), 3000)) {
    for (const double x : {0.0, 6000.0, 12000.0, 18000.0, 24000.0}) ids.push_back(crosp(x, 0));
    hiddenPoint = crosp(0, 6000);
    gridLine({-1000, 0}, {25000, 0}, 1, true);
    gridLine({-1000, 6000}, {25000, 6000}, 2, false);
  }
  void gridLine(Point a, Point b, int id, bool shown) {
    const auto no = doc.addLine(a, b);
    doc.setLayer(no, 3);
    doc.setUserI2(no, 0, -1);  // a grid line
    doc.setUserI4(no, 2, id);
    doc.setVisible(no, shown);
  }
  std::string column(int id, int floor, mm::I4 point, Point at) {
    mm::SpPillarInf r;
    r.Point.PointNo = point;
    r.Sect = {"C", "C1", 0, 0};
    return marked(mm::kPillar, id, floor, r, circle(at, 0.05));
  }
  std::string beam(int id, int floor, mm::I4 pa, mm::I4 pb, Point a, Point b) {
    mm::SpBeamInf r;
    r.Sect = {"G", "G1", 0, 0};
    r.Line.LineKind = 4;
    r.Line.LineNo = 1;
    r.Line.SL = {"0", "0"};
    r.Line.PointNo = {pa, pb};
    return marked(mm::kBeam, id, floor, r, line(a, b));
  }
  template <class R>
  std::string marked(int kind, int id, int floor, R record, platform::cad::Element figure) {
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + record.Sect.KindCode + "#" + record.Sect.Symbol;
    doc.addGroupHead(name);
    figure.layer = data.floors[static_cast<std::size_t>(floor)].markLayerNo;
    const auto no = doc.addElement(figure);
    doc.setGroup(no, name);
    property.current<R>() = record;
    EXPECT_TRUE(mm::WriteSpUserArea(doc, property, no, kind, id)) << name;
    return name;
  }
  std::vector<mm::I4> ids;
  mm::I4 hiddenPoint = 0;
};

TEST(CollectEdgeSpGroups, TheWalkStopsAtTheFirstLineMemberFromEitherEnd) {
  EdgePlan p(2);
  // Storey L1: a beam from 6000 through 12000 to 18000, columns at 0, 6000, 12000 and 24000, and
  // one on the hidden line.
  const auto c0 = p.column(1, 0, p.ids[0], {0, 0});
  const auto c6 = p.column(2, 0, p.ids[1], {6000, 0});
  const auto c12 = p.column(3, 0, p.ids[2], {12000, 0});
  const auto c24 = p.column(4, 0, p.ids[4], {24000, 0});
  p.column(5, 0, p.hiddenPoint, {0, 6000});
  const auto g = p.beam(1, 0, p.ids[1], p.ids[3], {6000, 0}, {18000, 0});
  // Storey L2, the top one: every member of it comes last.
  const auto top = p.column(6, 1, p.ids[2], {12000, 0});
  mm::SpProperty scratch;
  // Forward: 0, then 6000 where the beam ends. Back: 24000, then 18000 where it ends. The
  // column at 12000, which the beam passes, lies between the two stops.
  EXPECT_EQ(CollectEdgeSpGroups(p.doc, p.data, scratch), (std::vector<std::string>{c0, c6, g, c24, top}));
  (void)c12;
}

TEST(CollectEdgeSpGroups, AStoreyIsWalkedOnlyUnderAStoreyWithMembers) {
  EdgePlan p(3);
  // A beam from 0 to 24000 alone on L1's line: both walks stop at its ends.
  const auto g = p.beam(1, 0, p.ids[0], p.ids[4], {0, 0}, {24000, 0});
  const auto c = p.column(1, 0, p.ids[2], {12000, 0});
  const auto up = p.column(2, 1, p.ids[0], {0, 0});
  mm::SpProperty scratch;
  // L3 holds nothing: L1 is walked, L2 is not, and L3's empty mark layer is read last.
  EXPECT_EQ(CollectEdgeSpGroups(p.doc, p.data, scratch), (std::vector<std::string>{g}));
  // L3 gets a member: L2 is walked too and L3's members end the list.
  const auto top = p.column(3, 2, p.ids[4], {24000, 0});
  EXPECT_EQ(CollectEdgeSpGroups(p.doc, p.data, scratch), (std::vector<std::string>{g, up, top}));
  (void)c;
}

TEST(CollectEdgeSpGroups, OnlyAMemberInTheMiddleStopsBothWalksThere) {
  EdgePlan p(2);
  // A beam across the line, ending on it at 12000, is its only line member: both walks stop
  // there, each with the columns met on the way.
  const auto c0 = p.column(1, 0, p.ids[0], {0, 0});
  const auto g = p.beam(1, 0, p.ids[2], p.crosp(12000, -3000), {12000, 0}, {12000, -3000});
  const auto c18 = p.column(2, 0, p.ids[3], {18000, 0});
  const auto top = p.column(3, 1, p.ids[0], {0, 0});
  mm::SpProperty scratch;
  EXPECT_EQ(CollectEdgeSpGroups(p.doc, p.data, scratch), (std::vector<std::string>{c0, g, c18, top}));
  // No storey with members: nothing, and the first storey's empty mark layer read.
  EdgePlan empty(2);
  EXPECT_TRUE(CollectEdgeSpGroups(empty.doc, empty.data, scratch).empty());
}

}  // namespace
}  // namespace planeditor::views::view3d
