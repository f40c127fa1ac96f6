// Picking one member or grid element at a point and selecting them in a rectangle.
#include "planeditor/model/member/pick.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/placement.h"
#include "member_model.h"

namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

// Places real members and grid figures on an in-memory drawing, then checks what a point or a
// rectangle finds there. A test builds its own PickPlan, puts footings and columns at tagged
// intersections through MakeSpart, and hands the plan's pick context to the pick, list and select
// functions. When a pick has to ask which candidate is meant, the plan's callback logs the
// question and returns answer, so answer or quickEdit must be set before the pick. The later tests
// gather members over several calls in a MemberSelection, where the order of the calls decides the
// order and the content of the result.
constexpr int kPickCrossLayer = 3;
constexpr int kPickGridLayer = 4;
constexpr int kPickAuxLayer = 5;
constexpr int kFill = 6;
// storeyLayers also takes the number above this one, so 20 and 21 are both in use and have to stay
// clear of the other layer numbers in these tests.
constexpr int kPickMark = 20;

// Entries of no storey: the picks do not look at the storey of a section.
start::SectionEntry pickEntry(std::string code, std::string mark, int type, std::vector<double> sizes) {
  // The type comes before the sizes here but after them in section(), so the two calls are not
  // interchangeable.
  return tests::members::section(std::move(code), std::move(mark), std::move(sizes), type, -1);
}

// Storey "1" with its member layers, the grid layers and the fill layer; columns 600 square,
// footings 2000 × 1500.
struct PickPlan : tests::members::MemberModel {
  std::vector<std::pair<int, std::vector<ElementNo>>> asked;  // mode, candidates
  ElementNo answer = 0;                                       // the choice: 0 cancels
  // The storey name has to match the one given to storeyLayers, since the member layers are found
  // by names built from it. doc and property are base class members and exist by the time this is
  // initialised.
  PickContext pick{doc, property, "1"};

  PickPlan() : MemberModel(kPickMark) {
    // Positions below are chosen around this tolerance: faces 1 and 2 units from the picked point
    // are both within it and compete.
    pick.aperture = 5;
    pick.index = &index;
    doc.setLayerInfo(kPickCrossLayer, kCrossPointLayer, false, true, true);
    doc.setLayerInfo(kPickGridLayer, kGridLineLayer, false, true, true);
    doc.setLayerInfo(kPickAuxLayer, kAuxLineLayer, false, true, true);
    doc.setLayerInfo(kFill, kMemberFillLayer, false, true, true);
    storeyLayers(kPickMark, "1");
    doc.setLayerInfo(0, "0", true, true, true);
    // Width and depth are the first and third sizes, so a footing at (0, 0) reaches x -1000 to
    // 1000 and y -750 to 750, and a column x and y -300 to 300. The coordinates in the tests are
    // worked out from these edges.
    data.sections[start::kFootingList] = {pickEntry("F", "F1", 1, {2000, 0, 1500, 0, 800, 0})};
    data.sections[start::kPlrList] = {pickEntry("C", "C1", 1, {600, 0, 600, 0})};
    // The callback keeps a pointer to this plan, so a plan must stay where it was built; the base
    // class already forbids copying.
    pick.choose = [this](int mode, const std::vector<ElementNo>& list) {
      asked.emplace_back(mode, list);
      return answer;
    };
  }

  ElementNo onLayer(int layer, ElementNo no) {
    doc.setLayer(no, layer);
    return no;
  }
  ElementNo cross(double x, double y, I4 id) { return tagged(doc.addPoint({x, y}), kPickCrossLayer, 1, id); }
  ElementNo line(int layer, I2 kind, I4 id, platform::cad::Point a, platform::cad::Point b) {
    return tagged(doc.addLine(a, b), layer, kind, id);
  }
  // Returns the group name, by which the tests recognise the member later. The check is an EXPECT
  // because ASSERT macros need a function returning void; a failed placement is therefore reported
  // while the test runs on.
  std::string place(int kind, ElementNo at, double dx = 0) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = at;
    put.Point.PosX = dx;
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    return put.GroupName;
  }
  const Element* figure(const std::string& group, ElementType type) const {
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type == type) return e;
    return nullptr;
  }
};

