/*
 * Runs boolean operations and offsets of polygon sets through the Clipper library, which works on
 * integers: toPaths turns outlines into paths of whole thousandths, the library computes on those,
 * and fromPaths divides the result back into drawing units.
 */
#include "platform/cad/polygon_ops.h"

#include <clipper.hpp>
#include <cmath>

namespace platform::cad {

namespace {

constexpr double kScale = 1000.0;

// Rounds to the nearest step: x = 1.2346 becomes 1235 and comes back from fromPaths as 1.235.
ClipperLib::Paths toPaths(const PolygonSet& set) {
  ClipperLib::Paths out;
  out.reserve(set.size());
  for (const Polygon& poly : set) {
    ClipperLib::Path path;
    path.reserve(poly.size());
    for (const Point& p : poly)
      path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(p.x * kScale)),
                        static_cast<ClipperLib::cInt>(std::llround(p.y * kScale)));
    out.push_back(std::move(path));
  }
  return out;
}

PolygonSet fromPaths(const ClipperLib::Paths& paths) {
  PolygonSet out;
  out.reserve(paths.size());
  for (const ClipperLib::Path& path : paths) {
    Polygon poly;
    poly.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) poly.push_back({p.X / kScale, p.Y / kScale});
    out.push_back(std::move(poly));
  }
  return out;
}

ClipperLib::ClipType clipType(BooleanOp op) {
  switch (op) {
    case BooleanOp::Union: return ClipperLib::ctUnion;
    case BooleanOp::Difference: return ClipperLib::ctDifference;
    case BooleanOp::Intersection: return ClipperLib::ctIntersection;
    case BooleanOp::Xor: return ClipperLib::ctXor;
  }
  // Reached for a value outside the enum, which then counts as a union.
  return ClipperLib::ctUnion;
}

}  // namespace

PolygonSet polygonBoolean(const PolygonSet& subject, const PolygonSet& clip, BooleanOp op) {
  ClipperLib::Clipper c;
  c.AddPaths(toPaths(subject), ClipperLib::ptSubject, true);
  c.AddPaths(toPaths(clip), ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  // Both sets are filled by winding number: inside a clockwise hole of a counter-clockwise outline
  // it is 1 - 1 = 0, so the hole stays empty.
  c.Execute(clipType(op), solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return fromPaths(solution);
}

PolygonSet polygonOffset(const PolygonSet& polygons, double delta) {
  ClipperLib::ClipperOffset o(4.0);
  o.AddPaths(toPaths(polygons), ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
  ClipperLib::Paths solution;
  // The paths are in thousandths, so the distance must be too: delta 0.5 becomes 500.
  o.Execute(solution, delta * kScale);
  return fromPaths(solution);
}

}  // namespace platform::cad
