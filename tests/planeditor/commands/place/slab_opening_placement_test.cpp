// Footing-slab (53) and floor (58) opening placement driven through the command manager,
// messages answered by script. The slabs are drawn by hand over the bays of a small grid: their
// edges on the storey's element layer, the label on its mark layer, the record in every figure.
#include "planeditor/commands/place/slab_opening_command.h"

#include <gtest/gtest.h>

#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/command_fakes.h"
#include "tests/planeditor/support/recording_status.h"

namespace planeditor::commands::place {
namespace {

using namespace planeditor::model;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// Keeps the size of the drag rectangle currently set; a reset turns it back to 0 by 0. Tests can
// therefore compare the rectangle as it stands, but not how often it was set.
struct OpeningControl : ::tests::planeditor::QuietControl {
  OpeningControl() : QuietControl(50) {}
  void resetDrag() override { frame = {}; }
  void setDragFrame(double w, double h) override { frame = {w, h}; }
  std::array<double, 2> frame{};
};

// Puts the three kinds of message into one list in the order they come. A titled text is stored as
// title|text, so information and warning look the same here and are told apart just by the title's
// wording.
struct OpeningMessages : MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void informTitled(const std::string& title, const std::string& text) override {
    shown.push_back(title + "|" + text);
  }
  void warnTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  std::vector<std::string> shown;
};

// The sizes and the position are read when the command asks, so a test can change them during a
// run and then check which events make the command look again. openSizes is const, hence the
// mutable field that notes the kind it was asked for.
struct OpeningFrame : PlaceFrame {
  void setPutFrame(int kind) override { shown = kind; }
  int putType(int) const override { return 0; }
  int listIdx(int) const override { return 0; }
  std::string levelText() const override { return {}; }
  std::array<double, 2> openSizes(int kind) const override {
    asked = kind;
    return sizes;
  }
  int openPosition() const override { return position; }
  std::array<double, 2> sizes{1000, 800};
  // The opening record stores this value plus one: 2 becomes 3, 6 becomes 7, and -1, nothing
  // chosen, becomes 0.
  int position = -1;
  int shown = -2;
  mutable int asked = 0;
};

using Host = tests::planeditor::RecordingHost;

constexpr int kMark = 20;
constexpr const char* kReady = "開口部の配置位置を指定してください";

// Grid lines y 0 and y 6000 (ids 1, 2) crossed by x 0, 6000, 12000 (ids 1 to 3).
class SlabOpeningPlacement : public ::testing::Test {
 protected:
  // Bays come from the slabs the tests draw, so no beams are built here. The lines must be drawn
  // after layer 2 is registered, and layer 3 is made current again before the points because
  // line() leaves layer 2 current.
  SlabOpeningPlacement() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, member::kGridLineLayer, false, true, true);
    d.setLayerInfo(3, member::kCrossPointLayer, false, true, true);
    d.setLayerInfo(4, member::kAuxLineLayer, false, true, true);
    d.setLayerInfo(kMark, "1_mark層", false, true, true);
    d.setLayerInfo(kMark + 1, "1_element層", false, true, true);
    d.setLayerInfo(22, member::kMemberFillLayer, false, true, true);
    for (int j = 0; j < 2; ++j) line({-1000, j * 6000.0}, {13000, j * 6000.0}, -2, j + 1);
    for (int i = 0; i < 3; ++i) line({i * 6000.0, -1000}, {i * 6000.0, 7000}, -1, i + 1);
    d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        const ElementNo p = d.addPoint({i * 6000.0, j * 6000.0});
        d.setUserI2(p, 0, 1);
        d.setUserI4(p, 2, 100 + j * 10 + i);
        d.setUserI2(p, 8, 1);
      }
    context.data.floors = {start::FloorInf{"1", "1", kMark, 3000}};
    registerPlaceCommands(commandContext);
  }
  ~SlabOpeningPlacement() override { model::grid::forgetPlanGrid(context); }

  // Gives nothing back, unlike the line helper of the slab placement tests. Code that needs a grid
  // line later finds it through its layer and the kind written here.
  void line(Point a, Point b, short kind, member::I4 id) {
    Document& d = context.plan;
    d.setLayerInfo(2, member::kGridLineLayer, true, true, true);
    const ElementNo no = d.addLine(a, b);
    d.setUserI2(no, 0, kind);
    d.setUserI4(no, 2, id);
  }
  // A slab of the kind over bay 0 (x 0 to 6000) or bay 1 (x 6000 to 12000).
  std::string slab(int kind, member::I4 id, int bay) {
    // The boundary is stored as kind and id pairs in the order lower y line, right x line, upper y
    // line, left x line. For bay 1 that is {-2, 1}, {-1, 3}, {-2, 2}, {-1, 2}: x = 12000 has id 3
    // and x = 6000 has id 2.
    Document& d = context.plan;
    member::SpFloorInf r;
    r.SlabType = 2;
    r.VtxCount = 4;
    r.Vertex = {{-2, 1}, {-1, static_cast<member::I4>(bay + 2)}, {-2, 2}, {-1, static_cast<member::I4>(bay + 1)}};
    r.Sect = {kind == member::kFloor ? "S" : "FS", "S1", 150, 0};
    r.SL = "0";
    // WriteSpUserArea is given no record of its own; it writes the current one held by the
    // property object. The record has to be put there before the loop at the end.
    services.property.current<member::SpFloorInf>() = r;
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + r.Sect.KindCode + "#S1";
    d.addGroupHead(name);
    // Figures join the group that is current when they are added, so it is set before the edges
    // and the label and cleared after them. Left set, it would pull later elements into this slab.
    d.setCurrentGroup(name);
    d.setLayerInfo(kMark + 1, "1_element層", true, true, true);
    const double x0 = bay * 6000.0;
    const std::vector<Point> c{{x0, 0}, {x0 + 6000, 0}, {x0 + 6000, 6000}, {x0, 6000}};
    std::vector<ElementNo> drawn;
    // The index (i + 1) % 4 leads the fourth edge back to the first corner, so the outline is
    // closed.
    for (std::size_t i = 0; i < 4; ++i) drawn.push_back(d.addLine(c[i], c[(i + 1) % 4]));
    d.setLayerInfo(kMark, "1_mark層", true, true, true);
    drawn.push_back(d.addText({x0 + 3000, 3000}, "S1"));
    d.setCurrentGroup("");
    for (const ElementNo no : drawn) EXPECT_TRUE(member::WriteSpUserArea(d, services.property, no, kind, id));
    return name;
  }
  void click(double x, double y) { manager.commandEvent(Event::click(1, x, y, "0")); }
  void text(const std::string& t) { manager.commandEvent(Event::notice(t)); }
  std::vector<std::string> groups(int kind) { return context.plan.groupMatch(std::to_string(kind) + "#*"); }
  // Finds the member by kind and id, then reads its record into the shared property object and
  // hands back a copy, which a later read cannot change. The checks are EXPECT because ASSERT can
  // be used just in functions that return void.
  member::SpOpenFlrInf opening(int kind, member::I4 id) {
    member::SpartInf s;
    EXPECT_TRUE(member::GetSpartInf(context.plan, services.property, 0, id, kind, s));
    member::I4 read = 0;
    EXPECT_EQ(member::ReadSpUserArea(context.plan, services.property, s.ElmNo, kind, read), 0);
    return services.property.current<member::SpOpenFlrInf>();
  }
  // The corners of the opening's rectangle (its polygon on the element layer).
  std::vector<Point> rectangle(const std::string& group) {
    // Takes the first polygon of the group. Without one the result is an empty list, so the
    // comparison in the test fails with a readable difference.
    for (const ElementNo no : context.plan.groupElements(group))
      if (const Element* e = context.plan.element(no); e && e->type == ElementType::Polygon) return e->points;
    return {};
  }
  // Null when no slab opening command is on top. The tests assert the depth or know that the
  // command is running before they dereference it.
  SlabOpeningCommand* command() { return dynamic_cast<SlabOpeningCommand*>(manager.top().get()); }

  Host host;
  EditorContext context;
  OpeningControl control;
  OpeningMessages messages;
  OpeningFrame frame;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  PlaceServices& services = testing::placement(commandContext, frame);
};

