#include "planeditor/model/reference/member_convert.h"

#include <cmath>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/reference/footing_shapes.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;
namespace mm = planeditor::model::member;

namespace {

bool finite(double v) { return std::isfinite(v); }

// The grid point the member stands on: the first one inside the figure, else a new free point at
// at; nullopt when none could be made.
struct Standing {
  GridPoint point;
  bool inside = false;
};
std::optional<Standing> standingPoint(EditorContext& context, ConvertTables& tables, const Outline& o, Point at) {
  for (; tables.indexed < tables.grid.size(); ++tables.indexed) {
    const Point p = tables.grid[tables.indexed].at;
    tables.gridIndex.add(static_cast<int>(tables.indexed), {p.x, p.y, p.x, p.y});
  }
  for (const int i : tables.gridIndex.query(outlineBox(o))) {
    const GridPoint& g = tables.grid[static_cast<std::size_t>(i)];
    if (insideOutline(o, g.at)) return Standing{g, true};
  }
  grid::BlineRecord rec;
  rec.endX[0] = at.x;
  rec.endY[0] = at.y;
  rec.pointLink = -1;
  rec.pointClass = 0;
  const auto made = grid::planGridOps(context).makeBline(mm::kPoint, rec);
  if (!made.ok || made.elements[0] == 0) return std::nullopt;
  const auto cross = mm::GetCrospInf(context.plan, made.elements[0]);
  if (!cross || cross->PointNo == 0) return std::nullopt;
  const GridPoint g{cross->ElmNo, cross->PointNo, {cross->X, cross->Y}};
  tables.grid.push_back(g);
  return Standing{g, false};
}

void count(ConvertTally& t, int made, bool undefined) {
  if (made == 0) {
    ++t.made;
    if (undefined) ++t.undefinedMade;
  } else if (made == 1) {
    ++t.occupied;
  } else {
    ++t.failed;
  }
}

const start::SectionEntry* entryOf(const start::StartData& data, int list, int idx) {
  const auto& l = data.sections[static_cast<std::size_t>(list)];
  return idx >= 0 && static_cast<std::size_t>(idx) < l.size() ? &l[static_cast<std::size_t>(idx)] : nullptr;
}

}  // namespace

std::optional<ConvertTables> prepareConvert(const EditorContext& context, int memberKind) {
  auto grid = collectCrosp(context.plan);
  if (!grid) return std::nullopt;
  ConvertTables t;
  t.grid = std::move(*grid);
  t.floorSections = collectFloorSpList(context.data, memberKind, context.curFlr);
  return t;
}

ConvertTally convertFootings(EditorContext& context, const std::vector<ElementNo>& picked, ConvertTables& tables,
                             const ConvertSettings& settings) {
  ConvertTally tally;
  std::vector<Outline> outlines = collectOutlines(context, picked, &tally.overLimit);
  const start::FloorInf* floor = context.currentFloor();
  const std::string level = settings.emptyLevel ? std::string() : footingLevelText(floor ? floor->height : 0);
  for (Outline& o : outlines) {
    if (o.circle) {
      ++tally.unrecognised;
      continue;
    }
    const auto shape = analyseShape(o.points);
    if (!shape) {
      ++tally.unrecognised;
      continue;
    }
    int s = settings.pattern == 2 ? -1 : settings.chosen;
    if (settings.pattern == 0) s = matchSpList(context.data, context.curFlr, o.points, *shape);
    if (s < 0 && settings.noUndefined) {
      ++tally.noSection;
      continue;
    }
    std::optional<start::SectionEntry> undefined;
    ShapeAnalysis used = *shape;
    if (s < 0) {
      undefined = undefinedSection(mm::kFoundation, "F", std::max(shape->a, shape->b), std::min(shape->a, shape->b));
      o.points.assign(shape->rect.begin(), shape->rect.end());
      used.shapeClass = 4;
    }
    const start::SectionEntry* section = undefined ? &*undefined : entryOf(context.data, start::kFootingList, s);
    if (!section) {
      ++tally.failed;
      continue;
    }
    ShapeFit fit;
    fit.centre = geom::gravityPoint(std::span<const Point>(used.rect.data(), 4));
    if (settings.pattern != 1 || undefined) {
      const auto f = fitShapeAngle(*section, o.points, used);
      if (!f) {
        ++tally.failed;
        continue;
      }
      fit = *f;
    }
    if (!finite(fit.angle) || !finitePoint(fit.centre)) {
      ++tally.failed;
      continue;
    }
    const auto standing = standingPoint(context, tables, o, fit.centre);
    if (!standing) {
      ++tally.failed;
      continue;
    }
    mm::SpPutInf put;
    put.Point.PointNo = standing->point.id;
    put.Point.PosX = standing->inside ? fit.centre.x - standing->point.at.x : 0;
    put.Point.PosY = standing->inside ? fit.centre.y - standing->point.at.y : 0;
    put.Point.Angle = fit.angle;
    put.Point.SL = level;
    put.Point.Reverse = fit.mirror ? 1 : 0;
    put.CrossElm = standing->point.element;
    put.ListIdx = static_cast<mm::I2>(undefined ? -999 : s);
    mm::BuildContext build = buildContextOf(context);
    build.sectionOverride = undefined ? &*undefined : nullptr;
    count(tally, mm::MakeSpart(build, mm::kFoundation, put), undefined.has_value());
  }
  return tally;
}

