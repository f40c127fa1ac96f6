#pragma once
// The floor composition of a project: basement, general and penthouse storey counts
// (物件概要１ 階構成地下, 階構成一般, 階構成ペント). A change of the composition rebuilds the storey
// table by the fixed naming scheme and carries the entered values over to every storey whose
// names survive:
//   "F ", "B<n>" deepest first, " 1" ... (two characters, right-aligned), "P1" (with 階水平 "R ")
//   ... "P<n>", and the roof row: 階垂直 blank, 階水平 "PR" with penthouses, else "R ".
// An old row carries its 14 values (階高 ... 壁延長) into the first new row with the same
// 階垂直 and 階水平, compared exactly; an old row without such a row is dropped, and of two old
// rows matching one new row the later wins.
#include <vector>

#include "estimator/project/header/storey_table.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

// The storey rows of a composition (keys 1 to basement + general + penthouse + 2), the values
// of `current` carried over.
std::vector<StoreyRow> composeStoreys(int basement, int general, int penthouse, const std::vector<StoreyRow>& current);

// Rebuilds 階基準 for the composition; with storeFlag 1 the three counts are first written into
// 物件概要１ (when it has a row). One transaction unless the caller holds one: the new rows are
// complete before the table is emptied, and a failure leaves the old table whole.
void KaiKousei_Set(platform::db::Connection& project, int basement, int general, int penthouse, int storeFlag);

}  // namespace estimator::project::header
