#include "planeditor/model/earthwork/soil_fills.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/geom.h"

namespace planeditor::model::earthwork {

namespace {
constexpr double kSameDepth = 0.5;
}

bool soilPartDepth(const SoilSpartInf& part, double& depth) {
  switch (part.kind) {
    case kSoilFootRoot: depth = part.foot.depth; return true;
    case kSoilAreaFootRoot: depth = part.areaFoot.depth; return true;
    default: return false;
  }
}

std::vector<double> collectSoilDepths(const platform::cad::Document& drawing) {
  std::vector<double> depths;
  for (const char* prefix : {"30#", "31#"}) {
    for (const auto head : drawing.groupHeads(prefix)) {
      const auto part = readSoilUserArea(drawing, head);
      double depth = 0;
      if (!part || !soilPartDepth(*part, depth)) continue;
      const bool known = std::any_of(depths.begin(), depths.end(),
                                     [&](double d) { return std::fabs(d - depth) < kSameDepth; });
      if (!known) depths.push_back(depth);
    }
  }
  std::sort(depths.begin(), depths.end(), std::greater<>());
  return depths;
}

I4 soilDepthColor(double depth, const std::vector<double>& depths, const std::array<I4, 8>& deepRgb) {
  std::size_t i = 0;
  while (i < depths.size() && std::fabs(depths[i] - depth) >= kSameDepth) ++i;
  if (i == depths.size()) i = 0;
  return deepRgb[std::min<std::size_t>(i, 7)];
}

std::uint32_t soilFillRgb(const SoilSpartInf& part, const plan_files::DrawSetting& draw, bool depthColours,
                          const std::vector<double>& depths) {
  double depth = 0;
  if (depthColours && soilPartDepth(part, depth))
    return plan_files::rgbOfSetting(soilDepthColor(depth, depths, draw.deepRgb));
  const int index = part.kind == kSoilPlow ? 4 : std::clamp(part.kind - kSoilFootRoot, 0, 3);
  return plan_files::rgbOfSetting(draw.soilPCol[static_cast<std::size_t>(index)]);
}

std::string soilSizeLabel(const std::vector<platform::cad::Point>& outline) {
  if (outline.size() != 5) return {};
  const double a = std::hypot(outline[1].x - outline[0].x, outline[1].y - outline[0].y);
  const double b = std::hypot(outline[2].x - outline[1].x, outline[2].y - outline[1].y);
  const auto mm = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
  return mm(std::min(a, b)) + "×" + mm(std::max(a, b));
}

void setSoilColorTable(platform::cad::Document& drawing, const plan_files::DrawSetting& draw) {
  for (std::size_t i = 0; i < draw.soilCol.size(); ++i)
    drawing.showPaletteColor(static_cast<int>(i), plan_files::rgbOfSetting(draw.soilCol[i]));
  for (std::size_t i = 0; i < draw.soilPCol.size(); ++i)
    drawing.showPaletteColor(static_cast<int>(13 + i), plan_files::rgbOfSetting(draw.soilPCol[i]));
}

bool soilFillShown(const plan_files::DrawSetting& draw, int kind) {
  if (kind < kSoilFootRoot || kind > kSoilPlow) return false;
  return draw.soilPDisp[static_cast<std::size_t>(kind - kSoilFootRoot)] != 0;
}

bool soilSizeLabelsShown(const platform::cad::Document& drawing, int layer) {
  for (const int kind : {kSoilFootRoot, kSoilAreaFootRoot, kSoilGirderRoot, kSoilSmallBeamRoot})
    for (const auto head : drawing.groupHeads(std::to_string(kind) + "#")) {
      const auto* e = drawing.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      for (const auto no : drawing.groupElements(e->heads))
        if (const auto* m = drawing.element(no);
            m != nullptr && m->tag == kSoilFillTag && m->type == platform::cad::ElementType::Text)
          return true;
    }
  return false;
}

int redrawSoilParts(platform::cad::Document& drawing, int layer, const plan_files::DrawSetting& draw,
                    bool depthColours, bool sizeLabels) {
  const auto depths = depthColours ? collectSoilDepths(drawing) : std::vector<double>{};
  const std::string previousGroup = drawing.currentGroup();
  const int previousLayer = drawing.currentLayer();
  const auto previousInfo = drawing.layerInfo(previousLayer);
  const auto target = drawing.layerInfo(layer);
  if (!target) return 0;
  drawing.pushAttr();
  drawing.setLayerInfo(layer, target->name, true, target->visible, target->usable);
  int filled = 0;
  // Reverse stacking order: each part is sent to the back in turn, so the last one sent (the
  // skimmings) ends up behind all.
  for (const int kind : {kSoilSmallBeamRoot, kSoilGirderRoot, kSoilAreaFootRoot, kSoilFootRoot, kSoilPlow}) {
    for (const auto head : drawing.groupHeads(std::to_string(kind) + "#")) {
      const auto* e = drawing.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      const std::string group = e->heads;
      std::vector<platform::cad::ElementNo> old;
      for (const auto no : drawing.groupElements(group))
        if (const auto* m = drawing.element(no); m != nullptr && m->tag == kSoilFillTag) old.push_back(no);
      drawing.remove(old);
      const auto part = readSoilUserArea(drawing, head);
      const auto outline = soilPartOutline(drawing, group);
      if (!part || outline.size() < 4) continue;
      drawing.setCurrentGroup(group);
      const auto fill =
          soilFillShown(draw, kind) ? drawing.addFillRgb(outline, soilFillRgb(*part, draw, depthColours, depths)) : 0;
      if (fill != 0) {
        drawing.setTag(fill, kSoilFillTag);
        drawing.zOrder(fill, 2);
        ++filled;
      }
      if (kind != kSoilPlow && sizeLabels) {
        const std::string label = soilSizeLabel(outline);
        if (!label.empty()) {
          drawing.attributes().textColor = 7;
          drawing.attributes().textPosition = 4;  // centred on its point
          drawing.attributes().textHeight = 150;
          drawing.attributes().textWidth = 150;
          drawing.attributes().textAngle = 0;
          const auto text = drawing.addText(platform::cad::geom::gravityPoint(outline), label);
          if (text != 0) drawing.setTag(text, kSoilFillTag);
        }
      }
    }
  }
  // The stacking each root keeps in its record (the overlap order command): 1 to the front, its
  // fill first; 2 to the back, its fill last.
  for (const int kind : {kSoilFootRoot, kSoilAreaFootRoot, kSoilGirderRoot, kSoilSmallBeamRoot}) {
    for (const auto head : drawing.groupHeads(std::to_string(kind) + "#")) {
      const auto* e = drawing.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      const auto part = readSoilUserArea(drawing, head);
      if (!part || (part->zOrder != 1 && part->zOrder != 2)) continue;
      std::vector<platform::cad::ElementNo> fills, others;
      for (const auto no : drawing.groupElements(e->heads))
        if (const auto* m = drawing.element(no); m != nullptr && m->type != platform::cad::ElementType::Group)
          (m->type == platform::cad::ElementType::Fill ? fills : others).push_back(no);
      const auto& first = part->zOrder == 1 ? fills : others;
      const auto& then = part->zOrder == 1 ? others : fills;
      for (const auto no : first) drawing.zOrder(no, part->zOrder);
      for (const auto no : then) drawing.zOrder(no, part->zOrder);
    }
  }
  drawing.setCurrentGroup(previousGroup);
  drawing.popAttr();
  if (previousInfo && previousLayer != layer)
    drawing.setLayerInfo(previousLayer, previousInfo->name, true, previousInfo->visible, previousInfo->usable);
  return filled;
}

}  // namespace planeditor::model::earthwork
