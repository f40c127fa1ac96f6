#pragma once
// What the shell needs of the member model until it is built: a member is a named group of the
// plan drawing whose elements carry the member kind (16-bit, user-area offset 0) and its id
// (32-bit, offset 2). The rest of the member record follows in the member model; the summary
// below holds the fields the shell reads (provisional layout).
#include <optional>
#include <string>

#include "planeditor/model/member/records.h"
#include "platform/cad/document.h"

namespace planeditor::model {

inline constexpr int kMemberKindOffset = 0;
inline constexpr int kMemberIdOffset = 2;

// Member kinds: 1 独立基礎, 2 連続基礎, 3 礎版, 4 床, 5 柱, 6 SB柱, 7 梁, 8 壁, 9 パラペット,
// 10 階段, 11 opening by size, 12 opening by fitting, 13 礎版開口, 14 床開口, 15 スリーブ.
inline constexpr int kMemberKindCount = member::kSpKindCount;

// The group name: kind#id#code#symbol for kinds 1 to 10, 12 and 15; kind#id#開口 for 11;
// kind#id# for 13 and 14.
std::string spGroupName(int kind, int id, const std::string& kindCode, const std::string& symbol);

// The kind and id of a group name (a kind before the first "#" and an id before the second).
struct SpName {
  int kind = 0;
  int id = 0;
};
std::optional<SpName> splitSpGroupName(const std::string& groupName);

struct MemberSummary {
  platform::cad::ElementNo element = 0;  // the member's group element
  int kind = 0;
  int id = 0;
  std::string kindCode;
  std::string symbol;
  std::string group;
  int layer = 0;  // the layer of the member's mark text (or first element)
};

// The member an element belongs to, or the member of that kind and id (element 0).
std::optional<MemberSummary> getSpartInf(const platform::cad::Document& plan, platform::cad::ElementNo element,
                                         int kind = 0, int id = 0);

}  // namespace planeditor::model
