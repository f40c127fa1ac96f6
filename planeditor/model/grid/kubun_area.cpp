/*
 * Divides a storey's plan into areas along the grid lines and keeps a text for each place in a
 * table of KubunLine entries. makeKubunArea() derives the places in stages: crossings, segments
 * and end pieces, inner cells, outer cells, corners. Later stages read entries that earlier ones
 * appended, so their order matters. A new place is added only if KubunSearch finds no entry that
 * already decides it. remakeKubunArea() runs the build again for the storeys in the table and can
 * carry the old texts over by position.
 */
#include "planeditor/model/grid/kubun_area.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// The limit is strict: values exactly 1 apart are different.
bool same(double a, double b) { return std::abs(a - b) < 1; }
bool samePoint(Point a, Point b) { return same(a.x, b.x) && same(a.y, b.y); }
Point middle(Point a, Point b) { return geom::angPos(a, geom::getVectAngle(a, b), geom::dist(a, b) / 2); }
Point at(const KubunLine& e) { return {e.posX, e.posY}; }

// The entries of one storey found quickly: by their point, the crossings' coordinates (the cell
// boundaries), the line entries by X and by Y and the cell entries by X. A build keeps it in
// step with the table it appends to.
class KubunSearch {
 public:
  // Holds a reference to the table and stores indices, not pointers, so the table may grow and
  // reallocate. It must outlive the search, and each appended entry has to be passed to note().
  KubunSearch(const std::vector<KubunLine>& table, int floor) : table_(table), floor_(floor) {
    for (std::size_t i = 0; i < table.size(); ++i) note(i);
  }
  void note(std::size_t i) {
    const KubunLine& e = table_[i];
    if (e.floorIdx != floor_) return;
    byPoint_[key(e.posX, e.posY)].push_back(i);
    // Crossings alone set the cell boundaries; the other kinds are filed by where they lie between
    // them.
    if (e.axis == kKubunCrossing) xs_.insert(e.posX), ys_.insert(e.posY);
    if (e.axis == kKubunSegment || e.axis == kKubunEndPiece) lineByX_.emplace(e.posX, i), lineByY_.emplace(e.posY, i);
    if (e.axis == kKubunCell || e.axis == kKubunOuterCell) cellByX_.emplace(e.posX, i);
  }
  // The first entry in table order that decides the point.
  std::optional<int> find(Point p) const {
    std::optional<std::size_t> best;
    const auto take = [&](std::size_t i) {
      if (!best || i < *best) best = i;
    };
    // An entry at the point itself.
    const auto [kx, ky] = key(p.x, p.y);
    // Two values less than 1 apart have whole parts at most 1 apart, as 4.9 and 5.8 do, so the
    // nine neighbouring keys cover every candidate. samePoint() then decides exactly.
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy)
        if (const auto found = byPoint_.find({kx + dx, ky + dy}); found != byPoint_.end())
          for (const std::size_t i : found->second)
            if (samePoint(at(table_[i]), p)) take(i);
    // An entry at the point wins over one that merely shares its cell or segment, even if that one
    // comes earlier in the table.
    if (best) return static_cast<int>(*best);
    const auto [x0, x1] = bounds(xs_, p.x);
    const auto [y0, y1] = bounds(ys_, p.y);
    // Entries whose key lies within 1 of v.
    const auto near = [&](const std::multimap<double, std::size_t>& by, double v, auto&& fits) {
      for (auto it = by.upper_bound(v - 1); it != by.end() && it->first < v + 1; ++it)
        if (same(it->first, v) && fits(table_[it->second])) take(it->second);
    };
    // A point on a vertical boundary is decided by a line entry at the same X between the same two
    // Y boundaries, one on a horizontal boundary likewise with the axes exchanged. Any other point
    // lies inside a cell and is decided by a cell entry there.
    if (same(p.x, x0) || same(p.x, x1)) {
      near(lineByX_, p.x, [&](const KubunLine& e) { return e.posY > y0 && e.posY < y1; });
    } else if (same(p.y, y0) || same(p.y, y1)) {
      near(lineByY_, p.y, [&](const KubunLine& e) { return e.posX > x0 && e.posX < x1; });
    } else {
      for (auto it = cellByX_.upper_bound(x0); it != cellByX_.end() && it->first < x1; ++it)
        if (const KubunLine& e = table_[it->second]; e.posY > y0 && e.posY < y1) take(it->second);
    }
    if (!best) return std::nullopt;
    return static_cast<int>(*best);
  }

 private:
  using Key = std::pair<std::int64_t, std::int64_t>;
  static Key key(double x, double y) {
    return {static_cast<std::int64_t>(std::floor(x)), static_cast<std::int64_t>(std::floor(y))};
  }
  // The cell around v along one axis: from the nearest crossing below (v − 9999 below 0, 0 when
  // none) to the nearest above that (10000 further when none).
  static std::pair<double, double> bounds(const std::multiset<double>& crossings, double v) {
    double lo = 0;
    // The search takes the crossing strictly below v. With crossings at 1000 and 6000, v = 3000
    // gives 1000 to 6000, and so does v = 6000, which find() then recognises as lying on the upper
    // boundary. For v = 7000 the cell runs from 6000 to 16000.
    if (auto it = crossings.lower_bound(v); it != crossings.begin()) lo = *std::prev(it);
    if (v < 0) lo = v - 9999;
    const auto up = crossings.upper_bound(lo);
    double hi = up == crossings.end() ? 0 : *up;
    if (!(lo < hi)) hi = lo + 10000;
    return {lo, hi};
  }
  const std::vector<KubunLine>& table_;
  int floor_;
  std::map<Key, std::vector<std::size_t>> byPoint_;
  std::multiset<double> xs_, ys_;
  std::multimap<double, std::size_t> lineByX_, lineByY_, cellByX_;
};

}  // namespace

