/*
 * Turns a list of 3D planes by three eye angles and draws what remains as flat outlines, with
 * optional fills, in a 2D drawing. The planes are copied into a plane store, which applies the eye
 * matrix and sorts them, and the sorted planes are then projected one by one to drawing points.
 * The full view first clears the drawing and adds an axis cross, then hands over to the general
 * drawing routine, and the sample feeds it a cube.
 */
#include "planeditor/views/view3d/eye_view.h"

#include <cmath>
#include <map>

#include "planeditor/views/view3d/scene_build.h"

namespace planeditor::views::view3d {

using platform::cad::Document;
using platform::cad::Point;

namespace {

constexpr double kDegree = 3.141592654 / 180;

// The drawing point of a turned plane point.
Point project(const Point3& p, EyeProjection mode) {
  // The front view drops y, the depth after turning; the oblique one shifts x and z by about half
  // of y, so (0, 100, 0) lands near (50, 50).
  if (mode == EyeProjection::Front) return {p.x, p.z};
  const double c = std::cos(0.785), s = std::sin(0.785);
  return {p.x + c * p.y * c, p.z + s * p.y * c};
}

bool finite(const EyeAngles& e) { return std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z); }

}  // namespace

EyeAngles eyeFromViewAngles(double ax, double ay, double az) { return {ax, -az, ay}; }

bool AddPrismPlanes(std::vector<SpPlaneInf>& planes, double h0, double h1, const std::vector<Point>& outline) {
  const std::size_t n = outline.size();
  // A closed triangle has four points, its first one repeated. Every check runs before the first
  // append, so a false return leaves planes as they were.
  if (n < 4 || !std::isfinite(h0) || !std::isfinite(h1)) return false;
  for (const Point& p : outline)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  auto numbered = [&](SpPlaneInf p) {
    p.kind = 1;
    p.floor = 0;
    // Read before the push, so the number equals the plane's index in the list.
    p.planeNo = static_cast<std::int32_t>(planes.size());
    p.flags.assign(static_cast<std::size_t>(p.count()), 0);
    SetPlaneGeometry(p);
    planes.push_back(std::move(p));
  };
  for (std::size_t i = 0; i + 1 < n; ++i) numbered(MakeSideFace({h0, h1}, outline[i], outline[i + 1]));
  SpPlaneInf top, bottom;
  for (const Point& p : outline) top.push({p.x, p.y, h1});
  for (std::size_t i = n; i-- > 0;) bottom.push({outline[i].x, outline[i].y, h0});
  numbered(std::move(top));
  numbered(std::move(bottom));
  return true;
}

EyeDrawCount DrawProjectedPlanes(Document& drawing, const std::vector<SpPlaneInf>& planes, const EyeAngles& eye,
                                 const EyeDraw& how) {
  EyeDrawCount out;
  if (!finite(eye)) return out;
  // One store for the whole scene, so that the painter's pass orders every storey together;
  // the division works storey by storey, as members only cross on their own storey.
  FloorPlanes all(0);
  if (how.divide) {
    std::map<int, FloorPlanes> floors;
    for (const SpPlaneInf& p : planes) floors.try_emplace(p.floor, p.floor).first->second.AddSpPlane(p);
    for (auto& [floor, f] : floors) {
      // Failures up to the sort return with ok false before the drawing or its attribute stack is
      // touched.
      if (!f.DivideFloorPlanes({})) return out;
      for (const SpPlaneInf& p : f.planes()) all.AddSpPlane(p);
    }
  } else {
    for (const SpPlaneInf& p : planes) all.AddSpPlane(p);
  }
  const Matrix44 m = MakeEyeMatrix(eye.x * kDegree, eye.y * kDegree, eye.z * kDegree);
  if (!all.MakeDrawPlane(toMatrix43(m)) || !all.SortDrawPlanes({0, 1, 0})) return out;
  drawing.pushAttr();
  if (how.lineColour) drawing.attributes().lineColor = *how.lineColour;
  for (int i = 0; i < all.DrawPlaneCount(); ++i) {
    const SpPlaneInf p = all.GetDrawPlane(i);
    const int n = p.count();
    if (n < 2) continue;
    std::vector<Point> pts;
    pts.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) pts.push_back(project(p.point(k), how.mode));
    // A closed outline of three points only runs out and back, so it gets lines but no fill. The
    // fill goes in before the lines, which would otherwise be covered by it.
    if (how.fill && n >= 4) {
      const platform::cad::ElementNo no = drawing.addFillRgb(pts, how.fill(p) & 0xFFFFFF);
      if (no) drawing.setTag(no, p.kind);
    }
    // No closing edge is added here: the repeated last point supplies it, so a square of five
    // points gives four lines.
    for (int k = 0; k + 1 < n; ++k) {
      const platform::cad::ElementNo no = drawing.addLine(pts[static_cast<std::size_t>(k)], pts[static_cast<std::size_t>(k) + 1]);
      if (!no) continue;
      drawing.setTag(no, p.kind);
      ++out.lines;
    }
    ++out.planes;
  }
  drawing.popAttr();
  all.ClearDrawPlane();
  out.ok = true;
  return out;
}

EyeDrawCount DrawEyeView(Document& drawing, const std::vector<SpPlaneInf>& planes, const EyeAngles& eye, const EyeDraw& how) {
  // Clearing and the cross come before the eye is checked, so angles that are not finite leave
  // just the cross.
  drawing.remove(drawing.elements());
  auto& a = drawing.attributes();
  a.lineColor = 9;
  a.lineWidth = 3;
  drawing.addPoint({0, 0});
  a.lineType = 1;
  a.lineWidth = 0;
  drawing.addLine({-150, 0}, {150, 0});
  drawing.addLine({0, -150}, {0, 150});
  // The planes' outlines follow in colour 0, width 1, still in line type 1.
  a.lineColor = 0;
  a.lineWidth = 1;
  // The caller's mode is overridden on a copy; its fill, division and line colour still apply.
  EyeDraw front = how;
  front.mode = EyeProjection::Front;
  return DrawProjectedPlanes(drawing, planes, eye, front);
}

EyeAngles ShowEyeViewSample(Document& drawing) {
  std::vector<SpPlaneInf> cube;
  AddPrismPlanes(cube, 0, 100, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  platform::cad::DrawArea area = drawing.drawArea();
  area.area = {-150, -150, 150, 150};
  drawing.setDrawArea(area);
  const EyeAngles eye{20, 0, 60};
  DrawEyeView(drawing, cube, eye);
  return eye;
}

}  // namespace planeditor::views::view3d
