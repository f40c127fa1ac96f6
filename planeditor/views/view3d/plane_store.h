#pragma once
// The planes of a 3D scene, storey by storey. Builders hand in outlines; the store works out each
// plane's centre, unit normal and plane constant. It also keeps a transformed copy for a
// painter's pass (planes facing the eye, far to near), divides the planes of one member where a
// member of a dividing kind passes through them, and writes planes out as text for checking.
// Plain C++; lengths in plan millimetres, z the height.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "view3d/scene/geometry.h"

namespace planeditor::views::view3d {

using ::view3d::scene::Point3;

// The ground block: member type 17 on storey 999 (earthwork_scene.h).
inline constexpr int kGroundKind = 17;

// One flat polygon of the scene. Its last point repeats its first.
struct SpPlaneInf {
  int kind = 0;            // member kind 1 to 15, 16 grid, 17 ground, 30 to 37 earthwork parts
  std::int32_t id = 0;     // member id (32 bits, as the view takes it)
  int listIdx = -1;        // section entry (paint colour); below 0 none
  int plusMarker = 0;      // 1: the face carries thickening
  std::int32_t planeNo = 0;
  std::int32_t linkPlane = 0;  // an opening face: the host face's plane number; never handed over
  int floor = 0;           // storey index, 999 none
  std::int32_t seq = 0;    // numbered by the division
  Point3 normal;
  double constant = 0;
  Point3 centre;
  std::vector<int> flags;  // per point, 0 when added; the division marks cut points
  std::vector<double> x, y, z;
  std::string label = " ";
  std::uint32_t colour = 0;  // 0x00BBGGRR, for planes that carry their own colour
  int plusSolid = 0;         // 1: a face of a thickening solid (drawn red, no text)

  int count() const { return static_cast<int>(x.size()); }
  Point3 point(int i) const { return {x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(i)], z[static_cast<std::size_t>(i)]}; }
  void push(const Point3& p) {
    x.push_back(p.x), y.push_back(p.y), z.push_back(p.z);
  }
};

// 4 x 3 matrix for row vectors: p' = (x, y, z, 1) . M, row 3 the translation.
using Matrix43 = std::array<std::array<double, 3>, 4>;
// 4 x 4, row vectors.
using Matrix44 = std::array<std::array<double, 4>, 4>;

Point3 TransformPoint(const Point3& p, const Matrix43& m);
Matrix44 MakeRotationX(double a);
Matrix44 MakeRotationY(double a);
Matrix44 MakeRotationZ(double a);
Matrix44 MakeTranslation(double tx, double ty, double tz);
Matrix44 MultiplyMatrix(const Matrix44& a, const Matrix44& b);
// Rz(az) . Rx(ax) . Ry(ay) for row vectors: turned about z first, then x, then y (radians).
Matrix44 MakeEyeMatrix(double ax, double ay, double az);
Matrix43 toMatrix43(const Matrix44& m);

// Centre (mean without the closing point), normal and constant of a plane from its points; a
// degenerate outline keeps the normal (0, 0, 0) and the constant 0.
void SetPlaneGeometry(SpPlaneInf& plane);

// The planes of one storey.
class FloorPlanes {
 public:
  explicit FloorPlanes(int floor) : floor_(floor) {}
  int Floor() const { return floor_; }
  int PlaneCount() const { return static_cast<int>(planes_.size()); }
  int DrawPlaneCount() const { return static_cast<int>(order_.size()); }
  bool AddSpPlane(const SpPlaneInf& plane);
  SpPlaneInf GetSpPlane(int i) const;
  SpPlaneInf GetDrawPlane(int i) const;
  const std::vector<SpPlaneInf>& planes() const { return planes_; }

  bool MakeDrawPlane(const Matrix43& m);
  void ClearDrawPlane();
  // Keeps the draw planes whose normal . eye <= 0, by the y of their centre, largest first.
  bool SortDrawPlanes(const Point3& eye);
  bool GetDrawExtent(std::array<double, 6>& extent) const;

  // progress(planes done) is called every twentieth of the planes and at the end.
  bool DivideFloorPlanes(const std::function<void(int)>& progress);

 private:
  int floor_;
  std::vector<SpPlaneInf> planes_;
  std::vector<SpPlaneInf> draw_;
  std::vector<int> order_;
};

// Which kinds' planes divide a kind's planes.
bool IsCuttingKind(int kind, int otherKind);
// The boxes over the points (closing point left out) overlap or touch.
bool PlaneBoxesOverlap(const SpPlaneInf& p, const SpPlaneInf& q);
// P cut along its meeting line with Q into pieces; false (no pieces) when Q does not divide it.
bool SplitPlaneByPlane(const SpPlaneInf& p, const SpPlaneInf& q, std::vector<SpPlaneInf>& pieces);

// The store of one scene: up to 100 storeys, in the order their first plane arrived.
class PlaneStore {
 public:
  static constexpr int kMaxFloors = 100;
  void Initialize() { floors_.clear(); }
  // False when a 101st storey would be needed or the plane's numbers are not finite.
  bool AddSpPlane(const SpPlaneInf& plane);
  // The storeys, ascending (descending with descending set).
  std::vector<int> GetFloorAry(bool descending = false) const;
  int PlaneCount(int floor) const;
  int DrawPlaneCount(int floor) const;
  SpPlaneInf GetSpPlane(int floor, int i) const;
  SpPlaneInf GetDrawPlane(int floor, int i) const;
  // The storey's planes; empty for a storey without a store.
  const std::vector<SpPlaneInf>& GetFloorPlanes(int floor) const;
  bool MakeFloorDrawPlane(int floor, const Matrix43& m);
  bool ClearFloorDrawPlane(int floor);
  bool GetDrawExtent(std::array<double, 6>& extent) const;
  // Divides every storey's planes; progress in percent. False when there is no storey.
  bool DividePlane(const std::function<void(int)>& progress = {});
  int TotalPlaneCount() const;

 private:
  const FloorPlanes* find(int floor) const;
  FloorPlanes* find(int floor);
  std::vector<FloorPlanes> floors_;
};

// The dump of planes: per plane a header line, its points and its normal, CP932, CR LF, written
// whole (a temporary file renamed over the target). Empty order: planes in their order.
std::vector<std::string> DumpLines(const std::vector<SpPlaneInf>& planes, const std::vector<int>& order = {});
bool DumpPlanes(const std::filesystem::path& path, const std::vector<SpPlaneInf>& planes);
bool DumpPlanesInOrder(const std::filesystem::path& path, const std::vector<int>& order,
                       const std::vector<SpPlaneInf>& planes);

}  // namespace planeditor::views::view3d
