#include "planeditor/commands/reference/line_pick_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_records.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/grid/kubun_area.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/container.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/model/reference/ref_support.h"
#include "tests/planeditor/support/command_driver.h"

namespace planeditor::commands::reference {
namespace {

namespace cad = platform::cad;
namespace mg = model::grid;
namespace mr = model::reference;
namespace pf = model::plan_files;
namespace geom = cad::geom;
using cad::ElementNo;
using cad::Point;
using ::tests::planeditor::CommandDriver;
using ::tests::planeditor::QuietControl;
using ::tests::planeditor::RecordingControl;

// Message boxes that record their texts and answer the questions in turn.
struct AnsweringMessages : ::tests::planeditor::Answering<::tests::planeditor::RecordingMessages> {
  void warn(const std::string& text) override { shown.push_back(text); }
  void informNotice(const std::string& text) override { shown.push_back("(i)" + text); }
};

class LinePick : public ::testing::Test {
 protected:
  LinePick() {
    plan.open(editor);
    mr::initRefDrawing(editor);
    floor("1");
    hooks.control = &ref;
    const auto screen = [this](mr::LinePickForm& form) {
      forms.push_back(form);
      if (edit) edit(form);
      if (results.empty()) return static_cast<int>(kScreenCancel);
      const int r = results.front();
      results.pop_front();
      return r;
    };
    hooks.pickBaseLine = screen;
    hooks.pickFreeLine = screen;
    context.reference = ::tests::planeditor::borrowed(hooks);
    registerReferenceCommands(context);
  }
  ~LinePick() override { mg::forgetPlanGrid(editor); }
  void floor(const std::string& name) { mr::testing::showStorey(editor, name); }
  ElementNo line(Point a, Point b, const std::string& layer = "CEN") { return mr::testing::sourceLine(editor, a, b, layer); }
  void refClick(double x, double y, short button = 1) { driver.manager.commandEvent(Event::referenceClick(button, x, y)); }
  // An area pick from corner to corner, then the closing right click.
  void pickArea(Point a, Point b) {
    refClick(a.x, a.y);
    refClick(b.x, b.y);
    refClick(0, 0, 2);
  }
  void makeGrid(std::vector<double> xs, std::vector<double> ys) {
    mg::BlineRecord r;
    for (std::size_t i = 0; i < xs.size(); ++i) r.xNames.push_back("G" + std::to_string(i + 1));
    for (std::size_t i = 0; i < ys.size(); ++i) r.yNames.push_back("H" + std::to_string(i + 1));
    r.xPos = std::move(xs);
    r.yPos = std::move(ys);
    ASSERT_TRUE(mg::planGridOps(editor).makeBline(mg::kXLine, r).ok);
  }
  void expectGridOfImported(const char* name, const std::string& text);
  std::vector<mg::BlineEntry> gridX() { return mg::planGrid(editor).model.x; }
  std::vector<mg::BlineEntry> gridY() { return mg::planGrid(editor).model.y; }
  std::vector<ElementNo> auxLines() {
    const auto layer = editor.plan.layerInfo(std::string(model::kAuxLayer));
    return editor.plan.layerElements(layer->number);
  }
  const cad::Element& planElement(ElementNo no) { return *editor.plan.element(no); }

