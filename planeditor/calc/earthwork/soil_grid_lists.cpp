/*
 * Turns the drawing's grid intersections and grid lines into two ordered lists, and names places
 * by the grid lines around them. makeSoilGridLists reads, labels and orders the intersections
 * first, then the lines, whose points are stored as indices into the ordered intersections;
 * swapping those steps would break the indices. Data that cannot be read or ordered fails the
 * whole, so a caller gets complete lists or none. The label functions work on brackets, pairs of
 * line indices with -1 for no line. SoilLinesThrough turns the finished lists round to tell which
 * lines pass a point.
 */
#include "planeditor/calc/earthwork/soil_grid_lists.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>

#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

const std::string* nameAt(const std::vector<std::string>& names, int i) {
  return i >= 0 && i < static_cast<int>(names.size()) ? &names[static_cast<std::size_t>(i)] : nullptr;
}

std::string name(const std::vector<std::string>& names, int i) {
  const std::string* n = nameAt(names, i);
  return n ? *n : std::string();
}

// Holds when both directions have a lower line and neither is past the last line, which a bracket
// shows by lo equal to hi. A point lying on a line, such as {2, -1}, counts as inside; {-1, 0} and
// {3, 3} do not.
bool inside(const SoilCrospInf& c) {
  return c.xb.lo >= 0 && c.yb.lo >= 0 && c.xb.lo != c.xb.hi && c.yb.lo != c.yb.hi;
}

// Repeated selection passes: the entry nothing precedes, by the key's first value and, for
// values within the tolerance, by the second.
template <class T>
std::vector<T> selectionOrder(std::vector<T> items, const std::function<std::pair<double, double>(const T&)>& key) {
  // The tolerance of 1 is not transitive: 0 ties with 0.8 and 0.8 with 1.6, yet 0 precedes 1.6.
  // std::sort needs a consistent ordering and cannot take such a comparison, so the best entry is
  // picked anew on each pass, at quadratic cost.
  std::vector<T> out;
  out.reserve(items.size());
  while (!items.empty()) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < items.size(); ++i) {
      const auto [a1, a2] = key(items[i]);
      const auto [b1, b2] = key(items[best]);
      // Keys (1000, 500) and (1000.6, 200) tie on the first value, so the second entry wins by
      // 200. On a full tie the earlier entry stays, because only a strictly smaller key replaces
      // it.
      if (a1 < b1 - 1 || (std::abs(a1 - b1) <= 1 && a2 < b2)) best = i;
    }
    out.push_back(std::move(items[best]));
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(best));
  }
  return out;
}

}  // namespace

// With the names X1, X2, X3, {1, -1} lies on a line and gives X2, {-1, 0} lies before the first
// and gives X1<-, {2, 2} lies past the last and gives X3->, and {0, 1} lies between and gives
// X1-X2. Y uses - and + as its marks. An index without a name, or {-1, -1}, gives none.
std::optional<std::string> bracketLabel(const GridBracket& b, const std::vector<std::string>& names, bool x) {
  const auto n = [&](int i) { return nameAt(names, i); };
  if (b.lo >= 0 && b.hi < 0) {
    if (!n(b.lo)) return std::nullopt;
    return *n(b.lo);
  }
  if (b.lo < 0 && b.hi >= 0) {
    if (!n(b.hi)) return std::nullopt;
    return *n(b.hi) + (x ? "<-" : "-");
  }
  // This test has to come before the next one, which {2, 2} would also pass, to be labelled X3-X3.
  if (b.lo >= 0 && b.lo == b.hi) {
    if (!n(b.lo)) return std::nullopt;
    return *n(b.lo) + (x ? "->" : "+");
  }
  if (b.lo >= 0 && b.hi >= 0) {
    if (!n(b.lo) || !n(b.hi)) return std::nullopt;
    return *n(b.lo) + "-" + *n(b.hi);
  }
  return std::nullopt;
}

