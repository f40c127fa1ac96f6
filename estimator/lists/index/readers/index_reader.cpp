#include "estimator/lists/index/readers/index_reader.h"

#include <algorithm>
#include <array>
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

// How many rows a reader takes from the database at a time.
constexpr std::size_t kPiece = 4096;

// A row's values of the order's columns and where it was read.
struct Entry {
  std::vector<platform::db::Value> keys;
  std::size_t part, row, stored;
};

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
  read(project, options, nullptr);
}

IndexReader::IndexReader(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options,
                         const RowSink& sink)
    : table_(table), ranged_(ranged), mark_(options.mark) {
  read(project, options, &sink);
}

// The rows are read in stored order a piece at a time and put in the order's by a stable sort of
// their keys, so rows of equal keys keep their rowid order: the database's own sort of the whole
// rows cost more than the read, and a reader with a sink holds no more than a piece of them.
void IndexReader::read(platform::db::Connection& project, const ReadOptions& options, const RowSink* sink) {
  std::string sql = "SELECT " + std::string(options.columns) + " FROM " + table_;
  if (!options.filter.empty()) sql += " WHERE " + std::string(options.filter);
  sql += " ORDER BY rowid";
  const auto orderColumns = orderOf(options.order, ranged_);
  const char* const wanted[] = {"部位コード", "記号", ranged_ ? "階１コード" : "階コード", "階２コード"};
  std::vector<std::size_t> orderAt;
  std::array<int, 4> at{};  // element, mark, storey (from), to
  std::vector<platform::db::Rows> parts;
  std::vector<Entry> entries;
  struct Found {
    std::int64_t element, from, to;
    std::string key;
  };
  std::vector<Found> found;
  platform::db::Statement rows = project.prepare(sql);
  for (bool more = true; more;) {
    platform::db::Rows piece;
    more = rows.fetchSome(piece, kPiece);
    if (orderAt.empty()) {
      for (const char* c : orderColumns) {
        const int i = piece.columnIndex(c);
        // Every column of the order is read: a reader's columns name them, or all are read.
        if (i < 0) throw std::logic_error(std::string("a list-index reader must read ") + c);
        orderAt.push_back(static_cast<std::size_t>(i));
      }
      for (std::size_t k = 0; k < at.size(); ++k) at[k] = piece.columnIndex(wanted[k]);
    }
    if (piece.empty() && !parts.empty()) break;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const auto r = piece[i];
      Entry e{{}, parts.size(), i, entries.size()};
      e.keys.reserve(orderAt.size());
      for (const std::size_t k : orderAt) e.keys.push_back(r[k]);
      if (sink)
        found.push_back({asInt(r[static_cast<std::size_t>(at[0])]), asInt(r[static_cast<std::size_t>(at[2])]),
                       ranged_ ? asInt(r[static_cast<std::size_t>(at[3])]) : 0, key(asText(r[static_cast<std::size_t>(at[1])]))});
      entries.push_back(std::move(e));
      if (sink) (*sink)(piece, i);
    }
    if (sink) {
      if (parts.empty()) parts.push_back(platform::db::Rows());
    } else {
      parts.push_back(std::move(piece));
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    for (std::size_t k = 0; k < a.keys.size(); ++k)
      if (const int c = compareValues(a.keys[k], b.keys[k]); c != 0) return c < 0;
    return false;
  });
  if (!sink) {
    std::vector<std::pair<std::size_t, std::size_t>> order;
    order.reserve(entries.size());
    for (const Entry& e : entries) order.emplace_back(e.part, e.row);
    rows_ = std::make_shared<const platform::db::Rows>(platform::db::Rows::gather(std::move(parts), order));
    mapRows();
    return;
  }
  for (const Entry& e : entries) {
    Found& f = found[e.stored];
    elements_.insert(f.element);
    if (ranged_)
      ranges_[{f.element, std::move(f.key)}].push_back({f.from, f.to, e.stored});
    else
      first_.try_emplace({f.element, f.from, std::move(f.key)}, e.stored);
  }
}

IndexReader::IndexReader(const IndexReader& read, MarkMatch match)
    : table_(read.table_), ranged_(read.ranged_), mark_(match), rows_(read.rows_) {
  mapRows();
}

void IndexReader::mapRows() {
  const platform::db::Rows& rows = *rows_;
  const int element = rows.columnIndex("部位コード"), mark = rows.columnIndex("記号");
  const int from = rows.columnIndex(ranged_ ? "階１コード" : "階コード"), to = rows.columnIndex("階２コード");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto r = rows[i];
    const std::int64_t e = asInt(r[static_cast<std::size_t>(element)]);
    std::string k = key(asText(r[static_cast<std::size_t>(mark)]));
    const std::int64_t s = asInt(r[static_cast<std::size_t>(from)]);
    elements_.insert(e);
    if (ranged_)
      ranges_[{e, std::move(k)}].push_back({s, asInt(r[static_cast<std::size_t>(to)]), i});
    else
      first_.try_emplace({e, s, std::move(k)}, i);
  }
}

std::shared_ptr<const IndexReader> IndexCache::get(platform::db::Connection& project, const char* table, bool ranged,
                                                   const ReadOptions& options) const {
  const auto keyOf = [&](MarkMatch m) {
    return Key{table, std::string(options.columns), std::string(options.filter), static_cast<int>(options.order),
               static_cast<int>(m)};
  };
  const Key key = keyOf(options.mark);
  if (const auto it = readers_.find(key); it != readers_.end()) return it->second;
  std::shared_ptr<const IndexReader> reader;
  for (const MarkMatch m : {MarkMatch::Collated, MarkMatch::Trimmed, MarkMatch::Exact, MarkMatch::ExactTrimmed})
    if (const auto it = readers_.find(keyOf(m)); it != readers_.end()) {
      reader = std::make_shared<const IndexReader>(*it->second, options.mark);
      break;
    }
  if (!reader) reader = std::shared_ptr<const IndexReader>(new IndexReader(project, table, ranged, options));
  readers_.emplace(key, reader);
  return reader;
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
  return (*rows_)[*p];
}

std::optional<platform::db::Rows::Row> IndexReader::findInStoreys(std::int64_t element, std::int64_t from, std::int64_t to,
                                                                 std::string_view mark) const {
  const std::string k = key(mark);
  for (auto it = first_.lower_bound({element, from, k}); it != first_.end() && std::get<0>(it->first) == element &&
                                                         std::get<1>(it->first) <= to;
       ++it)
    if (std::get<2>(it->first) == k) return (*rows_)[it->second];
  return std::nullopt;
}

std::optional<std::size_t> IndexReader::firstOfMark(std::string_view mark) const {
  const std::string k = key(mark);
  // By element, storey and key: the first entry of the key is on its lowest element and storey.
  for (const auto& [at, row] : first_)
    if (std::get<2>(at) == k) return row;
  return std::nullopt;
}

std::optional<platform::db::Rows::Row> IndexReader::findAnyElement(std::int64_t storey, std::string_view mark) const {
  const std::string k = key(mark);
  for (const std::int64_t e : elements_)
    if (const auto it = first_.find({e, storey, k}); it != first_.end()) return (*rows_)[it->second];
  return std::nullopt;
}

}  // namespace estimator::lists::index::readers
