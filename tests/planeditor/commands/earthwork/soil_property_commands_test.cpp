// The earthwork property and delete commands over a made excavation drawing, with fake screens
// that post what the test tells them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/soil_plan.h"

namespace cw = planeditor::commands::earthwork;
namespace sw = planeditor::model::earthwork;
namespace mm = planeditor::model::member;

namespace soil_property_test {

struct Messages : tests::planeditor::RecordingMessages {
  bool answer = true;
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "?" + text);
    return answer;
  }
  // The boxes of the question icon with OK alone, recorded apart as well.
  void promptTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "|" + text);
    prompts.push_back(shown.back());
  }
  std::vector<std::string> prompts;
};

// A screen that reads the part, lets the test change it and posts it on "OK".
struct FakeScreen : mm::SoilPropertyScreen {
  FakeScreen(tests::planeditor::EarthworkDriver& e, int kind, std::function<bool(sw::SoilSpartInf&)>& edit,
             std::vector<std::string>& opened)
      : e_(e), kind_(kind), edit_(edit), opened_(opened) {}
  bool SetInitialInf(const std::string& group) override {
    const auto els = e_.editor.soil.groupElements(group);
    if (els.empty()) return false;
    part_ = sw::readSoilUserArea(e_.editor.soil, els.front());
    opened_.push_back(group);
    return part_.has_value();
  }
  bool SetInitialAreaInf(const std::vector<std::string>& groups) override {
    area_.clear();
    for (const auto& g : groups) {
      const auto els = e_.editor.soil.groupElements(g);
      if (els.empty()) return false;
      area_.push_back(*sw::readSoilUserArea(e_.editor.soil, els.front()));
      opened_.push_back(g);
    }
    return !area_.empty();
  }
  // Posts part i of the area as the test's edit left it.
  bool GetEditAreaInf(int i) override {
    ++areaPosts;
    if (i < 0 || i >= static_cast<int>(area_.size())) return false;
    e_.editor.spResults.PutSoilEditResult(static_cast<mm::I2>(area_[i].kind), mm::SoilEditInf{area_[i]});
    return true;
  }
  void showModal() override {
    if (!area_.empty()) {
      for (auto& p : area_)
        if (!edit_ || !edit_(p)) return;
      e_.driver.answer("_InfDlgOkEnd");
      gbRet = true;
      return;
    }
    if (!edit_ || !edit_(*part_)) return;  // cancelled
    e_.editor.spResults.PutSoilEditResult(static_cast<mm::I2>(part_->kind), mm::SoilEditInf{*part_});
    e_.driver.answer("_InfDlgOkEnd");
    gbRet = true;
  }
  tests::planeditor::EarthworkDriver& e_;
  int kind_;
  std::function<bool(sw::SoilSpartInf&)>& edit_;
  std::vector<std::string>& opened_;
  std::optional<sw::SoilSpartInf> part_;
  std::vector<sw::SoilSpartInf> area_;
  static inline int areaPosts = 0;
};

struct Fixture {
  tests::planeditor::EarthworkDriver e;
  Messages messages;
  planeditor::commands::CommandContext context{e.driver.manager, e.editor, e.plan, e.soil, messages};
  std::function<bool(sw::SoilSpartInf&)> edit;
  std::vector<std::string> opened;
  int option = 1;  // 独立基礎
  int quick = 0;

