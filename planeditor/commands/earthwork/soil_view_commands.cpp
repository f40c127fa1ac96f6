#include "planeditor/commands/earthwork/soil_view_commands.h"

#include <memory>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/earthwork/soil_fills.h"

namespace planeditor::commands::earthwork {

namespace {

std::shared_ptr<Command> makeSoilZoomFit(CommandContext& c) {
  return std::make_shared<ZoomFitCommand>(c.soil, c.editorHooks.viewChanged);
}
std::shared_ptr<Command> makeSoilZoomIn(CommandContext& c) {
  return std::make_shared<ZoomInCommand>(c.manager, c.soil, c.editorHooks.viewChanged);
}

// 141: the size labels turned over from what the drawing shows, and the parts painted again.
std::shared_ptr<Command> makeSoilDimDisp(CommandContext& c) {
  return std::make_shared<OneShotCommand>([&c] {
    const auto layer = c.editor.soil.layerInfo(soilLayerName(c.editor.curFlr));
    const bool shown = layer && model::earthwork::soilSizeLabelsShown(c.editor.soil, layer->number);
    c.editor.soilDimDisp = shown ? 0 : 1;
    redrawSoilFloorParts(c, false);
    c.soil.redraw();
  });
}

constexpr CommandRow kViewRows[] = {{141, makeSoilDimDisp}, {146, makeSoilZoomFit}, {147, makeSoilZoomIn}};

}  // namespace

void registerSoilViewCommands(CommandContext& context) { registerRows(context, kViewRows); }

}  // namespace planeditor::commands::earthwork
