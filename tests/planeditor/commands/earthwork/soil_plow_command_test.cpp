// "すきとり配置" (160) driven as the window drives it, on a storey of two cells closed by FG beams
// along X1–X3 and Y1–Y2, copied onto the earthwork drawing.
#include <gtest/gtest.h>

#include <algorithm>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/place/slab_command.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/recording_status.h"
#include "tests/planeditor/support/section_plan.h"

namespace {

namespace cw = planeditor::commands::earthwork;
namespace mew = planeditor::model::earthwork;
using platform::cad::Point;

// Stands in for the window's placement options. `type` is what a test sets before starting the
// command to choose the way of placing: 0 a single click, 1 a box, 2 picked lines, 3 one that the
// command does not offer. `shown` keeps the last kind the command asked for, and starts at -1, the
// value the command also leaves behind when it ends.
struct Frame : planeditor::commands::place::PlaceFrame {
  void setPutFrame(int kind) override { shown = kind; }
  int putType(int) const override { return type; }
  int listIdx(int) const override { return 0; }
  std::string levelText() const override { return {}; }
  int shown = -1, type = 0;
};

// A storey with its own editor, ready for command 160. The member order matters: `driver` is built
// on `editor.soil`, and `context` refers to the members declared above it. `storey` is optional
// because it is built in the constructor's body, once `sysMode` is set.
struct Skimming {
  planeditor::model::EditorContext editor;
  tests::planeditor::CommandDriver driver{editor.soil};
  tests::planeditor::RecordingControl soil;
  tests::planeditor::QuietControl plan{1};
  tests::planeditor::RecordingMessages messages;
  Frame frame;
  planeditor::commands::CommandContext context{driver.manager, editor, plan, soil, messages};
  std::optional<tests::planeditor::SectionPlan> storey;

