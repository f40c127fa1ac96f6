#pragma once
// The eye view: planes turned by the eye matrix, ordered far to near by the store's painter's
// pass (planes facing away left out) and drawn as outlines, filled or not, into a drawing. A
// software picture of the 3D scene with no GL: what the line drawing of the 3D screen shows.
// Plain C++; plan millimetres, z the height.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "planeditor/views/view3d/plane_store.h"
#include "platform/cad/document.h"

namespace planeditor::views::view3d {

// Eye angles in degrees: the scene turned about z first, then about x, then about y.
struct EyeAngles {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const EyeAngles&, const EyeAngles&) = default;
};

// The eye angles that show the scene as the 3D view control shows it at its view angles
// (degrees): the control turns about its up axis (the plan's z) first, then tilts about x, then
// rolls about the axis towards the viewer (the plan's -y).
EyeAngles eyeFromViewAngles(double ax, double ay, double az);

// The prism over a closed plan outline (last point repeats the first) between heights h0 and
// h1, appended to planes: a side face per edge, the top in outline order, the bottom reversed;
// member kind 1, storey 0, plane number its position. False (nothing added) for an outline of
// fewer than three points or heights that are not finite.
bool AddPrismPlanes(std::vector<SpPlaneInf>& planes, double h0, double h1, const std::vector<platform::cad::Point>& outline);

// Front view (x, z) of the turned scene, or an oblique one (mode 0).
enum class EyeProjection { Oblique = 0, Front = 1 };

struct EyeDraw {
  EyeProjection mode = EyeProjection::Front;
  // Paint each plane before its outline (far planes first, so near ones cover them): the fill
  // colour, 0xRRGGBB, by plane; none draws outlines only.
  std::function<std::uint32_t(const SpPlaneInf&)> fill;
  // Divide the planes where members cross before ordering them (the store's division).
  bool divide = false;
  std::optional<std::int16_t> lineColour;  // palette entry of the outlines; none: the drawing's current one
};

struct EyeDrawCount {
  int planes = 0;  // planes drawn (facing the eye)
  int lines = 0;   // outline edges added
  bool ok = false;
};

// Turns the planes by the eye matrix and draws them in drawing order; the planes themselves are
// not changed. Each drawn element carries its plane's member kind as its tag.
EyeDrawCount DrawProjectedPlanes(platform::cad::Document& drawing, const std::vector<SpPlaneInf>& planes,
                                 const EyeAngles& eye, const EyeDraw& how = {});

// Clears the drawing, draws the axis cross (±150 about the origin, thick point at the origin)
// and then the planes in the front view, their outlines in colour 0, line type 1 and width 1
// unless how names a colour; the drawing keeps those attributes afterwards.
EyeDrawCount DrawEyeView(platform::cad::Document& drawing, const std::vector<SpPlaneInf>& planes, const EyeAngles& eye,
                         const EyeDraw& how = {});

// The sample: a cube of 100 on the plan origin seen from (20, 0, 60), the drawing's area
// (-150, -150)-(150, 150). Gives the eye it drew from.
EyeAngles ShowEyeViewSample(platform::cad::Document& drawing);

}  // namespace planeditor::views::view3d
