#pragma once
// Handing the plan 3D scene to a 3D view: every stored plane (its colour, storey, kind, id and
// label), then the grid lines and grid names at level 0 on storey 999. The view is anything with
// Zav3DCtrl's AddPlane, AddLine and AddTextString, so tests hand over to a bare scene.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "planeditor/model/member/soil_kinds.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/views/view3d/plane_store.h"
#include "platform/cad/document.h"
#include "view3d/interaction/handover.h"
#include "view3d/scene/scene.h"

namespace planeditor::views::view3d {

inline constexpr std::uint32_t kRed = 0x000000FF;  // 0x00BBGGRR
inline constexpr std::uint32_t kWhite = 0x00FFFFFF;
inline constexpr int kGridType = 16;
inline constexpr int kNoStorey = 999;

// 0xRRGGBB as the view takes colours, 0x00BBGGRR.
inline std::uint32_t toViewColour(std::uint32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

struct HandOverCount {
  int handed = 0;
  int refused = 0;  // planes the view would not take (fewer than three points, ...)
};

// Which scene is handed over: the earthwork one has no thickening solids, and its ground block
// and excavation parts carry their own colours.
enum class HandOverForm { Plan, Earthwork };

// The kinds whose planes carry their own colour in the earthwork scene: the ground block and
// the excavation parts.
inline bool ownsColour(int kind) {
  namespace mm = ::planeditor::model::member;
  return kind == kGroundKind || (kind >= mm::kSoilFootRoot && kind <= mm::kSoilPlow) || kind == mm::kSoilAllRoot ||
         kind == mm::kSoilSection;
}

// Every plane without a linked plane, storey by storey upwards. A thickening solid goes red
// with a blank label of size 0, a thickened face with its label in red; both leave the closing
// point out.
template <class View>
HandOverCount Show3DViewOGL(View& view, const PlaneStore& store, const std::function<std::uint32_t(int, int)>& colourOf,
                            HandOverForm form = HandOverForm::Plan) {
  const bool earthwork = form == HandOverForm::Earthwork;
  HandOverCount out;
  for (const int floor : store.GetFloorAry(false)) {
    for (const SpPlaneInf& p : store.GetFloorPlanes(floor)) {
      if (p.linkPlane != 0) continue;
      std::vector<::view3d::scene::Point3> points;
      points.reserve(static_cast<std::size_t>(p.count()));
      for (int j = 0; j < p.count(); ++j) points.push_back(p.point(j));
      const auto o = ::view3d::interaction::toViewOutline(points, p.normal);
      const bool solid = !earthwork && p.plusSolid == 1, marked = !solid && p.plusMarker == 1;
      const std::uint32_t colour = solid                                    ? kRed
                                   : earthwork && !marked && ownsColour(p.kind) ? p.colour
                                                                                : colourOf(p.kind, p.listIdx);
      const int count = solid || marked ? p.count() - 1 : p.count();
      const std::uint32_t textColour = solid || marked ? kRed : kWhite;
      const double size = solid ? 0.0 : 6.0;
      const std::string text = solid ? std::string(" ") : p.label;
      const auto rc = view.AddPlane(colour, static_cast<std::int16_t>(p.floor), static_cast<std::int16_t>(p.kind), p.id, count,
                                    o.x, o.y, o.z, o.normal, textColour, size, size, text);
      if (rc == 0) ++out.handed;
      else ++out.refused;
    }
  }
  return out;
}

// The height and width of the grid names in the view's units: a thirtieth of the grid's larger
// side, so that they read at the fitted size of a small plan as of a large one, never smaller
// than the plan draws them (its text height, mm) nor larger than 40 (2 m). A fixed 40 stood
// over a small plan's bays and ran off the view.
inline double gridNameSize(double gridSideMm, double planTextHeightMm) {
  constexpr double kLargest = 40.0;
  const double fitted = gridSideMm * ::view3d::scene::kPointScale / 30.0;
  return std::min(kLargest, std::max(fitted, planTextHeightMm * ::view3d::scene::kPointScale));
}

// The grid lines and grid names of the drawing's "通り芯層", at level 0, in palette colour 11 of
// the palette's drawing (the plan's; the drawing itself when none is given).
template <class View>
void AddGridLines(View& view, const platform::cad::Document& plan, const platform::cad::Document* palette = nullptr) {
  const auto layer = plan.layerInfo(model::kGridLayer);
  if (!layer) return;
  const std::uint32_t colour = toViewColour((palette ? *palette : plan).paletteColor(11));
  const double direction[3] = {-1, 1, 0};
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool any = false;
  for (const platform::cad::ElementNo no : plan.layerElements(layer->number)) {
    const platform::cad::Element* e = plan.element(no);
    if (!e) continue;
    if (e->type == platform::cad::ElementType::Line && e->points.size() >= 2) {
      const auto& a = e->points[0];
      const auto& b = e->points[1];
      view.AddLine(colour, kNoStorey, kGridType, 0, a.x, 0, -a.y, b.x, 0, -b.y);
      if (!any) x1 = x2 = a.x, y1 = y2 = a.y, any = true;
      for (const auto& p : {a, b}) x1 = std::min(x1, p.x), x2 = std::max(x2, p.x), y1 = std::min(y1, p.y), y2 = std::max(y2, p.y);
    }
  }
  const double side = std::max(x2 - x1, y2 - y1);
  for (const platform::cad::ElementNo no : plan.layerElements(layer->number)) {
    const platform::cad::Element* e = plan.element(no);
    if (!e || e->type != platform::cad::ElementType::Text || e->points.empty()) continue;
    const double size = gridNameSize(side, e->attr.textHeight);
    view.AddTextString(colour, kNoStorey, kGridType, 0, size, size, e->points[0].x, 0, -e->points[0].y, direction, e->text);
  }
}

}  // namespace planeditor::views::view3d
