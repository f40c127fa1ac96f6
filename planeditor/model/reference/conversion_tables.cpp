/*
 * Gives the member conversions their shared lookups and bookkeeping: it reads the plan's grid
 * points and a storey's section entries, narrows the reference drawing by a mask, finds what lies
 * at a point, indexes boxes by grid cell and words the closing message. The functions are separate
 * helpers rather than steps of one run, except that maskedHitsAt obeys whatever mask is set on the
 * reference document, such as the one from setMaskFromElm. Missing data comes back as nullopt,
 * false, -1 or an empty list, which the caller has to check for.
 */
#include "planeditor/model/reference/conversion_tables.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/grid/grid_store.h"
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
  // A plan without the layer gives nullopt, while a layer without a numbered point gives an empty
  // list, so callers can tell the two apart.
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
    // The -1 keeps the place of an entry the search cannot resolve, so the result has one number
    // per entry of the storey. Two entries with the same kind code and mark give the same number
    // twice.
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
  // Negating 0.0 would give a negative zero, so a height of 0 gets its text directly.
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
    // Colours are compared by value, so palette slots that hold the same colour all pass. The
    // second half also admits the background colour when the element has its exact complement:
    // with background 0x000000 and own colour 0xFFFFFF, the black slots pass too.
    if (c == own || ((~own & 0xFFFFFFu) == background && c == background)) colours.push_back(i);
  }
  ref.setElementMask(MaskKind::Colors, colours);
  // On false the type and colour masks are already replaced but width and line type are not, so
  // the mask must not be searched with.
  if (!setRefSearchLayer(context)) return false;
  const int w = e.attr.lineWidth;
  // Widths 0 and 1 count as one width; any other width must match exactly.
  ref.setElementMask(MaskKind::LineWidths, w == 0 || w == 1 ? std::vector<int>{0, 1} : std::vector<int>{w});
  ref.setElementMask(MaskKind::LineTypes, {e.attr.lineType});
  return true;
}

std::vector<ElementNo> maskedHitsAt(Document& reference, Point p, double tolerance) {
  // The masked selection's rule at a point, without its selection: elements that pass the mask,
  // are shown on a shown, usable layer and pass within the tolerance.
  const double t = std::max(tolerance, 0.0);
  std::vector<ElementNo> hits;
  for (const ElementNo no : reference.elementsNear({p.x - t, p.y - t, p.x + t, p.y + t})) {
    const Element* e = reference.element(no);
    if (!e || !e->visible || !reference.passesMask(*e)) continue;
    const auto layer = reference.layerInfo(e->layer);
    if (!layer || !layer->visible || !layer->usable) continue;
    // The box search above only narrows the field; the distance to the element itself decides.
    if (platform::cad::distanceTo(*e, p) <= t) hits.push_back(no);
  }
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

namespace {
constexpr long long kMaxCellsPerBox = 4096;
// x fills the upper 32 bits and y the lower. Without the mask a negative y would spread its sign
// bits over x: (1, -1) has to give 0x1FFFFFFFF.
long long cellKey(long long x, long long y) { return (x << 32) ^ (y & 0xFFFFFFFFLL); }
}  // namespace

bool BoxIndex::cellsOf(const platform::cad::Rect& box, long long& x1, long long& y1, long long& x2, long long& y2) const {
  const double limit = 1e9;
  // Written as a negated "less than" so that NaN fails as well. On this return the four outputs
  // are left unset, and callers must not read them.
  if (!(std::abs(box.x1) < limit && std::abs(box.x2) < limit && std::abs(box.y1) < limit && std::abs(box.y2) < limit))
    return false;
  // floor rather than a plain cast, so that cells go on evenly below zero: with a cell of 1000,
  // -500 falls in cell -1 and 500 in cell 0.
  x1 = static_cast<long long>(std::floor(box.x1 / cell_));
  y1 = static_cast<long long>(std::floor(box.y1 / cell_));
  x2 = static_cast<long long>(std::floor(box.x2 / cell_));
  y2 = static_cast<long long>(std::floor(box.y2 / cell_));
  return (x2 - x1 + 1) * (y2 - y1 + 1) <= kMaxCellsPerBox;
}

void BoxIndex::add(int id, const platform::cad::Rect& box) {
  boxes_.emplace_back(id, box);
  long long x1, y1, x2, y2;
  if (!cellsOf(box, x1, y1, x2, y2)) {
    // Cells and large_ hold positions in boxes_, not ids, so one id may be added with several
    // boxes.
    large_.push_back(static_cast<int>(boxes_.size() - 1));
    return;
  }
  for (long long x = x1; x <= x2; ++x)
    for (long long y = y1; y <= y2; ++y) cells_[cellKey(x, y)].push_back(static_cast<int>(boxes_.size() - 1));
}

std::vector<int> BoxIndex::query(const platform::cad::Rect& box) const {
  std::vector<int> slots = large_;
  long long x1, y1, x2, y2;
  if (cellsOf(box, x1, y1, x2, y2)) {
    for (long long x = x1; x <= x2; ++x)
      for (long long y = y1; y <= y2; ++y)
        if (const auto it = cells_.find(cellKey(x, y)); it != cells_.end())
          slots.insert(slots.end(), it->second.begin(), it->second.end());
  } else {
    // A query box over too many cells looks at every box instead; the large ones then come twice,
    // which the unique step below removes.
    for (int i = 0; i < static_cast<int>(boxes_.size()); ++i) slots.push_back(i);
  }
  std::vector<int> ids;
  for (const int slot : slots) {
    const auto& [id, b] = boxes_[static_cast<std::size_t>(slot)];
    if (b.intersects(box)) ids.push_back(id);
  }
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  return ids;
}

member::BuildContext buildContextOf(EditorContext& context) {
  const start::FloorInf* floor = context.currentFloor();
  member::BuildContext c{context.plan, context.data, context.spProperty, context.spCounters,
                         floor ? floor->markLayerNo : 0, &context.spIndex};
  c.floor = context.curFlr;
  c.footingSlabLevel = context.dispSet.fsLevel;
  // The lambda keeps a reference to the context, so the result must not outlive it. The floor is
  // looked up when a line is shown, whereas c.floor stays as it was here.
  c.showLine = [&context](platform::cad::ElementNo line) {
    grid::planGridOps(context).setHlineState(grid::currentFloor(context), false, {line});
  };
  return c;
}

}  // namespace planeditor::model::reference
