#include "estimator/lists/index/readers/index_reader.h"

#include "estimator/shell/field_text.h"
#include "platform/text/width.h"

namespace estimator::lists::index::readers {

using platform::db::asInt;
using platform::db::asText;

namespace {

std::string orderOf(RowOrder order, bool ranged) {
  switch (order) {
    case RowOrder::Mark: return "部位コード, 記号, 階１コード, 階２コード, rowid";
    case RowOrder::Key: return "キー, rowid";
    case RowOrder::Storey: break;
  }
  return ranged ? "部位コード, 階１コード, 記号, rowid" : "部位コード, 階コード, 記号, rowid";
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
  sql += " ORDER BY " + orderOf(options.order, ranged);
  rows_ = project.query(sql);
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
