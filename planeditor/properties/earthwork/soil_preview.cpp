#include "planeditor/properties/earthwork/soil_preview.h"

#include <cmath>
#include <numbers>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"

namespace planeditor::properties::earthwork {

using platform::cad::Point;

std::optional<SoilFootingShape> soilFootingOf(const model::EditorContext& editor, const ew::SoilSpartInf& root) {
  if (root.kind != ew::kSoilFootRoot || root.memberKind != model::member::kFoundation || root.memberId <= 0)
    return std::nullopt;
  const auto copy = ew::searchSoilElmNo(editor.soil, root.memberId, root.memberKind);
  if (copy == 0) return std::nullopt;
  model::member::SpProperty property;
  model::member::I4 id = 0;
  if (model::member::ReadSpUserArea(editor.soil, property, model::member::recordFigure(editor.soil, copy),
                                    model::member::kFoundation, id) != 0)
    return std::nullopt;
  const auto& footing = property.current<model::member::SpFoundationInf>();
  int index = -1;
  const auto list = model::member::spSectionList(model::member::kFoundation);
  if (!list || !model::member::SpListSearch(editor.data, model::member::kFoundation, editor.curFlr,
                                            footing.Sect.KindCode, footing.Sect.Symbol, index) ||
      index < 0)
    return std::nullopt;
  const auto& entries = editor.data.sections[static_cast<std::size_t>(*list)];
  if (static_cast<std::size_t>(index) >= entries.size()) return std::nullopt;
  return SoilFootingShape{entries[static_cast<std::size_t>(index)], footing.Point.Angle, footing.Point.Reverse == 1};
}

bool drawFootRootPreview(platform::cad::Document& sheet, const SoilFootingShape& footing, const ew::SoilMargins& margins,
                         double textOffset) {
  sheet.remove(sheet.elements());
  const auto& s = footing.entry.sizes;
  auto at = [&](std::size_t i) { return i < s.size() ? s[i] : 0.0; };
  // Footing entries keep A, D, B, E in that order.
  const double x = at(0), y = at(2);
  auto outline = model::member::footingOutline(footing.entry.type, {0, 0}, x, y, at(1), at(3));
  if (!outline || outline->size() < 3) return false;
  const double left = -(x / 2 + margins[0]), right = x / 2 + margins[1];
  const double bottom = -(y / 2 + margins[3]), top = y / 2 + margins[2];
  std::vector<Point> root{{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  struct Label {
    Point at;
    const char* text;
  };
  std::vector<Label> labels{{{left - textOffset, 0}, "①"},
                            {{0, top + textOffset}, "③"},
                            {{right + textOffset, 0}, "②"},
                            {{0, bottom - textOffset}, "④"}};
  // Placed as the footing is: mirrored first, then turned about the origin.
  const bool turn = std::fabs(footing.angle) > 1 || footing.reversed;
  const double a = footing.angle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
  auto place = [&](Point p) {
    if (!turn) return p;
    if (footing.reversed) p.x = -p.x;
    return Point{p.x * c - p.y * sn, p.x * sn + p.y * c};
  };
  for (auto& p : *outline) p = place(p);
  for (auto& p : root) p = place(p);
  sheet.pushAttr();
  auto& attr = sheet.attributes();
  attr.lineType = 1;
  bool ok = sheet.addPoly(*outline, true) != 0;
  attr.lineType = 2;
  ok = ok && sheet.addPoly(root, true) != 0;
  attr.textAngle = 0;
  attr.textHeight = attr.textWidth = 2 * textOffset;
  attr.textPosition = 4;
  for (const auto& l : labels) ok = ok && sheet.addText(place(l.at), l.text) != 0;
  sheet.popAttr();
  if (!ok) sheet.remove(sheet.elements());
  return ok;
}

}  // namespace planeditor::properties::earthwork
