#pragma once
// The floor standards records as their pages edit them: 床基準 (slabs and footing slabs) and
// ボイド基準 (void slabs), one row each in a project, one per standard in the master.
#include <string>
#include <vector>

namespace estimator::standards::floor {

inline constexpr const char* kFloorTable = "床基準";
inline constexpr const char* kVoidTable = "ボイド基準";

// The joint rule of one element: joints per panel, the length step in m and the joints added
// per step, by column.
struct JointRuleColumns {
  const char* label;  // "<スラブ>"
  const char* first;
  const char* step;
  const char* added;
};
// Slabs, then footing slabs.
const JointRuleColumns& jointRule(int element);

// One anchorage, joint or extra-length group of the bar settings: its table, column stem and
// picker caption. Groups 0-15 are of 床基準, 20-27 of ボイド基準, 16-19 none; an extra length is
// the pair of its deformed-bar group (even, shown) and the round-bar group after it.
struct FloorGroup {
  int number;
  const char* table;
  const char* stem;
  const char* caption;  // nullptr for the round-bar half of a pair
};
const std::vector<FloorGroup>& floorGroups();
bool isExtraLength(int number);  // 8-15, 24-27

}  // namespace estimator::standards::floor
