// The placer's own table: every command on the placement loop, put, its preview or rubber band,
// the back step at each step, the frame's three notices, cancel and a start after the end.
#include "planeditor/commands/place/placement_command.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "planeditor/commands/place/other_member_commands.h"
#include "planeditor/commands/place/sb_pillar_command.h"
#include "planeditor/commands/place/slab_opening_command.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::place {
namespace placer_table {
namespace {

using namespace planeditor::model;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;

struct Frame : PlaceFrame {
  void setPutFrame(int kind) override { shown = kind; }
  int putType(int) const override { return type; }
  int listIdx(int) const override { return list; }
  std::string levelText() const override { return "-50"; }
  std::array<double, 2> openSizes(int) const override { return sizes; }
  int shown = -2;
  int type = 2;
  int list = 0;
  std::array<double, 2> sizes{1000, 800};
};

struct Control : testing::FakeControl {
  void resetDrag() override { drag = {}; }
  void setDragFrame(double w, double h) override { drag = {w, h}; }
  std::array<double, 2> drag{};
};

constexpr int kMark = 20;

// Grid lines y 0 and y 6000 crossed by x 0, 6000 and 12000, a section or two of every kind.
struct Bench {
  Bench() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, member::kGridLineLayer, true, true, true);
    d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
    d.setLayerInfo(4, member::kAuxLineLayer, false, true, true);
    d.setLayerInfo(kMark, "1_mark層", false, true, true);
    d.setLayerInfo(kMark + 1, "1_element層", false, true, true);
    d.setLayerInfo(22, member::kMemberFillLayer, false, true, true);
    for (int j = 0; j < 2; ++j) line(2, {-1000, j * 6000.0}, {13000, j * 6000.0}, -2, j + 1);
    for (int i = 0; i < 3; ++i) line(2, {i * 6000.0, -1000}, {i * 6000.0, 7000}, -1, i + 1);
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) {
        d.setLayerInfo(3, member::kCrossPointLayer, true, true, true);
        const ElementNo p = d.addPoint({i * 6000.0, j * 6000.0});
        d.setUserI2(p, 0, 1);
        d.setUserI4(p, 2, 100 + j * 10 + i);
        d.setUserI2(p, 8, 1);
        points.push_back(p);
      }
    using testing::sectionEntry;
    context.data.floors = {start::FloorInf{"1", "1", kMark, 3000}};
    context.data.sections[start::kFootingList] = {sectionEntry("F", "F1", {2000, 0, 2000, 0, 800, 0}),
                                           sectionEntry("F", "F2", {2400, 0, 2400, 0, 800, 0})};
    context.data.sections[start::kPlrList] = {sectionEntry("C", "C1", {600, 0, 600, 0}), sectionEntry("C", "C2", {800, 0, 800, 0})};
    context.data.sections[start::kBmList] = {sectionEntry("G", "G1", {300, 600, 0, 0, 0})};
    context.data.sections[start::kWalList] = {sectionEntry("W", "W15", {150})};
    context.data.sections[start::kStepList] = {sectionEntry("K", "K1", {}), sectionEntry("K", "K2", {})};
    context.data.sections[start::kSleeveList] = {sectionEntry("Y", "Y100", {100, 0}), sectionEntry("Y", "Y150", {150, 0})};
    context.data.sections[start::kFitList] = {sectionEntry("X", "AW1", {1800, 1200}), sectionEntry("X", "AW2", {900, 900})};
    registerPlaceCommands(commandContext);
    host.manager = &manager;
    services.askWallPosition = [](int given) -> std::optional<int> { return given; };
    services.askSBHead = [](std::array<double, 2>) -> std::optional<std::array<double, 2>> {
      return std::array<double, 2>{600, 0};
    };
    services.askSBOffsets = [](int) -> std::optional<SBOffsets> { return SBOffsets{{0, 0}, {0, 0}, 1500}; };
  }
  ~Bench() { model::grid::forgetPlanGrid(context); }

  void line(int layer, Point a, Point b, short kind, int id) {
    Document& d = context.plan;
    d.setLayerInfo(layer, d.layerInfo(layer)->name, true, true, true);
    const ElementNo no = d.addLine(a, b);
    d.setUserI2(no, 0, kind);
    d.setUserI4(no, 2, id);
  }
  void column(int point) {
    member::SpPutInf put;
    member::ClearMakeSpInf(put);
    put.CrossElm = points[static_cast<std::size_t>(point)];
    auto ctx = services.build();
    ASSERT_EQ(member::MakeSpart(ctx, member::kPillar, put), 0);
  }
  // A beam (56) or wall (59) from column 0 to column 1, placed by its command.
  void lineMember(int number) {
    column(0);
    column(1);
    frame.type = 2;
    manager.commandStart(number);
    click(3000, 0);
    manager.commandEvent(Event::cancel());
    frame.type = 0;
  }
  // A floor slab over the bay x 0 to 6000.
  void floorSlab() {
    Document& d = context.plan;
    member::SpFloorInf r;
    r.SlabType = 2;
    r.VtxCount = 4;
    r.Vertex = {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};
    r.Sect = {"S", "S1", 150, 0};
    r.SL = "0";
    services.property.current<member::SpFloorInf>() = r;
    const std::string name = "4#1#S#S1";
    d.addGroupHead(name);
    d.setCurrentGroup(name);
    d.setLayerInfo(kMark + 1, "1_element層", true, true, true);
    const std::vector<Point> c{{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}};
    std::vector<ElementNo> drawn;
    for (std::size_t i = 0; i < 4; ++i) drawn.push_back(d.addLine(c[i], c[(i + 1) % 4]));
    d.setLayerInfo(kMark, "1_mark層", true, true, true);
    drawn.push_back(d.addText({3000, 3000}, "S1"));
    d.setCurrentGroup("");
    for (const ElementNo no : drawn) ASSERT_TRUE(member::WriteSpUserArea(d, services.property, no, member::kFloor, 1));
  }
  void click(Point p) { manager.commandEvent(Event::click(1, p.x, p.y, "0")); }
  void click(double x, double y) { click({x, y}); }
  void text(const std::string& t) { manager.commandEvent(Event::notice(t)); }
  std::vector<std::string> groups(const std::string& pattern) { return context.plan.groupMatch(pattern); }

  tests::planeditor::RecordingHost host;
  EditorContext context;
  Control control;
  testing::Messages messages;
  Frame frame;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  PlaceServices& services = testing::placement(commandContext, frame);
  std::vector<ElementNo> points;
};

