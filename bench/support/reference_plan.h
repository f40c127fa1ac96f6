#pragma once
// The plan the reference-drawing conversion benches run their commands on: one storey "1" with
// its reference layer shown, the pick settings in a folder of its own, the command manager with
// quiet controls, and the reference commands registered on the window's hooks (each bench sets
// the screens it answers).
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "tests/planeditor/support/command_fakes.h"

namespace bench::reference {

namespace cmd = planeditor::commands;
namespace model = planeditor::model;
using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

struct Messages : cmd::MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void warn(const std::string& text) override { shown.push_back("!" + text); }
  std::vector<std::string> shown;
};

struct ReferencePlan {
  // sections fills the storey's section lists before the start data is taken.
  explicit ReferencePlan(const std::filesystem::path& folder,
                         const std::function<void(model::start::StartData&)>& sections = {}) {
    std::filesystem::create_directories(folder / "sys");
    std::filesystem::create_directories(folder / "P01");
    editor.start = {(folder / "sys").string(), (folder / "P01").string(), "P01"};
    model::makePlanLayers(editor.plan);
    model::start::StartData data;
    data.floors.push_back({"1", "1", editor.plan.layerInfo(model::markLayerName("1"))->number, 3000});
    if (sections) sections(data);
    editor.setStartData(data);
    model::reference::initRefDrawing(editor);
    model::reference::setRefCurFlr(editor, editor.currentFloor()->markLayerNo);
    hooks.control = &refControl;
    context.reference = std::shared_ptr<const cmd::reference::ReferenceHooks>(std::shared_ptr<void>(), &hooks);
    cmd::reference::registerReferenceCommands(context);
  }
  ~ReferencePlan() { model::grid::forgetPlanGrid(editor); }
  ReferencePlan(const ReferencePlan&) = delete;
  ReferencePlan& operator=(const ReferencePlan&) = delete;

  void click(short button, double x, double y) { manager.commandEvent(cmd::Event::referenceClick(button, x, y)); }
  // The command run as the user runs it: an area between the corners, then the closing right
  // click; its time, and the time up to the end of the area pick in pickSeconds.
  double run(int number, platform::cad::Point from, platform::cad::Point to) {
    editor.reference.elementsNear({0, 0, 1, 1});  // the index warm, as the view left it
    const auto t = Clock::now();
    manager.commandStart(number);
    click(1, from.x, from.y);
    click(1, to.x, to.y);
    pickSeconds = seconds(t);
    click(2, 0, 0);
    return seconds(t);
  }

  double pickSeconds = 0;
  model::EditorContext editor;
  ::tests::planeditor::QuietHost host;
  cmd::CommandManager manager{host, editor.plan};
  ::tests::planeditor::QuietControl refControl{1}, planControl{1}, soil{1};
  Messages messages;
  cmd::CommandContext context{manager, editor, planControl, soil, messages};
  cmd::reference::ReferenceHooks hooks;
};

}  // namespace bench::reference
