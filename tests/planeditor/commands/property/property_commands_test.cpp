// The property commands through the command manager, with scripted screens on the real forms.
#include "planeditor/commands/property/property_commands.h"

#include <gtest/gtest.h>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/member_display.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/properties/area_footing_form.h"
#include "planeditor/properties/beam_form.h"
#include "planeditor/properties/column_form.h"
#include "planeditor/properties/footing_form.h"
#include "planeditor/properties/slab_form.h"
#include "planeditor/properties/stairs_form.h"
#include "planeditor/properties/wall_form.h"
#include "tests/planeditor/model/member/member_model.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::property {
namespace {

using namespace model::member;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

// Stands in for the message box. A titled message is kept as "title|text", so one string
// comparison checks title and text together; a plain inform keeps its text alone. Beeps are
// counted apart, so an empty shown list doesn't prove that the command was silent.
struct Messages : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void beep() override { ++beeps; }
  void informTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  void warnTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  std::vector<std::string> shown;
  int beeps = 0;
};

// What the user does on a screen: nothing (cancel) or a change and OK.
struct Script {
  // False is a cancel: the screen still opens and loads its members, but neither change nor the
  // posting runs.
  bool confirm = true;
  // Runs after the form has loaded its values and before the form's checks, so whatever it sets
  // passes through the same OK as typed input. Left empty, the screen is a bare OK.
  std::function<void(properties::PropertyForm&)> change;
  // Handed back by chkSlPlr; with 1, the column on an edited footing takes its height from the
  // footing's level.
  int slPlr = 0;
  // A negative value sets no limit. With 1, index 0 is still read and index 1 is answered with
  // false.
  int postOnly = -1;  // an area screen that posts only the first n members
  // Looked at for footings alone; the other forms go through their checks whatever it says.
  bool raw = false;   // the working record posted as it is, past the screen's checks
  // Kinds in the order their screens were built, cancelled screens included. A test reads from it
  // both which kind was taken and how many screens came up.
  std::vector<int> opened;
};

// A screen without a window: the loading, checking and posting are the real form's, and the script
// takes the place of the user's hands. It holds the script by reference, so the script must
// outlive each screen; the fixture owns it for that reason.
class ScriptedScreen : public SpPropertyScreen {
 public:
  // The kind decides the concrete form, and the tests' static_casts in Script::change rely on this
  // choice. A kind without a branch of its own, such as kSBPillar, gets the base PropertyForm.
  ScriptedScreen(Script& s, properties::FormContext& c, int kind) : s_(s) {
    if (kind == kFoundation) form_ = std::make_unique<properties::FootingForm>(c);
    else if (kind == kBeam) form_ = std::make_unique<properties::BeamForm>(c);
    else if (kind == kWall) form_ = std::make_unique<properties::WallForm>(c);
    else if (kind == kPillar) form_ = std::make_unique<properties::ColumnForm>(c);
    else if (kind == kAreaFoundation) form_ = std::make_unique<properties::AreaFootingForm>(c);
    else if (kind == kBaseFloor || kind == kFloor) form_ = std::make_unique<properties::SlabForm>(c, kind);
    else if (kind == kStairs) form_ = std::make_unique<properties::StairsForm>(c);
    else form_ = std::make_unique<properties::PropertyForm>(c, kind, std::vector<int>{kind, kind == kPillar ? 0 : kind});
    // Noted at construction, before any loading, so a screen that later fails or is cancelled is
    // still listed.
    s_.opened.push_back(kind);
  }
  bool SetInitialInf(std::string& group) override { return form_->SetInitialInf(group); }
  bool SetInitialAreaInf(const std::vector<std::string>& groups) override { return form_->SetInitialAreaInf(groups); }
  // Past the limit it refuses without asking the form, which is how a screen that hands back fewer
  // members than were selected is imitated.
  bool GetEditAreaInf(int index) override {
    if (s_.postOnly >= 0 && index >= s_.postOnly) return false;
    return form_->GetEditAreaInf(index);
  }
  // Plays one opening of the screen: load, change, check, post, then report OK. Each early return
  // leaves gbRet untouched, so a failed load, a cancel and a refused check all look to the command
  // like a screen closed without OK.
  void showModal() override {
    // The load comes first in the condition and therefore runs for a cancel too. Area mode merges
    // the gathered members into one set of values; otherwise the single member is loaded.
    if (!(form_->areaMode() ? form_->mergeArea() : form_->SetInitialSpart()) || !s_.confirm) return;
    if (s_.change) s_.change(*form_);
    // The form is held by its base type, and the way its OK is run depends on the concrete class,
    // hence the casts here and in the chain below.
    auto* footing = dynamic_cast<properties::FootingForm*>(form_.get());
    auto* beam = dynamic_cast<properties::BeamForm*>(form_.get());
    // A raw footing fails this test, matches none of the casts that follow and ends in the last
    // branch, where the working record is posted with no check.
    if (footing && !s_.raw) {
      // A true result means the form refused. No post() follows on this path, unlike the forms
      // below, which are checked with confirmChecks and then posted here.
      if (footing->confirm()) return;
    } else if (beam) {
      if (beam->confirmChecks()) return;
      form_->post();
    } else if (auto* wall = dynamic_cast<properties::WallForm*>(form_.get())) {
      if (wall->confirmChecks()) return;
      form_->post();
    } else if (auto* column = dynamic_cast<properties::ColumnForm*>(form_.get())) {
      if (column->confirmChecks()) return;
      form_->post();
    } else if (auto* areaFooting = dynamic_cast<properties::AreaFootingForm*>(form_.get())) {
      if (areaFooting->confirmChecks()) return;
      form_->post();
    } else if (auto* slab = dynamic_cast<properties::SlabForm*>(form_.get())) {
      if (slab->confirmChecks()) return;
      form_->post();
    } else if (auto* stairs = dynamic_cast<properties::StairsForm*>(form_.get())) {
      if (stairs->confirmChecks()) return;
      form_->post();
    } else {
      // Reached by the base form and by a raw footing; neither has checks run on it here.
      form_->post();
    }
    // The sign of a completed OK. It has to come last, after the posting.
    gbRet = true;
  }
  int chkSlPlr() const override { return s_.slPlr; }

