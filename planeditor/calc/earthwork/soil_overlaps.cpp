#include "planeditor/calc/earthwork/soil_overlaps.h"

#include <algorithm>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

using platform::cad::Point;
using platform::cad::Polygon;
namespace geom = platform::cad::geom;

namespace {

constexpr std::size_t kMaxRegions = 10;

Polygon openRing(Polygon p) {
  if (p.size() > 1 && geom::dist(p.front(), p.back()) < 1e-9) p.pop_back();
  return p;
}

// Points closer than 1 to the one before merged, points on a straight run between their
// neighbours left out: the clipping leaves such points where two outlines meet.
Polygon tidy(const Polygon& in) {
  Polygon p;
  for (const Point& q : in)
    if (p.empty() || geom::dist(p.back(), q) >= 1) p.push_back(q);
  while (p.size() > 1 && geom::dist(p.front(), p.back()) < 1) p.pop_back();
  bool changed = true;
  while (changed && p.size() > 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Point& a = p[(i + p.size() - 1) % p.size()];
      const Point& b = p[i];
      const Point& c = p[(i + 1) % p.size()];
      if (geom::segmentDistance(a, c, b) < 0.01) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        break;
      }
    }
  }
  return p;
}

// Shape, width and length of a region (open ring).
void measure(const Polygon& ring, SoilRootOverlap& piece) {
  piece.outline = ring;
  if (ring.size() == 4) {
    const double s12 = geom::dist(ring[0], ring[1]), s23 = geom::dist(ring[1], ring[2]);
    const double s34 = geom::dist(ring[2], ring[3]), s14 = geom::dist(ring[0], ring[3]);
    const double ux = ring[0].x - ring[1].x, uy = ring[0].y - ring[1].y;
    const double wx = ring[2].x - ring[1].x, wy = ring[2].y - ring[1].y;
    const double angle = std::acos(std::clamp((ux * wx + uy * wy) / (s12 * s23), -1.0, 1.0)) * 180 / 3.14159265;
    if (std::abs(s12 - s34) < 0.1 && std::abs(s23 - s14) <= 0.1 && std::abs(angle - 90) <= 1) {
      piece.shape = 0;
      piece.width = s12;
      piece.length = s23;
      if (std::abs(ring[0].x - ring[1].x) < 1 && std::abs(ring[1].y - ring[2].y) < 1) std::swap(piece.width, piece.length);
      return;
    }
  }
  piece.shape = -1;
  piece.width = std::abs(geom::polyArea(ring)) / 1000;
  piece.length = 1000;
}

// Two outlines whose edges never meet give no piece, also when one lies wholly inside the other.
bool boundariesMeet(const Polygon& a, const Polygon& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    for (std::size_t j = 0; j < b.size(); ++j)
      if (geom::segmentIntersection(a[i], a[(i + 1) % a.size()], b[j], b[(j + 1) % b.size()])) return true;
  return false;
}

double overlapArea(const Polygon& a, const Polygon& b) {
  double area = 0;
  for (const Polygon& r : platform::cad::polygonBoolean({a}, {b}, platform::cad::BooleanOp::Intersection))
    area += geom::polyArea(r);
  return area;
}

}  // namespace

std::optional<std::vector<SoilRootOverlap>> rootOutlineOverlaps(const Polygon& a, const Polygon& b) {
  const Polygon ra = openRing(a), rb = openRing(b);
  std::vector<SoilRootOverlap> out;
  if (ra.size() < 3 || rb.size() < 3 || !boundariesMeet(ra, rb)) return out;
  for (const Polygon& region : platform::cad::polygonBoolean({ra}, {rb}, platform::cad::BooleanOp::Intersection)) {
    if (geom::polyArea(region) <= 0) continue;  // a hole
    const Polygon ring = tidy(region);
    if (ring.size() < 3) continue;
    // Outlines that only touch, or meet in a sliver under 2 wide, share no ground.
    if (platform::cad::polygonOffset({ring}, -1).empty()) continue;
    SoilRootOverlap piece;
    measure(ring, piece);
    out.push_back(std::move(piece));
    if (out.size() > kMaxRegions) return std::nullopt;
  }
  return out;
}

namespace {

using platform::cad::Rect;

Rect boxOf(const Polygon& p) {
  Rect b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (const Point& q : p) b.x1 = std::min(b.x1, q.x), b.y1 = std::min(b.y1, q.y), b.x2 = std::max(b.x2, q.x), b.y2 = std::max(b.y2, q.y);
  return b;
}
bool apart(const Rect& a, const Rect& b) { return a.x2 < b.x1 || b.x2 < a.x1 || a.y2 < b.y1 || b.y2 < a.y1; }

// Roots span a few metres; a cell of that size holds a handful of them.
constexpr double kRootCell = 5000;

}  // namespace

