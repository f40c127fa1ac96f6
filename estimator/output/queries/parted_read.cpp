// Reading a query through its parts: the key rows first (a small snapshot), then one run of the
// part statement per key row, prepared once and bound again for each.
#include <optional>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

namespace {

using platform::db::Connection;

// Runs fn once per key row with the part statement bound for it; fn returns false to stop.
// The parts are read in one read transaction (when none is open already), so that they see one
// state of the file, as the single statement would.
template <class Fn>
void eachPart(Connection& project, const PartedRead& p, Fn&& fn) {
  std::optional<platform::db::Transaction> tx;
  if (!project.inTransaction()) tx.emplace(project.begin());
  const platform::db::Rows keys = project.query(p.keys, p.keyArgs);
  platform::db::Statement part = project.prepare(p.part);
  // The part's columns are known before any row: an empty result still has them.
  fn(part, false);
  const int base = static_cast<int>(p.partArgs.size());
  for (const auto key : keys) {
    part.bindAll(p.partArgs);
    for (std::size_t i = 0; i < key.size(); ++i) part.bind(base + 1 + static_cast<int>(i), key[i]);
    if (!fn(part, true)) break;
  }
  if (tx) tx->commit();
}

bool partsReady(Connection& project, const Query& q) { return q.parts && (!q.parts->ready || q.parts->ready(project)); }

}  // namespace

platform::db::Rows open(Connection& project, const Query& q) {
  if (!partsReady(project, q)) return project.query(q.sql, q.args);
  platform::db::Rows rows;
  eachPart(project, *q.parts, [&](platform::db::Statement& part, bool run) {
    if (run) part.fetchInto(rows);
    else rows = part.noRows();
    return true;
  });
  return rows;
}

std::size_t each(Connection& project, const Query& q, const std::function<bool(const platform::db::RowView&)>& fn) {
  if (!partsReady(project, q)) return project.each(q.sql, q.args, fn);
  std::size_t seen = 0;
  bool more = true;
  eachPart(project, *q.parts, [&](platform::db::Statement& part, bool run) {
    if (!run) return true;
    seen += part.forEach([&](const platform::db::RowView& row) { return more = fn(row); });
    return more;
  });
  return seen;
}

}  // namespace estimator::output::queries
