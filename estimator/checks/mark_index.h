#pragma once
// The mark index 記号リスト索引: every mark of the fourteen section lists once per storey its range
// covers, with the few list values the checks and calculations need. The initial check empties
// it, builds it list by list and loads it into the mark tables.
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

// Writes the index rows of one list (the storey lists of ctx.state must be built); returns the
// number of rows written.
int buildMarkIndex(CheckContext& ctx, std::string_view list);

// Reads the index a row at a time into the mark tables and puts them in the order 部位コード,
// 階コード, 記号 (ties in the order written), the order of the duplicate-mark check.
void loadMarkIndex(CheckContext& ctx);

}  // namespace estimator::checks
