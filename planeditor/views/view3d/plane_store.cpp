/*
 * Keeps building planes per floor, splits them where planes of other members meet them, and
 * prepares the depth-ordered copies the 3D view draws. Planes enter through PlaneStore, which
 * checks them and passes them to their floor; a division may then replace them with pieces. Making
 * a floor's draw planes copies the stored planes through a view matrix and sorts the visible ones
 * into an order list. The draw getters and the extent read through that list, so adding or
 * dividing planes, which empties it, means the draw planes must be made again. Outlines are taken
 * as closed rings whose last point repeats the first.
 */
#include "planeditor/views/view3d/plane_store.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "planeditor/model/member/records.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::views::view3d {

namespace geo = ::view3d::scene;
namespace mm = ::planeditor::model::member;
namespace cg = platform::cad::geom;
using platform::cad::Point;

// Points are row vectors multiplied from the left, so row 3 of the matrix holds the translation
// and a product A * B applies A first.
Point3 TransformPoint(const Point3& p, const Matrix43& m) {
  Point3 out;
  double* c[3] = {&out.x, &out.y, &out.z};
  for (int k = 0; k < 3; ++k) *c[k] = p.x * m[0][k] + p.y * m[1][k] + p.z * m[2][k] + m[3][k];
  return out;
}

namespace {

Matrix44 identity() {
  Matrix44 m{};
  for (int i = 0; i < 4; ++i) m[i][i] = 1;
  return m;
}

}  // namespace

