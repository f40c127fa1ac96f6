#pragma once
// The mark index 記号リスト索引: every mark of the fourteen section lists once per storey its range
// covers, with the few list values the checks and calculations need. The initial check empties
// it and builds it list by list, the mark tables beside it.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/checks/check_context.h"

namespace estimator::checks {

// The section lists in build order, each with the progress shown before it and whether the
// stop flag is tested before it.
struct IndexedList {
  std::string_view list;
  int progress;
  bool testsStop;
};
const std::vector<IndexedList>& indexedLists();

// Writes the index rows of one list (the storey lists of ctx.state must be built) and adds each
// to the mark tables as written; returns the number of rows written. Once every list is built,
// MarkTables::putInIndexOrder puts the tables in the order 部位コード, 階コード, 記号 (ties in the
// order written), the order of the duplicate-mark check.
int buildMarkIndex(CheckContext& ctx, std::string_view list);

}  // namespace estimator::checks
