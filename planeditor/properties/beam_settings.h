#pragma once
// The beam's settings of the tabs 拾い情報 and 情報2: their fixed lists, how the anchor-plate and
// connection-formwork cells store a choice, and the area merge and apply of their values.
#include <array>

#include <optional>
#include <string>

#include "planeditor/model/member/records.h"
#include "planeditor/properties/property_form.h"

namespace planeditor::properties {

inline constexpr std::array<const char*, 5> kBeamAnchors = {"　：自動", "1：上端定着", "2：下端定着",
                                                            "3：上端・下端定着", "4：通し"};
inline constexpr std::array<const char*, 5> kBeamListOrders = {"外端・中央・内端", "内端・中央・外端",
                                                               "内端・中央・内端", "外端・中央・外端",
                                                               "外端・中央・内端"};
inline constexpr std::array<const char*, 2> kAnchorPlates = {"　：なし", "１：あり"};
// The reduced-member cells of the connection formwork ("減分部位").
inline constexpr std::array<const char*, 3> kThickeningSides = {" ", "左から", "右から"};
inline constexpr std::array<const char*, 17> kThickeningTargets = {"",  "F", "FS", "FG", "FB", "BW", "C", "G", "B",
                                                                   "S", "D", "W",  "K",  "P",  "Z",  "ZZ", "SS"};
inline constexpr std::array<const char*, 3> kBeamCopyFaces = {"中央寄り", "下面（左面）寄り", "上面（右面）寄り"};
inline constexpr std::array<const char*, 6> kReducedMembers = {" :自動", "C:柱", "FG:基礎大梁", "FB:基礎小梁",
                                                               "G:大梁", "B:小梁"};

// An anchor-plate cell stores its own position (0 なし, 1 あり; -1 none chosen), whatever the
// formwork list holds.
model::member::I2 anchorPlateOf(int position);
// A connection-formwork cell stores its position minus 1 (-1: the empty item, or 自動).
inline model::member::I2 connFormworkOf(int position) { return static_cast<model::member::I2>(position - 1); }

// The text behind a cell of the cut-off grid (rows 1 上端, 2 下端; columns 2 左, 3 余長, 4 右,
// 5 余長), nullptr off the grid. The lengths are kept top-left, top-right, bottom-left,
// bottom-right, their 余長 (ConKubunSub) top-left, bottom-left, top-right, bottom-right.
std::string* cutOffText(model::member::SpBeamInf& b, int row, int col);

// Area mode: what the beams share stays, a difference empties it (-1, 2 for the two flags, "").
void mergeBeamSettings(model::member::SpBeamInf& merged, const model::member::SpBeamInf& other);
// Lays what the area screen holds over one beam: a choice of 0 or more, a flag other than 2, a
// text not empty (a lone beam takes ｺﾝｸﾘｰﾄ強度ｺｰﾄﾞ, 鉄筋計算ﾊﾟﾀｰﾝ and 集計先部位 even emptied); a
// thickening row is added where the beam has none, never removed.
void applyBeamSettings(model::member::SpBeamInf& member, const model::member::SpBeamInf& edited, bool alone);

// A thickening row's thickness typed (rows 0 side left, 1 side right, 2 bottom, 3 top).
void setThickness(model::member::SpBeamInf& b, int row, const std::string& text);
// What "自動" puts into a row's thickness, worked out on the beam as read (the end sides from the
// columns, the bottom and top from the slabs with the level boxes as they stand): the cell's text
// and, when the routine refuses, the message to show. nullopt leaves the row as it was.
struct AutoThickness {
  std::string cell;
  std::string message;
};
std::optional<AutoThickness> autoThickness(FormContext& c, const SpEditInf& initial, int row,
                                           const std::array<std::string, 2>& levels);

}  // namespace planeditor::properties