  mr::testing::RefPlan plan;
  model::EditorContext editor;
  CommandDriver driver{editor.plan};
  RecordingControl ref;
  QuietControl planControl{1}, soil{1};
  AnsweringMessages messages;
  CommandContext context{driver.manager, editor, planControl, soil, messages};
  ReferenceHooks hooks;
  std::deque<int> results;
  std::vector<mr::LinePickForm> forms;
  std::function<void(mr::LinePickForm&)> edit;
};

// --- 100: the grid from picked lines ------------------------------------------------------------

TEST_F(LinePick, PickedLinesGiveTheNamedGridInPlaceOfThePlan) {
  for (const double x : {0.0, 6000.0, 12000.0}) line({x, -500}, {x, 8500});
  for (const double y : {0.0, 8000.0}) line({-500, y}, {12500, y});
  line({0, 0}, {3000, 2000});  // slanting: not picked
  results = {kScreenOk};
  driver.start(100);
  EXPECT_TRUE(messages.asked.empty());  // an empty plan is not asked about
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].names, (std::array<std::string, 4>{"X", "1", "Y", "1"}));
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideStart);
  refClick(-1000, -1000);
  EXPECT_EQ(ref.rubber, 7);
  refClick(13000, 9000);
  EXPECT_EQ(editor.reference.selectElements().size(), 5u);
  EXPECT_EQ(editor.reference.look(editor.reference.selectElements()[0])->color, mr::kPickHighlightColor);
  refClick(0, 0, 2);
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(gridX(), (std::vector<mg::BlineEntry>{{0, "X1"}, {6000, "X2"}, {12000, "X3"}}));
  EXPECT_EQ(gridY(), (std::vector<mg::BlineEntry>{{0, "Y1"}, {8000, "Y2"}}));
  // The pick is over: nothing selected or highlighted, the guidance idle.
  EXPECT_TRUE(editor.reference.selectElements().empty());
  EXPECT_FALSE(editor.reference.hasLooks());
  EXPECT_EQ(driver.host.referenceGuide, kIdleGuide);
  // The plan saved and opened again holds the grid.
  ASSERT_EQ(pf::savePlan(editor), std::nullopt);
  model::EditorContext again;
  plan.open(again);
  cad::openDrawing(again.plan, again.planFile());
  ASSERT_EQ(pf::openPlanData(again), std::nullopt);
  EXPECT_EQ(mg::planGrid(again).model.x.size(), 3u);
  EXPECT_EQ(mg::planGrid(again).model.y[1].name, "Y2");
  mg::forgetPlanGrid(again);
}

// Solid lines of the file arrive as line type 1; the first settings ("実線", width "1", the first
// source layer) take them, and the other layer's line is left.
void LinePick::expectGridOfImported(const char* name, const std::string& text) {
  ASSERT_FALSE(mr::importOutsideDrawing(editor, plan.write(name, text)).error);
  results = {kScreenOk};
  driver.start(100);
  ASSERT_EQ(forms.at(0).frame.layerText, "GRID");
  pickArea({-1000, -1000}, {8000, 9000});
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
  EXPECT_EQ(gridX(), (std::vector<mg::BlineEntry>{{0, "X1"}, {7200, "X2"}}));
  EXPECT_EQ(gridY(), (std::vector<mg::BlineEntry>{{0, "Y1"}, {6000, "Y2"}}));
}

TEST_F(LinePick, AnImportedDrawingGivesItsGridWithTheFirstSettings) {
  namespace t = mr::testing;
  expectGridOfImported("grid.dxf", t::dxfEntities(t::dxfLine(0, -500, 0, 8500, "GRID") +
                                                  t::dxfLine(7200, -500, 7200, 8500, "GRID") +
                                                  t::dxfLine(-500, 0, 7700, 0, "GRID") +
                                                  t::dxfLine(-500, 6000, 7700, 6000, "GRID") +
                                                  t::dxfLine(3600, -500, 3600, 8500, "WALL")));
}

// The same lines in an SXF file, the vertical ones in a turned sub-figure, give the same grid.
TEST_F(LinePick, AnImportedSxfDrawingGivesTheSameGrid) {
  namespace t = mr::testing;
  expectGridOfImported("grid.SFC", t::sfcFile({"GRID", "WALL"},
                                              {t::sfcLine(-500, 0, 8500, 0), t::sfcLine(-500, -7200, 8500, -7200),
                                               "sfig_org_feature(\\'縦\\','1')",
                                               "sfig_locate_feature('1',\\'縦\\','0','0','90','1','1')",
                                               t::sfcLine(-500, 0, 7700, 0), t::sfcLine(-500, 6000, 7700, 6000),
                                               t::sfcLine(3600, -500, 3600, 8500, 2)}));
}

