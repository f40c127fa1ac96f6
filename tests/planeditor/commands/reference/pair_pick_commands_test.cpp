// The beam conversion (104) end to end: the settings screen's round and its stored settings, the
// sample shapes of "参照設定...", the area and single picks, the closing right click with its
// messages, and the beams saved and opened again with their records.
#include "planeditor/commands/reference/pair_pick_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>

#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/pair_pick_store.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/model/reference/convert_plan.h"
#include "tests/planeditor/support/command_driver.h"

namespace planeditor::commands::reference {
namespace {

namespace cad = platform::cad;
namespace mg = model::grid;
namespace mm = model::member;
namespace mr = model::reference;
namespace pf = model::plan_files;
using cad::ElementNo;
using cad::Point;
using ::tests::planeditor::CommandDriver;
using ::tests::planeditor::QuietControl;
using ::tests::planeditor::RecordingControl;

// Warnings as "!" + text, boxes under the information icon as "i" + text.
struct PairMessages : ::tests::planeditor::RecordingMessages {
  void warn(const std::string& text) override { shown.push_back("!" + text); }
  void informNotice(const std::string& text) override { shown.push_back("i" + text); }
};
const std::string kNoAreaBox = std::string("i") + kPickNoArea;

model::start::SectionEntry beamEntry(const std::string& code, const std::string& mark, double width, double depth) {
  return model::reference::testing::ConvertPlan::beamEntry(code, mark, width, depth);
}

class BeamPick : public ::testing::Test {
 protected:
  BeamPick() {
    plan.open(editor);
    mr::initRefDrawing(editor);
    editor.curFlr = 1;
    mr::setRefCurFlr(editor, editor.currentFloor()->markLayerNo);
    hooks.control = &ref;
    hooks.pickBeam = [this](mr::PairPickForm& form) {
      forms.push_back(form);
      if (edit) edit(form);
      if (results.empty()) return static_cast<int>(kScreenCancel);
      const int r = results.front();
      results.pop_front();
      return r;
    };
    hooks.pickWall = hooks.pickBeam;
    context.reference = ::tests::planeditor::borrowed(hooks);
    registerReferenceCommands(context);
    editor.data.sections[model::start::kBmList] = {beamEntry("G", "G1", 300, 600), beamEntry("B", "B1", 300, 500)};
  }
  ~BeamPick() override {
    mg::forgetPlanGrid(editor);
    mg::forgetPlanGrid(reopened);
  }
  void makeGrid() {
    mg::BlineRecord r;
    r.xPos = {0, 6000, 12000};
    r.yPos = {0, 5000};
    r.xNames = {"X1", "X2", "X3"};
    r.yNames = {"Y1", "Y2"};
    ASSERT_TRUE(mg::planGridOps(editor).makeBline(mg::kXLine, r).ok);
  }
  ElementNo line(Point a, Point b, const std::string& layer = "BEAM") {
    const ElementNo no = editor.reference.addLine(a, b);
    editor.reference.setUserText(no, 0, layer);
    return no;
  }
  // Three beams as double lines 300 apart: two along Y1, one along X1.
  void threeBeams() {
    line({200, -150}, {5800, -150});
    line({200, 150}, {5800, 150});
    line({6200, -150}, {11800, -150});
    line({6200, 150}, {11800, 150});
    line({-150, 200}, {-150, 4800});
    line({150, 200}, {150, 4800});
  }
  void refClick(double x, double y, short button = 1) { driver.manager.commandEvent(Event::referenceClick(button, x, y)); }
  void pickAll() {
    refClick(-3000, -3000);
    refClick(15000, 8000);
    refClick(0, 0, 2);
  }
  static std::vector<std::pair<std::string, mm::SpLineInf>> beams(const cad::Document& d) {
    std::vector<std::pair<std::string, mm::SpLineInf>> out;
    for (const ElementNo head : d.groupHeads("7#")) {
      mm::SpProperty property;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(d, property, head, mm::kBeam, id) != 0) continue;
      out.emplace_back(d.element(head)->heads, property.current<mm::SpBeamInf>().Line);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
  }
  static void typeLengths(mr::PairPickForm& form) { form.lengths = {"4000", "7000"}; }