 private:
  Script& s_;
  std::unique_ptr<properties::PropertyForm> form_;
};

// Answers for hooks.targetOption, which tells the commands which kind of member the user is
// editing. A test puts one into target before it starts a command.
constexpr int kFootingTarget = 1, kColumnTarget = 3, kAreaFootingTarget = 10, kFloorTarget = 5, kStairsTarget = 12,
              kBeamTarget = 4, kWallTarget = 6;

// One storey with its layers, a section list for each kind used and the property commands
// registered on a driver. Tests build members through the real MakeSpart, drive command 70 (pick
// by pick) or 71 (by area), and then read the records back from the plan.
class PropertyCommands : public testing::Test {
 protected:
  // The initialisers use members declared further down, in their declaration order: editor before
  // driver, and both before context. Moving those fields would hand context objects that are not
  // built yet.
  PropertyCommands() : driver(editor.plan), context(driver.manager, editor, control, soil, messages) {
    // Must precede the lookups below, which dereference the layer information without testing it.
    model::makePlanLayers(editor.plan);
    mark = editor.plan.layerInfo(model::markLayerName("1"))->number;
    cross = editor.plan.layerInfo(model::kCrossLayer)->number;
    // The second flag is the visibility: AHiddenStoreyRefusesToStart passes false there and the
    // command no longer starts. Both layers of the storey are therefore shown before any test
    // runs.
    for (const std::string& n : {model::markLayerName("1"), model::elementLayerName("1")})
      editor.plan.setLayerInfo(editor.plan.layerInfo(n)->number, n, false, true, true);
    model::start::StartData data;
    // The storey height of 3000 is what columns fall back to, so it returns as "3000" in the
    // expected heights below.
    data.floors = {model::start::FloorInf{"1F", "1", mark, 3000}};
    // Entry 0 of each list is what place, lineMember and slab build by default. Its widths explain
    // the expected offsets: a beam of 300, a wall of 200, a continuous footing of 600 and a column
    // of 600 give halves of 150, 100, 300 and 300.
    data.sections[model::start::kFootingList] = {tests::members::section("F", "F1", {2000, 0, 1500, 0, 800, 0}, 1, 0),
                                          tests::members::section("F", "F2", {2000, 0, 2000, 0, 800, 0}, 1, 0)};
    data.sections[model::start::kPlrList] = {tests::members::section("C", "C1", {600, 0, 600, 0}, 1, 0)};
    data.sections[model::start::kBmList] = {tests::members::section("G", "G1", {300, 600, 0, 0, 0}, 0, 0)};
    data.sections[model::start::kWalList] = {tests::members::section("W", "W20", {200}, 0, 0)};
    data.sections[model::start::kContFootingList] = {tests::members::section("N", "N1", {600, 0, 500}, 0, 0)};
    data.sections[model::start::kFlrList] = {tests::members::section("S", "S1", {150, 0}, 0, 0)};
    data.sections[model::start::kBsFlrList] = {tests::members::section("FS", "FS1", {500, 0}, 0, 0)};
    data.sections[model::start::kStepList] = {tests::members::section("K", "K1", {150, 0}, 0, 0)};
    editor.setStartData(std::move(data));
    // Fills are switched on here for foundations; a test that needs fills of another kind sets
    // that kind's switch itself, as the one with the following beams does.
    editor.dispSet.fillSwitches["PdispFoundation"] = true;
    editor.spDispSw.flags[0][0] = -1;
    // Both hooks read the fixture's fields at the moment of the call, so a test may change quick
    // or target after construction and between two commands.
    hooks.quickEdit = [this] { return quick; };
    hooks.targetOption = [this] { return target; };
    context.property = tests::planeditor::borrowed(hooks);
    // A form's OK comes back to the running command as a notice event through the manager, the
    // same road that clicks take.
    forms.okEnd = [this] { driver.manager.commandEvent(Event::notice(kDlgOkEnd)); };
    // Each opening builds a fresh screen from the shared script and form context; kind is captured
    // by value because the loop variable is gone by the time the factory runs.
    for (const int kind : {kFoundation, kPillar, kSBPillar, kBeam, kWall})
      editor.spScreens.add(kind, [this, kind] { return std::make_unique<ScriptedScreen>(script, forms, kind); });
    for (const int kind : {kAreaFoundation, kBaseFloor, kFloor, kStairs})
      editor.spScreens.add(kind, [this, kind] { return std::make_unique<ScriptedScreen>(script, forms, kind); });
    // Last, once the hooks and the screens are in place. It puts commands 70 and 71 on the
    // driver's manager.
    registerPropertyCommands(context);
  }

