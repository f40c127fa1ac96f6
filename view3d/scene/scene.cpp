/*
 * Stores the planes, lines and texts of the 3D view and answers picking and view-fitting questions
 * about them. The Add methods scale their points and pass through append, which keeps the items,
 * the plane bounds and the pool of points in step. Changes to items, masks and selection move
 * revision_, on which the drawing arrays depend; the view and light setters here leave it alone.
 * Turned points have greater z nearer the eye: ZoomFit and SetViewAngle derive the depth range
 * from that, and SelectObject picks the greatest depth under the cursor.
 */
#include "view3d/scene/scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace view3d::scene {

Rgb toRgb(Colour c) {
  // Red sits in the lowest byte: 0x0080FF gives red 1, green 128 / 255 and blue 0.
  return {float(c & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float((c >> 16) & 0xFF) / 255.0f};
}

size_t characterCount(std::string_view utf8) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes, so a two-byte letter counts once.
  // Malformed text is not detected.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

double textReach(const DrawItem& text) {
  // Half the length of the text, with one more width allowed beyond the characters. Joined with
  // the height it gives one distance that sceneExtent applies along all three axes, since the
  // text's direction on the screen is not worked out.
  const double along = (double(characterCount(text.text)) * kTextAdvance + 1) * std::abs(text.width) / 2;
  return std::hypot(along, std::abs(text.height));
}

namespace {

Point3 scaled(double x, double y, double z) { return {x * kPointScale, y * kPointScale, z * kPointScale}; }

bool contains(const std::vector<int16_t>& list, int16_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

// Keeps the centre and makes (w, h) the shape of the window, w / h = k, growing one side only.
void fitToShape(double& w, double& h, double k) {
  // The test on h comes first so that w / h never divides by zero. For w = 4, h = 1, k = 2 the
  // height grows to 2; for w = 1, h = 2, k = 2 the width grows to 4. k must be positive.
  if (h <= 0 || k <= w / h)
    h = w / k;
  else
    w = h * k;
}

}  // namespace

Scene::Scene() { lights_[0].on = true; }

namespace {

// The middle of a plane's box and the greatest distance of a point from it, grown a little so
// that rounding never leaves a point outside.
void boundPoints(const std::vector<Point3>& points, Point3& centre, double& radius) {
  // points must not be empty. Rotation about the origin keeps distances, so a bound computed once
  // here serves every view angle: SelectObject turns just the centre.
  Point3 lo = points.front(), hi = points.front();
  for (const Point3& p : points) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  centre = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
  double r2 = 0;
  for (const Point3& p : points) {
    const double dx = p.x - centre.x, dy = p.y - centre.y, dz = p.z - centre.z;
    r2 = std::max(r2, dx * dx + dy * dy + dz * dz);
  }
  const double size = std::abs(centre.x) + std::abs(centre.y) + std::abs(centre.z);
  radius = std::sqrt(r2) * (1 + 1e-9) + 1e-9 * (1 + size);
}

}  // namespace

void Scene::append(DrawItem item, int16_t floor, int16_t type, int32_t id) {
  item.floor = floor;
  item.memberType = type;
  item.memberId = id;
  if (item.kind == ItemKind::Plane && !item.points.empty()) {
    PlaneBound b;
    boundPoints(item.points, b.centre, b.radius);
    // The index the item is about to take, so this must run before the push_back below.
    b.item = items_.size();
    planeBounds_.push_back(b);
  }
  // The points are copied before the item is moved away, since a moved-from item can no longer be
  // relied on to hold them.
  allPoints_.insert(allPoints_.end(), item.points.begin(), item.points.end());
  distinctStale_ = true;
  items_.push_back(std::move(item));
  ++revision_;
}

int16_t Scene::AddPlane(Colour nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, int32_t nCount,
                        std::span<const double> lpdX, std::span<const double> lpdY, std::span<const double> lpdZ,
                        std::span<const double> lpdVect, Colour nTextColor, double dHeight, double dWidth,
                        std::string_view cStr) {
  // Refusals return before anything is appended, so a failed call leaves the scene as it was.
  if (nCount < 3 || lpdVect.size() < 3) return -1;
  const size_t n = size_t(nCount);
  if (lpdX.size() < n || lpdY.size() < n || lpdZ.size() < n) return -1;
  const auto x = lpdX.first(n), y = lpdY.first(n), z = lpdZ.first(n);
  const Point3 normal{lpdVect[0], lpdVect[1], lpdVect[2]};
  // One more than the index of the first piece: with 5 items stored the group is 6 and its pieces
  // start at items_[5]. SelectObject turns this back into an index, so the pieces must be appended
  // first and without gaps.
  const int32_t group = int32_t(items_.size()) + 1;

  auto plane = [&] {
    DrawItem p;
    p.kind = ItemKind::Plane;
    p.colour = nColor;
    p.group = group;
    p.normal = normal;
    return p;
  };
  // A convex outline stays one item with its points as given; a concave one becomes one item per
  // triangle, all sharing group, normal and member data.
  if (IsConvexOutline(x, y, z)) {
    DrawItem p = plane();
    p.points.reserve(n);
    for (size_t i = 0; i < n; ++i) p.points.push_back(scaled(x[i], y[i], z[i]));
    append(std::move(p), nFloor, nSPType, nSPID);
  } else {
    const Triangles t = TriangulateOutline(x, y, z);
    if (t.count() == 0) return -1;
    for (size_t k = 0; k < t.count(); ++k) {
      DrawItem p = plane();
      for (size_t c = 0; c < 3; ++c) p.points.push_back(scaled(t.x[3 * k + c], t.y[3 * k + c], t.z[3 * k + c]));
      append(std::move(p), nFloor, nSPType, nSPID);
    }
  }

  // The label runs along the longest edge (measured as |dx| + |dy| + |dz|; the first one on ties)
  // and stands out of the face by ten host units along the normal.
  Point3 along{0, 0, 0};
  // Starting below zero lets the first edge win even when its length is 0.
  double longest = -1;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double dx = x[i + 1] - x[i], dy = y[i + 1] - y[i], dz = z[i + 1] - z[i];
    const double len = std::abs(dx) + std::abs(dy) + std::abs(dz);
    if (len > longest) {
      longest = len;
      along = {dx, dy, dz};
    }
  }
  const double straight = std::sqrt(along.x * along.x + along.y * along.y + along.z * along.z);
  // If all measured edges are practically zero, along stays unnormalised instead of being divided
  // by nothing.
  if (straight > kFloatEpsilon) along = {along.x / straight, along.y / straight, along.z / straight};
  double mx = 0, my = 0, mz = 0;
  for (size_t i = 0; i < n; ++i) {
    mx += x[i];
    my += y[i];
    mz += z[i];
  }
  // The step is added in host units, before scaled() is applied. The vector is used as given, so
  // the label stands off by ten units when lpdVect has unit length.
  mx = mx / double(n) + 10 * normal.x;
  my = my / double(n) + 10 * normal.y;
  mz = mz / double(n) + 10 * normal.z;

  DrawItem label;
  label.kind = ItemKind::Text;
  label.label = true;
  label.colour = nTextColor;
  label.points = {scaled(mx, my, mz)};
  label.normal = normal;
  label.baseline = along;
  // Height and width are kept as given; the point scale is applied to positions alone.
  label.height = dHeight;
  label.width = dWidth;
  label.text = std::string(cStr);
  // Appended after the pieces, the label also ends their run: SelectObject stops at the first item
  // that is not a plane of the group.
  append(std::move(label), nFloor, nSPType, nSPID);
  return 0;
}

int16_t Scene::AddLine(Colour nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dX1, double dY1,
                       double dZ1, double dX2, double dY2, double dZ2) {
  DrawItem line;
  line.kind = ItemKind::Line;
  line.colour = nColor;
  line.points = {scaled(dX1, dY1, dZ1), scaled(dX2, dY2, dZ2)};
  append(std::move(line), nFloor, nSPType, nSPID);
  return 0;
}

int16_t Scene::AddTextString(Colour nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dHeight,
                             double dWidth, double dX, double dY, double dZ, std::span<const double> lpdVect,
                             std::string_view cString) {
  if (lpdVect.size() < 3) return -1;
  DrawItem text;
  text.kind = ItemKind::Text;
  text.colour = nColor;
  text.points = {scaled(dX, dY, dZ)};
  // Unlike a plane's label, this text is not marked as one, so markDisp_ does not hide it and
  // sceneExtent allows for its size.
  text.normal = {lpdVect[0], lpdVect[1], lpdVect[2]};
  text.height = dHeight;
  text.width = dWidth;
  text.text = std::string(cString);
  append(std::move(text), nFloor, nSPType, nSPID);
  return 0;
}

void Scene::Clear() {
  items_.clear();
  // The bounds and the selection hold indices into items_, so they must be emptied along with it.
  // Masks, lights, angles and the view area are kept.
  planeBounds_.clear();
  selectedItems_.clear();
  allPoints_.clear();
  distinctStale_ = true;
  ++revision_;
}

int16_t Scene::SetTypeMask(int16_t nCount, std::span<const int16_t> nTypes) {
  // The sign is checked first, because a negative count cast to size_t would become huge. A
  // refused call keeps the old mask; a count of 0 empties it, which shows all types just as
  // ClearTypeMask does.
  if (nCount < 0 || size_t(nCount) > nTypes.size()) return -1;
  typeMask_.assign(nTypes.begin(), nTypes.begin() + nCount);
  ++revision_;
  return 0;
}

void Scene::ClearTypeMask() {
  typeMask_.clear();
  ++revision_;
}

int16_t Scene::SetFloorMask(int16_t nCount, std::span<const int16_t> nFloorNo) {
  if (nCount < 0 || size_t(nCount) > nFloorNo.size()) return -1;
  floorMask_.assign(nFloorNo.begin(), nFloorNo.begin() + nCount);
  ++revision_;
  return 0;
}

void Scene::ClearFloorMask() {
  floorMask_.clear();
  ++revision_;
}

void Scene::SetLightPositionEx(int32_t nNo, double dX, double dY, double dZ) {
  if (nNo < 0 || nNo > 7) return;
  lights_[size_t(nNo)].position = {dX, dY, dZ};
}

void Scene::SetLightStatus(int32_t nNo, int32_t bStatus) {
  if (nNo < 0 || nNo > 7) return;
  // Only the low byte decides: 1 switches the light on, while 256 has a low byte of 0 and switches
  // it off.
  lights_[size_t(nNo)].on = (bStatus & 0xFF) != 0;
}

void Scene::SetLightDiffuseColor(int32_t nNo, double dR, double dG, double dB, double dA) {
  if (nNo < 0 || nNo > 7) return;
  lights_[size_t(nNo)].diffuse = {float(dR), float(dG), float(dB), float(dA)};
}

void Scene::SetLightAmbientColor(double dR, double dG, double dB, double dA) {
  ambient_ = {float(dR), float(dG), float(dB), float(dA)};
}

bool Scene::visible(const DrawItem& item) const {
  // An empty mask lets everything through; with both masks set an item has to pass both.
  return (floorMask_.empty() || contains(floorMask_, item.floor)) &&
         (typeMask_.empty() || contains(typeMask_, item.memberType));
}

bool Scene::drawn(const DrawItem& item) const {
  // Adds the label switch to the masks. SelectObject uses visible() instead, as it looks at planes
  // alone.
  return visible(item) && (markDisp_ || !(item.kind == ItemKind::Text && item.label));
}

Matrix4 Scene::viewRotation() const {
  return MakeViewRotation(angles_[0] * kDegree, angles_[1] * kDegree, angles_[2] * kDegree);
}

const std::vector<Point3>& Scene::distinctPoints() const {
  // The list is rebuilt on the first request after append or Clear, so adding many items costs a
  // single sort. The returned reference refers to the cached list, whose contents change at the
  // next rebuild.
  if (!distinctStale_) return distinct_;
  distinct_.clear();
  if (!allPoints_.empty()) {
    // Ordered by their bits: a total order whatever the values (a NaN too), and equal bits are
    // the same point. The first point stays first, where the extremes start from.
    const auto bits = [](const Point3& p) {
      std::array<uint64_t, 3> b{};
      std::memcpy(&b[0], &p.x, 8);
      std::memcpy(&b[1], &p.y, 8);
      std::memcpy(&b[2], &p.z, 8);
      return b;
    };
    std::vector<Point3> rest(allPoints_.begin() + 1, allPoints_.end());
    std::sort(rest.begin(), rest.end(), [&](const Point3& a, const Point3& b) { return bits(a) < bits(b); });
    rest.erase(std::unique(rest.begin(), rest.end(), [&](const Point3& a, const Point3& b) { return bits(a) == bits(b); }),
               rest.end());
    distinct_.reserve(rest.size() + 1);
    // The first point may occur again in rest, which does no harm to minimum and maximum. A cube
    // of six four-point faces with outward normals pools 30 points, labels included; 8 corners and
    // 6 label points remain, plus the first corner again: 15.
    distinct_.push_back(allPoints_.front());
    distinct_.insert(distinct_.end(), rest.begin(), rest.end());
  }
  distinctStale_ = false;
  return distinct_;
}

bool Scene::sceneExtent(Extent& e) const {
  if (items_.empty()) return false;
  if (allPoints_.empty()) return false;
  const Matrix4 r = viewRotation();
  // Masks are not consulted here, so hidden items count too and the extent does not jump when
  // floors or types are switched off.
  const std::vector<Point3>& points = distinctPoints();
  e.min = e.max = transformPoint(points.front(), r);
  for (const Point3& p : points) {
    const Point3 t = transformPoint(p, r);
    e.min = {std::min(e.min.x, t.x), std::min(e.min.y, t.y), std::min(e.min.z, t.z)};
    e.max = {std::max(e.max.x, t.x), std::max(e.max.y, t.y), std::max(e.max.z, t.z)};
  }
  // A plane's label lies on its plane; a free text stands out of the points by its size.
  for (const DrawItem& item : items_) {
    if (item.kind != ItemKind::Text || item.label || item.points.empty()) continue;
    const Point3 t = transformPoint(item.points.front(), r);
    const double d = textReach(item);
    e.min = {std::min(e.min.x, t.x - d), std::min(e.min.y, t.y - d), std::min(e.min.z, t.z - d)};
    e.max = {std::max(e.max.x, t.x + d), std::max(e.max.y, t.y + d), std::max(e.max.z, t.z + d)};
  }
  return true;
}

void Scene::Resize(int32_t w, int32_t h) {
  if (w <= 0 || h <= 0) return;
  double width = std::abs(area_.xMax - area_.xMin), height = std::abs(area_.yMax - area_.yMin);
  const double k = double(w) / double(h);
  const bool grew = winW_ < w || winH_ < h;
  const double shape = height > 0 ? width / height : k;
  // A growing window widens the view on one side and a shrinking one narrows it. With a 200 x 100
  // area, going from a 200 x 100 to a 200 x 200 window gives shape 2 and k 1, so the height
  // becomes 200. Going back, nothing grew, shape 1 is below k 2, and the height returns to 100.
  if ((grew && shape >= k) || (!grew && shape <= k))
    height = width / k;
  else
    width = height * k;
  // Stored only now, since the test for growth above needs the previous size.
  winW_ = w;
  winH_ = h;
  const double cx = (area_.xMin + area_.xMax) / 2, cy = (area_.yMin + area_.yMax) / 2;
  area_.xMin = cx - width / 2;
  area_.xMax = cx + width / 2;
  area_.yMin = cy - height / 2;
  area_.yMax = cy + height / 2;
}

void Scene::ZoomFit() {
  Extent e;
  if (!sceneExtent(e)) return;
  double w = e.max.x - e.min.x, h = e.max.y - e.min.y;
  if (w <= 0 && h <= 0) w = 2;  // a single point: the start width
  const double k = winW_ > 0 && winH_ > 0 ? double(winW_) / double(winH_) : 1.0;
  fitToShape(w, h, k);
  const double cx = (e.min.x + e.max.x) / 2, cy = (e.min.y + e.max.y) / 2;
  // A tenth more than the fitted size is shown. An extent of 30 x 10 in a square window is first
  // fitted to 30 x 30 and then shown as 33 x 33.
  area_.xMin = cx - 1.1 * w / 2;
  area_.xMax = cx + 1.1 * w / 2;
  area_.yMin = cy - 1.1 * h / 2;
  area_.yMax = cy + 1.1 * h / 2;
  // Near and far are distances along the line of sight, which runs towards negative z, so the
  // greatest z gives the near one. For z from -5 to 20 they become -120 and 105, each with 100 to
  // spare.
  area_.zNear = -e.max.z - 100;
  area_.zFar = 100 - e.min.z;
}

void Scene::SetViewArea(double dX1, double dY1, double dZ1, double dX2, double dY2, double dZ2) {
  double w = std::abs(dX2 - dX1), h = std::abs(dY2 - dY1);
  const double k = winW_ > 0 && winH_ > 0 ? double(winW_) / double(winH_) : 1.0;
  // The rectangle may grow on one side to match the window, so GetViewArea can return more than
  // was set here. Without a window size the shape is taken as square; the depth range is stored as
  // given.
  if (w > 0 || h > 0) fitToShape(w, h, k);
  const double cx = (dX1 + dX2) / 2, cy = (dY1 + dY2) / 2;
  area_.xMin = cx - w / 2;
  area_.xMax = cx + w / 2;
  area_.yMin = cy - h / 2;
  area_.yMax = cy + h / 2;
  area_.zNear = dZ1;
  area_.zFar = dZ2;
}

void Scene::GetViewArea(double& dX1, double& dY1, double& dZ1, double& dX2, double& dY2, double& dZ2) const {
  dX1 = area_.xMin;
  dY1 = area_.yMin;
  dZ1 = area_.zNear;
  dX2 = area_.xMax;
  dY2 = area_.yMax;
  dZ2 = area_.zFar;
}

void Scene::SetViewAngle(double dAngleX, double dAngleY, double dAngleZ) {
  // The angles must be stored before viewRotation() is called below, because it reads them from
  // the members.
  angles_[0] = dAngleX;
  angles_[1] = dAngleY;
  angles_[2] = dAngleZ;
  if (allPoints_.empty()) return;
  // Only the depth range changes: the z row of the rotation is all it needs.
  const Matrix4 r = viewRotation();
  const auto& z = r[2];
  double zMin = 0, zMax = 0;
  bool first = true;
  for (const Point3& p : distinctPoints()) {
    const double t = z[0] * p.x + z[1] * p.y + z[2] * p.z + z[3];
    if (first) {
      zMin = zMax = t;
      first = false;
    }
    zMin = std::min(zMin, t);
    zMax = std::max(zMax, t);
  }
  // The same rule as in ZoomFit, so that turned points stay between near and far. Position and
  // width of the area are left alone, so turning does not change the zoom.
  area_.zNear = -zMax - 100;
  area_.zFar = 100 - zMin;
}

void Scene::GetViewAngle(double& dAngleX, double& dAngleY, double& dAngleZ) const {
  dAngleX = angles_[0];
  dAngleY = angles_[1];
  dAngleZ = angles_[2];
}

bool Scene::hitTest(const DrawItem& plane, const Matrix4& r, double wx, double wy, HitScratch& s,
                    double& depth) const {
  const size_t n = plane.points.size();
  // Only x and y first: most faces lie beside the point, and the outline test says so from
  // their bounding box.
  s.x.resize(n);
  s.y.resize(n);
  bool left = true, right = true, below = true, above = true;
  for (size_t i = 0; i < n; ++i) {
    const Point3& p = plane.points[i];
    s.x[i] = r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z + r[0][3];
    s.y[i] = r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z + r[1][3];
    left = left && s.x[i] <= wx;
    right = right && s.x[i] >= wx;
    below = below && s.y[i] <= wy;
    above = above && s.y[i] >= wy;
  }
  if (left || right || below || above) return false;
  const std::vector<double>& tx = s.x;
  const std::vector<double>& ty = s.y;
  if (!PointInOutline(wx, wy, tx, ty)) return false;
  // The third coordinate is worked out only for planes whose outline holds the point.
  s.z.resize(n);
  for (size_t i = 0; i < n; ++i) s.z[i] = transformPoint(plane.points[i], r).z;
  const std::vector<double>& tz = s.z;
  // The first three points stand in when FindConvexCorner finds nothing, which is why its result
  // is not checked. A plane needs at least three points here; AddPlane sees to that.
  std::array<Point3, 3> c{Point3{tx[0], ty[0], tz[0]}, Point3{tx[1], ty[1], tz[1]}, Point3{tx[2], ty[2], tz[2]}};
  FindConvexCorner(tx, ty, tz, c);
  const PlaneEquation pe = PlaneFromPoints(c[0], c[1], c[2]);
  if (std::abs(pe.normal.z) <= kFloatEpsilon) return false;  // seen edge-on
  // The z of the face at (wx, wy): no depth buffer needed in an orthographic view.
  depth = (pe.d - pe.normal.x * wx - pe.normal.y * wy) / pe.normal.z;
  return true;
}

int16_t Scene::SelectObject(int32_t nX, int32_t nY, int16_t& nSPType, int32_t& nSPID, int16_t& nFloor,
                            bool* repaint) {
  // The old selection goes first, so a pick that hits nothing still deselects. repaint may be
  // null; it reports whether the picture has changed.
  const bool cleared = ClearSelect();
  if (repaint) *repaint = cleared;
  if (winW_ <= 0 || winH_ <= 0) return -1;
  const double wx = area_.xMin + double(nX) / double(winW_) * (area_.xMax - area_.xMin);
  // Window rows count downwards and the view's y upwards. In a window 400 high with y from -50 to
  // 50, row 100 maps to 300 / 400 * 100 - 50 = 25.
  const double wy = area_.yMin + double(winH_ - nY) / double(winH_) * (area_.yMax - area_.yMin);
  const Matrix4 r = viewRotation();
  const DrawItem* best = nullptr;
  double bestDepth = 0;
  HitScratch scratch;
  const auto& ax = r[0];
  const auto& ay = r[1];
  for (const PlaneBound& b : planeBounds_) {
    // A plane whose points all lie beyond the point across or up the view is missed; the
    // outline test would say so too, at the cost of turning every point. (A NaN passes on.)
    const Point3& c = b.centre;
    const double dx = ax[0] * c.x + ax[1] * c.y + ax[2] * c.z + ax[3] - wx;
    const double dy = ay[0] * c.x + ay[1] * c.y + ay[2] * c.z + ay[3] - wy;
    // The slack covers rounding in the turned centre, so a plane is never skipped for lying just
    // within its bound.
    const double reach = b.radius * (1 + 1e-9) + 1e-9 * (1 + std::abs(wx) + std::abs(wy));
    if (std::abs(dx) > reach || std::abs(dy) > reach) continue;
    const DrawItem& item = items_[b.item];
    if (!visible(item)) continue;
    double depth = 0;
    if (!hitTest(item, r, wx, wy, scratch, depth)) continue;
    // Greater z is nearer the eye. At equal depth the plane added earlier is kept. best stays
    // valid because items_ is not resized during the loop.
    if (!best || depth > bestDepth) {
      best = &item;
      bestDepth = depth;
    }
  }
  if (!best) return -1;
  nSPType = best->memberType;
  nSPID = best->memberId;
  nFloor = best->floor;
  // The pieces of one AddPlane call follow each other from the item its group is named after.
  const int32_t group = best->group;
  // All pieces of a concave plane are selected although only one triangle was hit. Their indices
  // are recorded so that ClearSelect can undo exactly these.
  for (size_t i = size_t(group - 1); i < items_.size(); ++i) {
    DrawItem& item = items_[i];
    if (item.kind != ItemKind::Plane || item.group != group) break;
    item.selected = true;
    selectedItems_.push_back(i);
  }
  ++revision_;
  if (repaint) *repaint = true;
  return 0;
}

bool Scene::ClearSelect() {
  const bool any = !selectedItems_.empty();
  // Visits just the recorded items instead of the whole scene. The indices hold because items are
  // appended or cleared together, never removed singly.
  for (size_t i : selectedItems_) items_[i].selected = false;
  selectedItems_.clear();
  if (any) ++revision_;
  return any;
}

}  // namespace view3d::scene
