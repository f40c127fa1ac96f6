// The footing (102) and column (103) conversions end to end: the settings screens' round, the
// area pick, the closing right click and its message, the members saved and opened again with
// their records, and the plan calculation over them.
#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/all_member_command.h"
#include "planeditor/commands/reference/pair_pick_commands.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "planeditor/commands/calc/calculation_command.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/model/plan_files/pick_settings.h"
#include "planeditor/model/reference/ref_import.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/text/cp932.h"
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

struct MemberMessages : ::tests::planeditor::Answering<::tests::planeditor::RecordingMessages> {
  void inform(const std::string& text) override {
    if (onInform) onInform();
    RecordingMessages::inform(text);
  }
  std::function<void()> onInform;
  void warn(const std::string& text) override { shown.push_back("!" + text); }
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    return asked.push_back(title + ":" + text), true;
  }
  // A question under the information icon: "(i)" before its text.
  bool askOkCancelNotice(const std::string& text) override { return askOkCancel("(i)" + text); }
};

model::start::SectionEntry memberEntry(const std::string& code, const std::string& mark, double s1, double s2,
                                       int type = 1, double cut1 = 0, double cut2 = 0) {
  return mr::testing::ConvertPlan::entry(code, mark, s1, s2, type, cut1, cut2);
}

// The plan's control: the lock, and the plan's revision at its last redraw made unlocked (what
// the user sees).
struct PlanControl : ::tests::planeditor::QuietControl {
  explicit PlanControl(const cad::Document& d) : QuietControl(1), plan(d) {}
  void redraw() override {
    ++redraws;
    if (!locked) shown = plan.revision();
  }
  void setDrawLock(bool on) override { locked = on; }
  bool drawLock() const override { return locked; }
  const cad::Document& plan;
  bool locked = false;
  std::uint64_t shown = 0;
};

class MemberPick : public ::testing::Test {
 protected:
  MemberPick() {
    plan.open(editor);
    mr::initRefDrawing(editor);
    editor.curFlr = 1;
    mr::setRefCurFlr(editor, editor.currentFloor()->markLayerNo);
    hooks.control = &ref;
    const auto screen = [this](mr::MemberPickForm& form) {
      forms.push_back(form);
      if (edit) edit(form);
      if (results.empty()) return static_cast<int>(kScreenCancel);
      const int r = results.front();
      results.pop_front();
      return r;
    };
    hooks.pickFooting = screen;
    hooks.pickPillar = screen;
    hooks.pickWall = [this](mr::PairPickForm& form) {
      wallForms.push_back(form);
      if (wallEdit) wallEdit(form);
      if (results.empty()) return static_cast<int>(kScreenCancel);
      const int r = results.front();
      results.pop_front();
      return r;
    };
    context.reference = ::tests::planeditor::borrowed(hooks);
    registerReferenceCommands(context);
    calc::registerCalcCommands(context);
  }
  ~MemberPick() override {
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
  void figure(const std::vector<Point>& corners) {
    auto& ref = editor.reference;
    for (std::size_t i = 0; i < corners.size(); ++i)
      ref.setUserText(ref.addLine(corners[i], corners[(i + 1) % corners.size()]), 0, "KISO");
  }
  void rect(Point c, double w, double h) {
    figure({{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}, {c.x - w / 2, c.y + h / 2}});
  }
  void refClick(double x, double y, short button = 1) { driver.manager.commandEvent(Event::referenceClick(button, x, y)); }
  void pickAll() {
    refClick(-3000, -3000);
    refClick(15000, 8000);
    refClick(0, 0, 2);
  }
  // The group names of the members of the kind, with their grid points.
  static std::vector<std::pair<std::string, mm::SpPointInf>> members(const cad::Document& d, int kind) {
    std::vector<std::pair<std::string, mm::SpPointInf>> out;
    for (const ElementNo head : d.groupHeads(std::to_string(kind) + "#")) {
      mm::SpProperty property;
      mm::I4 id = 0;
      if (mm::ReadSpUserArea(d, property, head, kind, id) != 0) continue;
      out.emplace_back(d.element(head)->heads, kind == mm::kFoundation ? property.current<mm::SpFoundationInf>().Point
                                                                       : property.current<mm::SpPillarInf>().Point);
    }
    std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
  }
  std::string resultFile(const std::string& suffix) {
    const auto bytes = pf::readBytes(editor.dataFolder() / std::filesystem::u8path(editor.start.planName + suffix));
    return bytes ? platform::text::cp932ToUtf8(*bytes) : std::string("(none)");
  }
  // Saved and opened again in a second editor: the members keep their records.
  void expectSavedAndReopened(int kind) {
    ASSERT_FALSE(model::savePlanFile(editor));
    reopened.start = editor.start;
    reopened.setStartData(editor.data);
    ASSERT_FALSE(model::readPlanData(reopened));
    EXPECT_EQ(members(reopened.plan, kind), members(editor.plan, kind));
  }

  mr::testing::RefPlan plan;
  model::EditorContext editor;
  model::EditorContext reopened;
  CommandDriver driver{editor.plan};
  RecordingControl ref;
  PlanControl planControl{editor.plan};
  QuietControl soil{1};
  MemberMessages messages;
  CommandContext context{driver.manager, editor, planControl, soil, messages};
  ReferenceHooks hooks;
  std::deque<int> results;
  std::vector<mr::MemberPickForm> forms;
  std::function<void(mr::MemberPickForm&)> edit;
  std::vector<mr::PairPickForm> wallForms;
  std::function<void(mr::PairPickForm&)> wallEdit;
};

TEST_F(MemberPick, NoGridNoScreen) {
  driver.start(102);
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(forms.empty());
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string("!") + kNoGridLines});
}