// With row vectors a positive angle turns +y towards +z; the Y rotation turns +z towards +x and
// the Z rotation +x towards +y. The signs of the sines depend on this convention and flip if
// points become columns.
Matrix44 MakeRotationX(double a) {
  Matrix44 m = identity();
  m[1][1] = std::cos(a), m[1][2] = std::sin(a), m[2][1] = -std::sin(a), m[2][2] = std::cos(a);
  return m;
}
Matrix44 MakeRotationY(double a) {
  Matrix44 m = identity();
  m[0][0] = std::cos(a), m[0][2] = -std::sin(a), m[2][0] = std::sin(a), m[2][2] = std::cos(a);
  return m;
}
Matrix44 MakeRotationZ(double a) {
  Matrix44 m = identity();
  m[0][0] = std::cos(a), m[0][1] = std::sin(a), m[1][0] = -std::sin(a), m[1][1] = std::cos(a);
  return m;
}
Matrix44 MakeTranslation(double tx, double ty, double tz) {
  Matrix44 m = identity();
  m[3][0] = tx, m[3][1] = ty, m[3][2] = tz;
  return m;
}
Matrix44 MultiplyMatrix(const Matrix44& a, const Matrix44& b) {
  Matrix44 c{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) c[i][j] += a[i][k] * b[k][j];
  return c;
}
// Turns about z first, then x, then y, because the leftmost factor acts first on a row vector.
// Rotations don't commute, so changing the order changes the view.
Matrix44 MakeEyeMatrix(double ax, double ay, double az) {
  return MultiplyMatrix(MultiplyMatrix(MakeRotationZ(az), MakeRotationX(ax)), MakeRotationY(ay));
}
// Drops the last column, which is (0, 0, 0, 1) for products of the rotations and translations
// above, and keeps row 3 with the translation.
Matrix43 toMatrix43(const Matrix44& m) {
  Matrix43 out{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = m[i][j];
  return out;
}

// Derives centre, normal and constant from the outline. The centre is the mean of the corners
// without the closing point: a square stored as 5 points is divided by 4, otherwise its first
// corner would weigh double. An outline with no convex corner keeps a zero normal and constant.
void SetPlaneGeometry(SpPlaneInf& plane) {
  const int n = plane.count();
  plane.centre = {};
  if (n > 1) {
    for (int j = 0; j + 1 < n; ++j) {
      plane.centre.x += plane.x[j], plane.centre.y += plane.y[j], plane.centre.z += plane.z[j];
    }
    plane.centre.x /= n - 1, plane.centre.y /= n - 1, plane.centre.z /= n - 1;
  }
  std::array<Point3, 3> corner;
  plane.normal = {};
  plane.constant = 0;
  if (geo::FindConvexCorner(plane.x, plane.y, plane.z, corner)) {
    const geo::PlaneEquation e = geo::PlaneFromPoints(corner[0], corner[1], corner[2]);
    plane.normal = e.normal;
    plane.constant = e.d;
  }
}

namespace {

// Also demands equally long x, y and z, since later loops index all three with a single count.
bool finite(const SpPlaneInf& p) {
  for (const auto* v : {&p.x, &p.y, &p.z})
    for (const double d : *v)
      if (!std::isfinite(d)) return false;
  return p.x.size() == p.y.size() && p.x.size() == p.z.size();
}

}  // namespace

bool FloorPlanes::AddSpPlane(const SpPlaneInf& plane) {
  // A stored draw order no longer matches the set of planes once one is added.
  order_.clear();
  // Grows in large steps, 2000 planes first and then doubling, to keep reallocations few while a
  // plan is loaded.
  if (planes_.size() == planes_.capacity()) planes_.reserve(std::max<std::size_t>(2000, planes_.size() * 2));
  SpPlaneInf copy = plane;
  // Flags handed in by the caller are discarded; a plane starts with no edge marked as a cut.
  copy.flags.assign(static_cast<std::size_t>(copy.count()) + 1, 0);
  SetPlaneGeometry(copy);
  planes_.push_back(std::move(copy));
  return true;
}

SpPlaneInf FloorPlanes::GetSpPlane(int i) const {
  return i >= 0 && i < PlaneCount() ? planes_[static_cast<std::size_t>(i)] : SpPlaneInf{};
}

// The index is a place in the drawing order, 0 being the farthest plane, and not an index into the
// stored planes. An index out of range gives an empty plane.
SpPlaneInf FloorPlanes::GetDrawPlane(int i) const {
  if (i < 0 || i >= DrawPlaneCount()) return {};
  return draw_[static_cast<std::size_t>(order_[static_cast<std::size_t>(i)])];
}

// Rebuilds the draw copies from the stored planes, so repeated calls don't accumulate
// transformations. The drawing order is left alone here, so SortDrawPlanes has to follow before
// the copies are read.
bool FloorPlanes::MakeDrawPlane(const Matrix43& m) {
  draw_ = planes_;
  // A normal is a direction: with the translation row left in, moving the view would change it and
  // spoil the facing test of the sort.
  const Matrix43 linear = [&] {
    Matrix43 l = m;
    l[3] = {0, 0, 0};
    return l;
  }();
  for (SpPlaneInf& p : draw_) {
    for (int j = 0; j < p.count(); ++j) {
      const Point3 t = TransformPoint(p.point(j), m);
      p.x[j] = t.x, p.y[j] = t.y, p.z[j] = t.z;
    }
    p.centre = TransformPoint(p.centre, m);
    p.normal = TransformPoint(p.normal, linear);
  }
  return true;
}

void FloorPlanes::ClearDrawPlane() {
  draw_.clear();
  order_.clear();
}

// Drops planes whose normal points along the eye direction and orders the rest by the y of their
// centre. A plane without a normal gives 0 in the test and is kept.
bool FloorPlanes::SortDrawPlanes(const Point3& eye) {
  std::vector<int> kept;
  std::vector<double> key;
  for (std::size_t i = 0; i < draw_.size(); ++i) {
    const Point3& n = draw_[i].normal;
    if (n.x * eye.x + n.y * eye.y + n.z * eye.z <= 0) {
      kept.push_back(static_cast<int>(i));
      key.push_back(draw_[i].centre.y);
    }
  }
  // Largest first, by exchange: each place takes every later plane lying farther than the one it
  // holds, so that planes at one depth are drawn in the order the exchanges leave them.
  for (std::size_t j = 0; j < kept.size(); ++j)
    for (std::size_t k = j + 1; k < kept.size(); ++k)
      if (key[j] < key[k]) std::swap(key[j], key[k]), std::swap(kept[j], kept[k]);
  // Holds indices into the draw copies; the planes themselves aren't moved.
  order_ = std::move(kept);
  return true;
}

// Fills e with the minima of x, y, z in places 0 to 2 and the maxima in 3 to 5, over the planes
// kept by the sort. With no point to measure it returns false and leaves e untouched.
bool FloorPlanes::GetDrawExtent(std::array<double, 6>& e) const {
  bool any = false;
  for (const int i : order_) {
    const SpPlaneInf& p = draw_[static_cast<std::size_t>(i)];
    for (int j = 0; j < p.count(); ++j) {
      const double v[3] = {p.x[j], p.y[j], p.z[j]};
      for (int k = 0; k < 3; ++k) {
        if (!any || v[k] < e[k]) e[k] = v[k];
        if (!any || v[k] > e[k + 3]) e[k + 3] = v[k];
      }
      // Set after all three axes, so that the first point seeds every minimum and maximum whatever
      // e held before.
      any = true;
    }
  }
  return any;
}

// Tells whether planes of the second kind cut planes of the first. The relation isn't symmetric: a
// foundation cuts an area foundation, but an area foundation doesn't cut a foundation.
bool IsCuttingKind(int kind, int other) {
  auto in = [other](std::initializer_list<int> kinds) { return std::find(kinds.begin(), kinds.end(), other) != kinds.end(); };
  switch (kind) {
    case mm::kFoundation:
    case mm::kBaseFloor: return in({mm::kPillar, mm::kSBPillar, mm::kBeam});
    case mm::kAreaFoundation: return in({mm::kFoundation, mm::kAreaFoundation});
    case mm::kPillar:
    case mm::kSBPillar: return in({mm::kFoundation, mm::kBaseFloor});
    case mm::kBeam: return in({mm::kFoundation, mm::kBaseFloor, mm::kBeam});
    default: return false;
  }
}

// Cheap test ahead of the exact split. Boxes that merely touch count as overlapping, so members
// standing face to face still reach the split; a plane with fewer than two points keeps its
// inverted box and overlaps nothing.
bool PlaneBoxesOverlap(const SpPlaneInf& p, const SpPlaneInf& q) {
  auto box = [](const SpPlaneInf& s) {
    std::array<double, 6> b{1e300, 1e300, 1e300, -1e300, -1e300, -1e300};
    for (int j = 0; j + 1 < s.count(); ++j) {
      const double v[3] = {s.x[j], s.y[j], s.z[j]};
      for (int k = 0; k < 3; ++k) b[k] = std::min(b[k], v[k]), b[k + 3] = std::max(b[k + 3], v[k]);
    }
    return b;
  };
  const auto a = box(p), b = box(q);
  for (int k = 0; k < 3; ++k)
    if (a[k] > b[k + 3] || a[k + 3] < b[k]) return false;
  return true;
}

namespace {

// Drops z, y or x for axis 0, 1 or 2. The last case negates y, which the lift in SplitPlaneByPlane
// has to undo; change both together.
Point project(int axis, const Point3& p) {
  if (axis == 0) return {p.x, p.y};
  if (axis == 1) return {p.x, p.z};
  return {-p.y, p.z};
}

// Inside the outline and on none of its edges.
bool insideNotOnEdge(Point p, const std::vector<Point>& outline) {
  if (!cg::pointInPoly(p, outline)) return false;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i)
    if (cg::segmentDistance(outline[i], outline[i + 1], p) < 0.001) return false;
  return true;
}

// A point where the meeting line crosses the outline: k is the index of the end point of the
// crossed edge, so the edge runs from k - 1 to k.
struct Crossing {
  int k;
  Point at;
};
// A chord through the inside of the outline, from A on the edge ending at point a to B on the edge
// ending at point b, with a <= b.
struct Cut {
  int a, b;
  Point3 A, B;
};

}  // namespace

