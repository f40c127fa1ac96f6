#include "planeditor/commands/plan_print.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/member_display.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/paper.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/reference_drawing.h"

namespace planeditor::commands {

using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;

PrintArea scaleArea(Point origin, double paperW, double paperH, double s) {
  PrintArea a;
  a.frame = {origin.x, origin.y, origin.x + paperW * s, origin.y + paperH * s};
  a.origin = origin;
  a.factor = model::printFactor(s);
  return a;
}

PrintArea viewArea(const Rect& view, double paperW, double paperH) {
  PrintArea a;
  a.frame = view;
  a.origin = {view.x1, view.y1};
  const double w = std::abs(view.x2 - view.x1), h = std::abs(view.y2 - view.y1);
  a.factor = w > 0 && h > 0 ? std::min(paperW / w, paperH / h) : 0;
  return a;
}

std::vector<ElementNo> addPrintTitle(model::EditorContext& context, const PrintOptions& options, double factor,
                                     Point origin, const PrintTarget& target) {
  std::vector<ElementNo> out;
  auto& plan = target.drawing ? *target.drawing : context.plan;
  const auto* floor = context.currentFloor();
  if (!floor || factor <= 0) return out;
  if (const auto grid = plan.layerInfo(model::kGridLayer)) plan.setLayerInfo(grid->number, grid->name, true, true, true);
  // t millimetres on the paper, whatever the scale.
  const double size = options.titleSize / factor;
  auto& a = plan.attributes();
  a.textFrameFixed = true;
  a.textFrameType = 0;
  a.textColor = static_cast<std::int16_t>(target.titleColor);
  a.textFrameColor = static_cast<std::int16_t>(target.titleColor);
  a.textPosition = 6;
  a.textHeight = size;
  a.textWidth = size;
  double w = 0;
  if (options.title) {
    const ElementNo name = plan.addText({origin.x, origin.y - 200}, "物件名:" + context.start.planName);
    if (name) {
      out.push_back(name);
      if (const auto extent = platform::cad::extentOf(*plan.element(name))) w = extent->x2 - extent->x1;
    }
  }
  if (!target.floorTitle) return out;
  a.textFrameType = 1;
  const ElementNo title = plan.addText({origin.x + 2 * w, origin.y - 200}, model::floorTitle(floor->vertName, floor->floorName));
  if (title) out.push_back(title);
  return out;
}

std::optional<std::vector<ElementNo>> copyRefLayer(model::EditorContext& context) {
  auto& plan = context.plan;
  const auto layer = model::reference::currentRefLayer(context);
  const auto target = plan.layerInfo(std::string(model::kReferenceLayer));
  if (!layer || !target) return std::nullopt;
  const auto& ref = context.reference;
  plan.setLayerInfo(target->number, target->name, true, true, true);
  // The copy prints in entry 31; a black entry would vanish on paper, so it is grey meanwhile
  // (the print's batch puts it back).
  if ((plan.paletteColor(31) & 0xFFFFFF) == 0) plan.setPaletteColor(31, 0xC8C8C8);
  std::vector<ElementNo> made;
  for (const ElementNo no : ref.layerElements(layer->number)) {
    const platform::cad::Element& e = *ref.element(no);
    using T = platform::cad::ElementType;
    if (e.type != T::Line && e.type != T::Arc && e.type != T::Circle && e.type != T::Text) continue;
    platform::cad::Element copy = e;
    copy.layer = target->number;
    copy.group.clear();
    copy.heads.clear();
    copy.userArea = {};
    copy.tag = 0;
    copy.visible = true;
    copy.attr.lineColor = copy.attr.textColor = copy.attr.textFrameColor = 31;
    if (const ElementNo added = plan.addElement(std::move(copy))) made.push_back(added);
  }
  return made;
}

bool printPlan(model::EditorContext& context, const PrintOptions& options, double paperW, double paperH,
               const std::optional<Point>& origin, const Rect& visible, const PagePainter& paint) {
  const model::SpDispSw kept = context.spDispSw;
  context.spDispSw = options.switches;
  PrintTarget target;
  // Inside the print's reverted batch: the members shown, hidden and labelled as the boxes say
  // (their fills following), and with "参照図" the storey's reference drawing under the plan.
  target.extras = [&context, &options](const PrintArea&) -> std::optional<std::vector<ElementNo>> {
    const auto applied = model::dispSpartState(context);
    for (const std::string& group : applied.changedGroups) model::drawSpFill(context, group);
    if (!applied.changedGroups.empty()) model::setSpZOrder(context.plan);
    if (options.reference) return copyRefLayer(context);
    return std::vector<ElementNo>{};
  };
  const PagePainter shown = [&context, &paint](const Rect& area, double factor, bool mono) {
    model::StatusShown status(context.status.get());
    status.update(0, "", "印刷中...しばらくお待ち下さい...");
    return paint && paint(area, factor, mono);
  };
  const bool printed = printDrawing(context, target, options, paperW, paperH, origin, visible, shown);
  context.spDispSw = kept;
  return printed;
}

bool printDrawing(model::EditorContext& context, const PrintTarget& target, const PrintOptions& options,
                  double paperW, double paperH, const std::optional<Point>& origin, const Rect& visible,
                  const PagePainter& paint) {
  auto& plan = target.drawing ? *target.drawing : context.plan;
  plan.pushAttr();
  std::vector<ElementNo> temporary;
  bool printed = false;
  // Nothing of the print stays in the undo journal or the drawing.
  plan.beginBatch();
  const PrintArea area = origin ? scaleArea(*origin, paperW, paperH, options.scale) : viewArea(visible, paperW, paperH);
  if (area.factor > 0) {
    temporary = addPrintTitle(context, options, area.factor, area.origin, target);
    double bandBottom = area.origin.y;
    if (!temporary.empty()) {
      const auto extent = platform::cad::extentOf(*plan.element(temporary.back()));
      const double h = extent ? extent->y2 - extent->y1 : 0;
      const double bandTop = area.origin.y - 200;
      bandBottom = area.origin.y - h - 200;
      // The band hides what runs beneath the titles: in the background's colour entry, or
      // paper-white where that entry is black (always so in black and white).
      const std::vector<Point> corners{{area.origin.x, bandBottom}, {area.frame.x2, bandBottom},
                                       {area.frame.x2, bandTop}, {area.origin.x, bandTop}};
      const bool white = options.mono || (plan.paletteColor(target.bandColor) & 0xFFFFFF) == 0;
      {
        const ElementNo fill = white ? plan.addFillRgb(corners, 0xFFFFFF) : plan.addFill(corners, target.bandColor);
        if (fill) {
          plan.zOrder(fill, 1);
          for (auto it = temporary.rbegin(); it != temporary.rend(); ++it) plan.zOrder(*it, 1);
          temporary.push_back(fill);
        }
      }
      bandBottom -= 10;
    }
    // Without any title the page starts at the area's own corner.
    const bool ready = !target.extras || target.extras(area).has_value();
    if (ready && (!temporary.empty() || target.drawing)) {
      const Point page{area.origin.x, bandBottom};
      const Rect pageArea{page.x, page.y, page.x + paperW / area.factor, page.y + paperH / area.factor};
      printed = paint && paint(pageArea, area.factor, options.mono);
    }
  }
  plan.endBatch(false);  // the titles, the band and the extras go again with their journal entries
  plan.popAttr();
  return printed;
}

}  // namespace planeditor::commands
