#include "planeditor/model/earthwork/soil_fills.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_outline.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"
#include "platform/cad/loop_outline.h"

namespace planeditor::model::earthwork {

namespace {
constexpr double kSameDepth = 0.5;
}

bool soilPartDepth(const SoilSpartInf& part, double& depth, const SoilBeamSectionDepth& beamSectionDepth) {
  switch (part.kind) {
    case kSoilFootRoot: depth = part.foot.depth; return true;
    case kSoilAreaFootRoot: depth = part.areaFoot.depth; return true;
    case kSoilGirderRoot:
    case kSoilSmallBeamRoot: {
      const auto section = beamSectionDepth ? beamSectionDepth(part) : std::nullopt;
      if (!section) return false;
      depth = *section - part.beam.depth;
      return true;
    }
    default: return false;
  }
}

std::vector<double> collectSoilDepths(const platform::cad::Document& drawing,
                                      const SoilBeamSectionDepth& beamSectionDepth) {
  std::vector<double> depths;
  for (const char* prefix : {"30#", "31#", "32#", "33#"}) {
    for (const auto head : drawing.groupHeads(prefix)) {
      const auto part = readSoilUserArea(drawing, head);
      double depth = 0;
      if (!part || !soilPartDepth(*part, depth, beamSectionDepth)) continue;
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

I4 soilRecordFill(const SoilSpartInf& part) {
  switch (part.kind) {
    case kSoilFootRoot: return part.foot.fillColor;
    case kSoilAreaFootRoot: return part.areaFoot.fillColor;
    case kSoilGirderRoot:
    case kSoilSmallBeamRoot: return part.beam.fillColor;
    case kSoilPlow: return part.plow.fillColor;
    default: return 0;
  }
}

namespace {

I4* recordFill(SoilSpartInf& part) {
  switch (part.kind) {
    case kSoilFootRoot: return &part.foot.fillColor;
    case kSoilAreaFootRoot: return &part.areaFoot.fillColor;
    case kSoilGirderRoot:
    case kSoilSmallBeamRoot: return &part.beam.fillColor;
    case kSoilPlow: return &part.plow.fillColor;
    default: return nullptr;
  }
}

// The colour of the root's depth; none for a part without one.
std::optional<std::uint32_t> depthRgb(const SoilSpartInf& part, const plan_files::DrawSetting& draw,
                                      const std::vector<double>& depths, const SoilBeamSectionDepth& beamSectionDepth) {
  double depth = 0;
  if (!isSoilRoot(part.kind) || !soilPartDepth(part, depth, beamSectionDepth)) return std::nullopt;
  return plan_files::rgbOfSetting(soilDepthColor(depth, depths, draw.deepRgb));
}

}  // namespace

std::uint32_t soilFillRgb(const SoilSpartInf& part, const plan_files::DrawSetting& draw, bool depthColours,
                          const std::vector<double>& depths, const SoilBeamSectionDepth& beamSectionDepth) {
  if (depthColours)
    if (const auto rgb = depthRgb(part, draw, depths, beamSectionDepth)) return *rgb;
  return static_cast<std::uint32_t>(soilRecordFill(part)) & 0xFFFFFF;
}

std::string soilSizeLabel(double width, double length) {
  // Two decimals, halves away from zero.
  const auto metres = [](double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(mm / 10) / 100);
    return std::string(text);
  };
  return metres(width) + "×" + metres(length);
}

namespace {

using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// The root's outline elements on its layer in group order: polylines, arcs and lines.
std::vector<ElementNo> outlineElements(const platform::cad::Document& drawing, const std::string& group) {
  std::vector<ElementNo> out;
  const ElementNo head = drawing.groupElement(group);
  const auto* h = head ? drawing.element(head) : nullptr;
  for (const ElementNo no : drawing.groupElements(group)) {
    const auto* e = drawing.element(no);
    if (e == nullptr || e->tag == kSoilFillTag || (h != nullptr && e->layer != h->layer)) continue;
    if (e->type == ElementType::Polygon || e->type == ElementType::Arc || e->type == ElementType::Line)
      out.push_back(no);
  }
  return out;
}

// The member copy a root was made from; 0 when it is not on the drawing.
ElementNo memberCopyOf(const platform::cad::Document& drawing, const SoilSpartInf& part) {
  return part.memberId > 0 ? searchSoilElmNo(drawing, part.memberId, part.memberKind) : 0;
}

// A footing's turn, from its copy's record; 0 when it cannot be read.
double footingAngle(const platform::cad::Document& drawing, ElementNo copy) {
  if (copy == 0) return 0;
  member::SpFoundationInf footing;
  I4 id = 0;
  if (member::ReadFreshSpUserArea(drawing, copy, member::kFoundation, id, footing) != 0) return 0;
  return footing.Point.Angle;
}

// Q lies on a side of the closed outline: its foot within the side and less than 1 from it.
bool onOutline(const std::vector<Point>& outline, Point q) {
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    const auto foot = platform::cad::geom::footOnLine(outline[i], outline[i + 1], q);
    if (foot && foot->onSegment && platform::cad::geom::dist(foot->point, q) < 1) return true;
  }
  return false;
}

}  // namespace

std::optional<SoilSizeText> soilSizeText(const platform::cad::Document& drawing, const SoilSpartInf& part,
                                         const std::string& group, const SoilLinearRootSizes& linearSizes) {
  if (!isSoilRoot(part.kind)) return std::nullopt;
  const auto elements = outlineElements(drawing, group);
  if (elements.empty()) return std::nullopt;
  SoilSizeText out;
  double width = 0, length = 0;
  if (part.kind == kSoilFootRoot) {
    const auto* poly = drawing.element(elements.front());
    if (poly->type != ElementType::Polygon || !footRootSize(poly->points, width, length)) return std::nullopt;
    double a = footingAngle(drawing, memberCopyOf(drawing, part));
    if (a > 91 && a < 269) a -= 180;
    out.angle = a > 90 ? a + 180 : a;
    // The lowest corner, the leftmost of those level with it.
    const std::vector<Point>& points = poly->points;
    Point p = points.front();
    for (const Point& v : points)
      if (v.y < p.y - 1 || (std::fabs(v.y - p.y) < 1 && v.x < p.x)) p = v;
    out.at = p;
    // Along the footing's turn where that runs on the outline from the corner, else across it.
    if (!onOutline(points, platform::cad::geom::angPos(p, a, 100))) out.angle = a + 90;
    out.anchor = 0;
    out.colour = part.foot.colorIndex;
  } else {
    // The excavation the member gives (along the arc for a member on one), not the drawn
    // outline's sides: a short member's root is wider than it is long.
    const auto sizes = linearSizes ? linearSizes(part) : std::nullopt;
    if (!sizes) return std::nullopt;
    width = (*sizes)[0], length = (*sizes)[1];
    Point a1, a2;
    const ElementNo copy = memberCopyOf(drawing, part);
    const double a = copy != 0 && soilMemberAxis(drawing, copy, a1, a2) ? platform::cad::geom::getVectAngle(a1, a2) : 0;
    out.angle = a > 90 ? a + 180 : a;
    const auto centre = platform::cad::geom::gravPointOfElements(drawing, elements);
    if (!centre) return std::nullopt;
    out.at = *centre;
    if (elements.size() > 1 && drawing.element(elements[1])->type == ElementType::Line) {
      // The side's point nearest the middle that lies lowest, along that side.
      bool found = false;
      for (const ElementNo no : elements) {
        const auto* e = drawing.element(no);
        const auto near = platform::cad::geom::nearestOnElement(*e, *centre);
        const auto ends = platform::cad::geom::elementEndPoints(*e);
        if (!near || !ends) continue;
        if (!found || near->point.y < out.at.y) {
          out.at = near->point;
          out.angle = platform::cad::geom::getVectAngle(ends->first, ends->second);
          found = true;
        }
      }
    }
    out.anchor = part.kind == kSoilAreaFootRoot ? 7 : 1;
    out.colour = part.kind == kSoilAreaFootRoot ? part.areaFoot.colorIndex : part.beam.colorIndex;
  }
  out.text = soilSizeLabel(width, length);
  return out;
}

void setSoilColorTable(platform::cad::Document& drawing, const plan_files::DrawSetting& draw) {
  for (std::size_t i = 0; i < draw.soilCol.size(); ++i)
    drawing.showPaletteColor(static_cast<int>(i), plan_files::rgbOfSetting(draw.soilCol[i]));
  // Background, rubber band, cursor and selected elements: the plan's display colours.
  for (std::size_t i = 0; i < 4; ++i)
    drawing.showPaletteColor(static_cast<int>(9 + i), plan_files::rgbOfSetting(draw.col[12 + i]));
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

std::vector<ElementNo> soilKeptInFront(const platform::cad::Document& drawing, int layer, bool sizeLabels) {
  std::vector<ElementNo> out;
  std::vector<int> gridLayers;
  for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
    if (const auto info = drawing.layerInfo(std::string(name))) gridLayers.push_back(info->number);
  for (const auto* e : drawing.drawOrderElements()) {
    if (e->type == ElementType::Group) continue;
    if (std::find(gridLayers.begin(), gridLayers.end(), e->layer) != gridLayers.end()) {
      out.push_back(e->no);
    } else if (e->layer == layer && !e->group.empty()) {
      const int kind = soilKindOfName(e->group);
      const bool label = e->type == ElementType::Text && e->tag == kSoilFillTag;
      if (label ? sizeLabels : isSoilCopyKind(kind)) out.push_back(e->no);
    }
  }
  return out;
}

void applySoilZorders(platform::cad::Document& drawing, int layer, const SoilZorderLog* log) {
  // The parts of the layer that keep a choice: those never chosen in this run in the drawing's
  // order, then the chosen ones by when they were last chosen.
  std::vector<std::pair<std::size_t, ElementNo>> kept;
  for (const int kind : {kSoilFootRoot, kSoilAreaFootRoot, kSoilGirderRoot, kSoilSmallBeamRoot, kSoilPlow})
    for (const auto head : drawing.groupHeads(std::to_string(kind) + "#")) {
      const auto* e = drawing.element(head);
      if (e == nullptr || e->layer != layer || soilKindOfName(e->heads) != kind) continue;
      std::size_t when = 0;
      if (log != nullptr)
        for (std::size_t i = 0; i < log->size(); ++i)
          if ((*log)[i] == e->heads) when = i + 1;
      kept.emplace_back(when, head);
    }
  std::sort(kept.begin(), kept.end());
  for (const auto& [when, head] : kept) {
    const auto part = readSoilUserArea(drawing, head);
    if (!part || (part->zOrder != 1 && part->zOrder != 2)) continue;
    // 1 to the front, its fill first; 2 to the back, its fill last.
    std::vector<ElementNo> fills, others;
    for (const auto no : drawing.groupElements(drawing.element(head)->heads))
      if (const auto* m = drawing.element(no); m != nullptr && m->type != ElementType::Group)
        (m->type == ElementType::Fill ? fills : others).push_back(no);
    const auto& first = part->zOrder == 1 ? fills : others;
    const auto& then = part->zOrder == 1 ? others : fills;
    for (const auto no : first) drawing.zOrder(no, part->zOrder);
    for (const auto no : then) drawing.zOrder(no, part->zOrder);
  }
}

int redrawSoilParts(platform::cad::Document& drawing, int layer, const plan_files::DrawSetting& draw,
                    bool depthColours, bool sizeLabels, const SoilBeamSectionDepth& beamSectionDepth,
                    SoilFillSwitches switches, const SoilLinearRootSizes& linearSizes,
                    const SoilZorderLog* zorderLog) {
  const auto depths = depthColours ? collectSoilDepths(drawing, beamSectionDepth) : std::vector<double>{};
  // Nothing is filled or labelled while no kind is filled, nor while the display fills nothing.
  bool anyKind = false;
  for (int kind = kSoilFootRoot; kind <= kSoilPlow; ++kind) anyKind = anyKind || soilFillShown(draw, kind);
  if (!anyKind || (!switches.roots && !switches.plows)) sizeLabels = false;
  const auto filledKind = [&](int kind) {
    return anyKind && soilFillShown(draw, kind) && (kind == kSoilPlow ? switches.plows : switches.roots);
  };
  const std::string previousGroup = drawing.currentGroup();
  const int previousLayer = drawing.currentLayer();
  const auto previousInfo = drawing.layerInfo(previousLayer);
  const auto target = drawing.layerInfo(layer);
  if (!target) return 0;
  drawing.pushAttr();
  drawing.setLayerInfo(layer, target->name, true, target->visible, target->usable);
  int filled = 0;
  // The parts filled, by stacking list: footing roots, continuous-footing roots, beam roots
  // (girders and small beams together, as the drawing lists them), skimmings; each part's other
  // elements, then its fill.
  std::array<std::vector<ElementNo>, 4> lists;
  std::vector<ElementNo> heads;
  for (const std::vector<int>& kinds : std::vector<std::vector<int>>{
           {kSoilFootRoot}, {kSoilAreaFootRoot}, {kSoilGirderRoot, kSoilSmallBeamRoot}, {kSoilPlow}}) {
    std::vector<ElementNo> some;
    for (const int kind : kinds) {
      const auto ofKind = drawing.groupHeads(std::to_string(kind) + "#");
      some.insert(some.end(), ofKind.begin(), ofKind.end());
    }
    std::sort(some.begin(), some.end());
    heads.insert(heads.end(), some.begin(), some.end());
  }
  for (const auto head : heads) {
    const auto* e = drawing.element(head);
    if (e == nullptr || e->layer != layer) continue;
    const int kind = soilKindOfName(e->heads);
    if (!isSoilRootOrPlow(kind)) continue;
    const std::string group = e->heads;
    std::vector<ElementNo> old;
    for (const auto no : drawing.groupElements(group))
      if (const auto* m = drawing.element(no); m != nullptr && m->tag == kSoilFillTag) old.push_back(no);
    drawing.remove(old);
    auto part = readSoilUserArea(drawing, head);
    const auto outline = soilPartOutline(drawing, group);
    if (!part || outline.size() < 4) continue;
    drawing.setCurrentGroup(group);
    if (filledKind(kind)) {
      const std::uint32_t rgb = soilFillRgb(*part, draw, depthColours, depths, beamSectionDepth);
      // A root filled by its depth keeps that colour in its record.
      if (depthColours && isSoilRoot(kind)) {
        I4* own = recordFill(*part);
        if (own != nullptr && static_cast<std::uint32_t>(*own) != rgb) {
          *own = static_cast<I4>(rgb);
          writeSoilUserArea(drawing, head, *part);
        }
      }
      if (const auto fill = drawing.addFillRgb(outline, rgb); fill != 0) {
        drawing.setTag(fill, kSoilFillTag);
        ++filled;
        auto& list = lists[kind == kSoilPlow ? 3 : static_cast<std::size_t>(std::min(kind, +kSoilGirderRoot) - kSoilFootRoot)];
        for (const auto no : drawing.groupElements(group))
          if (const auto* m = drawing.element(no); m != nullptr && no != fill && m->type != ElementType::Group)
            list.push_back(no);
        list.push_back(fill);
      }
    }
    if (kind != kSoilPlow && sizeLabels)
      if (const auto label = soilSizeText(drawing, *part, group, linearSizes)) {
        auto& a = drawing.attributes();
        a.textColor = label->colour;
        a.textPosition = label->anchor;
        a.textHeight = 60;
        a.textWidth = 60;
        a.textAngle = label->angle;
        const auto text = drawing.addText(label->at, label->text);
        if (text != 0) drawing.setTag(text, kSoilFillTag);
      }
  }
  drawing.setCurrentGroup(previousGroup);
  // Each list sent to the back in turn: the footing roots end in front of the continuous-footing
  // roots, those in front of the beam roots, the skimmings behind all, every fill behind its own
  // outline and in front of the parts sent back after it.
  for (const auto& list : lists)
    for (const auto no : list) drawing.zOrder(no, 2);
  applySoilZorders(drawing, layer, zorderLog);
  // The skimmings' fills behind everything, their outlines in front of the roots.
  for (const auto no : lists[3]) drawing.zOrder(no, drawing.element(no)->type == ElementType::Fill ? 2 : 1);
  for (const auto no : soilKeptInFront(drawing, layer, true)) drawing.zOrder(no, 1);
  drawing.popAttr();
  if (previousInfo && previousLayer != layer)
    drawing.setLayerInfo(previousLayer, previousInfo->name, true, previousInfo->visible, previousInfo->usable);
  return filled;
}

}  // namespace planeditor::model::earthwork