// Zero and positive kinds ask for members, negative ones for grid elements, and a list may not mix
// the two: {-4, 0} is refused just like {5, -1}. The point (300, 0) lies on the column's right
// face, so a list that was wrongly accepted could find something.
TEST(MemberPick, KindListsOfMixedSignsOrNoneTouchNothing) {
  PickPlan p;
  const std::string column = p.place(5, p.cross(0, 0, 1));
  SpPickInf r;
  for (const std::vector<I2>& kinds : {std::vector<I2>{}, std::vector<I2>{5, -1}, std::vector<I2>{-4, 0}}) {
    EXPECT_FALSE(PickSpElm(p.pick, kinds, 300, 0, r)) << kinds.size();
    std::vector<SpPickInf> all;
    EXPECT_FALSE(SelectSpElm(p.pick, kinds, {-1000, 1000}, {-1000, 1000}, all));
    EXPECT_TRUE(all.empty());
  }
  EXPECT_EQ(r, SpPickInf{});
  EXPECT_TRUE(p.doc.selectElements().empty());
}

TEST(MemberPick, OneCandidatePerMemberAndItsGroupElementReturned) {
  PickPlan p;
  const std::string footing = p.place(1, p.cross(0, 0, 1));
  const std::string column = p.place(5, p.cross(1300, 0, 2));  // its left face on the footing's edge
  SpCandidates list;
  // A point is given as an x range and a y range of no width. At x 1000 the footing's right edge
  // (0 + 1000) meets the column's left face (1300 - 300), so both members are hit.
  ASSERT_TRUE(ListSpElm(p.pick, {0}, {1000, 1000}, {0, 0}, list));
  ASSERT_EQ(list.count(), 2);
  EXPECT_EQ(list.groups, (std::vector<std::string>{footing, column}));
  EXPECT_EQ(list.kinds, (std::vector<I2>{1, 5}));

  struct Case {
    std::vector<I2> kinds;
    std::string group;
  };
  // Each case narrows the same two hits by kind. A kind with no member there finds nothing on its
  // own, but does no harm beside one that has: {1, 8} still gives the footing.
  for (const Case& c : {Case{{5}, column}, Case{{1}, footing}, Case{{8}, ""}, Case{{1, 8}, footing}}) {
    SpPickInf r;
    const bool found = PickSpElm(p.pick, c.kinds, 1000, 0, r);
    EXPECT_EQ(found, !c.group.empty()) << c.kinds.front();
    EXPECT_EQ(r.cGroup, c.group);
    if (found) {
      EXPECT_EQ(r.lElmNo, p.doc.groupElement(c.group)) << "the group's own element, not the one hit";
      EXPECT_EQ(p.doc.element(r.lElmNo)->type, ElementType::Group);
    }
  }
  // At the column's centre lie only its label and its reference circle: the label stands for it.
  ASSERT_TRUE(ListSpElm(p.pick, {5}, {1300, 1300}, {0, 0}, list));
  // The list held two candidates from the call before, so a count of one also shows that listing
  // starts afresh.
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(p.doc.element(list.elements[0])->type, ElementType::Text) << "the reference circle is never one";
  EXPECT_TRUE(p.doc.selectElements().empty());
}

