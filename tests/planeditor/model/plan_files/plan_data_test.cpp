/*
 * Opens and saves a whole plan in a temporary tree with a "sys" folder and a plan folder "B01",
 * and checks what comes back in a second EditorContext. The order is open() to fill the context,
 * openDrawing when a saved drawing exists, openPlanData, the edits, and then savePlan.
 * openPlanData and savePlan return nothing on success and a message on failure, hence the
 * ASSERT_FALSE around them. The grid and the settings are released by the forget functions while
 * their context still exists.
 */
#include "planeditor/model/plan_files/plan_data.h"

#include <gtest/gtest.h>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/container.h"
#include "platform/config/ini_file.h"

namespace planeditor::model::plan_files {
namespace {

namespace fs = std::filesystem;
namespace mg = model::grid;

class PlanDataTest : public ::testing::Test {
 protected:
  PlanDataTest() {
    root = fs::temp_directory_path() / ("plan_data_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "sys");
    fs::create_directories(root / "B01");
  }
  ~PlanDataTest() override { fs::remove_all(root); }
  // Prepares the context in memory and reads no drawing. The layers must be made first, because
  // the floors take their layer numbers from layerInfo, whose result is dereferenced without a
  // check.
  void open(model::EditorContext& c) {
    c.start = {(root / "sys").string(), (root / "B01").string(), "B01"};
    model::makePlanLayers(c.plan);
    model::start::StartData data;
    data.floors = {{"F", "1", c.plan.layerInfo("1_mark層")->number, 1500},
                   {"1", "2", c.plan.layerInfo("2_mark層")->number, 3500}};
    c.setStartData(data);
  }
  fs::path root;
};

TEST_F(PlanDataTest, ASavedPlanReopensWithTheSameGridNamesPointsAndHiddenStates) {
  model::EditorContext first;
  open(first);
  ASSERT_FALSE(openPlanData(first));
  EXPECT_TRUE(fs::exists(root / "sys" / fs::u8path(kMasterSettingsFile)));
  EXPECT_TRUE(fs::exists(root / "B01" / "B01.ini"));
  mg::GridOps& ops = mg::planGridOps(first);
  mg::BlineRecord r;
  // The number of names must match the positions: three along x, two along y.
  r.xPos = {0, 6000, 12000};
  r.yPos = {0, 5000};
  r.xNames = {"X1", "X2", "X3"};
  r.yNames = {"Y1", "Y2"};
  ASSERT_TRUE(ops.makeBline(mg::kXLine, r).ok);
  mg::BlineRecord line;
  // The line runs at y 2500 from 1000 before the first x position to 1000 past the last, so it
  // crosses the grid lines at 0, 6000 and 12000. The crossing at 6000 is looked up again after
  // reopening.
  line.endX = {-1000, 13000};
  line.endY = {2500, 2500};
  int kind = mg::kAuxAlongX;
  platform::cad::ElementNo aux = 0;
  ASSERT_EQ(ops.makeHline(kind, line, aux), 0);
  ASSERT_TRUE(ops.makeBlineName(ops.getBlineInf(aux)->id, kind, "h1"));
  // The hidden state is set with this floor current, so the second context must switch to the same
  // floor before it asks for the state.
  first.curFlr = 1;
  std::vector<bool> hide{true};
  // With the third argument true the call applies the states in hide; further down, with false, it
  // fills the vector it is given.
  ASSERT_TRUE(ops.setHlineDisp(mg::currentFloor(first), {aux}, true, hide, true));
  ops.model().kubun = {{1, 0, 3000, 0, "A1"}};
  ASSERT_FALSE(savePlan(first));
  // Copied after savePlan, so the comparison includes whatever saving itself puts into the
  // document area.
  const platform::cad::ByteArea savedArea = first.plan.documentArea();
  const mg::GridModel savedModel = ops.model();

  model::EditorContext second;
  open(second);
  // The drawing has to be loaded before openPlanData, which takes the grid from the document area.
  platform::cad::openDrawing(second.plan, second.planFile());
  ASSERT_FALSE(openPlanData(second));
  EXPECT_EQ(second.plan.documentArea(), savedArea);
  mg::GridModel reopened = mg::planGrid(second).model;
  // The version text is cleared on both sides and the point counter is taken over from the
  // reopened model, so these two fields do not decide the comparison.
  reopened.version.clear();
  mg::GridModel expected = savedModel;
  expected.version.clear();
  expected.pointCounter = reopened.pointCounter;
  EXPECT_EQ(reopened, expected);
  mg::GridOps& again = mg::planGridOps(second);
  // aux is an element number of the first drawing, so the line is found again by its kind and
  // number.
  EXPECT_EQ(again.getBlineInf(again.findBline(mg::kAuxAlongX, 1))->name, "h1");
  EXPECT_TRUE(again.getCrospAtPoint({6000, 2500}));
  second.curFlr = 1;
  std::vector<bool> states;
  ASSERT_TRUE(again.setHlineDisp(mg::currentFloor(second), {again.findBline(mg::kAuxAlongX, 1)}, false, states, true));
  EXPECT_TRUE(states[0]);
  mg::forgetPlanGrid(first);
  mg::forgetPlanGrid(second);
  forgetPlanSettings(first);
  forgetPlanSettings(second);
}

TEST_F(PlanDataTest, TheLevelLabelsComeBackOnlyWhenThePlanAndItsReferenceDrawingAreSaved) {
  struct Case {
    const char* what;
    const char* blocked;  // a folder stands at this file's name
    bool saved;
  } cases[] = {{"saved", nullptr, true}, {"plan not saved", "B01.dav", false}, {"reference not saved", "B01_refdata.sys", false}};
  for (const Case& c : cases) {
    // The plan folder is made anew for each case; otherwise a plan saved by one case, or the
    // folder that blocks a file, would reach the next.
    fs::remove_all(root / "B01");
    fs::create_directories(root / "B01");
    model::EditorContext context;
    open(context);
    ASSERT_FALSE(openPlanData(context)) << c.what;
    // Made after openPlanData, so that it is the save that meets a folder where it wants to write
    // a file.
    if (c.blocked) fs::create_directories(root / "B01" / c.blocked);
    context.levelDisp = true;
    EXPECT_EQ(!savePlan(context), c.saved) << c.what;
    // The flag was set just before the save. It stays set when both files are written and is off
    // after either one fails.
    EXPECT_EQ(context.levelDisp, c.saved) << c.what;
    forgetPlanSettings(context);
  }
}

TEST_F(PlanDataTest, TheSavedPlanSettingsAreTheDisplaySettingsFromTheStart) {
  {
    // The first opening creates B01.ini. This context ends with the block, before the file is
    // edited, so the values checked below can come from nowhere but the file.
    model::EditorContext first;
    open(first);
    ASSERT_FALSE(openPlanData(first));
    forgetPlanSettings(first);
    mg::forgetPlanGrid(first);
  }
  const platform::config::IniFile ini(root / "B01" / "B01.ini");
  ini.write("Draw", "Size", "1");
  ini.write("Draw", "Scale", "20");
  ini.write("BaseLine", "PointSize", "9");
  ini.write("KeyValue", "EnterKey", "1");
  ini.write("FS", "LEVEL", "-450");
  ini.write("DispCol", "PdispBeam", "0");
  ini.write("DispCol", "PdispPillar", "1");
  model::EditorContext c;
  open(c);
  ASSERT_FALSE(openPlanData(c));
  EXPECT_EQ(c.dispSet.paperSize, 1);
  EXPECT_EQ(c.dispSet.scale, 20);
  EXPECT_EQ(c.dispSet.pointSize, 9);
  EXPECT_EQ(c.dispSet.enterKey, 1);
  EXPECT_EQ(c.dispSet.fsLevel, -450);
  // A 0 in the file becomes false and a 1 becomes true in the map, which is keyed by the name of
  // the ini key.
  EXPECT_FALSE(c.dispSet.fillSwitches.at("PdispBeam"));
  EXPECT_TRUE(c.dispSet.fillSwitches.at("PdispPillar"));
  // Saving the confirm key writes back the paper and scale the plan was set up with.
  ASSERT_FALSE(model::saveCurSetting(c));
  EXPECT_EQ(ini.readString("Draw", "Size"), "1");
  EXPECT_EQ(ini.readString("Draw", "Scale"), "20");
  mg::forgetPlanGrid(c);
  forgetPlanSettings(c);
}

TEST_F(PlanDataTest, ADamagedHeaderIsRefusedAndTheFileLeftAlone) {
  model::EditorContext c;
  open(c);
  // Ten bytes, a 16-bit 3 followed by a real number, that openPlanData does not accept as a grid
  // header.
  platform::cad::ByteArea junk;
  junk.setI2(0, 3);
  junk.setR8(2, 1.5);
  c.plan.setDocumentArea(junk);
  EXPECT_EQ(openPlanData(c), std::string(mg::kInvalidGridHeader));
  // The refusal must come before anything is put into the model, which stays empty.
  EXPECT_TRUE(mg::planGrid(c).model.x.empty());
  mg::forgetPlanGrid(c);
  forgetPlanSettings(c);
}

}  // namespace
}  // namespace planeditor::model::plan_files
