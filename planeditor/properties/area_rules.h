#pragma once
// The rules by which an area screen merges its members' values and lays the result over each
// member: a choice or flag that differs becomes mixed, a text that differs empties; on the way
// back a mixed choice, a mixed flag or an empty text leaves the member's own.
#include <string>

#include "planeditor/model/member/records.h"
#include "platform/text/width.h"

namespace planeditor::properties::area {

using model::member::I2;

// A choice kept only while set (0 or more): another one makes it -1.
inline void mergeChoice(I2& merged, I2 other) {
  if (merged >= 0 && merged != other) merged = -1;
}
// A number compared even when negative.
inline void mergeNumber(I2& merged, I2 other) {
  if (merged != other) merged = -1;
}
// A check box: mixed shows grey (2).
inline void mergeCheck(I2& merged, I2 other) {
  if (merged != other) merged = 2;
}
// Texts compared with case and width aside, or exactly.
inline void mergeKeyed(std::string& merged, const std::string& other) {
  if (!merged.empty() && platform::text::collationKey(merged) != platform::text::collationKey(other)) merged.clear();
}
inline void mergeExact(std::string& merged, const std::string& other) {
  if (merged != other) merged.clear();
}

inline void applyChoice(I2& member, I2 edited) {
  if (edited >= 0) member = edited;
}
inline void applyCheck(I2& member, I2 edited) {
  if (edited != 2) member = edited;
}
inline void applyText(std::string& member, const std::string& edited) {
  if (!edited.empty()) member = edited;
}

}  // namespace planeditor::properties::area
