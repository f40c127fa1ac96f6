#include "planeditor/model/reference/outline_trace.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/reference/conversion_tables.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::model::reference {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// The pick box of the search at a free end, and the gap up to which an end still meets the
// crossing of the extended lines.
constexpr double kEndPickBox = 5;
constexpr double kExtensionGap = 15;

class Tracer {
 public:
  Tracer(EditorContext& context, std::vector<Outline>& outlines) : c_(context), outlines_(outlines) {}

  // One level of the walk at element no; true when it ended without failure.
  bool trace(ElementNo no, int depth) {
    const bool ok = step(no, depth);
    chain_.clear();
    return ok;
  }
  void start() { closed_ = false; }

 private:
  bool step(ElementNo no, int depth) {
    Document& ref = c_.reference;
    const Element* e = ref.element(no);
    if (!e || depth > kMaxChain) return false;
    Point p1{}, p2{};
    switch (e->type) {
      case ElementType::Circle:
        if (e->points.empty() || !finitePoint(e->points[0]) || !(e->radius > 0) || !std::isfinite(e->radius))
          return false;
        outlines_.push_back({{}, true, e->points[0], e->radius});
        return true;
      case ElementType::Line:
        if (e->points.size() != 2) return false;
        p1 = e->points[0], p2 = e->points[1];
        break;
      case ElementType::Polygon: {
        if (e->points.size() < 2) return false;
        p1 = e->points.front(), p2 = e->points.back();
        const auto area = geom::areaOfElement(*e);
        if (area && area->area > 0 && std::isfinite(area->area)) {
          Outline o;
          o.points = e->points;
          if (!(o.points.front() == o.points.back())) o.points.push_back(o.points.front());
          outlines_.push_back(std::move(o));
          return true;
        }
        break;
      }
      default: break;
    }
    if (!finitePoint(p1) || !finitePoint(p2)) return false;
    Point free = p1;
    if (chain_.empty()) {
      closed_ = false;
    } else {
      const Element* last = ref.element(chain_.back());
      if (!last) return false;
      const auto x = geom::intersectElements(*e, *last);
      if (!x.drawn.empty()) {
        const Point x1 = x.drawn.front();
        free = geom::dist(x1, p1) < geom::dist(x1, p2) ? p2 : p1;
      } else if (!x.extended.empty()) {
        const Point x2 = x.extended.front();
        const double d1 = geom::dist(x2, p1), d2 = geom::dist(x2, p2);
        if (d1 < kExtensionGap || d2 < kExtensionGap) free = d1 < d2 ? p2 : p1;
      } else if (overlaps(*e, *last)) {
        return true;
      }
    }
    chain_.push_back(no);
    if (!setMaskFromElm(c_, *e)) return false;
    const std::vector<ElementNo> found = maskedHitsAt(ref, free, kEndPickBox);
    if (found.empty()) return false;
    for (const ElementNo f : found) {
      if (std::find(chain_.begin(), chain_.end(), f) != chain_.end()) {
        if (f == chain_.front() && chain_.size() >= 3) return close();
      } else if (!trace(f, depth + 1)) {
        return false;
      }
      if (closed_) return true;
    }
    return false;
  }

  // Two lines along one another: their crossing is no corner.
  static bool overlaps(const Element& a, const Element& b) {
    if (a.type != ElementType::Line || b.type != ElementType::Line) return false;
    if (geom::chkParaPerp(a.points[0], a.points[1], b.points[0], b.points[1]) != 0) return false;
    return geom::segmentDistance(b.points[0], b.points[1], a.points[0]) < 1 ||
           geom::segmentDistance(b.points[0], b.points[1], a.points[1]) < 1;
  }

  static std::pair<Point, Point> endsOf(const Element& e) {
    if (e.points.empty()) return {};
    return {e.points.front(), e.points.back()};
  }

  // The corners are the ends of the chain's elements, not their crossings.
  bool close() {
    Document& ref = c_.reference;
    const Element* e0 = ref.element(chain_[0]);
    const Element* e1 = ref.element(chain_[1]);
    if (!e0 || !e1) return false;
    const auto [a1, a2] = endsOf(*e0);
    const auto x = geom::intersectElements(*e0, *e1);
    Point v0 = a1;
    if (!x.drawn.empty() || !x.extended.empty()) {
      const Point at = !x.drawn.empty() ? x.drawn.front() : x.extended.front();
      v0 = geom::dist(at, a1) > geom::dist(at, a2) ? a2 : a1;
    }
    Outline o;
    o.points.push_back(v0);
    for (std::size_t j = 1; j < chain_.size(); ++j) {
      const Element* ej = ref.element(chain_[j]);
      if (!ej) return false;
      const auto [p1, p2] = endsOf(*ej);
      const Point prev = o.points.back();
      o.points.push_back(geom::dist(p1, prev) < geom::dist(p2, prev) ? p2 : p1);
    }
    o.points.push_back(v0);
    for (const Point& p : o.points)
      if (!finitePoint(p)) return false;
    outlines_.push_back(std::move(o));
    closed_ = true;
    return true;
  }

