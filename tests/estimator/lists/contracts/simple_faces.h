#pragma once
// The simple-mode faces the contracts run over, one row a face: its opener, its form and its
// sheet's, and the list's table. A new simple face adds a row.
#include <ostream>

namespace tests::contracts {

struct FaceRow {
  const char* name;
  const char* opener;
  const char* face;
  const char* sheet;
  const char* table;
};

inline std::ostream& operator<<(std::ostream& os, const FaceRow& r) { return os << r.name; }

inline constexpr FaceRow kFaceRows[] = {
    {"L1_H222", "Com_L1_Click", "Frm_L1_H222", "Frm_L1", "基礎リスト"},
    {"L2_H222", "Com_L2_Click", "Frm_L2_H222", "Frm_L2", "柱リスト"},
    {"L3_H222", "Com_L3_Click", "Frm_L3_H222", "Frm_L3", "梁リスト"},
    {"L4_H222", "Com_L4_Click", "Frm_L4_H222", "Frm_L4", "床一般リスト"},
    {"L7_H222", "Com_L7_Click", "Frm_L7_H222", "Frm_L7", "壁リスト"},
    {"L10_H222", "Com_L10_Click", "Frm_L10_H222", "Frm_L10", "階段リスト"},
    {"L14_H222", "Com_L14_Click", "Frm_L14_H222", "Frm_L14", "パラペットリスト"},
};

}  // namespace tests::contracts