// The member picks on the gathering loop, one table: the box at the first corner, Backspace
// there, a box that takes nothing told (the column pick as information) and the first corner
// asked again, Backspace from a selection back to the first corner, the command still running.
// The figure is a footing's, so the column pick's box takes nothing.
TEST_F(MemberPick, EveryPickOnTheLoopStepsBack) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 600)};
  rect({100, 50}, 2000, 1500);
  struct Row {
    int command;
    bool boxTakes;
  };
  for (const Row& r : {Row{102, true}, Row{103, false}}) {
    messages.shown.clear();
    results = {kScreenOk};
    driver.start(r.command);
    ASSERT_TRUE(driver.running()) << r.command;
    refClick(-3000, -3000);
    EXPECT_EQ(ref.rubber, 7) << r.command;
    EXPECT_EQ(driver.host.referenceGuide, kPickGuideSecond) << r.command;
    driver.backspace();
    EXPECT_EQ(ref.rubber, 0) << r.command;
    EXPECT_EQ(driver.host.referenceGuide, kPickGuideFirst) << r.command;
    refClick(-3000, -3000);
    refClick(15000, 8000);
    EXPECT_EQ(ref.rubber, 0) << r.command;
    if (r.boxTakes) {
      EXPECT_TRUE(messages.shown.empty()) << r.command;
      EXPECT_EQ(driver.host.referenceGuide, kPickGuideEdit) << r.command;
      EXPECT_FALSE(editor.reference.selectElements().empty()) << r.command;
      driver.backspace();
      EXPECT_TRUE(editor.reference.selectElements().empty()) << r.command;
    } else {
      EXPECT_EQ(messages.shown, std::vector<std::string>{kPickNoArea}) << r.command << ": told as information";
    }
    EXPECT_EQ(driver.host.referenceGuide, kPickGuideFirst) << r.command;
    EXPECT_TRUE(driver.running()) << r.command;
    driver.escape();
    EXPECT_FALSE(driver.running()) << r.command;
  }
}

// "参照設定..." then one left click, one table: what the screen shows when it opens again and what
// is told. The column pick takes nothing from an oblique line and tells nothing of a click on
// empty space; the footing pick tells the empty click; an axis line gives its look to both; a
// pick list left without a choice takes nothing, and the screen opens again all the same.
TEST_F(MemberPick, ASamplePickOpensTheScreenAgainWithWhatItTook) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 600)};
  auto& r = editor.reference;
  r.attributes().lineColor = 3;
  const ElementNo oblique = r.addLine({3000, 3000}, {3400, 3400});
  const ElementNo level = r.addLine({5000, 3000}, {5600, 3000});
  r.setUserText(oblique, 0, "SAMPLE");
  r.setUserText(level, 0, "SAMPLE");
  // Two lines over each other: the pick list opens and is left with Esc.
  for (int i = 0; i < 2; ++i) r.setUserText(r.addLine({8000, 3000}, {8600, 3000}), 0, "TWICE");
  const auto sampleColour = static_cast<std::int32_t>(r.paletteColor(3) & 0xFFFFFF);
  struct Row {
    int command;
    Point click;
    bool takes;     // the screen opens again with the sample's colour
    bool told;      // "参照設定を行う対象要素が存在しません"
  };
  for (const Row& row : {Row{103, {3200, 3200}, false, false}, Row{103, {-2000, -2000}, false, false},
                         Row{102, {-2000, -2000}, false, true}, Row{103, {5300, 3000}, true, false},
                         Row{102, {5300, 3000}, true, false}, Row{102, {8300, 3000}, false, false},
                         Row{103, {8300, 3000}, false, false}}) {
    forms.clear();
    messages.shown.clear();
    results = {kScreenRefSet, kScreenCancel};
    driver.start(row.command);
    ASSERT_TRUE(driver.running()) << row.command;
    refClick(row.click.x, row.click.y);
    EXPECT_FALSE(driver.running()) << row.command << ": the second screen cancelled ends it";
    ASSERT_EQ(forms.size(), 2u) << row.command << " at " << row.click.x;
    if (row.takes) {
      EXPECT_EQ(forms[1].frame.color, sampleColour) << row.command;
      EXPECT_EQ(forms[1].frame.layerText, "SAMPLE") << row.command;
    } else {
      EXPECT_EQ(forms[1].frame, forms[0].frame) << row.command << " at " << row.click.x << ": nothing changes";
    }
    const std::vector<std::string> told =
        row.told ? std::vector<std::string>{kPickNoSample} : std::vector<std::string>{};
    EXPECT_EQ(messages.shown, told) << row.command << " at " << row.click.x;
  }
}

// The first screen of a run from the stored settings, one table: the footing screen takes the
// section line before the pattern, so a line the storey lacks leaves "自動"; the column screen
// takes nothing at all while the stored sizes add up to less than 1.
TEST_F(MemberPick, TheFirstScreenTakesTheStoredSettingsAsFarAsTheyHold) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500), memberEntry("F", "F2", 1500, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 600), memberEntry("C", "C2", 800, 800)};
  rect({100, 50}, 2000, 1500);  // a source layer to list
  struct Row {
    const char* what;
    int command;
    std::array<double, 4> sizes;
    int line;
    bool frame;        // the switches taken (stored off)
    int pattern;       // stored 1
    bool noUndefined;  // stored on
  };
  for (const Row& row : {Row{"footing, a line the storey has", 102, {}, 1, true, 1, true},
                         Row{"footing, a line of another storey", 102, {}, 3, true, 0, false},
                         Row{"column, sizes stored", 103, {500, 700, 500, 900}, 1, true, 1, true},
                         Row{"column, a line of another storey", 103, {500, 700, 500, 900}, 3, true, 1, false},
                         Row{"column, sizes that add up to less than 1", 103, {0, 0, 0, 0}, 1, false, 0, false}}) {
    pf::PickSetting stored;
    stored.ck = {0, 0, 0, 0};
    stored.changeOption = 1;
    stored.spList = static_cast<std::int16_t>(row.line);
    stored.ckDef = 1;
    stored.size = row.sizes;
    ASSERT_TRUE(pf::savePickSetting(editor.dataFolder(), row.command == 102 ? 1 : 5, 0, stored));
    forms.clear();
    results = {kScreenCancel};
    driver.start(row.command);
    ASSERT_EQ(forms.size(), 1u) << row.what;
    const auto& f = forms[0];
    EXPECT_EQ(f.frame.use, (std::array<bool, 4>{!row.frame, !row.frame, !row.frame, !row.frame})) << row.what;
    EXPECT_EQ(f.pattern, row.pattern) << row.what;
    EXPECT_EQ(f.noUndefined, row.noUndefined) << row.what;
    if (row.command == 103) {
      const auto sizes = row.frame ? std::array<std::string, 4>{"500", "700", "500", "900"}
                                   : std::array<std::string, 4>{"", "800", "", "800"};
      EXPECT_EQ(f.sizes, sizes) << row.what;
    }
  }
}