  // Makes a grid crossing a member can stand on: a point on the cross layer that carries its id in
  // the user data. Tests give the crossings of one plan different ids.
  ElementNo point(double x, double y, I4 id) {
    const ElementNo no = editor.plan.addPoint({x, y});
    editor.plan.setLayer(no, cross);
    editor.plan.setUserI2(no, 0, 1);
    editor.plan.setUserI4(no, 2, id);
    return no;
  }
  // Builds a point member on a crossing and returns its group name. The name contains the section,
  // so an edit that changes the section also changes the name, and the returned string then no
  // longer finds the member.
  std::string place(int kind, ElementNo at, int entry = 0) {
    BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
    SpPutInf put;
    // The request is reset before any field is filled in, here and wherever a SpPutInf is used, so
    // that what the test doesn't name has its cleared value.
    ClearMakeSpInf(put);
    put.CrossElm = at;
    put.ListIdx = static_cast<I2>(entry);
    // EXPECT, not ASSERT, in these helpers: gtest's fatal macros return without a value and don't
    // compile in a function that returns one.
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  // Collects a copy of the record of each element in the group that carries one of this kind. A
  // member drawn as several figures gives several records, and a group of another kind gives none,
  // which the tests use to find a member by its kind. R must be the record type that belongs to
  // kind.
  template <class R>
  std::vector<R> records(const std::string& group, int kind) {
    std::vector<R> out;
    for (const ElementNo no : editor.plan.groupElements(group)) {
      I4 id = 0;
      if (const Element* e = editor.plan.element(no); e && e->type != ElementType::Group &&
                                                       ReadSpUserArea(editor.plan, editor.spProperty, no, kind, id) == 0)
        out.push_back(editor.spProperty.current<R>());
    }
    return out;
  }
  // A line member of the kind's first entry on a grid line of constant y at 0, from (0,0) to
  // (6000,0).
  std::string lineMember(int kind) {
    // The grid line runs 1000 beyond the member at both ends, so the two crossings, not the ends
    // of the line, fix the length at 6000.
    const int grid = editor.plan.layerInfo(kGridLineLayer)->number;
    const ElementNo line = editor.plan.addLine({-1000, 0}, {7000, 0});
    editor.plan.setLayer(line, grid);
    // -2 marks a line of constant y and -1 one of constant x, as the four lines of slab() show;
    // the id set next counts within its direction.
    editor.plan.setUserI2(line, 0, -2);
    editor.plan.setUserI4(line, 2, 1);
    BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {point(0, 0, 1), point(6000, 0, 2)};
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  // A slab of the kind's first entry over the bay (0,0)–(6000,3000) of four grid lines.
  std::string slab(int kind) {
    // The bay comes from grid lines, not from corner points, so four lines are drawn, two for each
    // direction.
    const int grid = editor.plan.layerInfo(kGridLineLayer)->number;
    const auto gridLine = [&](platform::cad::Point a, platform::cad::Point b, I2 lineKind, I4 id) {
      const ElementNo no = editor.plan.addLine(a, b);
      editor.plan.setLayer(no, grid);
      editor.plan.setUserI2(no, 0, lineKind);
      editor.plan.setUserI4(no, 2, id);
      return no;
    };
    BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
    SpPutInf put;
    ClearMakeSpInf(put);
    // Given in order around the bay, so that neighbours in the list cross at a corner: y=0 with
    // x=6000 at (6000,0), x=6000 with y=3000 at (6000,3000), then (0,3000), and the last with the
    // first at (0,0).
    put.VtxElm = {gridLine({-1000, 0}, {7000, 0}, -2, 1), gridLine({6000, -1000}, {6000, 4000}, -1, 2),
                  gridLine({-1000, 3000}, {7000, 3000}, -2, 2), gridLine({0, -1000}, {0, 4000}, -1, 1)};
    put.VtxCount = 4;
    put.SlabType = 2;
    EXPECT_EQ(MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  // Fills are elements of the member's own group, so one Fill among them is enough.
  bool filled(const std::string& group) {
    for (const ElementNo no : editor.plan.groupElements(group))
      if (editor.plan.element(no)->type == ElementType::Fill) return true;
    return false;
  }
  // The quick edit is command 70 with the quick hook answering 1, followed by a single click. The
  // flag stays up through both steps and is lowered afterwards, so that a later start of 70 in the
  // same test is an ordinary one.
  void rightClickEdit(double x, double y) {
    quick = 1;
    driver.start(70);
    driver.manager.commandEvent(Event::click(0, x, y));
    quick = 0;
  }
  // Gives command 71 its two corners and stops in the step where members can still be added or
  // taken out. No screen is open yet: the caller ends the selection with a right click.
  void area(double x1, double y1, double x2, double y2) {
    driver.start(71);
    driver.click(x1, y1);
    driver.click(x2, y2);
  }

  model::EditorContext editor;
  tests::planeditor::CommandDriver driver;
  tests::planeditor::RecordingControl control, soil;
  Messages messages;
  CommandContext context;
  PropertyHooks hooks;
  Script script;
  // Works on the same plan, records and results as the commands do, so what a form posts is what
  // the command then reads.
  properties::FormContext forms{editor.plan, editor.spProperty, editor.data, editor.spResults};
  int quick = 0, target = kFootingTarget;
  int mark = 0, cross = 0;
};

// The target is set to columns and a footing is clicked, which shows that the quick edit doesn't
// heed the target. A click on empty ground must end the command too, without a message.
TEST_F(PropertyCommands, ARightClickEditsTheMemberUnderItAndEnds) {
  const std::string footing = place(kFoundation, point(0, 0, 1));
  target = kColumnTarget;  // the quick edit takes any kind
  script.confirm = false;
  rightClickEdit(0, 0);
  EXPECT_EQ(script.opened, std::vector<int>{kFoundation});
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(driver.guide(), kIdleGuide);

  rightClickEdit(50000, 50000);  // nothing there
  EXPECT_FALSE(driver.running());
  EXPECT_TRUE(messages.shown.empty());
}

// The record is compared as a whole: the fields that were typed are checked, then set back to
// their old values, and any further difference fails the last line. The tests below for the other
// kinds work the same way.
TEST_F(PropertyCommands, ABeamEditedByARightClickKeepsEverythingButWhatWasTyped) {
  const SpBeamInf before = records<SpBeamInf>(lineMember(kBeam), kBeam).front();
  script.change = [](properties::PropertyForm& f) {
    auto& beam = static_cast<properties::BeamForm&>(f);
    beam.setOffset(0, "100");
    beam.setLevel(0, "-50");
  };
  // Halfway along the member, away from both crossings.
  rightClickEdit(3000, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kBeam});
  std::string group;
  // The member is looked up again by its kind, since the edit rebuilds it and its old group name
  // need not be relied on. One beam stands in the plan, so the match is unambiguous.
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpBeamInf>(g, kBeam).empty()) group = g;
  ASSERT_FALSE(group.empty());
  SpBeamInf after = records<SpBeamInf>(group, kBeam).front();
  // One level typed for the beam arrives at both of its ends.
  EXPECT_EQ(after.Line.SL, (std::array<std::string, 2>{"-50", "-50"}));
  // The typed distance less half the width: 100 - 150 = -50. That it equals the typed level is
  // chance; the two values land in different fields.
  EXPECT_DOUBLE_EQ(after.Line.EndY[0], -50);
  EXPECT_DOUBLE_EQ(after.Line.EndY[1], -50);
  // The beam runs along x, so an offset across it moves EndY and must leave EndX alone.
  EXPECT_EQ(after.Line.EndX, before.Line.EndX);
  after.Line.SL = before.Line.SL;
  after.Line.EndY = before.Line.EndY;
  EXPECT_EQ(after, before) << "nothing else changed";
}

// The wall's height is set directly on the form's record, while the offset goes through the form's
// setter, which does the conversion.
TEST_F(PropertyCommands, AWallEditedByARightClickKeepsEverythingButWhatWasTyped) {
  const SpWallInf before = records<SpWallInf>(lineMember(kWall), kWall).front();
  script.change = [](properties::PropertyForm& f) {
    auto& wall = static_cast<properties::WallForm&>(f);
    wall.setOffset(0, "150");
    wall.wall().Line.FlrHigh = "3200";
  };
  rightClickEdit(3000, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kWall});
  std::string group;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpWallInf>(g, kWall).empty()) group = g;
  SpWallInf after = records<SpWallInf>(group, kWall).front();
  EXPECT_EQ(after.Line.FlrHigh, "3200");
  // Half of the 200 wall is 100, so the typed 150 gives 150 - 100 = 50.
  EXPECT_DOUBLE_EQ(after.Line.EndY[0], 50);
  after.Line.FlrHigh = before.Line.FlrHigh;
  after.Line.EndY = before.Line.EndY;
  EXPECT_EQ(after, before) << "nothing else changed";
}

