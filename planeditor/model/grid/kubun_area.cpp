#include "planeditor/model/grid/kubun_area.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

bool same(double a, double b) { return std::abs(a - b) < 1; }
bool samePoint(Point a, Point b) { return same(a.x, b.x) && same(a.y, b.y); }
Point middle(Point a, Point b) { return geom::angPos(a, geom::getVectAngle(a, b), geom::dist(a, b) / 2); }
Point at(const KubunLine& e) { return {e.posX, e.posY}; }

// The boundaries of the cell around v along one axis, from the crossings' coordinates.
std::pair<double, double> cellBounds(const std::vector<double>& crossings, double v) {
  std::optional<double> lower;
  for (const double c : crossings)
    if (c < v && (!lower || v - c < v - *lower)) lower = c;
  double lo = lower.value_or(0);
  if (v < 0) lo = v - 9999;
  std::optional<double> upper;
  for (const double c : crossings)
    if (c > lo && (!upper || c - lo < *upper - lo)) upper = c;
  double hi = upper.value_or(0);
  if (!(lo < hi)) hi = lo + 10000;
  return {lo, hi};
}

}  // namespace

std::optional<int> findKubun(const std::vector<KubunLine>& table, int floor, Point p) {
  std::vector<double> xs, ys;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KubunLine& e = table[i];
    if (e.floorIdx != floor) continue;
    if (samePoint(at(e), p)) return static_cast<int>(i);
    if (e.axis == kKubunCrossing) xs.push_back(e.posX), ys.push_back(e.posY);
  }
  const auto [x0, x1] = cellBounds(xs, p.x);
  const auto [y0, y1] = cellBounds(ys, p.y);
  const bool acrossX = same(p.x, x0) || same(p.x, x1);
  const bool acrossY = !acrossX && (same(p.y, y0) || same(p.y, y1));
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KubunLine& e = table[i];
    if (e.floorIdx != floor) continue;
    const bool onLine = e.axis == kKubunSegment || e.axis == kKubunEndPiece;
    const bool inCell = e.axis == kKubunCell || e.axis == kKubunOuterCell;
    if (acrossX ? onLine && same(e.posX, p.x) && e.posY > y0 && e.posY < y1
        : acrossY ? onLine && same(e.posY, p.y) && e.posX > x0 && e.posX < x1
                  : inCell && e.posX > x0 && e.posX < x1 && e.posY > y0 && e.posY < y1)
      return static_cast<int>(i);
  }
  return std::nullopt;
}

std::string kubunString(const std::vector<KubunLine>& table, int floor, Point p) {
  const auto found = findKubun(table, floor, p);
  return found ? table[static_cast<std::size_t>(*found)].text : kKubunDefault;
}

void addKubunPoint(std::vector<KubunLine>& table, int floor, Point p, int type) {
  if (findKubun(table, floor, p)) return;
  KubunLine e;
  e.floorIdx = static_cast<std::int16_t>(floor);
  e.axis = static_cast<std::int16_t>(type);
  e.posX = p.x;
  e.posY = p.y;
  e.text = kKubunDefault;
  table.push_back(std::move(e));
}