namespace {

// One direction of a line member's label; outside is set when the label marks a place beyond
// the grid.
std::string lineLabel(const GridBracket& s, const GridBracket& e, bool sFirst, const std::string& sLabel,
                      const std::vector<std::string>& names, bool x, bool& outside) {
  // l is the end with the smaller coordinate and r the other, so the label runs upwards whichever
  // way the member was drawn.
  const GridBracket& l = sFirst ? s : e;
  const GridBracket& r = sFirst ? e : s;
  const char* before = x ? "<-" : "-";
  const char* beyond = x ? "->" : "+";
  // Ends in the same bracket share one label; the place is beyond the grid when there is no lower
  // line or lo equals hi.
  if (s == e) {
    if (l.lo < 0 || r.lo == r.hi) outside = true;
    return sLabel;
  }
  // Adds the far end: its own line when it lies on one, else the upper line of its bracket, so the
  // label covers every bay touched. Ends at {0, 1} and {1, 2} give X1-X3; a far end at {2, 2}
  // gives X1-X3->.
  const auto tail = [&](std::string head) {
    if (r.lo == r.hi) {
      outside = true;
      return head + "-" + name(names, r.hi) + beyond;
    }
    if (r.hi < 0) return head + "-" + name(names, r.lo);
    return head + "-" + name(names, r.hi);
  };
  // The mark stays ahead of the joining dash, so {-1, 0} to {1, -1} reads X1<--X2.
  if (l.lo < 0) {
    outside = true;
    return tail(name(names, l.hi) + before);
  }
  if (l.lo == l.hi) {
    outside = true;
    return name(names, l.lo) + beyond;
  }
  return tail(name(names, l.lo));
}

}  // namespace

// positionType is 0 along a Y grid line, 1 along an X grid line, 2 for other lines and 3 when such
// a line has a label beyond the grid in either direction. The ends are ordered separately in x and
// y, so a falling diagonal takes s as the near end in one and e in the other.
SoilLabels lineMemberLabels(const SoilCrospInf& s, const SoilCrospInf& e, int lineKind,
                            const std::vector<std::string>& xNames, const std::vector<std::string>& yNames) {
  SoilLabels out;
  out.positionType = lineKind == model::grid::kYLine ? 0 : lineKind == model::grid::kXLine ? 1 : 2;
  bool outside = false;
  out.x = lineLabel(s.xb, e.xb, s.x <= e.x, s.xLabel, xNames, true, outside);
  out.y = lineLabel(s.yb, e.yb, s.y <= e.y, s.yLabel, yNames, false, outside);
  if (out.positionType == 2 && outside) out.positionType = 3;
  return out;
}