// At x 1002 the footing's edge is 2 away and the column's face 1 away, both within the aperture of
// 5. Without quick edit the callback decides, and its answer counts only if it is one of the
// element numbers offered; with quick edit the distance decides and nobody is asked.
TEST(MemberPick, SeveralCandidatesAskTheUserOrTakeTheNearestUnderQuickEdit) {
  PickPlan p;
  const std::string footing = p.place(1, p.cross(0, 0, 1));
  const std::string column = p.place(5, p.cross(1301, 0, 2));  // its face at 1001
  SpPickInf r;
  p.answer = 0;
  EXPECT_FALSE(PickSpElm(p.pick, {0}, 1002, 0, r)) << "cancelled";
  ASSERT_EQ(p.asked.size(), 1u);
  EXPECT_EQ(p.asked[0].first, 1) << "a list of member groups";
  EXPECT_EQ(p.asked[0].second.size(), 2u);
  EXPECT_TRUE(p.doc.selectElements().empty());
  p.answer = 999999;
  EXPECT_FALSE(PickSpElm(p.pick, {0}, 1002, 0, r)) << "not among the candidates";
  // The second candidate offered belongs to the column, as the footing was placed first. The
  // answer is the number of the figure that was hit, from which the pick derives the member's
  // group.
  p.answer = p.asked[0].second[1];
  ASSERT_TRUE(PickSpElm(p.pick, {0}, 1002, 0, r));
  EXPECT_EQ(r.cGroup, column);

  p.pick.quickEdit = 1;
  // Emptied so that the check at the end sees only questions asked under quick edit.
  p.asked.clear();
  ASSERT_TRUE(PickSpElm(p.pick, {0}, 1002, 0, r));
  EXPECT_EQ(r.cGroup, column) << "1 from its face, 2 from the footing's";
  // Halfway between the edges at 1000 and 1001, both are 0.5 away.
  ASSERT_TRUE(PickSpElm(p.pick, {0}, 1000.5, 0, r));
  EXPECT_EQ(r.cGroup, footing) << "equal distances: the first listed";
  EXPECT_TRUE(p.asked.empty());
}

TEST(MemberPick, TextsAreMeasuredFromTheirPosition) {
  PickPlan p;
  const ElementNo g = p.cross(0, 0, 1);
  const std::string column = p.place(5, g);       // its label at (0, 0)
  const std::string footing = p.place(1, g, 30);  // its label at (30, 0)
  p.pick.quickEdit = 1;
  SpPickInf r;
  // The footing's label position is 10 from the point and the column's is 20, so the footing is
  // nearer although both stand at the same intersection.
  ASSERT_TRUE(PickSpElm(p.pick, {0}, 20, 0, r));
  EXPECT_EQ(r.cGroup, footing);
}

// The two optional arguments after the result are a line that candidates must cross and an element
// to leave out. All three lines pass through (0, 0), so only the filter and the exclusion can tell
// them apart.
TEST(MemberPick, TheLineFilterKeepsCrossingCandidatesButNeverTheLineOrTheExcluded) {
  PickPlan p;
  const ElementNo a = p.line(kPickGridLayer, -2, 1, {-1000, 0}, {1000, 0});
  const ElementNo b = p.line(kPickGridLayer, -1, 2, {0, -1000}, {0, 1000});
  const ElementNo c = p.line(kPickAuxLayer, 2, 3, {0, -1000}, {0, 1000});
  p.pick.quickEdit = 1;
  SpPickInf r;
  ASSERT_TRUE(PickSpElm(p.pick, {-1}, 0, 0, r, a));
  EXPECT_NE(r.lElmNo, a);
  // b and c lie exactly on each other, so their distances are equal and either one is accepted.
  EXPECT_TRUE(r.lElmNo == b || r.lElmNo == c);
  EXPECT_TRUE(r.cGroup.empty());
  ASSERT_TRUE(PickSpElm(p.pick, {-1}, 0, 0, r, a, b));
  EXPECT_EQ(r.lElmNo, c);
  EXPECT_EQ(r.nKind, 2);
  EXPECT_FALSE(PickSpElm(p.pick, {-3}, 0, 0, r, a, c)) << "the only auxiliary line is excluded";

  // An arc as the line: the excluded element may come back.
  const ElementNo arc = p.onLayer(kPickAuxLayer, p.doc.addArc({0, 0}, 500, 90, 270));
  p.doc.setUserI2(arc, 0, 5);
  p.doc.setUserI4(arc, 2, 9);
  // The arc is the left half of a circle of radius 500, and the line a runs through its leftmost
  // point (-500, 0). Although a is passed as the excluded element it is returned, which differs
  // from the straight-line case above.
  ASSERT_TRUE(PickSpElm(p.pick, {-2}, -500, 0, r, arc, a));
  EXPECT_EQ(r.lElmNo, a);
}

