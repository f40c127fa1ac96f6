#include "estimator/lists/index/reference_pass.h"

#include <map>
#include <set>
#include <tuple>

namespace estimator::lists::index {

using platform::db::asInt;
using platform::db::asText;

namespace {

using Key = std::tuple<std::int64_t, std::int64_t, std::string>;

Key keyOf(const std::vector<Value>& row) { return {asInt(row[0]), asInt(row[1]), markKey(asText(row[2]))}; }

}  // namespace

BuildResult buildWithReferences(IndexBuild& build, const ReferenceRules& rules) {
  const auto& list = build.list();
  auto referencing = [&](std::size_t i) { return !isBlank(build.listField(i, "参照記号")); };

  // The order in which the references can be resolved: rounds over the marks in キー order, each
  // taking the marks whose target exists by then.
  const auto& storeys = build.env().storeys;
  struct Pending {
    std::size_t row;
    Key target;
  };
  std::vector<Pending> pending;
  std::set<Key> targets;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!referencing(i)) continue;
    pending.push_back({i, Key{rules.targetCode(build, i), storeys.Kai_No(asText(build.listField(i, "参照階"))),
                              markKey(asText(build.listField(i, "参照記号")))}});
    targets.insert(pending.back().target);
  }

  // Every row's key, the first written under it; a copy of the row only where a reference reads it.
  std::set<Key> available;
  std::map<Key, std::vector<Value>> written;
  auto keep = [&](const std::vector<Value>& row) {
    Key key = keyOf(row);
    if (!available.insert(key).second || !targets.count(key)) return;
    written.emplace(std::move(key), row);
  };
  const BuildResult first = build.expandAll([&](std::size_t i) { return !referencing(i); },
                                            [&](std::size_t, int, const std::vector<Value>& row) {
                                              if (!pending.empty()) keep(row);
                                            });
  if (first == BuildResult::Cancelled) return first;
  std::set<Key> resolvable = available;
  std::vector<std::size_t> order;
  std::vector<char> resolved(pending.size(), 0);
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t p = 0; p < pending.size(); ++p) {
      if (resolved[p] || !resolvable.count(pending[p].target)) continue;
      resolved[p] = 1;
      progress = true;
      order.push_back(p);
      const std::size_t i = pending[p].row;
      const auto [firstStorey, lastStorey] = build.storeyRange(i);
      for (int s = firstStorey; s <= lastStorey; ++s)
        resolvable.insert(Key{rules.ownCode(build, i), s, markKey(indexMark(build.listField(i, "記号")))});
    }
  }

  for (std::size_t p : order) {
    const std::size_t i = pending[p].row;
    const auto [firstStorey, lastStorey] = build.storeyRange(i);
    if (!build.nextListRow()) return BuildResult::Cancelled;
    const std::vector<Value> referenced = written.at(pending[p].target);
    for (int s = firstStorey; s <= lastStorey; ++s) {
      build.showItem(s, i);
      std::vector<Value> row = rules.copy(build, i, s, referenced);
      build.write(row);
      keep(row);
    }
  }
  // The marks left unresolved still count on the bar.
  for (std::size_t p = 0; p < pending.size(); ++p)
    if (!resolved[p] && !build.nextListRow()) return BuildResult::Cancelled;
  return BuildResult::Built;
}

}  // namespace estimator::lists::index