// Needs the lines as orderBlines leaves them, Y grid lines first and X grid lines next, because
// the two runs are counted off from the front. Gives none when a run is missing or when the box
// overruns both outer lines of a direction.
std::optional<SoilLabels> areaLabels(double xmin, double ymin, double xmax, double ymax,
                                     const std::vector<SoilBlineInf>& lines) {
  std::size_t ny = 0;
  while (ny < lines.size() && lines[ny].kind == model::grid::kYLine) ++ny;
  if (ny == 0 || ny == lines.size()) return std::nullopt;
  std::size_t nx = 0;
  while (ny + nx < lines.size() && lines[ny + nx].kind == model::grid::kXLine) ++nx;
  // The lines of a direction as they lie in the list: Y from 0, X from ny; read in place, each
  // call copies no name.
  struct Run {
    const std::vector<SoilBlineInf>& lines;
    std::size_t first, count;
    bool y;
    double at(int i) const {
      const SoilBlineInf& l = lines[first + static_cast<std::size_t>(i)];
      return y ? l.y1 : l.x1;
    }
    std::string name(int i) const {
      return i >= 0 && i < static_cast<int>(count) ? lines[first + static_cast<std::size_t>(i)].name : std::string();
    }
  };
  // lo is the last line at or before the box's low side, hi the first later line at or past its
  // high side, -1 where there is none; positions must rise along the run. Lines at 0, 6000 and
  // 12000 give {0, 1} for a box from 500 to 5500 and {1, -1} for one from 7000 to 13000.
  const auto bracket = [](const Run& v, double lo, double hi) {
    int a0 = -1;
    for (int i = 0; i < static_cast<int>(v.count); ++i)
      if (v.at(i) <= lo) a0 = i;
    int a1 = -1;
    for (int i = a0 + 1; i < static_cast<int>(v.count); ++i)
      if (v.at(i) >= hi) {
        a1 = i;
        break;
      }
    return GridBracket{a0, a1};
  };
  const Run yn{lines, 0, ny, true}, xn{lines, ny, nx, false};
  const GridBracket a = bracket(yn, ymin, ymax);
  if (a.lo < 0 && a.hi < 0) return std::nullopt;
  const GridBracket b = bracket(xn, xmin, xmax);
  if (b.lo < 0 && b.hi < 0) return std::nullopt;
  SoilLabels out;
  // An overrun is marked at the outer line it passes. With Y1 to Y3, {-1, 1} gives Y1--Y2, {1, -1}
  // gives Y2-Y3+ and {2, -1} gives Y3+.
  const auto label = [&out](const GridBracket& g, const Run& n, const char* before, const char* beyond,
                            std::string& text) {
    const int last = static_cast<int>(n.count) - 1;
    if (g.lo == g.hi) {
      text = n.name(g.lo);
      out.positionType = 2;
    } else if (g.lo < 0) {
      text = n.name(0) + before;
      if (g.hi != 0) text += "-" + n.name(g.hi);
      out.positionType = 1;
    } else if (g.hi < 0) {
      text = n.name(g.lo);
      if (g.lo != last) text += "-" + n.name(last);
      text += beyond;
      out.positionType = 1;
    } else {
      // positionType is left alone here, so an overrun found in Y still stands after X is
      // labelled.
      text = n.name(g.lo) + "-" + n.name(g.hi);
    }
  };
  label(a, yn, "-", "+", out.y);
  label(b, xn, "<-", "->", out.x);
  return out;
}

// Grid crossings come first, Y line by Y line with X rising within each. Then come the X-only and
// Y-only points that lie on a grid line, the other points inside the grid, and the rest, each of
// these groups by y and then x.
std::optional<std::vector<SoilCrospInf>> orderCrosps(const std::vector<SoilCrospInf>& read, std::size_t xCount,
                                                    std::size_t yCount) {
  std::vector<const SoilCrospInf*> a;
  std::vector<SoilCrospInf> b, c, d;
  for (const SoilCrospInf& p : read) {
    if (p.pointKind == model::grid::kClassGridCross && p.pointFlag == model::grid::kLinkGrid)
      a.push_back(&p);
    else if ((p.pointKind == model::grid::kClassXOnly || p.pointKind == model::grid::kClassYOnly) &&
             (p.xb.hi == -1 || p.yb.hi == -1) && inside(p))
      b.push_back(p);
    else if (inside(p))
      c.push_back(p);
    else
      d.push_back(p);
  }
  std::vector<SoilCrospInf> out;
  out.reserve(read.size());
  // The first grid point read of each (Y, X) line pair, in grid order.
  std::map<std::pair<int, int>, const SoilCrospInf*> firstAt;
  for (const SoilCrospInf* p : a) firstAt.emplace(std::pair{p->yb.lo, p->xb.lo}, p);
  for (std::size_t j = 0; j < yCount; ++j)
    for (std::size_t i = 0; i < xCount; ++i)
      if (const auto it = firstAt.find({static_cast<int>(j), static_cast<int>(i)}); it != firstAt.end())
        out.push_back(*it->second);
  const std::function<std::pair<double, double>(const SoilCrospInf&)> byYX = [](const SoilCrospInf& p) {
    return std::make_pair(p.y, p.x);
  };
  for (auto* group : {&b, &c, &d})
    for (SoilCrospInf& p : selectionOrder(std::move(*group), byYX)) out.push_back(std::move(p));
  // A second crossing on the same line pair, or one whose indices fall outside the counts, is not
  // copied above. The sizes then differ and the list is refused, so no point goes missing
  // unnoticed.
  if (out.size() != read.size()) return std::nullopt;
  return out;
}

