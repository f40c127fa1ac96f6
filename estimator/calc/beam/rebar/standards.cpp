/*
 * Reads a settings table once, as its first row in キー order, and answers typed lookups by column
 * name from memory. The typed readers go through find(), which reduces a missing row, a missing
 * column and a Null to one null pointer, so each reader needs a single default.
 */
#include "estimator/calc/beam/rebar/standards.h"

namespace estimator::calc::beam::rebar {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;

NamedRow::NamedRow(platform::db::Connection& project, std::string_view table)
    : rows_(project.query("SELECT * FROM " + std::string(table) + " ORDER BY キー LIMIT 1")) {}

const platform::db::Value* NamedRow::find(std::string_view column) const {
  if (rows_.empty()) return nullptr;
  const std::string key(column);
  auto it = index_.find(key);
  // A missing column is remembered too, as a negative index, so it is searched for only once.
  if (it == index_.end()) it = index_.emplace(key, rows_.columnIndex(column)).first;
  if (it->second < 0) return nullptr;
  const auto& v = rows_[0][static_cast<std::size_t>(it->second)];
  return platform::db::isNull(v) ? nullptr : &v;
}

std::int64_t NamedRow::integer(std::string_view column) const {
  const auto* v = find(column);
  return v ? asInt(*v) : 0;
}

Currency NamedRow::money(std::string_view column) const {
  const auto* v = find(column);
  return v ? asCurrency(*v) : Currency();
}

std::string NamedRow::text(std::string_view column) const {
  const auto* v = find(column);
  return v ? asText(*v) : std::string();
}

TeichakuSpec NamedRow::group(std::string_view prefix) const {
  const std::string p(prefix);
  TeichakuSpec g;
  g.type = static_cast<int>(integer(p + "タイプ"));
  g.symbol = text(p + "記号");
  // An empty symbol becomes a space, matching the default of TeichakuSpec.
  if (g.symbol.empty()) g.symbol = " ";
  g.multiple = static_cast<int>(integer(p + "径倍"));
  g.length = money(p + "長さ");
  return g;
}

}  // namespace estimator::calc::beam::rebar
