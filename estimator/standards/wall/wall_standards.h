#pragma once
// The wall standards record (壁基準) as its pages edit it: the eighteen anchorage and joint
// groups of ordinary and shear walls and the display of the wall-type rules (the width-stop
// pitch: pitch_text.h).
#include <optional>
#include <string>

#include "estimator/standards/pitch_text.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards::wall {

inline constexpr const char* kWallTable = "壁基準";

// One anchorage or joint group: its column stem (…タイプ, …記号, …径倍, …長さ) and the picker's
// caption.
struct WallGroup {
  const char* stem;
  const char* caption;
};
inline constexpr int kWallGroupCount = 18;
// In record order: ordinary walls 0-8, shear walls 9-17.
const WallGroup& wallGroup(int index);

// The display of a wall-type structure rule: a type 4 is a multiple and a length ("40d | 0.30m"),
// the other types show as everywhere else.
std::string wallTypeText(const TypeGroup& group);

// The display of a wall bar group: only a symbol, a multiple or a length rule; any other type
// (walls have no column-width rule) shows nothing.
std::string wallBarText(const TypeGroup& group);

}  // namespace estimator::standards::wall
