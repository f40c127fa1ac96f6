#include "planeditor/calc/earthwork/plow_calc.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/slab_soil_calc.h"
#include "planeditor/calc/earthwork/soil_outline_check.h"
#include "planeditor/calc/kind_calculation.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/sections.h"
#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

namespace geom = platform::cad::geom;
namespace mm = model::member;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Polygon;

namespace {

using Interval = std::pair<double, double>;

// Where the horizontal line at y lies inside the polygon, as intervals of x, put in out; xs is
// room for the crossings (both kept by the caller from line to line: a skimming's chords are
// many, and so are the cutters they are cut by).
void inside(const Polygon& poly, double y, std::vector<double>& xs, std::vector<Interval>& out) {
  xs.clear();
  out.clear();
  const std::size_t n = poly.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point& a = poly[i];
    const Point& b = poly[(i + 1) % n];
    if ((a.y <= y) == (b.y <= y)) continue;
    xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) out.push_back({xs[i], xs[i + 1]});
}

// from less the interval c, put in out.
void cut(const std::vector<Interval>& from, const Interval& c, std::vector<Interval>& out) {
  out.clear();
  for (const Interval& i : from) {
    if (c.second <= i.first || c.first >= i.second) {
      out.push_back(i);
      continue;
    }
    if (c.first > i.first) out.push_back({i.first, c.first});
    if (c.second < i.second) out.push_back({c.second, i.second});
  }
}

Polygon open(Polygon p) {
  if (p.size() > 1 && geom::dist(p.front(), p.back()) < 1e-9) p.pop_back();
  return p;
}

}  // namespace

double longestChord(const Polygon& outline, const std::vector<Polygon>& cutters) {
  const auto moved = platform::cad::polygonOffset({open(outline)}, -10);
  // Each cutter opened once, not once a chord.
  std::vector<Polygon> opened;
  opened.reserve(cutters.size());
  for (const Polygon& c : cutters) opened.push_back(open(c));
  std::vector<double> xs;
  std::vector<Interval> left, cutter, rest;
  double best = -1;
  for (const Polygon& poly : moved) {
    if (geom::polyArea(poly) <= 0) continue;
    double lo = INFINITY, hi = -INFINITY;
    for (const Point& p : poly) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    std::vector<double> ys;
    for (double y = lo + 200; y < hi; y += 200) ys.push_back(y);
    if (ys.empty()) ys.push_back((lo + hi) / 2);
    for (const double y : ys) {
      inside(poly, y, xs, left);
      for (const Polygon& c : opened) {
        inside(c, y, xs, cutter);
        for (const Interval& i : cutter) {
          cut(left, i, rest);
          left.swap(rest);
        }
      }
      for (const Interval& i : left)
        if (i.second - i.first >= 1) best = std::max(best, i.second - i.first);
    }
  }
  return best;
}

namespace {

bool isRootKind(int kind) { return kind >= ew::kSoilFootRoot && kind <= ew::kSoilSmallBeamRoot; }

platform::cad::Rect boxOf(const Polygon& p) {
  platform::cad::Rect b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Point& q : p) b.x1 = std::min(b.x1, q.x), b.y1 = std::min(b.y1, q.y), b.x2 = std::max(b.x2, q.x), b.y2 = std::max(b.y2, q.y);
  return b;
}

}  // namespace

// A skimming is cut by the roots and adjoins the parts that lie over it: only parts whose box
// meets its own can do either, so each part's outline is read once and its box put on a grid.
struct SoilPartOutlines::Part {
  int kind = 0;
  const std::string* group = nullptr;
  // As the drawing gives it: a root's as its floor's roots hold it, another's read here.
  const Polygon* held = nullptr;
  Polygon read;
  const Polygon& outline() const { return held ? *held : read; }
};

