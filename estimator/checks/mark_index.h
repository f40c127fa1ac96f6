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

// What the duplicate-mark check reads of an index row: the element, storey and mark (as the
// text collation compares it), and the list row it came from.
struct MarkKey {
  int 部位コード = 0;
  int 階コード = 0;
  std::string key;  // collationKey(記号)
  std::string 区分;
  platform::numeric::Currency ＳＥＱ;
};

// Reads the index in the order 部位コード, 階コード, 記号 (ties in the order written) into the mark
// tables, a row at a time; returns the keys in that order for the duplicate-mark check.
std::vector<MarkKey> loadMarkIndex(CheckContext& ctx);

}  // namespace estimator::checks