// Indexes the whole table for a single query; makeKubunArea() keeps one search for its many
// look-ups instead.
std::optional<int> findKubun(const std::vector<KubunLine>& table, int floor, Point p) {
  return KubunSearch(table, floor).find(p);
}

std::string kubunString(const std::vector<KubunLine>& table, int floor, Point p) {
  const auto found = findKubun(table, floor, p);
  return found ? table[static_cast<std::size_t>(*found)].text : kKubunDefault;
}

namespace {

void append(std::vector<KubunLine>& table, int floor, Point p, int type) {
  KubunLine e;
  e.floorIdx = static_cast<std::int16_t>(floor);
  e.axis = static_cast<std::int16_t>(type);
  e.posX = p.x;
  e.posY = p.y;
  e.text = std::string(kKubunDefault);  // built, not assigned: GCC 12 warns falsely on the assignment
  table.push_back(std::move(e));
}

}  // namespace

// Reads the record that writeKubunLabel() stores: the text with its closing zero, then type, floor
// and the two coordinates. Returns nothing when the element is missing, the text has no end or the
// area is too short.
std::optional<KubunLabel> readKubunLabel(const platform::cad::Document& d, ElementNo label) {
  const Element* e = d.element(label);
  if (!e) return std::nullopt;
  const platform::cad::ByteArea& area = d.userArea(label);
  const auto end = std::find(area.bytes().begin(), area.bytes().end(), std::uint8_t{0});
  if (end == area.bytes().end()) return std::nullopt;
  KubunLabel out;
  out.text = area.text(0);
  if (out.text.empty() && end != area.bytes().begin()) return std::nullopt;  // bytes that are no CP932
  // The numbers follow the text, so their offsets depend on its length. A text slot of 5 bytes
  // gives n = 2: type at 5, floor at 7, x at 9, y at 17, and the area must have at least 25 bytes.
  const int n = (textSlotSize(out.text) - 1) / 2;
  if (area.size() < static_cast<std::size_t>(2 * n + 21)) return std::nullopt;
  out.type = area.i2(2 * n + 1);
  out.floor = area.i2(2 * n + 3);
  out.x = area.r8(2 * n + 5);
  out.y = area.r8(2 * n + 13);
  return out;
}

