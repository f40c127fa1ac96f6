#include "planeditor/model/reference/conversion_tables.h"

#include <algorithm>

#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;

std::optional<std::vector<GridPoint>> collectCrosp(const Document& plan) {
  const auto layer = plan.layerInfo(std::string(member::kCrossPointLayer));
  if (!layer) return std::nullopt;
  std::vector<GridPoint> out;
  for (const ElementNo no : plan.layerElements(layer->number)) {
    const Element* e = plan.element(no);
    if (!e || e->type != ElementType::Point) continue;
    const auto cross = member::GetCrospInf(plan, no);
    if (!cross || cross->PointNo == 0) continue;
    out.push_back({no, cross->PointNo, {cross->X, cross->Y}});
  }
  return out;
}

std::vector<int> collectFloorSpList(const start::StartData& data, int memberKind, int floor) {
  std::vector<int> out;
  const auto list = sectionListOfKind(memberKind);
  if (!list) return out;
  for (const start::SectionEntry& e : data.sections[static_cast<std::size_t>(*list)]) {
    if (e.floorIdx != floor) continue;
    const auto idx = spListSearch(data, memberKind, floor, e.kindCode, e.mark);
    out.push_back(idx.value_or(-1));
  }
  return out;
}

Point polyCenterOffset(std::span<const Point> polygon, Point p) {
  const Point g = platform::cad::geom::gravityPoint(polygon);
  return {g.x - p.x, g.y - p.y};
}

start::SectionEntry undefinedSection(int memberKind, const std::string& kindCode, double size1, double size2) {
  start::SectionEntry e;
  e.kindCode = kindCode;
  e.mark = "未";
  e.type = 1;
  if (memberKind == member::kFoundation || memberKind == member::kPillar)
    e.sizes = {size1, 0, size2, 0, 0, 0};
  else
    e.sizes = {size1, size2};
  return e;
}

std::string footingLevelText(double storeyHeight) {
  if (storeyHeight == 0) return "0";
  return sizeText(-storeyHeight);
}

bool setMaskFromElm(EditorContext& context, const Element& e) {
  Document& ref = context.reference;
  ref.clearElementMask();
  ref.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Line), static_cast<int>(ElementType::Polygon)});
  const std::uint32_t own = ref.paletteColor(e.attr.lineColor);
  const std::uint32_t background = ref.paletteColor(0);
  std::vector<int> colours;
  for (int i = 0; i < platform::cad::kPaletteSize; ++i) {
    const std::uint32_t c = ref.paletteColor(i);
    if (c == own || ((~own & 0xFFFFFFu) == background && c == background)) colours.push_back(i);
  }
  ref.setElementMask(MaskKind::Colors, colours);
  if (!setRefSearchLayer(context)) return false;
  const int w = e.attr.lineWidth;
  ref.setElementMask(MaskKind::LineWidths, w == 0 || w == 1 ? std::vector<int>{0, 1} : std::vector<int>{w});
  ref.setElementMask(MaskKind::LineTypes, {e.attr.lineType});
  return true;
}

std::vector<ElementNo> maskedHitsAt(Document& reference, Point p, double tolerance) {
  const std::vector<ElementNo> kept = reference.selectElements();
  reference.maskedSelect({p.x, p.y, p.x, p.y}, tolerance, false);
  std::vector<ElementNo> hits = reference.selectElements();
  reference.clearSelect();
  for (const ElementNo no : kept) reference.addSelect(no);
  std::sort(hits.begin(), hits.end());
  return hits;
}

std::string tallyMessage(const std::string& memberName, const ConvertTally& t) {
  std::string text = memberName + "を " + std::to_string(t.made) + " 件作成しました";
  if (t.undefinedMade > 0) text += "（うち未定義 " + std::to_string(t.undefinedMade) + " 件）";
  text += "。";
  if (t.skipped() == 0) return text;
  text += "\n作成しなかった図形:";
  auto line = [&](const char* why, int n) {
    if (n > 0) text += std::string("\n　") + why + " " + std::to_string(n) + " 件";
  };
  line("交点に既に部材があるもの", t.occupied);
  line("形状を認識できないもの", t.unrecognised);
  line("該当する断面がないもの（「未定義」作成不可）", t.noSection);
  line("作成に失敗したもの", t.failed);
  line("件数の上限を超えたもの", t.overLimit);
  return text;
}

member::BuildContext buildContextOf(EditorContext& context) {
  const start::FloorInf* floor = context.currentFloor();
  member::BuildContext c{context.plan, context.data, context.spProperty, context.spCounters,
                         floor ? floor->markLayerNo : 0, &context.spIndex};
  c.floor = context.curFlr;
  c.footingSlabLevel = context.dispSet.fsLevel;
  return c;
}

}  // namespace planeditor::model::reference
