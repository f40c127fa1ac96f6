/*
 * Tests the drawing that lies under the plan as a reference: its layers, one for each possible
 * storey, the switch between storeys, and saving and loading. Storeys are matched by name, from
 * the plan's mark layer to the reference layer of the same name. Each test opens its plan in a
 * temporary folder, and initRefDrawing or openPlanData has to run before a storey is shown.
 * Functions that can fail return an optional message, so a false result means success.
 */
#include "planeditor/model/reference/reference_drawing.h"

#include <gtest/gtest.h>

#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/reference/ref_import.h"
#include "platform/cad/container.h"
#include "tests/planeditor/model/reference/ref_support.h"

namespace planeditor::model::reference {
namespace {

namespace fs = std::filesystem;
using testing::dxfEntities;
using testing::dxfLine;
using testing::RefPlan;

// Gives -1 for a name that is not in the table, so showFloor must be called with a storey the plan
// has.
int floorIndex(const EditorContext& c, const std::string& name) {
  for (std::size_t i = 0; i < c.data.floors.size(); ++i)
    if (c.data.floors[i].floorName == name) return static_cast<int>(i);
  return -1;
}

void showFloor(EditorContext& c, const std::string& name) {
  c.curFlr = floorIndex(c, name);
  // A failed assertion here leaves only this helper; the calling test is marked as failed but runs
  // on.
  ASSERT_TRUE(setRefCurFlr(c, c.currentFloor()->markLayerNo));
}

TEST(ReferenceDrawing, APlanWithoutItsFileOpensWith97EmptyHiddenLayersOnBlack) {
  RefPlan plan;
  EditorContext c;
  plan.open(c);
  EXPECT_FALSE(initRefDrawing(c));
  EXPECT_EQ(c.reference.elementCount(), 0u);
  EXPECT_EQ(refBackground(c), 0x000000u);
  // Layer numbers run upwards through the building: B9 to B1 are 1 to 9, so B3 is 10 - 3 = 7, and
  // storeys 1 to 80 are 10 to 89, so storey 80 is 9 + 80 = 89. After PR at 96 the names are empty.
  const std::pair<int, const char*> named[] = {{0, "F"}, {1, "B9"}, {9, "B1"}, {10, "1"}, {89, "80"},
                                               {90, "P1"}, {94, "P5"}, {95, "R"}, {96, "PR"}};
  for (const auto& [n, name] : named) {
    const auto info = c.reference.layerInfo(n);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, name);
    EXPECT_FALSE(info->visible);
    EXPECT_TRUE(info->usable);
  }
  EXPECT_EQ(c.reference.layerInfo(97)->name, "");
  EXPECT_EQ(c.reference.drawArea(), c.plan.drawArea());
}

TEST(ReferenceDrawing, EachStoreyMapsToTheLayerOfItsOwnName) {
  RefPlan plan;
  EditorContext c;
  plan.open(c);
  initRefDrawing(c);
  const std::pair<const char*, int> cases[] = {{"F", 0}, {"1", 10}, {"B3", 7}, {"R", 95}, {"PR", 96}};
  for (const auto& [floor, layer] : cases) {
    SCOPED_TRACE(floor);
    // The plan's layer numbers differ from the reference drawing's, so the number is looked up by
    // the mark layer's name first.
    const auto mapped = getRefLayerNo(c, c.plan.layerInfo(markLayerName(floor))->number);
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->number, layer);
    EXPECT_EQ(mapped->name, floor);
  }
  // Layers that name no storey map to nothing.
  EXPECT_FALSE(getRefLayerNo(c, c.plan.layerInfo(kGridLayer)->number));
  EXPECT_FALSE(getRefLayerNo(c, 255));
}

TEST(ReferenceDrawing, SwitchingToB3ShowsOnlyItsLayerAndSearchesStayOnIt) {
  RefPlan plan;
  EditorContext c;
  plan.open(c);
  initRefDrawing(c);
  // Making the layer current is what sends the next line to it. Both lines have the same ends, so
  // only their layers tell them apart.
  c.reference.setLayerInfo(0, "F", true, true, true);
  const auto onF = c.reference.addLine({0, 0}, {10, 0});
  c.reference.setLayerInfo(7, "B3", true, true, true);
  const auto onB3 = c.reference.addLine({0, 0}, {10, 0});
  showFloor(c, "B3");
  for (int n = 0; n < platform::cad::kLayerCount; ++n) {
    const auto info = c.reference.layerInfo(n);
    EXPECT_EQ(info->visible, n == 7) << n;
    EXPECT_EQ(info->current, n == 7) << n;
  }
  // Any earlier mask is cleared so that the layer condition alone decides what is found.
  c.reference.clearElementMask();
  ASSERT_TRUE(setRefSearchLayer(c));
  EXPECT_EQ(c.reference.maskedElements(), std::vector<platform::cad::ElementNo>{onB3});
  (void)onF;
}

// A new context starts in mode 0, the plan alone, and the fourth step wraps from 3 back to it.
TEST(ReferenceDrawing, FourLayoutStepsComeBackToThePlanAlone) {
  EditorContext c;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) seen.push_back(chgRefDispMode(c));
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
}

TEST(ReferenceDrawing, DrawingAndBackgroundSurviveTheSaveAndReopen) {
  RefPlan plan;
  {
    // This context ends with the block, so the second one can know the line and the background
    // only from the saved files.
    EditorContext c;
    plan.open(c);
    ASSERT_FALSE(plan_files::openPlanData(c));
    showFloor(c, "1");
    c.reference.addLine({0, 0}, {500, 0});
    setRefBackground(c, 0x336699);
    ASSERT_FALSE(plan_files::savePlan(c));
  }
  EXPECT_TRUE(fs::exists(plan.root / "P01" / fs::u8path("P01_refdata.sys")));
  EditorContext c;
  plan.open(c);
  ASSERT_FALSE(plan_files::openPlanData(c));
  EXPECT_EQ(refBackground(c), 0x336699u);
  // Storey 1 has reference layer 10, so the line must come back on that layer.
  EXPECT_EQ(c.reference.layerElements(10).size(), 1u);
}

TEST(ReferenceDrawing, AnUnreadableFileIsNamedKeptAndNotOverwrittenByAnEmptyDrawing) {
  RefPlan plan;
  const fs::path file = plan.root / "P01" / fs::u8path("P01_refdata.sys");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // drawing is opened.
  std::ofstream(file, std::ios::binary) << "not a drawing";
  EditorContext c;
  plan.open(c);
  const auto message = initRefDrawing(c);
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("P01_refdata.sys"), std::string::npos);
  EXPECT_EQ(c.reference.elementCount(), 0u);
  EXPECT_EQ(c.reference.layerInfo(96)->name, "PR");
  // Saving reports no error here although it writes nothing; the bytes read back below are what
  // proves that the file was left alone.
  EXPECT_FALSE(saveRefDrawing(c));
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a drawing");
  // Once the drawing holds something it is written; the damaged file stays as the backup.
  showFloor(c, "1");
  c.reference.addLine({0, 0}, {500, 0});
  EXPECT_FALSE(saveRefDrawing(c));
  EXPECT_TRUE(fs::exists(platform::cad::backupPathOf(file)));
  // A fresh context reads the file anew: no message and one element show that a readable drawing
  // has taken the place of the damaged one.
  EditorContext again;
  plan.open(again);
  EXPECT_FALSE(initRefDrawing(again));
  EXPECT_EQ(again.reference.elementCount(), 1u);
}

}  // namespace
}  // namespace planeditor::model::reference