TEST(MemberPick, GridKindsListTheirOwnElements) {
  PickPlan p;
  const ElementNo point = p.cross(0, 0, 7);
  const ElementNo grid = p.line(kPickGridLayer, -2, 1, {-1000, 0}, {1000, 0});
  const ElementNo aux = p.line(kPickAuxLayer, 3, 2, {-1000, 0}, {1000, 0});
  // With centre (0, 500) and radius 500, the lower half circle touches (0, 0) at 270 degrees, so
  // the arc is hit at the same point as the straight lines.
  const ElementNo arc = p.onLayer(kPickAuxLayer, p.doc.addArc({0, 500}, 500, 180, 360));
  p.doc.setUserI2(arc, 0, 5);
  p.doc.setUserI4(arc, 2, 3);
  const ElementNo anonymous = p.cross(0, 0, 0);  // no id: no intersection
  struct Case {
    std::vector<I2> kinds;
    std::vector<ElementNo> found;
    std::vector<I2> lineKinds;
  };
  // The asked kinds are classes: -4 intersections, -2 grid lines, -3 auxiliary lines and arcs, -1
  // grid and auxiliary lines together. The kinds in the result are the figures' own tags instead,
  // so -3 yields 3 and 5. The order of the elements is compared too.
  for (const Case& c : {Case{{-4}, {point}, {1}}, Case{{-2}, {grid}, {-2}}, Case{{-3}, {aux, arc}, {3, 5}},
                        Case{{-1}, {grid, aux, arc}, {-2, 3, 5}}, Case{{-4, -2}, {point, grid}, {1, -2}},
                        Case{{-7}, {}, {}}}) {
    SpCandidates list;
    const bool ok = ListBlnElm(p.pick, c.kinds, {0, 0}, {0, 0}, list);
    EXPECT_EQ(ok, !c.found.empty()) << c.kinds.front();
    EXPECT_EQ(list.elements, c.found) << c.kinds.front();
    EXPECT_EQ(list.kinds, c.lineKinds) << c.kinds.front();
    EXPECT_TRUE(std::all_of(list.groups.begin(), list.groups.end(), [](const std::string& g) { return g.empty(); }));
  }
  (void)anonymous;
  p.pick.quickEdit = 0;
  p.answer = grid;
  SpPickInf r;
  ASSERT_TRUE(PickSpElm(p.pick, {-1}, 0, 0, r));
  EXPECT_EQ(p.asked.back().first, 0) << "a list of elements";
  EXPECT_EQ(r, (SpPickInf{-2, grid, ""}));
}

TEST(MemberPick, SelectionInARectangleTakesWhatLiesWhollyInside) {
  PickPlan p;
  const std::string c1 = p.place(5, p.cross(0, 0, 1));
  const std::string c2 = p.place(5, p.cross(3000, 0, 2));
  const std::string f1 = p.place(1, p.cross(6000, 0, 3));
  std::vector<SpPickInf> all;
  // The columns reach from -300 to 300 and from 2700 to 3300, so the rectangle encloses both with
  // 100 to spare.
  ASSERT_TRUE(SelectSpElm(p.pick, {5}, {-400, 3400}, {-400, 400}, all));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], (SpPickInf{5, p.doc.groupElement(c1), c1}));
  EXPECT_EQ(all[1], (SpPickInf{5, p.doc.groupElement(c2), c2}));
  ASSERT_TRUE(SelectSpElm(p.pick, {0}, {-400, 8000}, {-1000, 1000}, all));
  // The vector still held the two columns of the previous call; three and not five shows that a
  // selection replaces its contents.
  EXPECT_EQ(all.size(), 3u);
  EXPECT_FALSE(SelectSpElm(p.pick, {1}, {-400, 3400}, {-400, 400}, all)) << "no footing there";
  EXPECT_TRUE(p.doc.selectElements().empty());
  (void)f1;
}

