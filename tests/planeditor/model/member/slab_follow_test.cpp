// Built slabs where other parts of the model meet them: the search for the slab at a point, the
// check and the rebuild of a span change, and the storey copy of slabs with their openings.
#include <gtest/gtest.h>

#include "follow_plan.h"
#include "planeditor/model/member/floor_copy.h"
#include "planeditor/model/member/grid_moves.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/slab.h"

namespace {

using namespace follow_test;

// Puts floor and footing slabs with openings on the shared plan. The constructor fills the section
// lists first, because slab() builds from them through MakeSpart. Both builders return a group
// name, which the tests pass back to opening(), ofLayer() and spanX() to reach the figures drawn.
struct FollowSlabPlan : FollowPlan {
  explicit FollowSlabPlan(bool bothStoreys = true) {
    data.sections[planeditor::model::start::kFlrList] = {entry("S", "S1", {150, 0})};
    data.sections[planeditor::model::start::kBsFlrList] = {entry("FS", "FS1", {500, 0})};
    // The second storey's entries are optional: with false, a copy to that storey finds no section
    // for its slabs.
    if (bothStoreys) {
      data.sections[planeditor::model::start::kFlrList].push_back(entry("S", "S1", {150, 0}, 1));
      data.sections[planeditor::model::start::kBsFlrList].push_back(entry("FS", "FS1", {500, 0}, 1));
    }
  }
  // Takes bay 0 or 1. The boundary runs round the bay as y = 0, right side, y = 6000, left side,
  // so neighbouring entries meet at a corner. For bay 1 the sides are yLines[2] and yLines[1]. The
  // result is tested with EXPECT because ASSERT cannot be used in a function that returns a value.
  std::string slab(int kind, int bay) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.VtxCount = 4;
    const auto b = static_cast<std::size_t>(bay);
    put.VtxElm = {xLines[0], yLines[b + 1], xLines[1], yLines[b]};
    put.SlabType = 2;
    put.Point.SL = "0";
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    return put.GroupName;
  }
  // The host is given by its record element, not its name. x and y are the centre: 5000 with a
  // size of 1000 covers 4500 to 5500.
  std::string opening(int kind, const std::string& host, double x, double y, double sx, double sy) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.HostElm = recordOf(host);
    put.PosX = x, put.PosY = y, put.SizeX = sx, put.SizeY = sy;
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    return put.GroupName;
  }
  int ofLayer(const std::string& group) const {
    const Element* e = figure(group, ElementType::Line);
    return e ? e->layer : -1;
  }
  // The x range the slab's outline lines cover.
  std::pair<double, double> spanX(const std::string& group) const {
    // The limits start inverted, so a group without lines gives (1e9, -1e9) and fails the
    // comparisons instead of passing as an empty range.
    double lo = 1e9, hi = -1e9;
    for (const ElementNo no : figures(group))
      if (const Element* e = doc.element(no); e->type == ElementType::Line)
        for (const Point q : e->points) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
    return {lo, hi};
  }
};

TEST(SlabFollow, TheSlabAtAPoint) {
  FollowSlabPlan p;
  const std::string floor = p.slab(kFloor, 0);
  const std::string base = p.slab(kBaseFloor, 1);
  const ElementNo floorText = p.recordOf(floor), baseText = p.recordOf(base);
  // An opening in the floor slab: its point still lies in the slab.
  p.opening(kOpenFloor, floor, 3000, 3000, 1000, 1000);
  struct Case {
    const char* what;
    Point at;
    std::vector<ElementNo> flr, bflr;
  };
  // A point just outside still counts. The reach past an edge ends between 1.5 and 2.5, but a
  // corner reaches further: (-3.5, -3.45) is about 4.91 away from (0, 0) and is accepted. A point
  // on the shared edge belongs to both slabs.
  const Case cases[] = {{"inside, in the opening", {3000, 3000}, {floorText}, {}},
                        {"1.5 out of an edge", {3000, -1.5}, {floorText}, {}},
                        {"4.9 from a corner", {-3.5, -3.45}, {floorText}, {}},
                        {"2.5 out of an edge", {3000, -2.5}, {}, {}},
                        {"on the shared edge", {6000, 3000}, {floorText}, {baseText}},
                        {"in the footing slab", {9000, 3000}, {}, {baseText}},
                        {"beyond both", {14000, 3000}, {}, {}}};
  for (const Case& k : cases) {
    // The lists start with a stray 99, so an expected empty list also proves that the search
    // clears what it was given.
    std::vector<ElementNo> flr{99}, bflr{99};
    ASSERT_TRUE(SearchSlabAtPoint(p.doc, kMark1, k.at.x, k.at.y, flr, bflr, true, true)) << k.what;
    EXPECT_EQ(flr, k.flr) << k.what;
    EXPECT_EQ(bflr, k.bflr) << k.what;
  }
  // Another storey holds none of them.
  std::vector<ElementNo> flr, bflr;
  // Finding nothing is still a successful search: the result is true and the lists are empty.
  ASSERT_TRUE(SearchSlabAtPoint(p.doc, kMark2, 3000, 3000, flr, bflr, true, true));
  EXPECT_TRUE(flr.empty() && bflr.empty());
}