struct Area {
  Point first, second;
  int rubber;
};

struct Row {
  int number;
  const char* title;      // the command's name less "配置"
  int frame;              // the placement frame it shows
  const char* groups;     // the pattern of the members it places
  Point put, again, last;  // three clicks that place one each
  const char* second;     // the mark of the second section, which "_LindexChange_" brings
  unsigned restarts;      // the notices that restart it
  std::array<double, 2> preview;      // the drag preview's size; none {0, 0}
  std::optional<Area> area;           // placement type 1: two points
  std::function<void(Bench&)> setUp;  // what the placement needs on the plan
  // Takes the preview away and tells the command (a preview command).
  std::function<void(Bench&)> noPreview;
};

const Row kRows[] = {
    {50, "基礎", 1, "1#*", {0, 0}, {6000, 0}, {12000, 6000}, "F2", kTypeNotice, {}, Area{{-100, 5900}, {6100, 6100}, 7},
     [](Bench&) {}, {}},
    {54, "柱", 5, "5#*", {0, 0}, {6000, 0}, {12000, 6000}, "C2", kTypeNotice, {}, Area{{-100, 5900}, {6100, 6100}, 7},
     [](Bench&) {}, {}},
    {55, "SB柱", 6, "6#*", {0, 0}, {6000, 0}, {12000, 6000}, "C2", kTypeNotice, {}, Area{{0, 6000}, {6000, 6000}, 1},
     [](Bench&) {}, {}},
    {61, "階段", 10, "10#*", {1000, 1000}, {2000, 1000}, {3000, 1000}, "K2", 0, {}, std::nullopt, [](Bench&) {}, {}},
    {63, "スリーブ", 15, "15#*", {1000, 140}, {2000, 140}, {3000, 140}, "Y150", kTypeNotice | kSizeNotice, {100, 400}, std::nullopt,
     [](Bench& b) { b.lineMember(56); },
     [](Bench& b) {
       b.frame.list = -1;
       b.text(model::kLindexChange);
     }},
    {60, "開口部", 12, "12#*", {1500, 75}, {3500, 75}, {5000, 75}, "AW2", kTypeNotice | kSizeNotice, {1800, 150}, std::nullopt,
     [](Bench& b) { b.lineMember(59); },
     [](Bench& b) {
       b.frame.list = -1;
       b.text(model::kLindexChange);
     }},
    {58, "開口部", 14, "14#*", {2000, 2000}, {4000, 4000}, {1500, 4500}, "", kSizeNotice, {1000, 800}, std::nullopt,
     [](Bench& b) { b.floorSlab(); },
     [](Bench& b) {
       b.frame.sizes = {0, 0};
       b.text(model::kSpSizeChgOk);
     }},
};