TEST_F(PropertyCommands, AContinuousFootingEditedByARightClickKeepsEverythingButWhatWasTyped) {
  const SpAreaFoundationInf before = records<SpAreaFoundationInf>(lineMember(kAreaFoundation), kAreaFoundation).front();
  script.change = [](properties::PropertyForm& f) {
    auto& footing = static_cast<properties::AreaFootingForm&>(f);
    footing.setOffset(0, "400");
    // A single field on the form, written to both ends of the footing.
    footing.level = "-1500";
    footing.footing().EndSpType[1] = 4;
    footing.footing().ConnectSize[1] = "450";
  };
  rightClickEdit(3000, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kAreaFoundation});
  std::string group;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpAreaFoundationInf>(g, kAreaFoundation).empty()) group = g;
  ASSERT_FALSE(group.empty());
  SpAreaFoundationInf after = records<SpAreaFoundationInf>(group, kAreaFoundation).front();
  EXPECT_EQ(after.Line.SL, (std::array<std::string, 2>{"-1500", "-1500"}));
  // 400 typed less half of the 600 width: 400 - 300 = 100, the same at both ends.
  EXPECT_DOUBLE_EQ(after.Line.EndY[0], 100);
  EXPECT_DOUBLE_EQ(after.Line.EndY[1], 100);
  EXPECT_EQ(after.EndSpType[1], 4);
  EXPECT_EQ(after.ConnectSize[1], "450");
  after.Line.SL = before.Line.SL;
  after.Line.EndY = before.Line.EndY;
  after.EndSpType[1] = before.EndSpType[1];
  after.ConnectSize[1] = before.ConnectSize[1];
  EXPECT_EQ(after, before) << "nothing else changed";
}

// In an area edit an empty field means that each member keeps its own value, so clearing the level
// must not wipe the stored one.
TEST_F(PropertyCommands, ContinuousFootingsByAreaTakeOnlyWhatWasTyped) {
  const std::string group = lineMember(kAreaFoundation);
  const SpAreaFoundationInf before = records<SpAreaFoundationInf>(group, kAreaFoundation).front();
  target = kAreaFootingTarget;
  script.change = [](properties::PropertyForm& f) {
    auto& footing = static_cast<properties::AreaFootingForm&>(f);
    footing.footing().ConKubun[0] = "7";
    footing.level = "";  // empty: each keeps its own
  };
  // The rectangle reaches 1500 past the footing on each side, because an area takes members that
  // lie wholly inside it.
  area(-1500, -1500, 7500, 1500);
  // The right click closes the selection and brings up one screen for everything gathered; its
  // position doesn't matter here.
  driver.rightClick(0, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kAreaFoundation});
  std::string edited;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpAreaFoundationInf>(g, kAreaFoundation).empty()) edited = g;
  SpAreaFoundationInf after = records<SpAreaFoundationInf>(edited, kAreaFoundation).front();
  EXPECT_EQ(after.ConKubun[0], "7");
  after.ConKubun[0] = before.ConKubun[0];
  EXPECT_EQ(after, before) << "nothing else changed";
}

// Both slab kinds share the form and the record type, so one body covers them and the kind is the
// parameter.
class SlabEdits : public PropertyCommands, public testing::WithParamInterface<int> {};

TEST_P(SlabEdits, ARightClickKeepsEverythingButWhatWasTyped) {
  const int kind = GetParam();
  const SpFloorInf before = records<SpFloorInf>(slab(kind), kind).front();
  script.change = [](properties::PropertyForm& f) {
    auto& s = static_cast<properties::SlabForm&>(f);
    s.setPutType(1);
    s.slab().Fix.FixInf[2] = "G1";
  };
  // The middle of the slab's edge on the line y=0; a pick there finds the slab.
  rightClickEdit(3000, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kind});
  std::string group;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpFloorInf>(g, kind).empty()) group = g;
  ASSERT_FALSE(group.empty());
  SpFloorInf after = records<SpFloorInf>(group, kind).front();
  EXPECT_EQ(after.PutType, 1);
  EXPECT_EQ(after.Fix.FixInf[2], "G1");
  after.PutType = before.PutType;
  after.Fix.FixInf[2] = before.Fix.FixInf[2];
  EXPECT_EQ(after, before) << "nothing else changed";
}
INSTANTIATE_TEST_SUITE_P(Commands, SlabEdits, testing::Values(kBaseFloor, kFloor));

TEST_F(PropertyCommands, FloorSlabsByAreaTakeOnlyWhatWasTyped) {
  const SpFloorInf before = records<SpFloorInf>(slab(kFloor), kFloor).front();
  target = kFloorTarget;
  script.change = [](properties::PropertyForm& f) { static_cast<properties::SlabForm&>(f).slab().Kousyo[0] = "900"; };
  // Taller than the rectangles for line members, since the bay reaches up to y=3000.
  area(-1500, -1500, 7500, 4500);
  driver.rightClick(0, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kFloor});
  std::string group;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpFloorInf>(g, kFloor).empty()) group = g;
  SpFloorInf after = records<SpFloorInf>(group, kFloor).front();
  EXPECT_EQ(after.Kousyo[0], "900");
  after.Kousyo[0] = before.Kousyo[0];
  EXPECT_EQ(after, before) << "nothing else changed";
}