// Cuts p along its meeting line with q. Returns false with no pieces when the line doesn't pass
// through the inside; otherwise gives one piece more than there are chords. The extent of q isn't
// looked at here, only its infinite plane, so callers have to test the boxes first.
bool SplitPlaneByPlane(const SpPlaneInf& p, const SpPlaneInf& q, std::vector<SpPlaneInf>& pieces) {
  pieces.clear();
  const int n = p.count();
  // A triangle with its closing point has 4 points; anything shorter encloses no area.
  if (n < 4) return false;
  auto near = [](double a, double b) { return std::abs(std::abs(a) - std::abs(b)) < 0.00001; };
  if (near(p.normal.x, q.normal.x) && near(p.normal.y, q.normal.y) && near(p.normal.z, q.normal.z)) return false;
  // The meeting line of the two planes.
  const Point3 n1 = p.normal, n2 = q.normal;
  // The cross product of the normals is the direction of the line. A point on it comes from
  // setting one coordinate to 0 and solving normal · point = constant for the other two, choosing
  // a coordinate whose divisor isn't near 0. For z = 0 and x = 5, d is (0, 1, 0) and the point is
  // (5, 0, 0).
  const Point3 d{n1.y * n2.z - n1.z * n2.y, n1.z * n2.x - n1.x * n2.z, n1.x * n2.y - n1.y * n2.x};
  const double c1 = p.constant, c2 = q.constant;
  Point3 l0;
  if (std::abs(d.z) > 0.00001)
    l0 = {(c1 * n2.y - c2 * n1.y) / d.z, (c1 * n2.x - c2 * n1.x) / -d.z, 0};
  else if (std::abs(d.y) > 0.00001)
    l0 = {(c1 * n2.z - c2 * n1.z) / -d.y, 0, (c1 * n2.x - c2 * n1.x) / d.y};
  else if (std::abs(d.x) > 0.00001)
    l0 = {0, (c1 * n2.z - c2 * n1.z) / d.x, (c1 * n2.y - c2 * n1.y) / -d.x};
  else
    return false;
  const Point3 l1{l0.x + 100 * d.x, l0.y + 100 * d.y, l0.z + 100 * d.z};
  // The rest is worked out in 2D, on the projection chosen from the outline of p, and lifted back
  // to space at the end.
  const int axis = geo::SelectProjectionAxis(p.x, p.y, p.z);
  const Point a0 = project(axis, l0), a1 = project(axis, l1);
  std::vector<Point> uv;
  for (int j = 0; j < n; ++j) uv.push_back(project(axis, p.point(j)));

  std::vector<Crossing> kept;
  for (int i = 0; i + 1 < n && kept.size() < 20; ++i) {
    const auto x = cg::lineIntersection(uv[i], uv[i + 1], a0, a1);
    if (!x) continue;
    const auto foot = cg::footOnLine(uv[i], uv[i + 1], *x);
    if (!foot || !foot->onSegment) continue;
    // A crossing at a corner belongs to the edge that ends there, so the edge starting there skips
    // it. The first corner is still found, as the end of the closing edge.
    if (std::abs(x->x - uv[i].x) + std::abs(x->y - uv[i].y) <= 0.001) continue;
    bool seen = false;
    for (const Crossing& c : kept) seen = seen || std::abs(c.at.x - x->x) + std::abs(c.at.y - x->y) <= 0.001;
    if (!seen) kept.push_back({i + 1, *x});
  }
  if (kept.size() < 2) return false;
  // Along the line from a point beyond the outline.
  double ex = a1.x - a0.x, ey = a1.y - a0.y;
  const double len = std::hypot(ex, ey);
  if (len > 0.00001) ex /= len, ey /= len;
  double minU = 1e300, maxU = -1e300, minV = 1e300, maxV = -1e300;
  for (const Point& t : uv) minU = std::min(minU, t.x), maxU = std::max(maxU, t.x), minV = std::min(minV, t.y), maxV = std::max(maxV, t.y);
  // Width plus height of the outline is at least its diameter, so r lies at or beyond the last
  // crossing and distances from it put the crossings in order along the line. The sums |dx| + |dy|
  // serve as well as true lengths, because all points lie on one line.
  const double reach = (maxU - minU) + (maxV - minV);
  const Point r{kept[0].at.x + ex * reach, kept[0].at.y + ey * reach};
  std::stable_sort(kept.begin(), kept.end(), [&](const Crossing& a, const Crossing& b) {
    return std::abs(a.at.x - r.x) + std::abs(a.at.y - r.y) < std::abs(b.at.x - r.x) + std::abs(b.at.y - r.y);
  });
  // Back to space: the coordinate the projection dropped, along the edge.
  auto lift = [&](const Crossing& c) {
    const Point3 s = p.point(c.k - 1), e = p.point(c.k);
    const double whole = cg::dist(uv[c.k - 1], uv[c.k]);
    const double t = whole > 0 ? cg::dist(uv[c.k - 1], c.at) / whole : 0;
    if (axis == 0) return Point3{c.at.x, c.at.y, s.z + (e.z - s.z) * t};
    if (axis == 1) return Point3{c.at.x, s.y + (e.y - s.y) * t, c.at.y};
    return Point3{s.x + (e.x - s.x) * t, -c.at.x, c.at.y};
  };
  std::vector<Cut> cuts;
  // Neighbouring crossings bound a chord only if the middle between them is inside. A line across
  // both arms of a U gives four crossings: the first and last pairs become cuts, the middle pair
  // spans the gap and is dropped.
  for (std::size_t i = 0; i + 1 < kept.size(); ++i) {
    const Point mid{(kept[i].at.x + kept[i + 1].at.x) / 2, (kept[i].at.y + kept[i + 1].at.y) / 2};
    if (!insideNotOnEdge(mid, uv)) continue;
    const Crossing& lo = kept[i].k <= kept[i + 1].k ? kept[i] : kept[i + 1];
    const Crossing& hi = kept[i].k <= kept[i + 1].k ? kept[i + 1] : kept[i];
    cuts.push_back({lo.k, hi.k, lift(lo), lift(hi)});
  }
  if (cuts.empty()) return false;

  // Pieces inherit the normal, constant and centre of the whole plane. The centre isn't
  // recomputed, so the depth sort gives all pieces of one plane the same key.
  auto blank = [&] {
    SpPlaneInf s;
    s.kind = p.kind, s.id = p.id, s.planeNo = p.planeNo, s.floor = p.floor, s.normal = p.normal;
    s.constant = p.constant, s.centre = p.centre, s.listIdx = p.listIdx, s.label = p.label;
    s.plusMarker = p.plusMarker, s.plusSolid = p.plusSolid, s.colour = p.colour;
    return s;
  };
  // A flag belongs to the edge that starts at its point; 1 marks an edge made by a cut.
  auto flagOf = [&](int i) { return i >= 0 && i < static_cast<int>(p.flags.size()) ? p.flags[static_cast<std::size_t>(i)] : 0; };
  auto add = [](SpPlaneInf& s, const Point3& pt, int flag) {
    s.push(pt);
    s.flags.push_back(flag);
  };
  auto cutAt = [&](int a, const Cut* except) -> const Cut* {
    for (const Cut& c : cuts)
      if (c.a == a && &c != except) return &c;
    return nullptr;
  };
  // The first piece follows the outline from point 0 and takes each chord as a shortcut. For a
  // square (0,0), (10,0), (10,10), (0,10), (0,0) cut at x = 5, a is 1 and b is 3, giving (0,0),
  // (5,0), (5,10), (0,10), (0,0).
  SpPlaneInf first = blank();
  add(first, p.point(0), flagOf(0));
  for (int i = 1; i < n; ++i) {
    if (const Cut* c = cutAt(i, nullptr)) {
      add(first, c->A, 1);
      // From B on, the outline continues along the remainder of the edge ending at b, so that
      // edge's flag carries over.
      add(first, c->B, flagOf(c->b - 1));
      i = c->b;
    }
    add(first, p.point(i), flagOf(i));
  }
  pieces.push_back(std::move(first));
  // Every chord also closes off the part the first piece skipped: in the square above (5,0),
  // (10,0), (10,10), (5,10), (5,0).
  for (const Cut& c : cuts) {
    SpPlaneInf s = blank();
    const Point3 pa = p.point(c.a);
    // When the cut starts right at corner a, A would repeat that corner, so the ring opens and
    // closes with the corner instead.
    const bool startWithA = std::abs(c.A.x - pa.x) > 0.001 || std::abs(c.A.y - pa.y) > 0.001 || std::abs(c.A.z - pa.z) > 0.001;
    if (startWithA) add(s, c.A, flagOf(c.a - 1));
    for (int j = c.a; j <= c.b - 1; ++j) {
      if (j > c.a)
        if (const Cut* inner = cutAt(j, &c); inner && inner->b <= c.b - 1) {
          add(s, inner->A, 1);
          add(s, inner->B, flagOf(inner->b - 1));
          j = inner->b;
        }
      add(s, p.point(j), flagOf(j));
    }
    add(s, c.B, 1);
    add(s, startWithA ? c.A : pa, 0);
    pieces.push_back(std::move(s));
  }
  return true;
}