bool makeKubunArea(GridOps& plan, int floor, std::vector<KubunLine>& table) {
  platform::cad::Document& doc = plan.active();
  const auto add = [&](Point p, int type) { addKubunPoint(table, floor, p, type); };
  // The grid lines in the drawing's order.
  std::vector<ElementNo> lines;
  for (const ElementNo no : doc.layerElements(plan.gridLayer()))
    if (const Element* e = doc.element(no); e && e->type == ElementType::Line)
      if (const auto info = plan.getBlineInf(no); info && (info->kind == kXLine || info->kind == kYLine))
        lines.push_back(no);
  std::vector<Point> recorded;
  for (const ElementNo no : lines) {
    const auto points = plan.getCrospOnBline(no, false);
    if (!points) return false;
    std::vector<Point> used;
    for (const PointOnLine& p : *points) {
      const auto c = plan.getCrospInf(p.point);
      if (!c) return false;
      if (c->pointClass != kClassGridCross) continue;
      const Point q{c->x, c->y};
      if (std::none_of(recorded.begin(), recorded.end(), [&](Point r) { return geom::dist(r, q) < 1; })) {
        add(q, kKubunCrossing);
        recorded.push_back(q);
      }
      if (!used.empty()) add(middle(used.back(), q), kKubunSegment);
      used.push_back(q);
    }
    if (used.empty()) continue;
    const Element* e = doc.element(no);
    const Point s = e->points[0], t = e->points[1];
    const Point f = used.front(), l = used.back();
    const bool lastNearer = geom::dist(s, f) > geom::dist(s, l);
    add(middle(s, lastNearer ? l : f), kKubunEndPiece);
    add(middle(t, lastNearer ? f : l), kKubunEndPiece);
  }
  // Inner cells: the segments of the lines along X, column by column.
  std::vector<double> columns;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KubunLine e = table[i];
    if (e.floorIdx != floor || e.axis != kKubunSegment) continue;
    const auto through = plan.getBlineAtPoint(at(e));
    if (!through || !through->yLine) continue;
    if (std::any_of(columns.begin(), columns.end(), [&](double x) { return same(x, e.posX); })) continue;
    columns.push_back(e.posX);
    std::vector<Point> group;
    for (const KubunLine& o : table)
      if (o.floorIdx == floor && o.axis == kKubunSegment && same(o.posX, e.posX)) group.push_back(at(o));
    std::stable_sort(group.begin(), group.end(), [](Point a, Point b) { return a.y < b.y; });
    for (std::size_t k = 1; k < group.size(); ++k) add(middle(group[k - 1], group[k]), kKubunCell);
  }
  // Outer cells: the end pieces of the lines of one kind in a row.
  struct Through {
    int kind = 0, id = 0;
  };
  const auto lineThrough = [&](Point p) -> std::optional<Through> {
    const auto through = plan.getBlineAtPoint(p);
    if (!through) return std::nullopt;
    const ElementNo line = through->xLine ? through->xLine : through->yLine;
    const auto info = line ? plan.getBlineInf(line) : std::nullopt;
    if (!info) return std::nullopt;
    return Through{info->kind, info->id};
  };
  std::vector<Point> grouped;
  std::vector<std::pair<Point, Point>> rows;
  const auto isGrouped = [&](Point p) {
    return std::any_of(grouped.begin(), grouped.end(), [&](Point g) { return samePoint(g, p); });
  };
  for (std::size_t i = 0; i < table.size(); ++i) {
    const KubunLine e = table[i];
    if (e.floorIdx != floor || e.axis != kKubunEndPiece || isGrouped(at(e))) continue;
    const auto own = lineThrough(at(e));
    if (!own) continue;
    std::vector<Point> group{at(e)};
    for (std::size_t k = 0; k < table.size(); ++k) {
      const KubunLine o = table[k];
      if (k == i || o.floorIdx != floor || o.axis != kKubunEndPiece) continue;
      const bool row = own->kind == kXLine ? same(o.posY, e.posY) : same(o.posX, e.posX);
      if (!row) continue;
      const auto other = lineThrough(at(o));
      if (other && other->kind == own->kind && other->id != own->id) group.push_back(at(o));
    }
    for (const Point p : group) grouped.push_back(p);
    std::stable_sort(group.begin(), group.end(),
                     [&](Point a, Point b) { return own->kind == kXLine ? a.x < b.x : a.y < b.y; });
    for (std::size_t k = 1; k < group.size(); ++k) add(middle(group[k - 1], group[k]), kKubunOuterCell);
    if (group.size() >= 2) rows.emplace_back(group[0], group[1]);
  }
  // The corners, where the rows cross.
  std::vector<Point> corners;
  for (std::size_t a = 0; a < rows.size() && corners.size() < 4; ++a)
    for (std::size_t b = 0; b < rows.size() && corners.size() < 4; ++b) {
      if (a == b) continue;
      const auto cross = geom::lineIntersection(rows[a].first, rows[a].second, rows[b].first, rows[b].second);
      if (!cross) continue;
      if (std::any_of(corners.begin(), corners.end(), [&](Point p) { return samePoint(p, *cross); })) continue;
      corners.push_back(*cross);
      add(*cross, kKubunOuterCell);
    }
  return true;
}

bool remakeKubunArea(GridOps& plan) {
  std::vector<int> floors;
  for (const KubunLine& e : plan.model().kubun)
    if (std::find(floors.begin(), floors.end(), e.floorIdx) == floors.end()) floors.push_back(e.floorIdx);
  std::vector<KubunLine> table;
  // A storey whose build fails keeps what it appended; the next storey is built all the same.
  for (const int floor : floors) makeKubunArea(plan, floor, table);
  plan.model().kubun = std::move(table);
  return true;
}

}  // namespace planeditor::model::grid