SoilPartOutlines::SoilPartOutlines(const SoilCalcModel& model, const SoilCalcFloor& floor) {
  if (!model.soil) return;
  // The floor's roots, read once for the skimmings' net areas (the drawing's index holds every
  // floor's figures). A root that holds a point of the floor reaches no further right of it than
  // the widest root of the floor is wide: the search for a root holding a skimming wholly need
  // not look further (unbounded, it walks the whole floor for every skimming).
  if (floor.layerRoots && model.holdsWalk())
    roots_ = floor.layerRoots;
  else if (const auto layer = model.soil->layerInfo(soilCalcLayerName(floor.index)))
    roots_ = std::make_shared<const ew::SoilLayerRoots>(*model.soil, layer->number);
  if (roots_) reach_ = roots_->widest() + 1000;
  std::vector<std::pair<std::size_t, platform::cad::Rect>> boxes;
  for (const SoilCalcEntry& e : floor.entries) {
    if (!ew::isSoilPartKind(e.kind) || e.kind == ew::kSoilPlow) continue;
    // A root's outline as its floor's roots read it.
    const Polygon* held = roots_ && isRootKind(e.kind) ? roots_->outline(e.group) : nullptr;
    Part part{e.kind, &e.group, held, held ? Polygon() : ew::soilPartOutline(*model.soil, e.group)};
    // A part without an outline neither cuts nor crosses anything.
    if (part.outline().empty()) continue;
    const platform::cad::Rect box = boxOf(part.outline());
    if (std::isnan(box.x1) || std::isnan(box.y1) || std::isnan(box.x2) || std::isnan(box.y2)) continue;
    boxes.push_back({parts_.size(), box});
    parts_.push_back(std::move(part));
  }
  grid_ = platform::cad::BoxGrid(std::move(boxes), 5000);
}

SoilPartOutlines::~SoilPartOutlines() = default;

double SoilPartOutlines::netArea(const std::string& ownGroup, const Polygon& outline) const {
  return roots_ ? roots_->netArea(ownGroup, outline, reach_) : 0;
}

std::vector<const SoilPartOutlines::Part*> SoilPartOutlines::near(const platform::cad::Rect& box) const {
  std::vector<const Part*> out;
  for (const std::size_t i : grid_.query(box)) out.push_back(&parts_[i]);
  return out;
}

