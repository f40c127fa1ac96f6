#pragma once
// The wall standards record (壁基準) as its pages edit it: the eighteen anchorage and joint
// groups of ordinary and shear walls, and the width-stop pitch, shown in metres and stored as
// hundredths of a metre.
#include <optional>
#include <string>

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

// A stored pitch in hundredths of a metre ("020") as the page shows it ("0.20"); empty for an
// empty text, none when it is not a number.
std::optional<std::string> pitchShown(const std::string& stored);
// A pitch in metres as stored: hundredths, rounded half up on the exact decimal, at least three
// digits ("1.5" -> "150", "0.2" -> "020"); "000" when it is not a number.
std::string pitchStored(const std::string& metres);

}  // namespace estimator::standards::wall
