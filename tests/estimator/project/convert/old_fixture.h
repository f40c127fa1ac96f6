#pragma once
// Old-version databases made from the table rules: each old table holds the current table's
// columns without those the later releases added (the upgrade's added columns, at the ends of
// the tables) and without the fields the converters give their blanks.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "estimator/data/ddl.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "platform/db/connection.h"

namespace tests::convert {

// The fields the versions added to the lists and sheets copied by name.
inline const std::map<std::string, std::set<std::string>>& laterFields() {
  static const std::map<std::string, std::set<std::string>> m = {
      {"基礎リスト", {"縦筋指示"}},
      {"柱拾い", {"型枠Ｘ①", "型枠Ｘ②", "型枠Ｙ①", "型枠Ｙ②"}},
      {"梁拾い", {"型枠側面①", "型枠側面②", "型枠底"}},
      {"床一般リスト", {"厚２"}},
      {"壁拾い", {"型枠面①", "型枠面②", "縦筋指示", "スリット左自計", "スリット左長さ", "スリット右自計", "スリット右長さ",
                  "スリット下自計", "スリット下長さ"}}};
  return m;
}

// The old make of a table of a kind (the template's or a master's).
inline std::string oldTableStatement(const std::string& kind, const std::string& table) {
  const auto def = estimator::data::tableDefinition(kind, table);
  if (!def) throw std::runtime_error("no table " + table);
  std::set<std::string> later;
  for (const auto& step : estimator::data::upgradeSteps(kind))
    for (const auto& a : estimator::data::addedColumns(step))
      if (estimator::data::nameKey(a.table) == estimator::data::nameKey(table)) later.insert(estimator::data::nameKey(a.column));
  if (const auto f = laterFields().find(table); f != laterFields().end())
    for (const auto& c : f->second) later.insert(estimator::data::nameKey(c));
  std::string cols;
  for (const auto& c : def->columns)
    if (!later.contains(estimator::data::nameKey(c.name))) cols += (cols.empty() ? "" : ", ") + ("\"" + c.name + "\" " + c.definition);
  return "CREATE TABLE \"" + table + "\" (" + cols + ")";
}

inline platform::db::Connection makeOldDatabase(const std::filesystem::path& file, const std::string& kind,
                                                const std::vector<std::string>& tables) {
  platform::db::Connection db = platform::db::Connection::openFile(file, false);
  for (const auto& t : tables)
    if (!t.empty()) db.execScript(oldTableStatement(kind, t));
  return db;
}

inline std::int64_t count(platform::db::Connection& db, const std::string& sql) {
  return platform::db::asInt(db.query(sql)[0][0]);
}

// Every row of a table as text, in stored order.
inline std::string dumpOf(platform::db::Connection& db, const std::string& table) {
  std::string out;
  for (auto row : db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid")) {
    for (std::size_t i = 0; i < row.size(); ++i) out += platform::db::asText(row[i]) + "\t";
    out += "\n";
  }
  return out;
}

}  // namespace tests::convert
