/*
 * Fixed tables that tell the floor pages which columns of 床基準 and ボイド基準 belong to a joint rule or
 * a bar group. They are built on first use and handed out by reference, so callers may keep the
 * references.
 */
#include "estimator/standards/floor/floor_standards.h"

#include <stdexcept>

namespace estimator::standards::floor {

const JointRuleColumns& jointRule(int element) {
  static const JointRuleColumns rules[2] = {{"<スラブ>", "継手箇所1", "継手床長", "継手箇所2"},
                                            {"<礎　版>", "礎版継手箇所1", "礎版継手床長", "礎版継手箇所2"}};
  // Only 0 and 1 exist; another element throws before the array is touched.
  if (element < 0 || element > 1) throw std::out_of_range("floor joint rule");
  return rules[element];
}

const std::vector<FloorGroup>& floorGroups() {
  // The group number is not the position in this list: group 20 sits at position 16 because 16 to
  // 19 do not exist. Look groups up by number.
  static const std::vector<FloorGroup> groups = {
      {0, kFloorTable, "ス上定着", "スラブ 上端定着"},   {1, kFloorTable, "ス下定着", "スラブ 下端定着"},
      {2, kFloorTable, "ス上継手", "スラブ 上端継手"},   {3, kFloorTable, "ス下継手", "スラブ 下端継手"},
      {4, kFloorTable, "礎上定着", "礎版 上端定着"},     {5, kFloorTable, "礎下定着", "礎版 下端定着"},
      {6, kFloorTable, "礎上継手", "礎版 上端継手"},     {7, kFloorTable, "礎下継手", "礎版 下端継手"},
      {8, kFloorTable, "ス上余長異", "スラブ 上端余長"}, {9, kFloorTable, "ス上余長丸", nullptr},
      {10, kFloorTable, "ス下余長異", "スラブ 下端余長"}, {11, kFloorTable, "ス下余長丸", nullptr},
      {12, kFloorTable, "礎上余長異", "礎版 上端余長"},  {13, kFloorTable, "礎上余長丸", nullptr},
      {14, kFloorTable, "礎下余長異", "礎版 下端余長"},  {15, kFloorTable, "礎下余長丸", nullptr},
      {20, kVoidTable, "ボ上定着", "ボイド 上端定着"},   {21, kVoidTable, "ボ下定着", "ボイド 下端定着"},
      {22, kVoidTable, "ボ上継手", "ボイド 上端継手"},   {23, kVoidTable, "ボ下継手", "ボイド 下端継手"},
      {24, kVoidTable, "ボ上余長異", "ボイド 上端余長"}, {25, kVoidTable, "ボ上余長丸", nullptr},
      {26, kVoidTable, "ボ下余長異", "ボイド 下端余長"}, {27, kVoidTable, "ボ下余長丸", nullptr},
  };
  return groups;
}

// Covers both halves of a pair, so 8 and its round-bar partner 9 both answer true.
bool isExtraLength(int number) { return (number >= 8 && number <= 15) || (number >= 24 && number <= 27); }

}  // namespace estimator::standards::floor
