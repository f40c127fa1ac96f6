/*
 * Converts a plan outline and its normal in one pass into view coordinates, keeping the point
 * order, so the three arrays stay equally long and index-matched.
 */
#include "view3d/interaction/handover.h"

namespace view3d::interaction {

ViewOutline toViewOutline(std::span<const Point3> planPoints, const Point3& planNormal) {
  ViewOutline o;
  o.x.reserve(planPoints.size());
  o.y.reserve(planPoints.size());
  o.z.reserve(planPoints.size());
  for (const Point3& p : planPoints) {
    const Point3 v = toViewPoint(p);
    o.x.push_back(v.x);
    o.y.push_back(v.y);
    o.z.push_back(v.z);
  }
  const Point3 n = toViewNormal(planNormal);
  o.normal = {n.x, n.y, n.z};
  return o;
}

}  // namespace view3d::interaction