// The width is stored as its line in the width list; a typed width the list lacks as none (-1),
// which the next screen shows as an empty box, taking the stored values after it all the same.
TEST_F(MemberPick, AWidthTheListLacksIsStoredAsNoLine) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500), memberEntry("F", "F2", 1500, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 600), memberEntry("C", "C2", 800, 800)};
  rect({100, 50}, 2000, 1500);
  rect({6000, 0}, 600, 600);
  editor.reference.setUserText(editor.reference.elements().back(), 0, "HASHIRA");
  struct Row {
    int command;
    const char* typed;
    int stored;
    const char* shown;
  };
  // A width the list lacks ends the filling at the width: it and the controls after it keep the
  // screen's own values.
  for (const Row& row : {Row{103, "5", 4, "5"}, Row{103, "1", 0, "1"}, Row{103, "25", -1, "1"}, Row{103, "0", -1, "1"},
                         Row{102, "20", 19, "20"}, Row{102, "21", -1, "1"}}) {
    const std::string what = std::to_string(row.command) + " " + row.typed;
    forms.clear();
    results = {kScreenOk};
    edit = [&](mr::MemberPickForm& form) {
      form.frame.widthText = row.typed;
      form.frame.layerText = form.frame.layers.back();
      form.pattern = 1;
      form.sectionLine = 1;
      form.sizes = {"500", "700", "500", "700"};
    };
    driver.start(row.command);
    ASSERT_TRUE(driver.running()) << what;
    driver.escape();
    pf::PickSetting stored;
    ASSERT_TRUE(pf::readPickSetting(editor.dataFolder(), row.command == 102 ? 1 : 5, 0, stored)) << what;
    EXPECT_EQ(stored.width, row.stored) << what;
    edit = nullptr;
    forms.clear();
    results = {kScreenCancel};
    driver.start(row.command);
    ASSERT_EQ(forms.size(), 1u) << what;
    EXPECT_EQ(forms[0].frame.widthText, row.shown) << what;
    const bool whole = row.stored >= 0;
    EXPECT_EQ(forms[0].frame.layerText, whole ? forms[0].frame.layers.back() : forms[0].frame.layers.front())
        << what << ": the layer after it";
    EXPECT_EQ(forms[0].pattern, whole ? 1 : 0) << what;
    EXPECT_EQ(forms[0].sectionLine, whole ? 1 : 0) << what;
  }
}

// The look of what is picked, one table: footings show an area's elements in colour 9 and a
// single pick in 15; columns show both in 15; always width 2 and their own line type.
TEST_F(MemberPick, PickedElementsShowInTheColoursOfTheirCommand) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 600)};
  rect({6000, 0}, 600, 600);
  const ElementNo side = editor.reference.elements().front();
  struct Row {
    int command;
    int area, single;
  };
  for (const Row& row : {Row{102, 9, 15}, Row{103, 15, 15}}) {
    results = {kScreenOk};
    driver.start(row.command);
    refClick(5000, -1000);
    refClick(7000, 1000);
    ASSERT_EQ(editor.reference.selectElements().size(), 4u) << row.command;
    for (const ElementNo no : editor.reference.selectElements()) {
      const auto look = editor.reference.look(no);
      ASSERT_TRUE(look) << row.command;
      EXPECT_EQ(look->color, row.area) << row.command;
      EXPECT_EQ(look->lineType, -1) << row.command;
      EXPECT_EQ(look->lineWidth, 2) << row.command;
    }
    driver.backspace();
    EXPECT_FALSE(editor.reference.look(side)) << row.command << ": back to its own look";
    refClick(6000, -300, 2);  // the lower side alone
    ASSERT_FALSE(editor.reference.selectElements().empty()) << row.command;
    EXPECT_EQ(editor.reference.look(editor.reference.selectElements().front())->color, row.single) << row.command;
    driver.escape();
    EXPECT_FALSE(driver.running()) << row.command;
  }
}

