/*
 * Measures the tables of the ticked items in the open project and puts the result of a run into
 * words. dockedRowCounts has to be called once before and once after ProjectDocking::run, and
 * dockingSummary takes both maps together with the run's outcome. The counts give the number of
 * appended rows, while the outcome tells a replaced item from a failed or untouched one.
 */
#include "estimator/project/imports/docking/docking_summary.h"

#include <algorithm>

namespace estimator::project::imports::docking {

namespace db = platform::db;

namespace {

long long valueOr0(const std::map<int, long long>& counts, int box) {
  const auto c = counts.find(box);
  return c == counts.end() ? 0 : c->second;
}

// The failed list holds table names, or an item's progressName when the error named no table, so
// both are compared.
bool failedItem(const DockingItem& item, const DockingOutcome& outcome) {
  for (const std::string& f : outcome.failed) {
    if (f.empty() || f == item.progressName) return true;  // "": the whole run was rolled back
    for (const DockStep& s : item.steps)
      if (f == s.table) return true;
  }
  return false;
}

}  // namespace

std::map<int, long long> dockedRowCounts(db::Connection& target, const std::set<int>& boxes) {
  std::map<int, long long> counts;
  for (const DockingItem& item : dockingItems()) {
    if (!boxes.count(item.box)) continue;
    std::set<std::string> tables;
    for (const DockStep& s : item.steps) tables.insert(s.table);
    long long rows = 0;
    // The names are the item table's own, never typed.
    for (const std::string& t : tables)
      if (target.tableExists(t)) rows += db::asInt(target.query("SELECT COUNT(*) FROM \"" + t + "\"")[0][0]);
    counts[item.box] = rows;
  }
  return counts;
}

std::string dockingSummary(const std::set<int>& boxes, const std::map<int, long long>& before,
                           const std::map<int, long long>& after, const DockingOutcome& outcome) {
  std::string text = "ドッキングが終了しました。";
  bool any = false;
  for (const DockingItem& item : dockingItems()) {
    if (!boxes.count(item.box)) continue;
    const long long was = valueOr0(before, item.box), now = valueOr0(after, item.box);
    text += "\n" + std::string(item.caption) + "：";
    // Asked before written, because runStep enters the box there ahead of its first insert and a
    // later rollback does not take it out.
    if (failedItem(item, outcome)) {
      text += "失敗（元のまま）";
    } else if (item.rule == DockRule::RenumberedAppend) {
      // With 12 rows before and 15 after, the line reads 3 行追加.
      const long long added = std::max(0LL, now - was);
      text += added > 0 ? std::to_string(added) + " 行追加" : std::string("追加なし");
      any = any || added > 0;
    } else if (!outcome.written.count(item.box)) {
      // The other project had no row: the open project's table stands as it was.
      text += "置き換えなし";
    } else {
      text += "置き換え（" + std::to_string(now) + " 行）";
      any = true;
    }
  }
  if (!any) text += "\n取り込んだデータはありません。";
  return text;
}

}  // namespace estimator::project::imports::docking