bool FloorPlanes::DivideFloorPlanes(const std::function<void(int)>& progress) {
  const int count = PlaneCount();
  // Reports about 20 times per floor: 100 planes give a step of 5, and small floors report at
  // every plane.
  const int step = std::max(1, static_cast<int>(cg::roundHalfEven(count / 20.0)));
  std::vector<SpPlaneInf> result;
  result.reserve(planes_.size());
  for (int l = 0; l < count; ++l) {
    if (progress && l % step == 0) progress(l + 1);
    // Planes are cut against the undivided planes of the floor; results gather separately and
    // replace them only at the end, so the outcome doesn't depend on which neighbours were split
    // earlier.
    const SpPlaneInf& p = planes_[static_cast<std::size_t>(l)];
    std::vector<SpPlaneInf> pieces{p};
    std::vector<bool> replaced{false};
    for (int k = 0; k < count; ++k) {
      const SpPlaneInf& q = planes_[static_cast<std::size_t>(k)];
      if (k == l || (q.kind == p.kind && q.id == p.id) || !IsCuttingKind(p.kind, q.kind) || !PlaneBoxesOverlap(p, q))
        continue;
      // Fixes the range before splitting, so pieces made by q aren't tried against q again; the
      // next cutting plane sees them.
      const std::size_t before = pieces.size();
      for (std::size_t i = 0; i < before; ++i) {
        if (replaced[i]) continue;
        std::vector<SpPlaneInf> split;
        if (!SplitPlaneByPlane(pieces[i], q, split)) continue;
        // A split piece stays in the list as a marked entry, which keeps the indices stable, and
        // is left out of the result.
        replaced[i] = true;
        for (SpPlaneInf& s : split) {
          pieces.push_back(std::move(s));
          replaced.push_back(false);
        }
      }
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (!replaced[i]) result.push_back(std::move(pieces[i]));
  }
  if (progress) progress(count);
  planes_ = std::move(result);
  // Pieces carry no number of their own, so the floor is renumbered from 1 in its new order.
  for (std::size_t i = 0; i < planes_.size(); ++i) planes_[i].seq = static_cast<std::int32_t>(i + 1);
  order_.clear();
  return true;
}

const FloorPlanes* PlaneStore::find(int floor) const {
  for (const FloorPlanes& f : floors_)
    if (f.Floor() == floor) return &f;
  return nullptr;
}
FloorPlanes* PlaneStore::find(int floor) {
  for (FloorPlanes& f : floors_)
    if (f.Floor() == floor) return &f;
  return nullptr;
}

// Opens a floor on its first plane. Returns false for unusable coordinates or when a new floor
// would exceed kMaxFloors; floors already open still accept planes then.
bool PlaneStore::AddSpPlane(const SpPlaneInf& plane) {
  if (!finite(plane)) return false;
  FloorPlanes* store = find(plane.floor);
  if (!store) {
    if (static_cast<int>(floors_.size()) >= kMaxFloors) return false;
    floors_.emplace_back(plane.floor);
    store = &floors_.back();
  }
  return store->AddSpPlane(plane);
}

std::vector<int> PlaneStore::GetFloorAry(bool descending) const {
  std::vector<int> out;
  for (const FloorPlanes& f : floors_) out.push_back(f.Floor());
  std::sort(out.begin(), out.end());
  if (descending) std::reverse(out.begin(), out.end());
  return out;
}

int PlaneStore::PlaneCount(int floor) const {
  const FloorPlanes* f = find(floor);
  return f ? f->PlaneCount() : 0;
}
int PlaneStore::DrawPlaneCount(int floor) const {
  const FloorPlanes* f = find(floor);
  return f ? f->DrawPlaneCount() : 0;
}
SpPlaneInf PlaneStore::GetSpPlane(int floor, int i) const {
  const FloorPlanes* f = find(floor);
  return f ? f->GetSpPlane(i) : SpPlaneInf{};
}
SpPlaneInf PlaneStore::GetDrawPlane(int floor, int i) const {
  const FloorPlanes* f = find(floor);
  return f ? f->GetDrawPlane(i) : SpPlaneInf{};
}
// An unknown floor yields a shared empty list, so the returned reference stays valid.
const std::vector<SpPlaneInf>& PlaneStore::GetFloorPlanes(int floor) const {
  static const std::vector<SpPlaneInf> none;
  const FloorPlanes* f = find(floor);
  return f ? f->planes() : none;
}
// Looks along +y of the transformed space, matching the sort key, where a larger y is farther
// away. The sort runs second because it works on the copies made just before.
bool PlaneStore::MakeFloorDrawPlane(int floor, const Matrix43& m) {
  FloorPlanes* f = find(floor);
  return f && f->MakeDrawPlane(m) && f->SortDrawPlanes({0, 1, 0});
}
bool PlaneStore::ClearFloorDrawPlane(int floor) {
  FloorPlanes* f = find(floor);
  if (!f) return false;
  f->ClearDrawPlane();
  return true;
}
bool PlaneStore::GetDrawExtent(std::array<double, 6>& extent) const {
  bool any = false;
  for (const FloorPlanes& f : floors_) {
    std::array<double, 6> e{};
    // Floors with nothing to draw are skipped, or their zeros would pull the extent to the origin.
    if (!f.GetDrawExtent(e)) continue;
    for (int k = 0; k < 3; ++k) {
      if (!any || e[k] < extent[k]) extent[k] = e[k];
      if (!any || e[k + 3] > extent[k + 3]) extent[k + 3] = e[k + 3];
    }
    any = true;
  }
  return any;
}
int PlaneStore::TotalPlaneCount() const {
  int n = 0;
  for (const FloorPlanes& f : floors_) n += f.PlaneCount();
  return n;
}
// Divides floor by floor and turns the counts into a percentage of the whole store. With floors of
// 30 and 70 planes, plane 35 of the second reports 100 * (35 + 30) / 100 = 65. Returns false when
// there are no floors.
bool PlaneStore::DividePlane(const std::function<void(int)>& progress) {
  if (floors_.empty()) return false;
  const int total = TotalPlaneCount();
  int base = 0;
  bool ok = false;
  for (FloorPlanes& f : floors_) {
    // Taken before the division, since pieces raise the count and the total is counted in
    // undivided planes.
    const int own = f.PlaneCount();
    ok = f.DivideFloorPlanes([&](int done) {
      if (progress && total > 0) progress(static_cast<int>(cg::roundHalfEven(100.0 * (done + base) / total)));
    });
    if (!ok) break;
    base += own;
  }
  return ok;
}

namespace {

// Supports 1 and 3 digits; any other count would still be rounded to thousandths first. Rounding
// up front takes halves away from zero, so 0.25 prints as 0.3.
std::string fixed(double v, int digits) {
  char buf[64];
  const double scale = digits == 1 ? 10 : 1000;
  double r = std::round(v * scale) / scale;
  if (r == 0) r = 0;  // no "-0.0"
  std::snprintf(buf, sizeof buf, "%.*f", digits, r);
  return buf;
}

std::string two(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

// Lists the planes in the given order, or as stored when the order is empty. Entries outside the
// list are skipped but still use up their number, which leaves a gap in the [001] counting.
std::vector<std::string> DumpLines(const std::vector<SpPlaneInf>& planes, const std::vector<int>& order) {
  std::vector<std::string> lines;
  const std::size_t n = order.empty() ? planes.size() : order.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = order.empty() ? i : static_cast<std::size_t>(order[i]);
    if (at >= planes.size()) continue;
    const SpPlaneInf& p = planes[at];
    char head[256];
    std::snprintf(head, sizeof head, "[%03d] Floor=%d SEQ=%d FrameNo=%d ID=%d SP_TYPE=%d SP_ID=%d ", static_cast<int>(i + 1),
                  p.floor, p.seq, p.planeNo, p.planeNo, p.kind, p.id);
    lines.push_back(std::string(head) + "点数=" + two(p.count()));
    for (int j = 0; j < p.count(); ++j)
      lines.push_back("     P" + two(j + 1) + " [" + fixed(p.x[j], 1) + " , " + fixed(p.y[j], 1) + " , " + fixed(p.z[j], 1) + "]");
    lines.push_back("     Vect [" + fixed(p.normal.x, 3) + " , " + fixed(p.normal.y, 3) + " , " + fixed(p.normal.z, 3) + "]");
  }
  return lines;
}

bool DumpPlanes(const std::filesystem::path& path, const std::vector<SpPlaneInf>& planes) {
  return model::plan_files::writeCp932LinesWhole(path, DumpLines(planes));
}

// An empty order writes all planes as stored, the same as DumpPlanes, and not an empty listing.
bool DumpPlanesInOrder(const std::filesystem::path& path, const std::vector<int>& order, const std::vector<SpPlaneInf>& planes) {
  return model::plan_files::writeCp932LinesWhole(path, DumpLines(planes, order));
}

}  // namespace planeditor::views::view3d