  // overlapping: a third footing whose root overlaps the first one's, for the pick list.
  // beamDepth: the depth of the FG1 entry of the storey's beam list (0: no entry).
  explicit Fixture(bool overlapping = false, double beamDepth = 0) {
    FakeScreen::areaPosts = 0;
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    if (beamDepth > 0) {
      planeditor::model::start::SectionEntry entry;
      entry.kindCode = "FG", entry.mark = "FG1", entry.floorIdx = 0, entry.sizes = {400, beamDepth};
      e.editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(mm::kBeam))].push_back(entry);
    }
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    tests::planeditor::SoilPlanBuilder plan(e.editor.plan);
    plan.footing(1, {0, 0}, 1);
    plan.footing(2, {6000, 0}, 2);
    if (overlapping) plan.footing(3, {0, 1800}, 3);
    plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
    plan.slab(3, 1, 20000, 0, 24000, 3000, "-800");
    plan.slab(4, 1, 30000, 0, 34000, 3000, "-300");
    cw::setSoilFloorLayer(e.editor.soil, 0);
    cw::EarthworkDialogs d;
    d.askYesNo = [](const std::string&, const std::string&) { return true; };
    d.soilTarget = [this](int) { return option; };
    context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    planeditor::commands::property::PropertyHooks hooks;
    hooks.quickEdit = [this] { return quick; };
    context.property = std::make_shared<const planeditor::commands::property::PropertyHooks>(hooks);
    for (int kind : {3, 4, 30, 31, 32, 34, 36})
      e.editor.soilScreens.add(kind, [this](int k) { return std::make_unique<FakeScreen>(e, k, edit, opened); });
    cw::registerEarthworkCommands(context);
    e.driver.start(150);
    // The drawing made, as its message says; the commands under test say nothing more.
    if (messages.shown.size() == 1 && messages.shown[0].starts_with("根切り図新規作成 確認|根切り図を作成しました")) messages.shown.clear();
  }
  std::optional<sw::SoilSpartInf> part(const std::string& group) {
    const auto els = e.editor.soil.groupElements(group);
    return els.empty() ? std::nullopt : sw::readSoilUserArea(e.editor.soil, els.front());
  }
};