  // Cells (0,0)–(6000,5000) and (6000,0)–(12000,5000); beams: which of the seven spans.
  explicit Skimming(std::vector<int> spans = {0, 1, 2, 3, 4, 5, 6}) {
    editor.sysMode = 1;
    storey.emplace(editor);
    // Spans 0 and 1 run along Y1, 2 and 3 along Y2, and 4, 5 and 6 stand on X1, X2 and X3. Leaving
    // out an index leaves that side of a cell without its beam.
    const std::vector<std::pair<Point, Point>> all{{{0, 0}, {6000, 0}},       {{6000, 0}, {12000, 0}},
                                                   {{0, 5000}, {6000, 5000}}, {{6000, 5000}, {12000, 5000}},
                                                   {{0, 0}, {0, 5000}},       {{6000, 0}, {6000, 5000}},
                                                   {{12000, 0}, {12000, 5000}}};
    // A beam's ID is its span's index plus one, so the middle span on X2, index 5, is beam 6 and
    // its group is "7#6#FG#FG1". The beams are placed before the copy so that they are there to be
    // copied.
    for (const int s : spans) storey->beam(s + 1, all[static_cast<std::size_t>(s)].first, all[static_cast<std::size_t>(s)].second);
    storey->copy();
    // The context holds a pointer to the fixture's own frame, so a test can still change
    // `frame.type` after construction, as long as it does so before the command reads it.
    context.frame = &frame;
    cw::EarthworkDialogs d;
    d.ids = std::make_shared<mew::SoilIdSeries>();
    // The lambda keeps `this`, so a fixture must stay where it was built; a copy or a move would
    // leave the switches going to the old object.
    d.busy = [this](bool on) { busy.push_back(on); };
    context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    cw::registerEarthworkCommands(context);
  }
  std::vector<bool> busy;  // the busy pointer's switches, in order
  // The grid held for this editor is let go while `editor` still exists, since the destructor's
  // body runs before the members are destroyed.
  ~Skimming() { planeditor::model::grid::forgetPlanGrid(editor); }
  std::vector<std::string> skimmings() const {
    std::vector<std::string> out;
    // Skimmings are found by their kind, 34, at the front of the group name. The names returned
    // are what `record` and `soilPartOutline` take.
    for (const auto head : editor.soil.groupHeads("34#")) out.push_back(editor.soil.element(head)->heads);
    return out;
  }
  // A footing slab (3) or floor (4) copy over the first cell on the storey's earthwork layer,
  // bounded by the grid lines through the point pairs; a sloped one has its two end levels.
  bool slabCopy(int kind, int id, const std::vector<std::pair<Point, Point>>& bounds, const std::string& level,
                const std::array<std::string, 2>& slope = {}) {
    namespace mm = planeditor::model::member;
    auto& soil = editor.soil;
    // The layer is looked up by name and dereferenced at once, so the storey must already have
    // been copied when a slab is added.
    soil.setLayerInfo(soil.layerInfo(std::string("1_soil層"))->number, "1_soil層", true, true, true);
    const std::string code = kind == mm::kBaseFloor ? "FS" : "S";
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + code + "1";
    soil.addGroupHead(name);
    // The polygon joins whichever group is current, so the group is set just before it is drawn
    // and cleared just after, or later elements would join the slab too.
    soil.setCurrentGroup(name);
    // The figure is the first cell whatever `bounds` says. Cases that differ only in their
    // bounding lines therefore show that a slab is matched by its recorded lines and not by its
    // outline.
    const auto fig = soil.addPoly({{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}, {0, 0}}, true);
    soil.setCurrentGroup("");
    mm::SpProperty property;
    auto& r = property.current<mm::SpFloorInf>();
    r.SL = level;
    r.Sect = {code, code + "1", 0, 0};
    // Only the first end level decides whether the slab is sloped; a flat slab passes an empty
    // pair and keeps the level in `SL`.
    if (!slope[0].empty()) r.FlrTyp = 1, r.SlopeSL = {slope[0], slope[1], ""};
    for (const auto& [a, b] : bounds) {
      // The point pair is turned into the kind and number of the line through it, which is the
      // form the slab's record stores. A pair with no such line makes the helper return false, and
      // the caller's assertion stops the test.
      const auto line = mm::GetBlineInf(soil, storey->soilLine(a, b));
      if (!line) return false;
      r.Vertex.push_back({line->LineKind, line->LineNo});
    }
    // The count is stored beside the vertices and must agree with them, so it is taken from the
    // vector after the loop has filled it.
    r.VtxCount = static_cast<mm::I2>(r.Vertex.size());
    return mm::WriteSpUserArea(soil, property, fig, kind, id);
  }
  std::optional<mew::SoilSpartInf> record(const std::string& group) const {
    return mew::readSoilUserArea(editor.soil, editor.soil.groupElement(group));
  }
};

// Follows one placement from start to escape. The click at (3000, 2500) is the middle of the first
// cell, and the level 0 less the ground level −300 gives the depth 300.
TEST(SoilPlowCommand, AClickInACellMakesItsSkimmingAndASecondClickIsTold) {
  Skimming s;
  ASSERT_TRUE(s.storey->ok);
  s.driver.start(160);
  ASSERT_TRUE(s.driver.running());
  EXPECT_EQ(s.frame.shown, 3) << "the footing slabs' placement options";
  EXPECT_EQ(s.driver.guide(), "すきとりの配置位置を指定してください");
  s.driver.click(3000, 2500);
  ASSERT_EQ(s.skimmings().size(), 1u);
  const auto r = s.record(s.skimmings()[0]);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->plow.lines.size(), 4u);
  EXPECT_EQ(r->plow.outlineType, 0) << "four grid lines";
  EXPECT_EQ(r->plow.depth, 300) << "0 − GL (−300)";
  const auto outline = mew::soilPartOutline(s.editor.soil, s.skimmings()[0]);
  // The size is asserted first because the loop below would pass on an empty outline. The bounds
  // leave 1 mm of tolerance around the cell.
  ASSERT_GE(outline.size(), 4u);
  for (const auto& p : outline) EXPECT_TRUE(p.x > -1 && p.x < 6001 && p.y > -1 && p.y < 5001) << p.x << "," << p.y;
  s.driver.click(3000, 2500);
  EXPECT_EQ(s.messages.shown.back(), "すきとり配置 確認|指定位置には既にすきとりが存在します");
  EXPECT_EQ(s.skimmings().size(), 1u);
  // X 30000 lies far beyond X3 at 12000, so no cell holds the point. The refusal does not end the
  // command, which still has to be left by escape.
  s.driver.click(30000, 2500);
  EXPECT_EQ(s.messages.shown.back(), "すきとり配置 確認|指定位置にはすきとりを配置できません");
  s.driver.escape();
  EXPECT_FALSE(s.driver.running());
  EXPECT_EQ(s.frame.shown, -1);
}

