// The derived heights of column lines: high formwork and the two panel-zone depths.
#include "planeditor/calc/pillar_heights.h"

#include <gtest/gtest.h>

namespace {

using namespace planeditor::calc;

struct PanelCase {
  const char* name;
  std::vector<FramingBeam> beams;
  double all, overlap;
};

class PanelDepths : public testing::TestWithParam<PanelCase> {};

TEST_P(PanelDepths, AllAndOverlapping) {
  EXPECT_DOUBLE_EQ(panelDepthAll(GetParam().beams), GetParam().all);
  EXPECT_DOUBLE_EQ(panelDepthOverlap(GetParam().beams), GetParam().overlap);
}

// Single: |−750 − (−50)| = 700, one beam has no overlap. Two at 0: 0 down to −800 over all, the
// shared band 0 to −600. Apart (0/−300 and −1000/−1300): 1300 over all, no overlap. A beam top at
// +100 counts as 0.
INSTANTIATE_TEST_SUITE_P(Cases, PanelDepths,
                         testing::Values(PanelCase{"Single", {{-50, 700}}, 700, 0},
                                         PanelCase{"SameLevel", {{0, 600}, {0, 800}}, 800, 600},
                                         PanelCase{"Apart", {{0, 300}, {-1000, 300}}, 1300, 0},
                                         PanelCase{"AboveZero", {{100, 600}, {0, 600}}, 600, 500},
                                         PanelCase{"None", {}, 0, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(HighFormwork, AboveTheBorder) {
  EXPECT_EQ(columnHighFormwork(3000, 3000), 0);
  EXPECT_EQ(columnHighFormwork(2999, 3000), 0);
  EXPECT_EQ(columnHighFormwork(4200.5, 3500), 701);  // 700.5 half away from zero
  EXPECT_EQ(columnHighFormwork(4000, 9999), 0);      // no border set
  // Set-back column, H 3000, B 2500, L 2022: base 1000 → 2022 × 500 / 2000 = 505.5 → 506; base
  // 2600 above the border → 100 + 2022.
  EXPECT_EQ(sbColumnHighFormwork(3000, 2500, 2022, 1000), 506);
  EXPECT_EQ(sbColumnHighFormwork(3000, 2500, 2022, 2600), 2122);
  EXPECT_EQ(sbColumnHighFormwork(2000, 2500, 2022, 1000), 0);
}

}  // namespace
