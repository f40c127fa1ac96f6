/*
 * Tests and cuts polygon outlines given as parallel coordinate arrays. Convexity, the corner
 * search and triangulation first drop one axis through SelectProjectionAxis, then work in two
 * dimensions on the signs of cross products. The turn found there is that of the projection, which
 * may be mirrored against the plane's own normal, so a sign is compared with a reference taken
 * from the same projection and never with a fixed side. Several tolerances are absolute, so
 * results depend on the unit of the coordinates passed in.
 */
#include "view3d/scene/geometry.h"

#include <cmath>
#include <cstdlib>

namespace view3d::scene {

namespace {

Matrix4 identity() {
  Matrix4 m{};
  for (int i = 0; i < 4; ++i) m[i][i] = 1.0;
  return m;
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 r{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) r[i][j] += a[i][k] * b[k][j];
  return r;
}

// Cross product of the corner at b between a and c: (b - a) x (c - b).
double cornerCross(double ua, double va, double ub, double vb, double uc, double vc) {
  // Positive for a left turn at b, negative for a right turn, zero when straight: (0,0), (1,0),
  // (1,1) gives 1 * 1 - 0 * 0 = 1.
  return (ub - ua) * (vc - vb) - (vb - va) * (uc - ub);
}

// (prev - r) x (next - r): the sign of a corner as the ear search compares it.
double earCross(double up, double vp, double ur, double vr, double un, double vn) {
  // Both arms start at r, so the sign is the opposite of cornerCross at the same corner: (0,0),
  // (1,0), (1,1) gives -1 here. Values of the two functions must not be mixed.
  return (up - ur) * (vn - vr) - (vp - vr) * (un - ur);
}

// True when (px, py) lies on the segment a-b but not on either end.
bool onSegmentBetweenEnds(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double len2 = dx * dx + dy * dy;
  if (len2 <= kFloatEpsilon) return false;
  const double cross = dx * (py - ay) - dy * (px - ax);
  // cross is the distance from the line times the segment's length, so this admits points within
  // 1e-9 of the line. Below, t runs from 0 at a to len2 at b; the margins shut out both ends, so
  // an outline point that repeats a corner of the triangle does not count.
  if (std::abs(cross) > 1e-9 * std::sqrt(len2)) return false;
  const double t = (px - ax) * dx + (py - ay) * dy;
  const double tol = 1e-9 * len2;
  return t > tol && t < len2 - tol;
}

// A corner g, j, o is no ear when another outline point lies inside its triangle or on one of
// its sides: a point on the cut g-o would leave the remaining outline touching itself, and the
// next ear cut from it would cover area outside the outline.
bool blocksEar(double pu, double pv, const double tu[3], const double tv[3]) {
  // PointInOutline answers false for a point on an edge, which is why the three sides are tested
  // separately below.
  if (PointInOutline(pu, pv, std::span<const double>(tu, 3), std::span<const double>(tv, 3))) return true;
  for (int e = 0; e < 3; ++e) {
    const int f = (e + 1) % 3;
    if (onSegmentBetweenEnds(pu, pv, tu[e], tv[e], tu[f], tv[f])) return true;
  }
  return false;
}

struct Direction {
  double x, y;
};

Direction edgeDirection(double u0, double v0, double u1, double v1) {
  Direction d{u1 - u0, v1 - v0};
  const double len = std::hypot(d.x, d.y);
  // A very short edge keeps its raw difference instead of being divided by almost nothing.
  // GetTurnDirection then adds no angle for a corner whose cross and dot both come out tiny.
  if (len > 0.0001) {
    d.x /= len;
    d.y /= len;
  }
  return d;
}

// Projected area of the first n - 1 points in (a, b), positive whichever way the outline turns.
double projectedArea(std::span<const double> a, std::span<const double> b) {
  const size_t m = a.size();
  if (m == 0) return 0;
  const double t = GetTurnDirection(a, b) == 1 ? 1.0 : -1.0;
  double cu = 0, cv = 0;
  for (size_t i = 0; i < m; ++i) {
    cu += a[i];
    cv += b[i];
  }
  cu /= double(m);
  cv /= double(m);
  double area = 0;
  for (size_t j = 0; j + 1 < m; ++j) {
    const double ex = a[j + 1] - a[j], ey = b[j + 1] - b[j];
    const double len2 = ex * ex + ey * ey;
    if (len2 <= kFloatEpsilon) continue;
    const double side = ex * (cv - b[j]) - ey * (cu - a[j]);  // (P_{j+1} - P_j) x (c - P_j)
    // For an anticlockwise outline the centre normally lies left of an edge: side is positive, sj
    // and t are both -1, and the triangle from the centre to that edge adds to the area. An edge
    // with the centre on its other side subtracts.
    const double sj = side >= 0 ? -1.0 : 1.0;
    // Foot of the perpendicular from the centre onto the edge's line.
    const double k = ((cu - a[j]) * ex + (cv - b[j]) * ey) / len2;
    const double fx = a[j] + k * ex, fy = b[j] + k * ey;
    const double dist = std::hypot(cu - fx, cv - fy);
    area += 0.5 * std::sqrt(len2) * dist * sj * t;
  }
  return area;
}

}  // namespace

Matrix4 MakeViewRotation(double ax, double ay, double az) {
  Matrix4 rx = identity(), ry = identity(), rz = identity();
  rx[1][1] = std::cos(ax);
  rx[1][2] = -std::sin(ax);
  rx[2][1] = std::sin(ax);
  rx[2][2] = std::cos(ax);
  ry[0][0] = std::cos(ay);
  ry[0][2] = std::sin(ay);
  ry[2][0] = -std::sin(ay);
  ry[2][2] = std::cos(ay);
  rz[0][0] = std::cos(az);
  rz[0][1] = -std::sin(az);
  rz[1][0] = std::sin(az);
  rz[1][1] = std::cos(az);
  // Points are column vectors, so the rightmost matrix acts first: the turn about y, then x, then
  // z. Another order of factors gives a different view for the same angles.
  return multiply(rz, multiply(rx, ry));
}

Point3 transformPoint(const Point3& p, const Matrix4& m) {
  // The fourth row is not read, so this suits rotations and shifts but not a perspective matrix.
  return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
          m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
          m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

int SelectProjectionAxis(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
  const size_t n = x.size();
  if (n < 1) return 0;
  const size_t m = n - 1;  // the closing point left out
  const auto xs = x.first(m), ys = y.first(m), zs = z.first(m);
  const double areas[3] = {projectedArea(xs, ys), projectedArea(xs, zs), projectedArea(zs, ys)};
  int best = 0;
  // The largest projection keeps the outline from collapsing to a line, where cross products
  // vanish and no turn can be told. The comparison is strict, so a tie keeps the lower axis.
  for (int a = 1; a < 3; ++a)
    if (areas[a] > areas[best]) best = a;
  return best;
}

Outline2 ProjectToAxisPlane(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
  const int axis = SelectProjectionAxis(x, y, z);
  Outline2 o;
  // Points are copied one for one, a repeated closing point included, so an index into the
  // projection is also an index into the 3D arrays. FindConvexCorner and TriangulateOutline depend
  // on that.
  switch (axis) {
    case 0:
      o.u.assign(x.begin(), x.end());
      o.v.assign(y.begin(), y.end());
      break;
    case 1:
      o.u.assign(x.begin(), x.end());
      o.v.assign(z.begin(), z.end());
      break;
    default:
      o.u.assign(y.begin(), y.end());
      o.v.assign(z.begin(), z.end());
      break;
  }
  return o;
}

int GetTurnDirection(std::span<const double> u, std::span<const double> v) {
  const size_t n = u.size();
  if (n <= 2) return 1;
  Direction e = edgeDirection(u[0], v[0], u[1], v[1]);
  double sum = 0;
  // Adds up the signed turning angles, so reflex corners subtract. For (0,0), (1,0), (1,1), (0,1)
  // the two corners visited are quarter turns to the left: the sum is pi and the answer 0.
  for (size_t i = 1; i + 1 < n; ++i) {
    const Direction f = edgeDirection(u[i], v[i], u[i + 1], v[i + 1]);
    const double cross = e.x * f.y - e.y * f.x;
    const double dot = e.x * f.x + e.y * f.y;
    if (std::abs(cross) > kFloatEpsilon || std::abs(dot) > kFloatEpsilon) sum += std::atan2(cross, dot);
    e = f;
  }
  return sum > 0 ? 0 : 1;
}

bool IsConvexOutline(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
  const size_t n = x.size();
  if (n <= 2) return true;
  const Outline2 p = ProjectToAxisPlane(x, y, z);
  const int d = GetTurnDirection(p.u, p.v);
  for (size_t i = 1; i + 1 < n; ++i) {
    const double c = cornerCross(p.u[i - 1], p.v[i - 1], p.u[i], p.v[i], p.u[i + 1], p.v[i + 1]);
    // A straight corner gives 0 and passes, so extra points along an edge do not make an outline
    // concave.
    if ((d == 1 && c > 0) || (d == 0 && c < 0)) return false;
  }
  return true;
}

bool FindConvexCorner(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                      std::array<Point3, 3>& corner) {
  const size_t n = x.size();
  if (n <= 2) return false;
  const Outline2 p = ProjectToAxisPlane(x, y, z);
  const int d = GetTurnDirection(p.u, p.v);
  for (size_t i = 1; i + 1 < n; ++i) {
    const double c = cornerCross(p.u[i - 1], p.v[i - 1], p.u[i], p.v[i], p.u[i + 1], p.v[i + 1]);
    if ((d == 0 && c > 0) || (d == 1 && c < 0)) {
      // With the corner itself first, PlaneFromPoints spans its normal from the two edges that
      // meet there. On failure the argument is left untouched, and Scene::hitTest relies on that
      // for its fallback.
      corner = {Point3{x[i], y[i], z[i]}, Point3{x[i + 1], y[i + 1], z[i + 1]},
                Point3{x[i - 1], y[i - 1], z[i - 1]}};
      return true;
    }
  }
  return false;
}

Triangles TriangulateOutline(std::span<const double> x, std::span<const double> y, std::span<const double> z) {
  Triangles out;
  const size_t n = x.size();
  if (n < 3) return out;
  Outline2 p = ProjectToAxisPlane(x, y, z);
  std::vector<size_t> index(n);
  // index remembers which original point each projected one came from. It shrinks together with p,
  // so the triangles can be emitted from the 3D input.
  for (size_t i = 0; i < n; ++i) index[i] = i;
  if (std::abs(p.u[0] - p.u[n - 1]) + std::abs(p.v[0] - p.v[n - 1]) < 0.0001) {
    p.u.pop_back();
    p.v.pop_back();
    index.pop_back();
  }
  auto erase = [&](size_t k) {
    p.u.erase(p.u.begin() + long(k));
    p.v.erase(p.v.begin() + long(k));
    index.erase(index.begin() + long(k));
  };
  auto emit = [&](size_t i) {
    out.x.push_back(x[i]);
    out.y.push_back(y[i]);
    out.z.push_back(z[i]);
  };

  // Each pass emits one triangle and erases at least one point, so the loop ends after at most n -
  // 2 triangles whatever the outline looks like.
  while (index.size() > 2) {
    const size_t m = index.size();
    size_t r = 0;
    for (size_t i = 1; i < m; ++i)
      if (std::abs(p.u[i]) + std::abs(p.v[i]) < std::abs(p.u[r]) + std::abs(p.v[r])) r = i;
    // The corner at r sets the reference sign: another corner is tried as an ear only when it
    // turns the same way.
    const double w = earCross(p.u[(r + m - 1) % m], p.v[(r + m - 1) % m], p.u[r], p.v[r], p.u[(r + 1) % m],
                              p.v[(r + 1) % m]);

    size_t j = r;
    for (size_t tries = 0; tries < m; ++tries) {
      const size_t g = (j + m - 1) % m, o = (j + 1) % m;
      bool ear = earCross(p.u[g], p.v[g], p.u[j], p.v[j], p.u[o], p.v[o]) * w > 0;
      if (ear) {
        const double tu[3] = {p.u[g], p.u[j], p.u[o]}, tv[3] = {p.v[g], p.v[j], p.v[o]};
        // In the L (0,0), (2,0), (2,1), (1,1), (1,2), (0,2) the search starts at (0,0), but (1,1)
        // lies on the cut from (0,2) to (2,0) and blocks it. The next corner, (2,0), is free and
        // is cut off.
        for (size_t k = 0; k < m && ear; ++k) {
          if (k == j || k == g || k == o) continue;
          if (blocksEar(p.u[k], p.v[k], tu, tv)) ear = false;
        }
      }
      if (ear || tries + 1 == m) break;  // out of tries: the corner reached last is taken
      j = (j + 1) % m;
    }

    const size_t g = (j + m - 1) % m, o = (j + 1) % m;
    emit(index[g]);
    emit(index[j]);
    emit(index[o]);
    erase(j);
    if (index.size() <= 2) break;

    // Drop straight corners left behind, so that no sliver triangle is cut from them.
    bool removed = true;
    while (removed && index.size() >= 3) {
      removed = false;
      const size_t k = index.size();
      // The scan starts again after each removal, because erasing a point changes the corners of
      // both its neighbours.
      for (size_t i = 0; i < k; ++i) {
        const size_t a = (i + k - 1) % k, c = (i + 1) % k;
        if (std::abs(earCross(p.u[a], p.v[a], p.u[i], p.v[i], p.u[c], p.v[c])) < 0.00001) {
          erase(i);
          removed = true;
          break;
        }
      }
    }
    if (index.size() < 3) break;
  }
  return out;
}

bool PointInOutline(double px, double py, std::span<const double> xs, std::span<const double> ys) {
  const size_t n0 = xs.size();
  if (n0 <= 2) return false;
  bool allLeft = true, allRight = true, allBelow = true, allAbove = true;
  for (size_t i = 0; i < n0; ++i) {
    allLeft = allLeft && xs[i] <= px;
    allRight = allRight && xs[i] >= px;
    allBelow = allBelow && ys[i] <= py;
    allAbove = allAbove && ys[i] >= py;
  }
  if (allLeft || allRight || allBelow || allAbove) return false;

  std::vector<double> x(xs.begin(), xs.end()), y(ys.begin(), ys.end());
  if (std::hypot(x.front() - x.back(), y.front() - y.back()) > kFloatEpsilon) {
    x.push_back(x.front());
    y.push_back(y.front());
  }
  // With the tested point moved to the origin, the sign of x tells on which side of the vertical
  // line through it an outline point lies.
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] -= px;
    y[i] -= py;
  }
  const size_t n = x.size();  // closed: point n - 1 repeats point 0
  const size_t ring = n - 1;