// The result runs Y grid lines, X grid lines, auxiliary lines along X, along Y, arcs and two-point
// lines; areaLabels depends on the first two standing in front. Grid lines follow the order of
// their definitions, the others their position.
std::optional<std::vector<SoilBlineInf>> orderBlines(const std::vector<SoilBlineInf>& read,
                                                     const model::grid::GridModel& grid) {
  std::vector<SoilBlineInf> out;
  out.reserve(read.size());
  // A kind must have as many lines as definitions, and each definition takes the first line within
  // 1 of its position. One at 6000 takes a line at 6000.4 but not at 6002; left unmatched, it
  // makes out too short for the size check at the end.
  const auto gridLines = [&](int kind, const std::vector<model::grid::BlineEntry>& defined, bool byY) {
    const auto count = std::count_if(read.begin(), read.end(), [kind](const SoilBlineInf& l) { return l.kind == kind; });
    if (count != static_cast<std::ptrdiff_t>(defined.size())) return false;
    for (const model::grid::BlineEntry& def : defined)
      for (const SoilBlineInf& l : read)
        if (l.kind == kind && std::abs((byY ? l.y1 : l.x1) - def.position) <= 1) {
          out.push_back(l);
          break;
        }
    return true;
  };
  if (!gridLines(model::grid::kYLine, grid.y, true) || !gridLines(model::grid::kXLine, grid.x, false))
    return std::nullopt;
  const auto kindOrdered = [&](int kind, bool yFirst) {
    std::vector<SoilBlineInf> of;
    for (const SoilBlineInf& l : read)
      if (l.kind == kind) of.push_back(l);
    // Arcs are ordered by their first intersection, which makeSoilGridLists stores in x1 and y1.
    const std::function<std::pair<double, double>(const SoilBlineInf&)> key = [yFirst](const SoilBlineInf& l) {
      return yFirst ? std::make_pair(l.y1, l.x1) : std::make_pair(l.x1, l.y1);
    };
    for (SoilBlineInf& l : selectionOrder(std::move(of), key)) out.push_back(std::move(l));
  };
  // A kind that the passes below do not order refuses the whole list instead of dropping the line
  // from it.
  for (const SoilBlineInf& l : read)
    if (l.kind < model::grid::kYLine || l.kind == 0 || l.kind == model::grid::kPoint || l.kind > model::grid::kAuxArc)
      return std::nullopt;
  kindOrdered(model::grid::kAuxAlongX, true);
  kindOrdered(model::grid::kAuxAlongY, false);
  kindOrdered(model::grid::kAuxArc, true);
  kindOrdered(model::grid::kAuxTwoPoint, true);
  if (out.size() != read.size()) return std::nullopt;
  return out;
}

SoilLinesThrough::SoilLinesThrough(const SoilGridLists& grid) : grid_(grid), through_(grid.crosps.size()) {
  for (std::size_t li = 0; li < grid.blines.size(); ++li) {
    const std::vector<int>& points = grid.blines[li].points;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const int p = points[i];
      if (p < 0 || static_cast<std::size_t>(p) >= through_.size()) continue;
      std::vector<On>& lines = through_[static_cast<std::size_t>(p)];
      // A point met again on the same line keeps its first place.
      if (lines.empty() || lines.back().line != static_cast<int>(li)) lines.push_back({static_cast<int>(li), static_cast<int>(i)});
    }
  }
}

const std::vector<SoilLinesThrough::On>& SoilLinesThrough::at(int point) const {
  static const std::vector<On> none;
  return point >= 0 && static_cast<std::size_t>(point) < through_.size() ? through_[static_cast<std::size_t>(point)] : none;
}