namespace {

// The parts (not the member copies, which share the layer) that cross the skimming's four lines.
std::optional<PlowLengths> adjoining(const SoilCalcModel& model, const SoilPartOutlines& parts, const SoilMemberEntry& plow,
                                     const Polygon& outline) {
  if (plow.root->plow().outlineType >= 2) return std::nullopt;
  std::vector<std::pair<Point, Point>> sides;
  for (const Element* e : model.shapesOf(plow.shape, plow.group))
    if (e->type == ElementType::Line && e->points.size() >= 2) sides.push_back({e->points[0], e->points[1]});
  if (sides.size() != 4) return std::nullopt;
  double x1 = INFINITY, y1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY;
  for (const auto& [a, b] : sides)
    for (const Point& p : {a, b}) x1 = std::min(x1, p.x), y1 = std::min(y1, p.y), x2 = std::max(x2, p.x), y2 = std::max(y2, p.y);
  PlowLengths out;
  out.x = x2 - x1 + 1.8;
  out.y = y2 - y1 + 1.8;
  std::vector<std::pair<int, Polygon>> crossing;
  for (const SoilPartOutlines::Part* part : parts.near({x1, y1, x2, y2})) {
    if (*part->group == plow.group) continue;
    // The part's outline opened (as open gives it), read in place: most parts near do not cross.
    const Polygon& other = part->outline();
    const std::size_t n = other.size() > 1 && geom::dist(other.front(), other.back()) < 1e-9 ? other.size() - 1 : other.size();
    bool crosses = false;
    for (std::size_t i = 0; i < n && !crosses; ++i)
      for (const auto& [a, b] : sides)
        if (geom::segmentIntersection(a, b, other[i], other[(i + 1) % n])) {
          crosses = true;
          break;
        }
    if (crosses) crossing.push_back({part->kind, open(other)});
  }
  if (crossing.empty()) return std::nullopt;
  const auto overlap = [](const Polygon& a, const Polygon& b) -> std::optional<std::pair<double, double>> {
    const auto r = platform::cad::polygonBoolean({a}, {b}, platform::cad::BooleanOp::Intersection);
    double lx = INFINITY, ly = INFINITY, hx = -INFINITY, hy = -INFINITY;
    for (const Polygon& p : r)
      for (const Point& q : p) lx = std::min(lx, q.x), ly = std::min(ly, q.y), hx = std::max(hx, q.x), hy = std::max(hy, q.y);
    if (r.empty()) return std::nullopt;
    return std::make_pair(geom::roundOff(hx - lx, 0), geom::roundOff(hy - ly, 0));
  };
  // Five of a family keep the chord lengths whatever the overlaps give.
  int roots = 0, others = 0;
  for (const auto& c : crossing) (c.first == ew::kSoilFootRoot || c.first == ew::kSoilAreaFootRoot ? roots : others)++;
  if (roots >= 5 || others >= 5) return std::nullopt;
  // Two parts whose boxes lie apart (by more than the polygon operations' rounding) have no
  // overlap: only the others are intersected.
  std::vector<platform::cad::Rect> boxes;
  boxes.reserve(crossing.size());
  for (const auto& c : crossing) boxes.push_back(boxOf(c.second));
  const auto apart = [](const platform::cad::Rect& a, const platform::cad::Rect& b) {
    constexpr double kGap = 0.01;
    return a.x2 + kGap < b.x1 || b.x2 + kGap < a.x1 || a.y2 + kGap < b.y1 || b.y2 + kGap < a.y1;
  };
  for (std::size_t i = 0; i < crossing.size(); ++i)
    for (std::size_t j = i + 1; j < crossing.size(); ++j)
      if (!apart(boxes[i], boxes[j]) && overlap(crossing[i].second, crossing[j].second)) return std::nullopt;
  const Polygon opened = open(outline);
  for (const auto& [kind, other] : crossing) {
    const auto size = overlap(opened, other);
    out.adjoin.push_back({kind, size ? size->first : 0, size ? size->second : 0});
  }
  return out;
}

}  // namespace

std::optional<PlowLengths> plowLengths(const SoilCalcModel& model, const SoilCalcFloor& floor, const SoilMemberEntry& plow) {
  return plowLengths(model, floor, SoilPartOutlines(model, floor), plow);
}

std::optional<PlowLengths> plowLengths(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                       const SoilPartOutlines& parts, const SoilMemberEntry& plow) {
  if (!model.soil || !plow.root) return std::nullopt;
  const Polygon outline = chainRootOutline(model, plow.shape, plow.group, ew::kSoilPlow);
  const auto layer = model.soil->layerInfo(soilCalcLayerName(floor.index));
  if (outline.size() < 4 || !layer) return std::nullopt;
  const double area = parts.netArea(plow.group, outline);
  double longest = 0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) longest = std::max(longest, geom::dist(outline[i], outline[i + 1]));
  std::vector<Polygon> cutters;
  for (const SoilPartOutlines::Part* part : parts.near(boxOf(outline)))
    if (isRootKind(part->kind)) cutters.push_back(part->outline());
  double chord = longestChord(outline, cutters);
  if (chord <= 0) chord = longest;
  if (chord <= 0) return std::nullopt;
  PlowLengths out;
  out.x = geom::roundHalfEven(chord);
  out.y = geom::roundHalfEven(area / chord);
  if (auto a = adjoining(model, parts, plow, outline)) return a;
  return out;
}

std::optional<std::string> plowLine(const SoilCalcModel& model, const SoilCalcFloor& floor, const SoilMemberEntry& plow,
                                    std::string* reason) {
  return plowLine(model, floor, SoilPartOutlines(model, floor), plow, reason);
}

