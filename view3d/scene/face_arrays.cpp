#include "view3d/scene/face_arrays.h"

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

void addPlane(FaceBatch& b, const DrawItem& plane, const Rgb& c, FaceLayout layout) {
  size_t n = plane.points.size();
  if (n > 3 && plane.points.front() == plane.points.back()) --n;  // a repeated closing point adds nothing
  if (n < 3) return;
  const Point3& p0 = plane.points[0];
  if (layout == FaceLayout::SharedVertices) {
    const uint32_t first = uint32_t(b.vertexCount());
    for (size_t i = 0; i < n; ++i) addPoint(b, plane.points[i], plane.normal, c);
    for (size_t i = 1; i + 1 < n; ++i)
      b.indices.insert(b.indices.end(), {first, first + uint32_t(i), first + uint32_t(i + 1)});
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

}  // namespace view3d::scene