// Two edits of the same stairs, one after the other. The second must keep what the first wrote,
// which is why the 2700 is checked again at the end.
TEST_F(PropertyCommands, StairsEditedAloneAndByAreaKeepEverythingButWhatWasTyped) {
  BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
  SpPutInf put;
  ClearMakeSpInf(put);
  put.OpenKind = kStairs;
  // Stairs are placed by a position, without crossings or grid lines; the same point is clicked
  // later.
  put.PosX = 3000, put.PosY = 1500;
  ASSERT_EQ(MakeSpart(b, kStairs, put), 0);
  const SpStairsInf before = records<SpStairsInf>(put.GroupName, kStairs).front();
  script.change = [](properties::PropertyForm& f) {
    auto& s = static_cast<properties::StairsForm&>(f);
    // The choice ends up in StepCon[0] and the typed figure in StepVal1[0], the two fields checked
    // after the edit.
    s.choose(false, 0, 0, 1);
    s.edit(false, 0, 1, "2700");
  };
  rightClickEdit(3000, 1500);
  ASSERT_EQ(script.opened, std::vector<int>{kStairs});
  SpStairsInf after = records<SpStairsInf>(put.GroupName, kStairs).front();
  EXPECT_EQ(after.StepCon[0], 1);
  EXPECT_EQ(after.StepVal1[0], "2700");
  after.StepCon[0] = before.StepCon[0];
  after.StepVal1[0] = before.StepVal1[0];
  after.StairState = before.StairState;  // the rebuild counts itself
  EXPECT_EQ(after, before) << "nothing else changed";

  target = kStairsTarget;
  script.change = [](properties::PropertyForm& f) { static_cast<properties::StairsForm&>(f).stairs().Kubun = "5"; };
  // Encloses the stairs around (3000,1500) so that the area takes them whole.
  area(0, 0, 6000, 3000);
  driver.rightClick(0, 0);
  SpStairsInf byArea = records<SpStairsInf>(put.GroupName, kStairs).front();
  EXPECT_EQ(byArea.Kubun, "5");
  EXPECT_EQ(byArea.StepVal1[0], "2700");
}

// Sets fields straight in the form's record, as the screen's further tabs would, and proves that
// the form's checks and its posting carry them through unchanged.
TEST_F(PropertyCommands, TheBeamSettingsTabsKeepEverythingButWhatWasTyped) {
  const SpBeamInf beam = records<SpBeamInf>(lineMember(kBeam), kBeam).front();
  script.change = [](properties::PropertyForm& f) {
    auto& b = static_cast<properties::BeamForm&>(f).beam();
    b.TPlate[3] = 1, b.MStrike[2] = 1, b.MStrikeThk[2] = "80", b.Line.SCopy = 2;
  };
  rightClickEdit(3000, 0);
  std::string group;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpBeamInf>(g, kBeam).empty()) group = g;
  SpBeamInf after = records<SpBeamInf>(group, kBeam).front();
  EXPECT_EQ(after.TPlate[3], 1);
  EXPECT_EQ(after.MStrikeThk[2], "80");
  EXPECT_EQ(after.Line.SCopy, 2);
  after.TPlate[3] = beam.TPlate[3], after.MStrike[2] = beam.MStrike[2], after.MStrikeThk[2] = beam.MStrikeThk[2];
  after.Line.SCopy = beam.Line.SCopy;
  after.Line.SL = beam.Line.SL;  // a level of 0 is stored empty at OK
  EXPECT_EQ(after, beam) << "nothing else of the beam changed";
}

// The same for walls. One value ends in a blank, and the comparison below expects that blank to
// survive storing and reading.
TEST_F(PropertyCommands, TheWallSettingsTabsKeepEverythingButWhatWasTyped) {
  const SpWallInf wall = records<SpWallInf>(lineMember(kWall), kWall).front();
  script.change = [](properties::PropertyForm& f) {
    auto& w = static_cast<properties::WallForm&>(f).wall();
    w.ConSpUD[0] = 4, w.SlitLen[2] = "900", w.ToriaiType[1] = "C ";
  };
  rightClickEdit(3000, 0);
  std::string group;
  for (const auto& g : editor.plan.groupMatch("*"))
    if (!records<SpWallInf>(g, kWall).empty()) group = g;
  SpWallInf after = records<SpWallInf>(group, kWall).front();
  EXPECT_EQ(after.ConSpUD[0], 4);
  EXPECT_EQ(after.SlitLen[2], "900");
  EXPECT_EQ(after.ToriaiType[1], "C ");
  after.ConSpUD[0] = wall.ConSpUD[0], after.SlitLen[2] = wall.SlitLen[2], after.ToriaiType[1] = wall.ToriaiType[1];
  EXPECT_EQ(after, wall) << "nothing else of the wall changed";
}

// Pairs a kind with the target that makes the area command gather it; with a mismatched pair the
// member would not be taken up.
struct AreaCase {
  int kind;
  int target;
};
class LineMembersByArea : public PropertyCommands, public testing::WithParamInterface<AreaCase> {};

// The line members through 71: only the value typed on the area screen reaches the member.
TEST_P(LineMembersByArea, TakeOnlyWhatWasTyped) {
  const int kind = GetParam().kind;
  const std::string group = lineMember(kind);
  target = GetParam().target;
  // The cast has to match the form that ScriptedScreen builds for the kind, so both branch on the
  // same value.
  script.change = [kind](properties::PropertyForm& f) {
    if (kind == kBeam) static_cast<properties::BeamForm&>(f).beam().Pbm[0] = "450";
    else static_cast<properties::WallForm&>(f).wall().SlitLen[0] = "600";
  };
  area(-1500, -1500, 7500, 1500);
  driver.rightClick(0, 0);
  ASSERT_EQ(script.opened, std::vector<int>{kind});
  std::string edited;
  for (const auto& g : editor.plan.groupMatch("*"))
    if ((kind == kBeam ? records<SpBeamInf>(g, kind).size() : records<SpWallInf>(g, kind).size()) > 0) edited = g;
  if (kind == kBeam) EXPECT_EQ(records<SpBeamInf>(edited, kind).front().Pbm[0], "450");
  else EXPECT_EQ(records<SpWallInf>(edited, kind).front().SlitLen[0], "600");
}
INSTANTIATE_TEST_SUITE_P(Commands, LineMembersByArea,
                         testing::Values(AreaCase{kBeam, kBeamTarget}, AreaCase{kWall, kWallTarget}));

