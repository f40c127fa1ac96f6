/*
 * Ties command numbers to small maker functions and registers them with the shell, display and
 * highlight commands. Each maker builds a new command from the shared context, handing over only
 * the plan, the control, the hooks or the messages that the command needs. A command therefore
 * starts without state from an earlier run of the same number.
 */
#include "planeditor/commands/editor_commands.h"

#include "planeditor/commands/display_commands.h"
#include "planeditor/commands/highlight_commands.h"
#include "planeditor/commands/measure_commands.h"
#include "planeditor/commands/parallel_distance.h"
#include "planeditor/commands/view_commands.h"

namespace planeditor::commands {

namespace {

using Made = std::shared_ptr<Command>;

Made makeZoomFit(CommandContext& c) { return std::make_shared<ZoomFitCommand>(c.plan, c.editorHooks.viewChanged); }
Made makeZoomIn(CommandContext& c) {
  return std::make_shared<ZoomInCommand>(c.manager, c.plan, c.editorHooks.viewChanged);
}
Made makeLevelLabel(CommandContext& c) {
  return std::make_shared<LevelLabelCommand>(c.editor.plan, c.plan, c.editorHooks.drawLevels);
}
Made makeGridDisplay(CommandContext& c) { return std::make_shared<GridDisplayCommand>(c.manager, c.editor.plan, c.plan); }
Made makePlusLegend(CommandContext& c) { return std::make_shared<OneShotCommand>(c.editorHooks.plusLegend); }
Made makeParallelDistance(CommandContext& c) {
  // The storeys and the current floor are fetched when the command is made, not at registration.
  return std::make_shared<ParallelDistanceCommand>(c.manager, c.editor.plan, c.editor.reference, c.plan, c.messages,
                                                   c.editor.storeys(), c.editor.curFlr);
}
// On the earthwork drawing in earthwork mode, on the plan otherwise.
Made makeDistanceArea(CommandContext& c) {
  // The same flag picks both the document and its control, which must belong together: with
  // sysMode 1 both are the soil ones, otherwise both are the plan's.
  const bool earthwork = c.editor.sysMode == 1;
  return std::make_shared<DistanceAreaCommand>(c.manager, earthwork ? c.editor.soil : c.editor.plan,
                                               earthwork ? c.soil : c.plan, c.messages, earthwork);
}
Made makeNoMarkSearch(CommandContext& c) { return std::make_shared<NoMarkSearchCommand>(c.editor, c.plan, c.messages); }
Made makeRealDistance(CommandContext& c) {
  return std::make_shared<RealDistanceCommand>(c.manager, c.editor.plan, c.plan, c.messages);
}

// Two numbers may share a maker, as 95 and 999 do; the command made is not told which one was
// used. The rows need not be in numeric order.
constexpr CommandRow kEditorCommandRows[] = {
    {11, makeZoomFit},       {12, makeZoomIn},       {15, makeLevelLabel},   {16, makeGridDisplay},
    {27, makePlusLegend},    {21, makeParallelDistance}, {95, makeDistanceArea}, {999, makeDistanceArea},
    {1000, makeNoMarkSearch}, {1001, makeRealDistance},
};

}  // namespace

void registerEditorCommands(CommandContext& context) {
  registerShellCommands(context.manager);
  registerDisplayCommands(context);
  registerHighlightCommands(context);
  registerRows(context, kEditorCommandRows);
}

}  // namespace planeditor::commands
