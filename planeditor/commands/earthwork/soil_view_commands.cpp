#include "planeditor/commands/earthwork/soil_view_commands.h"

#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/plan_layers.h"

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

// 140: the display dialog; whichever button closed it, the switches are applied again.
std::shared_ptr<Command> makeSoilDispPart(CommandContext& c) {
  c.manager.setComName("部位選択表示");
  c.manager.setGuide("ダイアログで表示情報を設定してください。");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = earthworkDialogs(c);
    if (d.askDispSwitches)
      if (const auto chosen = d.askDispSwitches(c.editor.soilDisp)) c.editor.soilDisp = *chosen;
    clearSoilInput(c);
    applySoilDisp(c);
    c.soil.redraw();
  });
}

constexpr CommandRow kViewRows[] = {{140, makeSoilDispPart}, {141, makeSoilDimDisp}, {146, makeSoilZoomFit}, {147, makeSoilZoomIn}};

}  // namespace

void applySoilDisp(CommandContext& c) {
  namespace ew = model::earthwork;
  using platform::cad::ElementType;
  auto& soil = c.editor.soil;
  redrawSoilFloorParts(c, false);
  const auto& on = c.editor.soilDisp;
  if (const auto layer = soil.layerInfo(soilLayerName(c.editor.curFlr)))
    for (const auto no : soil.layerElements(layer->number)) {
      const auto* e = soil.element(no);
      if (e == nullptr || e->type == ElementType::Group || e->group.empty()) continue;
      const int kind = ew::soilKindOfName(e->group);
      const bool fill = e->type == ElementType::Fill;
      // A part's outlines and fill follow its switches; its size label and marks are no outline.
      const bool drawn = fill || e->type == ElementType::Line || e->type == ElementType::Polygon ||
                         e->type == ElementType::Arc;
      if (kind >= ew::kSoilFootRoot && kind <= ew::kSoilSmallBeamRoot) {
        if (drawn) soil.setVisible(no, on[fill ? 1 : 0]);
      } else if (kind == ew::kSoilPlow) {
        if (drawn) soil.setVisible(no, on[fill ? 3 : 2]);
      } else if (kind == ew::kSoilAllRoot) {
        if (drawn) soil.setVisible(no, on[6]);
      } else if (kind >= ew::kSoilFootingCopy && kind < ew::kSoilFootRoot &&
                 !(e->type == ElementType::Text && e->tag == ew::kSoilFillTag)) {
        // A member copy: what it draws solid (line types 0 and 1); the centre lines drawn hidden,
        // a set-back column's foot or the stairs' crosses keep their own visibility.
        if (e->attr.lineType == 0 || e->attr.lineType == 1) soil.setVisible(no, on[4]);
      }
    }
  for (const char* name : {model::kGridLayer, model::kCrossLayer, model::kAuxLayer})
    if (const auto layer = soil.layerInfo(std::string(name)))
      for (const auto no : soil.layerElements(layer->number)) soil.setVisible(no, on[5]);
}

void showSoilFloor(CommandContext& c) {
  const int floor = c.editor.curFlr;
  setSoilFloorLayer(c.editor.soil, floor);
  std::string text;
  if (floor >= 0 && static_cast<std::size_t>(floor) < c.editor.data.floors.size()) {
    const auto& f = c.editor.data.floors[static_cast<std::size_t>(floor)];
    text = f.vertName + "階/" + f.floorName + "G";
  }
  const auto& d = earthworkDialogs(c);
  if (d.floorText) d.floorText(text);
  c.soil.zoomFit();
  if (c.editorHooks.viewChanged) c.editorHooks.viewChanged();
  // The display switches are the drawing's, not the floor's: the floor shown now follows them.
  applySoilDisp(c);
  c.soil.redraw();
}

void readSoilDimDisp(CommandContext& c) {
  bool shown = false;
  for (int n = 0; n < 10 && !shown; ++n)
    if (const auto layer = c.editor.soil.layerInfo(soilLayerName(n)))
      shown = model::earthwork::soilSizeLabelsShown(c.editor.soil, layer->number);
  c.editor.soilDimDisp = shown ? 1 : 0;
}

void registerSoilViewCommands(CommandContext& context) { registerRows(context, kViewRows); }

}  // namespace planeditor::commands::earthwork
