#include "planeditor/commands/file/union_command.h"

#include <memory>

#include "planeditor/commands/grid/grid_commands.h"
#include "planeditor/commands/view_commands.h"

namespace planeditor::commands::file {

namespace pf = model::plan_files;

bool UnionSession::copy(const std::vector<int>& floors,
                        const std::function<void(const std::string&, int)>& progress) {
  if (floors.empty()) {
    messages_.inform(pf::kUnionNoStorey);
    return false;
  }
  if (!messages_.askOkCancel(pf::kUnionConfirm)) return false;
  // The plan is not drawn while members are added; it is released and drawn on every path.
  struct Lock {
    DrawingControl& c;
    explicit Lock(DrawingControl& control) : c(control) { c.setDrawLock(true); }
    ~Lock() {
      c.setDrawLock(false);
      c.redraw();
    }
  } lock(control_);
  report_ = union_.run(floors, progress);
  if (!report_.linesOk) return false;
  for (const int kind : report_.refused) messages_.warnTitled(pf::unionRefusedTitle(kind), pf::unionRefusedText(kind));
  if (floorShown_) floorShown_();
  if (progress) progress({}, 100);
  control_.setDrawLock(false);
  messages_.inform(pf::kUnionDone);
  if (!report_.failedFloors.empty()) {
    std::string text = pf::kUnionStoreyStopped;
    const auto& floors = union_.context().data.floors;
    for (const int f : report_.failedFloors)
      if (f >= 0 && static_cast<std::size_t>(f) < floors.size())
        text += "\n" + floors[static_cast<std::size_t>(f)].vertName + "階/" + floors[static_cast<std::size_t>(f)].floorName + "G";
    messages_.warn(text);
  }
  return true;
}

void runPlanUnion(CommandManager& manager, model::EditorContext& context, DrawingControl& plan, MessageBox& messages,
                  const UnionHooks& hooks) {
  if (!hooks.choosePlan) return;
  // The plan data sets lie side by side in the folder above the open one's.
  const std::string start = context.dataFolder().parent_path().string();
  const auto chosen = hooks.choosePlan(kUnionChooseTitle, kUnionFilter, start);
  if (!chosen || chosen->empty()) return;
  pf::UnionCheck check = pf::checkUnionPlan(context, *chosen);
  if (!check.source) {
    if (!check.message.empty()) messages.warn(check.message);
    return;
  }
  pf::PlanUnion planUnion(context, std::move(check.source),
                          [&manager, &context, &plan, &messages](platform::cad::ElementNo a, platform::cad::ElementNo b) {
                            const bool joined = grid::joinLines(manager, context, plan, messages, a, b);
                            // The join leaves its own guidance: the union's comes back.
                            manager.setComName(pf::kUnionTitle);
                            manager.setGuide(pf::kUnionGuide);
                            return joined;
                          });
  UnionSession session(planUnion, plan, messages, hooks.floorShown);
  if (hooks.showDialog) hooks.showDialog(session);
}

namespace {

std::shared_ptr<Command> makeUnion(CommandContext& c) {
  c.manager.setComName(pf::kUnionTitle);
  c.manager.setGuide(pf::kUnionGuide);
  return std::make_shared<OneShotCommand>([&c, hooks = c.planUnion ? *c.planUnion : UnionHooks{}] {
    runPlanUnion(c.manager, c.editor, c.plan, c.messages, hooks);
    c.plan.redraw();
  });
}

constexpr CommandRow kUnionCommandRows[] = {{8, makeUnion}};

}  // namespace

void registerUnionCommand(CommandContext& context) { registerRows(context, kUnionCommandRows); }

}  // namespace planeditor::commands::file
