// The bays of the slab placements: the network of beams (and continuous footings) along the grid,
// the closed areas found in it, the temporary elements and the progress window.
#include "planeditor/model/member/slab_areas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "follow_plan.h"
#include "platform/cad/geom.h"

namespace {

using namespace follow_test;
namespace geom = platform::cad::geom;

// Records what the window would show; cancels once the bar reaches cancelAt.
struct RecordingProgress : platform::progress::ProgressSink {
  void begin(const std::string& title, int, bool cancellable) override {
    caption = title;
    cancelOffered = cancellable;
    open = true;
    flag = 0;
  }
  void setCancellable(bool on) override { cancelOffered = on, cancellableLater.push_back(on); }
  void item(const std::string&) override {}
  void detail(const std::string&) override {}
  void step() override {}
  void setValue(int v) override {
    values.push_back(v);
    if (cancelAt >= 0 && v >= cancelAt) flag = 1;
  }
  void setPercent(int v) override { setValue(v); }
  void end() override { open = false, ended = true; }
  int cancelFlag() const override { return flag; }
  void setCancelFlag(int f) override { flag = f; }
  std::string caption;
  bool cancelOffered = false, open = false, ended = false;
  std::vector<bool> cancellableLater;
  std::vector<int> values;
  int cancelAt = -1;
  int flag = 0;
};

class SlabAreas : public ::testing::Test {
 protected:
  // Beams on every span of the 2 × 1 bays.
  void beamsEverywhere() {
    plan.member(kBeam, plan.xLines[0], 0, 1);
    plan.member(kBeam, plan.xLines[0], 1, 2);
    plan.member(kBeam, plan.xLines[1], 3, 4);
    plan.member(kBeam, plan.xLines[1], 4, 5);
    for (int i = 0; i < 3; ++i) plan.member(kBeam, plan.yLines[static_cast<std::size_t>(i)], i, i + 3);
  }
  bool prepare(int kind) {
    SlabAreaContext c{plan.doc, plan.property, "1_mark層", progress, &plan.index, {}};
    return PrepareAreas(c, kind, net);
  }
  std::set<ElementNo> hiddenElements() const {
    std::set<ElementNo> out;
    for (const auto& [no, e] : plan.doc.elementMap())
      if (!e.visible && e.group.empty()) out.insert(no);
    return out;
  }
  // The line elements a footing-slab bay is bounded by, in order, one per line.
  std::vector<ElementNo> bayLines(const LoopArea& bay) const {
    std::vector<ElementNo> out;
    for (const int src : bay.SrcIdx) {
      const ElementNo l = net.lines[static_cast<std::size_t>(src)].ElmNo;
      if (out.empty() || out.back() != l) out.push_back(l);
    }
    return out;
  }

  FollowPlan plan;
  RecordingProgress progress;
  SlabNetwork net;
};

TEST_F(SlabAreas, TwoBaysOfBeamsGiveTwoFloorAreasAndTwoFootingSlabBays) {
  beamsEverywhere();
  const std::size_t before = plan.doc.elementCount();
  ASSERT_TRUE(prepare(kFloor));
  EXPECT_EQ(net.lines.size(), 5u);
  EXPECT_EQ(net.segs.size(), 7u);
  EXPECT_EQ(net.nodes.size(), 6u);
  ASSERT_EQ(net.floorAreas.size(), 2u);
  std::vector<double> xs;
  for (const auto& a : net.floorAreas) {
    EXPECT_EQ(a.Nodes.size(), 4u);
    EXPECT_EQ(a.Used, 0);
    const auto poly = floorAreaPolygon(net, a);
    double sx = 0;
    for (std::size_t i = 0; i + 1 < poly.size(); ++i) sx += poly[i].x / 4;
    xs.push_back(sx);
  }
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 3000, 1e-6);
  EXPECT_NEAR(xs[1], 9000, 1e-6);
  // Floors draw no working copies.
  EXPECT_TRUE(net.workCopies.empty());
  EXPECT_EQ(plan.doc.elementCount(), before);

  // The same beams for a footing slab: hidden copies lengthened past the corners.
  ASSERT_TRUE(prepare(kBaseFloor));
  ASSERT_EQ(net.loops.size(), 2u);
  EXPECT_EQ(net.workCopies.size(), 7u);
  EXPECT_EQ(plan.doc.elementCount(), before + 7);
  const Element* copy = plan.doc.element(net.segs[0].ElmNo);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->visible);
  EXPECT_TRUE(copy->group.empty());
  for (const auto& bay : net.loops) {
    EXPECT_EQ(bay.ElmCount(), 4);
    EXPECT_NEAR(bay.Area, 36e6, 1);
    EXPECT_EQ(bayLines(bay).size(), 4u);
  }
  std::vector<double> cx{net.loops[0].CX, net.loops[1].CX};
  std::sort(cx.begin(), cx.end());
  EXPECT_NEAR(cx[0], 3000, 1e-6);
  EXPECT_NEAR(cx[1], 9000, 1e-6);
  ReleaseSlabNetwork(plan.doc, net);
  EXPECT_EQ(plan.doc.elementCount(), before);
  EXPECT_TRUE(hiddenElements().empty());
}