TEST_F(MemberPick, FootingsOfFourShapesSavedReopenedAndCalculated) {
  makeGrid();
  editor.data.floors[1].height = 1500;
  editor.data.sections[model::start::kFootingList] = {
      memberEntry("F", "F1", 2000, 1500), memberEntry("F", "F3", 1200, 900, 3), memberEntry("F", "F5", 2000, 1500, 5, 500, 400),
      memberEntry("F", "F10", 2000, 1500, 10, 300, 300)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 600)};
  rect({100, 50}, 2000, 1500);
  figure({{5400, -450}, {6600, -450}, {5400, 450}});
  figure({{11000, -750}, {13000, -750}, {13000, 350}, {12500, 750}, {11000, 750}});
  figure({{-700, 4250}, {700, 4250}, {1000, 4550}, {1000, 5450}, {700, 5750}, {-700, 5750}, {-1000, 5450}, {-1000, 4550}});
  results = {kScreenOk};
  driver.start(102);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].sections, (std::vector<std::string>{"FF1 2000×1500", "FF3 1200×900", "FF5 2000×1500×500×400",
                                                         "FF10 2000×1500×300×300"}));
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideStart);
  pickAll();
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(messages.shown, std::vector<std::string>{"独立基礎を 4 件作成しました。"});
  const auto made = members(editor.plan, mm::kFoundation);
  ASSERT_EQ(made.size(), 4u);
  std::vector<std::string> marks;
  for (const auto& [group, point] : made) {
    marks.push_back(group.substr(group.rfind('#') + 1));
    EXPECT_EQ(point.SL, "-1500");
  }
  std::sort(marks.begin(), marks.end());
  EXPECT_EQ(marks, (std::vector<std::string>{"F1", "F10", "F3", "F5"}));
  EXPECT_TRUE(editor.reference.selectElements().empty());
  // The settings come back next time.
  pf::PickSetting stored;
  EXPECT_TRUE(pf::readPickSetting(editor.dataFolder(), 1, 0, stored));
  EXPECT_EQ(stored.changeOption, 0);

  expectSavedAndReopened(mm::kFoundation);

  messages.shown.clear();
  driver.start(91);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"全計算が終了しました。"});
  const std::string lines = resultFile("_基礎.csv");
  std::size_t footings = 0;
  for (std::size_t at = 0; (at = lines.find("\tF\tF", at)) != std::string::npos; ++at) ++footings;
  EXPECT_EQ(footings, 4u) << lines;
  EXPECT_NE(lines.find("-1500"), std::string::npos) << lines;
}

TEST_F(MemberPick, ColumnsByTheirSizesAndAnUndefinedOne) {
  makeGrid();
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 800), memberEntry("C", "P1", 600, 0, 2)};
  for (const Point at : {Point{0, 0}, Point{6000, 0}, Point{12000, 0}}) rect({at.x + 100, at.y}, 600, 800);
  for (const Point at : {Point{0, 5000}, Point{6000, 5000}}) {
    const ElementNo no = editor.reference.addCircle(at, 300);
    editor.reference.setUserText(no, 0, "KISO");
  }
  rect({12000, 5000}, 700, 900);
  results = {kScreenOk};
  edit = [](mr::MemberPickForm& form) {
    EXPECT_EQ(form.sizes, (std::array<std::string, 4>{"", "600", "", "800"})) << "the largest sizes of the storey";
    form.sizes = {"700", "500", "500", "900"};  // typed the wrong way round: used as 500 to 700
  };
  driver.start(103);
  pickAll();
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(messages.shown, std::vector<std::string>{"柱を 6 件作成しました（うち未定義 1 件）。"});
  const auto made = members(editor.plan, mm::kPillar);
  ASSERT_EQ(made.size(), 6u);
  int undefined = 0, round = 0;
  for (const auto& [group, point] : made) {
    undefined += group.ends_with("#C#未");
    round += group.ends_with("#C#P1");
  }
  EXPECT_EQ(undefined, 1);
  EXPECT_EQ(round, 2);
  pf::PickSetting stored;
  EXPECT_TRUE(pf::readPickSetting(editor.dataFolder(), 5, 0, stored));
  EXPECT_EQ(stored.size, (std::array<double, 4>{700, 500, 500, 900})) << "stored as typed";

  expectSavedAndReopened(mm::kPillar);

  // The calculation refuses a plan with a member of no section, as it does for one placed by hand.
  messages.shown.clear();
  driver.start(91);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"!記号無または未定義の部材が存在するため処理を中止します。( 柱 )",
                                                       "全計算 不正|全計算に失敗しました"}));
  // The second run starts from the stored settings.
  forms.clear();
  edit = nullptr;
  results = {kScreenCancel};
  driver.start(103);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms[0].sizes, (std::array<std::string, 4>{"700", "500", "500", "900"}));
  EXPECT_FALSE(driver.running());
}

// The tally is told over the plan as the conversion left it: unlocked and redrawn with the new
// members and their fills, whichever member the pick converts.
TEST_F(MemberPick, TheTallyStandsOverThePlanRedrawnWithTheNewMembers) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 800)};
  struct Case {
    int command;
    double w, h;
  };
  for (const Case& c : {Case{102, 2000, 1500}, Case{103, 600, 800}}) {
    SCOPED_TRACE(c.command);
    if (const auto old = editor.reference.elements(); !old.empty()) editor.reference.remove(old);
    rect({0, 0}, c.w, c.h);
    messages.shown.clear();
    bool locked = true, current = false;
    messages.onInform = [&] { locked = planControl.locked, current = planControl.shown == editor.plan.revision(); };
    results = {kScreenOk};
    driver.start(c.command);
    pickAll();
    EXPECT_FALSE(driver.running());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_FALSE(locked) << "the plan is unlocked when the tally is told";
    EXPECT_TRUE(current) << "the plan is redrawn as it stands when the tally is told";
  }
}