// In single placement a click of any button places, a point typed as "x,y" too (button 0).
TEST(SoilPlowCommand, EveryButtonPlacesInSinglePlacement) {
  struct Case {
    short button;
    Point at;
  };
  // Each case gets a fresh storey, since a second click in a used cell would be refused. `front()`
  // in the message is evaluated only when the check fails, so it is not called on an empty list.
  for (const Case& c : {Case{1, {3000, 2500}}, Case{2, {3000, 2500}}, Case{0, {9000, 2500}}}) {
    Skimming s;
    s.driver.start(160);
    ASSERT_TRUE(s.driver.running());
    s.driver.click(c.at.x, c.at.y, c.button);
    EXPECT_EQ(s.skimmings().size(), 1u) << "button " << c.button;
    EXPECT_TRUE(s.messages.shown.empty()) << s.messages.shown.front();
  }
}

// The pointer shows busy while the network is built and over every event.
TEST(SoilPlowCommand, ThePointerShowsBusyOverTheBuildAndEachEvent) {
  Skimming s;
  s.driver.start(160);
  ASSERT_TRUE(s.driver.running());
  EXPECT_EQ(s.busy, (std::vector<bool>{true, false})) << "the network's build";
  // Cleared between steps so that each comparison sees one event's pair, on and then off; a switch
  // left on would show as a lone `true`.
  s.busy.clear();
  s.driver.click(3000, 2500);
  EXPECT_EQ(s.busy, (std::vector<bool>{true, false})) << "a placement";
  s.busy.clear();
  s.driver.backspace();
  EXPECT_EQ(s.busy, (std::vector<bool>{true, false})) << "a key";
  s.driver.escape();
}

// The progress window of the network's build: cancellable until the cell search starts, its
// Cancel button out of use from then on.
TEST(SoilPlowCommand, TheBuildCanBeCancelledUntilTheCellSearch) {
  Skimming s;
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  // Set before the start, because the build that reports to it runs inside `start`.
  s.editor.status = status;
  s.driver.start(160);
  ASSERT_TRUE(s.driver.running());
  const auto& log = status->log;
  ASSERT_FALSE(log.empty());
  EXPECT_TRUE(log.front().starts_with("open") && log.front().ends_with("cancellable")) << log.front();
  const auto off = std::find(log.begin(), log.end(), "cancel off");
  ASSERT_NE(off, log.end()) << ::testing::PrintToString(log);
  // Entries before "cancel off" are either an "open" line or a progress number. Any other text
  // would make `std::stoi` throw and fail the test.
  for (auto it = log.begin(); it != off; ++it) {
    if (it->starts_with("open")) continue;
    EXPECT_LT(std::stoi(*it), 66) << *it << " before the cell search";
  }
  s.driver.escape();
}