TEST_F(SlabAreas, WorkingCopiesReachOneHundredPastBothEnds) {
  const std::string g = plan.member(kBeam, plan.xLines[0], 0, 1);
  const Element* axis = nullptr;
  for (const ElementNo no : plan.doc.groupElements(g))
    if (const Element* e = plan.doc.element(no); e && e->type == ElementType::Line && e->layer == kMark1) axis = e;
  ASSERT_NE(axis, nullptr);
  net.kind = kBaseFloor;
  SlabProgress bar(progress);
  SlabAreaContext c{plan.doc, plan.property, "1_mark層", progress, &plan.index, {}};
  ASSERT_TRUE(CollectBlines(plan.doc, net, bar));
  ASSERT_TRUE(CollectBoundaryMembers(c, net, bar));
  MakeWorkCopies(plan.doc, net);
  const Element* copy = plan.doc.element(net.segs[0].ElmNo);
  ASSERT_NE(copy, nullptr);
  EXPECT_NEAR(geom::dist(copy->points[0], copy->points[1]), geom::dist(axis->points[0], axis->points[1]) + 200, 1e-6);
  EXPECT_EQ(copy->layer, kMark1);
}

TEST_F(SlabAreas, AStoreyWithoutBeamsPreparesWithNoBay) {
  for (const int kind : {kFloor, kBaseFloor}) {
    ASSERT_TRUE(prepare(kind)) << kind;
    EXPECT_EQ(net.bayCount(), 0);
    EXPECT_EQ(progress.values.back(), 100);
    EXPECT_TRUE(progress.ended);
  }
}

TEST_F(SlabAreas, WithoutGridLayersOrTheStoreyLayerThePreparationFails) {
  beamsEverywhere();
  SlabAreaContext c{plan.doc, plan.property, "9_mark層", progress, &plan.index, {}};
  EXPECT_FALSE(PrepareAreas(c, kFloor, net));
  EXPECT_TRUE(progress.ended);
  Document empty;
  SlabProgress bar(progress);
  EXPECT_FALSE(CollectBlines(empty, net, bar));
}

TEST_F(SlabAreas, ABeamEndingBetweenIntersectionsSpansOnlyThePointsItReaches) {
  beamsEverywhere();
  ASSERT_TRUE(prepare(kFloor));
  // The beam along y = 0 from x 0 to 6000 spans two nodes; the line carries three points.
  const auto& line = net.lines[static_cast<std::size_t>(net.segs[0].SrcIdx)];
  EXPECT_EQ(line.PointCount(), 3);
  EXPECT_EQ(net.segs[0].Node.size(), 2u);
  // Links are symmetric, each once.
  for (std::size_t i = 0; i < net.nodes.size(); ++i)
    for (const int l : net.nodes[i].Link) {
      const auto& back = net.nodes[static_cast<std::size_t>(l)].Link;
      EXPECT_EQ(std::count(back.begin(), back.end(), static_cast<int>(i)), 1);
    }
}

TEST_F(SlabAreas, OneBeamOverTwoSpansClosesBothBays) {
  // y = 6000 carries one beam from x 0 to 12000: it passes the middle intersection.
  plan.member(kBeam, plan.xLines[0], 0, 1);
  plan.member(kBeam, plan.xLines[0], 1, 2);
  plan.member(kBeam, plan.xLines[1], 3, 5);
  for (int i = 0; i < 3; ++i) plan.member(kBeam, plan.yLines[static_cast<std::size_t>(i)], i, i + 3);
  ASSERT_TRUE(prepare(kFloor));
  EXPECT_EQ(net.floorAreas.size(), 2u);
  ASSERT_TRUE(prepare(kBaseFloor));
  EXPECT_EQ(net.loops.size(), 2u);
}

