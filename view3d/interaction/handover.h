// How the 3D screens hand plan geometry to the 3D view: the plan's z is the height, the view's
// y points up, so a point (x, y, z) goes over as (x, z, -y) and a normal (nx, ny, nz) as
// (nx, nz, -ny).
#pragma once

#include <array>
#include <span>
#include <vector>

#include "view3d/scene/geometry.h"

namespace view3d::interaction {

using ::view3d::scene::Point3;

inline Point3 toViewPoint(const Point3& plan) { return {plan.x, plan.z, -plan.y}; }
inline Point3 toViewNormal(const Point3& plan) { return {plan.x, plan.z, -plan.y}; }

// A plane's outline as the three arrays and the normal that AddPlane takes.
struct ViewOutline {
  std::vector<double> x, y, z;
  std::array<double, 3> normal{};
};

ViewOutline toViewOutline(std::span<const Point3> planPoints, const Point3& planNormal);

}  // namespace view3d::interaction