bool writeKubunLabel(platform::cad::Document& d, ElementNo label, const KubunLabel& entry) {
  if (!d.element(label)) return false;
  // The same arithmetic as in readKubunLabel(); the two must change together.
  const int n = (textSlotSize(entry.text) - 1) / 2;
  platform::cad::ByteArea area;
  if (!area.setText(0, entry.text) || !area.setI2(2 * n + 1, entry.type) || !area.setI2(2 * n + 3, entry.floor) ||
      !area.setR8(2 * n + 5, entry.x) || !area.setR8(2 * n + 13, entry.y))
    return false;
  return d.setUserArea(label, std::move(area));
}

namespace {

// The label of a point on the label drawing's crossing layer; 0 when it has none.
ElementNo drawLabel(platform::cad::Document& d, int floor, Point p, int type, const std::string& text) {
  const auto layer = d.layerInfo(kCrossLayer);
  if (!layer) return 0;
  // The text attributes are changed for this one label; popAttr() brings the previous ones back
  // before any return.
  d.pushAttr();
  auto& attr = d.attributes();
  attr.textColor = 31;
  attr.textHeight = 200;
  const ElementNo no = d.addText(p, text);
  d.popAttr();
  if (!no) return 0;
  d.setLayer(no, layer->number);
  // A label that cannot take its record is removed again, so no text remains without one.
  if (!writeKubunLabel(d, no, {text, static_cast<std::int16_t>(type), static_cast<std::int16_t>(floor), p.x, p.y})) {
    d.remove({no});
    return 0;
  }
  return no;
}

}  // namespace

// Adds the point unless an entry already decides it, and draws a label if a label drawing is
// given. The label shows the deciding entry's text, or the default for a new point. The result is
// the label's number, 0 when none was drawn.
ElementNo addKubunPoint(std::vector<KubunLine>& table, int floor, Point p, int type, platform::cad::Document* labels) {
  const auto found = findKubun(table, floor, p);
  if (!found) append(table, floor, p, type);
  if (!labels) return 0;
  return drawLabel(*labels, floor, p, type, found ? table[static_cast<std::size_t>(*found)].text : kKubunDefault);
}