TEST(MemberPick, MembersWithoutGroupOrStoreyLayerAreNotFound) {
  PickPlan p;
  const std::string column = p.place(5, p.cross(0, 0, 1));
  // A figure carrying a column record but in no group.
  const ElementNo loose = p.onLayer(kPickMark + 1, p.doc.addLine({2000, -100}, {2000, 100}));
  // The record is copied from the real column's outline, so the line looks like a column in
  // everything but its group.
  p.doc.setUserArea(loose, p.doc.userArea(p.figure(column, ElementType::Polygon)->no));
  SpCandidates list;
  ASSERT_TRUE(ListSpElm(p.pick, {0}, {2000, 2000}, {0, 0}, list));
  // The listing succeeds with nothing in it. False is kept for a storey whose layers cannot be
  // found, as the last check shows, so callers have to look at the count as well.
  EXPECT_EQ(list.count(), 0);
  p.pick.storeyName = "2";  // no "2_mark層"
  SpPickInf r;
  EXPECT_FALSE(PickSpElm(p.pick, {5}, 300, 0, r));
  EXPECT_FALSE(ListSpElm(p.pick, {5}, {300, 300}, {0, 0}, list));
}

TEST(MemberPick, EarthworkPartsComeFromTheEarthworkReader) {
  PickPlan p;
  const int soil = 30, storey = 31;
  p.doc.setLayerInfo(soil, "1_soil層", false, true, true);
  p.doc.setLayerInfo(storey, "1", false, true, true);
  p.pick.soilStoreyNo = 1;
  // Draws a square of side 100 as a member of the group. The current group is cleared again so
  // that later figures do not end up in it.
  auto part = [&](int layer, double x, const std::string& group) {
    p.doc.setCurrentGroup(group);
    const ElementNo no = p.onLayer(layer, p.doc.addPoly({{x, 0}, {x + 100, 0}, {x + 100, 100}, {x, 100}}, true));
    p.doc.setCurrentGroup("");
    return no;
  };
  const ElementNo whole = part(soil, 0, "36#1#");
  const ElementNo second = part(soil, 1000, "36#2#");
  const ElementNo slab = part(storey, 2000, "4#1#");
  SpPickInf r;
  EXPECT_FALSE(PickSoilElm(p.pick, {0}, 0, 50, r)) << "no earthwork model: no part";
  // Stands in for the earthwork model by telling kind, number and second variant for each known
  // element, and nothing for others. It captures the element numbers by reference, so it must not
  // outlive this test.
  p.pick.soilPart = [&](const Document&, ElementNo no) -> std::optional<SoilSpartInf> {
    if (no == whole) return SoilSpartInf{36, 1, false};
    if (no == second) return SoilSpartInf{36, 2, true};
    if (no == slab) return SoilSpartInf{4, 1, false};
    return std::nullopt;
  };
  ASSERT_TRUE(PickSoilElm(p.pick, {36}, 0, 50, r));
  EXPECT_EQ(r.cGroup, "36#1#");
  EXPECT_FALSE(PickSoilElm(p.pick, {36}, 1000, 50, r)) << "its second variant counts as 38";
  ASSERT_TRUE(PickSoilElm(p.pick, {38}, 1000, 50, r));
  EXPECT_EQ(r.nKind, 38);
  std::vector<SpPickInf> all;
  // All three squares lie inside, but the second variant counts as 38 and is not asked for, which
  // leaves the whole part and the slab.
  ASSERT_TRUE(SelectSoilElm(p.pick, {4, 36}, {-10, 2200}, {-10, 200}, all));
  EXPECT_EQ(all.size(), 2u);
  // Earthwork layers are found through soilStoreyNo and slab layers through storeyName, so
  // changing the name alone is enough to lose the slabs.
  p.pick.storeyName = "9";
  EXPECT_FALSE(SelectSoilElm(p.pick, {4}, {-10, 2200}, {-10, 200}, all)) << "slabs need the storey's layer";
}

}  // namespace

// --- Gathering members by rectangles and picks ------------------------------------------------------

