#pragma once
// Earthwork printing (121): the print dialog chooses the part kinds, the plan name line and the
// colour legend, and the area (the visible area, or the paper at a scale from a clicked base
// point); the print goes through the plan print onto the earthwork drawing, which is left as it
// was.
#include <optional>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/plan_print.h"
#include "planeditor/model/earthwork/soil_print.h"

namespace planeditor::commands::earthwork {

struct SoilPrintOptions {
  model::earthwork::SoilPrintKinds kinds{true, true, true, true, true, true, true, true};
  bool name = true;   // "物件名"
  double nameSize = 3;  // the list offers 1 to 10; any size typed
  bool legend = true; // "色情報の印刷"
  bool byScale = false;
  double scale = 50;
};

// The section depth of a beam root's beam on the current storey (its member copy's section
// entry), none when the copy or its section is missing.
std::optional<double> soilBeamSectionDepth(const model::EditorContext& editor, const model::earthwork::SoilSpartInf& root);

// Prints the current storey of the earthwork drawing: only the chosen kinds shown, the name line
// and band, the legend (in scale mode over the paper's area from the base point with a margin,
// else over the visible area), the page painted, and the drawing put back whole.
bool printSoilFloor(model::EditorContext& editor, const SoilPrintOptions& options, double paperW, double paperH,
                    const std::optional<platform::cad::Point>& origin, const platform::cad::Rect& visible,
                    const PagePainter& paint);

void registerSoilPrintCommand(CommandContext& context);

}  // namespace planeditor::commands::earthwork
