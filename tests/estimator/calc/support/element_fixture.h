#pragma once
// The base of the element steps' test projects: a copy of an empty project, the run's caches,
// rows written field by field (a field list overridden by name), the take-off rows a test adds
// before the step runs, and query results read back as text, one string per row.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "estimator/shell/run/run_state.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace tests {

using Fields = std::vector<std::pair<std::string, platform::db::Value>>;

// The text of a value with its kind, so that 1, 1.0 and "1" differ.
inline std::string typedText(const platform::db::Value& v, bool doublesAsMoney = false) {
  if (platform::db::isNull(v)) return "NULL";
  if (std::holds_alternative<std::string>(v)) return "'" + std::get<std::string>(v) + "'";
  if (std::holds_alternative<platform::numeric::Currency>(v)) return std::get<platform::numeric::Currency>(v).toString();
  if (std::holds_alternative<double>(v))
    return doublesAsMoney ? platform::numeric::Currency::fromDouble(std::get<double>(v)).toString() : "d" + std::to_string(std::get<double>(v));
  return std::to_string(std::get<std::int64_t>(v));
}

class ElementProject {
 public:
  platform::db::Connection& conn() { return db_.conn(); }
  estimator::shell::run::RunCaches& caches() { return caches_; }

  void insert(const std::string& table, const Fields& fields) {
    std::string cols, params;
    std::vector<platform::db::Value> args;
    for (const auto& [name, value] : fields) {
      cols += (cols.empty() ? "" : ", ") + name;
      args.push_back(value);
      params += (params.empty() ? "?" : ", ?") + std::to_string(args.size());
    }
    conn().exec("INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")", args);
  }

  // Rows of a query, each as its values' texts joined by "|"; doublesAsMoney: a value computed
  // in SQL (which loses the money type) is shown as money.
  std::vector<std::string> dump(const std::string& sql, bool doublesAsMoney = true) {
    std::vector<std::string> out;
    for (const auto row : conn().query(sql)) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "|" : "") + typedText(row[i], doublesAsMoney);
      out.push_back(line);
    }
    return out;
  }

  static platform::db::Value money(const char* text) { return platform::numeric::Currency::parse(text); }

  // The fields of extra over those of f by name; a field f lacks is added at its end.
  static void merge(Fields& f, const Fields& extra) {
    for (const auto& [name, value] : extra) {
      bool found = false;
      for (auto& [n, v] : f)
        if (n == name) {
          v = value;
          found = true;
        }
      if (!found) f.emplace_back(name, value);
    }
  }

 protected:
  // The キー and ＳＥＱ of the next take-off row, counting from 1.
  Fields nextKeys() {
    ++key_;
    return {{"キー", std::int64_t{key_}}, {"ＳＥＱ", std::string(4 - std::to_string(key_).size(), ' ') + std::to_string(key_)}};
  }
  // Writes the take-off rows added so far into the sheet (in reverse order when asked: the rows
  // keep their キー).
  void writeTakeoff(const std::string& sheet, bool reversed) {
    auto rows = takeoff_;
    if (reversed) std::reverse(rows.begin(), rows.end());
    for (const auto& f : rows) insert(sheet, f);
    takeoff_.clear();
  }
  // The caches every step reads: storeys, anchorage settings, bar names.
  void loadCaches() {
    caches_.storey.KaiKijun_Load(conn());
    caches_.teichaku.Teichaku_Load(conn());
    caches_.tekkinMeisyo.TekkinMeisyo_Load(conn());
  }

  ProjectCopy db_;
  estimator::shell::run::RunCaches caches_;
  std::vector<Fields> takeoff_;
  int key_ = 0;
};

}  // namespace tests
