// The high formwork of a beam: level and sloped beams below, across and above the border.
#include "planeditor/calc/beam_heights.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using planeditor::calc::BeamHighFormwork;
using planeditor::calc::beamHighFormwork;

struct HighCase {
  std::string name;
  double level2;
  int beamClass;
  double border;
  BeamHighFormwork expected;
};

// A 300 × 600 beam of 6000 in a storey of 3000, its top at 0 at end 1.
// Below: the top at 3000 under the border 3100: nothing.
// Crossing: top 3000, bottom 2400, border 2800: sides 2 × 200, no bottom.
// Above: bottom 2400 over 2000: 6000, 2 × 600, bottom 6000 × 300.
// Footing: class 0 counts from the depth: top 600, bottom 0, border 100: 2 × 500, no bottom.
// SlopedAbove: tops 3000 and 2700, bottoms 2400 and 2100 over 2000: √(6000² + 300²) = 6007.5
//   → 6007; 2 × 600; 6007 × 300.
// SlopedCrossing: the top meets 2800 at 4000: ½ × 4000 × 200 = 400,000 mm² → 400 → 2 × 400,
//   height 1000; neither bottom above: no bottom.
// SlopedHalf (border 2200): 4000 × 600 + 2000 × (600 + 500) / 2 = 3,500,000 → 2 × 3500; bottom
//   end 1 is 200 above: 6007.5 × 200 / 300 = 4005.0 → 4005 × 300.
class BeamHigh : public testing::TestWithParam<HighCase> {};

TEST_P(BeamHigh, SidesAndBottom) {
  const HighCase& c = GetParam();
  const planeditor::calc::BeamHeightInput in{3000, 0, c.level2, 300, 600, c.beamClass, 6000};
  EXPECT_EQ(beamHighFormwork(in, c.border), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BeamHigh,
                         testing::Values(HighCase{"Below", 0, 1, 3100, {0, 0, 0, 0}},
                                         HighCase{"Crossing", 0, 1, 2800, {6000, 400, 0, 0}},
                                         HighCase{"Above", 0, 3, 2000, {6000, 1200, 6000, 300}},
                                         HighCase{"Footing", 0, 0, 100, {6000, 1000, 0, 0}},
                                         HighCase{"SlopedAbove", -300, 1, 2000, {6007, 1200, 6007, 300}},
                                         HighCase{"SlopedCrossing", -300, 1, 2800, {800, 1000, 0, 0}},
                                         HighCase{"SlopedHalf", -300, 1, 2200, {7000, 1000, 4005, 300}}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
