/*
 * Checks the plan's fixed layer scheme and what is shown through it. makePlanLayers lays out the
 * layers; the storeys refer to them by number, and showing, masking and revealing a storey work on
 * its pair of mark and element layer. The last test names the grid lines that cross a window.
 */
#include "planeditor/model/plan_layers.h"

#include <gtest/gtest.h>

#include <map>

namespace planeditor::model {
namespace {

using platform::cad::Document;

class PlanLayersTest : public ::testing::Test {
 protected:
  PlanLayersTest() {
    makePlanLayers(plan);
    // The mark layer's number must fit the second name: "2" has its mark layer at 24 + 2 = 26 and
    // its element layer at 27.
    storeys = {{"F", "F", 4, 0}, {"1", "2", 26, 3500}, {"2", "3", 28, 3500}};
  }
  Document plan;
  std::vector<Storey> storeys;
};

TEST_F(PlanLayersTest, TheSchemeHasItsFixedLayersAroundTheStoreyPairs) {
  const std::pair<int, const char*> expected[] = {
      {0, "通り芯層"}, {3, "画層区切層"}, {4, "F_mark層"}, {5, "F_element層"}, {6, "B9_mark層"},
      {23, "B1_element層"}, {24, "1_mark層"}, {183, "80_element層"}, {184, "P1_mark層"}, {194, "R_mark層"},
      {197, "PR_element層"}, {198, "部位塗り潰し層"}, {199, "参照層"}, {200, "部位ID層"}};
  for (const auto& [n, name] : expected) EXPECT_EQ(plan.layerInfo(n)->name, name) << n;
  EXPECT_FALSE(plan.layerInfo(3)->usable);
  EXPECT_FALSE(plan.layerInfo(4)->visible);
  EXPECT_TRUE(plan.layerInfo(198)->visible);
  // Past the end of the scheme a layer can still be asked for and has an empty name.
  EXPECT_EQ(plan.layerInfo(201)->name, "");
}

TEST_F(PlanLayersTest, OneStoreyIsShownAtATime) {
  auto shown = showFloorLayers(plan, storeys, 1, "B01");
  EXPECT_TRUE(shown.shown);
  EXPECT_EQ(shown.floorText, "1階/2G");
  EXPECT_TRUE(plan.layerInfo(26)->visible);
  EXPECT_TRUE(plan.layerInfo(26)->current);
  EXPECT_TRUE(plan.layerInfo(27)->visible);
  EXPECT_FALSE(plan.layerInfo(24)->visible);
  EXPECT_FALSE(plan.layerInfo(198)->visible);  // the fill layer is rebuilt per storey
  shown = showFloorLayers(plan, storeys, 2, "B01");
  EXPECT_FALSE(plan.layerInfo(26)->visible);
  EXPECT_TRUE(plan.layerInfo(28)->visible);
}

TEST_F(PlanLayersTest, AStoreyWhoseLayersAreNotNamedAfterItIsNotShown) {
  // Layer 30 exists but is named for storey 4, not 2. The names are checked, not just the number,
  // so no layer of another storey appears under this one's title.
  storeys[1].markLayer = 30;
  const auto shown = showFloorLayers(plan, storeys, 1, "B01");
  EXPECT_FALSE(shown.shown);
  EXPECT_EQ(shown.floorText, "B01");
  for (int n = 4; n < 199; ++n) EXPECT_FALSE(plan.layerInfo(n)->visible) << n;
  // An index past the three storeys is answered in the same way, without reading beyond the list.
  EXPECT_FALSE(showFloorLayers(plan, storeys, 7, "B01").shown);
}

TEST_F(PlanLayersTest, MaskLayersOfTheChoice) {
  EXPECT_EQ(maskLayers(plan, storeys, 1, {false, true, true, false, false, true, true}), (std::vector<int>{0, 1, 26, 27}));
  const auto all = maskLayers(plan, storeys, 1, {true, false, false, false, false, true, false});
  // One layer of each pair, from 4 to 196 in steps of 2: (196 - 4) / 2 + 1 = 97.
  EXPECT_EQ(all.size(), 97u);
  EXPECT_EQ(all.front(), 4);
  EXPECT_EQ(all.back(), 196);
}

TEST_F(PlanLayersTest, ASecondRevealHidesWhatTheFirstRevealed) {
  // The last flag makes the layer current, and a new element goes to the current layer. So a lies
  // on the layer of storey 1, and b and the text on that of storey 2.
  plan.setLayerInfo(26, "2_mark層", true, true, true);
  const auto a = plan.addLine({0, 0}, {1, 0});
  plan.setLayerInfo(28, "3_mark層", true, true, true);
  const auto b = plan.addLine({0, 0}, {1, 0});
  const auto text = plan.addText({0, 0}, "G1");
  for (auto no : {a, b, text}) plan.setVisible(no, false);
  FloorElementLock lock;
  lock.reveal(plan, storeys, 1, false);
  // The lock remembers what it has made visible itself, so hiding again touches nothing else.
  EXPECT_EQ(lock.revealed(), std::vector<platform::cad::ElementNo>{a});
  EXPECT_TRUE(plan.element(a)->visible);
  lock.reveal(plan, storeys, 2, false);
  EXPECT_FALSE(plan.element(a)->visible);  // not left shown
  EXPECT_TRUE(plan.element(b)->visible);
  // The text shares its layer with b but isn't revealed with it.
  EXPECT_FALSE(plan.element(text)->visible);
  lock.hide(plan);
  EXPECT_FALSE(plan.element(b)->visible);
}

}  // namespace
}  // namespace planeditor::model

namespace planeditor::model {
namespace {

TEST(GridNameLabels, LinesCrossingTheWindowAreNamedAtItsEdges) {
  platform::cad::Document plan;
  makePlanLayers(plan);
  // Layer 0 is made current so that the lines below become grid lines.
  plan.setLayerInfo(0, kGridLayer, true, true, true);
  const auto vertical = plan.addLine({500, -1000}, {500, 3000});    // upwards: named at the top
  const auto horizontal = plan.addLine({-1000, 500}, {3000, 500});  // rightwards: at the right
  plan.addLine({500, 500}, {500, 3000});                            // one end inside: none
  plan.addLine({5000, -1000}, {5000, 3000});                        // wholly outside: none
  const auto leftwards = plan.addLine({3000, 800}, {-1000, 800});   // its end needs no moving
  const std::map<platform::cad::ElementNo, std::string> names{
      {vertical, "X1"}, {horizontal, "Y1"}, {leftwards, "Y2"}};
  // A line without a name would come back as "?", so a label for one of the two unnamed lines
  // would be noticed.
  const auto labels = gridNameLabels(plan, {0, 0, 2000, 2000}, [&](platform::cad::ElementNo no) {
    const auto it = names.find(no);
    return it == names.end() ? std::string("?") : it->second;
  });
  ASSERT_EQ(labels.size(), 3u);
  EXPECT_EQ(labels[0].name, "X1");
  // The line runs on to y = 3000; the label is set where it leaves the window, at the top edge of
  // 2000.
  EXPECT_EQ(labels[0].at, (platform::cad::Point{500, 2000}));
  EXPECT_EQ(labels[0].alignment, 6);
  EXPECT_EQ(labels[1].name, "Y1");
  EXPECT_EQ(labels[1].at, (platform::cad::Point{2000, 500}));
  EXPECT_EQ(labels[1].alignment, 8);
  EXPECT_EQ(labels[2].alignment, 0);  // not the previous label's
}

}  // namespace
}  // namespace planeditor::model
