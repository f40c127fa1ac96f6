#include "planeditor/commands/earthwork/soil_view_commands.h"

#include <memory>

#include "planeditor/commands/view_commands.h"

namespace planeditor::commands::earthwork {

namespace {

std::shared_ptr<Command> makeSoilZoomFit(CommandContext& c) {
  return std::make_shared<ZoomFitCommand>(c.soil, c.editorHooks.viewChanged);
}
std::shared_ptr<Command> makeSoilZoomIn(CommandContext& c) {
  return std::make_shared<ZoomInCommand>(c.manager, c.soil, c.editorHooks.viewChanged);
}

constexpr CommandRow kViewRows[] = {{146, makeSoilZoomFit}, {147, makeSoilZoomIn}};

}  // namespace

void registerSoilViewCommands(CommandContext& context) { registerRows(context, kViewRows); }

}  // namespace planeditor::commands::earthwork