  mr::testing::RefPlan plan;
  model::EditorContext editor;
  model::EditorContext reopened;
  CommandDriver driver{editor.plan};
  RecordingControl ref;
  QuietControl planControl{1}, soil{1};
  PairMessages messages;
  CommandContext context{driver.manager, editor, planControl, soil, messages};
  ReferenceHooks hooks;
  std::deque<int> results;
  std::vector<mr::PairPickForm> forms;
  std::function<void(mr::PairPickForm&)> edit;
};

TEST_F(BeamPick, NoGridNoScreenAndCancelChangesNothing) {
  driver.start(104);
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(forms.empty());
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string("!") + kNoGridLines});
  makeGrid();
  messages.shown.clear();
  driver.start(104);
  EXPECT_FALSE(driver.running());
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(editor.dataFolder() / pf::kPickSettingsFile));
  // The screen as it loads: two entries of one width give one ticked row; both are listed.
  ASSERT_EQ(forms[0].widths.size(), 1u);
  EXPECT_EQ(forms[0].widths[0], (mr::WidthRow{300, 1, ""}));
  EXPECT_EQ(forms[0].sections, (std::vector<std::string>{"GG1 300×600", "BB1 300×500"}));
}

TEST_F(BeamPick, AreaPickMakesBeamsSavedAndReopened) {
  makeGrid();
  threeBeams();
  results = {kScreenOk};
  edit = typeLengths;
  driver.start(104);
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideStart);
  pickAll();
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(messages.shown.empty()) << "a run that went through says nothing";
  const auto made = beams(editor.plan);
  ASSERT_EQ(made.size(), 3u);
  for (const auto& [group, line] : made) {
    EXPECT_EQ(group.substr(group.find('#', 2)), "#G#G1");
    // Centred on their axes (the ends along the axis stop at the beams met).
    const auto& across = line.LineKind == -1 ? line.EndX : line.EndY;
    EXPECT_NEAR(across[0], 0, 1e-6) << group;
    EXPECT_NEAR(across[1], 0, 1e-6) << group;
  }
  EXPECT_TRUE(editor.reference.selectElements().empty());
  // The settings come back as typed (the run widened them by 1).
  pf::PickSetting stored;
  ASSERT_TRUE(pf::readPickSetting(editor.dataFolder(), mm::kBeam, 0, stored));
  EXPECT_EQ(stored.len, (std::array<double, 2>{4000, 7000}));
  ASSERT_EQ(stored.sizeRows.size(), 1u);
  EXPECT_EQ(stored.sizeRows[0].ck, 1);
  // Saved and opened again in a second editor: the beams keep their records.
  ASSERT_FALSE(model::savePlanFile(editor));
  reopened.start = editor.start;
  reopened.setStartData(editor.data);
  ASSERT_FALSE(model::readPlanData(reopened));
  EXPECT_EQ(beams(reopened.plan), made);
  // The next start shows the stored settings; the same beams again are not made twice.
  messages.shown.clear();
  edit = nullptr;
  results = {kScreenOk};
  driver.start(104);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1].lengths, (std::array<std::string, 2>{"4000", "7000"}));
  pickAll();
  EXPECT_EQ(beams(editor.plan).size(), 3u);
}

TEST_F(BeamPick, AnEmptyAreaIsToldAndTheRightButtonWithNothingPickedWaits) {
  makeGrid();
  editor.data.sections[model::start::kWalList] = {beamEntry("W", "W30", 300, 0)};
  editor.reference.attributes().lineType = 2;  // a dashed face is shown solid while picked
  threeBeams();
  const auto faces = editor.reference.elementCount();
  for (const int command : {104, 105}) {
    SCOPED_TRACE(command);
    messages.shown.clear();
    results = {kScreenOk};
    edit = typeLengths;
    driver.start(command);
    ASSERT_TRUE(driver.running());
    // An area without candidates: an information box, and the pick starts over.
    refClick(20000, 20000);
    refClick(21000, 21000);
    EXPECT_EQ(messages.shown, std::vector<std::string>{kNoAreaBox});
    EXPECT_EQ(driver.host.referenceGuide, kPickGuideFirst);
    // The first beam's faces by an area, highlighted in colour 9, solid, width 2.
    refClick(100, -1000);
    refClick(5900, 1000);
    const auto picked = editor.reference.selectElements();
    ASSERT_EQ(picked.size(), 2u);
    for (const ElementNo no : picked) EXPECT_EQ(editor.reference.look(no), (cad::Look{9, 0, 2}));
    // Both taken out again one by one: the right button then waits for a pick.
    refClick(3000, -150);
    refClick(3000, 150);
    EXPECT_TRUE(editor.reference.selectElements().empty());
    for (const ElementNo no : picked) EXPECT_FALSE(editor.reference.look(no));
    refClick(3000, 3000, 2);
    EXPECT_TRUE(driver.running());
    EXPECT_EQ(messages.shown, std::vector<std::string>{kNoAreaBox});
    // A single pick after it is shown the same way; Esc ends with nothing made.
    refClick(3000, -150);
    ASSERT_EQ(editor.reference.selectElements().size(), 1u);
    EXPECT_EQ(editor.reference.look(editor.reference.selectElements()[0]), (cad::Look{9, 0, 2}));
    driver.escape();
    EXPECT_FALSE(driver.running());
    EXPECT_FALSE(editor.reference.hasLooks());
  }
  EXPECT_TRUE(beams(editor.plan).empty());
  EXPECT_TRUE(editor.plan.groupHeads("8#").empty());
  EXPECT_EQ(editor.reference.elementCount(), faces);
}

