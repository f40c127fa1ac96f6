/*
 * Answers queries by member ID through one hash table per member list, which maps trimmed IDs to
 * positions. Both the item and the division query go through find, which turns a position back
 * into a record of the index. The index is held by reference, so it must outlive this object and
 * its lists must not change after construction.
 */
#include "estimator/plan_link/import/member_items.h"

#include "estimator/shell/field_text.h"

namespace estimator::plan_link::import {

using shell::trimSpaces;

MemberItems::MemberItems(const MemberIndex& index) : index_(index) {
  for (std::size_t l = 0; l < index.lists.size(); ++l) {
    const auto& list = index.lists[l];
    byId_[l].reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) byId_[l].emplace(trimSpaces(list[i].Id), i);  // the first keeps its place
  }
}

const MemberIdxRec* MemberItems::find(std::string_view kind, std::string_view id, std::size_t* position) const {
  const std::string want = trimSpaces(id);
  const auto* list = index_.forKind(kind);
  if (want.empty() || !list) return nullptr;
  // forKind points into the lists array, so the distance from its start is the list number: kind B
  // gives 3, the G list.
  const auto l = static_cast<std::size_t>(list - index_.lists.data());
  const auto it = byId_[l].find(want);
  if (it == byId_[l].end()) return nullptr;
  if (position) *position = it->second;
  return &(*list)[it->second];
}

std::string MemberItems::item(std::string_view kind, std::string_view id, std::string_view what) const {
  const std::string k = trimSpaces(kind);
  const bool width = k == "F2" && what == "梁巾";
  const bool line = (k == "FG" || k == "FB" || k == "G" || k == "B" || k == "S") && what == "INDEX";
  if (!width && !line) return " ";
  std::size_t at = 0;
  const MemberIdxRec* r = find(k, id, &at);
  if (!r) return " ";
  if (line) return std::to_string(at + 1);
  // The one extra field indexed for F2, field 30 of its file.
  const std::string w = r->more.empty() ? std::string() : trimSpaces(r->more[0]);
  return w.empty() ? std::string(5, ' ') : w;
}

std::string MemberItems::kubun(std::string_view kind, std::string_view id) const {
  const MemberIdxRec* r = find(kind, id);
  const std::string k = r ? trimSpaces(r->Kubun) : std::string();
  return k.empty() ? "  " : k;
}

}  // namespace estimator::plan_link::import
