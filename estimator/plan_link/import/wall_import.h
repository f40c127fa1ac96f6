#pragma once
// The walls of the plan as rows of 壁拾い: each wall line is followed by the lines of its
// openings, and every line gives one row in file order, so row i belongs to line i.
#include <string>
#include <vector>

#include "estimator/plan_link/import/column_import.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kWallFields = 113;
inline constexpr std::size_t kW9FieldCount = 66;
using W9Row = std::vector<std::string>;
const std::vector<FixedColumn>& w9Columns();

// The columns of a W9Row, in w9Columns() order.
namespace wall_rows {
enum W9 : std::size_t {
  kSeq, kKubun, kKigou, kKai1, kKai2, kTori, kTategu, kUp, kDown, kLeft, kRight, kFugou, kKasho, kMensu, kCorner,
  kSpan, kColW, kKaidaka, kUpBui, kUpSun, kHanchiH, kHanchiL, kDownBui, kDownSun, kSlitKasho, kFormUp, kFormLeft,
  kFormRight, kChika, kWire1Kind, kWire1Kasho, kWire2Kind, kWire2Kasho, kWeldV, kWeldH, kFace1, kFace2, kTatesuji,
  kSlitLeftSelf, kSlitLeftL, kSlitRightSelf, kSlitRightL, kSlitDownSelf, kSlitDownL, kSlitPlaceLeft, kSlitPlaceRight,
  kSlitPlaceDown, kSlitAxial, kSlitTLeft, kSlitTRight, kSlitTDown, kSumKai, kId, kDownJoinBui, kDownJoinMark,
  kLeftJoinBui, kLeftJoinMark, kRightJoinBui, kRightJoinMark, kKosho, kKutaiUp, kKutaiLeft, kKutaiRight, kKutai,
  kSlabUp, kSlabDown
};
}  // namespace wall_rows

using W9Result = Converted<W9Row>;

// The wall input of the set ("<set>_壁.CSV"); a missing file is told and gives none.
std::vector<TextRecord> Read_CSV_Kabe(const ImportRun& run, shell::UserPrompt& prompt);

// With thickening, a wall with a build-out face starts the walls' title row once and goes to
// the wall build-out (thickeningBuilders().wall).
W9Result Conv_CSV_W9(ImportRun& run, bool thickening);

int Ins_W9(platform::db::Connection& conn, const std::vector<W9Row>& rows);

}  // namespace estimator::plan_link::import
