#include "estimator/lists/index/reference_pass.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace estimator::lists::index {

using platform::db::asInt;
using platform::db::asText;

namespace {

using Key = std::tuple<std::int64_t, std::int64_t, std::string>;

Key keyOf(const std::vector<Value>& row) { return {asInt(row[0]), asInt(row[1]), markKey(asText(row[2]))}; }

// The storeys and marks the list's references name, from those two fields alone: the rows
// written under them are the ones a copy is kept of (whatever their element code: a few more
// than are needed at most), known before the list is read whole.
std::set<std::pair<std::int64_t, std::string>> namedTargets(IndexBuild& build) {
  std::set<std::pair<std::int64_t, std::string>> named;
  if (build.listSize() == 0) return named;
  const std::string markField = build.listName("参照記号");
  const bool storeyGiven = build.listHas("参照階");
  std::string sql = "SELECT " + markField;
  if (storeyGiven) sql += ", " + build.listName("参照階");
  platform::db::Statement read = build.project().prepare(sql + " FROM " + std::string(build.env().layout.list));
  const auto& storeys = build.env().storeys;
  read.forEach([&](const platform::db::RowView& r) {
    const Value mark = r[0];
    if (isBlank(mark)) return true;
    // Fails naming the field, as the row asking for it would.
    if (!storeyGiven) build.listName("参照階");
    named.emplace(storeys.Kai_No(asText(r[1])), markKey(asText(mark)));
    return true;
  });
  return named;
}

}  // namespace

BuildResult buildWithReferences(IndexBuild& build, const ReferenceRules& rules) {
  const auto& storeys = build.env().storeys;
  const std::set<std::pair<std::int64_t, std::string>> named = namedTargets(build);

  // The referencing marks in キー order, kept as the list is read.
  struct Pending {
    ReferringMark mark;
    std::optional<Key> target;  // none: the reference names no element code
  };
  std::vector<Pending> pending;
  auto referencing = [&](std::size_t i) { return !isBlank(build.listField(i, "参照記号")); };

  // A copy of the first row written under each key a reference may name; the keys no reference
  // names are not kept (a reference can only resolve to a key it names).
  std::map<Key, std::vector<Value>> written;
  auto keep = [&](const std::vector<Value>& row) {
    Key key = keyOf(row);
    if (named.count({std::get<1>(key), std::get<2>(key)})) written.try_emplace(std::move(key), row);
  };
  const BuildResult first = build.expandAll(
      [&](std::size_t i) {
        if (!referencing(i)) return true;
        std::optional<Key> target;
        if (const std::optional<std::int64_t> code = rules.targetCode(build, i))
          target = Key{*code, storeys.Kai_No(asText(build.listField(i, "参照階"))),
                       markKey(asText(build.listField(i, "参照記号")))};
        const auto [firstStorey, lastStorey] = build.storeyRange(i);
        pending.push_back({ReferringMark{build.listField(i, "記号"), rules.ownCode(build, i), firstStorey, lastStorey},
                           std::move(target)});
        return false;
      },
      [&](std::size_t, int, const std::vector<Value>& row) {
        if (!named.empty()) keep(row);
      });
  if (first == BuildResult::Cancelled) return first;

  // The order in which the references can be resolved: rounds over the marks in キー order, each
  // taking the marks whose target exists by then.
  std::set<Key> resolvable;
  for (const auto& [key, row] : written) resolvable.insert(key);
  std::vector<std::size_t> order;
  std::vector<char> resolved(pending.size(), 0);
  for (bool progress = true; progress;) {
    progress = false;
    for (std::size_t p = 0; p < pending.size(); ++p) {
      if (resolved[p] || !pending[p].target || !resolvable.count(*pending[p].target)) continue;
      resolved[p] = 1;
      progress = true;
      order.push_back(p);
      const ReferringMark& m = pending[p].mark;
      for (int s = m.firstStorey; s <= m.lastStorey; ++s)
        resolvable.insert(Key{m.ownCode, s, markKey(indexMark(m.mark))});
    }
  }

  for (std::size_t p : order) {
    const ReferringMark& m = pending[p].mark;
    if (!build.nextListRow()) return BuildResult::Cancelled;
    const std::vector<Value> referenced = written.at(*pending[p].target);
    for (int s = m.firstStorey; s <= m.lastStorey; ++s) {
      build.showMarkItem(s, m.mark);
      std::vector<Value> row = rules.copy(build, m, s, referenced);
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
