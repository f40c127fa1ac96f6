#pragma once
// The simple-mode faces the contracts run over, one row a face: its opener, its form and its
// sheet's, the list's table and the control of 記号 in its one-mark dialog. A new simple face
// adds a row.
#include <ostream>

namespace tests::contracts {

struct FaceRow {
  const char* name;
  const char* opener;
  const char* face;
  const char* sheet;
  const char* table;
  const char* detailMark;  // the control of 記号 in the one-mark dialog "詳細" opens
};

inline std::ostream& operator<<(std::ostream& os, const FaceRow& r) { return os << r.name; }

inline constexpr FaceRow kFaceRows[] = {
    {"L1_H222", "Com_L1_Click", "Frm_L1_H222", "Frm_L1", "基礎リスト", "Text1"},
    {"L2_H222", "Com_L2_Click", "Frm_L2_H222", "Frm_L2", "柱リスト", "記号"},
    {"L3_H222", "Com_L3_Click", "Frm_L3_H222", "Frm_L3", "梁リスト", "Text6"},
    {"L4_H222", "Com_L4_Click", "Frm_L4_H222", "Frm_L4", "床一般リスト", "Text1"},
    {"L7_H222", "Com_L7_Click", "Frm_L7_H222", "Frm_L7", "壁リスト", "Text1"},
    {"L10_H222", "Com_L10_Click", "Frm_L10_H222", "Frm_L10", "階段リスト", "Text1"},
    {"L14_H222", "Com_L14_Click", "Frm_L14_H222", "Frm_L14", "パラペットリスト", "TXT_KIGO"},
};

}  // namespace tests::contracts