TEST(SoilPropertyCommand, ConfirmRebuildsCancelKeepsAndTheCommandStays) {
  Fixture f;
  ASSERT_TRUE(f.part("30#1")) << ::testing::PrintToString(f.messages.shown);
  const auto before = f.e.editor.soil.elementMap();
  f.e.driver.start(170);
  ASSERT_TRUE(f.e.driver.running());
  f.edit = [](sw::SoilSpartInf&) { return false; };  // 取消し
  f.e.driver.click(0, 0);
  ASSERT_EQ(f.opened, std::vector<std::string>{"30#1"});
  EXPECT_TRUE(f.e.editor.soil.elementMap() == before) << "a cancel changes nothing";
  EXPECT_TRUE(f.e.driver.running());

  f.edit = [](sw::SoilSpartInf& p) {
    p.foot.margins[0] = 500;
    return true;
  };
  f.e.driver.click(0, 0);
  EXPECT_DOUBLE_EQ(f.part("30#1")->foot.margins[0], 500);
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front();
  EXPECT_TRUE(f.e.driver.running()) << "stays for the next part";
  f.e.driver.click(100000, 100000);
  EXPECT_EQ(f.messages.beeps, 1) << "nothing there";
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

// While its screen is open the part picked is the drawing's selection and shows highlighted:
// every visible element of it but its fill; after the screen, cancelled or confirmed, quick edit
// or not, nothing stays selected or highlighted.
TEST(SoilPropertyCommand, ThePartPickedIsSelectedAndHighlightedWhileItsScreenIsOpen) {
  struct Case {
    const char* what;
    int option, quick;
    platform::cad::Point at;
    const char* group;
    bool confirm;
  };
  const Case cases[] = {
      {"footing root, cancelled", 1, 0, {0, 0}, "30#1", false},
      {"footing root, confirmed", 1, 0, {0, 0}, "30#1", true},
      {"beam root", 3, 0, {3000, 0}, "32#1", false},
      {"quick edit", 5, 1, {0, 0}, "30#1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    auto& soil = f.e.editor.soil;
    f.option = c.option;
    f.quick = c.quick;
    std::vector<platform::cad::ElementNo> selected;
    std::map<platform::cad::ElementNo, platform::cad::Look> looks;
    f.edit = [&](sw::SoilSpartInf&) {
      selected = soil.selectElements();
      looks = soil.looks();
      return c.confirm;
    };
    std::vector<platform::cad::ElementNo> marked;
    for (const auto no : soil.groupElements(c.group))
      if (const auto* e = soil.element(no); e && e->visible && e->type != platform::cad::ElementType::Fill)
        marked.push_back(no);
    ASSERT_FALSE(marked.empty());
    f.e.driver.start(170);
    f.e.driver.click(c.at.x, c.at.y);
    ASSERT_EQ(f.opened, std::vector<std::string>{c.group});
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, marked);
    ASSERT_EQ(looks.size(), marked.size());
    for (const auto no : marked) EXPECT_EQ(looks[no], (platform::cad::Look{12, -1, 3})) << no;
    EXPECT_TRUE(soil.selectElements().empty());
    EXPECT_FALSE(soil.hasLooks());
    f.e.driver.escape();
  }
}

TEST(SoilPropertyCommand, QuickEditTakesAnyKindAndEnds) {
  Fixture f;
  f.quick = 1;
  f.option = 5;  // the frame's choice does not matter to a right click
  f.edit = [](sw::SoilSpartInf&) { return false; };
  f.e.driver.start(170);
  f.e.driver.click(0, 0);
  ASSERT_EQ(f.opened.size(), 1u) << f.messages.beeps << ::testing::PrintToString(f.messages.shown);
  EXPECT_EQ(sw::soilKindOfName(f.opened[0]), 30);
  EXPECT_FALSE(f.e.driver.running()) << "the quick edit ends after its one screen";
}

TEST(SoilPropertyCommand, HiddenLayerRefusesTheStart) {
  Fixture f;
  f.e.editor.soil.setLayerFlags("1_soil層", false, false, true);
  f.e.driver.start(170);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_EQ(f.messages.shown.back(), "プロパティ編集 確認|不正な表示状態で部位調整を行うことは出来ません");
}

TEST(SoilDeleteCommand, AsksDeletesAndClearsTheLink) {
  Fixture f;
  f.option = 1;  // 独立基礎
  ASSERT_TRUE(f.part("30#1"));
  f.e.driver.start(172);
  ASSERT_TRUE(f.e.driver.running());
  // Empty selection first: told, nothing else.
  f.e.driver.rightClick(100000, 100000);
  EXPECT_EQ(f.messages.beeps, 1);
  // No to the question keeps the part.
  f.messages.answer = false;
  f.e.driver.rightClick(0, 0);
  EXPECT_TRUE(f.part("30#1"));
  f.messages.answer = true;
  f.e.driver.rightClick(0, 0);
  EXPECT_EQ(f.messages.shown.back(), "部位削除 確認?選択されている部位を削除します。宜しいですか？");
  EXPECT_FALSE(f.part("30#1"));
  EXPECT_EQ(f.e.editor.soil.groupElement("30#1"), 0);
  const auto copy = sw::getSoilSpartInf(f.e.editor.soil, 0, 1, 1);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedId, 0) << "the footing copy forgets its root";
  EXPECT_TRUE(f.part("30#2")) << "the other root stays";
}

// Everything toggled out of the box's choice: the right button deletes nothing and asks to
// choose again, under the question icon.
TEST(SoilDeleteCommand, DeletingNothingSelectedAsksToChooseAgain) {
  Fixture f;
  f.option = 1;  // 独立基礎
  ASSERT_TRUE(f.part("30#1"));
  f.e.driver.start(172);
  ASSERT_TRUE(f.e.driver.running());
  f.e.driver.click(-3000, -3000);
  f.e.driver.click(3000, 3000);
  ASSERT_EQ(f.e.driver.guide(), "選択追加または除外する部位を指定してください(右ボタン:選択終了)") << f.messages.beeps;
  f.e.driver.click(0, 0);  // toggled out
  EXPECT_TRUE(f.e.editor.soil.selectElements().empty());
  f.e.driver.rightClick(100000, 100000);
  EXPECT_TRUE(f.part("30#1"));
  EXPECT_EQ(f.messages.prompts, std::vector<std::string>{"部位削除 確認|選択されている部位がありません。選択しなおしてください"});
  EXPECT_EQ(f.messages.shown, f.messages.prompts) << "nothing asked, no failure shown";
}

