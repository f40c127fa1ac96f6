#pragma once
// The wall's settings beyond its placement: connections, junctions with the storeys above and
// below, options, slits, slab bars, adjoining members, thickening, the formwork grids; their
// fixed lists, the coding of the 自動/あり/なし choices, and the area merge and apply.
#include <array>
#include <string>

#include "planeditor/model/member/records.h"

namespace planeditor::properties {

inline constexpr std::array<const char*, 6> kWallConnectUD = {"自動", "大梁", "小梁", "壁", "ｽﾗﾌﾞ", "接続なし"};
inline constexpr std::array<const char*, 4> kWallConnectLR = {"自動", "柱・梁", "壁", "接続なし"};
inline constexpr std::array<const char*, 5> kWallUpStair = {"自動", "大梁", "小梁", "ｽﾗﾌﾞ", "寸法"};
inline constexpr std::array<const char*, 6> kWallDownStair = {"自動", "基礎大梁", "基礎小梁", "大梁", "小梁", "寸法"};
inline constexpr std::array<const char*, 7> kWallVertBars = {" :",           "1:最下階",           "2:一般階",
                                                             "3:最上階",     "4:最下階(差筋なし)", "5:最下最上階",
                                                             "6:最下最上階(差筋なし)"};
inline constexpr std::array<const char*, 3> kWallAutoBars = {"　：自動", "１：あり", "０：なし"};
inline constexpr std::array<const char*, 9> kWallAdjoinBottom = {"", "FG", "FB", "G ", "B ", "S ", "W ", "BW", "FS"};
inline constexpr std::array<const char*, 4> kWallAdjoinSide = {"", "C ", "W ", "BW"};

// A slit's or slab's bar choice as stored: 0 自動 for position 0, 2 なし for position 2, 1 あり
// for any other (none chosen included).
model::member::I2 wallBarsOf(int position);
// The position a stored bar value shows.
int wallBarsShown(model::member::I2 stored);

// A thickening side's thickness typed (0 left, 1 right): an empty one marks it absent.
void setWallThickness(model::member::SpWallInf& w, int side, const std::string& text);

// Area mode: what the walls share stays, a difference empties it (-1; 2 for the slit and
// copy-height checks; ""). The thickening, its bars and the connection formwork are not compared.
void mergeWallSettings(model::member::SpWallInf& merged, const model::member::SpWallInf& other);
// Lays what the area screen holds over one wall: a choice of 0 or more, a check other than 2, a
// text not empty.
void applyWallSettings(model::member::SpWallInf& member, const model::member::SpWallInf& edited);

}  // namespace planeditor::properties