// A listed point is answered from the few lines passing it, without searching the line's own
// points. The result is -1 when the point is not on the line.
int SoilLinesThrough::position(int line, int point) const {
  if (point >= 0 && static_cast<std::size_t>(point) < through_.size()) {
    for (const On& on : through_[static_cast<std::size_t>(point)])
      if (on.line == line) return on.position;
    return -1;
  }
  // A point outside the list (-1) may still stand among a line's points as one not listed.
  if (line < 0 || static_cast<std::size_t>(line) >= grid_.blines.size()) return -1;
  const std::vector<int>& points = grid_.blines[static_cast<std::size_t>(line)].points;
  const auto it = std::find(points.begin(), points.end(), point);
  return it == points.end() ? -1 : static_cast<int>(it - points.begin());
}

std::optional<SoilGridLists> makeSoilGridLists(const platform::cad::Document& soil, const model::grid::GridOps& ops,
                                               const model::grid::GridModel& grid, std::string* reason) {
  const auto fail = [reason](const char* why) -> std::optional<SoilGridLists> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  SoilGridLists lists;
  for (const auto& l : grid.x) lists.xNames.push_back(l.name);
  for (const auto& l : grid.y) lists.yNames.push_back(l.name);
  const auto crossLayer = soil.layerInfo(model::kCrossLayer);
  if (!crossLayer) return fail("通り芯交点層がありません");
  std::vector<SoilCrospInf> read;
  for (const ElementNo no : soil.layerElements(crossLayer->number)) {
    const Element* e = soil.element(no);
    if (!e || e->type != ElementType::Point) continue;
    const auto info = ops.getCrospInf(no);
    if (!info) return fail("交点情報を読めません");
    SoilCrospInf c;
    c.element = no;
    c.id = info->id;
    c.x = info->x;
    c.y = info->y;
    c.pointKind = info->pointClass;
    c.pointFlag = info->link;
    c.xb = {info->xIndex, info->xIndex2};
    c.yb = {info->yIndex, info->yIndex2};
    // Labelling needs the name lists filled above. A point with no grid line in one direction has
    // no label there, and that ends the reading.
    const auto xl = bracketLabel(c.xb, lists.xNames, true);
    const auto yl = bracketLabel(c.yb, lists.yNames, false);
    if (!xl || !yl) return fail("通り芯の無い方向に交点があります");
    c.xLabel = *xl;
    c.yLabel = *yl;
    read.push_back(std::move(c));
  }
  if (read.empty()) return fail("交点がありません");
  auto crosps = orderCrosps(read, grid.x.size(), grid.y.size());
  if (!crosps) return fail("交点を並べられません");
  lists.crosps = std::move(*crosps);

  const auto gridLayer = soil.layerInfo(model::kGridLayer);
  const auto auxLayer = soil.layerInfo(model::kAuxLayer);
  if (!gridLayer || !auxLayer) return fail("通り芯層がありません");
  std::vector<SoilBlineInf> lines;
  // Each intersection's place in the list by its element (the first, should two share one).
  std::unordered_map<ElementNo, int> crospAt;
  // Built from the ordered list, since the lines must keep final positions and not the order of
  // reading.
  for (std::size_t i = 0; i < lists.crosps.size(); ++i) crospAt.emplace(lists.crosps[i].element, static_cast<int>(i));
  // Read once for all lines: each line looks only at the points in its box.
  const model::grid::CrospPlaces places = ops.crospPlaces();
  for (const int layer : {gridLayer->number, auxLayer->number}) {
    for (const ElementNo no : soil.layerElements(layer)) {
      const Element* e = soil.element(no);
      if (!e || (e->type != ElementType::Line && e->type != ElementType::Arc)) continue;
      const auto info = ops.getBlineInf(no);
      if (!info || info->id == 0) return fail("通り芯情報を読めません");
      const auto on = ops.getCrospOnBline(no, false, places);
      if (!on) return fail("通り芯上の交点を読めません");
      SoilBlineInf l;
      l.kind = info->kind;
      l.id = info->id;
      l.element = no;
      l.figure = e;
      l.name = info->name;
      l.points.reserve(on->size());
      l.places.reserve(on->size());
      for (const auto& p : *on) {
        // points and places grow in step so that one index serves both; a point missing from the
        // list takes -1 and a default place to keep them aligned.
        const auto it = crospAt.find(p.point);
        l.points.push_back(it == crospAt.end() ? -1 : it->second);
        l.places.push_back(it == crospAt.end() ? Point{} : Point{lists.crosps[static_cast<std::size_t>(it->second)].x,
                                                                  lists.crosps[static_cast<std::size_t>(it->second)].y});
      }
      if (l.kind == model::grid::kAuxArc) {
        if (e->points.empty()) return fail("円弧を読めません");
        l.cx = e->points[0].x;
        l.cy = e->points[0].y;
        l.radius = e->radius;
        l.startAngle = e->startAngle;
        l.endAngle = e->endAngle;
        // An arc's ends are taken from its first and last intersections, while its drawn sweep is
        // kept in the angles. An arc without intersections leaves x1 to y2 at their initial
        // values.
        if (!on->empty()) {
          const Element* first = soil.element(on->front().point);
          const Element* last = soil.element(on->back().point);
          if (!first || !last || first->points.empty() || last->points.empty()) return fail("円弧を読めません");
          l.x1 = first->points[0].x;
          l.y1 = first->points[0].y;
          l.x2 = last->points[0].x;
          l.y2 = last->points[0].y;
        }
      } else {
        if (e->points.size() < 2) return fail("通り芯を読めません");
        l.x1 = e->points[0].x;
        l.y1 = e->points[0].y;
        l.x2 = e->points[1].x;
        l.y2 = e->points[1].y;
        l.angle = platform::cad::geom::vectAngleDeg(l.x2 - l.x1, l.y2 - l.y1);
      }
      lines.push_back(std::move(l));
    }
  }
  if (lines.empty()) return fail("通り芯がありません");
  auto ordered = orderBlines(lines, grid);
  if (!ordered) return fail("通り芯を並べられません");
  lists.blines = std::move(*ordered);
  // Has to follow the final ordering, because the index stores list positions.
  lists.indexLines();
  return lists;
}