ConvertTally convertColumns(EditorContext& context, const std::vector<ElementNo>& picked, ConvertTables& tables,
                            const ConvertSettings& settings, const SizeWindow& window) {
  ConvertTally tally;
  std::vector<PickedLine> vertical, horizontal;
  std::vector<Outline> outlines;
  for (const ElementNo no : picked) {
    const Element* e = context.reference.element(no);
    if (!e) continue;
    if (e->type == ElementType::Line && e->points.size() == 2) {
      const Point p1 = e->points[0], p2 = e->points[1];
      if (!finitePoint(p1) || !finitePoint(p2)) continue;
      const bool v = std::abs(p1.x - p2.x) < 1;
      (v ? vertical : horizontal).push_back({no, p1, p2, v});
    } else if ((e->type == ElementType::Circle || e->type == ElementType::Arc) && !e->points.empty()) {
      const Point c = e->points[0];
      const double r = e->radius;
      if (!finitePoint(c) || !finite(r) || !(r > 0)) continue;
      Outline o;
      o.circle = true;
      o.centre = c;
      o.radius = r;
      o.points = {{c.x - r, c.y - r}, {c.x - r, c.y + r}, {c.x + r, c.y + r}, {c.x + r, c.y - r}, {c.x - r, c.y - r}};
      outlines.push_back(std::move(o));
    }
  }
  for (Outline& o : findRectOutlines(context, vertical, horizontal, window)) outlines.push_back(std::move(o));
  if (static_cast<int>(outlines.size()) > kMaxOutlines) {
    tally.overLimit += static_cast<int>(outlines.size()) - kMaxOutlines;
    outlines.resize(kMaxOutlines);
  }
  // Of figures that hold one another's centre the first stays.
  BoxIndex index;
  for (std::size_t i = 0; i < outlines.size(); ++i) index.add(static_cast<int>(i), outlineBox(outlines[i]));
  std::vector<bool> gone(outlines.size(), false);
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    if (gone[i]) continue;
    const Point centre = outlineCentre(outlines[i]);
    for (const int k : index.query({centre.x, centre.y, centre.x, centre.y})) {
      const auto uk = static_cast<std::size_t>(k);
      if (uk != i && !gone[uk] && insideOutline(outlines[uk], centre)) gone[uk] = true;
    }
  }
  const auto& list = context.data.sections[start::kPlrList];
  for (std::size_t i = 0; i < outlines.size(); ++i) {
    if (gone[i]) continue;
    const Outline& o = outlines[i];
    const Point p0 = o.points[0], p1 = o.points[1], p2 = o.points[2];
    const double d = [&] {
      const double v = geom::getVectAngle(p1, p0);
      return v - 180 > -1 ? std::abs(v - 180) : v;
    }();
    const double x = d > 1 ? geom::dist(p1, p2) : geom::dist(p0, p1);
    const double y = d > 1 ? geom::dist(p0, p1) : geom::dist(p1, p2);
    int s = settings.pattern == 2 ? -1 : settings.chosen;
    if (settings.pattern == 0) {
      s = -1;
      for (const int idx : tables.floorSections) {
        const start::SectionEntry* e = entryOf(context.data, start::kPlrList, idx);
        if (!e) continue;
        const double s1 = e->sizes.size() > 0 ? e->sizes[0] : 0, s2 = e->sizes.size() > 2 ? e->sizes[2] : 0;
        const bool fits = o.circle ? std::abs(s1 - x) < 1 && e->type == 2
                                   : std::abs(s1 - x) < 1 && std::abs(s2 - y) < 1;
        if (fits) {
          s = idx;
          break;
        }
      }
    }
    if (s < 0 && settings.noUndefined) {
      ++tally.noSection;
      continue;
    }
    std::optional<start::SectionEntry> undefined;
    if (s < 0) undefined = undefinedSection(mm::kPillar, "C", x, y);
    else if (!entryOf(context.data, start::kPlrList, s) || static_cast<std::size_t>(s) >= list.size()) {
      ++tally.failed;
      continue;
    }
    const Point centre = geom::gravityPoint(std::span<const Point>(o.points.data(), 4));
    if (!finitePoint(centre) || !finite(x) || !finite(y)) {
      ++tally.failed;
      continue;
    }
    const auto standing = standingPoint(context, tables, o, centre);
    if (!standing) {
      ++tally.failed;
      continue;
    }
    mm::SpPutInf put;
    put.Point.PointNo = standing->point.id;
    put.Point.PosX = standing->inside ? centre.x - standing->point.at.x : 0;
    put.Point.PosY = standing->inside ? centre.y - standing->point.at.y : 0;
    put.CrossElm = standing->point.element;
    put.ListIdx = static_cast<mm::I2>(undefined ? -999 : s);
    mm::BuildContext build = buildContextOf(context);
    build.sectionOverride = undefined ? &*undefined : nullptr;
    count(tally, mm::MakeSpart(build, mm::kPillar, put), undefined.has_value());
  }
  return tally;
}

}  // namespace planeditor::model::reference