TEST(SoilNewDrawing, BeamRootHeightTakesTheSectionDepth) {
  // GL −300, beam top −200, concrete 50, gravel 60: H = −100 + 110 + D; margin H × 0.3 ÷ 2 + 300.
  struct Case {
    double depth, margin;
  };
  for (const Case c : {Case{0, 302}, Case{800, 422}}) {
    Fixture f(false, c.depth);
    const auto root = f.part("32#1");
    ASSERT_TRUE(root) << c.depth;
    EXPECT_DOUBLE_EQ(root->beam.margins[0], c.margin) << c.depth;
  }
}

TEST(SoilAreaPropertyCommand, ABoxTakesWhollyInsidePartsAndPostsEachRecord) {
  Fixture f;
  ASSERT_TRUE(f.part("30#1") && f.part("30#2"));
  f.e.driver.start(171);
  ASSERT_TRUE(f.e.driver.running());
  EXPECT_EQ(f.e.driver.guide(), "部位編集する領域の1点目を指定してください");
  // A box that cuts the second root takes the first only.
  f.e.driver.click(-3000, -3000);
  f.e.driver.click(4000, 3000);
  EXPECT_EQ(f.e.driver.guide(), "選択追加または除外する部位を指定してください(右ボタン:選択終了)");
  f.edit = [](sw::SoilSpartInf& p) {
    p.foot.margins[1] = 650;
    return true;
  };
  f.e.driver.click(6000, 0);  // joins the second root
  f.e.driver.rightClick(0, 0);
  ASSERT_EQ(f.opened, (std::vector<std::string>{"30#1", "30#2"}));
  EXPECT_EQ(FakeScreen::areaPosts, 2) << "one record fetched per part";
  EXPECT_DOUBLE_EQ(f.part("30#1")->foot.margins[1], 650);
  EXPECT_DOUBLE_EQ(f.part("30#2")->foot.margins[1], 650);
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front();
  EXPECT_TRUE(f.e.driver.running());

  // A box under one unit is a pick: one part, its own screen.
  f.opened.clear();
  f.e.driver.click(6000, 0);
  f.e.driver.click(6000.5, 0.5);
  EXPECT_EQ(f.e.driver.guide(), "選択追加または除外する部位を指定してください(右ボタン:選択終了)") << f.messages.beeps;
  f.e.driver.rightClick(0, 0);
  EXPECT_EQ(f.opened, std::vector<std::string>{"30#2"}) << ::testing::PrintToString(f.messages.shown);
  // A right click at once edits the part there; an empty place beeps.
  f.opened.clear();
  f.e.driver.rightClick(0, 0);
  EXPECT_EQ(f.opened, std::vector<std::string>{"30#1"});
  f.e.driver.rightClick(100000, 100000);
  EXPECT_EQ(f.messages.beeps, 1);
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

// The parts gathered for the area edit show highlighted at width 3 in the selection colour, the
// drawing's selection left empty; a part toggled out, the screen closed and Esc give every part
// its own look back.
TEST(SoilAreaPropertyCommand, TheGatheredPartsShowHighlightedNotSelected) {
  Fixture f;
  auto& soil = f.e.editor.soil;
  const auto marked = [&](const std::string& group) {
    std::vector<platform::cad::ElementNo> out;
    for (const auto no : soil.groupElements(group))
      if (const auto* e = soil.element(no); e && e->visible && e->type != platform::cad::ElementType::Fill)
        out.push_back(no);
    return out;
  };
  const auto expectMarked = [&](const std::vector<std::string>& groups, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_TRUE(soil.selectElements().empty());
    std::size_t n = 0;
    for (const auto& g : groups)
      for (const auto no : marked(g)) {
        ++n;
        EXPECT_EQ(soil.look(no), (platform::cad::Look{12, -1, 3})) << g << " " << no;
      }
    EXPECT_EQ(soil.looks().size(), n);
  };
  f.e.driver.start(171);
  f.e.driver.click(-3000, -3000);
  f.e.driver.click(9000, 3000);
  expectMarked({"30#1", "30#2"}, "the box");
  f.e.driver.click(6000, 0);  // the second root toggled out
  expectMarked({"30#1"}, "toggled out");
  std::map<platform::cad::ElementNo, platform::cad::Look> looks;
  f.edit = [&](sw::SoilSpartInf&) {
    looks = soil.looks();
    return false;
  };
  f.e.driver.rightClick(0, 0);
  EXPECT_EQ(looks.size(), marked("30#1").size()) << "while the screen is open";
  expectMarked({}, "the screen closed");
  f.e.driver.click(-3000, -3000);
  f.e.driver.click(9000, 3000);
  f.e.driver.escape();
  expectMarked({}, "Esc");
}

// An overall excavation is taken by the box when every point of its outline lies inside, however
// many points it has; one point outside keeps it out.
TEST(SoilAreaPropertyCommand, AnOutlineOfManyPointsIsTestedByEveryPoint) {
  struct Case {
    const char* what;
    int points;
    bool lastOutside;  // its next to last point beyond the box
    bool taken;
  };
  const Case cases[] = {{"eight points", 8, false, true},
                        {"twelve points", 12, false, true},
                        {"thirty points", 30, false, true},
                        {"twelve, one outside", 12, true, false},
                        {"eight, one outside", 8, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f;
    auto& soil = f.e.editor.soil;
    // A closed outline around (50000, 0): a circle of points, radius 2000.
    const auto info = *soil.layerInfo(std::string("1_soil層"));
    soil.setLayerFlags("1_soil層", true, info.visible, info.usable);
    const auto head = soil.addGroupHead("36#1");
    soil.setCurrentGroup("36#1");
    std::vector<platform::cad::Point> outline;
    for (int i = 0; i < c.points; ++i) {
      const double a = 2 * 3.14159265358979 * i / c.points;
      const double r = c.lastOutside && i == c.points - 1 ? 5000 : 2000;
      outline.push_back({50000 + r * std::cos(a), r * std::sin(a)});
    }
    outline.push_back(outline.front());
    soil.addPoly(outline, true);
    soil.setCurrentGroup("");
    sw::SoilSpartInf record;
    record.kind = sw::kSoilAllRoot;
    record.id = 1;
    ASSERT_TRUE(sw::writeSoilUserArea(soil, head, record));
    f.option = 9;  // 総掘
    f.edit = [](sw::SoilSpartInf&) { return false; };
    f.e.driver.start(171);
    f.e.driver.click(47000, -3000);
    f.e.driver.click(53000, 3000);
    if (c.taken) {
      EXPECT_EQ(f.messages.beeps, 0);
      f.e.driver.rightClick(0, 0);
      EXPECT_EQ(f.opened, std::vector<std::string>{"36#1"});
    } else {
      EXPECT_EQ(f.messages.beeps, 1) << "nothing wholly inside";
    }
    f.e.driver.escape();
  }
}

TEST(SoilPropertyCommand, FootingSlabAndFloorValuesGoIntoTheCopysFigures) {
  struct Case {
    int option, kind;
    double x;
  };
  // Picked on an edge: a copy has no fill of its own.
  for (const Case c : {Case{7, 3, 20000}, Case{6, 4, 30000}}) {
    Fixture f;
    // The storey's own layer on the earthwork drawing, where footing slabs and floors are picked.
    f.e.editor.soil.setLayerInfo(250, "1F", false, true, true);
    const auto planBefore = f.e.editor.plan.elementMap();
    const std::string name = c.kind == 3 ? "3#1#FS#FS1" : "4#1#S#S1";
    const auto before = f.part(name);
    ASSERT_TRUE(before) << c.kind;
    EXPECT_EQ(before->slab->Sect.Symbol, c.kind == 3 ? "FS1" : "S1") << "read with its slab record";
    f.option = c.option;
    f.edit = [&](sw::SoilSpartInf& p) {
      (c.kind == 3 ? p.slab->BGL : p.slab->GL) = 950;
      p.slab->Soil.ConThick = 70;
      return true;
    };
    f.e.driver.start(170);
    f.e.driver.click(c.x, 1500);
    ASSERT_EQ(f.opened, std::vector<std::string>{name}) << c.kind << ::testing::PrintToString(f.messages.shown);
    EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front();
    const auto after = f.part(name);
    ASSERT_TRUE(after);
    EXPECT_DOUBLE_EQ(c.kind == 3 ? after->slab->BGL : after->slab->GL, 950) << c.kind;
    EXPECT_DOUBLE_EQ(after->slab->Soil.ConThick, 70);
    EXPECT_EQ(after->slab->Sect.Symbol, before->slab->Sect.Symbol) << "the rest of the record kept";
    EXPECT_TRUE(f.e.editor.plan.elementMap() == planBefore) << "the plan drawing is not touched";
  }
}

TEST(SoilPropertyCommand, ThePickListCyclesWrapsAndEscTakesNone) {
  struct Case {
    std::deque<short> buttons;
    int chosen;  // index into the first two opened; -1 none
  };
  std::string first, second;
  for (const Case& c : {Case{{2}, 0}, Case{{1, 2}, 1}, Case{{1, 1, 2}, 0}, Case{{5}, -1}}) {
    Fixture f(true);
    f.edit = [](sw::SoilSpartInf&) { return false; };
    f.e.driver.start(170);
    f.e.driver.host.picks.buttons = c.buttons;
    f.e.driver.click(0, 900);  // where the roots of footings 1 and 3 overlap
    if (c.chosen < 0) {
      EXPECT_TRUE(f.opened.empty()) << "Esc takes none";
      EXPECT_EQ(f.messages.beeps, 1);
      continue;
    }
    ASSERT_EQ(f.opened.size(), 1u) << ::testing::PrintToString(f.messages.shown);
    if (first.empty()) first = f.opened[0];
    else if (c.chosen == 1) second = f.opened[0];
    EXPECT_EQ(f.opened[0], c.chosen == 0 ? first : second);
    EXPECT_EQ(f.e.driver.host.picks.waits, static_cast<int>(c.buttons.size()));
  }
  EXPECT_FALSE(second.empty());
  EXPECT_NE(first, second) << "the left button steps to the other candidate";
}

// On the earthwork drawing the pick list shows the candidate to take in the selected-element
// colour, width 3, and the others in the rubber-band colour, each keeping its width; the fills
// are left alone, and the colour table is not touched.
TEST(SoilPropertyCommand, ThePickListShowsTheCandidatesInTheEarthworkColours) {
  Fixture f(true);
  f.edit = [](sw::SoilSpartInf&) { return false; };
  auto& soil = f.e.editor.soil;
  const auto palette = [&] {
    std::vector<std::uint32_t> p;
    for (int i = 0; i < 32; ++i) p.push_back(soil.paletteColor(i));
    return p;
  };
  const auto before = palette();
  // Per wait: the looks of the outline elements of footing roots 1 and 3, where they overlap.
  std::vector<std::map<std::string, std::set<std::pair<int, int>>>> looks;
  std::vector<std::vector<std::uint32_t>> palettes;
  f.e.driver.host.picks.beforeEach = [&] {
    std::map<std::string, std::set<std::pair<int, int>>> shown;
    for (const char* g : {"30#1", "30#3"})
      for (const auto no : soil.groupElements(g)) {
        const auto* e = soil.element(no);
        if (e->type == platform::cad::ElementType::Group) continue;
        const auto look = soil.look(no);
        if (e->type == platform::cad::ElementType::Fill) {
          EXPECT_FALSE(look) << "a fill is never recoloured";
          continue;
        }
        shown[g].insert(look ? std::pair{look->color, look->lineWidth} : std::pair{-2, -2});
        if (look) {
          EXPECT_EQ(look->lineType, 0);
        }
      }
    looks.push_back(shown);
    palettes.push_back(palette());
  };
  f.e.driver.start(170);
  f.e.driver.host.picks.buttons = {1, 2};
  f.e.driver.click(0, 900);
  ASSERT_EQ(looks.size(), 2u);
  using Looks = std::set<std::pair<int, int>>;
  const std::string first = looks[0]["30#1"] == Looks{{12, 3}} ? "30#1" : "30#3";
  const std::string other = first == "30#1" ? "30#3" : "30#1";
  EXPECT_EQ(looks[0][first], (Looks{{12, 3}})) << "the candidate shown first";
  EXPECT_EQ(looks[0][other].size(), 1u);
  EXPECT_EQ(looks[0][other].begin()->first, 10) << "the other candidate";
  EXPECT_NE(looks[0][other].begin()->second, 3) << "keeps its own width";
  EXPECT_EQ(looks[1][other], (Looks{{12, 3}})) << "the left button steps on";
  EXPECT_EQ(looks[1][first].begin()->first, 10);
  for (const auto& p : palettes) EXPECT_EQ(p, before) << "the colour table stays";
  EXPECT_EQ(palette(), before);
  for (const char* g : {"30#1", "30#3"})
    for (const auto no : soil.groupElements(g)) EXPECT_FALSE(soil.look(no)) << "their own look back";
}

TEST(SoilZorderCommand, SwitchesFrontAndBackAndKeepsTheChoice) {
  Fixture f;
  ASSERT_TRUE(f.part("30#1"));
  f.e.driver.start(143);
  ASSERT_TRUE(f.e.driver.running());
  f.e.driver.click(0, 0);
  EXPECT_EQ(f.e.driver.guide(), "重なり部調整確認してください(左ﾎﾞﾀﾝ:最背面･最上面切替/右ﾎﾞﾀﾝ(ENTER)：調整終了)");
  auto& soil = f.e.editor.soil;
  const auto order = [&] { return soil.drawOrder(); };
  const auto rank = [&](platform::cad::ElementNo no) {
    const auto o = order();
    return std::find(o.begin(), o.end(), no) - o.begin();
  };
  // The first switch sends the root behind every other element.
  f.e.driver.click(0, 0);
  std::vector<platform::cad::ElementNo> own;
  for (const auto no : soil.groupElements("30#1"))
    if (soil.element(no)->type != platform::cad::ElementType::Group) own.push_back(no);
  ASSERT_FALSE(own.empty());
  for (const auto no : own) EXPECT_LT(rank(no), static_cast<long>(own.size())) << no;
  // Enter leaves it so without keeping it.
  f.e.driver.enter();
  EXPECT_EQ(f.part("30#1")->zOrder, 0);
  // Picked again: back, then front above the other roots, then back, kept by the right button.
  f.e.driver.click(0, 0);
  f.e.driver.click(0, 0);
  f.e.driver.click(0, 0);
  long otherHighest = 0;
  for (const auto no : soil.groupElements("30#2")) otherHighest = std::max<long>(otherHighest, rank(no));
  for (const auto no : own) EXPECT_GT(rank(no), otherHighest) << no;
  f.e.driver.click(0, 0);
  f.e.driver.rightClick(0, 0);
  EXPECT_EQ(f.part("30#1")->zOrder, 2);
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front();
  // The kept choice holds when the parts are filled again: the root behind the others.
  const auto layer = soil.layerInfo(std::string("1_soil層"))->number;
  planeditor::model::earthwork::redrawSoilParts(soil, layer, planeditor::model::plan_files::planSettings(f.e.editor).plan.draw, false);
  // (The size labels stay in front of every part.)
  const auto label = [&](platform::cad::ElementNo no) {
    const auto* e = soil.element(no);
    return e->type == platform::cad::ElementType::Text && e->tag == planeditor::model::earthwork::kSoilFillTag;
  };
  std::vector<platform::cad::ElementNo> mine;
  for (const auto no : soil.groupElements("30#1"))
    if (soil.element(no)->type != platform::cad::ElementType::Group && !label(no)) mine.push_back(no);
  long lowestOther = 1 << 30;
  for (const auto no : soil.groupElements("30#2"))
    if (!label(no)) lowestOther = std::min<long>(lowestOther, rank(no));
  for (const auto no : mine) EXPECT_LT(rank(no), lowestOther) << no;
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

// A root brought to the front stays under the grid and under the member copies: the footing's
// figure inside its root is not hidden by the root's fill.
TEST(SoilZorderCommand, TheFrontRootStaysUnderTheGridAndTheMemberCopies) {
  Fixture f;
  auto& soil = f.e.editor.soil;
  // A grid line through the first footing.
  const auto info = *soil.layerInfo(std::string("1_soil層"));
  soil.setLayerFlags("通り芯層", true, true, true);
  const std::vector<platform::cad::ElementNo> grid{soil.addLine({-3000, 0}, {9000, 0})};
  soil.setLayerFlags("1_soil層", true, info.visible, info.usable);
  std::vector<platform::cad::ElementNo> copies;
  for (const auto no : soil.elements()) {
    const auto* e = soil.element(no);
    if (e->type != platform::cad::ElementType::Group && !e->group.empty() &&
        sw::soilKindOfName(e->group) == mm::kFoundation)
      copies.push_back(no);
  }
  ASSERT_FALSE(copies.empty());
  platform::cad::ElementNo fill = 0;
  for (const auto no : soil.groupElements("30#1"))
    if (soil.element(no)->type == platform::cad::ElementType::Fill) fill = no;
  ASSERT_NE(fill, 0);
  const auto rank = [&](platform::cad::ElementNo no) {
    const auto o = soil.drawOrder();
    return std::find(o.begin(), o.end(), no) - o.begin();
  };
  f.e.driver.start(143);
  f.e.driver.click(0, 0);
  f.e.driver.click(0, 0);  // to the back
  f.e.driver.click(0, 0);  // to the front
  for (const auto no : copies) EXPECT_GT(rank(no), rank(fill)) << "the copy " << soil.element(no)->group;
  for (const auto no : grid) EXPECT_GT(rank(no), rank(fill)) << "the grid";
  f.e.driver.escape();
}

// The earthwork commands on the gathering loop, one table: the box opens at a first click on
// empty ground with the corner's guide, Backspace there takes it off and gives the start's guide
// back without a beep, and the box opens again.
TEST(SoilGatherCommands, EveryCommandOnTheLoopStepsBackFromTheCorner) {
  struct Row {
    int command;
    const char* corner;
  };
  for (const Row& r : {Row{171, "部位編集する領域の2点目(対角点)を指定してください"},
                       Row{172, "部位の削除領域2点目(対角点)を指定してください"}}) {
    Fixture f;
    f.e.driver.start(r.command);
    ASSERT_TRUE(f.e.driver.running()) << r.command;
    const std::string start = f.e.driver.guide();
    f.e.driver.click(50000, 50000);
    EXPECT_EQ(f.e.soil.rubber, 7) << r.command;
    EXPECT_EQ(f.e.driver.guide(), r.corner) << r.command;
    f.e.driver.backspace();
    EXPECT_EQ(f.e.soil.rubber, 0) << r.command;
    EXPECT_EQ(f.e.driver.guide(), start) << r.command;
    EXPECT_EQ(f.messages.beeps, 0) << r.command;
    f.e.driver.click(50000, 50000);
    EXPECT_EQ(f.e.soil.rubber, 7) << r.command << ": the box again";
    f.e.driver.escape();
  }
}

}  // namespace soil_property_test