TEST_F(LinePick, PositionsAndNamesOfTheRecognisedGrid) {
  struct Case {
    std::vector<std::pair<Point, Point>> lines;
    std::array<std::string, 4> names;
    std::vector<double> xs;
    std::vector<std::string> xNames;
  };
  const std::vector<std::pair<Point, Point>> ys{{{0, 0}, {9000, 0}}, {{0, 5000}, {9000, 5000}}};
  const auto with = [&](std::vector<std::pair<Point, Point>> v) {
    v.insert(v.end(), ys.begin(), ys.end());
    return v;
  };
  const Case cases[] = {
      // Pieces 0.5 apart are two lines; two pieces on one x are one.
      {with({{{1000, 0}, {1000, 10}}, {{1000.5, 0}, {1000.5, 10}}, {{1000, 50}, {1000, 90}}}), {"X", "1", "Y", "1"},
       {1000, 1000.5}, {"X1", "X2"}},
      // The x of the first end; ends 0.9 apart in x still make an X line.
      {with({{{3000, 0}, {3000.9, 4000}}, {{0, 0}, {0, 10}}}), {"X", "07", "Y", "1"}, {0, 3000}, {"X7", "X8"}},
      {with({{{0, 0}, {0, 10}}, {{10, 0}, {10, 10}}}), {"A", "1", "Y", "1"}, {0, 10}, {"A1", "A2"}},
      // Ends 1 apart in x: a Y line at the first end's y, though almost vertical.
      {with({{{0, 0}, {0, 10}}, {{10, 0}, {10, 10}}, {{500, 2500}, {501, 9000}}}), {"X", "1", "Y", "1"}, {0, 10},
       {"X1", "X2"}},
  };
  for (const auto& c : cases) {
    std::vector<ElementNo> picked;
    for (const auto& [a, b] : c.lines) picked.push_back(line(a, b));
    const auto g = gridFromLines(editor.reference, picked, c.names);
    ASSERT_TRUE(g.record) << g.reason;
    EXPECT_EQ(g.record->xPos, c.xs);
    EXPECT_EQ(g.record->xNames, c.xNames);
  }
  // The almost vertical line gave a third Y position at its first end's y.
  std::vector<ElementNo> three{line({0, 0}, {0, 10}), line({10, 0}, {10, 10}), line({0, 0}, {9, 0}),
                               line({500, 2500}, {501, 9000}), line({0, 5000}, {9, 5000})};
  EXPECT_EQ(gridFromLines(editor.reference, three, {"X", "1", "Y", "1"}).record->yPos,
            (std::vector<double>{0, 2500, 5000}));
}

TEST_F(LinePick, GridsThatCannotBeMadeAreRefused) {
  std::vector<ElementNo> ys{line({0, 0}, {10, 0}), line({0, 10}, {10, 10})};
  std::vector<ElementNo> xs;
  for (int i = 0; i < 102; ++i) xs.push_back(line({i * 100.0, 0}, {i * 100.0, 10}));
  auto pick = ys;
  pick.insert(pick.end(), xs.begin(), xs.begin() + 101);
  EXPECT_TRUE(gridFromLines(editor.reference, pick, {"X", "1", "Y", "1"}).record);  // 101 positions
  pick.push_back(xs.back());
  EXPECT_FALSE(gridFromLines(editor.reference, pick, {"X", "1", "Y", "1"}).record);  // a 102nd
  // Names past 32767.
  pick.pop_back();
  EXPECT_FALSE(gridFromLines(editor.reference, pick, {"X", "32700", "Y", "1"}).record);
  EXPECT_TRUE(gridFromLines(editor.reference, pick, {"X", "32667", "Y", "1"}).record);
  // One axis alone, and lines of no length or without numeric ends, make no grid and no crash.
  const double nan = std::nan("");
  std::vector<ElementNo> bad{xs[0], xs[1], line({5, 5}, {5, 5}), line({0, nan}, {10, nan})};
  EXPECT_FALSE(gridFromLines(editor.reference, bad, {"X", "1", "Y", "1"}).record);
}