// Editing a column rebuilds the beams that rest on it, and a rebuild draws new elements. The test
// checks that the beam's display state is restored afterwards, once for a shown beam with a fill
// and once for a hidden one.
TEST_F(PropertyCommands, TheBeamsFollowingAnEditedColumnKeepTheirFills) {
  // The fixture turns fills on for foundations, so beams need their own switch and display flag
  // before drawSpFill can succeed below.
  editor.dispSet.fillSwitches["PdispBeam"] = true;
  const auto beams = static_cast<std::size_t>(model::displayFamily(kBeam));
  editor.spDispSw.flags[beams][0] = -1;
  const ElementNo a = point(0, 0, 1), b = point(6000, 0, 2);
  place(kPillar, a);
  place(kPillar, b);
  const int grid = editor.plan.layerInfo(kGridLineLayer)->number;
  // The beam is built by hand rather than with lineMember, which would make crossings of its own.
  // It has to share a and b with the columns to count as resting on them.
  const ElementNo line = editor.plan.addLine({-1000, 0}, {7000, 0});
  editor.plan.setLayer(line, grid);
  editor.plan.setUserI2(line, 0, -2);
  editor.plan.setUserI4(line, 2, 1);
  BuildContext build{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
  SpPutInf put;
  ClearMakeSpInf(put);
  put.LineElm = line;
  put.PointElm = {a, b};
  ASSERT_EQ(MakeSpart(build, kBeam, put), 0);
  const std::string beam = put.GroupName;
  ASSERT_TRUE(model::drawSpFill(editor, beam));
  // The beam also ends at (0,0), so the target makes the pick a column.
  target = kColumnTarget;
  driver.start(70);
  // No change is scripted: a plain OK is enough to have the column and its beams rebuilt.
  driver.click(0, 0);
  // Fills come back when the command ends, so the check has to wait for the escape.
  driver.escape();
  EXPECT_TRUE(filled(beam)) << "the beam rebuilt after its column shows its fill again";
  // Beams hidden by the member display stay hidden when they follow.
  editor.spDispSw.flags[beams][0] = 0;
  // Changing the flag alone doesn't touch what is drawn; this call applies it to the plan before
  // the second edit.
  model::dispSpartState(editor);
  driver.start(70);
  driver.click(0, 0);
  driver.escape();
  bool shown = false;
  // The group element itself is passed over: the question is whether any drawn part of the beam is
  // visible.
  for (const ElementNo no : editor.plan.groupElements(beam))
    if (const Element* e = editor.plan.element(no); e && e->type != ElementType::Group && e->visible) shown = true;
  EXPECT_FALSE(shown) << "a hidden beam rebuilt after its column is hidden again";
}

// Command 70 stays active from one member to the next. Fills are absent for as long as it runs and
// return for both footings when it is left.
TEST_F(PropertyCommands, OneMemberAfterAnotherFillsComeBackAtTheEnd) {
  const std::string a = place(kFoundation, point(0, 0, 1));
  const std::string b = place(kFoundation, point(6000, 0, 2));
  // Fills are drawn explicitly first; otherwise the later checks would have nothing to lose and
  // restore.
  ASSERT_TRUE(model::drawSpFill(editor, a) && model::drawSpFill(editor, b));
  script.change = [](properties::PropertyForm& f) { f.working.FndEdit.Kubun = "2"; };
  driver.start(70);
  driver.click(0, 0);
  driver.click(6000, 0);
  // Two members edited and the command still waits for another, unlike the quick edit, which stops
  // after one.
  ASSERT_TRUE(driver.running());
  EXPECT_EQ(driver.guide(), "編集する部位を指定してください");
  EXPECT_FALSE(filled(a) || filled(b)) << "no fill while the command runs";
  EXPECT_EQ(records<SpFoundationInf>(b, kFoundation).front().Kubun, "2");
  driver.escape();
  EXPECT_TRUE(filled(a) && filled(b));
  EXPECT_FALSE(driver.running());
}

// In the ordinary edit a miss costs a beep and the command goes on waiting, while a missed quick
// edit ends in silence.
TEST_F(PropertyCommands, APickOffEveryMemberBeeps) {
  place(kFoundation, point(0, 0, 1));
  driver.start(70);
  driver.click(50000, 0);
  EXPECT_EQ(messages.beeps, 1);
  EXPECT_TRUE(script.opened.empty());
  EXPECT_TRUE(driver.running());
}

// The column stands on the footing, so a level below zero becomes its height with the sign turned:
// "-1500" gives "1500".
struct LinkCase {
  const char* name;
  int command;
  const char* level;
  const char* columnHeight;  // every figure of the column
};

class FootingLink : public PropertyCommands, public testing::WithParamInterface<LinkCase> {};

TEST_P(FootingLink, TheColumnTakesTheFootingsLevel) {
  const LinkCase& c = GetParam();
  // One crossing for both members; that is what ties the column to the footing.
  const ElementNo g = point(0, 0, 1);
  const std::string footing = place(kFoundation, g);
  const std::string column = place(kPillar, g);
  // Without this the screen doesn't ask for the link and the column would keep its height.
  script.slPlr = 1;
  script.change = [&](properties::PropertyForm& f) {
    auto& footingForm = static_cast<properties::FootingForm&>(f);
    footingForm.level = c.level;
  };
  if (c.command == 70) {
    driver.start(70);
    driver.click(0, 0);
  } else {
    // F1 measures 2000 by 1500 around the crossing, so it reaches 1000 and 750 from it and lies
    // inside this rectangle.
    area(-1500, -1500, 1500, 1500);
    driver.rightClick(0, 0);
  }
  const auto figures = records<SpPillarInf>(column, kPillar);
  // More than one figure is required, so that the loop really proves that each of them was
  // rewritten and not just the first.
  ASSERT_GE(figures.size(), 2u);
  for (const auto& r : figures) EXPECT_EQ(r.Point.FlrHigh, c.columnHeight);
}

INSTANTIATE_TEST_SUITE_P(Commands, FootingLink,
                         testing::Values(LinkCase{"OneLevel", 70, "-1500", "1500"},
                                         LinkCase{"AreaLevel", 71, "-1500", "1500"},
                                         LinkCase{"AreaStoreyLevel", 71, "-3000", "3000"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The same empty level is posted by area and then alone. The order matters: the single edit writes
// 3000 into the column, after which the area edit could no longer be seen to leave the height
// empty.
TEST_F(PropertyCommands, AFootingWithoutALevelGivesTheStoreyHeightOnlyWhenEditedAlone) {
  const ElementNo g = point(0, 0, 1);
  const std::string footing = place(kFoundation, g);
  const std::string column = place(kPillar, g);
  script.slPlr = 1;
  script.raw = true;  // the screen's OK would show the storey's level instead
  script.change = [](properties::PropertyForm& f) { f.working.FndEdit.Point.SL.clear(); };
  area(-1500, -1500, 1500, 1500);
  driver.rightClick(0, 0);
  EXPECT_EQ(records<SpPillarInf>(column, kPillar).front().Point.FlrHigh, "") << "the area edit leaves it";
  // Command 71 goes back to its first corner after an edit, so it is left before 70 starts.
  driver.escape();
  driver.start(70);
  driver.click(0, 0);
  EXPECT_EQ(records<SpFoundationInf>(footing, kFoundation).front().Point.SL, "") << "the footing keeps none";
  // With no level to go by, the storey's height of 3000 is used for each figure.
  for (const auto& r : records<SpPillarInf>(column, kPillar)) EXPECT_EQ(r.Point.FlrHigh, "3000");
}

// The script changes nothing and just notes which members the screen was given.
TEST_F(PropertyCommands, AnAreaTakesOnlyMembersWhollyInside) {
  const std::string inside = place(kFoundation, point(0, 0, 1));
  const std::string touched = place(kFoundation, point(6000, 0, 2));
  std::vector<std::string> edited;
  script.change = [&](properties::PropertyForm& f) {
    for (const auto& e : f.area()) edited.push_back(e.GroupName);
  };
  // The right side runs through the second crossing. That footing reaches from 5000 to 7000, so it
  // is cut at 6000 and left out, while the first, from -1000 to 1000, is inside.
  area(-1500, -1500, 6000, 1500);
  EXPECT_EQ(driver.guide(), "選択追加または除外する部位を指定してください(右ボタン:選択終了)");
  driver.rightClick(0, 0);
  EXPECT_EQ(edited, std::vector<std::string>{inside});
  EXPECT_TRUE(driver.running());
  EXPECT_EQ(driver.guide(), "部位編集する領域の1点目を指定してください");
}

// The extra polyline is small and lies well inside the rectangle, so its eleven vertices, and not
// its size, keep the member out.
TEST_F(PropertyCommands, AMemberOfMoreThanTenVerticesIsAddedOnlyByAPick) {
  const std::string footing = place(kFoundation, point(0, 0, 1));
  std::vector<platform::cad::Point> ring;
  for (int i = 0; i < 11; ++i) ring.push_back({100.0 * (i % 2), 50.0 * i});
  // New elements join the current group, which makes the polyline part of the footing. The group
  // is cleared again so that later elements stay out of it.
  editor.plan.setCurrentGroup(footing);
  editor.plan.setLayer(editor.plan.addPoly(ring, false), mark + 1);
  editor.plan.setCurrentGroup("");
  std::vector<int> counts;
  script.change = [&](properties::PropertyForm& f) { counts.push_back(f.areaCount()); };
  area(-3000, -3000, 3000, 3000);
  // A pick in this step adds a member or removes one already listed. Had the rectangle taken the
  // footing, this click would have dropped it; a count of 1 therefore proves both halves of the
  // rule.
  driver.click(0, 0);  // a pick in the gathered step adds it
  driver.rightClick(0, 0);
  EXPECT_EQ(counts, std::vector<int>{1});
}

// Two columns by area: a distance typed moves both, nothing else of theirs changes.
TEST_F(PropertyCommands, AnAreaOfColumnsIsWrittenBack) {
  target = kColumnTarget;
  const std::vector<std::string> columns{place(kPillar, point(0, 0, 1)), place(kPillar, point(6000, 0, 2))};
  std::vector<SpPillarInf> before;
  for (const auto& g : columns) before.push_back(records<SpPillarInf>(g, kPillar).front());
  script.change = [](properties::PropertyForm& f) {
    auto& column = static_cast<properties::ColumnForm&>(f);
    // Measured to the column's face: with a half width of 300, a distance of 200 puts the centre
    // 300 - 200 = 100 off the crossing.
    column.x.box[0] = "200";
    column.leaveOffset(true, 0);
  };
  area(-1000, -1000, 7000, 1000);
  driver.rightClick(0, 0);
  EXPECT_EQ(script.opened, std::vector<int>{kPillar});
  // The streamed text is evaluated only on failure, when the list has a first entry.
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
  // Column groups begin with "5#", so this finds both after the rebuild and nothing else.
  const auto after = editor.plan.groupMatch("5#*");
  ASSERT_EQ(after.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SpPillarInf r = records<SpPillarInf>(after[i], kPillar).front();
    // PosX is the offset from the member's own crossing, hence 100 for both, although the second
    // column stands at x=6000.
    EXPECT_DOUBLE_EQ(r.Point.PosX, 100) << i;
    EXPECT_EQ(r.Point.FlrHigh, "3000") << "the storey's height, as the screen showed it";
    r.Point.PosX = before[i].Point.PosX;
    r.Point.FlrHigh = before[i].Point.FlrHigh;
    EXPECT_EQ(r, before[i]) << "nothing else changed";
  }
}

// The two kinds use different screens, so a mixed area is refused at the second corner, before any
// screen opens. Taken alone, the set-back column can still be edited under the column target.
TEST_F(PropertyCommands, ColumnsAndSetBackColumnsAreNeverEditedTogether) {
  target = kColumnTarget;
  place(kPillar, point(0, 0, 1));
  BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
  SpPutInf put;
  ClearMakeSpInf(put);
  // The foot stands at (3000,0), inside the rectangle used below, and the head at (3000,4000),
  // outside it.
  put.PointElm = {point(3000, 0, 2), point(3000, 4000, 3)};
  ASSERT_EQ(MakeSpart(b, kSBPillar, put), 0);
  // The set-back column's head lies outside: it is listed all the same, after the column.
  area(-1000, -1000, 3500, 1000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(kTitleCheck) + "|" + kMixedColumns});
  EXPECT_EQ(driver.guide(), "部位編集する領域の2点目(対角点)を指定してください") << "the rectangle failed";
  EXPECT_TRUE(editor.plan.selectElements().empty()) << "the whole selection dropped";
  // One column picked: its screen opens with the column's kind.
  driver.backspace();
  driver.start(70);
  // 3000 less half of the 600 section is 2700. Exactly one entry in opened also confirms that the
  // refused area brought up no screen.
  driver.click(2700, 0);  // the foot's face
  EXPECT_EQ(script.opened, std::vector<int>{kSBPillar});
}

// Ending the selection with nothing gathered is reported as a fault, not passed over in silence.
TEST_F(PropertyCommands, AnEmptyAreaSaysTheScreenFailed) {
  area(-1500, -1500, 1500, 1500);
  driver.rightClick(0, 0);
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(kTitleFault) + "|" + kScreenFailed});
}

// The first footing is posted and the second refused. The first must stay unwritten all the same:
// nothing goes into the plan until every member has been read back.
TEST_F(PropertyCommands, AScreenPostingFewerMembersWritesNothingAndSaysSo) {
  const std::string a = place(kFoundation, point(0, 0, 1));
  const std::string b = place(kFoundation, point(6000, 0, 2));
  script.postOnly = 1;
  script.change = [](properties::PropertyForm& f) { f.working.FndEdit.Kubun = "7"; };
  area(-1500, -1500, 7500, 1500);
  driver.rightClick(0, 0);
  EXPECT_EQ(records<SpFoundationInf>(a, kFoundation).front().Kubun, "");
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(kTitleFault) + "|" + kScreenFailed});
}