// The same conversion from an SXF drawing loaded into the reference: rectangles (closed polylines,
// one in a sub-figure placed twice) and circles on the source layer give the columns.
TEST_F(MemberPick, ColumnsFromAnImportedSxfDrawing) {
  makeGrid();
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 800), memberEntry("C", "P1", 600, 0, 2)};
  namespace t = mr::testing;
  const std::string file = t::sfcFile(
      {"KISO"}, {"polyline_feature('1','8','1','1','5','(-300,300,300,-300,-300)','(-400,-400,400,400,-400)')",
                 "sfig_org_feature(\\'柱\\','1')", "sfig_locate_feature('1',\\'柱\\','0','0','0','1','1')",
                 "sfig_locate_feature('1',\\'柱\\','6000','0','0','1','1')",
                 "polyline_feature('1','8','1','1','5','(11700,12300,12300,11700,11700)','(-400,-400,400,400,-400)')",
                 "circle_feature('1','8','1','1','0','5000','300')", "circle_feature('1','8','1','1','6000','5000','300')"});
  ASSERT_FALSE(mr::importOutsideDrawing(editor, plan.write("columns.sfc", file)).error);
  results = {kScreenOk};
  driver.start(103);
  pickAll();
  EXPECT_FALSE(driver.running());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("柱を 5 件作成しました", 0), 0u) << messages.shown[0];
  const auto made = members(editor.plan, mm::kPillar);
  ASSERT_EQ(made.size(), 5u);
  int round = 0;
  for (const auto& [group, point] : made) round += group.ends_with("#C#P1");
  EXPECT_EQ(round, 2);
}

// While "参照設定..." waits for a sample, the footing pick takes an element for conversion with the
// right button; the closing right click then converts with the values the screen was left with
// (nothing confirmed, nothing stored) and tells its tally, as after a confirm.
TEST_F(MemberPick, RightPicksWhileASampleIsPendingAreConvertedWithTheScreensValues) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  rect({100, 50}, 2000, 1500);
  results = {kScreenRefSet};
  driver.start(102);
  ASSERT_TRUE(driver.running());
  refClick(1100, 50, 2);  // the right side of the figure
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideEdit);
  refClick(0, 0, 2);
  EXPECT_FALSE(driver.running());
  const auto footings = members(editor.plan, mm::kFoundation);
  ASSERT_EQ(footings.size(), 1u);
  EXPECT_TRUE(footings[0].first.ends_with("#F#F1"));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"独立基礎を 1 件作成しました。"});
  EXPECT_FALSE(std::filesystem::exists(editor.dataFolder() / pf::kPickSettingsFile));
}

// 106: the question, two corners, the four stages with the stored settings, one message.
class AllMember : public MemberPick {
 protected:
  void rectOn(Point c, double w, double h, const std::string& layer) {
    auto& ref = editor.reference;
    const std::vector<Point> p{{c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2},
                               {c.x - w / 2, c.y + h / 2}};
    for (std::size_t i = 0; i < 4; ++i) ref.setUserText(ref.addLine(p[i], p[(i + 1) % 4]), 0, layer);
  }
  void store(int kind, const pf::PickSetting& s) { ASSERT_TRUE(pf::savePickSetting(editor.dataFolder(), kind, 0, s)); }
  std::string noneOf(const std::string& name) { return name + "を 0 件作成しました。"; }
};

// The footing stage takes outlines drawn with lines only: a closed polyline of a footing's size
// at a grid point makes nothing, the same figure drawn as lines makes a footing.
TEST_F(AllMember, TheFootingStageTakesNoPolyline) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  const ElementNo poly = editor.reference.addPoly({{-1000, -750}, {1000, -750}, {1000, 750}, {-1000, 750}}, true);
  editor.reference.setUserText(poly, 0, "F");
  rectOn({6000, 0}, 2000, 1500, "F");
  store(mm::kFoundation, pf::PickSetting{});
  driver.start(106);
  refClick(-3000, -3000);
  refClick(8000, 2000);
  EXPECT_FALSE(driver.running());
  const auto footings = members(editor.plan, mm::kFoundation);
  ASSERT_EQ(footings.size(), 1u) << "the lines only";
  EXPECT_EQ(footings[0].second.PosX, 0);
}

TEST_F(AllMember, CancelChangesNothing) {
  makeGrid();
  rect({0, 0}, 2000, 1500);
  const auto planBefore = editor.plan.elementCount();
  const auto refBefore = editor.reference.elementCount();
  messages.answers = {false};
  driver.start(106);
  EXPECT_EQ(messages.asked, std::vector<std::string>{std::string("(i)") + kAllMemberQuestion});
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(editor.plan.elementCount(), planBefore);
  EXPECT_EQ(editor.reference.elementCount(), refBefore);
  EXPECT_FALSE(std::filesystem::exists(editor.dataFolder() / pf::kPickSettingsFile));
}