// Appends the places of one storey; entries already in the table stay and keep their text. It
// returns false when the points of a grid line cannot be read, and what was appended before then
// remains.
bool makeKubunArea(GridOps& plan, int floor, std::vector<KubunLine>& table, platform::cad::Document* labels) {
  platform::cad::Document& doc = plan.active();
  KubunSearch search(table, floor);
  const auto add = [&](Point p, int type) {
    const auto found = search.find(p);
    if (!found) {
      append(table, floor, p, type);
      // The search must learn of the entry at once, or a later point of the same place would be
      // added a second time.
      search.note(table.size() - 1);
    }
    if (labels) drawLabel(*labels, floor, p, type, found ? table[static_cast<std::size_t>(*found)].text : kKubunDefault);
  };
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
      // A crossing turns up on both of its lines. The table is guarded by the search, but without
      // this list its label would be drawn twice.
      if (std::none_of(recorded.begin(), recorded.end(), [&](Point r) { return geom::dist(r, q) < 1; })) {
        add(q, kKubunCrossing);
        recorded.push_back(q);
      }
      // Joins each crossing with the one before it on the line, in the order getCrospOnBline()
      // gives them.
      if (!used.empty()) add(middle(used.back(), q), kKubunSegment);
      used.push_back(q);
    }
    if (used.empty()) continue;
    const Element* e = doc.element(no);
    const Point s = e->points[0], t = e->points[1];
    const Point f = used.front(), l = used.back();
    // The points may run against the line's direction. For a line from 0 to 10000 with crossings
    // listed as 8000, 2000, the start is nearer to the last one, so the end pieces lie at 1000 and
    // 9000.
    const bool lastNearer = geom::dist(s, f) > geom::dist(s, l);
    add(middle(s, lastNearer ? l : f), kKubunEndPiece);
    add(middle(t, lastNearer ? f : l), kKubunEndPiece);
  }
  // Inner cells: the segments of the lines along X, column by column.
  std::multimap<double, std::size_t> segments;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].floorIdx == floor && table[i].axis == kKubunSegment) segments.emplace(table[i].posX, i);
  std::set<double> columns;
  const auto within = [](const auto& sorted, double v) {
    // The first value above v - 1 is the only one that needs testing, because the container is
    // sorted.
    auto it = sorted.upper_bound(v - 1);
    return it != sorted.end() && same(*it, v);
  };
  for (std::size_t i = 0, n = table.size(); i < n; ++i) {
    // A copy, because add() appends to the table and may move its entries. The bound n is fixed
    // beforehand, so cells appended here are not visited.
    const KubunLine e = table[i];
    if (e.floorIdx != floor || e.axis != kKubunSegment) continue;
    const auto through = plan.getBlineAtPoint(at(e));
    // A column is handled once, at its first segment on a Y line; later segments with the same X
    // are passed over.
    if (!through || !through->yLine || within(columns, e.posX)) continue;
    columns.insert(e.posX);
    std::vector<std::size_t> members;
    for (auto it = segments.upper_bound(e.posX - 1); it != segments.end() && it->first < e.posX + 1; ++it)
      if (same(it->first, e.posX)) members.push_back(it->second);
    std::sort(members.begin(), members.end());
    std::vector<Point> group;
    for (const std::size_t k : members) group.push_back(at(table[k]));
    // Table order is set up first and the sort by Y is stable, so segments at equal Y keep that
    // order.
    std::stable_sort(group.begin(), group.end(), [](Point a, Point b) { return a.y < b.y; });
    // Segments at Y 0, 4000 and 9000 in one column give cells at Y 2000 and 6500.
    for (std::size_t k = 1; k < group.size(); ++k) add(middle(group[k - 1], group[k]), kKubunCell);
  }
  // Outer cells: the end pieces of the lines of one kind in a row.
  struct Through {
    int kind = 0, id = 0;
  };
  const auto lineThrough = [&](Point p) -> std::optional<Through> {
    const auto through = plan.getBlineAtPoint(p);
    if (!through) return std::nullopt;
    // If both an X and a Y line pass through the point, the X line is taken.
    const ElementNo line = through->xLine ? through->xLine : through->yLine;
    const auto info = line ? plan.getBlineInf(line) : std::nullopt;
    if (!info) return std::nullopt;
    return Through{info->kind, info->id};
  };
  // The end pieces with the line through each, in table order (the rows add no end pieces).
  struct EndPiece {
    Point p;
    std::optional<Through> line;
  };
  std::vector<EndPiece> pieces;
  for (const KubunLine& e : table)
    if (e.floorIdx == floor && e.axis == kKubunEndPiece) pieces.push_back({at(e), lineThrough(at(e))});
  std::vector<Point> grouped;
  std::vector<std::pair<Point, Point>> rows;
  const auto isGrouped = [&](Point p) {
    return std::any_of(grouped.begin(), grouped.end(), [&](Point g) { return samePoint(g, p); });
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const EndPiece& e = pieces[i];
    if (isGrouped(e.p) || !e.line) continue;
    const Through own = *e.line;
    std::vector<Point> group{e.p};
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const EndPiece& o = pieces[k];
      if (k == i || !o.line) continue;
      // End pieces of X lines form a row when they share their Y, those of Y lines when they share
      // their X. Pieces of the same line are left out by the id test.
      const bool row = own.kind == kXLine ? same(o.p.y, e.p.y) : same(o.p.x, e.p.x);
      if (row && o.line->kind == own.kind && o.line->id != own.id) group.push_back(o.p);
    }
    // Marks the whole row as done, so its other pieces do not start it again.
    for (const Point p : group) grouped.push_back(p);
    std::stable_sort(group.begin(), group.end(),
                     [&](Point a, Point b) { return own.kind == kXLine ? a.x < b.x : a.y < b.y; });
    // X lines with end pieces at X 0, 5000 and 9000 in one row give outer cells at X 2500 and
    // 7000.
    for (std::size_t k = 1; k < group.size(); ++k) add(middle(group[k - 1], group[k]), kKubunOuterCell);
    // Two points are enough to fix the row's direction for the corners; a single end piece gives
    // no row.
    if (group.size() >= 2) rows.emplace_back(group[0], group[1]);
  }
  // The corners, where the rows cross.
  std::vector<Point> corners;
  for (std::size_t a = 0; a < rows.size() && corners.size() < 4; ++a)
    for (std::size_t b = 0; b < rows.size() && corners.size() < 4; ++b) {
      if (a == b) continue;
      const auto cross = geom::lineIntersection(rows[a].first, rows[a].second, rows[b].first, rows[b].second);
      if (!cross) continue;
      // Each pair of rows comes up in both orders, so the second time its crossing is already
      // known.
      if (std::any_of(corners.begin(), corners.end(), [&](Point p) { return samePoint(p, *cross); })) continue;
      corners.push_back(*cross);
      add(*cross, kKubunOuterCell);
    }
  return true;
}