// Builds entries of kind, id and list position, sorted for the binary search in lineOf. Call it
// again whenever blines is reordered or its ids change: lineOf compares only the counts and would
// go on using old positions.
void SoilGridLists::indexLines() {
  lineIds.clear();
  lineIds.reserve(blines.size());
  for (std::size_t i = 0; i < blines.size(); ++i) lineIds.push_back({blines[i].kind, blines[i].id, static_cast<int>(i)});
  // Stable: of a kind and id met twice the first stays first.
  std::stable_sort(lineIds.begin(), lineIds.end(),
                   [](const auto& a, const auto& b) { return a[0] != b[0] ? a[0] < b[0] : a[1] < b[1]; });
}

// Scans the lines while no index of matching size exists. Both ways give the first line of a
// repeated kind and id, as lower_bound stops at the front of equal entries; -1 means there is
// none.
int SoilGridLists::lineOf(int kind, int id) const {
  if (lineIds.size() != blines.size()) {
    for (std::size_t i = 0; i < blines.size(); ++i)
      if (blines[i].kind == kind && blines[i].id == id) return static_cast<int>(i);
    return -1;
  }
  const auto it = std::lower_bound(lineIds.begin(), lineIds.end(), std::array<int, 2>{kind, id},
                                   [](const std::array<int, 3>& a, const std::array<int, 2>& k) {
                                     return a[0] != k[0] ? a[0] < k[0] : a[1] < k[1];
                                   });
  return it != lineIds.end() && (*it)[0] == kind && (*it)[1] == id ? (*it)[2] : -1;
}

}  // namespace planeditor::calc::earthwork