TEST_F(AllMember, StagesRunWithTheStoredSettingsAndOneMessageCounts) {
  makeGrid();
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 800), memberEntry("C", "P1", 600, 0, 2)};
  // Footings: the layer rule on with "B1": only the figure on B1 (not B, not B2, not unnamed).
  rectOn({0, 0}, 2000, 1500, "B");
  rectOn({6000, 0}, 2000, 1500, "B1");
  rectOn({12000, 0}, 2000, 1500, "B2");
  rectOn({0, 5000}, 2000, 1500, "");
  pf::PickSetting footing;
  footing.ck = {0, 0, 0, 1};
  footing.layerName = "B1";
  store(mm::kFoundation, footing);
  // Columns: only outlines drawn as lines, within the stored size window typed the wrong way
  // round; the round one drawn as a circle is left alone.
  const ElementNo round = editor.reference.addCircle({6000, 5000}, 300);
  editor.reference.setUserText(round, 0, "C");
  rectOn({12000, 5000}, 600, 800, "C");
  pf::PickSetting column;
  column.size = {700, 500, 500, 900};
  column.changeOption = 1;
  column.spList = 1;  // the second line of the storey's columns: P1
  store(mm::kPillar, column);

  driver.start(106);
  ASSERT_TRUE(driver.running());
  EXPECT_EQ(driver.host.referenceGuide, kAllMemberFirst);
  // Corners clicked lower right first.
  refClick(15000, -3000);
  EXPECT_EQ(driver.host.referenceGuide, kAllMemberSecond);
  // The running text is painted before the first stage makes anything.
  std::vector<std::pair<std::string, std::size_t>> painted;
  driver.host.paint = [&] { painted.emplace_back(driver.host.referenceGuide, editor.plan.groupHeads("").size()); };
  bool locked = true, current = false;
  messages.onInform = [&] { locked = planControl.locked, current = planControl.shown == editor.plan.revision(); };
  refClick(-3000, 8000);
  EXPECT_FALSE(driver.running());
  EXPECT_FALSE(locked);
  EXPECT_TRUE(current) << "the closing message stands over the plan redrawn with the new members";
  using Painted = std::pair<std::string, std::size_t>;
  EXPECT_EQ(painted.empty() ? Painted{} : painted.front(), (Painted{kAllMemberRunning, 0}));

  const auto footings = members(editor.plan, mm::kFoundation);
  ASSERT_EQ(footings.size(), 1u);
  EXPECT_TRUE(footings[0].first.ends_with("#F#F1"));
  EXPECT_EQ(footings[0].second.SL, "") << "the level text of a stage's footing stays empty";
  const auto columns = members(editor.plan, mm::kPillar);
  ASSERT_EQ(columns.size(), 1u) << "the rectangle, not the circle";
  EXPECT_TRUE(columns[0].first.ends_with("#C#P1")) << "the stored pattern and chosen line";
  EXPECT_EQ((std::pair{columns[0].second.PosX, columns[0].second.PosY}), (std::pair{0.0, 0.0})) << "centred on X3/Y2";
  ASSERT_EQ(messages.shown.size(), 1u) << "one closing message";
  EXPECT_EQ(messages.shown[0], "独立基礎を 1 件作成しました。\n柱を 1 件作成しました。\n" + noneOf("梁") + "\n" + noneOf("壁"));
  EXPECT_TRUE(editor.reference.selectElements().empty());
  EXPECT_EQ(driver.host.referenceGuide, kIdleGuide);
}

// The walls of the plan: group names and line records, in group order.
std::vector<std::pair<std::string, mm::SpLineInf>> wallsOf(const cad::Document& d) {
  std::vector<std::pair<std::string, mm::SpLineInf>> out;
  for (const ElementNo head : d.groupHeads("8#")) {
    mm::SpProperty property;
    mm::I4 id = 0;
    if (mm::ReadSpUserArea(d, property, head, mm::kWall, id) != 0) continue;
    out.emplace_back(d.element(head)->heads, property.current<mm::SpWallInf>().Line);
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
  return out;
}

model::start::SectionEntry wallEntry(const std::string& mark, double t) {
  auto e = memberEntry("W", mark, t, 0);
  e.sizes = {t};
  return e;
}

TEST_F(AllMember, WallsConvertedByTheirCommandSavedAndReopened) {
  makeGrid();
  editor.data.sections[model::start::kWalList] = {wallEntry("W15", 150)};
  const auto faces = [&](Point a, Point b, bool alongX, double t, const std::string& layer) {
    auto& r = editor.reference;
    for (const double side : {-t / 2, t / 2}) {
      const ElementNo no = alongX ? r.addLine({a.x, a.y + side}, {b.x, b.y + side}) : r.addLine({a.x + side, a.y}, {b.x + side, b.y});
      r.setUserText(no, 0, layer);
    }
  };
  faces({300, 0}, {5700, 0}, true, 150, "KABE");
  faces({6300, 0}, {11700, 0}, true, 150, "KABE");
  faces({0, 300}, {0, 4700}, false, 150, "KABE");
  faces({6300, 5000}, {11700, 5000}, true, 200, "KABE");  // no section of 200: "未"
  faces({300, 5000}, {5700, 5000}, true, 150, "HARI");    // another layer: not picked
  results = {kScreenOk};
  wallEdit = [](mr::PairPickForm& form) {
    ASSERT_EQ(form.widths.size(), 1u);
    form.lengths = {"1000", "6000"};
    form.use = {false, false, false, true};
    form.layerList = {"KABE"};
    form.undefinedText = "200";
    mr::addWidthRow(form, mr::kWallPickTexts);
    form.widths[1].ticked = 1;
  };
  driver.start(105);
  ASSERT_EQ(wallForms.size(), 1u);
  EXPECT_EQ(wallForms[0].sections, std::vector<std::string>{"WW15 150"});
  EXPECT_EQ(driver.host.referenceGuide, kPickGuideStart);
  pickAll();
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(messages.shown.empty()) << "a run that went through says nothing";
  const auto walls = wallsOf(editor.plan);
  ASSERT_EQ(walls.size(), 4u);
  int undefined = 0;
  for (const auto& [group, line] : walls) {
    undefined += group.ends_with("#W#未");
    // Centred on its grid line (across it: dY along Y1/Y2, dX along X1; along it the member
    // model stops an end at the wall it meets).
    const bool alongX = line.LineKind == -2 || line.LineKind == 3;
    for (std::size_t end = 0; end < 2; ++end) EXPECT_NEAR(alongX ? line.EndY[end] : line.EndX[end], 0, 1e-6) << group;
  }
  EXPECT_EQ(undefined, 1);
  // Stored as typed, the added row with it.
  pf::PickSetting stored;
  ASSERT_TRUE(pf::readPickSetting(editor.dataFolder(), mm::kWall, 0, stored));
  EXPECT_EQ(stored.len, (std::array<double, 2>{1000, 6000}));
  ASSERT_EQ(stored.sizeRows.size(), 2u);
  EXPECT_EQ(stored.sizeRows[1].mark, "未");
  // Saved and opened again: the walls keep their records.
  ASSERT_FALSE(model::savePlanFile(editor));
  reopened.start = editor.start;
  reopened.setStartData(editor.data);
  ASSERT_FALSE(model::readPlanData(reopened));
  EXPECT_EQ(wallsOf(reopened.plan), walls);

  // The next run starts from the stored settings; one element picked: said, nothing made.
  messages.shown.clear();
  wallForms.clear();
  wallEdit = nullptr;
  results = {kScreenOk};
  driver.start(105);
  ASSERT_EQ(wallForms.size(), 1u);
  EXPECT_EQ(wallForms[0].lengths, (std::array<std::string, 2>{"1000", "6000"}));
  EXPECT_EQ(wallForms[0].layerList, std::vector<std::string>{"KABE"});
  refClick(3000, 75, 2);
  ASSERT_EQ(editor.reference.selectElements().size(), 1u);
  refClick(0, 0, 2);
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(messages.shown, (std::vector<std::string>{std::string("!") + kPairTooFew, std::string("!") + kPairRunFailed}));
  EXPECT_EQ(wallsOf(editor.plan).size(), 4u);
}

TEST_F(AllMember, TheWallStageTakesExactLayersAndTheStoredRange) {
  makeGrid();
  editor.data.sections[model::start::kWalList] = {wallEntry("W15", 150)};
  const auto faces = [&](double x1, double x2, double y, const std::string& layer) {
    for (const double side : {-75.0, 75.0}) editor.reference.setUserText(editor.reference.addLine({x1, y + side}, {x2, y + side}), 0, layer);
  };
  faces(300, 2299.5, 0, "B1");    // 1999.5 long: below the stored range, which the stage does not widen
  for (const double side : {-75.0, 75.0})  // 2000 long along X3: within it
    editor.reference.setUserText(editor.reference.addLine({12000 + side, 300}, {12000 + side, 2300}), 0, "B1");
  faces(6300, 11700, 0, "B");     // the stage once took B for "B1"
  faces(300, 5700, 5000, "B2");
  faces(6300, 11700, 5000, "");   // and an unnamed one
  pf::PickSetting wall;
  wall.len = {2000, 6000};
  wall.sizeRows = {{150, 1, ""}};
  wall.ck = {0, 0, 0, 1};
  wall.layerList = {"B1"};
  store(mm::kWall, wall);
  driver.start(106);
  refClick(-3000, -3000);
  refClick(15000, 8000);
  EXPECT_FALSE(driver.running());
  const auto walls = wallsOf(editor.plan);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_EQ(walls[0].first.substr(walls[0].first.rfind('#') - 1), "W#W15");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("壁を 1 件作成しました。"), std::string::npos) << messages.shown[0];
}