// The closing messages of a run: none when it went through; for walls a wall the member model
// refused is told, and a run where no outline came to the placement is a failure. A beam that
// stands there already is no failure.
TEST_F(BeamPick, TheRunTellsOnlyRefusalsAndAWallRunWithoutPlacement) {
  makeGrid();
  editor.data.sections[model::start::kWalList] = {beamEntry("W", "W30", 300, 0)};
  threeBeams();
  // Faces along no grid line: nothing of them comes to the placement.
  line({6200, 2350}, {11800, 2350});
  line({6200, 2650}, {11800, 2650});
  struct Case {
    int command;
    bool again;  // the same faces a second time: the members stand there already
    std::vector<std::string> told;
  };
  const std::string failed = std::string("!") + kPairRunFailed;
  for (const Case& c : {Case{104, false, {}}, Case{104, true, {}}, Case{105, false, {}},
                        Case{105, true, {std::string("i") + kPairFailedPlaces}}}) {
    SCOPED_TRACE(c.command * 10 + c.again);
    messages.shown.clear();
    results = {kScreenOk};
    edit = typeLengths;
    driver.start(c.command);
    refClick(-3000, -3000);
    refClick(13000, 1000);
    refClick(0, 0, 2);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(messages.shown, c.told);
  }
  EXPECT_EQ(beams(editor.plan).size(), 2u);
  EXPECT_EQ(editor.plan.groupHeads("8#").size(), 2u);
  for (const auto& [command, told] : {std::pair{104, std::vector<std::string>{}}, std::pair{105, std::vector{failed}}}) {
    SCOPED_TRACE(command);
    messages.shown.clear();
    results = {kScreenOk};
    driver.start(command);
    refClick(6100, 2000);
    refClick(11900, 3000);
    ASSERT_EQ(editor.reference.selectElements().size(), 2u);
    refClick(0, 0, 2);
    EXPECT_FALSE(driver.running());
    EXPECT_EQ(messages.shown, told);
  }
}

// Two polylines as sample shapes give their attributes to the rules, but no size.
TEST_F(BeamPick, PolylineSamplesGiveTheirAttributesOnly) {
  makeGrid();
  editor.data.sections[model::start::kWalList] = {beamEntry("W", "W30", 300, 0)};
  auto& r = editor.reference;
  r.attributes().lineColor = 2;
  r.attributes().lineWidth = 3;
  const ElementNo p1 = r.addPoly({{0, 1000}, {5000, 1000}, {5000, 1300}, {0, 1300}}, true);
  r.setUserText(p1, 0, "P1");
  r.attributes().lineColor = 4;
  r.attributes().lineWidth = 0;
  const ElementNo p2 = r.addPoly({{0, 3000}, {4000, 3000}, {4000, 3300}, {0, 3300}}, true);
  r.setUserText(p2, 0, "P2");
  for (const int command : {104, 105}) {
    SCOPED_TRACE(command);
    forms.clear();
    messages.shown.clear();
    results = {kScreenRefSet, kScreenCancel};
    driver.start(command);
    EXPECT_EQ(messages.shown, std::vector<std::string>{std::string("i") + kPairSampleInfo});
    refClick(2000, 1000);
    EXPECT_EQ(r.look(p1), (cad::Look{14, 0, 3}));
    refClick(2000, 3000);
    EXPECT_EQ(r.look(p1), (cad::Look{9, 0, 2}));
    EXPECT_EQ(r.look(p2), (cad::Look{9, 0, 2}));
    refClick(0, 0, 2);
    ASSERT_EQ(forms.size(), 2u);
    const mr::PairPickForm& grown = forms[1];
    EXPECT_EQ(grown.colourList, (std::vector<int>{3, 5}));
    EXPECT_EQ(grown.widthList, (std::vector<std::string>{"3", "1"}));
    EXPECT_EQ(grown.layerList, (std::vector<std::string>{"P1", "P2"}));
    EXPECT_EQ(grown.lengths, forms[0].lengths) << "no length from polylines";
    EXPECT_EQ(grown.widths, forms[0].widths) << "no width row from polylines";
    EXPECT_EQ(grown.undefinedText, forms[0].undefinedText);
    EXPECT_FALSE(driver.running());
    EXPECT_FALSE(r.hasLooks());
  }
}

