// The 3D view's scene without any GL: the items the host adds (planes split into convex pieces
// that share a group number, lines, texts and plane labels), each with its member type, member id
// and storey; the type and storey masks; the display modes, colours and lights; the view angles
// and the orthographic view area with its resize and fitting rules; and picking.
//
// Points handed in are in host units (mm) and are stored multiplied by 0.02; text sizes, normals
// and direction vectors are stored as given. Colours are 0x00BBGGRR.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "view3d/scene/geometry.h"

namespace view3d::scene {

using Colour = uint32_t;  // 0x00BBGGRR; the high byte is ignored

struct Rgb {
  float r, g, b;
};
Rgb toRgb(Colour c);

inline constexpr double kPointScale = 0.02;

enum class ItemKind : int32_t { Plane = 1, Text = 2, Line = 3 };

// One drawing object. Fields not used by a kind stay at their defaults.
struct DrawItem {
  ItemKind kind = ItemKind::Plane;
  bool selected = false;
  Colour colour = 0;
  int16_t memberType = 0;
  int32_t memberId = 0;
  int16_t floor = 0;
  int32_t group = 0;            // plane: shared by every piece of one AddPlane call
  std::vector<Point3> points;   // plane: outline (display units); line: its two ends; text: anchor
  Point3 normal;                // plane: the normal as given; text: the facing vector
  bool label = false;           // text: made by AddPlane for its plane
  Point3 baseline;              // text: direction of a label's longest edge, (0, 0, 0) for a free text
  double width = 0, height = 0; // text: character width and height in display units
  std::string text;             // text: UTF-8
};

struct ViewArea {
  double xMin = -1, xMax = 1, yMin = -1, yMax = 1, zNear = -100, zFar = 100;
  bool operator==(const ViewArea&) const = default;
};

struct Light {
  bool on = false;
  std::array<float, 4> diffuse{1.0f, 1.0f, 1.0f, 1.0f};
  std::array<double, 3> position{1.0, 1.0, 0.0};
};

struct Extent {
  Point3 min, max;
};

// Number of characters of a UTF-8 text (code points), the unit in which texts are laid out.
size_t characterCount(std::string_view utf8);

// Every character of a text advances this many character widths; the text is centred on its
// anchor.
inline constexpr double kTextAdvance = 0.6;
// How far a free text may reach from its anchor, turned any way: half its diagonal, with a
// character's width to spare at the ends.
double textReach(const DrawItem& text);

class Scene {
 public:
  Scene();

  // Items. AddPlane gives -1 and adds nothing when fewer than 3 points are given or an array holds
  // fewer values than nCount (lpdVect needs 3).
  int16_t AddPlane(Colour nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, int32_t nCount,
                   std::span<const double> lpdX, std::span<const double> lpdY, std::span<const double> lpdZ,
                   std::span<const double> lpdVect, Colour nTextColor, double dHeight, double dWidth,
                   std::string_view cStr);
  int16_t AddLine(Colour nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dX1, double dY1,
                  double dZ1, double dX2, double dY2, double dZ2);
  int16_t AddTextString(Colour nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dHeight,
                        double dWidth, double dX, double dY, double dZ, std::span<const double> lpdVect,
                        std::string_view cString);
  void Clear();

  // Masks: an empty mask means no restriction. A count outside 0 .. the array's length gives -1
  // and leaves the mask as it was.
  int16_t SetTypeMask(int16_t nCount, std::span<const int16_t> nTypes);
  void ClearTypeMask();
  int16_t SetFloorMask(int16_t nCount, std::span<const int16_t> nFloorNo);
  void ClearFloorMask();

  void Set3DMode(int16_t nMode) { fillMode_ = nMode; }
  void SetMarkDispMode(int16_t nDisp) {
    markDisp_ = nDisp != 0;
    ++revision_;
  }
  void SetBackColor(Colour c) { backColour_ = c; }
  void SetMarkColor(Colour c) { markColour_ = c; }

  // Lights: numbers outside 0 to 7 change nothing.
  void SetLightPosition(double dX, double dY, double dZ) { SetLightPositionEx(0, dX, dY, dZ); }
  void SetLightPositionEx(int32_t nNo, double dX, double dY, double dZ);
  void SetLightStatus(int32_t nNo, int32_t bStatus);
  void SetLightDiffuseColor(int32_t nNo, double dR, double dG, double dB, double dA);
  void SetLightAmbientColor(double dR, double dG, double dB, double dA);

