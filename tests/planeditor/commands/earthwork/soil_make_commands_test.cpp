// The earthwork making commands: single roots by member (151), overall excavations (153) and
// retaining lines (154) over the shared outline input, with scripted dialogs and fake screens.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_outline_input.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/soil_plan.h"

namespace cw = planeditor::commands::earthwork;
namespace sw = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Point;

namespace soil_make_test {

// Plays the message box. Questions go into the same `shown` list as plain messages, marked with a
// leading "?", so that one list keeps the order of both and a test can look for its question as
// the last entry.
struct Messages : tests::planeditor::RecordingMessages {
  std::deque<bool> answers;  // OK/Cancel questions, in order; none left: OK
  bool askOkCancel(const std::string& text) override {
    shown.push_back("?" + text);
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The drawing control with a snap the test sets and the angle constraint recorded.
struct Control : tests::planeditor::RecordingControl {
  // The switch and the point are kept apart: setAutoSnap changes only this flag, and snapPoint
  // hands out snapAt whatever position it is asked about. A test can therefore turn the snap on
  // and still have the control find nothing.
  bool snap = false;
  std::optional<Point> snapAt;
  bool angle = false;
  // The last base, start and step stay readable after the mode is switched off, so a test that
  // cares whether the constraint is active has to look at `angle` as well.
  Point angleBase{};
  double angleStart = 0, angleStep = 0;
  bool autoSnap() const override { return snap; }
  void setAutoSnap(bool on) override { snap = on; }
  std::optional<Point> snapPoint(Point, bool) override { return snapAt; }
  void setAngleInfo(Point b, double a, double s) override { angleBase = b, angleStart = a, angleStep = s; }
  void setAngleMode(bool on) override { angle = on; }
  bool angleMode() const override { return angle; }
};

// Plays the property screen of one part. It holds references into the Fixture, so the script and
// the records outlive each screen, and the Fixture has to outlive them all. The order of calls
// matters: SetInitialInf must have returned true before showModal, which reads the part without
// checking for it.
struct FakeScreen : mm::SoilPropertyScreen {
  FakeScreen(planeditor::model::EditorContext& editor, std::function<bool(sw::SoilSpartInf&)>& edit,
             std::vector<std::string>& opened, std::vector<bool>& focus)
      : editor_(editor), edit_(edit), opened_(opened), focus_(focus) {}
  bool SetInitialInf(const std::string& group) override {
    const auto els = editor_.soil.groupElements(group);
    if (els.empty()) return false;
    part_ = sw::readSoilUserArea(editor_.soil, els.front());
    opened_.push_back(group);
    // One entry is added here for each entry in `opened`, so the two lists share their index.
    // SetAlRtValFocus then overwrites the last one, which means it may be called only after an
    // opening has got this far.
    focus_.push_back(false);
    return part_.has_value();
  }
  bool SetInitialAreaInf(const std::vector<std::string>&) override { return false; }
  bool GetEditAreaInf(int) override { return false; }
  void SetAlRtValFocus(bool on) override { focus_.back() = on; }
  void showModal() override {
    // The edit function works on the screen's own copy of the part, not on the drawing. If it
    // returns true, the copy goes out through the editor's results and gbRet is set. If it returns
    // false, neither is touched, which is how a test plays Cancel.
    if (!edit_ || !edit_(*part_)) return;
    editor_.spResults.PutSoilEditResult(static_cast<mm::I2>(part_->kind), mm::SoilEditInf{*part_});
    gbRet = true;
  }
  planeditor::model::EditorContext& editor_;
  std::function<bool(sw::SoilSpartInf&)>& edit_;
  std::vector<std::string>& opened_;
  std::vector<bool>& focus_;
  std::optional<sw::SoilSpartInf> part_;
};

// The editor, the registered commands and their scripted surroundings for one test. The dialogs
// and the screen factory capture `this`, so a Fixture must stay where it was built: a copy would
// go on reading the queues of the first one.
struct Fixture {
  tests::planeditor::EarthworkDriver e;
  Control control;
  Messages messages;
  planeditor::commands::CommandContext context{e.driver.manager, e.editor, e.plan, control, messages};
  std::function<bool(sw::SoilSpartInf&)> edit = [](sw::SoilSpartInf&) { return true; };
  std::vector<std::string> opened;
  std::vector<bool> focus;
  // What the option dialog answers when an outline command asks. In the tests below, 0 gives
  // points on the grid or by reference, 1 gives offset lines, and 2 gives freehand points for the
  // retaining line. Set it before the command starts.
  int option = 0;
  // The dialogs' scripted answers: the offset box's text and button, the relative boxes.
  std::deque<std::pair<bool, std::string>> offsets;
  std::vector<std::string> offsetShown;
  // An entry holds the two box texts, and nullopt plays Cancel. With the queue empty the boxes
  // come back as they were shown, printed by std::to_string with six decimals: 500 returns as
  // "500.000000".
  std::deque<std::optional<std::array<std::string, 2>>> relative;
  std::vector<std::array<double, 2>> relativeAsked;
  std::vector<bool> busy;  // the busy pointer's switches, in order

  // Without members the earthwork drawing starts empty and the test adds its own points and lines.
  // With members a small plan is built and command 150 makes the drawing from it, so that roots
  // exist before the test begins.
  explicit Fixture(bool members = false) {
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    cw::setSoilFloorLayer(e.editor.soil, 0);
    cw::EarthworkDialogs d;
    d.askYesNo = [](const std::string&, const std::string&) { return true; };
    d.allRootOption = [this] { return option; };
    d.askOffset = [this](const std::string& shown) {
      offsetShown.push_back(shown);
      // With no scripted answer the box is confirmed with the text it showed, so a test that
      // queues nothing accepts the proposed offset.
      if (offsets.empty()) return std::pair<bool, std::string>{true, shown};
      auto a = offsets.front();
      offsets.pop_front();
      return a;
    };
    d.askRelativePoint = [this](const std::string&, double dx, double dy) -> std::optional<std::array<std::string, 2>> {
      relativeAsked.push_back({dx, dy});
      if (relative.empty()) return std::array<std::string, 2>{std::to_string(dx), std::to_string(dy)};
      auto a = relative.front();
      relative.pop_front();
      return a;
    };
    d.ids = std::make_shared<sw::SoilIdSeries>();
    d.busy = [this](bool on) { busy.push_back(on); };
    context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    // The fake takes the kind from the part it reads, so the factory's argument is ignored. Kind
    // 33, the small-beam root, gets no screen here; the test that makes one has no overall
    // excavation around it and expects no screen.
    for (int kind : {30, 31, 32, 36})
      e.editor.soilScreens.add(kind, [this](int) { return std::make_unique<FakeScreen>(e.editor, edit, opened, focus); });
    if (members) {
      // Three linear members at y = 0, 6000 and 12000 with different codes. Making the drawing
      // gives FG its root at once, while G and B stay without one, and those two are what the 151
      // tests click.
      tests::planeditor::SoilPlanBuilder plan(e.editor.plan);
      plan.footing(1, {0, 0}, 1);
      plan.footing(2, {6000, 0}, 2);
      plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
      plan.linear(7, 2, "G", {0, 6000}, {6000, 6000}, 3, 4);
      plan.linear(7, 3, "B", {0, 12000}, {6000, 12000}, 5, 6);
    }
    cw::registerEarthworkCommands(context);
    // Has to come after the registration, since 150 is itself one of the commands. The message
    // list is then cleared only if it holds the one success message; anything else stays in it and
    // shows up in the tests that expect it to be empty.
    if (members) e.driver.start(150);
    // The drawing made, as its message says; the commands under test say nothing more.
    if (messages.shown.size() == 1 && messages.shown[0].starts_with("根切り図新規作成 確認|根切り図を作成しました")) messages.shown.clear();
  }
  platform::cad::Document& soil() { return e.editor.soil; }
  // A grid intersection of the earthwork drawing.
  void gridPoint(Point p, int id) {
    auto& d = soil();
    // The point belongs on the grid's layer, so that layer is chosen just for adding it. The
    // floor's layer is chosen again at the end, or whatever is drawn next without naming a layer
    // would land among the intersections.
    d.setLayerInfo(d.layerInfo(std::string(planeditor::model::kCrossLayer))->number,
                   planeditor::model::kCrossLayer, true, true, true);
    const auto no = d.addPoint(p);
    d.setUserI2(no, 0, 1);
    d.setUserI4(no, 2, id);
    cw::setSoilFloorLayer(d, 0);
  }
  platform::cad::ElementNo line(Point a, Point b) {
    cw::setSoilFloorLayer(soil(), 0);
    return soil().addLine(a, b);
  }
  // A right click as the window sends it: the click, then Enter.
  void rightClick(double x, double y) {
    e.driver.rightClick(x, y);
    e.driver.manager.commandEvent(planeditor::commands::Event::notice(planeditor::commands::kEnter, 2));
  }
  // Returns whole group names such as "36#1", so a comparison checks the number a part was given
  // as well as how many parts there are.
  std::vector<std::string> parts(int kind) const {
    std::vector<std::string> out;
    for (const auto head : e.editor.soil.groupHeads(std::to_string(kind) + "#"))
      out.push_back(e.editor.soil.element(head)->heads);
    return out;
  }
  // The points of the group's first polygon, or an empty list if it has none. A closed outline
  // repeats its first point at the end, so three corners come back as four points.
  std::vector<Point> polyOf(const std::string& group) {
    for (const auto no : soil().groupElements(group))
      if (const auto* el = soil().element(no); el && el->type == platform::cad::ElementType::Polygon) return el->points;
    return {};
  }
};

// --- The offset geometry --------------------------------------------------------------------------------

TEST(SoilOffsetGeometry, CandidatesRunExtendedOnBothSides) {
  // For a base running towards +x, the first candidate lies on the +y side and the second on the
  // -y side. Both run from 0 - 5000 to 1000 + 5000, beyond the base at either end, which gives
  // neighbouring offset lines room to cross before they are trimmed.
  const auto c = cw::offsetCandidates({0, 0}, {1000, 0}, 1000);
  auto near = [](Point a, Point b) { return std::abs(a.x - b.x) < 1e-6 && std::abs(a.y - b.y) < 1e-6; };
  EXPECT_TRUE(near(c[0].a, {-5000, 1000}) && near(c[0].b, {6000, 1000}));
  EXPECT_TRUE(near(c[1].a, {-5000, -1000}) && near(c[1].b, {6000, -1000}));
}

TEST(SoilOffsetGeometry, ParallelCheckFoldsTheDirections) {
  struct Case {
    double a, b;
    bool parallel;
  };
  // Directions are in degrees, and opposite ones count as the same: 190.5 folds to 10.5, half a
  // degree from 10, so the pair is parallel. The limit itself is excluded: 0.99 apart still
  // passes, and 90 against 91 does not.
  for (const Case c : {Case{0.5, 179.8, false}, Case{10, 190.5, true}, Case{0, 0.99, true}, Case{90, 91, false}})
    EXPECT_EQ(cw::offsetParallel(c.a, c.b), c.parallel) << c.a << " " << c.b;
}

TEST(SoilOffsetGeometry, BoxesTakeANumberOrNothing) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  };
  for (const Case c : {Case{"800", true, 800}, Case{"", true, 5}, Case{" 7.5 ", true, 7.5}, Case{"-20", true, -20},
                       Case{"abc", false, 5}, Case{"12abc", false, 5}, Case{"1e400", false, 5}}) {
    // Set anew for each row, so an expected 5 means the variable was left alone. That happens for
    // refused text, and also for an empty box, which is accepted. What an empty box means
    // therefore depends on the value the caller put in first.
    double v = 5;
    EXPECT_EQ(cw::offsetBoxNumber(c.text, v), c.ok) << c.text;
    EXPECT_DOUBLE_EQ(v, c.value) << c.text;
  }
}

TEST(SoilOffsetGeometry, TrimmingKeepsTheClickSideAndJoinedEnds) {
  const cw::OffsetSegment l{{-5000, 0}, {6000, 0}};
  const Point v{1000, 0};
  // The line is cut at x = 1000 and the part on the click's side is kept: a click at 4000 keeps
  // 1000 to 6000, one at -3000 keeps -5000 to 1000. The click may lie off the line, here by 10.
  auto t = cw::trimNewestOffset(l, v, {4000, 10});
  EXPECT_EQ(t.a, v) << "the click lies between the vertex and the far end";
  t = cw::trimNewestOffset(l, v, {-3000, 10});
  EXPECT_EQ(t.b, v);
  struct Case {
    bool j0, j1;
    Point a, b;
  };
  // The two flags say which ends already join a neighbour. A joined end must not move, so with
  // only the second joined the first end is pulled to the vertex. With neither joined the second
  // end is cut, and with both joined nothing changes.
  for (const Case c : {Case{false, false, {-5000, 0}, v}, Case{true, false, {-5000, 0}, v}, Case{false, true, v, {6000, 0}},
                       Case{true, true, {-5000, 0}, {6000, 0}}}) {
    const auto p = cw::trimPreviousOffset(l, v, c.j0, c.j1);
    EXPECT_EQ(p.a, c.a) << c.j0 << c.j1;
    EXPECT_EQ(p.b, c.b) << c.j0 << c.j1;
  }
}

// --- 153 --------------------------------------------------------------------------------------------------

TEST(SoilMakeAll, FreeOutlineClosesOnItsFirstPoint) {
  Fixture f;
  f.gridPoint({0, 0}, 1);
  f.gridPoint({8000, 0}, 2);
  f.gridPoint({8000, 6000}, 3);
  f.e.driver.start(153);
  ASSERT_TRUE(f.e.driver.running());
  EXPECT_EQ(f.e.driver.guide(), "総掘の構成点(1点目)を指定してください(右ｸﾘｯｸ：確定)");
  f.e.driver.click(0.4, 0.3);  // on the intersection: taken exactly
  f.e.driver.click(8000, 0);
  // The right click only confirms; its position is not taken as a point. Had it been, this would
  // be the third point, and the guide after the next click would ask for the fifth instead of the
  // fourth.
  f.rightClick(0, 0);
  EXPECT_EQ(f.messages.beeps, 1);
  EXPECT_EQ(f.messages.shown.back(), "総掘領域を構成する点数を3点以上指定してください");
  EXPECT_TRUE(f.parts(36).empty()) << "two points make nothing; both stay";
  f.e.driver.click(8000, 6000);
  EXPECT_EQ(f.e.driver.guide(), "総掘の構成点(4点目)を指定してください(右ｸﾘｯｸ：確定)");
  EXPECT_EQ(f.control.angleBase, (Point{8000, 6000})) << "the Shift key's base";
  f.rightClick(0, 0);
  ASSERT_EQ(f.parts(36), std::vector<std::string>{"36#1"}) << ::testing::PrintToString(f.messages.shown);
  EXPECT_EQ(f.polyOf("36#1"), (std::vector<Point>{{0, 0}, {8000, 0}, {8000, 6000}, {0, 0}}));
  EXPECT_EQ(f.opened, std::vector<std::string>{"36#1"}) << "the screen opens at once";
  const auto part = sw::readSoilUserArea(f.soil(), f.soil().groupElement("36#1"));
  ASSERT_TRUE(part);
  // Overall excavations and retaining lines are both parts of kind 36. This field tells them
  // apart: 0 here, and 1 for a part made by 154, which also gets another colour.
  EXPECT_EQ(part->allRoot.retainLine, 0);
  EXPECT_EQ(part->allRoot.colorIndex, 7);
  EXPECT_TRUE(f.e.driver.running()) << "ready for the next outline";
  EXPECT_EQ(f.e.driver.guide(), "総掘の構成点(1点目)を指定してください(右ｸﾘｯｸ：確定)");
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

TEST(SoilMakeAll, CancellingThePropertyScreenRemovesTheNewPart) {
  Fixture f;
  f.gridPoint({0, 0}, 1);
  f.gridPoint({8000, 0}, 2);
  f.gridPoint({8000, 6000}, 3);
  const auto before = f.soil().elementMap();
  // The part is already in the drawing when its screen opens, so a cancel has to take out a
  // finished group and not merely skip making one.
  f.edit = [](sw::SoilSpartInf&) { return false; };
  f.e.driver.start(153);
  for (const Point p : {Point{0, 0}, Point{8000, 0}, Point{8000, 6000}}) f.e.driver.click(p.x, p.y);
  f.rightClick(0, 0);
  EXPECT_EQ(f.opened.size(), 1u);
  EXPECT_TRUE(f.parts(36).empty());
  EXPECT_EQ(f.soil().groupElement("36#1"), 0);
  EXPECT_EQ(f.soil().elementMap().size(), before.size()) << "nothing of the outline is left";
}

TEST(SoilMakeAll, ReferenceRouteGivesTheRoughPointBackOrWaits) {
  Fixture f;
  f.gridPoint({1000, 1000}, 1);
  f.e.driver.start(153);
  f.e.driver.click(1500, 1700);  // off the grid: the reference route
  EXPECT_EQ(f.e.driver.guide(), "基準となる交点または任意位置を指定してください(右ｸﾘｯｸ:端点/交点ｽﾅｯﾌﾟ)");
  EXPECT_TRUE(f.control.snap) << "the snap helps with the reference";
  // Cancelled: the marker and the state stay.
  f.relative.push_back(std::nullopt);
  f.e.driver.click(1000, 1000);
  ASSERT_EQ(f.relativeAsked.size(), 1u);
  // The boxes show the rough point measured from the reference: 1500 - 1000 = 500 and 1700 - 1000
  // = 700. Adding them back to the reference is why an unchanged confirmation returns the rough
  // point.
  EXPECT_DOUBLE_EQ(f.relativeAsked[0][0], 500);
  EXPECT_DOUBLE_EQ(f.relativeAsked[0][1], 700);
  EXPECT_EQ(f.e.driver.guide(), "基準となる交点または任意位置を指定してください(右ｸﾘｯｸ:端点/交点ｽﾅｯﾌﾟ)");
  // Letters in a box give no point either.
  f.relative.push_back(std::array<std::string, 2>{"abc", "0"});
  f.e.driver.click(1000, 1000);
  EXPECT_EQ(f.messages.beeps, 1);
  // Confirmed unchanged: the rough point exactly.
  f.e.driver.click(1000, 1000);
  EXPECT_EQ(f.e.driver.guide(), "総掘の構成点(2点目)を指定してください(右ｸﾘｯｸ：確定)");
  // Command 154 behaves differently: after the same route its snap stays on until the next line is
  // started.
  EXPECT_FALSE(f.control.snap) << "the overall excavation switches the snap off again";
  ASSERT_FALSE(f.control.fixed.empty());
  EXPECT_EQ(f.control.fixed.front(), (Point{1500, 1700}));
  // An empty box is no distance: the reference itself.
  f.relative.push_back(std::array<std::string, 2>{"", "200"});
  f.e.driver.click(3000, 3000);
  f.e.driver.click(1000, 1000);
  // The boxes first showed 2000 and 2000. The script replaces them with nothing and 200, which
  // gives 1000 + 0 and 1000 + 200.
  EXPECT_EQ(f.control.fixed.back(), (Point{1000, 1200}));
}

// Four base lines of a rectangle, offsets picked outside: the fourth line crosses the first as
// drawn and closes the outline by itself.
TEST(SoilMakeAll, OffsetLinesCloseWhenTheLastCrossesTheFirst) {
  Fixture f;
  f.option = 1;
  f.line({0, 0}, {10000, 0});
  f.line({10000, 0}, {10000, 8000});
  f.line({10000, 8000}, {0, 8000});
  f.line({0, 8000}, {0, 0});
  f.e.driver.start(153);
  EXPECT_EQ(f.e.driver.guide(), "オフセット基準の線(根切り線or躯体線)を指定してください");
  f.e.driver.click(5000, 0);
  EXPECT_EQ(f.offsetShown, std::vector<std::string>{"1000"});
  EXPECT_EQ(f.e.driver.guide(), "オフセット方向を指定してください");
  f.e.driver.click(7000, 5000);  // beside both candidates: nothing
  EXPECT_EQ(f.e.driver.guide(), "オフセット方向を指定してください");
  f.e.driver.click(5000, -1000);
  // Enter with one offset line beeps.
  f.e.driver.enter();
  EXPECT_EQ(f.messages.beeps, 1);
  f.e.driver.click(10000, 4000);
  f.e.driver.click(11000, 4000);
  f.e.driver.enter();
  EXPECT_EQ(f.messages.beeps, 2) << "closing needs three lines";
  f.e.driver.click(5000, 8000);
  f.e.driver.click(5000, 9000);
  f.e.driver.click(0, 4000);
  f.e.driver.click(-1000, 4000);
  ASSERT_EQ(f.parts(36), std::vector<std::string>{"36#1"}) << ::testing::PrintToString(f.messages.shown);
  const auto outline = f.polyOf("36#1");
  // Each base line is moved out by 1000, to y = -1000, x = 11000, y = 9000 and x = -1000, and
  // neighbours meet at the corners. The first corner is where the fourth line meets the first; the
  // others follow in the order of picking.
  const std::vector<Point> expected{{-1000, -1000}, {11000, -1000}, {11000, 9000}, {-1000, 9000}, {-1000, -1000}};
  ASSERT_EQ(outline.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_TRUE(std::abs(outline[i].x - expected[i].x) < 1e-6 && std::abs(outline[i].y - expected[i].y) < 1e-6) << i;
  int lines = 0;
  for (const auto& [no, el] : f.soil().elementMap())
    if (el.type == platform::cad::ElementType::Line) ++lines;
  EXPECT_EQ(lines, 4) << "the offset lines are gone, the base lines stay";
  EXPECT_FALSE(f.soil().hasLooks()) << "every base line has its own look back";
}

TEST(SoilMakeAll, OffsetValueKeptAcrossCancelsAndParallelLinesRefused) {
  Fixture f;
  f.option = 1;
  f.line({0, 0}, {10000, 0});
  f.line({0, 3000}, {10000, 3000});
  f.line({10000, 0}, {10000, 8000});
  f.e.driver.start(153);
  // The typed text is kept even though the box is cancelled, so the next box proposes 800. The
  // "abc" confirmed there leaves 800 in force, and the click at y = -800 finds its candidate.
  f.offsets.push_back({false, "800"});  // typed 800, then 取消
  f.e.driver.click(5000, 0);
  EXPECT_EQ(f.e.driver.guide(), "オフセット基準の線(根切り線or躯体線)を指定してください");
  f.offsets.push_back({true, "abc"});  // no number: the last value stays
  f.e.driver.click(5000, 0);
  EXPECT_EQ(f.offsetShown, (std::vector<std::string>{"1000", "800"}));
  f.e.driver.click(5000, -800);
  EXPECT_EQ(f.e.driver.guide(), "オフセット基準の線(根切り線or躯体線)を指定してください")
      << "the candidate at 800 was there";
  // A base line parallel to the newest offset line beeps.
  f.e.driver.click(5000, 3000);
  EXPECT_EQ(f.messages.beeps, 1);
  // Still two: the parallel line is refused before the offset box opens.
  EXPECT_EQ(f.offsetShown.size(), 2u);
  // Backspace takes the offset line back.
  f.e.driver.backspace();
  f.e.driver.click(10000, 4000);
  EXPECT_EQ(f.offsetShown.size(), 3u);
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
  // Esc comes while the direction is being asked, so the candidates on show have to go too; three
  // elements means just the three base lines.
  EXPECT_EQ(f.soil().elementMap().size(), 3u) << "the end leaves the base lines only";
}

// --- 154 --------------------------------------------------------------------------------------------------

TEST(SoilMakeMstp, OnePointAndARightClickMakeALine) {
  Fixture f;
  f.gridPoint({2000, 2000}, 1);
  f.e.driver.start(154);
  EXPECT_EQ(f.e.driver.guide(), "山留線の構成点(1点目)を指定してください(右ｸﾘｯｸ：確定)");
  f.rightClick(0, 0);
  EXPECT_TRUE(f.parts(36).empty()) << "no point: nothing";
  f.e.driver.click(2000, 2000);
  f.rightClick(0, 0);
  ASSERT_EQ(f.parts(36), std::vector<std::string>{"36#1"});
  const auto part = sw::readSoilUserArea(f.soil(), f.soil().groupElement("36#1"));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->allRoot.retainLine, 1);
  EXPECT_EQ(part->allRoot.colorIndex, 8);
  // A retaining line may consist of one point, which is stored twice so that the line still has a
  // start and an end. An overall excavation needs three points.
  EXPECT_EQ(f.polyOf("36#1"), (std::vector<Point>{{2000, 2000}, {2000, 2000}}));
}

TEST(SoilMakeMstp, FreehandSnapReturnsToTheFirstPointAndBackspaceSteps) {
  Fixture f;
  f.option = 2;
  f.e.driver.start(154);
  EXPECT_EQ(f.e.driver.guide(), "山留構成点を指定してください(右ｸﾘｯｸ：確定)");
  f.e.driver.click(100, 100);
  f.e.driver.click(5000, 100);
  f.e.driver.click(5000, 4000);
  // Takes back the third point. The guide asks for it again, and the base of the angle constraint
  // returns to the point before it, (5000, 100).
  f.e.driver.backspace();
  EXPECT_EQ(f.e.driver.guide(), "山留線の構成点(3点目)を指定してください(右ｸﾘｯｸ：確定)");
  EXPECT_EQ(f.control.angleBase, (Point{5000, 100}));
  f.e.driver.click(5000, 4000);
  // snapAt stays empty, so the control itself offers no point. The click 3 and 2 away from the
  // first point is pulled onto it by the command, and the outline closes exactly.
  f.control.snap = true;
  f.e.driver.click(103, 98);  // inside the pick box of the first point
  f.rightClick(0, 0);
  ASSERT_EQ(f.parts(36), std::vector<std::string>{"36#1"});
  EXPECT_EQ(f.polyOf("36#1"), (std::vector<Point>{{100, 100}, {5000, 100}, {5000, 4000}, {100, 100}}));
  f.e.driver.escape();
  EXPECT_FALSE(f.control.snap) << "the end switches the snap off";
}

TEST(SoilMakeMstp, OffsetStartLineEndStepAndItsUndo) {
  Fixture f;
  f.option = 1;
  f.gridPoint({0, -1234.4}, 1);
  f.line({0, 0}, {10000, 0});
  f.line({10000, 0}, {10000, 8000});
  f.e.driver.start(154);
  EXPECT_EQ(f.e.driver.guide(), "山留線の開始点を指定してください");
  f.e.driver.click(0, -1234.4);
  EXPECT_EQ(f.e.driver.guide(), "オフセット基準の線(根切り線or躯体線)を指定してください(右ｸﾘｯｸ：終了点指定)");
  f.e.driver.click(5000, 0);
  EXPECT_TRUE(f.offsetShown.empty()) << "the first line needs no offset";
  f.e.driver.click(10000, 4000);
  EXPECT_EQ(f.offsetShown, std::vector<std::string>{"1234"}) << "the start's distance, whole millimetres";
  // The first line runs through the start point at y = -1234.4 and keeps the fraction. The second
  // uses the rounded offset, 10000 - 1234 = 8766, so the corner checked below is (8766, -1234.4).
  f.e.driver.click(8766, 4000);  // the inner candidate, at the offset the box showed
  // Enter takes the newest line away and asks for the end point along it.
  f.e.driver.enter();
  EXPECT_EQ(f.e.driver.guide(), "山留線の終了点を指定してください");
  EXPECT_TRUE(f.control.angle);
  // A step of half a turn leaves only the two directions along the line for the end point.
  EXPECT_DOUBLE_EQ(f.control.angleStep, 180);
  // Backspace brings it back.
  f.e.driver.backspace();
  EXPECT_FALSE(f.control.angle);
  EXPECT_EQ(f.e.driver.guide(), "オフセット基準の線(根切り線or躯体線)を指定してください(右ｸﾘｯｸ：終了点指定)");
  f.e.driver.enter();
  // The end point by the reference route finishes the line after the question.
  f.e.driver.click(8766, 6000);
  f.e.driver.click(8766, 6000);
  ASSERT_EQ(f.parts(36), std::vector<std::string>{"36#1"}) << ::testing::PrintToString(f.messages.shown);
  EXPECT_EQ(f.messages.shown.back(), "?表示中の領域で山留線を作成します。宜しいですか？");
  const auto points = f.polyOf("36#1");
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points.front(), (Point{0, -1234.4}));
  EXPECT_NEAR(points[1].x, 8766, 1e-6);
  EXPECT_NEAR(points[1].y, -1234.4, 1e-6);
  EXPECT_EQ(points[2], (Point{8766, 6000}));
}

// Each restart after a made line drops the angle constraint and the snap: the next line starts
// with neither, in the free mode (the snap left on by the reference route) and in the offset mode
// (the constraint left on by the end-point step).
TEST(SoilMakeMstp, ARestartTurnsTheAngleConstraintAndTheSnapOff) {
  {
    Fixture f;
    f.e.driver.start(154);
    f.e.driver.click(1234, 567);  // off the grid: the reference route
    f.e.driver.click(1000, 500);
    ASSERT_TRUE(f.control.snap) << "on for the reference";
    f.rightClick(0, 0);
    ASSERT_EQ(f.parts(36).size(), 1u);
    EXPECT_FALSE(f.control.snap) << "free mode";
    EXPECT_FALSE(f.control.angle);
  }
  {
    Fixture f;
    f.option = 1;
    f.gridPoint({0, -1000}, 1);
    f.line({0, 0}, {10000, 0});
    f.e.driver.start(154);
    f.e.driver.click(0, -1000);
    f.e.driver.click(5000, 0);  // the start line
    f.e.driver.enter();         // the end-point step
    ASSERT_TRUE(f.control.angle);
    // The first line runs through the start point, at y = -1000, and the right click is placed on
    // it.
    f.rightClick(8000, -1000);
    ASSERT_EQ(f.parts(36).size(), 1u) << ::testing::PrintToString(f.messages.shown);
    EXPECT_FALSE(f.control.angle) << "offset mode";
    EXPECT_FALSE(f.control.snap);
    EXPECT_EQ(f.e.driver.guide(), "山留線の開始点を指定してください");
  }
}

// The outline commands show the busy pointer over every event: a click, Enter, Backspace, an
// option of the frame (a number event) and Esc.
TEST(SoilOutlineCommands, ThePointerShowsBusyOverEachEvent) {
  for (const int number : {153, 154}) {
    Fixture f;
    f.e.driver.start(number);
    ASSERT_TRUE(f.e.driver.running()) << number;
    // Exactly one switch on and one off per event. An event that left the pointer busy, or
    // switched it twice, would give a different list.
    const std::vector<bool> once{true, false};
    struct Step {
      const char* what;
      std::function<void()> run;
    } steps[] = {
        {"a click", [&] { f.e.driver.click(1234, 567); }},
        {"Backspace", [&] { f.e.driver.backspace(); }},
        {"Enter", [&] { f.e.driver.enter(); }},
        {"an option", [&] { f.e.driver.manager.commandEvent(planeditor::commands::Event::number(0)); }},
        {"Esc", [&] { f.e.driver.escape(); }},
    };
    for (const Step& s : steps) {
      // Drops what the start or the step before recorded. The steps share one running command, so
      // Esc has to come last.
      f.busy.clear();
      s.run();
      EXPECT_EQ(f.busy, once) << number << " " << s.what;
    }
    EXPECT_FALSE(f.e.driver.running()) << number;
  }
}

// --- 151 and 161 --------------------------------------------------------------------------------------------

TEST(SoilMakeSepa, RootPerMemberByItsCode) {
  Fixture f(true);
  ASSERT_FALSE(f.parts(32).empty()) << "the FG girder's root from the new drawing";
  const auto girders = f.parts(32).size();
  EXPECT_TRUE(f.parts(33).empty());
  f.e.driver.start(151);
  ASSERT_TRUE(f.e.driver.running());
  EXPECT_EQ(f.e.driver.guide(), "根切り図を作成する駆体図(基礎/梁)を指定してください");
  f.e.driver.click(50000, 50000);
  EXPECT_EQ(f.messages.beeps, 1) << "nothing there";
  // On the figure's edge: a copy's centre line is hidden.
  f.e.driver.click(3000, 6200, 3);
  EXPECT_EQ(f.parts(32).size(), girders) << "the middle button does nothing";
  f.e.driver.click(3000, 6200);  // "G": a girder root
  EXPECT_EQ(f.parts(32).size(), girders + 1) << f.messages.beeps << ::testing::PrintToString(f.messages.shown);
  f.e.driver.click(3000, 12200);  // "B": a small-beam root
  EXPECT_EQ(f.parts(33).size(), 1u);
  EXPECT_TRUE(f.messages.shown.empty()) << f.messages.shown.front();
  // The opposite edge of the same beam, 200 below its axis where the first click was 200 above.
  // The refusal therefore goes by member, not by the line that was clicked.
  f.e.driver.click(3000, 11800);  // made already: nothing made, and the user told so
  EXPECT_EQ(f.parts(33).size(), 1u);
  EXPECT_EQ(f.messages.shown, (std::vector<std::string>{"根切り図新規作成 不正|根切り図作成に失敗しました"}));
  EXPECT_TRUE(f.e.driver.running());
  EXPECT_TRUE(f.opened.empty()) << "no overall excavation around";
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

// The pointer shows busy over each event: a click that makes a root, one that finds nothing, a key.
TEST(SoilMakeSepa, ThePointerShowsBusyOverEachEvent) {
  Fixture f(true);
  f.e.driver.start(151);
  ASSERT_TRUE(f.e.driver.running());
  for (const Point at : {Point{3000, 6200}, Point{50000, 50000}}) {
    f.busy.clear();
    f.e.driver.click(at.x, at.y);
    EXPECT_EQ(f.busy, (std::vector<bool>{true, false})) << at.x;
  }
  EXPECT_EQ(f.parts(32).size(), 2u) << "the FG girder's root, and the G girder's now";
  f.busy.clear();
  f.e.driver.backspace();
  EXPECT_EQ(f.busy, (std::vector<bool>{true, false})) << "a key";
  f.e.driver.escape();
}

TEST(SoilMakeSepa, ARootInsideAnOverallExcavationOpensItsScreen) {
  Fixture f(true);
  sw::SoilIdSeries ids;
  sw::SoilFloorContext floor;
  floor.layerName = "1_soil層";
  sw::SoilSpartInf all;
  all.kind = 36;
  // The rectangle encloses the G girder, which runs from x = 0 to 6000 at y = 6000. It is built
  // directly and not by a command, so it opens no screen, and the single opening counted below
  // belongs to the girder's root.
  ASSERT_EQ(sw::buildAllRoot(f.soil(), floor, {{-2000, 4000}, {8000, 4000}, {8000, 8000}, {-2000, 8000}, {-2000, 4000}}, all,
                            "", "36#1"),
            0);
  f.e.driver.start(151);
  f.e.driver.click(3000, 6200);
  ASSERT_EQ(f.opened.size(), 1u) << ::testing::PrintToString(f.messages.shown);
  EXPECT_EQ(sw::soilKindOfName(f.opened[0]), 32);
  EXPECT_TRUE(f.focus[0]) << "the overall-excavation value takes the focus";
  EXPECT_TRUE(f.e.driver.running());
}

TEST(SoilMakeSepa, HiddenLayerEndsAtOnce) {
  Fixture f;
  // The layer is hidden before the start because the command checks it there, and ends with the
  // message instead of waiting for a click.
  f.soil().setLayerFlags("1_soil層", false, false, true);
  f.e.driver.start(151);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_EQ(f.messages.shown.back(), "根切り図新規作成 確認|根切り図状態が非表示です。根切り図を表示しなおしてください");
}

TEST(SoilSkimmingArea, OnlyEndsTheRunningCommand) {
  Fixture f;
  f.e.driver.start(153);
  ASSERT_TRUE(f.e.driver.running());
  // Starting 161 ends the running 153, and 161 does not stay active itself, so no command is
  // running afterwards.
  f.e.driver.start(161);
  EXPECT_FALSE(f.e.driver.running());
}

}  // namespace soil_make_test