// The new skimming takes its depth, thicknesses and symbol from a slab whose bounding lines are
// the cell's own. Against a ground level of −300, a floor at −200 gives 100, a footing slab at
// −800 gives −500, and a slope from −100 to −500 has the mean −300 and so gives 0.
TEST(SoilPlowCommand, ASlabBoundedByTheSameLinesGivesTheDefaults) {
  using Lines = std::vector<std::pair<Point, Point>>;
  const Lines cell{{{0, 0}, {6000, 0}}, {{6000, 0}, {6000, 5000}}, {{0, 5000}, {6000, 5000}}, {{0, 0}, {0, 5000}}};
  Lines wider = cell;  // the cell's lines and one more
  wider.push_back({{12000, 0}, {12000, 5000}});
  // Has four lines like the cell, but X3 in place of X1, so comparing the number of lines alone
  // would wrongly match it.
  const Lines other{{{0, 0}, {6000, 0}}, {{6000, 0}, {6000, 5000}}, {{0, 5000}, {6000, 5000}}, {{12000, 0}, {12000, 5000}}};
  struct Slab {
    int kind;
    Lines bounds;
    const char* level;
    std::array<std::string, 2> slope{};
  };
  struct Case {
    const char* name;
    std::vector<Slab> slabs;
    double depth;
    bool footingSlabStandard;
    // The IDs are not symmetrical: with no slab found both are −1, a floor leaves `slabId` at −1,
    // but a footing slab leaves `floorId` at 0.
    int slabId, floorId;
    const char *slabSymbol, *floorSymbol;
  };
  const std::vector<Case> cases{
      {"none: the floor standard", {}, 300, false, -1, -1, "", ""},
      {"a floor", {{4, cell, "-200"}}, 100, false, -1, 1, "", "S1"},
      {"a sloped floor: the mean of its ends", {{4, cell, "", {"-100", "-500"}}}, 0, false, -1, 1, "", "S1"},
      {"a footing slab", {{3, cell, "-800"}}, -500, true, 1, 0, "FS1", ""},
      {"a footing slab before a floor", {{4, cell, "-200"}, {3, cell, "-800"}}, -500, true, 1, 0, "FS1", ""},
      {"a slab of one line more", {{3, wider, "-800"}}, 300, false, -1, -1, "", ""},
      {"a slab of as many lines, one other", {{4, other, "-200"}}, 300, false, -1, -1, "", ""},
  };
  for (const Case& c : cases) {
    Skimming s;
    ASSERT_TRUE(s.storey->ok) << c.name;
    auto& stand = s.storey->stand();
    auto& footingSlab = stand.rootStand[4];  // the footing-slab row, unlike the floor's
    // Four values that differ from one another, so a thickness copied into the wrong field shows
    // as well as one taken from the wrong row.
    footingSlab.concThk = 70, footingSlab.grvThk = 80, footingSlab.oSizeThk = 90, footingSlab.eSizeThk = 20;
    int id = 0;
    for (const Slab& slab : c.slabs) ASSERT_TRUE(s.slabCopy(slab.kind, ++id, slab.bounds, slab.level, slab.slope)) << c.name;
    s.driver.start(160);
    s.driver.click(3000, 2500);
    ASSERT_EQ(s.skimmings().size(), 1u) << c.name;
    const auto r = s.record(s.skimmings()[0]);
    ASSERT_TRUE(r.has_value()) << c.name;
    EXPECT_DOUBLE_EQ(r->plow.depth, c.depth) << c.name << " (GL −300)";
    const auto& row = *mew::soilStandRow(stand, c.footingSlabStandard ? mew::kSoilBaseFloor : mew::kSoilFloor);
    EXPECT_EQ(r->plow.thick.concThk, row.concThk) << c.name;
    EXPECT_EQ(r->plow.thick.grvThk, row.grvThk) << c.name;
    EXPECT_EQ(r->plow.thick.oSizeThk, row.oSizeThk) << c.name;
    EXPECT_EQ(r->plow.thick.eSizeThk, row.eSizeThk) << c.name;
    // A `slabId` of 1 in the table means the slab placed last. IDs count up from 1 in placing
    // order, so with the floor placed first and the footing slab second, the expected ID is 2.
    EXPECT_EQ(r->plow.slabId, c.slabId == 1 ? static_cast<int>(c.slabs.size()) : c.slabId) << c.name;
    EXPECT_EQ(r->plow.floorId, c.floorId) << c.name;
    EXPECT_EQ(r->plow.slabSymbol, c.slabSymbol) << c.name;
    EXPECT_EQ(r->plow.floorSymbol, c.floorSymbol) << c.name;
    EXPECT_EQ(r->plow.lines.size(), 4u) << c.name;
  }
}

// The first box reaches x 6500, which holds the first cell up to 6000 but not the second, which
// ends at 12000. The later boxes reach 12500 and hold both, so the second box adds one skimming
// and the third finds nothing free. The command stays running between boxes.
TEST(SoilPlowCommand, ABoxTakesTheFreeCellsInsideIt) {
  Skimming s;
  s.frame.type = 1;
  s.driver.start(160);
  ASSERT_TRUE(s.driver.running());
  s.driver.click(-500, -500);  // the first cell by itself first
  EXPECT_EQ(s.driver.guide(), "すきとり配置領域の2点目(対角点)を指定してください");
  s.driver.click(6500, 5500);
  EXPECT_EQ(s.skimmings().size(), 1u);
  s.driver.click(-500, -500);
  s.driver.click(12500, 5500);
  EXPECT_EQ(s.skimmings().size(), 2u) << "the used cell is passed over, the free one taken";
  s.driver.click(-500, -500);
  s.driver.click(12500, 5500);
  EXPECT_EQ(s.messages.shown.back(), "すきとり配置 確認|指定位置には部位を配置できる個所がありません");
}

// X2 straight after X1 is refused with a beep and not kept, so the accepted picks are X1, Y1, X2,
// Y2 and X1 again. The right click closes the outline, and five picks become four lines.
TEST(SoilPlowCommand, PickedLinesMustCrossTheLastAndClosingOnTheFirstDropsIt) {
  Skimming s;
  s.frame.type = 2;
  s.driver.start(160);
  ASSERT_TRUE(s.driver.running());
  s.driver.click(0, 2500);      // X1
  s.driver.click(6000, 2500);   // X2, parallel: beeps
  EXPECT_EQ(s.messages.beeps, 1);
  s.driver.click(3000, 0);      // Y1
  s.driver.click(6000, 2500);   // X2
  s.driver.click(3000, 5000);   // Y2
  s.driver.click(0, 2500);      // X1 again
  s.driver.rightClick(0, 0);
  ASSERT_EQ(s.skimmings().size(), 1u);
  const auto r = s.record(s.skimmings()[0]);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->plow.lines.size(), 4u) << "the first line again at the end is dropped";
}