TEST_F(LinePick, OnlyVerticalLinesSayNoGridAndChangeNothing) {
  makeGrid({0, 5000}, {0, 5000});
  const auto before = editor.plan.elementCount();
  for (const double x : {0.0, 6000.0, 12000.0}) line({x, 0}, {x, 8000});
  results = {kScreenOk};
  driver.start(100);
  ASSERT_EQ(messages.asked, (std::vector<std::string>{kGridReplaceQuestion}));
  pickArea({-100, -100}, {12100, 8100});
  EXPECT_FALSE(driver.running());
  // The stored text alone, with no line of its own added.
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kGridNotConverted}));
  EXPECT_EQ(gridX().size(), 2u);
  EXPECT_EQ(gridX()[0].name, "G1");
  EXPECT_EQ(editor.plan.elementCount(), before);
  // Every plan element hidden meanwhile is shown again.
  for (const ElementNo no : editor.plan.elements()) EXPECT_TRUE(planElement(no).visible);
}

TEST_F(LinePick, WithAGridTheQuestionDecides) {
  makeGrid({0, 5000}, {0, 5000});
  const auto grid = gridX();
  // Cancel: the command ends before its screen.
  messages.answers = {false};
  driver.start(100);
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(forms.empty());
  // OK, then Esc: the plan shown again, the grid as it was.
  results = {kScreenOk};
  driver.start(100);
  EXPECT_TRUE(driver.running());
  for (const ElementNo no : editor.plan.elements()) EXPECT_FALSE(planElement(no).visible);
  driver.escape();
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(gridX(), grid);
  for (const ElementNo no : editor.plan.elements()) EXPECT_TRUE(planElement(no).visible);
  // A cancelled screen ends the same way.
  driver.start(100);
  EXPECT_FALSE(driver.running());
  for (const ElementNo no : editor.plan.elements()) EXPECT_TRUE(planElement(no).visible);
}

TEST_F(LinePick, MembersWithoutAGridAreAskedAbout) {
  const auto mark = editor.plan.layerInfo(model::markLayerName("1"));
  editor.plan.attributes();
  const int keep = editor.plan.currentLayer();
  editor.plan.setLayerInfo(mark->number, mark->name, true, true, true);
  editor.plan.addLine({0, 0}, {100, 0});
  editor.plan.setLayerInfo(keep, editor.plan.layerInfo(keep)->name, true, true, true);
  messages.answers = {false};
  driver.start(100);
  EXPECT_EQ(messages.asked, (std::vector<std::string>{kGridReplaceQuestion}));
  EXPECT_FALSE(driver.running());
}

TEST_F(LinePick, TheReplacementLeavesNoCategoryAreas) {
  makeGrid({0, 5000}, {0, 5000});
  auto& ops = mg::planGridOps(editor);
  ASSERT_TRUE(mg::makeKubunArea(ops, 1, ops.model().kubun));
  ASSERT_FALSE(ops.model().kubun.empty());
  ops.model().kubun[0].text = "2";
  for (const double x : {0.0, 3000.0, 6000.0}) line({x, 0}, {x, 4000});
  for (const double y : {0.0, 4000.0}) line({0, y}, {6000, y});
  results = {kScreenOk};
  driver.start(100);
  pickArea({-10, -10}, {6010, 4010});
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
  EXPECT_EQ(gridX().size(), 3u);
  // As a new grid from the grid command: the old grid's category areas are gone with it.
  EXPECT_TRUE(mg::planGrid(editor).model.kubun.empty());
}

TEST_F(LinePick, AFailingReplacementSaysSoAndPutsTheOldPlanBack) {
  makeGrid({0, 5000}, {0, 5000});
  const auto before = editor.plan.elements();
  const auto grid = gridX();
  for (const double x : {0.0, 3000.0}) line({x, 0}, {x, 4000});
  for (const double y : {0.0, 4000.0}) line({0, y}, {3000, y});
  results = {kScreenOk};
  edit = [](mr::LinePickForm& f) { f.names[0] = "\xF0\x9F\x98\x80"; };  // a name without a CP932 form
  driver.start(100);
  pickArea({-10, -10}, {3010, 4010});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kGridNotConverted}));
  EXPECT_EQ(editor.plan.elements(), before);
  EXPECT_EQ(gridX(), grid);
  for (const ElementNo no : editor.plan.elements()) EXPECT_TRUE(planElement(no).visible);
}