// The manager's depth is back at 0 right after the start, so the search for hosts happens before a
// click is awaited. The frame is still reset: shown goes from its initial -2 to -1.
TEST_F(SlabOpeningPlacement, WithoutAHostSlabTheCommandEndsWithoutAWord) {
  // A floor slab is no host for footing-slab openings.
  slab(member::kFloor, 1, 0);
  manager.commandStart(53);
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(frame.shown, -1);
}

// One hidden layer of the two is enough for the refusal. The floor slab is drawn so that the
// command has a host; without it the silent exit for a missing host could end the command as well.
TEST_F(SlabOpeningPlacement, TheGridMustBeShown) {
  slab(member::kFloor, 1, 0);
  for (const char* layer : {member::kGridLineLayer, member::kCrossPointLayer}) {
    messages.shown.clear();
    context.plan.setLayerFlags(layer, false, false, true);
    manager.commandStart(58);
    EXPECT_EQ(manager.depth(), 0) << layer;
    EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 確認|" + std::string(kGridHidden)}) << layer;
    context.plan.setLayerFlags(layer, true, false, true);
  }
}

// The click is the centre of the opening: 1000 by 800 at (3000, 2000) spans x 2500 to 3500 and y
// 1600 to 2400. The polygon starts at the lower left, goes up first and repeats its first corner,
// so five points are expected.
TEST_F(SlabOpeningPlacement, AFloorOpeningIsCentredOnTheClickAtThePositionChosen) {
  const std::string host14 = slab(member::kFloor, 1, 0);
  frame.position = 2;
  manager.commandStart(58);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(host.comName, "開口部配置");
  EXPECT_EQ(frame.shown, 14);
  EXPECT_EQ(frame.asked, 14);
  EXPECT_EQ(host.guide, kReady);
  EXPECT_EQ(control.frame, (std::array<double, 2>{1000, 800}));
  ASSERT_EQ(command()->hosts(), std::vector<std::string>{host14});
  click(3000, 2000);
  ASSERT_EQ(groups(14), std::vector<std::string>{"14#1#"});
  EXPECT_TRUE(messages.shown.empty());
  const auto r = opening(14, 1);
  EXPECT_EQ(r.PosX, 3000);
  EXPECT_EQ(r.PosY, 2000);
  EXPECT_EQ(r.OpSize, (std::array<double, 2>{1000, 800}));
  EXPECT_EQ(r.Fop, 3);
  EXPECT_EQ(r.HostSpId, 1);
  EXPECT_EQ(rectangle("14#1#"),
            (std::vector<Point>{{2500, 1600}, {2500, 2400}, {3500, 2400}, {3500, 1600}, {2500, 1600}}));
  // Nested in the slab's group.
  EXPECT_EQ(context.plan.element(context.plan.groupElement("14#1#"))->group, host14);
  EXPECT_EQ(services.lastPutSpType, 9);
  // No position chosen: the next one stores 0.
  frame.position = -1;
  // The second opening spans y 4100 to 4900 and stays clear of the first one, which ends at 2400.
  // The missing position is thus the sole difference being tested.
  click(3000, 4500);
  ASSERT_EQ(groups(14).size(), 2u);
  EXPECT_EQ(opening(14, 2).Fop, 0);
  EXPECT_EQ(manager.depth(), 1);
}

