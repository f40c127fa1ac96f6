#pragma once
// Which form an input screen opens in: 拾い入力画面選択2 of the project holds one row per
// screen key; フラグ 1 opens the figure screen (or the list's overview), any other value, a
// Null or a missing row the table screen (or coding sheet). The master row set in the basic-
// information database is the company's choice for new projects.
#include <array>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::shell::menus {

struct ScreenChoiceKey {
  int key;
  std::string_view screen;      // the input screen
  std::string_view figureForm;  // the form opened when the flag is 1; "" when the screen has none
};

inline constexpr int kChoiceStoreyTable = 12;

// Keys 1 to 26 in key order. The master setting screen shows the keys without a figure form
// unchecked and disabled (key 26 is read by the void list but changes nothing).
inline constexpr std::array<ScreenChoiceKey, 26> kScreenChoiceKeys{{
    {1, "B9 基礎拾い", "Frm_H1_Sub"},
    {2, "C9 柱拾い", "Frm_H2_Sub"},
    {3, "G9 梁拾い", "Frm_H3_Sub"},
    {4, "S7 床1本拾い", "Frm_H6_Sub"},
    {5, "S8 礎版資料拾い", ""},
    {6, "S9 スラブ資料拾い", ""},
    {7, "W9 壁拾い", "Frm_H7_Sub"},
    {8, "WZ 壁式拾い", ""},
    {9, "X9 階段拾い", "Frm_H8_Sub"},
    {10, "Z8 雑資料拾い", ""},
    {11, "Z9 雑拾い", ""},
    {12, "階基準", "Frm_G7_Sub"},
    {13, "B1 基礎リスト", "Frm_L1_H2"},
    {14, "C1 柱リスト", "Frm_L2_H2"},
    {15, "G1 梁リスト", "Frm_L3_H2"},
    {16, "S1 床一般リスト", "Frm_L4_H2"},
    {17, "S3 床汎用リスト", ""},
    {18, "S4 礎版ハンチリスト", "Frm_L6_H2"},
    {19, "W1 壁リスト", "Frm_L7_H2"},
    {20, "W3 地下壁リスト", "Frm_L8_H2"},
    {21, "W5 建具開口リスト", ""},
    {22, "X1 階段リスト", "Frm_L10_H2"},
    {23, "Z1 雑資料リスト", ""},
    {24, "R1 パラペットリスト", "Frm_L14_H2"},
    {25, "R9 パラペット拾い", "Frm_H14_Sub"},
    {26, "V1 ボイドリスト", ""},
}};

// The key's row, or nullptr for a key outside 1 to 26.
const ScreenChoiceKey* screenChoiceKey(int key);

// フラグ of the key's row; 0 when the key has no row or a Null flag. Database errors pass to
// the caller.
int Gamen_FlagGet(platform::db::Connection& project, int key);

// Sets フラグ of the key's row to value (the callers pass "0" or "1"; the column's type converts
// it), adding the row when the key has none. One transaction unless the caller holds one.
void Gamen_FlagSet(platform::db::Connection& project, int key, std::string_view value);

}  // namespace estimator::shell::menus
