#pragma once
// The simple-mode faces the contracts run over, one row a face: its opener, its form and its
// sheet's, the list's table and the control of 記号 in its one-mark dialog. A new simple face
// adds a row. Then the one-mark dialogs the list overviews open, one row a list.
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

// The one-mark dialogs the list overviews open.
struct DialogRow {
  const char* name;
  const char* opener;
  const char* table;
  int choiceKey;  // the screen flag that opens the overview
  const char* overview;
};

inline std::ostream& operator<<(std::ostream& os, const DialogRow& r) { return os << r.name; }

inline constexpr DialogRow kDialogRows[] = {
    {"L1_Sub", "Com_L1_Click", "基礎リスト", 13, "Frm_L1_H2"},
    {"L2_Sub", "Com_L2_Click", "柱リスト", 14, "Frm_L2_H2"},
    {"L3_Sub", "Com_L3_Click", "梁リスト", 15, "Frm_L3_H2"},
    {"L4_Sub", "Com_L4_Click", "床一般リスト", 16, "Frm_L4_H2"},
    {"L6_Sub", "Com_L6_Click", "礎版ハンチリスト", 18, "Frm_L6_H2"},
    {"L7_Sub", "Com_L7_Click", "壁リスト", 19, "Frm_L7_H2"},
    {"L8_Sub", "Com_L8_Click", "地下壁リスト", 20, "Frm_L8_H2"},
    {"L10_Sub", "Com_L10_Click", "階段リスト", 22, "Frm_L10_H2"},
    {"L14_Sub", "Com_L14_Click", "パラペットリスト", 24, "Frm_L14_H2"},
};

}  // namespace tests::contracts