// Both slabs have id 1, since ids are counted per kind. HostSpId alone does not say which slab is
// meant; it has to be read together with the kind of the opening.
TEST_F(SlabOpeningPlacement, AFootingSlabOpeningTakesTheFloorOpeningsPosition) {
  slab(member::kFloor, 1, 0);
  slab(member::kBaseFloor, 1, 1);
  frame.position = 6;
  manager.commandStart(53);
  ASSERT_EQ(manager.depth(), 1);
  EXPECT_EQ(frame.shown, 13);
  EXPECT_EQ(frame.asked, 13);
  // Inside the floor slab there is no footing slab.
  click(3000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 不正|" + std::string(kNoOpeningHost)});
  EXPECT_TRUE(groups(13).empty());
  click(9000, 3000);
  ASSERT_EQ(groups(13), std::vector<std::string>{"13#1#"});
  const auto r = opening(13, 1);
  EXPECT_EQ(r.Fop, 7);
  EXPECT_EQ(r.HostSpId, 1);
  EXPECT_EQ(services.lastPutSpType, 8);
  EXPECT_TRUE(groups(14).empty());
}

// The first opening spans x 2500 to 3500 and y 2600 to 3400. A refused click must leave the
// element count as it was, show one message and keep the command ready with the same sizes, so
// that the next click can place an opening.
TEST_F(SlabOpeningPlacement, RefusalsKeepTheCommandReadyAndFailuresRestartIt) {
  slab(member::kFloor, 1, 0);
  manager.commandStart(58);
  click(3000, 3000);
  ASSERT_EQ(groups(14).size(), 1u);
  const auto before = context.plan.elementCount();
  struct Case {
    Point at;
    std::string message;
  };
  const Case cases[] = {
      // Over the first opening, round it, or reaching into it from the side.
      {{3000, 3000}, "開口部配置 確認|" + std::string(kOpeningThere)},
      {{3400, 3200}, "開口部配置 確認|" + std::string(kOpeningThere)},
      {{2100, 2700}, "開口部配置 確認|" + std::string(kOpeningThere)},
      // Inside the slab, but the rectangle crosses its edge.
      {{5800, 3000}, "開口部配置 不正|開口部配置に失敗しました"},
      // Outside every slab.
      {{9000, 3000}, "開口部配置 不正|" + std::string(kNoOpeningHost)},
  };
  // The whole rectangle is tested, not just the click. (2100, 2700) lies outside the first
  // opening, but its rectangle reaches x = 2600 and overlaps by 100. (5800, 3000) lies inside the
  // slab, but its rectangle runs to x = 6300, past the edge at 6000.
  for (const Case& k : cases) {
    messages.shown.clear();
    click(k.at.x, k.at.y);
    EXPECT_EQ(messages.shown, std::vector<std::string>{k.message}) << k.at.x;
    EXPECT_EQ(context.plan.elementCount(), before) << k.at.x;
    EXPECT_EQ(manager.depth(), 1);
    EXPECT_TRUE(command()->ready());
    EXPECT_EQ(host.guide, kReady);
  }
  EXPECT_EQ(groups(14).size(), 1u);
  // Touching its side is no overlap.
  messages.shown.clear();
  // The new rectangle runs from x = 3500 to 4500 and shares the side x = 3500 with the first
  // opening. The overlap test must not count a common side.
  click(4000, 3000);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(groups(14).size(), 2u);
}

// Both sizes must reach 1, so 1000 by 0 and 0.5 by 800 are refused like 0 by 0. The command does
// not end: it stays on the stack, answers a click with the same request and waits for the sizes.
TEST_F(SlabOpeningPlacement, SizeBoxesUnderOneLeaveTheCommandWaitingForSizes) {
  slab(member::kFloor, 1, 0);
  // Boxes holding 0, a text (read as 0), or one size only.
  for (const auto& sizes : {std::array<double, 2>{0, 0}, std::array<double, 2>{1000, 0}, std::array<double, 2>{0.5, 800}}) {
    messages.shown.clear();
    frame.sizes = sizes;
    manager.commandStart(58);
    ASSERT_EQ(manager.depth(), 1);
    EXPECT_FALSE(command()->ready());
    EXPECT_EQ(host.guide, kOpeningSizeFirst);
    click(3000, 3000);
    click(3000, 3000);
    EXPECT_EQ(messages.shown, std::vector<std::string>(2, "開口部配置 確認|" + std::string(kOpeningSizeFirst)));
    EXPECT_TRUE(groups(14).empty());
    manager.commandEvent(Event::cancel());
    EXPECT_EQ(manager.depth(), 0);
    EXPECT_EQ(frame.shown, -1);
  }
  // The frame's 確定 with sizes: ready.
  frame.sizes = {0, 0};
  manager.commandStart(58);
  frame.sizes = {600, 600};
  // Changing the frame's fields does nothing until this notice arrives; then the command reads the
  // sizes again, sets the drag rectangle and becomes ready without a new start.
  text(model::kSpSizeChgOk);
  EXPECT_TRUE(command()->ready());
  EXPECT_EQ(host.guide, kReady);
  EXPECT_EQ(control.frame, (std::array<double, 2>{600, 600}));
  click(3000, 3000);
  EXPECT_EQ(opening(14, 1).OpSize, (std::array<double, 2>{600, 600}));
}

// Backspace reads the sizes afresh in either state. While they are 0 the command goes on waiting;
// with 500 by 500 it becomes ready; once ready, it restarts with 700 by 700 and leaves the placed
// opening alone.
TEST_F(SlabOpeningPlacement, BackspaceRestartsAndTheFramesOtherNoticesAreIgnored) {
  slab(member::kFloor, 1, 0);
  frame.sizes = {0, 0};
  manager.commandStart(58);
  // Not ready: Backspace asks for the sizes again.
  text(kBackspace);
  EXPECT_FALSE(command()->ready());
  frame.sizes = {500, 500};
  text(kBackspace);
  EXPECT_TRUE(command()->ready());
  EXPECT_EQ(host.guide, kReady);
  click(2000, 2000);
  ASSERT_EQ(groups(14).size(), 1u);
  // Ready: a restart, which keeps what was placed and the new sizes.
  frame.sizes = {700, 700};
  text(kBackspace);
  EXPECT_TRUE(command()->ready());
  EXPECT_EQ(groups(14).size(), 1u);
  EXPECT_EQ(control.frame, (std::array<double, 2>{700, 700}));
  // The placement type and the section notices change nothing.
  frame.sizes = {0, 0};
  text(model::kPtTypeChange);
  text(model::kLindexChange);
  EXPECT_TRUE(command()->ready());
  EXPECT_EQ(control.frame, (std::array<double, 2>{700, 700}));
  manager.commandEvent(Event::cancel());
  EXPECT_EQ(manager.depth(), 0);
  EXPECT_EQ(frame.shown, -1);
}

// The storey's slabs are collected under the progress window, a step of its bar for each.
TEST_F(SlabOpeningPlacement, TheHostsAreCollectedUnderTheProgressWindow) {
  slab(member::kFloor, 1, 0);
  slab(member::kFloor, 2, 1);
  auto status = std::make_shared<tests::planeditor::RecordingStatus>();
  context.status = status;
  manager.commandStart(58);
  EXPECT_EQ(manager.depth(), 1);
  // With two slabs the bar goes to 50 and then 100. The opening entry lacks the word cancellable
  // that the slab placement's window logs, and the window is closed again before the command waits
  // for a click.
  EXPECT_EQ(status->log,
            (std::vector<std::string>{"open ･･･必要情報確認中です･･･しばらくお待ちください", "50 ", "100 ", "close"}));
  EXPECT_FALSE(status->shown);
}

// Hosts are listed in the order they were drawn, not by id: slab 2 comes before slab 1 and wins
// the click that lies in both.
TEST_F(SlabOpeningPlacement, TheHostsAreTheSlabsCollectedAtTheStart) {
  // Two floor slabs over the same bay: the one drawn first takes the opening.
  slab(member::kFloor, 2, 0);
  slab(member::kFloor, 1, 0);
  manager.commandStart(58);
  ASSERT_EQ(command()->hosts(), (std::vector<std::string>{"4#2#S#S1", "4#1#S#S1"}));
  click(3000, 3000);
  EXPECT_EQ(opening(14, 1).HostSpId, 2);
  // A slab drawn while the command runs is no host until the command starts again.
  slab(member::kFloor, 3, 1);
  click(9000, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 不正|" + std::string(kNoOpeningHost)});
  manager.commandEvent(Event::cancel());
  // The new start collects the slabs again and now finds slab 3. The numbering of openings goes on
  // across runs, so the one placed here has id 2.
  manager.commandStart(58);
  click(9000, 3000);
  EXPECT_EQ(opening(14, 2).HostSpId, 3);
}

}  // namespace
}  // namespace planeditor::commands::place

