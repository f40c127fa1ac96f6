/*
 * Holds the fixed list of wall anchorage and joint groups behind a bounds-checked lookup, and
 * turns a group's rule into display text by filtering or splitting it before handing it to
 * displayText.
 */
#include "estimator/standards/wall/wall_standards.h"

#include <stdexcept>


namespace estimator::standards::wall {

namespace {
// The index is the row's position, so a new row or a changed order shifts which group a number
// gives.
constexpr WallGroup kGroups[kWallGroupCount] = {
    {"普通主定着", "普通壁 主筋 定着"},
    {"普通主継手", "普通壁 主筋 継手"},
    {"普通開定着縦", "普通壁 開口補強筋定着 縦筋"},
    {"普通開定着横", "普通壁 開口補強筋定着 横筋"},
    {"普通開定着斜", "普通壁 開口補強筋定着 斜筋"},
    {"普通コナ定着", "普通壁 補強筋 定着"},
    {"普通コナ継手", "普通壁 補強筋 継手"},
    {"普通スリ定着", "普通壁 スリット補強筋 定着"},
    {"普通スリ継手", "普通壁 スリット補強筋 継手"},
    {"耐力主定着", "耐力壁 主筋 定着"},
    {"耐力主継手", "耐力壁 主筋 継手"},
    {"耐力開定着縦", "耐力壁 開口補強筋定着 縦筋"},
    {"耐力開定着横", "耐力壁 開口補強筋定着 横筋"},
    {"耐力開定着斜", "耐力壁 開口補強筋定着 斜筋"},
    {"耐力コナ定着", "耐力壁 補強筋 定着"},
    {"耐力コナ継手", "耐力壁 補強筋 継手"},
    {"耐力スリ定着", "耐力壁 スリット補強筋 定着"},
    {"耐力スリ継手", "耐力壁 スリット補強筋 継手"},
};

}  // namespace

const WallGroup& wallGroup(int index) {
  if (index < 0 || index >= kWallGroupCount) throw std::out_of_range("wall group index");
  return kGroups[index];
}

std::string wallTypeText(const TypeGroup& group) {
  if (group.type != "4") return displayText(group);
  // Built from two single rules, a type 2 holding andMultiple and a type 3 holding andLength.
  return displayText(TypeGroup{"2", "", group.andMultiple, ""}) + " | " + displayText(TypeGroup{"3", "", "", group.andLength});
}

std::string wallBarText(const TypeGroup& group) {
  if (group.type != "1" && group.type != "2" && group.type != "3") return {};
  return displayText(group);
}

}  // namespace estimator::standards::wall