  EditorContext& c_;
  std::vector<Outline>& outlines_;
  std::vector<ElementNo> chain_;
  bool closed_ = false;
};

}  // namespace

Point outlineCentre(const Outline& o) {
  if (o.circle) return o.centre;
  std::span<const Point> pts(o.points);
  if (pts.size() > 1 && pts.front() == pts.back()) pts = pts.first(pts.size() - 1);
  return geom::gravityPoint(pts);
}

bool insideOutline(const Outline& o, Point p) {
  if (o.circle) return geom::dist(o.centre, p) < o.radius;
  return geom::pointInPoly(p, o.points);
}

platform::cad::Rect outlineBox(const Outline& o) {
  if (o.circle) return {o.centre.x - o.radius, o.centre.y - o.radius, o.centre.x + o.radius, o.centre.y + o.radius};
  platform::cad::Rect r{o.points.front().x, o.points.front().y, o.points.front().x, o.points.front().y};
  for (const Point& p : o.points)
    r = {std::min(r.x1, p.x), std::min(r.y1, p.y), std::max(r.x2, p.x), std::max(r.y2, p.y)};
  return r;
}

void removeNested(std::vector<Outline>& outlines) {
  BoxIndex index;
  for (std::size_t i = 0; i < outlines.size(); ++i) index.add(static_cast<int>(i), outlineBox(outlines[i]));
  std::vector<bool> gone(outlines.size(), false);
  for (std::size_t k = 0; k < outlines.size(); ++k) {
    if (gone[k]) continue;
    const Point centre = outlineCentre(outlines[k]);
    for (const int j : index.query({centre.x, centre.y, centre.x, centre.y})) {
      const auto uj = static_cast<std::size_t>(j);
      if (uj == k || gone[uj]) continue;
      if (insideOutline(outlines[uj], centre)) {
        gone[uj] = true;
        break;
      }
    }
  }
  std::vector<Outline> kept;
  for (std::size_t i = 0; i < outlines.size(); ++i)
    if (!gone[i]) kept.push_back(std::move(outlines[i]));
  outlines = std::move(kept);
}

namespace {

// The element runs along a side of the figure: its ends are two neighbouring corners.
bool sideOf(const Element& e, const Outline& o) {
  if (o.circle || e.points.size() < 2 || (e.type != ElementType::Line && e.type != ElementType::Polygon)) return false;
  const Point a = e.points.front(), b = e.points.back();
  for (std::size_t i = 0; i + 1 < o.points.size(); ++i) {
    const Point p = o.points[i], q = o.points[i + 1];
    if ((geom::dist(a, p) < 1 && geom::dist(b, q) < 1) || (geom::dist(a, q) < 1 && geom::dist(b, p) < 1)) return true;
  }
  return false;
}

}  // namespace

std::vector<Outline> collectOutlines(EditorContext& context, const std::vector<ElementNo>& picked, int* overLimit) {
  std::vector<Outline> outlines;
  Tracer tracer(context, outlines);
  BoxIndex index;
  std::size_t indexed = 0;
  for (std::size_t i = 0; i < picked.size(); ++i) {
    if (static_cast<int>(outlines.size()) >= kMaxOutlines) {
      if (overLimit) *overLimit += static_cast<int>(picked.size() - i);
      break;
    }
    for (; indexed < outlines.size(); ++indexed) index.add(static_cast<int>(indexed), outlineBox(outlines[indexed]));
    const Element* e = context.reference.element(picked[i]);
    if (!e) continue;
    // A side of a figure found already is not walked again; every other element is (the
    // repeats this still gives are dropped below).
    const auto box = platform::cad::extentOf(*e);
    bool known = false;
    if (box)
      for (const int k : index.query(*box))
        if (sideOf(*e, outlines[static_cast<std::size_t>(k)])) {
          known = true;
          break;
        }
    if (known) continue;
    tracer.start();
    tracer.trace(picked[i], 0);
  }
  removeNested(outlines);
  return outlines;
}

}  // namespace planeditor::model::reference