  // View. Resize follows the window; ZoomFit and SetViewAngle leave the area as it is when there
  // are no items.
  void Resize(int32_t w, int32_t h);
  void ZoomFit();
  void SetViewArea(double dX1, double dY1, double dZ1, double dX2, double dY2, double dZ2);
  void GetViewArea(double& dX1, double& dY1, double& dZ1, double& dX2, double& dY2, double& dZ2) const;
  void SetViewAngle(double dAngleX, double dAngleY, double dAngleZ);
  void GetViewAngle(double& dAngleX, double& dAngleY, double& dAngleZ) const;

  // Picking at window pixel (nX, nY), y downwards. 0 and the picked plane's type, id and storey,
  // or -1 with the outputs untouched. *repaint tells whether any selected flag changed.
  int16_t SelectObject(int32_t nX, int32_t nY, int16_t& nSPType, int32_t& nSPID, int16_t& nFloor,
                       bool* repaint = nullptr);
  // Clears every selected flag; true when one was set.
  bool ClearSelect();

  // Reading the state.
  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<int16_t>& typeMask() const { return typeMask_; }
  const std::vector<int16_t>& floorMask() const { return floorMask_; }
  bool visible(const DrawItem& item) const;  // by the masks
  bool drawn(const DrawItem& item) const;    // visible, and not a label while labels are off
  int16_t fillMode() const { return fillMode_; }
  bool markDisp() const { return markDisp_; }
  Colour backColour() const { return backColour_; }
  Colour markColour() const { return markColour_; }
  const std::array<Light, 8>& lights() const { return lights_; }
  const std::array<float, 4>& ambient() const { return ambient_; }
  const ViewArea& viewArea() const { return area_; }
  int32_t windowWidth() const { return winW_; }
  int32_t windowHeight() const { return winH_; }
  Matrix4 viewRotation() const;
  // The items' points turned by the view rotation, a free text as far as it reaches around its
  // anchor (a name at a grid line's end is fitted whole, not cut at its centre).
  bool sceneExtent(Extent& e) const;
  // Grows whenever what is drawn as faces may change (items, masks, labels, selection).
  uint64_t revision() const { return revision_; }

 private:
  void append(DrawItem item, int16_t floor, int16_t type, int32_t id);
  struct HitScratch {
    std::vector<double> x, y, z;
  };
  // A plane's points seen from their middle: every point lies within `radius` of it, so a pick
  // farther than that across or up the view misses the plane whatever the turn. Kept as the
  // planes are added, in their order, so that picking reads one array in order.
  struct PlaneBound {
    Point3 centre;
    double radius = 0;
    size_t item = 0;
  };
  bool hitTest(const DrawItem& plane, const Matrix4& r, double wx, double wy, HitScratch& s, double& depth) const;

  bool markDisp_ = true;
  Colour backColour_ = 0xFFFFFF;
  Colour markColour_ = 0xFFFFFF;
  ViewArea area_;
  double angles_[3] = {30.0, 45.0, 0.0};
  std::array<Light, 8> lights_;
  std::array<float, 4> ambient_{0.5f, 0.5f, 0.5f, 1.0f};
  int16_t fillMode_ = 1;
  int32_t winW_ = 0, winH_ = 0;
  std::vector<int16_t> floorMask_, typeMask_;
  std::vector<DrawItem> items_;
  std::vector<PlaneBound> planeBounds_;
  // The items whose selected flag is set.
  std::vector<size_t> selectedItems_;
  // Every point of every item in one array, so that turning the view (which recomputes the
  // depth range from all of them) reads memory in order.
  std::vector<Point3> allPoints_;
  // allPoints_ with repeats left out (the first point kept first): the depth range and the
  // fitting only look for extremes, and a point shared by several faces needs looking at once.
  const std::vector<Point3>& distinctPoints() const;
  mutable std::vector<Point3> distinct_;
  mutable bool distinctStale_ = true;
  uint64_t revision_ = 0;
};

}  // namespace view3d::scene