TEST(Placer, EveryPlacingCommandRunsTheOneLoop) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.number);
    Bench b;
    row.setUp(b);
    b.frame.type = 0;
    const bool preview = row.preview[0] > 0;
    const std::size_t placed = b.groups(row.groups).size();
    auto count = [&] { return b.groups(row.groups).size() - placed; };
    b.frame.list = 0;

    // Start: the name, the frame, the guidance, the preview.
    b.manager.commandStart(row.number);
    ASSERT_EQ(b.manager.depth(), 1);
    EXPECT_EQ(b.host.comName, std::string(row.title) + "配置");
    EXPECT_EQ(b.frame.shown, row.frame);
    const std::string ready = b.host.guide;
    EXPECT_FALSE(ready.empty());
    EXPECT_EQ(b.control.drag, row.preview);

    // Put: one member, the command ready for the next.
    b.click(row.put);
    EXPECT_EQ(count(), 1u);
    EXPECT_EQ(b.manager.depth(), 1);
    EXPECT_EQ(b.host.guide, ready);
    EXPECT_EQ(b.control.drag, row.preview);
    EXPECT_TRUE(b.messages.shown.empty()) << b.messages.shown.front();

    // The back step when ready: a restart with a preview, else nothing; never a beep.
    std::size_t guides = b.host.guides.size();
    b.text(kBackspace);
    EXPECT_EQ(b.host.guides.size(), guides + (preview ? 1 : 0));
    EXPECT_EQ(b.host.guide, ready);
    EXPECT_EQ(b.messages.beeps, 0);
    EXPECT_EQ(count(), 1u);

    // The notices: a restart shows the guidance again, the others leave the command as it is.
    for (const auto& [notice, bit] : {std::pair{model::kPtTypeChange, kTypeNotice}, std::pair{model::kSpSizeChgOk, kSizeNotice},
                                      std::pair{model::kLindexChange, kSectionNotice}}) {
      guides = b.host.guides.size();
      b.text(notice);
      EXPECT_EQ(b.host.guides.size() > guides, (row.restarts & bit) != 0) << notice;
      EXPECT_EQ(b.host.guide, ready) << notice;
      EXPECT_EQ(b.control.drag, row.preview) << notice;
    }
    // The section chosen next: the next member takes it.
    if (*row.second) {
      b.frame.list = 1;
      b.text(model::kLindexChange);
      b.click(row.again);
      ASSERT_EQ(count(), 2u);
      bool taken = false;
      for (const std::string& g : b.groups(row.groups)) taken = taken || g.ends_with(std::string("#") + row.second);
      EXPECT_TRUE(taken) << row.second;
      b.frame.list = 0;
      b.text(model::kLindexChange);
    }
    const std::size_t before = count();

    // Without a preview: the click repeats the not-ready guidance; Backspace tries again.
    if (row.noPreview) {
      row.noPreview(b);
      const std::string waiting = b.host.guide;
      EXPECT_EQ(b.control.drag, (std::array<double, 2>{}));
      b.click(row.again);
      EXPECT_EQ(count(), before);
      ASSERT_FALSE(b.messages.shown.empty());
      EXPECT_EQ(b.messages.shown.back(), std::string(row.title) + "配置 確認|" + waiting);
      b.text(kBackspace);
      EXPECT_EQ(b.control.drag, (std::array<double, 2>{}));
      b.frame.list = 0;
      b.frame.sizes = {1000, 800};
      b.text(kBackspace);
      EXPECT_EQ(b.control.drag, row.preview);
      EXPECT_EQ(b.host.guide, ready);
      b.messages.shown.clear();
    }

    // Two points: the rubber band from the first; Backspace and a new type drop it, the
    // section's and the sizes' notices keep it.
    if (row.area) {
      const Area& a = *row.area;
      b.frame.type = 1;
      b.text(model::kPtTypeChange);
      const std::string firstGuide = b.host.guide;
      b.click(a.first);
      EXPECT_EQ(b.control.rubber, a.rubber);
      EXPECT_NE(b.host.guide, firstGuide);
      b.text(kBackspace);
      EXPECT_EQ(b.control.rubber, 0);
      EXPECT_EQ(b.host.guide, firstGuide);
      b.click(a.first);
      b.text(model::kLindexChange);
      b.text(model::kSpSizeChgOk);
      EXPECT_EQ(b.control.rubber, a.rubber);
      b.text(model::kPtTypeChange);
      EXPECT_EQ(b.control.rubber, 0);
      b.click(a.first);
      b.click(a.second);
      EXPECT_GT(count(), before);
      EXPECT_EQ(b.control.rubber, 0);
      EXPECT_EQ(b.host.guide, firstGuide);
      // A type the frame does not have fails and ends the command.
      b.frame.type = 5;
      b.text(model::kPtTypeChange);
      b.click(row.again);
      EXPECT_EQ(b.manager.depth(), 0);
      EXPECT_EQ(b.messages.shown.back(), std::string(row.title) + "配置 不正|" + row.title + "配置に失敗しました");
      b.frame.type = 0;
      b.messages.shown.clear();
      b.manager.commandStart(row.number);
    }

    // Cancel: the frame hidden, the preview and the rubber band gone.
    b.manager.commandEvent(Event::cancel());
    EXPECT_EQ(b.manager.depth(), 0);
    EXPECT_EQ(b.frame.shown, -1);
    EXPECT_EQ(b.control.rubber, 0);
    EXPECT_EQ(b.control.drag, (std::array<double, 2>{}));

    // A start after the end places again.
    const std::size_t ended = count();
    b.manager.commandStart(row.number);
    ASSERT_EQ(b.manager.depth(), 1);
    EXPECT_EQ(b.host.guide, ready);
    b.click(row.last);
    EXPECT_EQ(count(), ended + 1);
    b.manager.commandEvent(Event::cancel());
    EXPECT_TRUE(b.messages.shown.empty()) << b.messages.shown.front();
  }
}

}  // namespace
}  // namespace placer_table
}  // namespace planeditor::commands::place