std::optional<std::string> plowLine(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                    const SoilPartOutlines& parts, const SoilMemberEntry& plow, std::string* reason) {
  const auto fail = [reason](const char* why) -> std::optional<std::string> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  if (!plow.root || !model.grid) return fail("記録読込不可");
  const ew::SoilPlowInf& r = plow.root->plow();
  SoilOutlineWork work;
  if (!outlineOnGridLines(model, plow, r.outlineType, r.lines, OutlineVariant::Skimming, work))
    return fail("外形が通り芯上にありません");
  const auto lengths = plowLengths(model, floor, parts, plow);
  if (!lengths) return fail("長さを求められません");
  const auto name = [&](int line) {
    return line >= 0 ? model.grid->blines[static_cast<std::size_t>(line)].name : std::string();
  };
  double tf = 0;
  const bool hasFloor = !r.floorKind.empty() && !r.floorSymbol.empty();
  if (hasFloor) {
    const auto i = model.data ? model::spListSearch(*model.data, mm::kFloor, floor.index, r.floorKind, r.floorSymbol)
                              : std::nullopt;
    const model::start::SectionEntry* s = i && *i >= 0 ? sectionAt(*model.data, model::start::kFlrList, *i) : nullptr;
    if (!s) return fail("床断面未登録");
    tf = geom::roundHalfEven(sizeAt(*s, 0));
  }
  double ts = 0;
  if (!r.slabKind.empty() && !r.slabSymbol.empty() && model.data) {
    const auto i = model::spListSearch(*model.data, mm::kBaseFloor, floor.index, r.slabKind, r.slabSymbol);
    if (const model::start::SectionEntry* s = i && *i >= 0 ? sectionAt(*model.data, model::start::kBsFlrList, *i) : nullptr)
      ts = sizeAt(*s, 0);
  }
  const ew::SoilThickInf& t = r.thick;
  const double h = (t.concThk + t.grvThk + t.eSizeThk + tf + ts - r.depth) / 1000;
  const auto pairs = [&](SoilFields& f, bool roots) {
    int written = 0;
    for (const PlowAdjoin& a : lengths->adjoin) {
      const bool root = a.kind == ew::kSoilFootRoot || a.kind == ew::kSoilAreaFootRoot;
      const bool beam = a.kind == ew::kSoilGirderRoot || a.kind == ew::kSoilSmallBeamRoot;
      if ((roots ? root : beam) && written < 4) f.num(a.x).num(a.y), ++written;
    }
    for (; written < 4; ++written) f.add("").add("");
  };
  SoilFields f;
  f.add("0").add("S").add(floor.name).add(r.floorSymbol).add(plow.xLabel).add(plow.yLabel);
  f.add(name(work.left)).add(name(work.right)).add(name(work.lower)).add(name(work.upper));
  f.add(hasFloor ? blankLed(tf) : std::string());
  f.num(r.depth).num(t.concThk).num(t.grvThk).num(t.oSizeThk).num(t.eSizeThk).num(lengths->x).num(lengths->y);
  f.add(blankLed(h));
  pairs(f, true);
  f.add(!lengths->adjoin.empty() ? "2" : r.outlineType != 0 ? "1" : "0");
  f.add(r.slabKind + r.slabSymbol).num(ts).whole(plow.id);
  for (const ew::SoilAdjustRow& a : r.adjust) f.add(a.x).add(a.y).add(a.z);
  pairs(f, false);
  f.whole(r.floorId).whole(r.slabId);
  return f.text();
}

bool plowText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  for (const SoilCalcFloor& floor : model.floors) {
    if (floor.plows.empty()) continue;
    const SoilPartOutlines parts(model, floor);
    for (const SoilMemberEntry& p : floor.plows) {
      std::string reason;
      const auto line = plowLine(model, floor, parts, p, &reason);
      if (!line) {
        skipped.push_back({p.kind, p.id, floor.name, reason});
        continue;
      }
      text += *line + "\r\n";
    }
  }
  return true;
}

}  // namespace planeditor::calc::earthwork