TEST(MemberGathering, InsideTestPointsByElementType) {
  using platform::cad::Point;
  // The result has two kinds of nothing: no value drops the whole member, while an empty list only
  // means that this figure has no say in whether the member lies inside.
  Element poly;
  poly.type = ElementType::Polygon;
  poly.points.assign(10, Point{1, 1});
  EXPECT_EQ(insideTestPoints(poly)->size(), 10u);
  poly.points.assign(11, Point{1, 1});
  EXPECT_FALSE(insideTestPoints(poly)) << "past ten vertices the member is dropped";

  Element line;
  line.type = ElementType::Line;
  line.points = {{0, 0}, {5, 0}};
  EXPECT_EQ(insideTestPoints(line)->size(), 2u);
  line.visible = false;
  EXPECT_TRUE(insideTestPoints(line)->empty()) << "a hidden line is not tested";

  // Arc about (0, 0), radius 10, from 300 to 60 degrees: the sweep 120 wraps, its middle at 0.
  Element arc;
  arc.type = ElementType::Arc;
  arc.points = {{0, 0}};
  arc.radius = 10;
  arc.startAngle = 300;
  arc.endAngle = 60;
  // Start, end and middle of the arc are tested. The sweep is 60 - 300 + 360 = 120, so the middle
  // lies at 300 + 60 = 360 degrees, the point (10, 0). Halving the plain sum of the angles would
  // give 180 and the wrong side.
  const auto a = insideTestPoints(arc);
  ASSERT_EQ(a->size(), 3u);
  EXPECT_NEAR((*a)[2].x, 10, 1e-9);
  EXPECT_NEAR((*a)[2].y, 0, 1e-9);

  Element circle;
  circle.type = ElementType::Circle;
  circle.points = {{100, 100}};
  circle.radius = 5;
  const auto c = insideTestPoints(circle);
  ASSERT_EQ(c->size(), 4u);
  // The four points are the circle's extremes along the axes; the second is the top one, 100 + 5.
  EXPECT_EQ((*c)[1], (Point{100, 105}));
  circle.radius = 0.05;
  EXPECT_TRUE(insideTestPoints(circle)->empty()) << "a dot-sized circle is not tested";

  Element text;
  text.type = ElementType::Text;
  text.points = {{1e9, 1e9}};
  EXPECT_TRUE(insideTestPoints(text)->empty()) << "texts never keep a member out";
}

// Columns 600 square at x 0 and 3000; the rectangle reaches x 3100: it holds the second
// column's label (reported) but not its right face at 3300 (not wholly inside). Reaching x 2800
// it only crosses the second column's left face at 2700.
TEST(MemberGathering, RectanglesTakeReportedOrWhollyInsideMembers) {
  PickPlan p;
  const std::string c1 = p.place(5, p.cross(0, 0, 1));
  const std::string c2 = p.place(5, p.cross(3000, 0, 2));
  struct Case {
    RectRule rule;
    std::vector<std::string> groups;
    double right = 3100;
  };
  // With the right side at 3100 the second column is taken by its label at 3000 under Reported but
  // refused under WhollyInside. At 2800 the label is outside, so Reported loses the column and
  // Crossing still takes it.
  for (const Case& k : {Case{RectRule::Reported, {c1, c2}}, Case{RectRule::WhollyInside, {c1}},
                        Case{RectRule::Reported, {c1}, 2800}, Case{RectRule::Crossing, {c1, c2}, 2800}}) {
    MemberSelection s;
    RectOptions o;
    o.rule = k.rule;
    ASSERT_TRUE(s.addRect(p.pick, {5}, {-400, k.right}, {-400, 400}, o));
    std::vector<std::string> got;
    for (const SpPickInf& m : s.members()) got.push_back(m.cGroup);
    EXPECT_EQ(got, k.groups) << static_cast<int>(k.rule) << " to " << k.right;
  }
  EXPECT_FALSE(p.pick.crossing) << "the rule holds for its rectangle only";
}