TEST_F(BeamPick, SamplesGrowTheRulesAndOneElementIsRefused) {
  makeGrid();
  editor.reference.attributes().lineWidth = 0;  // a width 0 counts as 1
  const ElementNo a = line({0, 1000}, {5000, 1000}, "B1");
  editor.reference.attributes().lineWidth = 1;
  const ElementNo b = line({100, 1250}, {4900, 1250}, "B2");
  results = {kScreenRefSet, kScreenOk};
  driver.start(104);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string("i") + kPairSampleInfo});
  EXPECT_EQ(driver.host.referenceGuide, kPairSampleGuide);
  refClick(2000, 1000);
  refClick(2000, 1000);  // the same line twice adds nothing
  refClick(2000, 1250);
  refClick(0, 0, 2);
  ASSERT_EQ(forms.size(), 2u);
  const mr::PairPickForm& grown = forms[1];
  EXPECT_EQ(grown.lengths, (std::array<std::string, 2>{"4800", "5000"}));
  ASSERT_EQ(grown.widths.size(), 2u);
  EXPECT_EQ(grown.widths[1], (mr::WidthRow{250, 1, "未"}));
  EXPECT_EQ(grown.layerList, (std::vector<std::string>{"B1", "B2"}));
  EXPECT_EQ(grown.widthList, (std::vector<std::string>{"1"}));
  EXPECT_EQ(grown.undefinedText, "250");
  // One element picked alone: refused, nothing made.
  messages.shown.clear();
  refClick(2000, 1000, 2);
  EXPECT_EQ(editor.reference.selectElements(), std::vector<ElementNo>{a});
  refClick(0, 0, 2);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{std::string("!") + kPairTooFew, std::string("!") + kPairRunFailed}));
  EXPECT_TRUE(beams(editor.plan).empty());
  (void)b;
}

TEST_F(BeamPick, StoredRecordBoundsAndTheRunWithoutTheScreen) {
  editor.data.sections[model::start::kBmList] = {beamEntry("G", "G1", 300, 600), beamEntry("G", "G2", 400, 700)};
  mr::PairPickRecord r;
  r.length = {2000, 6000};
  r.widths = {{300, 1, ""}, {400, 0, ""}};
  r.layers = {"B1"};
  r.pattern = 1;
  r.sectionListPos = 1;
  pf::PickSetting s;
  ASSERT_TRUE(pf::storedFromRecord(r, s));
  ASSERT_TRUE(pf::savePickSetting(editor.dataFolder(), 7, 0, s));
  mr::PairPickRecord read;
  const auto run = pf::storedPairSettings(editor, 7, &read);
  ASSERT_TRUE(run);
  EXPECT_DOUBLE_EQ(run->lengthFrom, 2000) << "the run without the screen keeps the stored range";
  EXPECT_DOUBLE_EQ(run->lengthTo, 6000);
  EXPECT_EQ(run->convert.chosen, 1);
  EXPECT_EQ(read.layers, std::vector<std::string>{"B1"});
  // Lists over their bounds are neither stored nor read.
  mr::PairPickRecord big = r;
  big.colours.assign(33, 1);
  EXPECT_FALSE(pf::storedFromRecord(big, s));
  s.colorList.assign(33, 1);
  EXPECT_FALSE(pf::recordFromStored(s, read));
  // A damaged file: no settings, the screen keeps its defaults.
  {
    std::ofstream damaged(editor.dataFolder() / pf::kPickSettingsFile, std::ios::trunc);
    damaged << "[SpPickTempSetting]\r\nPkBmLen=abc,1\r\n";
  }
  EXPECT_FALSE(pf::storedPairSettings(editor, 7));
}

}  // namespace
}  // namespace planeditor::commands::reference