namespace planeditor::commands::place {
namespace {

// Slabs built by the member model from their boundary lines, as the slab placements build them.
class BuiltSlabOpenings : public SlabOpeningPlacement {
 protected:
  // Runs after the base constructor has registered the commands. The sections can still be added
  // then, because they are needed later, when build() makes a slab.
  BuiltSlabOpenings() {
    context.data.sections[start::kFlrList] = {entry("S", "S1")};
    context.data.sections[start::kBsFlrList] = {entry("FS", "FS1")};
  }
  static start::SectionEntry entry(std::string code, std::string mark) {
    start::SectionEntry e;
    e.kindCode = std::move(code);
    e.mark = std::move(mark);
    e.type = 1;
    e.floorIdx = 0;
    e.sizes = {150, 0};
    return e;
  }
  // The grid lines round bay 0 or 1: y 0, the right x line, y 6000, the left x line.
  std::string build(int kind, int bay) {
    // Takes the grid lines from layer 2 and sorts them by kind. It relies on layerElements giving
    // them in drawing order, so that yLines[0] is y = 0 and xLines[bay] is the left side. Bay 1
    // thus uses xLines[2] and xLines[1].
    Document& d = context.plan;
    std::vector<ElementNo> yLines, xLines;
    for (const ElementNo no : d.layerElements(2)) {
      const auto bl = member::GetBlineInf(d, no);
      if (bl && bl->LineKind == -2) yLines.push_back(no);
      if (bl && bl->LineKind == -1) xLines.push_back(no);
    }
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.VtxElm = {yLines[0], xLines[static_cast<std::size_t>(bay + 1)], yLines[1], xLines[static_cast<std::size_t>(bay)]};
    put.VtxCount = 4;
    put.SlabType = 2;
    put.Point.SL = "0";
    auto ctx = services.build();
    EXPECT_EQ(member::MakeSpart(ctx, kind, put), 0);
    // The builder fills in the group name of the slab it made. An empty name would show that
    // nothing was built, which the test checks before it compares hosts.
    return put.GroupName;
  }
};

// The two slabs lie side by side, and the same point (9000, 3000) is used for both commands: the
// floor command refuses it and the footing slab command accepts it. Hosts are thus chosen by kind
// and not just by position.
TEST_F(BuiltSlabOpenings, FloorAndFootingSlabOpeningsGoIntoTheirOwnSlabs) {
  const std::string floor = build(member::kFloor, 0);
  const std::string base = build(member::kBaseFloor, 1);
  ASSERT_FALSE(floor.empty());
  ASSERT_FALSE(base.empty());
  frame.position = 4;
  manager.commandStart(58);
  ASSERT_EQ(command()->hosts(), std::vector<std::string>{floor});
  click(9000, 3000);  // the footing slab is no host here
  EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 不正|" + std::string(kNoOpeningHost)});
  // Centred on (1500, 4500), the opening spans x 1000 to 2000 and y 4100 to 4900, well inside the
  // floor of bay 0.
  click(1500, 4500);
  ASSERT_EQ(groups(14), std::vector<std::string>{"14#1#"});
  EXPECT_EQ(rectangle("14#1#"),
            (std::vector<Point>{{1000, 4100}, {1000, 4900}, {2000, 4900}, {2000, 4100}, {1000, 4100}}));
  EXPECT_EQ(context.plan.element(context.plan.groupElement("14#1#"))->group, floor);
  auto r = opening(14, 1);
  EXPECT_EQ(r.Fop, 5);
  EXPECT_EQ(services.lastPutSpType, 9);
  // Backspace restarts the command; the opening stays.
  text(kBackspace);
  EXPECT_EQ(groups(14).size(), 1u);
  EXPECT_TRUE(command()->ready());
  // Across the slab's edge at x 6000: refused and restarted.
  messages.shown.clear();
  click(5800, 3000);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"開口部配置 不正|開口部配置に失敗しました"});
  manager.commandEvent(Event::cancel());

  manager.commandStart(53);
  ASSERT_EQ(command()->hosts(), std::vector<std::string>{base});
  click(9000, 3000);
  ASSERT_EQ(groups(13), std::vector<std::string>{"13#1#"});
  EXPECT_EQ(context.plan.element(context.plan.groupElement("13#1#"))->group, base);
  // The position is read from the frame again by the second command. It is still 4, so 5 is stored
  // for the footing slab as it was for the floor.
  r = opening(13, 1);
  EXPECT_EQ(r.PosX, 9000);
  EXPECT_EQ(r.PosY, 3000);
  EXPECT_EQ(r.Fop, 5);
  EXPECT_EQ(services.lastPutSpType, 8);
}

}  // namespace
}  // namespace planeditor::commands::place
