#pragma once
// A storey for the editing command tests: grid lines x 0, 6000, 12000 and 18000 crossing y 0 and
// 6000, a 600 column at each of the four intersections of x 0 and 6000 (points 0 to 3; the
// others follow), a beam G1 on y 0 with a sleeve, a wall W15 on
// y 6000 with an opening, all placed through the placement commands. The messages answer the
// questions by script; the frame keeps the member type the way the window does.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/edit/edit_commands.h"
#include "planeditor/commands/editor_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/container.h"
#include "tests/planeditor/commands/place/place_fakes.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::edit::testing {

struct Messages : ::tests::planeditor::Answering<place::testing::Messages> {
  using Base = ::tests::planeditor::Answering<place::testing::Messages>;
  // Runs as a notice or warning comes up or the beep sounds: what the drawing shows the user then.
  std::function<void()> whenTold;
  void informNotice(const std::string& text) override {
    if (whenTold) whenTold();
    Base::informNotice(text);
  }
  void warn(const std::string& text) override {
    if (whenTold) whenTold();
    Base::warn(text);
  }
  void beep() override {
    if (whenTold) whenTold();
    Base::beep();
  }
};

struct Control : place::testing::FakeControl {
  void setDrag(const std::vector<platform::cad::ElementNo>& elements, platform::cad::Point base) override {
    dragged = elements, dragBase = base;
  }
  void resetDrag() override { dragged.clear(); }
  double pickAperture() const override { return aperture; }
  double aperture = 50;  // the pick box's half side
  std::vector<platform::cad::ElementNo> dragged;
  platform::cad::Point dragBase{};
};

struct Frame : place::PlaceFrame {
  void setPutFrame(int code) override {
    shown = code;
    // The window checks the delete command's kept type again, which the command hears.
    if (code == 20 && kept && manager) {
      spType = *kept;
      manager->commandEvent(Event::notice(model::kPtTypeChange));
    }
  }
  int putType(int) const override { return type; }
  int listIdx(int) const override { return list; }
  std::string levelText() const override { return "-50"; }
  std::array<double, 2> openSizes(int) const override { return {900, 2000}; }
  int spTypeChoice() const override { return spType; }
  void keepDeleteSpType() override { kept = spType; }
  std::array<int, 2> envelopeChoice() const override { return envelope; }
  std::array<int, 2> envelope{4, 0};
  int frmSetChoice() const override { return frmSetChoiceValue; }
  std::vector<int> checkedSpKinds() const override { return checked; }
  std::vector<int> checked{0};  // the ticked kinds: 0 every kind
  int frmSetChoiceValue = 0;
  int shown = -2;
  int type = 2;
  int list = 0;
  int spType = 0;
  std::optional<int> kept;
  CommandManager* manager = nullptr;
};

using place::testing::sectionEntry;

class EditFixture : public ::testing::Test {
 public:
  using Document = platform::cad::Document;
  using ElementNo = platform::cad::ElementNo;
  using Point = platform::cad::Point;

  EditFixture() : manager(host, context.plan) {
    Document& d = context.plan;
    namespace m = model::member;
    d.setLayerInfo(2, m::kGridLineLayer, false, true, true);
    d.setLayerInfo(3, m::kCrossPointLayer, false, true, true);
    d.setLayerInfo(4, m::kAuxLineLayer, false, true, true);
    d.setLayerInfo(20, "1_mark層", false, true, true);
    d.setLayerInfo(21, "1_element層", false, true, true);
    d.setLayerInfo(22, m::kMemberFillLayer, false, true, true);
    for (int j = 0; j < 2; ++j) gridLine({-1000, j * 6000.0}, {19000, j * 6000.0}, -2, j + 1);
    for (int i = 0; i < 4; ++i) gridLine({i * 6000.0, -1000}, {i * 6000.0, 7000}, -1, i + 1);
    d.setLayerInfo(3, m::kCrossPointLayer, true, true, true);
    for (const int first : {0, 2})
      for (int j = 0; j < 2; ++j)
        for (int i = first; i < first + 2; ++i) {
          const ElementNo p = d.addPoint({i * 6000.0, j * 6000.0});
          d.setUserI2(p, 0, 1);
          d.setUserI4(p, 2, 100 + j * 10 + i);
          d.setUserI2(p, 8, 1);
          points.push_back(p);
        }
    context.data.floors = {model::start::FloorInf{"1", "1", 20, 3000}};
    context.data.sections[model::start::kPlrList] = {sectionEntry("C", "C1", {600, 0, 600, 0})};
    context.data.sections[model::start::kBmList] = {sectionEntry("G", "G1", {300, 600, 0, 0, 0})};
    context.data.sections[model::start::kWalList] = {sectionEntry("W", "W15", {150})};
    context.data.sections[model::start::kSleeveList] = {sectionEntry("Y", "Y100", {100, 0})};
    context.data.sections[model::start::kFitList] = {sectionEntry("X", "AW1", {1800, 1200})};
    commandContext.frame = &frame;
    frame.manager = &manager;
    registerEditorCommands(commandContext);
    place::registerPlaceCommands(commandContext);
    registerEditCommands(commandContext);
    host.manager = &manager;
    placeMembers();
  }
  ~EditFixture() override { model::grid::forgetPlanGrid(context); }

