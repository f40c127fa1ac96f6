/*
 * Prints the earthwork layer of the current storey and looks up beam depths for the colour legend.
 * The command factory finds out whether the layer has depths to offer and passes that to the
 * dialog opener. The print itself turns the chosen options into a plan and a target for the shared
 * plan print, which calls back to hide part kinds, add the legend and paint. These callbacks hold
 * references to the print function's locals, so they are valid only while it runs.
 */
#include "planeditor/commands/earthwork/soil_print_command.h"

#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/print_command.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
namespace mm = model::member;
using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;

namespace {

// The print (2) on the earthwork drawing; at its end the drawing is shown as before the print.
class SoilPrintCommand : public PrintCommand {
 public:
  SoilPrintCommand(CommandContext& c, Opener open) : PrintCommand(c.manager, c.soil, std::move(open)), c_(c) {}

 protected:
  // The base class finishes first, so the redraw shows the drawing as the ended print leaves it.
  void finish() override {
    PrintCommand::finish();
    c_.soil.redraw();
  }

 private:
  CommandContext& c_;
};

std::shared_ptr<Command> makeSoilPrint(CommandContext& c) {
  const auto& d = earthworkDialogs(c);
  const auto layer = c.editor.soil.layerInfo(soilLayerName(c.editor.curFlr));
  // Worked out once, when the command is made; a storey without a layer gives false.
  const bool depths = layer && ew::soilPrintHasDepths(ew::soilPrintDepthTable(c.editor.soil, layer->number));
  c.soil.redraw();
  c.soil.focus();
  // The opener is copied into the lambda, so the command does not rely on the dialogs reference
  // later. With no opener set, the lambda yields a null dialog.
  auto open = d.openSoilPrint;
  return std::make_shared<SoilPrintCommand>(
      c, [open, depths]() -> std::unique_ptr<PrintDialog> { return open ? open(depths) : nullptr; });
}

constexpr CommandRow kPrintRows[] = {{121, makeSoilPrint}};

}  // namespace

// Goes from the root to its member copy, from the copy's stored property to the section's kind
// code and symbol, and from these to the entry in the section list. A step that finds nothing ends
// in nullopt.
std::optional<double> soilBeamSectionDepth(const model::EditorContext& editor, const ew::SoilSpartInf& root) {
  const ElementNo copy = ew::searchSoilElmNo(editor.soil, root.memberId, root.memberKind);
  if (copy == 0 || root.memberKind != mm::kBeam) return std::nullopt;
  mm::SpProperty property;
  mm::I4 id = 0;
  // A non-zero result means the property could not be read.
  if (mm::ReadSpUserArea(editor.soil, property, copy, mm::kBeam, id) != 0) return std::nullopt;
  const auto& sect = property.current<mm::SpBeamInf>().Sect;
  const auto list = mm::spSectionList(mm::kBeam);
  int index = -1;
  if (!list || !mm::SpListSearch(editor.data, mm::kBeam, editor.curFlr, sect.KindCode, sect.Symbol, index) || index < 0)
    return std::nullopt;
  const auto& entries = editor.data.sections[static_cast<std::size_t>(*list)];
  // The second size is returned, so an entry needs at least two: sizes {400, 800} give 800, while
  // {400} gives nullopt.
  if (static_cast<std::size_t>(index) >= entries.size() || entries[static_cast<std::size_t>(index)].sizes.size() < 2)
    return std::nullopt;
  return entries[static_cast<std::size_t>(index)].sizes[1];
}

bool printSoilFloor(model::EditorContext& editor, const SoilPrintOptions& options, double paperW, double paperH,
                    const std::optional<Point>& origin, const Rect& visible, const PagePainter& paint) {
  auto& soil = editor.soil;
  const auto layer = soil.layerInfo(soilLayerName(editor.curFlr));
  if (!layer) return false;
  constexpr const char* kPrinting = "･･･土工事印刷処理中です･･･しばらくお待ちください";
  const model::StatusShown status(editor.status.get(), "土工事印刷");
  status.update(5, std::string(), kPrinting);
  PrintOptions plan;
  plan.title = options.name;
  plan.titleSize = options.nameSize;
  plan.byScale = options.byScale;
  plan.scale = options.scale;
  PrintTarget target;
  target.drawing = &soil;
  target.floorTitle = false;
  target.titleColor = 6;
  target.bandColor = ew::kSoilColBack;
  target.extras = [&](const PrintArea& area) -> std::optional<std::vector<ElementNo>> {
    // Inside the print's batch: the hidden kinds and the legend go again with it.
    status.update(30, std::string(), kPrinting);
    ew::applySoilPrintKinds(soil, layer->number, options.kinds);
    status.update(60, std::string(), kPrinting);
    // Without a legend the list is empty rather than nullopt; the part kinds have already been
    // applied by then.
    if (!options.legend) return std::vector<ElementNo>{};
    const ew::SoilPrintKinds& k = options.kinds;
    const auto rows = ew::soilLegendEntries(soil, layer->number, k, [&](const ew::SoilSpartInf& root) {
      return soilBeamSectionDepth(editor, root);
    });
    Rect at = area.frame;
    // A base point, not the byScale flag, selects the widened area: a frame from (0, 0) to (10000,
    // 7000) becomes (0, 0) to (10050, 6600).
    if (origin) at = {area.frame.x1, area.frame.y1, area.frame.x2 + 50, area.frame.y2 - 400};
    return ew::addSoilLegend(soil, rows, at);
  };
  const PagePainter painting = [&](const Rect& area, double factor, bool mono) {
    status.update(85, std::string(), kPrinting);
    return paint(area, factor, mono);
  };
  // The result is held so that the progress can still move to 95 before returning.
  const bool printed = printDrawing(editor, target, plan, paperW, paperH, origin, visible, painting);
  status.update(95, std::string(), kPrinting);
  return printed;
}

void registerSoilPrintCommand(CommandContext& context) { registerRows(context, kPrintRows); }

}  // namespace planeditor::commands::earthwork
