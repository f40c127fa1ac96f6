/*
 * Checks how root depths become colours: depths are gathered from the drawing's records, deepest
 * first with near-equal ones merged, and a depth's place in that list picks its colour.
 */
#include <gtest/gtest.h>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"

namespace ew = planeditor::model::earthwork;
using platform::cad::Document;

namespace {

// Makes a head with a record and no figure, enough for the depth search. Kind 30 carries its depth
// in foot, other kinds here in areaFoot.
void root(Document& doc, int kind, ew::I4 id, double depth) {
  const std::string name = ew::soilGroupName(kind, id);
  const auto head = doc.addGroupHead(name);
  ew::SoilSpartInf r;
  r.kind = static_cast<ew::I2>(kind), r.id = id;
  (kind == 30 ? r.foot.depth : r.areaFoot.depth) = depth;
  ASSERT_TRUE(ew::writeSoilUserArea(doc, head, r));
}

const std::array<ew::I4, 8> kDeep{10, 11, 12, 13, 14, 15, 16, 17};

}  // namespace

TEST(SoilDepthColors, DeepestFirstAndCloseDepthsAsOne) {
  Document doc;
  root(doc, 30, 1, 1500);
  root(doc, 31, 1, 1500.3);
  root(doc, 30, 2, 1800);
  doc.addGroupHead("34#1");  // a skimming has no depth colour
  const auto depths = ew::collectSoilDepths(doc);
  EXPECT_EQ(depths, (std::vector<double>{1800, 1500}));
  struct Case {
    double depth;
    ew::I4 color;
  };
  // 1500.3 falls on the merged 1500 at index 1, so 11; 999 matches no depth and gets the first
  // colour.
  for (const Case c : {Case{1800, 10}, Case{1500, 11}, Case{1500.3, 11}, Case{999, 10}})
    EXPECT_EQ(ew::soilDepthColor(c.depth, depths, kDeep), c.color) << c.depth;
}

TEST(SoilDepthColors, TheEighthAndShallowerShareTheLastColour) {
  Document doc;
  for (int i = 0; i < 9; ++i) root(doc, 30, i + 1, 1000 + 100 * i);
  const auto depths = ew::collectSoilDepths(doc);
  ASSERT_EQ(depths.size(), 9u);
  EXPECT_EQ(ew::soilDepthColor(1800, depths, kDeep), 10);
  EXPECT_EQ(ew::soilDepthColor(1100, depths, kDeep), 17);  // the eighth
  // Index 8 is past the eight colours, so it is held at index 7.
  EXPECT_EQ(ew::soilDepthColor(1000, depths, kDeep), 17);  // the ninth
}
