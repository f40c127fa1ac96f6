#pragma once
// The import's detail conditions as the dialog shows them: the row of オプション (every box
// stored inverted, ticked 0) and the two anchorage rules of 計算情報 (ticked 1).
#include "platform/db/connection.h"

namespace estimator::plan_link::import {

struct DetailConditions {
  int floorDest = 0;                                   // 0 one by one, 1 the slab data
  bool anchorF = true, anchorR = true, anchorPR = true;  // girders from the column's outer face
  int wallTop = 2;                                     // 0 slab "S", 1 wall "W", 2 none "X"
  int wallBottomWithWall = 1, wallBottomNoWall = 1;    // 0 "G", 1 "S", 2 "W", 3 "X"
  bool zBui = false, foundationsOnF = false, beamOverlapDepth = false, beamTopHeight = false;
  bool slopeByAnchorage = true, judgeSlabLevel = false;
  bool hasCalcInfo = false;  // 計算情報 has its row: the two rules below are stored
  bool h22FootingSlab = false, h22Cantilever = false;
};

// The row MainKey 1 is added with the defaults when the table has none, so the dialog always
// opens on a stored row.
DetailConditions loadDetailConditions(platform::db::Connection& conn);
void saveDetailConditions(platform::db::Connection& conn, const DetailConditions& c);

}  // namespace estimator::plan_link::import