  for (size_t j = 0; j + 1 < n; ++j) {
    const double dx = x[j + 1] - x[j], dy = y[j + 1] - y[j];
    const double len2 = dx * dx + dy * dy;
    if (len2 <= kFloatEpsilon) continue;
    const double t = -(x[j] * dx + y[j] * dy);
    if (t < -kFloatEpsilon || t > len2 + 1.1920928955078125e-5) continue;
    const double fx = x[j] + t / len2 * dx, fy = y[j] + t / len2 * dy;
    if (std::abs(fx) + std::abs(fy) < kFloatEpsilon) return false;
  }

  int k = 0;
  for (size_t j = 0; j + 1 < n; ++j) {
    if (std::abs(x[j + 1]) < kFloatEpsilon) continue;
    if (std::abs(x[j]) >= kFloatEpsilon) {
      if (x[j] * x[j + 1] < 0) {
        // Crossings above and below the point count with opposite signs. Around the origin, the
        // anticlockwise square with corners at +-1 crosses rightwards below (-1) and leftwards
        // above (-1), total -2: inside. For a point under the square both crossings are above and
        // cancel.
        const int s = x[j + 1] > x[j] ? 1 : -1;
        const double yc = y[j] + std::abs(x[j] / (x[j + 1] - x[j])) * (y[j + 1] - y[j]);
        k += yc > 0 ? s : -s;
      }
    } else {
      // The edge starts on the vertical line: look back for the side the outline came from.
      size_t q = j;
      bool found = false;
      for (size_t step = 0; step < n0 - 2; ++step) {
        q = (q + ring - 1) % ring;
        if (std::abs(x[q]) > kFloatEpsilon) {
          found = true;
          break;
        }
      }
      // An edge ending on the line was skipped, so the crossing is counted once, here where the
      // outline leaves the line. If it came from the same side it only touched the line and adds
      // nothing.
      if (found && x[j + 1] * x[q] < 0) k += (y[j] > 0 ? 1 : -1) * (x[j + 1] > x[q] ? 1 : -1);
    }
  }
  return k != 0;
}

PlaneEquation PlaneFromPoints(const Point3& p0, const Point3& p1, const Point3& p2) {
  const double ax = p1.x - p0.x, ay = p1.y - p0.y, az = p1.z - p0.z;
  const double bx = p2.x - p0.x, by = p2.y - p0.y, bz = p2.z - p0.z;
  Point3 nrm{ay * bz - az * by, az * bx - ax * bz, ax * by - ay * bx};
  const double len = std::sqrt(nrm.x * nrm.x + nrm.y * nrm.y + nrm.z * nrm.z);
  // Collinear points leave a normal near zero undivided; Scene::hitTest then drops the plane by
  // its normal.z.
  if (len > kFloatEpsilon) {
    nrm.x /= len;
    nrm.y /= len;
    nrm.z /= len;
  }
  return {nrm, nrm.x * p0.x + nrm.y * p0.y + nrm.z * p0.z};
}

}  // namespace view3d::scene