TEST_F(AllMember, BeamsAndWallsFromTheSameLinesColumnsByLayerSavedAndReopened) {
  makeGrid();
  editor.data.sections[model::start::kBmList] = {memberEntry("G", "G1", 300, 600)};
  editor.data.sections[model::start::kBmList][0].sizes = {300, 600};
  editor.data.sections[model::start::kWalList] = {wallEntry("W30", 300)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 800)};
  // Faces 300 apart along Y1 from X1 to X2: the beam stage and the wall stage both take them.
  for (const double y : {-150.0, 150.0}) editor.reference.setUserText(editor.reference.addLine({300, y}, {5700, y}), 0, "G");
  // Columns by the stored layer rule: the one on "C" only.
  rectOn({12000, 0}, 600, 800, "C");
  rectOn({12000, 5000}, 600, 800, "X");
  pf::PickSetting footing;  // footings only of a layer none of these is on
  footing.ck = {0, 0, 0, 1};
  footing.layerName = "F";
  store(mm::kFoundation, footing);
  pf::PickSetting column;
  column.ck = {0, 0, 0, 1};
  column.layer = 1;  // "C", the second of the storey's source layers (G, C, X)
  column.size = {500, 700, 700, 900};
  store(mm::kPillar, column);
  pf::PickSetting pair;
  pair.len = {1000, 6000};
  pair.sizeRows = {{300, 1, ""}};
  store(mm::kBeam, pair);
  store(mm::kWall, pair);
  driver.start(106);
  refClick(-3000, -3000);
  refClick(15000, 8000);
  EXPECT_FALSE(driver.running());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            noneOf("独立基礎") + "\n柱を 1 件作成しました。\n梁を 1 件作成しました。\n壁を 1 件作成しました。");
  EXPECT_EQ(members(editor.plan, mm::kPillar).size(), 1u);
  const auto beamsMade = editor.plan.groupHeads("7#");
  ASSERT_EQ(beamsMade.size(), 1u);
  EXPECT_TRUE(editor.plan.element(beamsMade[0])->heads.ends_with("#G#G1"));
  const auto walls = wallsOf(editor.plan);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_TRUE(walls[0].first.ends_with("#W#W30"));
  // Saved and opened again: the members keep their records.
  ASSERT_FALSE(model::savePlanFile(editor));
  reopened.start = editor.start;
  reopened.setStartData(editor.data);
  ASSERT_FALSE(model::readPlanData(reopened));
  EXPECT_EQ(wallsOf(reopened.plan), walls);
  EXPECT_EQ(members(reopened.plan, mm::kPillar), members(editor.plan, mm::kPillar));
  EXPECT_EQ(reopened.plan.groupHeads("7#").size(), 1u);
}

// The beam stage admits, as the wall stage does, the colour of entry 12 for a stored colour
// that is its complement.
TEST_F(AllMember, BeamAndWallStagesComplementAgainstEntryTwelve) {
  makeGrid();
  editor.data.sections[model::start::kBmList] = {memberEntry("G", "G1", 300, 600)};
  editor.data.sections[model::start::kBmList][0].sizes = {300, 600};
  auto& r = editor.reference;
  const std::uint32_t twelve = r.paletteColor(12) & 0xFFFFFF;
  ASSERT_NE(twelve, 0xFFFFFFu);
  r.setPaletteColor(20, ~twelve & 0xFFFFFF);
  r.attributes().lineColor = 12;
  for (const double y : {-150.0, 150.0}) r.setUserText(r.addLine({300, y}, {5700, y}), 0, "G");
  pf::PickSetting beam;
  beam.ck = {1, 0, 0, 0};
  beam.colorList = {21};  // entry 20, counted from 1
  beam.len = {1000, 6000};
  beam.sizeRows = {{300, 1, ""}};
  store(mm::kBeam, beam);
  driver.start(106);
  refClick(-3000, -3000);
  refClick(15000, 8000);
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(editor.plan.groupHeads("7#").size(), 1u);
}

