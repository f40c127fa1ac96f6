#include "estimator/lists/index/readers/index_reader.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

#include "estimator/shell/field_text.h"
#include "platform/db/collation/collation.h"
#include "platform/text/width.h"

namespace estimator::lists::index::readers {

using platform::db::asInt;
using platform::db::asText;

namespace {

// The columns of an order; the rowid ends every order.
std::vector<const char*> orderOf(RowOrder order, bool ranged) {
  switch (order) {
    case RowOrder::Mark: return {"部位コード", "記号", "階１コード", "階２コード"};
    case RowOrder::Key: return {"キー"};
    case RowOrder::Storey: break;
  }
  if (ranged) return {"部位コード", "階１コード", "記号"};
  return {"部位コード", "階コード", "記号"};
}

// Two values as the database orders them: nulls first, then numbers, then texts by the text
// collation (the index tables' texts are all of it).
int rank(const platform::db::Value& v) {
  if (platform::db::isNull(v)) return 0;
  return std::holds_alternative<std::string>(v) ? 2 : 1;
}
double numberOf(const platform::db::Value& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* c = std::get_if<platform::numeric::Currency>(&v)) return c->toDouble();
  return std::get<double>(v);
}
int compareValues(const platform::db::Value& a, const platform::db::Value& b) {
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 2) {
    const auto& x = std::get<std::string>(a);
    const auto& y = std::get<std::string>(b);
    return platform::db::collation::jtextCompare(nullptr, static_cast<int>(x.size()), x.data(), static_cast<int>(y.size()),
                                                 y.data());
  }
  const auto* ia = std::get_if<std::int64_t>(&a);
  const auto* ib = std::get_if<std::int64_t>(&b);
  if (ia && ib) return *ia == *ib ? 0 : (*ia < *ib ? -1 : 1);
  const double x = numberOf(a), y = numberOf(b);
  return x == y ? 0 : (x < y ? -1 : 1);
}

// The rows read in stored order, put in the order's: a stable sort of positions, so rows of
// equal keys keep their rowid order, then the rows gathered without copying a value. The
// database's own sort of the whole rows cost more than the read.
platform::db::Rows ordered(platform::db::Rows&& read, const std::vector<const char*>& columns) {
  std::vector<std::size_t> keys;
  for (const char* c : columns) {
    const int i = read.columnIndex(c);
    if (i < 0) throw std::logic_error(std::string("a list-index reader must read ") + c);
    keys.push_back(static_cast<std::size_t>(i));
  }
  std::vector<std::size_t> order(read.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const auto ra = read[a], rb = read[b];
    for (const std::size_t k : keys)
      if (const int c = compareValues(ra[k], rb[k]); c != 0) return c < 0;
    return false;
  });
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  pairs.reserve(order.size());
  for (const std::size_t i : order) pairs.emplace_back(0, i);
  std::vector<platform::db::Rows> parts;
  parts.push_back(std::move(read));
  return platform::db::Rows::gather(std::move(parts), pairs);
}

}  // namespace

std::string IndexReader::markKey(std::string_view mark, MarkMatch match) {
  switch (match) {
    case MarkMatch::Trimmed: return platform::text::collationKey(shell::trimSpaces(mark));
    case MarkMatch::Exact: return shell::trimRight(mark);
    case MarkMatch::ExactTrimmed: return shell::trimSpaces(mark);
    case MarkMatch::Collated: break;
  }
  return platform::text::collationKey(mark);
}

IndexReader::IndexReader(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options)
    : table_(table), ranged_(ranged), mark_(options.mark) {
  std::string sql = "SELECT " + std::string(options.columns) + " FROM " + table;
  if (!options.filter.empty()) sql += " WHERE " + std::string(options.filter);
  sql += " ORDER BY rowid";
  const auto order = orderOf(options.order, ranged);
  // Every column of the order is read (a reader's columns name them, or all are read).
  rows_ = ordered(project.query(sql), order);
  const int element = rows_.columnIndex("部位コード"), mark = rows_.columnIndex("記号");
  const int from = rows_.columnIndex(ranged ? "階１コード" : "階コード"), to = rows_.columnIndex("階２コード");
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const auto r = rows_[i];
    const std::int64_t e = asInt(r[static_cast<std::size_t>(element)]);
    std::string k = key(asText(r[static_cast<std::size_t>(mark)]));
    const std::int64_t s = asInt(r[static_cast<std::size_t>(from)]);
    elements_.insert(e);
    if (ranged)
      ranges_[{e, std::move(k)}].push_back({s, asInt(r[static_cast<std::size_t>(to)]), i});
    else
      first_.try_emplace({e, s, std::move(k)}, i);
  }
}

platform::db::Rows IndexReader::lookup(platform::db::Connection& project, const char* table, std::string_view columns,
                                       std::int64_t element, std::int64_t storey, std::string_view mark) {
  return project.query("SELECT " + std::string(columns) + " FROM " + table +
                           " WHERE 部位コード = ?1 AND 階コード = ?2 AND 記号 = ?3 ORDER BY rowid LIMIT 1",
                       {element, storey, std::string(mark)});
}

std::optional<std::size_t> IndexReader::position(std::int64_t element, std::int64_t storey, std::string_view mark) const {
  if (!ranged_) {
    const auto it = first_.find({element, storey, key(mark)});
    if (it == first_.end()) return std::nullopt;
    return it->second;
  }
  const auto it = ranges_.find({element, key(mark)});
  if (it == ranges_.end()) return std::nullopt;
  for (const Range& r : it->second)
    if (r.from <= storey && r.to >= storey) return r.row;
  return std::nullopt;
}

std::optional<platform::db::Rows::Row> IndexReader::find(std::int64_t element, std::int64_t storey,
                                                       std::string_view mark) const {
  const auto p = position(element, storey, mark);
  if (!p) return std::nullopt;
  return rows_[*p];
}

std::optional<platform::db::Rows::Row> IndexReader::findInStoreys(std::int64_t element, std::int64_t from, std::int64_t to,
                                                                 std::string_view mark) const {
  const std::string k = key(mark);
  for (auto it = first_.lower_bound({element, from, k}); it != first_.end() && std::get<0>(it->first) == element &&
                                                         std::get<1>(it->first) <= to;
       ++it)
    if (std::get<2>(it->first) == k) return rows_[it->second];
  return std::nullopt;
}

std::optional<platform::db::Rows::Row> IndexReader::findAnyElement(std::int64_t storey, std::string_view mark) const {
  const std::string k = key(mark);
  for (const std::int64_t e : elements_)
    if (const auto it = first_.find({e, storey, k}); it != first_.end()) return rows_[it->second];
  return std::nullopt;
}

}  // namespace estimator::lists::index::readers