TEST_F(LinePick, AnEmptyAreaSaysSoAndTheBackspaceStepsBack) {
  line({0, 0}, {0, 1000});
  results = {kScreenOk};
  driver.start(100);
  refClick(5000, 5000);
  refClick(6000, 6000);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kPickNoArea}));
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideFirst);
  // Backspace in state 1 ends the rubber band; in state 2 it drops the selection.
  refClick(-10, -10);
  EXPECT_EQ(ref.rubber, 7);
  driver.backspace();
  EXPECT_EQ(ref.rubber, 0);
  EXPECT_TRUE(editor.reference.selectElements().empty());
  refClick(-10, -10);
  refClick(10, 1010);
  EXPECT_EQ(editor.reference.selectElements().size(), 1u);
  driver.backspace();
  EXPECT_TRUE(editor.reference.selectElements().empty());
  EXPECT_FALSE(editor.reference.hasLooks());
  EXPECT_TRUE(driver.running());
  driver.escape();
  EXPECT_FALSE(driver.running());
}

// --- The shared pick ------------------------------------------------------------------------------

TEST_F(LinePick, ASecondClickOnAnElementTakesItOutAgain) {
  makeGrid({0, 10000}, {0, 10000});
  const auto a = line({0, 2500}, {5000, 2500});
  results = {kScreenOk};
  driver.start(101);
  refClick(1000, 2500, 2);  // right click in state 0 picks one
  EXPECT_EQ(editor.reference.selectElements(), (std::vector<ElementNo>{a}));
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideEdit);
  refClick(1000, 2500);  // left click in state 2 takes it out
  EXPECT_TRUE(editor.reference.selectElements().empty());
  EXPECT_FALSE(editor.reference.look(a));
  refClick(1000, 2500);  // and back in
  EXPECT_EQ(editor.reference.selectElements(), (std::vector<ElementNo>{a}));
  refClick(1000, 2500);
  // The whole selection removed: the closing click says nothing was converted.
  refClick(0, 0, 2);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kFreeLinesFailed}));
  EXPECT_TRUE(auxLines().empty());
}

TEST_F(LinePick, TwoCandidatesUnderOneClickAreChosenFromThePickList) {
  makeGrid({0, 10000}, {0, 10000});
  const auto a = line({0, 2500}, {5000, 2500});
  const auto b = line({1000, 2500}, {4000, 2500});
  results = {kScreenOk};
  driver.start(101);
  // The list shows a first; the left button steps to b, the right takes it.
  driver.host.picks.reference = true;
  driver.host.picks.buttons = {1, 2};
  refClick(2000, 2500, 2);
  EXPECT_EQ(editor.reference.selectElements(), (std::vector<ElementNo>{b}));
  // Esc in the list chooses nothing: the selection stays.
  driver.host.picks.buttons = {5};
  refClick(2000, 2500);
  EXPECT_EQ(editor.reference.selectElements(), (std::vector<ElementNo>{b}));
  (void)a;
  driver.escape();
}

TEST_F(LinePick, TheLayerSwitchPicksOnlyItsExactName) {
  makeGrid({0, 10000}, {0, 10000});
  line({0, 1000}, {5000, 1000}, "B");
  const auto lower = line({0, 2000}, {5000, 2000}, "b");
  results = {kScreenOk};
  edit = [](mr::LinePickForm& f) { f.frame.layerText = "b"; };
  driver.start(101);
  ASSERT_EQ(forms[0].frame.layers, (std::vector<std::string>{"B", "b"}));
  refClick(-10, -10);
  refClick(5010, 3000);
  EXPECT_EQ(editor.reference.selectElements(), (std::vector<ElementNo>{lower}));
  driver.escape();
}

