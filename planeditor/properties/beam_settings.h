#pragma once
// The beam's settings of the tabs 拾い情報 and 情報2: their fixed lists, how the anchor-plate and
// connection-formwork cells store a choice, and the area merge and apply of their values.
#include <array>

#include "planeditor/model/member/records.h"

namespace planeditor::properties {

inline constexpr std::array<const char*, 5> kBeamAnchors = {"　：自動", "1：上端定着", "2：下端定着",
                                                            "3：上端・下端定着", "4：通し"};
inline constexpr std::array<const char*, 5> kBeamListOrders = {"外端・中央・内端", "内端・中央・外端",
                                                               "内端・中央・内端", "外端・中央・外端",
                                                               "外端・中央・内端"};
inline constexpr std::array<const char*, 2> kAnchorPlates = {"　：なし", "１：あり"};
// The reduced-member cells of the connection formwork ("減分部位").
inline constexpr std::array<const char*, 6> kReducedMembers = {" :自動", "C:柱", "FG:基礎大梁", "FB:基礎小梁",
                                                               "G:大梁", "B:小梁"};

// An anchor-plate cell stores its own position (0 なし, 1 あり; -1 none chosen), whatever the
// formwork list holds.
model::member::I2 anchorPlateOf(int position);
// A connection-formwork cell stores its position minus 1 (-1: the empty item, or 自動).
inline model::member::I2 connFormworkOf(int position) { return static_cast<model::member::I2>(position - 1); }

// Area mode: what the beams share stays, a difference empties it (-1, 2 for the two flags, "").
void mergeBeamSettings(model::member::SpBeamInf& merged, const model::member::SpBeamInf& other);
// Lays what the area screen holds over one beam: a choice of 0 or more, a flag other than 2, a
// text not empty.
void applyBeamSettings(model::member::SpBeamInf& member, const model::member::SpBeamInf& edited);

}  // namespace planeditor::properties