// The layer keeps its number and name and loses its visibility; the command then refuses at the
// start with a message.
TEST_F(PropertyCommands, AHiddenStoreyRefusesToStart) {
  const auto m = editor.plan.layerInfo(mark);
  editor.plan.setLayerInfo(mark, m->name, false, false, true);
  driver.start(70);
  EXPECT_FALSE(driver.running());
  EXPECT_EQ(messages.shown, std::vector<std::string>{std::string(kTitleCheck) + "|" + kHiddenLayer});
}


// An area holding a member of no section yet ("未", as the reference-drawing conversions build
// them) beside a defined one: a section chosen on the screen is written into both and the first
// leaves "未"; without a choice the "未" member cannot be written and the edit says so.
struct UndefinedCase {
  // A chosen section shows in the group names, such as "1#1#F#未" becoming "1#1#F#F1", so after
  // lists the names expected in the plan, sorted.
  int kind, target;
  bool choose;
  std::vector<std::string> after;
  bool failed;
};

class UndefinedInArea : public PropertyCommands, public testing::WithParamInterface<UndefinedCase> {};

// Needs a member no section list can supply, so it is built from a section of its own through the
// override and stands beside an ordinary one made by place.
TEST_P(UndefinedInArea, IsWrittenOnlyWithASectionChosen) {
  const UndefinedCase& k = GetParam();
  const auto none = tests::members::section(k.kind == kFoundation ? "F" : "C", "未", {1800, 0, 1200, 0, 0, 0}, 1, 0);
  BuildContext b{editor.plan, editor.data, editor.spProperty, editor.spCounters, mark, &editor.spIndex};
  // Kept as a pointer, so none has to live until MakeSpart has returned.
  b.sectionOverride = &none;
  SpPutInf put;
  ClearMakeSpInf(put);
  put.CrossElm = point(0, 0, 1);
  // Not an index into the section list; the section comes from the override instead.
  put.ListIdx = -999;
  ASSERT_EQ(MakeSpart(b, k.kind, put), 0);
  place(k.kind, point(6000, 0, 2));
  target = k.target;
  script.change = [&k](properties::PropertyForm& f) {
    if (k.choose) {
      // Index 0 is the first entry of the kind's list, F1 or C1. The cast to the shared base works
      // for the footing form and the column form alike.
      EXPECT_TRUE(static_cast<properties::PointMemberForm&>(f).chooseSection(0));
    }
  };
  area(-1500, -1500, 7500, 1500);
  driver.rightClick(0, 0);
  ASSERT_EQ(script.opened, std::vector<int>{k.kind});
  auto after = editor.plan.groupMatch("*");
  // Sorted so that the comparison doesn't depend on the order in which groups are found.
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, k.after);
  // Spelled out instead of built from the constants, so the wording shown to the user is checked
  // as well.
  EXPECT_EQ(messages.shown, k.failed ? std::vector<std::string>{"プロパティ編集 不正|プロパティ編集に失敗しました"}
                                     : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, UndefinedInArea,
                         testing::Values(UndefinedCase{kFoundation, kFootingTarget, true, {"1#1#F#F1", "1#2#F#F1"}, false},
                                         UndefinedCase{kFoundation, kFootingTarget, false, {"1#1#F#未", "1#2#F#F1"}, true},
                                         UndefinedCase{kPillar, kColumnTarget, true, {"5#1#C#C1", "5#2#C#C1"}, false},
                                         UndefinedCase{kPillar, kColumnTarget, false, {"5#1#C#未", "5#2#C#C1"}, true}));

}  // namespace
}  // namespace planeditor::commands::property