SoilRootIndex::SoilRootIndex(std::vector<SoilRootOutline> roots) : roots_(std::move(roots)) {
  boxes_.reserve(roots_.size());
  positions_.reserve(roots_.size());
  std::vector<std::pair<std::size_t, Rect>> gridded;
  for (std::size_t q = 0; q < roots_.size(); ++q) {
    positions_.push_back({{roots_[q].kind, roots_[q].entry}, q});
    boxes_.push_back(boxOf(roots_[q].shape()));
    if (roots_[q].shape().empty()) continue;
    // A box with a coordinate that is not a number is never apart from another (every
    // comparison fails), so such a root is a candidate for every query, as it always was.
    const Rect& b = boxes_.back();
    if (std::isnan(b.x1) || std::isnan(b.y1) || std::isnan(b.x2) || std::isnan(b.y2))
      unboxed_.push_back(q);
    else
      gridded.push_back({q, b});
  }
  grid_ = platform::cad::BoxGrid(std::move(gridded), kRootCell);
  // Stable: of a pair met twice the first is found.
  std::stable_sort(positions_.begin(), positions_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::size_t SoilRootIndex::position(int kind, int entry) const {
  const std::pair<int, int> key{kind, entry};
  const auto it = std::lower_bound(positions_.begin(), positions_.end(), key,
                                   [](const auto& p, const std::pair<int, int>& k) { return p.first < k; });
  return it != positions_.end() && it->first == key ? it->second : roots_.size();
}

std::vector<SoilRootOverlap> SoilRootIndex::overlaps(std::size_t self) const {
  std::vector<SoilRootOverlap> pieces;
  if (self >= roots_.size() || roots_[self].shape().empty()) return pieces;
  const SoilRootOutline& me = roots_[self];
  const Rect& mine = boxes_[self];
  // The candidates in ascending order, so the pieces come in the order of the list.
  std::vector<std::size_t> candidates;
  if (std::isnan(mine.x1) || std::isnan(mine.y1) || std::isnan(mine.x2) || std::isnan(mine.y2)) {
    for (std::size_t q = 0; q < roots_.size(); ++q) candidates.push_back(q);
  } else {
    candidates = grid_.query(mine);
    if (!unboxed_.empty()) {
      candidates.insert(candidates.end(), unboxed_.begin(), unboxed_.end());
      std::sort(candidates.begin(), candidates.end());
    }
  }
  for (const std::size_t q : candidates) {
    const SoilRootOutline& other = roots_[q];
    if (q == self || other.shape().empty() || apart(mine, boxes_[q])) continue;
    if (std::abs(me.depth - other.depth) < 1) {
      if (q < self) continue;
    } else if (me.depth > other.depth) {
      continue;
    }
    const auto regions = rootOutlineOverlaps(me.shape(), other.shape());
    if (!regions) continue;
    for (SoilRootOverlap r : *regions) {
      r.otherKind = other.kind;
      r.otherEntry = other.entry;
      r.depth = me.depth;
      pieces.push_back(std::move(r));
    }
  }
  std::vector<Rect> pieceBoxes;
  pieceBoxes.reserve(pieces.size());
  for (const SoilRootOverlap& p : pieces) pieceBoxes.push_back(boxOf(p.outline));
  std::vector<SoilRootOverlap> kept;
  for (std::size_t l = 0; l < pieces.size(); ++l) {
    double covered = 0;
    for (std::size_t c = l + 1; c < pieces.size(); ++c)
      if (!apart(pieceBoxes[l], pieceBoxes[c])) covered += overlapArea(pieces[l].outline, pieces[c].outline);
    SoilRootOverlap piece = pieces[l];
    if (std::abs(covered) >= 1) {
      const double remaining = piece.width * piece.length - covered;
      if (remaining < 1) continue;
      piece.shape = 1;
      piece.width = remaining / 1000;
      piece.length = 1000;
    }
    kept.push_back(std::move(piece));
  }
  return kept;
}

std::vector<SoilRootOverlap> rootOverlaps(const std::vector<SoilRootOutline>& roots, std::size_t self) {
  return SoilRootIndex(roots).overlaps(self);
}

}  // namespace planeditor::calc::earthwork