TEST_F(LinePick, TheSamplePickTakesAnElementsLookIntoTheScreen) {
  auto& attr = editor.reference.attributes();
  attr.lineColor = 3;
  attr.lineType = 7;
  attr.lineWidth = 0;
  line({0, 0}, {0, 5000}, "KABE");
  line({0, 0}, {3000, 2000}, "KABE");  // slanting: no sample for grid lines
  // "参照設定...", then a click on nothing: the message and the screen again, unchanged.
  results = {kScreenRefSet, kScreenRefSet, kScreenRefSet, kScreenCancel};
  driver.start(100);
  ASSERT_EQ(forms.size(), 1u);
  refClick(9000, 9000);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{std::string("(i)") + kPickNoSample}));
  ASSERT_EQ(forms.size(), 2u);
  // A click on the slanting line alone: nothing taken, the pick stays pending.
  refClick(1500, 1000);
  EXPECT_EQ(forms.size(), 2u);
  // The vertical line: its colour, type, width and layer.
  refClick(0, 2500);
  ASSERT_EQ(forms.size(), 3u);
  const auto& f = forms[2].frame;
  EXPECT_EQ(f.color, static_cast<std::int32_t>(editor.reference.paletteColor(3) & 0xFFFFFF));
  EXPECT_EQ(f.lineTypeText, f.lineTypes[7]);
  EXPECT_EQ(f.widthText, "1");
  EXPECT_EQ(f.layerText, "KABE");
  // A right click while a sample is pending does nothing on the line conversions.
  refClick(0, 2500, 2);
  EXPECT_EQ(forms.size(), 3u);
  refClick(0, 2500);
  EXPECT_EQ(forms.size(), 4u);
  EXPECT_FALSE(driver.running());  // the last screen was cancelled
}

TEST_F(LinePick, AFreeLineSampleOnNothingLeavesThePickPending) {
  makeGrid({0, 10000}, {0, 10000});
  results = {kScreenRefSet, kScreenCancel};
  driver.start(101);
  refClick(9000, 9000);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{std::string("(i)") + kPickNoSample}));
  EXPECT_EQ(forms.size(), 1u);
  EXPECT_TRUE(driver.running());
  driver.escape();
  EXPECT_FALSE(driver.running());
}

TEST_F(LinePick, SettingsSurviveARestartAndDamagedOnesGiveTheDefaults) {
  line({0, 0}, {0, 10}, "A");
  line({0, 0}, {0, 20}, "B");
  results = {kScreenOk};
  edit = [](mr::LinePickForm& f) {
    f.frame.use = {false, true, false, true};
    f.frame.color = 0x00FF00;
    f.frame.lineTypeText = f.frame.lineTypes[3];
    f.frame.widthText = "5";
    f.frame.layerText = "B";
    f.names = {"A", "3", "B", "10"};
  };
  driver.start(100);
  driver.escape();
  edit = nullptr;
  forms.clear();
  driver.start(100);
  ASSERT_EQ(forms.size(), 1u);
  const auto& f = forms[0];
  EXPECT_EQ(f.frame.use, (std::array<bool, 4>{false, true, false, true}));
  EXPECT_EQ(f.frame.color, 0x00FF00);
  EXPECT_EQ(f.frame.lineTypeText, f.frame.lineTypes[3]);
  EXPECT_EQ(f.frame.widthText, "5");
  EXPECT_EQ(f.frame.layerText, "B");
  EXPECT_EQ(f.names, (std::array<std::string, 4>{"A", "3", "B", "10"}));
  // The free-line group is a group of its own: still the defaults.
  makeGrid({0, 10000}, {0, 10000});
  driver.start(101);
  ASSERT_EQ(forms.size(), 2u);
  EXPECT_EQ(forms[1].frame.widthText, "1");
  // A stored layer beyond the list: the values before it, then the defaults.
  pf::PickSetting s;
  ASSERT_TRUE(pf::readPickSetting(editor.dataFolder(), 0, -1, s));
  s.layer = 7;
  ASSERT_TRUE(pf::savePickSetting(editor.dataFolder(), 0, -1, s));
  driver.start(100);
  ASSERT_EQ(forms.size(), 3u);
  EXPECT_EQ(forms[2].frame.widthText, "5");
  EXPECT_EQ(forms[2].frame.layerText, "A");
  EXPECT_EQ(forms[2].names, (std::array<std::string, 4>{"X", "1", "Y", "1"}));
}