// Gives the place an old entry has after one span changed its width by d. With before 1000, from
// 5000 and d 600, a point at 5000 goes to 5600, a middle at 3000 to 3300, and one at 1000 stays.
// The margin of 0.5 lets points slightly off the line count as on it.
Point movedKubunPoint(const KubunLine& entry, const KubunSpanMove& move) {
  Point p = at(entry);
  double& v = move.alongX ? p.x : p.y;
  // The grid moves on the rising side of the line: the points on it go with it, the middles of
  // the span lie well inside it.
  if (v > move.from - 0.5) v += move.d;
  else if (v > move.before + 0.5) v += move.d / 2;
  return p;
}

// Builds a new table beside the old one and then replaces it. Only storeys that have an entry in
// the old table are built, so an empty table stays empty. With keep set, texts pass to new entries
// of the same storey and kind at the same place.
bool remakeKubunArea(GridOps& plan, bool keep, const std::optional<KubunSpanMove>& move) {
  const std::vector<KubunLine>& old = plan.model().kubun;
  std::vector<int> floors;
  for (const KubunLine& e : old)
    if (std::find(floors.begin(), floors.end(), e.floorIdx) == floors.end()) floors.push_back(e.floorIdx);
  std::vector<KubunLine> table;
  // A storey whose build fails keeps what it appended; the next storey is built all the same.
  for (const int floor : floors) makeKubunArea(plan, floor, table);
  if (keep) {
    // The old entries by storey, kind and the whole millimetres of their (moved) place.
    using Key = std::tuple<int, int, std::int64_t, std::int64_t>;
    // The pointers lead into the old table, which must therefore stay untouched until the texts
    // are copied.
    std::map<Key, std::vector<std::pair<Point, const KubunLine*>>> places;
    for (const KubunLine& e : old) {
      const Point p = move ? movedKubunPoint(e, *move) : at(e);
      places[{e.floorIdx, e.axis, static_cast<std::int64_t>(std::floor(p.x)), static_cast<std::int64_t>(std::floor(p.y))}]
          .emplace_back(p, &e);
    }
    for (KubunLine& e : table) {
      // Neighbouring keys are searched as in KubunSearch::find(), since a shift of less than 1 can
      // change the whole part.
      const auto kx = static_cast<std::int64_t>(std::floor(e.posX)), ky = static_cast<std::int64_t>(std::floor(e.posY));
      const KubunLine* found = nullptr;
      for (std::int64_t dx = -1; dx <= 1 && !found; ++dx)
        for (std::int64_t dy = -1; dy <= 1 && !found; ++dy)
          if (const auto it = places.find({e.floorIdx, e.axis, kx + dx, ky + dy}); it != places.end())
            for (const auto& [p, entry] : it->second)
              if (samePoint(p, at(e))) {
                found = entry;
                break;
              }
      // An entry without a counterpart keeps the default text it was built with.
      if (found) e.text = found->text;
    }
  }
  plan.model().kubun = std::move(table);
  return true;
}

}  // namespace planeditor::model::grid
