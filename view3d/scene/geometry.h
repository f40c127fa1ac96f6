// Free-standing polygon geometry of the 3D view: the view rotation, projection of an outline onto
// the axis plane in which it looks largest, turning direction, convexity, ear-clipping
// triangulation, the point-in-outline test and the plane through three points. Outlines are three
// parallel arrays; the last point may repeat the first. No state is kept.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace view3d::scene {

// 4 x 4, row-major, applied to column vectors: p' = M * (x, y, z, 1).
using Matrix4 = std::array<std::array<double, 4>, 4>;

struct Point3 {
  double x = 0, y = 0, z = 0;
  bool operator==(const Point3&) const = default;
};

inline constexpr double kFloatEpsilon = 1.1920928955078125e-7;
inline constexpr double kDegree = 0.017453292519943295;

// Rz(az) * Rx(ax) * Ry(ay), angles in radians.
Matrix4 MakeViewRotation(double ax, double ay, double az);
Point3 transformPoint(const Point3& p, const Matrix4& m);

// 0: the xy plane, 1: xz, 2: the plane of (z, y) for the area measure (projection uses (y, z)).
int SelectProjectionAxis(std::span<const double> x, std::span<const double> y, std::span<const double> z);

struct Outline2 {
  std::vector<double> u, v;
};
Outline2 ProjectToAxisPlane(std::span<const double> x, std::span<const double> y, std::span<const double> z);

// 0 anticlockwise, 1 clockwise.
int GetTurnDirection(std::span<const double> u, std::span<const double> v);

bool IsConvexOutline(std::span<const double> x, std::span<const double> y, std::span<const double> z);

// The corner P_i, P_{i+1}, P_{i-1} of the first convex corner; false when none was found.
bool FindConvexCorner(std::span<const double> x, std::span<const double> y, std::span<const double> z,
                      std::array<Point3, 3>& corner);

struct Triangles {
  std::vector<double> x, y, z;  // 3 values per triangle
  size_t count() const { return x.size() / 3; }
};
Triangles TriangulateOutline(std::span<const double> x, std::span<const double> y, std::span<const double> z);

// Inside by a winding count; a point on an edge or on the bounding box's edge is outside.
bool PointInOutline(double px, double py, std::span<const double> x, std::span<const double> y);

struct PlaneEquation {
  Point3 normal;  // unit length unless the three points are collinear
  double d = 0;   // normal . p == d on the plane
};
PlaneEquation PlaneFromPoints(const Point3& p0, const Point3& p1, const Point3& p2);

}  // namespace view3d::scene
