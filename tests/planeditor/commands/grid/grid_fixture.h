#pragma once
// The fixture of the grid command tests: a plan with its layers and two storeys, the commands
// registered with dialogs that answer what the test sets.
#include <gtest/gtest.h>

#include <functional>

#include "planeditor/commands/grid/grid_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/record_codec.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands::grid::fixture {

namespace mg = model::grid;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

struct Control : tests::planeditor::RecordingControl {
  Control() : RecordingControl(5) {}
  // The pointer hold the commands ask for: its base, angle and step, and whether it is on.
  void setAngleInfo(Point base, double angle, double step) override { held = {base, angle, step}; }
  void setAngleMode(bool on) override { holding = on; }
  bool angleMode() const override { return holding; }
  std::optional<Point> rubberArcMiddle() const override { return arcMiddle; }
  struct Hold {
    Point base;
    double angle = 0, step = 0;
  };
  std::optional<Hold> held;
  bool holding = false;
  // The middle of the rubber arc as the user dragged it; none when the control does not say.
  std::optional<Point> arcMiddle;
};

struct Messages : MessageBox {
  void inform(const std::string& text) override { stand(text); }
  void informTitled(const std::string& title, const std::string& text) override { stand(title + ":" + text); }
  void warnTitled(const std::string& title, const std::string& text) override { stand(title + ":" + text); }
  bool askOkCancel(const std::string& text) override { return stand(text), answer; }
  bool askOkCancelTitled(const std::string& title, const std::string& text) override {
    return stand(title + ":" + text), answer;
  }
  // The boxes of the question icon with OK alone, and the questions of the information icon,
  // recorded apart as well.
  void promptTitled(const std::string& title, const std::string& text) override {
    stand(title + ":" + text);
    prompts.push_back(texts.back());
  }
  bool askOkCancelInformTitled(const std::string& title, const std::string& text) override {
    stand(title + ":" + text);
    informQuestions.push_back(texts.back());
    return answer;
  }
  bool askYesNoTitled(const std::string& title, const std::string& text) override {
    return stand(title + ":" + text), answer;
  }
  void beep() override { ++beeps; }
  std::vector<std::string> texts, prompts, informQuestions;
  bool answer = true;
  int beeps = 0;
  std::function<void()> shown;  // runs while a message stands (its text is texts.back())

 private:
  void stand(const std::string& text) {
    texts.push_back(text);
    if (shown) shown();
  }
};

using Host = tests::planeditor::RecordingHost;

class GridCommandsTest : public ::testing::Test {
 protected:
  GridCommandsTest() : manager(host, context.plan) {
    model::makePlanLayers(context.plan);
    model::start::StartData data;
    data.floors = {{"F", "1", context.plan.layerInfo("1_mark層")->number, 1500},
                   {"1", "2", context.plan.layerInfo("2_mark層")->number, 3500}};
    context.setStartData(data);
    mg::planGrid(context).model.floors = {{static_cast<std::int16_t>(data.floors[0].markLayerNo), {}},
                                          {static_cast<std::int16_t>(data.floors[1].markLayerNo), {}}};
    dialogs.grid = [this](bool edit) {
      edits.push_back(edit);
      return next;
    };
    dialogs.span = [this](const std::string& shown) {
      spansShown.push_back(shown);
      return span;
    };
    dialogs.parallel = [this](int kind) {
      parallelKinds.push_back(kind);
      return parallel;
    };
    dialogs.name = [this](const std::string& n) {
      namesShown.push_back(n);
      return name;
    };
    commandContext.grid = tests::planeditor::borrowed(dialogs);
    registerGridCommands(commandContext);
  }
  ~GridCommandsTest() override { mg::forgetPlanGrid(context); }
  // An auxiliary line of constant y (kind 3) from x -1000 to 7000.
  ElementNo auxAlongX(double y) {
    mg::BlineRecord r;
    r.endX = {-1000, 7000};
    r.endY = {y, y};
    int kind = mg::kAuxAlongX;
    ElementNo line = 0;
    EXPECT_EQ(ops().makeHline(kind, r, line), 0);
    return line;
  }
  void makeGrid(std::vector<double> xs, std::vector<double> ys) {
    mg::BlineRecord r;
    r.xPos = xs;
    r.yPos = ys;
    for (std::size_t i = 0; i < xs.size(); ++i) r.xNames.push_back("X" + std::to_string(i + 1));
    for (std::size_t i = 0; i < ys.size(); ++i) r.yNames.push_back("Y" + std::to_string(i + 1));
    next = r;
    manager.commandStart(31);
    manager.commandEvent(Event::cancel());
  }
  mg::GridOps& ops() { return mg::planGridOps(context); }
  // A beam figure along the line, on the first storey, its record placing it on that line.
  ElementNo beamOn(ElementNo line, Point a, Point b) {
    namespace mm = model::member;
    context.plan.setCurrentGroup("7#1#G#G1");
    const ElementNo beam = context.plan.addLine(a, b);
    context.plan.setCurrentGroup("");
    context.plan.setLayer(beam, context.plan.layerInfo("1_mark層")->number + 1);
    const auto info = ops().getBlineInf(line);
    EXPECT_TRUE(info);
    mm::SpProperty p;
    auto& r = p.current<mm::SpBeamInf>();
    r.Sect = {"G", "G1", 300, 600};
    r.Line.PointNo = {1, 2};
    r.Line.LineKind = static_cast<mm::I2>(info ? info->kind : 0);
    r.Line.LineNo = info ? info->id : 0;
    mm::EncodeRefusal why;
    mm::encodeSpRecord(mm::kBeam, 1, r, &why);
    EXPECT_TRUE(mm::WriteSpUserArea(context.plan, p, beam, mm::kBeam, 1)) << why.field;
    return beam;
  }
  model::EditorContext context;
  Host host;
  Control control;
  Messages messages;
  GridDialogs dialogs;
  std::optional<mg::BlineRecord> next;
  std::optional<double> span;
  std::optional<std::string> name;
  std::vector<bool> edits;
  std::vector<std::string> spansShown, namesShown;
  std::optional<double> parallel;
  std::vector<int> parallelKinds;
  // Last, so it goes first: a command still running cleans up on the control, the messages and
  // the dialogs when it is destroyed.
  CommandManager manager;
  CommandContext commandContext{manager, context, control, control, messages};
};

}  // namespace planeditor::commands::grid::fixture
