#include "view3d/scene/face_arrays.h"

#include <algorithm>
#include <cmath>

namespace view3d::scene {

namespace {

void addPoint(FaceBatch& b, const Point3& p, const Point3& n, const Rgb& c) {
  b.positions.insert(b.positions.end(), {float(p.x), float(p.y), float(p.z)});
  b.normals.insert(b.normals.end(), {float(n.x), float(n.y), float(n.z)});
  b.colours.insert(b.colours.end(), {c.r, c.g, c.b});
}

void addVertex(FaceBatch& b, const Point3& p, const Point3& n, const Rgb& c, bool edge) {
  addPoint(b, p, n, c);
  b.edges.push_back(edge ? 1 : 0);
}

// The area vector and the two edges' lengths of a triangle, from its points as the GL has them.
void addFacing(FaceBatch& b, uint32_t i0, uint32_t i1, uint32_t i2) {
  const float* p0 = &b.positions[3 * size_t(i0)];
  const float* p1 = &b.positions[3 * size_t(i1)];
  const float* p2 = &b.positions[3 * size_t(i2)];
  double u[3], v[3];
  for (int k = 0; k < 3; ++k) {
    u[k] = double(p1[k]) - double(p0[k]);
    v[k] = double(p2[k]) - double(p0[k]);
  }
  const double lengths = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]) + std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  for (const float* p : {p0, p1, p2})
    for (int k = 0; k < 3; ++k) b.largest = std::max(b.largest, std::abs(p[k]));
  b.facing.insert(b.facing.end(), {float(0.5 * (u[1] * v[2] - u[2] * v[1])), float(0.5 * (u[2] * v[0] - u[0] * v[2])),
                                   float(0.5 * (u[0] * v[1] - u[1] * v[0])), float(lengths)});
}

void addPlane(FaceBatch& b, const DrawItem& plane, const Rgb& c, FaceLayout layout) {
  size_t n = plane.points.size();
  if (n > 3 && plane.points.front() == plane.points.back()) --n;  // a repeated closing point adds nothing
  if (n < 3) return;
  const Point3& p0 = plane.points[0];
  if (layout == FaceLayout::SharedVertices) {
    const uint32_t first = uint32_t(b.vertexCount());
    for (size_t i = 0; i < n; ++i) addPoint(b, plane.points[i], plane.normal, c);
    for (size_t i = 1; i + 1 < n; ++i) {
      b.indices.insert(b.indices.end(), {first, first + uint32_t(i), first + uint32_t(i + 1)});
      addFacing(b, first, first + uint32_t(i), first + uint32_t(i + 1));
    }
    return;
  }
  for (size_t i = 1; i + 1 < n; ++i) {
    addVertex(b, p0, plane.normal, c, i == 1);
    addVertex(b, plane.points[i], plane.normal, c, true);
    addVertex(b, plane.points[i + 1], plane.normal, c, i + 2 == n);
  }
}

}  // namespace

FaceArrays buildFaceArrays(const Scene& scene, FaceLayout layout) {
  FaceArrays a;
  const Rgb red{1.0f, 0.0f, 0.0f};
  for (const DrawItem& item : scene.items()) {
    if (!scene.drawn(item)) continue;
    if (item.kind == ItemKind::Plane) {
      if (item.selected)
        addPlane(a.selected, item, red, layout);
      else
        addPlane(a.lit, item, toRgb(item.colour), layout);
    } else if (item.kind == ItemKind::Text) {
      // Blank labels (the host gives thickening solids " ") draw nothing: leave them out.
      if (item.text.find_first_not_of(" \t") != std::string::npos && !item.points.empty())
        a.texts.push_back(size_t(&item - scene.items().data()));
    } else if (item.kind == ItemKind::Line) {
      const Rgb c = toRgb(item.colour);
      for (const Point3& p : item.points) {
        a.lines.positions.insert(a.lines.positions.end(), {float(p.x), float(p.y), float(p.z)});
        a.lines.colours.insert(a.lines.colours.end(), {c.r, c.g, c.b});
      }
    }
  }
  return a;
}

void frontTriangles(const FaceBatch& batch, const std::array<double, 3>& xRow, const std::array<double, 3>& yRow,
                    double pixelsX, double pixelsY, double viewReach, std::vector<uint32_t>& out) {
  out.clear();
  const size_t count = batch.facing.size() / 4;
  const bool scaled = std::isfinite(pixelsX) && std::isfinite(pixelsY) && std::isfinite(viewReach) && pixelsX != 0 &&
                      pixelsY != 0;
  if (!scaled || count * 3 != batch.indices.size()) {
    out = batch.indices;
    return;
  }
  // The area on the window is the area vector dotted with the cross product of the two rows,
  // times both scales; positive when the triangle runs anticlockwise there.
  const std::array<double, 3>& a = xRow;
  const std::array<double, 3>& b = yRow;
  const double s = pixelsX * pixelsY;
  const double wx = (a[1] * b[2] - a[2] * b[1]) * s, wy = (a[2] * b[0] - a[0] * b[2]) * s,
               wz = (a[0] * b[1] - a[1] * b[0]) * s;
  // A window position the GL works out may lie off the true one by its rounding to 1/256 pixel
  // and its single-precision sums (allowed for as a millionth of the largest coordinate and of
  // the view's bounds, about ten times their error); e is twice that. Corners moving by e change
  // the area by less than (|u| + |v|) e + e^2, |u| and |v| the two edges on the window, each at
  // most its length times rows times the larger scale.
  const double rows = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2] + b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
  const double scale = std::max(std::abs(pixelsX), std::abs(pixelsY));
  const double e = 2 * (1.0 / 256 + 1e-6 * (double(batch.largest) * (1 + rows) + std::abs(viewReach)) * scale);
  const double stretch = rows * scale * e, corner = e * e;
  out.reserve(batch.indices.size());
  const float* f = batch.facing.data();
  const uint32_t* idx = batch.indices.data();
  for (size_t t = 0; t < count; ++t, f += 4, idx += 3) {
    const double x = wx * f[0], y = wy * f[1], z = wz * f[2];
    const double area = x + y + z;
    const double slack = f[3] * stretch + corner + 1e-6 * (std::abs(x) + std::abs(y) + std::abs(z));
    if (area < -slack) continue;  // faces away for certain (a NaN stays)
    out.insert(out.end(), {idx[0], idx[1], idx[2]});
  }
}

}  // namespace view3d::scene
