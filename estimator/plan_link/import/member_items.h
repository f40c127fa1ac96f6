#pragma once
// The member index searched by ID through a table made once per conversion, not walked per
// record: a set of thousands of members asks it a few times for each of them.
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "estimator/plan_link/import/import_tables.h"

namespace estimator::plan_link::import {

class MemberItems {
 public:
  explicit MemberItems(const MemberIndex& index);

  // Get_MemberItem: kind F2 with "梁巾" gives the footing's beam width (five blanks when it has
  // none); a beam kind (FG, FB, G, B) or S with "INDEX" the member's line number in its file
  // ("3"). One blank for a blank or unknown ID and for any other kind or item.
  std::string item(std::string_view kind, std::string_view id, std::string_view what) const;
  // As Get_MemberKubun (import_tables.h), the same answers.
  std::string kubun(std::string_view kind, std::string_view id) const;

 private:
  // The first record of a trimmed ID, 0-based, in the list of the kind; nullptr when none.
  const MemberIdxRec* find(std::string_view kind, std::string_view id, std::size_t* position = nullptr) const;

  const MemberIndex& index_;
  std::array<std::unordered_map<std::string, std::size_t>, MemberIndex::kListCount> byId_;
};

}  // namespace estimator::plan_link::import