TEST_F(LinePick, AValueTheListsLackEndsTheNextFillingThere) {
  line({0, 0}, {0, 10}, "A");
  line({0, 0}, {0, 20}, "B");
  struct Case {
    const char* width;
    const char* layer;
    const char* widthShown;  // at the next start
    const char* layerShown;
  };
  // A width beyond the list stops at the width; a layer typed in that the list lacks stops at the
  // layer. The later values, the grid names among them, keep the screen's own.
  for (const Case& c : {Case{"25", "B", "1", "A"}, Case{"0", "B", "1", "A"}, Case{"5", "xyz", "5", "A"}}) {
    results = {kScreenOk};
    edit = [&](mr::LinePickForm& f) {
      f.frame.widthText = c.width;
      f.frame.layerText = c.layer;
      f.names = {"A", "3", "B", "10"};
    };
    driver.start(100);
    driver.escape();
    edit = nullptr;
    forms.clear();
    driver.start(100);
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms[0].frame.widthText, c.widthShown) << c.width << " " << c.layer;
    EXPECT_EQ(forms[0].frame.layerText, c.layerShown) << c.width << " " << c.layer;
    EXPECT_EQ(forms[0].names, (std::array<std::string, 4>{"X", "1", "Y", "1"})) << c.width << " " << c.layer;
    forms.clear();
  }
}

// --- 101: auxiliary lines -------------------------------------------------------------------------

TEST_F(LinePick, LinesAndArcsBecomeAuxiliaryLinesOnce) {
  makeGrid({0, 10000}, {0, 10000});
  const auto at = [](Point from, double deg, double len) {
    const double r = deg * M_PI / 180;
    return Point{from.x + len * std::cos(r), from.y + len * std::sin(r)};
  };
  line({5000, 2500}, {0, 2500});                     // drawn right to left: horizontal
  line({1000, 4000}, at({1000, 4000}, 0.5, 3000));    // 0.5 degrees: horizontal
  line({1000, 6000}, at({1000, 6000}, 359.5, 3000));  // 359.5 degrees: horizontal
  line({2000, 7000}, at({2000, 7000}, 30, 2000));     // 30 degrees: between two points
  const ElementNo arc = editor.reference.addArc({6000, 6000}, 1000, 0, 90);
  auto area = editor.reference.userArea(arc);
  area.setText(0, "CEN");
  editor.reference.setUserArea(arc, area);
  line({0, 1000}, {0, 9000});                         // along the grid line X=0: nothing new
  results = {kScreenOk};
  driver.start(101);
  pickArea({-10, -10}, {9000, 9000});
  ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
  std::map<cad::ElementType, int> kinds;
  bool horizontal = false, arcLine = false;
  for (const ElementNo no : auxLines()) {
    const auto& e = planElement(no);
    ++kinds[e.type];
    if (e.type == cad::ElementType::Line && e.points[0] == Point{0, 2500} && e.points[1] == Point{5000, 2500})
      horizontal = true;
    if (e.type == cad::ElementType::Arc) arcLine = std::fabs(e.radius - 1000) < 1e-9 && e.points[0] == Point{6000, 6000};
  }
  EXPECT_EQ(kinds[cad::ElementType::Line], 4);
  EXPECT_EQ(kinds[cad::ElementType::Arc], 1);
  EXPECT_TRUE(horizontal);
  EXPECT_TRUE(arcLine);
  // A second run over the same elements adds nothing.
  const auto made = auxLines();
  results = {kScreenOk};
  driver.start(101);
  pickArea({-10, -10}, {9000, 9000});
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(auxLines(), made);
}