// The stages take the stored width by its line in the width list ("1" to "20"), one table over
// footings and columns: a width stored as no line of the list (one typed that the list lacks)
// lets no line through, rather than taking the lines of widths 0 and 1. Each row is a band of its
// own on a grid of six Y lines; the other kind is stored with a width no line has.
TEST_F(AllMember, AStoredWidthTakesItsLinesAndOneTheListLacksTakesNone) {
  mg::BlineRecord grid;
  grid.xPos = {0, 6000, 12000};
  grid.yPos = {0, 5000, 10000, 15000, 20000, 25000};
  grid.xNames = {"X1", "X2", "X3"};
  grid.yNames = {"Y1", "Y2", "Y3", "Y4", "Y5", "Y6"};
  ASSERT_TRUE(mg::planGridOps(editor).makeBline(mg::kXLine, grid).ok);
  editor.data.sections[model::start::kFootingList] = {memberEntry("F", "F1", 2000, 1500)};
  editor.data.sections[model::start::kPlrList] = {memberEntry("C", "C1", 600, 800)};
  struct Row {
    int kind;
    std::int16_t stored;
    std::vector<double> made;  // the x of the grid points of the band that get a member
  };
  const Row rows[] = {{mm::kFoundation, 0, {0}}, {mm::kFoundation, 1, {6000}}, {mm::kFoundation, -1, {}},
                      {mm::kPillar, 0, {0}},     {mm::kPillar, 1, {6000}},     {mm::kPillar, -1, {}}};
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    const double y = 5000.0 * static_cast<double>(i);
    const std::string what = std::to_string(row.kind) + " stored " + std::to_string(row.stored);
    // Figures of the kind drawn in widths 1, 2 and 25 at X1, X2 and X3.
    const double w = row.kind == mm::kFoundation ? 2000 : 600, h = row.kind == mm::kFoundation ? 1500 : 800;
    const std::int16_t widths[] = {1, 2, 25};
    for (int k = 0; k < 3; ++k) {
      editor.reference.attributes().lineWidth = widths[k];
      rectOn({6000.0 * k, y}, w, h, "L");
    }
    for (const int kind : {mm::kFoundation, mm::kPillar}) {
      pf::PickSetting s;
      s.ck = {0, 0, 1, 0};
      s.width = kind == row.kind ? row.stored : 5;
      s.size = {500, 700, 700, 900};
      store(kind, s);
    }
    driver.start(106);
    refClick(-3000, y - 2000);
    refClick(15000, y + 2000);
    ASSERT_FALSE(driver.running()) << what;
    std::vector<double> made;
    for (const auto& [group, point] : members(editor.plan, row.kind)) {
      const auto cross = mm::GetCrospInf(editor.plan, 0, point.PointNo);
      if (cross && std::abs(cross->Y - y) < 1) made.push_back(cross->X);
    }
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, row.made) << what;
  }
}

// The wall stage converts each picked face once, as the wall command does: the candidates the
// pairing gives (every face once with its partner and once as the partner) are the selection of
// the region, each element in it once. 2,600 walls of one storey, 5,200 faces: more than a
// quarter of what a run holds, so faces counted twice would leave walls out over the limit.
TEST_F(AllMember, TheWallStageTakesEachFaceOnceAsTheWallCommandDoes) {
  mg::BlineRecord grid;
  for (int i = 0; i <= 52; ++i) grid.xPos.push_back(1000.0 * i), grid.xNames.push_back("X" + std::to_string(i + 1));
  for (int j = 0; j < 50; ++j) grid.yPos.push_back(1000.0 * j), grid.yNames.push_back("Y" + std::to_string(j + 1));
  ASSERT_TRUE(mg::planGridOps(editor).makeBline(mg::kXLine, grid).ok);
  editor.data.sections[model::start::kWalList] = {wallEntry("W15", 150)};
  auto& r = editor.reference;
  for (const double y : grid.yPos)
    for (std::size_t i = 0; i + 1 < grid.xPos.size(); ++i)
      for (const double side : {-75.0, 75.0}) r.setUserText(r.addLine({grid.xPos[i] + 100, y + side}, {grid.xPos[i] + 900, y + side}), 0, "KABE");
  // Footings and columns by a layer no face is on; beams never stored.
  pf::PickSetting none;
  none.ck = {0, 0, 0, 1};
  none.layerName = "NONE";
  none.layer = 99;
  store(mm::kFoundation, none);
  store(mm::kPillar, none);
  pf::PickSetting wall;
  wall.len = {500, 1000};
  wall.sizeRows = {{150, 1, ""}};
  store(mm::kWall, wall);
  driver.start(106);
  refClick(-500, -500);
  refClick(53000, 50000);
  ASSERT_FALSE(driver.running());
  EXPECT_EQ(wallsOf(editor.plan).size(), 2600u);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].find("壁を 2600 件作成しました。"), std::string::npos) << messages.shown[0];
}

TEST_F(AllMember, EscBetweenTheCornersEndsWithNothingMade) {
  makeGrid();
  rect({0, 0}, 2000, 1500);
  driver.start(106);
  refClick(-3000, -3000);
  driver.manager.commandEvent(Event::cancel());
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(members(editor.plan, mm::kFoundation).empty());
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace planeditor::commands::reference
