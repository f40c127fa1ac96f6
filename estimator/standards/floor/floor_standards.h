#pragma once
// The floor standards records as their pages edit them: 床基準 (slabs and footing slabs) and
// ボイド基準 (void slabs), one row each in a project, one per standard in the master.
#include <string>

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

}  // namespace estimator::standards::floor