TEST_F(LinePick, NearAxisLinesAreDrawnAlongTheAxisThroughTheirMiddle) {
  makeGrid({0, 20000}, {0, 20000});
  struct Case {
    double deg;
    int kind;  // what the auxiliary line is recorded as
  };
  // Either side of the 1 degree bounds about each axis direction, and on the axes.
  const Case cases[] = {{0, mg::kAuxAlongX},        {0.5, mg::kAuxAlongX},      {0.999, mg::kAuxAlongX},
                        {1.001, mg::kAuxTwoPoint},  {178.999, mg::kAuxTwoPoint}, {179.001, mg::kAuxAlongX},
                        {180, mg::kAuxAlongX},      {180.999, mg::kAuxAlongX},  {181.001, mg::kAuxTwoPoint},
                        {358.999, mg::kAuxTwoPoint}, {359.5, mg::kAuxAlongX},   {89.001, mg::kAuxAlongY},
                        {88.999, mg::kAuxTwoPoint}, {90, mg::kAuxAlongY},       {90.999, mg::kAuxAlongY},
                        {91.001, mg::kAuxTwoPoint}, {269.5, mg::kAuxAlongY},    {270.999, mg::kAuxAlongY},
                        {271.001, mg::kAuxTwoPoint}};
  double offset = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deg);
    const Point from{offset, offset};  // each line apart from the others
    offset += 500;
    const double r = c.deg * M_PI / 180;
    const Point to{from.x + 4000 * std::cos(r), from.y + 4000 * std::sin(r)};
    editor.reference.remove(editor.reference.layerElements(10));
    line(from, to);
    const auto before = auxLines();
    results = {kScreenOk};
    driver.start(101);
    pickArea({-20000, -20000}, {20000, 20000});
    ASSERT_TRUE(messages.shown.empty()) << messages.shown[0];
    std::vector<ElementNo> made;
    for (const ElementNo no : auxLines())
      if (std::find(before.begin(), before.end(), no) == before.end()) made.push_back(no);
    ASSERT_EQ(made.size(), 1u);
    const auto& e = planElement(made[0]);
    EXPECT_EQ(mg::hlineRecord(editor.plan, made[0]).kind, c.kind);
    const Point a = e.points[0], b = e.points[1];
    const Point mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
    if (c.kind == mg::kAuxAlongX) {
      EXPECT_EQ(a.y, mid.y);
      EXPECT_EQ(b.y, mid.y);
      EXPECT_EQ(a.x, std::min(from.x, to.x));  // left to right over the picked line's span
      EXPECT_EQ(b.x, std::max(from.x, to.x));
    } else if (c.kind == mg::kAuxAlongY) {
      EXPECT_EQ(a.x, mid.x);
      EXPECT_EQ(b.x, mid.x);
      EXPECT_EQ(a.y, std::min(from.y, to.y));  // bottom to top
      EXPECT_EQ(b.y, std::max(from.y, to.y));
    } else {
      // Through the picked ends, in the grid model's order.
      EXPECT_NEAR(std::min(geom::dist(a, from) + geom::dist(b, to), geom::dist(a, to) + geom::dist(b, from)), 0, 1e-6);
    }
  }
}

TEST_F(LinePick, AFreePointWithinOneOfAnEndIsReused) {
  makeGrid({0, 10000}, {0, 10000});
  line({0, 0}, {3000, 2000});  // ends on the grid crossing (0, 0)
  const auto cross = editor.plan.layerInfo(std::string(model::kCrossLayer));
  const auto points = editor.plan.layerElements(cross->number).size();
  results = {kScreenOk};
  driver.start(101);
  refClick(1500, 1000, 2);
  refClick(0, 0, 2);
  EXPECT_EQ(auxLines().size(), 1u);
  EXPECT_EQ(editor.plan.layerElements(cross->number).size(), points + 1);  // only the far end is new
}

TEST_F(LinePick, NoGridOnAnAxisRefusesTheFreeLines) {
  mg::planGrid(editor).model.x = {{0, "X1"}, {5000, "X2"}};
  driver.start(101);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{kNoGrid}));
  EXPECT_TRUE(forms.empty());
  EXPECT_FALSE(driver.running());
}

}  // namespace
}  // namespace planeditor::commands::reference