TEST(SlabFollow, ASpanChangeIsCheckedAgainstTheOpeningsAndStretchesTheSlabs) {
  struct Case {
    double d;
    int check;
  };
  // An opening from x 4500 to 5500 in the first bay; its right edge line moves.
  const Case cases[] = {{500, 0}, {-400, 0}, {-600, -1}, {-1000, -1}};
  // The opening ends at x 5500. Moving the line by -400 puts it at 5600, still clear; -600 puts it
  // at 5400, inside the opening, and -1000 at its centre, so both are refused. Each case takes a
  // new plan, so moves do not add up.
  for (const Case& k : cases) {
    FollowSlabPlan p;
    const std::string first = p.slab(kFloor, 0);
    const std::string second = p.slab(kFloor, 1);
    p.opening(kOpenFloor, first, 5000, 3000, 1000, 1000);
    const SpanMove m = moveGridAlongX(p, p.yLines[1], k.d);
    EXPECT_EQ(MoveBlnSlab(p.ctx, p.yLines[1], k.d), k.check) << k.d;
    if (k.check != 0) continue;
    // The rebuild needs the point ids and lines reported by the grid move, so that move has to
    // come first.
    ASSERT_TRUE(MoveBlnSpart(p.ctx, -1, p.yLines[1], k.d, m.pointIds, m.lines)) << k.d;
    const auto [a0, a1] = p.spanX(first);
    const auto [b0, b1] = p.spanX(second);
    // The first slab stretches while the second shifts at its old width. For -400 they cover 0 to
    // 5600 and 5600 to 11600.
    EXPECT_NEAR(a0, 0, 1e-6) << k.d;
    EXPECT_NEAR(a1, 6000 + k.d, 1e-6) << k.d;
    EXPECT_NEAR(b0, 6000 + k.d, 1e-6) << k.d;
    EXPECT_NEAR(b1, 12000 + k.d, 1e-6) << k.d;
    const Element* label = p.figure(first, ElementType::Text);
    ASSERT_NE(label, nullptr);
    // The label returns to the middle of the stretched bay, at 3250 for a move of 500.
    EXPECT_NEAR(label->points[0].x, (6000 + k.d) / 2, 1e-6) << k.d;
    EXPECT_EQ(p.read<SpFloorInf>(first, kFloor).VtxCount, 4);
  }
}

// The openings of a slab between a line that stays and the moved line stay where they are, also
// one reaching near the moved edge; those of the slab beyond the moved line move with it.
TEST(SlabFollow, ASpanChangeMovesTheOpeningsOfTheSlabBeyondAndKeepsThoseBefore) {
  struct Case {
    const char* what;
    int bay;
    double x, size;  // the opening's centre and size along x
    double after;    // its centre after the move
  };
  const Case cases[] = {{"in the middle of the first bay", 0, 3000, 1000, 3000},
                        {"near the moved edge of the first bay", 0, 5200, 1000, 5200},
                        {"in the second bay", 1, 8000, 1000, 8500},
                        {"near the moved edge of the second bay", 1, 6800, 1000, 7300}};
  // The last case shows why openings beyond the line must move: this one covers 6300 to 7300, and
  // the line arriving at 6500 would cut it if it stayed.
  for (const Case& k : cases) {
    FollowSlabPlan p;
    const std::string first = p.slab(kFloor, 0);
    const std::string second = p.slab(kFloor, 1);
    const std::string opening = p.opening(kOpenFloor, k.bay == 0 ? first : second, k.x, 3000, k.size, 500);
    const SpanMove m = moveGridAlongX(p, p.yLines[1], 500);
    ASSERT_EQ(MoveBlnSlab(p.ctx, p.yLines[1], 500), 0) << k.what;
    ASSERT_TRUE(MoveBlnSpart(p.ctx, -1, p.yLines[1], 500, m.pointIds, m.lines)) << k.what;
    // The position is held twice, in the record and in the drawn figure. Both are checked, since
    // either could move without the other.
    EXPECT_NEAR(p.read<SpOpenFlrInf>(opening, kOpenFloor).PosX, k.after, 1e-6) << k.what;
    double lo = 1e9, hi = -1e9;
    for (const ElementNo no : p.figures(opening))
      if (const Element* e = p.doc.element(no); e->type == ElementType::Line || e->type == ElementType::Polygon)
        for (const Point q : e->points) lo = std::min(lo, q.x), hi = std::max(hi, q.x);
    EXPECT_NEAR((lo + hi) / 2, k.after, 1e-6) << k.what << ": its figure";
  }
}