TEST_F(SlabAreas, AnArcBeamBetweenNeighbouringPointsGetsAMiddleNode) {
  // An auxiliary arc through (0, 0) and (6000, 0) sagging to y -1000, with a beam on it, and a
  // straight beam between the same two points along y = 0.
  plan.doc.setLayerInfo(kAuxLayer, kAuxLineLayer, true, true, true);
  const double start = geom::getVectAngle({3000, 4000}, {0, 0});
  const double end = geom::getVectAngle({3000, 4000}, {6000, 0});
  const ElementNo arc = plan.doc.addArc({3000, 4000}, 5000, start, end);
  plan.doc.setUserI2(arc, 0, 5);
  plan.doc.setUserI4(arc, 2, 1);
  plan.member(kBeam, plan.xLines[0], 0, 1);
  plan.member(kBeam, arc, 0, 1);
  const std::size_t before = plan.doc.elementCount();
  ASSERT_TRUE(prepare(kFloor));
  ASSERT_EQ(net.middlePoints.size(), 1u);
  const Element* mid = plan.doc.element(net.middlePoints[0]);
  ASSERT_NE(mid, nullptr);
  EXPECT_NEAR(mid->points[0].x, 3000, 1e-6);
  EXPECT_NEAR(mid->points[0].y, -1000, 1e-6);
  EXPECT_EQ(net.segs[1].Node.size(), 3u);
  ASSERT_EQ(net.floorAreas.size(), 1u);
  EXPECT_EQ(net.floorAreas[0].Nodes.size(), 3u);
  ReleaseSlabNetwork(plan.doc, net);
  EXPECT_EQ(plan.doc.elementCount(), before);

  // The footing slab's bay: the straight beam and the arc, two entries.
  ASSERT_TRUE(prepare(kBaseFloor));
  ASSERT_EQ(net.loops.size(), 1u);
  EXPECT_EQ(net.loops[0].ElmCount(), 2);
  EXPECT_GT(net.loops[0].Area, 0);
  EXPECT_LT(net.loops[0].CY, 0);
  ReleaseSlabNetwork(plan.doc, net);
  EXPECT_EQ(plan.doc.elementCount(), before);
}

TEST_F(SlabAreas, AFootingUnderABeamIsOneSideOfTheFootingSlabBay) {
  // One bay 12000 × 6000 with no beam on x = 6000: a continuous footing runs the whole of y = 0,
  // a beam lies on it from x 6000 to 12000.
  plan.member(kAreaFoundation, plan.xLines[0], 0, 2);
  plan.member(kBeam, plan.xLines[0], 1, 2);
  plan.member(kBeam, plan.xLines[1], 3, 4);
  plan.member(kBeam, plan.xLines[1], 4, 5);
  plan.member(kBeam, plan.yLines[0], 0, 3);
  plan.member(kBeam, plan.yLines[2], 2, 5);
  ASSERT_TRUE(prepare(kBaseFloor));
  ASSERT_EQ(net.loops.size(), 1u);
  const auto& bay = net.loops[0];
  // The footing, x = 12000, the two beams of y = 6000, x = 0; the beam on the footing is not one.
  EXPECT_EQ(bay.ElmCount(), 5);
  EXPECT_EQ(std::count(bay.SegIdx.begin(), bay.SegIdx.end(), 1), 0);
  EXPECT_EQ(bayLines(bay).size(), 4u);
  EXPECT_NEAR(bay.Area, 72e6, 1);
  // Floors do not stand on continuous footings: no bay.
  ASSERT_TRUE(prepare(kFloor));
  EXPECT_EQ(net.floorAreas.size(), 0u);
}

TEST_F(SlabAreas, TheProgressWindowRunsFromZeroToOneHundredInSteps) {
  beamsEverywhere();
  ASSERT_TRUE(prepare(kBaseFloor));
  EXPECT_EQ(progress.caption, kSlabAreaCaption);
  EXPECT_FALSE(progress.open);
  ASSERT_FALSE(progress.values.empty());
  EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
  // Each value once: the bar moves only when its value changes.
  EXPECT_EQ(std::adjacent_find(progress.values.begin(), progress.values.end()), progress.values.end());
  for (const int v : {20, 50, 65, 90, 98, 100})
    EXPECT_NE(std::find(progress.values.begin(), progress.values.end(), v), progress.values.end()) << v;
  // The search itself cannot be cancelled.
  EXPECT_EQ(progress.cancellableLater, std::vector<bool>{false});
}

TEST_F(SlabAreas, ACancelEndsThePreparationAndLeavesNoTemporaryElement) {
  plan.doc.setLayerInfo(kAuxLayer, kAuxLineLayer, true, true, true);
  const ElementNo arc = plan.doc.addArc({3000, 4000}, 5000, geom::getVectAngle({3000, 4000}, {0, 0}),
                                        geom::getVectAngle({3000, 4000}, {6000, 0}));
  plan.doc.setUserI2(arc, 0, 5);
  plan.doc.setUserI4(arc, 2, 1);
  beamsEverywhere();
  plan.member(kBeam, arc, 0, 1);
  const std::size_t before = plan.doc.elementCount();
  for (const int at : {10, 50, 60}) {
    for (const int kind : {kFloor, kBaseFloor}) {
      progress.cancelAt = at;
      progress.values.clear();
      EXPECT_FALSE(prepare(kind)) << at << " " << kind;
      EXPECT_EQ(plan.doc.elementCount(), before) << at << " " << kind;
      EXPECT_TRUE(net.middlePoints.empty());
      EXPECT_TRUE(net.workCopies.empty());
      EXPECT_EQ(net.bayCount(), 0);
    }
  }
}

}  // namespace
