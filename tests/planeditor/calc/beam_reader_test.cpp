// The completion of a beam entry: what stands at its ends, the beams crossing there, the line
// names, the slabs beside it and the continuous footing under it.
#include "planeditor/calc/beam_reader.h"

#include <gtest/gtest.h>

#include "calc_plan.h"

namespace {

using namespace tests::plancalc;

// A footing and a column at X2/Y1, a continuous footing along Y1 from X1 to X3; beams along Y1
// X1-X2 and X2-X3, along X1 and X2 from Y1 to Y2, and along Y2 from X1 through X2 to X3.
struct BeamEndsPlan : CalcPlan {
  BeamEndsPlan() {
    data.sections[model::start::kContFootingList] = {tests::members::section("N", "N1", {800, 0, 500}, 0)};
    data.sections[model::start::kContFootingList][0].text = "i";
    place(kFoundation, 2);
    place(kPillar, 2);
    lineMember(kAreaFoundation, yLines[0], 1, 3);
    beam(1, 1, 2);
    beam(1, 2, 3);
    beam(1, 1, 4, false);
    beam(2, 2, 5, false);
    beam(2, 4, 6);
  }
  // The entry of the beam starting at the intersection with that id on that line element.
  int beamFrom(ElementNo line, I4 from) {
    const auto& beams = tables.floors[0].beams;
    for (std::size_t i = 0; i < beams.size(); ++i) {
      const auto& h = beams[i].h;
      if (h.crosp1 == *tables.crospById(from) && tables.blines[static_cast<std::size_t>(h.line)].elmNo == line)
        return static_cast<int>(i);
    }
    ADD_FAILURE() << "no beam from " << from;
    return -1;
  }
  const planeditor::calc::tbl::BeamCalcEntry& completed(int i) {
    auto r = run();
    EXPECT_TRUE(planeditor::calc::completeBeam(r, 0, i));
    return tables.floors[0].beams.at(static_cast<std::size_t>(i));
  }
};

TEST(BeamReader, EndsLineNamesAndCrossingBeams) {
  BeamEndsPlan p;
  ASSERT_TRUE(p.prepare());
  const int y1a = p.beamFrom(p.yLines[0], 1), x1 = p.beamFrom(p.xLines[0], 1), x2 = p.beamFrom(p.xLines[1], 2),
            y2 = p.beamFrom(p.yLines[1], 4);
  {
    const auto& b = p.completed(y1a);
    // Its own line, then the first named line of the other family through each end.
    EXPECT_EQ(b.lineNames, (std::array<std::string, 3>{"Y1", "X1", "X2"}));
    EXPECT_EQ(b.footing, (std::array<int, 2>{-1, 0}));
    EXPECT_EQ(b.pillar, (std::array<int, 2>{-1, 0}));
    EXPECT_EQ(b.sbPillar, (std::array<int, 2>{-1, -1}));
    // X1's beam starts at the first end, X2's at the second.
    EXPECT_EQ(b.crossBeam, (std::array<int, 2>{x1, x2}));
    EXPECT_EQ(b.areaFooting, 0);
  }
  {
    const auto& b = p.completed(x2);
    EXPECT_EQ(b.lineNames, (std::array<std::string, 3>{"X2", "Y1", "Y2"}));
    // At Y1 the first Y1 beam touching X2 (the one ending there); at Y2 the beam passing it.
    EXPECT_EQ(b.crossBeam, (std::array<int, 2>{y1a, y2}));
    EXPECT_EQ(b.areaFooting, -1);
  }
}

TEST(BeamReader, SlabsBesideAndTheFootingSlabLists) {
  BeamEndsPlan p;
  ASSERT_TRUE(p.prepare());
  p.addSlab(0, 1);  // over X1-X2: left of the Y1 beam going right, right of the X1 beam going up
  const int y1a = p.beamFrom(p.yLines[0], 1), x1 = p.beamFrom(p.xLines[0], 1);
  const auto& a = p.completed(y1a);
  EXPECT_EQ(std::pair(a.leftSlab, a.rightSlab), std::pair(0, -1));
  EXPECT_EQ(std::pair(a.leftBaseSlab, a.rightBaseSlab), std::pair(-1, -1));
  EXPECT_TRUE(a.baseSlabs.empty());
  const auto& b = p.completed(x1);
  EXPECT_EQ(std::pair(b.leftSlab, b.rightSlab), std::pair(-1, 0));
}

TEST(BeamReader, ABadlyPlacedBeamIsNotCompleted) {
  BeamEndsPlan p;
  ASSERT_TRUE(p.prepare());
  p.tables.floors[0].beams[0].h.placed = false;
  auto run = p.run();
  EXPECT_FALSE(planeditor::calc::completeBeam(run, 0, 0));
  EXPECT_FALSE(planeditor::calc::completeBeam(run, 0, 9));
}

}  // namespace