TEST(SlabFollow, AStoreyCopyTakesSlabsAndTheirOpenings) {
  FollowSlabPlan p;
  const std::string floor = p.slab(kFloor, 0);
  const std::string base = p.slab(kBaseFloor, 1);
  const std::string hole = p.opening(kOpenFloor, floor, 3000, 3000, 1000, 800);
  const std::string pit = p.opening(kOpenBaseFloor, base, 9000, 2000, 600, 600);
  FloorCopyContext copy{p.doc, p.data, p.property, p.counters, &p.index};
  const FloorCopyResult r = CopyFloorSpart(copy, 0, {1}, 0);
  ASSERT_TRUE(r.done);
  EXPECT_TRUE(r.skipped.empty());
  // Slabs come before openings, because an opening's copy has to join the copy of its host. The
  // ids are 2 since each kind's counter already gave 1 to the source.
  EXPECT_EQ(r.made, (std::vector<std::string>{"4#2#S#S1", "3#2#FS#FS1", "14#2#", "13#2#"}));
  p.storey(1);
  for (const std::string& slab : {std::string("4#2#S#S1"), std::string("3#2#FS#FS1")}) {
    EXPECT_EQ(p.ofLayer(slab), kMark2 + 1) << slab;
    // The kind is the first character of the group name, which works here because both slab kinds
    // have one digit.
    EXPECT_EQ(p.read<SpFloorInf>(slab, slab[0] - '0').VtxCount, 4) << slab;
  }
  // An opening is tied to its slab by the group of its head element and by HostSpId in its record.
  // The copy has to renew both, or it would still point to the slab on the source storey.
  EXPECT_EQ(p.doc.element(p.doc.groupElement("14#2#"))->group, "4#2#S#S1");
  EXPECT_EQ(p.read<SpOpenFlrInf>("14#2#", kOpenFloor).HostSpId, 2);
  EXPECT_EQ(p.doc.element(p.doc.groupElement("13#2#"))->group, "3#2#FS#FS1");
  EXPECT_EQ(p.read<SpOpenFlrInf>("13#2#", kOpenBaseFloor).HostSpId, 2);
  // The source storey is as it was.
  EXPECT_EQ(p.doc.element(p.doc.groupElement(hole))->group, floor);
  EXPECT_EQ(p.doc.element(p.doc.groupElement(pit))->group, base);
}

TEST(SlabFollow, AnOpeningWithoutItsSlabOnTheTargetIsLeftOut) {
  // The slab entries exist on the first storey only: neither slab nor opening can be copied.
  FollowSlabPlan p(false);
  const std::string floor = p.slab(kFloor, 0);
  const std::string hole = p.opening(kOpenFloor, floor, 3000, 3000, 1000, 800);
  FloorCopyContext copy{p.doc, p.data, p.property, p.counters, &p.index};
  const FloorCopyResult r = CopyFloorSpart(copy, 0, {1}, 0);
  // A part that cannot be copied is no failure: the copy still reports done and lists the part
  // with its kind, source group and target storey.
  EXPECT_TRUE(r.done);
  EXPECT_TRUE(r.made.empty());
  EXPECT_EQ(r.skipped, (std::vector<FloorCopySkip>{{kFloor, floor, 1}, {kOpenFloor, hole, 1}}));
  EXPECT_TRUE(p.doc.layerElements(kMark2 + 1).empty());
}

}  // namespace
