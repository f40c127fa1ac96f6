#pragma once
// The miscellaneous standards record (雑基準) as its pages edit it: the parapet bars' fourteen
// anchorage and joint groups.
namespace estimator::standards::misc {

inline constexpr const char* kMiscTable = "雑基準";

// One group: its column stem (…タイプ, …記号, …径倍, …長さ) and the picker's caption.
struct MiscGroup {
  const char* stem;
  const char* caption;
};
inline constexpr int kMiscGroupCount = 14;
// Group 2k is the anchorage of bar k, 2k + 1 its joint.
const MiscGroup& miscGroup(int index);

}  // namespace estimator::standards::misc
