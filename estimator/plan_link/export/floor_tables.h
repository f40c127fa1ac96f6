#pragma once
// The floor names of the plan data export: the two fixed tables of every floor name the storey
// table may hold (a name's position there is its fixed floor index) and the project's own floor
// lists built from 階基準.
//
// Kai_No here is a position in the fixed tables, not the storey index of the calculation's
// StoreyCache::Kai_No; the namespace keeps the two apart.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::plan_link::plan_export {

enum Orientation : int { kVertical = 0, kHorizontal = 1 };

// "F ", "B9".."B1", " 1".."80", "P1".."P5" (95 names, index 1 at [0]).
const std::vector<std::string>& KaiTbl_V();
// "F ", "B9".."B1", " 1".."80", "R ", "P2".."P5", "PR" (96 names).
const std::vector<std::string>& KaiTbl_H();
const std::vector<std::string>& KaiTbl(int orientation);

// The 1-based position of the name in the fixed table (exact, two characters); 0 when absent or
// for any other orientation.
int Kai_No(std::string_view name, int orientation);

// The project's floors: V the non-blank 階垂直 in キー order then "R " (with no vertical floor
// at all: "R " and one empty entry); H one entry per row, 階水平 or else 階垂直.
struct FloorLists {
  std::vector<std::string> V, H;
  const std::vector<std::string>& list(int orientation) const { return orientation == kVertical ? V : H; }
  // The 1-based position of the name in the list (exact), 0 when absent.
  int Kai_Index(std::string_view name, int orientation) const;
};

FloorLists Kai_Read(const std::vector<shell::lookups::StoreyRow>& rows);

// The name written without its spaces ("F", "1", "B1").
std::string noSpaces(std::string_view s);

}  // namespace estimator::plan_link::plan_export