TEST(MemberGathering, EarlierMembersFollowTheRectanglesOnceAndRefusalsDropAll) {
  PickPlan p;
  const std::string c1 = p.place(5, p.cross(0, 0, 1));
  const std::string c2 = p.place(5, p.cross(3000, 0, 2));
  const std::string f1 = p.place(1, p.cross(6000, 0, 3));
  MemberSelection s;
  // The second column is gathered first on purpose: the wider rectangle that follows finds both,
  // which shows that its members go in front and that the repeated one is not doubled.
  ASSERT_TRUE(s.addRect(p.pick, {5}, {2500, 3500}, {-400, 400}));
  ASSERT_TRUE(s.addRect(p.pick, {5}, {-400, 3400}, {-400, 400}));
  ASSERT_EQ(s.count(), 2);
  EXPECT_EQ(s.members()[0].cGroup, c1) << "the rectangle's members first";
  EXPECT_EQ(s.members()[1].cGroup, c2) << "found again: listed once";

  // Nothing in the rectangle: kept as it was, unless an empty rectangle fails.
  EXPECT_TRUE(s.addRect(p.pick, {5}, {9000, 9500}, {-400, 400}));
  EXPECT_EQ(s.count(), 2);
  RectOptions strict;
  strict.noneFails = true;
  EXPECT_FALSE(s.addRect(p.pick, {5}, {9000, 9500}, {-400, 400}, strict));
  EXPECT_EQ(s.count(), 2) << "a failed empty rectangle keeps what was gathered";

  // A kind check that refuses footings among columns drops everything, earlier members too.
  RectOptions mixed;
  // The check compares each candidate with the first member. The rectangle holds columns of kind 5
  // and a footing of kind 1, so they disagree and the call fails.
  mixed.kindCheck = [](const SpPickInf& candidate, const SpPickInf& first) { return candidate.nKind == first.nKind; };
  EXPECT_FALSE(s.addRect(p.pick, {0}, {-400, 8000}, {-1000, 1000}, mixed));
  EXPECT_TRUE(s.empty());
  EXPECT_TRUE(p.doc.selectElements().empty());
  (void)f1;
}

// A pick adds a member that is not yet gathered and removes one that is; a pick that hits nothing
// changes nothing. The gathered members remain selected and highlighted in the drawing until
// unshow is called.
TEST(MemberGathering, PicksToggleMembersAndTheSelectionStaysShown) {
  PickPlan p;
  const std::string c1 = p.place(5, p.cross(0, 0, 1));
  const std::string c2 = p.place(5, p.cross(3000, 0, 2));
  p.pick.quickEdit = 1;
  MemberSelection s;
  ASSERT_TRUE(s.togglePick(p.pick, {5}, 0, 0));
  ASSERT_TRUE(s.togglePick(p.pick, {5}, 3000, 0));
  EXPECT_EQ(s.count(), 2);
  EXPECT_EQ(p.pick.quickEdit, 1) << "the quick-edit switch is given back";
  ASSERT_TRUE(s.togglePick(p.pick, {5}, 0, 0));
  ASSERT_EQ(s.count(), 1);
  EXPECT_EQ(s.members()[0].cGroup, c2) << "a picked member that was gathered leaves";
  EXPECT_FALSE(s.togglePick(p.pick, {5}, 20000, 20000)) << "empty ground";
  EXPECT_EQ(s.count(), 1);

  // Shown: every visible figure but fills selected and highlighted; unshow gives their looks back.
  std::size_t figures = 0;
  // Counts the figures expected in the document's selection, leaving out fills and hidden ones.
  // The total is compared afterwards, so a leftover figure of the first column would show up as a
  // surplus.
  for (const ElementNo no : p.doc.groupElements(c2)) {
    const Element* e = p.doc.element(no);
    if (e->type == ElementType::Fill || !e->visible) continue;
    ++figures;
    ASSERT_TRUE(p.doc.look(no)) << no;
    EXPECT_EQ(p.doc.look(no)->color, 15);
  }
  EXPECT_EQ(p.doc.selectElements().size(), figures);
  for (const ElementNo no : p.doc.groupElements(c1)) EXPECT_FALSE(p.doc.look(no)) << "the member that left";
  // Needs only the document and not the MemberSelection, which still lists its member after this
  // call.
  MemberSelection::unshow(p.doc);
  EXPECT_TRUE(p.doc.selectElements().empty());
  for (const ElementNo no : p.doc.groupElements(c2)) EXPECT_FALSE(p.doc.look(no));
}
