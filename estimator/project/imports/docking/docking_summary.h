#pragma once
// What a docking run left in the open project, for the message that ends it: the rows each
// ticked item's tables hold, read before and after the run, and the text that says, item by
// item, how many rows were appended, which tables were replaced and which item failed, or that
// nothing came over.
#include <map>
#include <set>
#include <string>

#include "estimator/project/imports/docking/project_docking.h"
#include "platform/db/connection.h"

namespace estimator::project::imports::docking {

// Rows of every table of each ticked box's item (a table the project lacks counts 0), by box.
// Database errors reach the caller.
std::map<int, long long> dockedRowCounts(platform::db::Connection& target, const std::set<int>& boxes);

// "ドッキングが終了しました。" and one line a ticked item, in the run's order: an appended list or
// take-off "柱リスト：3 行追加" (or "追加なし"), a replaced one "基礎基準：置き換え（1 行）" (or
// "置き換えなし" where the other project had no row), an item the run rolled back
// "…：失敗（元のまま）"; when no row came over at all, the lines end with "取り込んだデータはありません。".
std::string dockingSummary(const std::set<int>& boxes, const std::map<int, long long>& before,
                           const std::map<int, long long>& after, const DockingOutcome& outcome);

}  // namespace estimator::project::imports::docking
