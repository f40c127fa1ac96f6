/*
 * Runs an editor context through start-up, reading, saving and the first view of a plan kept in a
 * temporary folder, then checks the group names that tie drawing elements to members. The fixture
 * writes the plan data and makes the layers of both drawings, so a test can read, draw and save at
 * once. Reading and saving a plan answer with an optional message, and an empty one means success.
 * The member test needs no folder and builds its own document.
 */
#include "planeditor/model/editor_context.h"

#include <gtest/gtest.h>

#include <fstream>

#include "planeditor/model/members.h"
#include "platform/cad/container.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/temp_dir.h"

namespace planeditor::model {
namespace {

namespace fs = std::filesystem;

class EditorContextTest : public ::testing::Test {
 protected:
  EditorContextTest() {
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    makePlanLayers(context_.plan);
    makeSoilLayers(context_.soil);
  }
  // Declared first and so destroyed last: the directory outlives the context that works in it.
  tests::TempDir dir_;
  fs::path folder_;
  EditorContext context_;
};

TEST_F(EditorContextTest, TheStartFilesReadAgainstTheLayersOfBothDrawings) {
  const auto read = readStartData(context_.dataFolder(), context_.layerLookup());
  ASSERT_TRUE(std::holds_alternative<StartRead>(read));
  context_.setStartData(std::get<StartRead>(read).data);
  ASSERT_EQ(context_.storeys().size(), 4u);
  EXPECT_EQ(context_.storeys()[3].levelName, "R");
  // The layer number is looked up by name in the soil drawing, so the soil layers have to exist
  // before the start files are read.
  EXPECT_EQ(context_.data.soilFloors[3].layerNo, context_.soil.layerInfo("R")->number);
  EXPECT_EQ(context_.currentFloor()->vertName, "F");
  EXPECT_EQ(context_.soil.layerInfo("end_soil層")->number, 112);
  EXPECT_EQ(context_.soil.layerInfo("土工事寸法層")->number, 113);
}

TEST_F(EditorContextTest, APlanWithoutItsDrawingStartsEmptyAndSavesAsPlanNameDotDav) {
  EXPECT_EQ(readPlanData(context_), std::nullopt);
  EXPECT_EQ(context_.plan.elementCount(), 0u);
  context_.plan.addLine({0, 0}, {1000, 0});
  EXPECT_EQ(savePlanFile(context_), std::nullopt);
  EXPECT_TRUE(fs::exists(folder_ / "B01.dav"));
  // A second context given the same start data has to get the line from the file, not from memory.
  EditorContext again;
  again.start = context_.start;
  EXPECT_EQ(readPlanData(again), std::nullopt);
  EXPECT_EQ(again.plan.elementCount(), 1u);
}

TEST_F(EditorContextTest, AnUnreadableDrawingIsReportedAndLeftAsItWas) {
  { std::ofstream(folder_ / "B01.dav", std::ios::binary) << "not a drawing"; }
  // The block above has closed its stream, so this is the size of the finished file.
  const auto before = fs::file_size(folder_ / "B01.dav");
  const auto message = readPlanData(context_);
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find(platform::cad::kInvalidDrawingFile), std::string::npos) << *message;
  EXPECT_EQ(fs::file_size(folder_ / "B01.dav"), before);
  EXPECT_EQ(context_.plan.layerInfo(kGridLayer)->number, 0);  // the document stays as it was
}

TEST_F(EditorContextTest, AFailedSaveNamesTheReason) {
  context_.start.dataPath = (dir_.path() / "missing").string();
  EXPECT_TRUE(savePlanFile(context_).has_value());
}

TEST_F(EditorContextTest, TheInitialViewTakesPaperAndScale) {
  EXPECT_TRUE(setInitialView(context_));
  EXPECT_EQ(context_.plan.drawArea().area, (platform::cad::Rect{0, 0, 42000, 29700}));
  EXPECT_EQ(context_.plan.paletteColor(kColBack), context_.dispSet.colors[kColBack]);
  context_.dispSet.scale = 23;
  // With scale 23 the call answers false, and putType[6] reads 2 afterwards.
  EXPECT_FALSE(setInitialView(context_));
  EXPECT_EQ(context_.frame.putType[6], 2);
}

TEST(Members, GroupNamesSplitAndLeadToTheMember) {
  EXPECT_EQ(spGroupName(5, 12, "C", "1"), "5#12#C#1");
  EXPECT_EQ(spGroupName(11, 3, "", ""), "11#3#開口");
  EXPECT_EQ(spGroupName(14, 3, "", ""), "14#3#");
  const auto n = splitSpGroupName("7#42#G#1");
  ASSERT_TRUE(n.has_value());
  EXPECT_EQ(n->kind, 7);
  EXPECT_EQ(n->id, 42);
  EXPECT_EQ(splitSpGroupName("x#1"), std::nullopt);
  EXPECT_EQ(splitSpGroupName("7"), std::nullopt);

  platform::cad::Document plan;
  makePlanLayers(plan);
  const auto head = plan.addGroupHead("5#12#C#1");
  plan.setCurrentGroup("5#12#C#1");
  // The head was added before this layer was set, yet the record found through the text has to
  // report layer 24.
  plan.setLayerInfo(24, "1_mark層", true, true, true);
  const auto text = plan.addText({0, 0}, "C1");
  plan.setUserI2(text, kMemberKindOffset, 5);
  plan.setUserI4(text, kMemberIdOffset, 12);
  plan.setCurrentGroup("");
  const auto byElement = getSpartInf(plan, text);
  ASSERT_TRUE(byElement.has_value());
  EXPECT_EQ(byElement->element, head);
  EXPECT_EQ(byElement->symbol, "1");
  EXPECT_EQ(byElement->layer, 24);
  // Element 0 means no element is given, and the member is searched by kind and id instead.
  const auto byId = getSpartInf(plan, 0, 5, 12);
  ASSERT_TRUE(byId.has_value());
  EXPECT_EQ(byId->group, "5#12#C#1");
  EXPECT_EQ(getSpartInf(plan, 0, 5, 13), std::nullopt);
}

}  // namespace
}  // namespace planeditor::model