  void gridLine(Point a, Point b, short kind, int id) {
    Document& d = context.plan;
    d.setLayerInfo(2, model::member::kGridLineLayer, true, true, true);
    const ElementNo no = d.addLine(a, b);
    d.setUserI2(no, 0, kind);
    d.setUserI4(no, 2, id);
  }
  void placeMembers() {
    auto& services = place::placementPart(commandContext);
    for (const ElementNo p : std::vector<ElementNo>(points.begin(), points.begin() + 4)) {
      model::member::SpPutInf put;
      model::member::ClearMakeSpInf(put);
      put.CrossElm = p;
      auto ctx = services.build();
      ASSERT_EQ(model::member::MakeSpart(ctx, model::member::kPillar, put), 0);
    }
    frame.type = 2;
    manager.commandStart(56);
    click(3000, 0);
    manager.commandStart(59);
    click(3000, 6000);
    manager.commandStart(63);
    click(1000, 140);
    frame.type = 1;
    services.askWallPosition = [](int initial) { return std::optional<int>(initial); };
    manager.commandStart(60);
    manager.commandEvent(Event::notice(model::kSpSizeChgOk));
    click(2000, 6075);
    manager.cancelAll();
    ASSERT_EQ(groups(), (std::vector<std::string>{"5#1#C#C1", "5#2#C#C1", "5#3#C#C1", "5#4#C#C1", "7#1#G#G1",
                                                  "8#1#W#W15", "15#1#Y#Y100", "11#1#開口"}));
    messages.shown.clear();
    messages.beeps = 0;
    frame.type = 0;
  }

  // Beams G1 on x 0, x 6000 and under the wall close the first bay (floors are bounded by
  // beams), a floor S1 fills it through the floor placement (57) and a floor opening sits in it
  // (58).
  void placeFloorInFirstBay() {
    context.data.sections[model::start::kFlrList] = {sectionEntry("S", "S1", {150, 0})};
    frame.type = 2;
    manager.commandStart(56);
    for (const Point p : {Point{0, 3000}, Point{6000, 3000}, Point{3000, 6000}}) click(p.x, p.y);
    frame.type = 0;
    manager.commandStart(57);
    click(3000, 3000);
    manager.commandStart(58);
    click(1500, 1500);
    manager.cancelAll();
    ASSERT_EQ(context.plan.groupMatch("4#*"), (std::vector<std::string>{"4#1#S#S1"}));
    ASSERT_EQ(context.plan.groupMatch("14#*").size(), 1u);
    ASSERT_EQ(context.plan.groupMatch("7#*").size(), 4u);
    messages.shown.clear();
  }
  // Columns at the fixture's further points, placed by the member model.
  void addColumns(std::initializer_list<std::size_t> at) {
    auto& services = place::placementPart(commandContext);
    for (const std::size_t i : at) {
      model::member::SpPutInf put;
      model::member::ClearMakeSpInf(put);
      put.CrossElm = points[i];
      auto ctx = services.build();
      ASSERT_EQ(model::member::MakeSpart(ctx, model::member::kPillar, put), 0);
    }
  }
  void click(double x, double y, short button = 1) { manager.commandEvent(Event::click(button, x, y, "0")); }
  void backspace() { manager.commandEvent(Event::notice(kBackspace)); }
  // The member groups of the plan, in the drawing's order.
  std::vector<std::string> groups() const {
    std::vector<std::string> out;
    for (const char* kind : {"5#*", "7#*", "8#*", "15#*", "11#*"})
      for (const std::string& g : context.plan.groupMatch(kind)) out.push_back(g);
    return out;
  }
  // The member's record as the member model reads it.
  template <class R>
  R record(int kind, model::member::I4 id) {
    auto& services = place::placementPart(commandContext);
    const auto groups = context.plan.groupMatch(model::member::spNamePrefix(kind, id) + "*");
    EXPECT_EQ(groups.size(), 1u);
    ElementNo figure = 0;
    for (const ElementNo no : groups.empty() ? std::vector<ElementNo>{} : context.plan.groupElements(groups[0]))
      if (context.plan.element(no)->type != platform::cad::ElementType::Group && figure == 0) figure = no;
    model::member::I4 read = 0;
    EXPECT_EQ(model::member::ReadSpUserArea(context.plan, services.property, figure, kind, read), 0);
    return services.property.current<R>();
  }
  // Every figure left belongs to a member still there: nothing of a deleted one stays.
  void expectNoStrayFigures() const {
    for (const auto& [no, e] : context.plan.elementMap())
      if (!e.group.empty()) {
        EXPECT_NE(context.plan.groupElement(e.group), 0) << e.group;
      }
  }
  // Saved and opened again, the drawing holds the same elements, records and all.
  void expectSameAfterReopen() {
    // The process id keeps test programs run side by side apart: under the address sanitizer
    // every process lays its heap out alike, so the fixture's address alone repeats.
    const auto file = std::filesystem::temp_directory_path() /
                      ("edit-" + std::to_string(::getpid()) + "-" +
                       std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".dav");
    platform::cad::saveDrawing(context.plan, file);
    Document reopened;
    platform::cad::openDrawing(reopened, file);
    EXPECT_EQ(reopened.elementMap(), context.plan.elementMap());
    std::filesystem::remove(file);
    std::filesystem::remove(platform::cad::backupPathOf(file));
  }

  tests::planeditor::RecordingHost host;
  model::EditorContext context;
  Control control;
  Messages messages;
  Frame frame;
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
  std::vector<ElementNo> points;
};

}  // namespace planeditor::commands::edit::testing
