// What the user's clicks, drags, wheel turns and keys do to a 3D view: the type and storey masks
// from the ticked member kinds and storeys, turning in steps of 20 degrees, panning, zooming,
// arrow-key steps and the F5 light positions, for the plan 3D screen and the earthwork one.
// The rules are pure functions over the view's values; the small templates apply them to
// anything offering the view's methods (the 3D view control, or its scene in tests).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "view3d/scene/scene.h"

namespace view3d::interaction {

using ::view3d::scene::ViewArea;

// The storey that carries the grid lines and grid names; always in the storey mask.
inline constexpr int16_t kGridStorey = 999;
// Member types of the grid lines and names, and of the earthwork's ground block.
inline constexpr int16_t kGridType = 16;
inline constexpr int16_t kGroundType = 17;
// A type no item carries: the mask of a view with no kind ticked, so that it shows nothing.
inline constexpr int16_t kNoType = -1;

// The kinds of the plan 3D screen, in the order of its check boxes.
inline constexpr std::array<const char*, 11> kPlanKinds{"独立基礎", "連続基礎", "礎版", "床", "柱", "梁",
                                                        "壁", "ﾊﾟﾗﾍﾟｯﾄ", "壁建具", "床開口", "礎版開口"};
// The kinds of the earthwork 3D screen.
inline constexpr std::array<const char*, 7> kEarthworkKinds{"独立基礎", "連続基礎", "基礎大梁", "基礎小梁",
                                                            "総掘", "すきとり", "RC図"};

std::vector<int16_t> planTypeMask(const std::array<bool, 11>& ticked, bool gridShown);
std::vector<int16_t> earthworkTypeMask(const std::array<bool, 7>& ticked, bool gridShown, bool groundShown);

// Storey rows are listed top storey first: row r of n (1-based) is storey n - r.
std::vector<int16_t> storeyMask(const std::vector<bool>& rowTicked);

struct Angles {
  double x = 0, y = 0, z = 0;
  bool operator==(const Angles&) const = default;
};

// A left drag of more than 10 pixels turns by one step of 20 degrees about y (mostly sideways)
// or x (mostly up or down), kept within 0..360; a shorter drag gives nothing.
std::optional<Angles> turnByDrag(const Angles& a, double pressX, double pressY, double x, double y);

// A middle drag moves the view by the pixels dragged, taken as view units.
ViewArea panByDrag(const ViewArea& a, double pressX, double pressY, double x, double y);

// The wheel towards the user (negative delta) zooms out by 1.2, away from the user in by 0.8.
ViewArea zoomByWheel(const ViewArea& a, int delta);

// Arrow key codes 37 left, 38 up, 39 right, 40 down step the view by a tenth of its width,
// rounded half to even. Any other code gives nothing.
std::optional<ViewArea> stepByArrow(const ViewArea& a, int32_t code);

inline constexpr int32_t kKeyF5 = 116;

enum class Screen { Plan, Earthwork };

// The F5 key moves light 0 through four positions in turn, starting with the first.
class LightPresets {
 public:
  explicit LightPresets(Screen screen) : screen_(screen) {}
  std::array<double, 3> next();
  int current() const { return preset_; }

 private:
  Screen screen_;
  int preset_ = 0;
};

template <class View>
void applyMasks(View& view, const std::vector<int16_t>& types, const std::vector<int16_t>& floors) {
  view.ClearTypeMask();
  if (!types.empty()) view.SetTypeMask(int16_t(types.size()), std::span<const int16_t>(types));
  view.ClearFloorMask();
  view.SetFloorMask(int16_t(floors.size()), std::span<const int16_t>(floors));
}

template <class View>
void setEarthworkLights(View& view) {
  for (int32_t i = 0; i < 8; ++i) view.SetLightStatus(i, 0);
  view.SetLightStatus(0, -1);
  view.SetLightDiffuseColor(0, 0.4, 0.4, 0.4, 1.0);
  view.SetLightPositionEx(0, -1.0, -1.0, -0.5);
  view.SetLightAmbientColor(0.6, 0.6, 0.6, 1.0);
}

template <class View>
ViewArea readArea(const View& view) {
  ViewArea a;
  view.GetViewArea(a.xMin, a.yMin, a.zNear, a.xMax, a.yMax, a.zFar);
  return a;
}

template <class View>
void writeArea(View& view, const ViewArea& a) {
  view.SetViewArea(a.xMin, a.yMin, a.zNear, a.xMax, a.yMax, a.zFar);
}

// The key action of a 3D screen for a key code of KeyDown (never a typed character). True when
// the key did something (the screen then gives the view the focus).
template <class View>
bool viewKeyAction(View& view, int32_t code, LightPresets& presets) {
  if (code == kKeyF5) {
    const auto p = presets.next();
    view.SetLightPositionEx(0, p[0], p[1], p[2]);
    return true;
  }
  const auto stepped = stepByArrow(readArea(view), code);
  if (!stepped) return false;
  writeArea(view, *stepped);
  return true;
}

template <class View>
bool turnView(View& view, double pressX, double pressY, double x, double y) {
  Angles a;
  view.GetViewAngle(a.x, a.y, a.z);
  const auto turned = turnByDrag(a, pressX, pressY, x, y);
  if (!turned) return false;
  view.SetViewAngle(turned->x, turned->y, turned->z);
  return true;
}

}  // namespace view3d::interaction
