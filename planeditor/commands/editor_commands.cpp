#include "planeditor/commands/editor_commands.h"

#include "planeditor/commands/display_commands.h"
#include "planeditor/commands/highlight_commands.h"
#include "planeditor/commands/measure_commands.h"
#include "planeditor/commands/parallel_distance.h"
#include "planeditor/commands/view_commands.h"

namespace planeditor::commands {

void registerEditorCommands(CommandManager& manager, model::EditorContext& context, DrawingControl& plan,
                            DrawingControl& soil, MessageBox& messages, EditorCommandHooks hooks) {
  registerShellCommands(manager);
  registerDisplayCommands(manager, context, plan, messages);
  registerHighlightCommands(manager, context, plan);
  manager.registerCommand(11, [&plan, hooks](CommandManager&) {
    return std::make_shared<ZoomFitCommand>(plan, hooks.viewChanged);
  });
  manager.registerCommand(12, [&plan, hooks](CommandManager& m) {
    return std::make_shared<ZoomInCommand>(m, plan, hooks.viewChanged);
  });
  manager.registerCommand(15, [&context, &plan, hooks](CommandManager&) {
    return std::make_shared<LevelLabelCommand>(context.plan, plan, hooks.drawLevels);
  });
  manager.registerCommand(16, [&context, &plan](CommandManager& m) {
    return std::make_shared<GridDisplayCommand>(m, context.plan, plan);
  });
  manager.registerCommand(27, [hooks](CommandManager&) { return std::make_shared<OneShotCommand>(hooks.plusLegend); });
  manager.registerCommand(21, [&context, &plan, &messages](CommandManager& m) {
    return std::make_shared<ParallelDistanceCommand>(m, context.plan, context.reference, plan, messages,
                                                     context.storeys(), context.curFlr);
  });
  for (int number : {95, 999})
    manager.registerCommand(number, [&context, &plan, &soil, &messages](CommandManager& m) {
      const bool earthwork = context.sysMode == 1;
      return std::make_shared<DistanceAreaCommand>(m, earthwork ? context.soil : context.plan, earthwork ? soil : plan,
                                                   messages, earthwork);
    });
  manager.registerCommand(1000, [&context, &plan, &messages](CommandManager&) {
    return std::make_shared<NoMarkSearchCommand>(context, plan, messages);
  });
  manager.registerCommand(1001, [&context, &plan, &messages](CommandManager& m) {
    return std::make_shared<RealDistanceCommand>(m, context.plan, plan, messages);
  });
}

}  // namespace planeditor::commands