// The command is started with the unoffered type and the failure comes at the click: one beep, the
// message, and the command ends without making a skimming.
TEST(SoilPlowCommand, AnUnofferedPlacementBeepsTellsAndEnds) {
  Skimming s;
  s.frame.type = 3;  // "自由領域"
  s.driver.start(160);
  s.driver.click(3000, 2500);
  EXPECT_EQ(s.messages.beeps, 1);
  EXPECT_EQ(s.messages.shown.back(), "すきとり配置 不正|すきとり配置に失敗しました");
  EXPECT_FALSE(s.driver.running());
  EXPECT_TRUE(s.skimmings().empty());
}

// Only the layer's flags change; its grid lines stay on the drawing. The refusal thus rests on the
// display state and has a message of its own, unlike a build that fails.
TEST(SoilPlowCommand, HiddenGridRefusesTheStart) {
  Skimming s;
  const auto grid = s.editor.soil.layerInfo(std::string("通り芯層"));
  s.editor.soil.setLayerInfo(grid->number, grid->name, false, false, true);
  s.driver.start(160);
  EXPECT_FALSE(s.driver.running());
  EXPECT_EQ(s.messages.shown.back(), "すきとり配置 確認|表示状態不正です。この状態ですきとり配置を行うことは出来ません");
}

TEST(SoilPlowCommand, ABeamWhoseAxisShowsIsNoPartOfTheNetwork) {
  Skimming s;
  // The middle span X2: with its axis shown the two cells are one.
  for (const auto no : s.editor.soil.groupElements("7#6#FG#FG1"))
    if (s.editor.soil.element(no)->type == platform::cad::ElementType::Line) s.editor.soil.setVisible(no, true);
  s.driver.start(160);
  s.driver.click(3000, 2500);
  ASSERT_EQ(s.skimmings().size(), 1u);
  // The two cells joined reach from 0 to 12000. A right edge above 11000 can only come from the
  // joined cell, since the first one alone ends at 6000.
  double right = 0;
  for (const auto& p : mew::soilPartOutline(s.editor.soil, s.skimmings()[0])) right = std::max(right, p.x);
  EXPECT_GT(right, 11000);
  const auto r = s.record(s.skimmings()[0]);
  ASSERT_TRUE(r.has_value());
  // Y1 and Y2 each carry two beam spans here, yet each counts once, so the joined cell still has
  // four bounding lines: X1, X3, Y1 and Y2.
  EXPECT_EQ(r->plow.lines.size(), 4u);
}

// The layer itself stays and only its elements are removed, so the start gets as far as the build,
// fails there and leaves no command running.
TEST(SoilPlowCommand, ANetworkThatCannotBeBuiltIsTold) {
  Skimming s;
  // No grid line left to carry an intersection.
  const auto grid = s.editor.soil.layerInfo(std::string("通り芯層"));
  s.editor.soil.remove(s.editor.soil.layerElements(grid->number));
  s.driver.start(160);
  EXPECT_FALSE(s.driver.running());
  ASSERT_FALSE(s.messages.shown.empty());
  EXPECT_EQ(s.messages.shown.back(), "すきとり配置 不正|すきとり配置に失敗しました");
}

// Negative kinds are grid lines, −1 for X and −2 for Y. Four of them give type 0 and three give
// type 2, while four lines of kinds 2 and 3 give type 1. A grid line mixed with another kind gives
// 3, and so do just two lines.
TEST(SkimmingOutlineType, ByTheBoundingLinesKinds) {
  using planeditor::commands::place::BoundLine;
  struct Case {
    std::vector<short> kinds;
    int type;
  };
  for (const Case& c : {Case{{2, 3, 2, 3}, 1}, Case{{-1, -2, -1}, 2}, Case{{-1, 5, -2}, 3}, Case{{-1, -2, -1, -2}, 0},
                       Case{{-1, 4, -1, -2}, 3}, Case{{-1, -2}, 3}}) {
    std::vector<BoundLine> lines;
    // Only the middle value, the line's kind, varies; the other two are the same for every line,
    // so the expected type follows from the kinds and their number alone.
    for (const short k : c.kinds) lines.push_back({1, k, 2});
    EXPECT_EQ(planeditor::commands::place::slabTypeOf(lines), c.type) << c.kinds.size();
  }
}

}  // namespace
