/*
 * Reads and writes standards records for the pages. readStandards fetches the row of a target as
 * trimmed texts, and the stored... functions turn texts back into values fit for the columns.
 * StandardsSave only queues updates and row replacements; commit then runs them in one
 * transaction. The group functions at the end map a TypeGroup to its four columns in both
 * directions. Database failures reach the callers as StandardsError.
 */
#include "estimator/standards/standards_record.h"

#include <cmath>
#include <cstdlib>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/shell/field_text.h"
#include "estimator/standards/type_group.h"

namespace estimator::standards {

using platform::db::Value;
using platform::numeric::Currency;

namespace {
// text() returns a reference, so the empty result needs an object that outlives the call.
const std::string kEmpty;

// Identifiers come from the pages' own tables, never from input. Bracketed, since SQLite takes
// an unknown name in double quotes for a text and would read a misspelt column as a constant.
std::string sqlName(std::string_view name) { return "[" + std::string(name) + "]"; }
}  // namespace

// A null and a column that was not read both give the empty text; isNull doesn't tell them apart
// either.
const std::string& StandardsValues::text(std::string_view column) const {
  auto it = values_.find(column);
  return it == values_.end() || !it->second ? kEmpty : *it->second;
}

bool StandardsValues::isNull(std::string_view column) const {
  auto it = values_.find(column);
  return it == values_.end() || !it->second;
}

// `columns` must name at least one column, or the SELECT has no result list. Names go into the SQL
// through sqlName, while the key value is bound as ?1. Only the first matching row is used, and no
// row is an error.
StandardsValues readStandards(platform::db::Connection& db, const StandardsTarget& target, std::string_view table,
                              const std::vector<std::string>& columns) {
  std::string sql = "SELECT ";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + sqlName(columns[i]);
  sql += " FROM " + sqlName(table) + " WHERE " + sqlName(target.keyColumn()) + " = ?1";
  try {
    const auto rows = db.query(sql, {Value{target.keyValue()}});
    if (rows.empty()) throw StandardsError(std::string(table) + ": 基準の行がありません。");
    StandardsValues values;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Value& v = rows[0][i];
      if (platform::db::isNull(v)) {
        values.set(columns[i], std::nullopt);
        continue;
      }
      const std::string text = shell::trimSpaces(platform::db::asText(v));
      values.set(columns[i], text);
    }
    return values;
  } catch (const StandardsError&) {
    // Caught first so that the missing-row message passes unchanged; the next handler wraps other
    // exceptions.
    throw;
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

// `width` counts characters, not bytes. An empty text is stored as one space.
std::string storedText(std::string_view text, int width) {
  std::string t = shell::trimSpaces(text);
  if (t.empty()) return " ";
  // Cut at a character boundary of the UTF-8 text.
  std::size_t chars = 0, i = 0;
  while (i < t.size() && chars < static_cast<std::size_t>(width)) {
    const unsigned char c = static_cast<unsigned char>(t[i]);
    // The lead byte gives the length of the character. With width 1, "あB" moves i by 3 and yields
    // "あ". The min below covers a last character whose bytes are cut short.
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++chars;
  }
  return t.substr(0, std::min(i, t.size()));
}

// Gives nothing for a text that is no number, for infinity or NaN, and for magnitudes above 1e14;
// the range is checked before the conversion to Currency.
std::optional<Currency> exactNumber(std::string_view text) {
  const auto v = shell::parseNumericText(text);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > 1e14) return std::nullopt;
  return Currency::fromDouble(*v);
}

// Accepts whole numbers from -255 to 255: "2" gives 2, while "2.5" and "256" give nothing.
std::optional<int> storedChoice(std::string_view text) {
  const auto n = exactNumber(text);
  if (!n || n->raw() % Currency::kScale != 0 || std::llabs(n->raw() / Currency::kScale) > 255) return std::nullopt;
  return static_cast<int>(n->raw() / Currency::kScale);
}

// Rounds to the nearest whole number, halves to the even one: 2.5 has floor 2 and stays 2, 3.5 has
// floor 3 and becomes 4, and -2.5 has floor -3 and becomes -2.
std::int64_t storedWhole(std::string_view text) {
  const Currency n = storedNumber(text);
  const std::int64_t floor = n.floorWhole();
  const std::int64_t rest = n.raw() - floor * Currency::kScale;  // 0 .. kScale - 1
  if (rest * 2 > Currency::kScale) return floor + 1;
  if (rest * 2 == Currency::kScale) return floor % 2 == 0 ? floor : floor + 1;
  return floor;
}

// A text exactNumber refuses becomes zero, so saving it raises no error.
Currency storedNumber(std::string_view text) { return exactNumber(text).value_or(Currency{}); }

// A master target takes the standard diameters without reading the project's rebar setting.
std::vector<int> pageDiameters(platform::db::Connection& db, const StandardsTarget& target) {
  namespace header = project::header;
  try {
    if (!target.isMaster() && header::readInternationalRebar(db))
      return {header::kInternationalDiameters.begin(), header::kInternationalDiameters.end()};
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
  return {header::kStandardDiameters.begin(), header::kStandardDiameters.end()};
}

// A missing row, a null and 0 all mean false; any other number means true.
bool anchoragesSummed(platform::db::Connection& project) {
  try {
    const auto rows = project.query("SELECT 梁定着計算加算フラグ FROM 計算情報 LIMIT 1");
    return !rows.empty() && !platform::db::isNull(rows[0][0]) && platform::db::asInt(rows[0][0]) != 0;
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

// Queued by table, so that commit writes all of a table's columns in a single UPDATE.
void StandardsSave::text(const std::string& table, const std::string& column, std::string_view value, int width) {
  updates_[table].emplace_back(column, Value{storedText(value, width)});
}

void StandardsSave::number(const std::string& table, const std::string& column, std::string_view value) {
  updates_[table].emplace_back(column, Value{storedNumber(value)});
}

void StandardsSave::whole(const std::string& table, const std::string& column, std::string_view value) {
  updates_[table].emplace_back(column, Value{storedWhole(value)});
}

// Stores the value as given, without the conversions of the other setters.
void StandardsSave::value(const std::string& table, const std::string& column, Value value) {
  updates_[table].emplace_back(column, std::move(value));
}

void StandardsSave::replaceRows(const std::string& table, const std::string& whereColumn, Value whereValue,
                                std::vector<std::string> columns, std::vector<std::vector<Value>> rows) {
  replaceRows(table, {{whereColumn, std::move(whereValue)}}, std::move(columns), std::move(rows));
}

// The target's key is not added here: `where` must limit the rows to delete, and an empty `where`
// clears the table. New rows must carry their key columns themselves, with values in the order of
// `columns`.
void StandardsSave::replaceRows(const std::string& table, std::vector<std::pair<std::string, Value>> where,
                                std::vector<std::string> columns, std::vector<std::vector<Value>> rows) {
  replaces_.push_back({table, std::move(where), std::move(columns), std::move(rows)});
}

// Updates run before replacements, and tx.commit() is reached only when every statement has
// succeeded.
void StandardsSave::commit() {
  try {
    auto tx = db_.begin(platform::db::TxMode::Immediate);
    for (const auto& [table, sets] : updates_) {
      std::string sql = "UPDATE " + sqlName(table) + " SET ";
      std::vector<Value> args;
      for (std::size_t i = 0; i < sets.size(); ++i) {
        sql += (i ? ", " : "") + sqlName(sets[i].first) + " = ?" + std::to_string(i + 1);
        args.push_back(sets[i].second);
      }
      // The key takes the number after the last column: two columns use ?1 and ?2, and the key ?3.
      sql += " WHERE " + sqlName(target_.keyColumn()) + " = ?" + std::to_string(sets.size() + 1);
      args.emplace_back(target_.keyValue());
      db_.exec(sql, args);
      // SQLite counts matched rows even when their values stay the same, so 0 means that the
      // record is absent.
      if (db_.changes() == 0) throw StandardsError(table + ": 基準の行がありません。");
    }
    for (const Replace& r : replaces_) {
      std::string sql = "DELETE FROM " + sqlName(r.table);
      std::vector<Value> keys;
      for (const auto& [column, value] : r.where) {
        sql += (keys.empty() ? " WHERE " : " AND ") + sqlName(column) + " = ?" + std::to_string(keys.size() + 1);
        keys.push_back(value);
      }
      db_.exec(sql, keys);
      std::string names, marks;
      for (std::size_t i = 0; i < r.columns.size(); ++i) {
        names += (i ? ", " : "") + sqlName(r.columns[i]);
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
      }
      // Prepared once per replacement and run for each row; with no rows the replacement is a
      // plain delete.
      auto insert = db_.prepare("INSERT INTO " + sqlName(r.table) + " (" + names + ") VALUES (" + marks + ")");
      for (const auto& row : r.rows) insert.executeWith(row);
    }
    tx.commit();
  } catch (const StandardsError&) {
    throw;
  } catch (const std::exception& e) {
    throw StandardsError(e.what());
  }
}

std::vector<std::string> groupColumns(const std::string& stem) {
  return {stem + "タイプ", stem + "記号", stem + "径倍", stem + "長さ"};
}

// Looks the columns up by name, so those of groupColumns must have been passed to readStandards; a
// column left out reads as empty.
TypeGroup readGroup(const StandardsValues& v, const std::string& stem) {
  return TypeGroup{v.text(stem + "タイプ"), v.text(stem + "記号"), v.text(stem + "径倍"), v.text(stem + "長さ")};
}

// The symbol is cut to one character, or stored as a space when empty. The other three fields
// become zero when they are not numbers.
void saveGroup(StandardsSave& save, const std::string& table, const std::string& stem, const TypeGroup& g) {
  save.number(table, stem + "タイプ", g.type);
  save.text(table, stem + "記号", g.symbol, 1);
  save.number(table, stem + "径倍", g.multiple);
  save.number(table, stem + "長さ", g.length);
}

}  // namespace estimator::standards
