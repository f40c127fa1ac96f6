#pragma once
// Rows of a table with every field filled as a project holds them: the key numbered from 1, the
// mark (記号) one of 9,999, codes and sizes in the texts (never longer than their width), small
// whole numbers, lengths of a few decimals.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "estimator/data/schema.h"
#include "platform/db/connection.h"

namespace bench {

inline platform::db::Value filledField(std::string type, int row, std::size_t column) {
  for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const int n = static_cast<int>((row * 7 + column * 13) % 1000);
  if (type.find("char") != std::string::npos) {
    const auto open = type.find('(');
    const std::size_t width = open == std::string::npos ? 8 : static_cast<std::size_t>(std::atoi(type.c_str() + open + 1));
    const std::string s = (column % 3 == 0 ? "S" : "") + std::to_string(n);
    return platform::db::Value(s.substr(0, std::max<std::size_t>(width, 1)));
  }
  for (const char* real : {"money", "real", "float", "numeric", "decimal"})
    if (type.find(real) != std::string::npos) return platform::db::Value(n / 8.0);
  if (type.find("int") != std::string::npos || type.find("bit") != std::string::npos)
    return platform::db::Value(std::int64_t{n % 100});
  if (type.find("date") != std::string::npos) return platform::db::Value(std::string("2026/12/30"));
  return platform::db::Value(std::to_string(n));
}

// Rows 1 to n of the table, every column filled (in the caller's transaction).
inline void fillRows(platform::db::Connection& db, const std::string& table, int n) {
  const std::vector<std::string> columns = db.columnNames(table);
  std::vector<std::string> types;
  std::string names, marks;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    types.push_back(db.declaredType(table, columns[c]));
    names += (c ? ", \"" : "\"") + columns[c] + "\"";
    marks += (c ? ", ?" : "?") + std::to_string(c + 1);
  }
  platform::db::Statement st = db.prepare("INSERT INTO \"" + table + "\" (" + names + ") VALUES (" + marks + ")");
  std::vector<platform::db::Value> values(columns.size());
  const std::string key = estimator::data::nameKey("キー"), mark = estimator::data::nameKey("記号");
  std::vector<std::string> keys;
  for (const std::string& c : columns) keys.push_back(estimator::data::nameKey(c));
  for (int i = 1; i <= n; ++i) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (keys[c] == key) values[c] = platform::db::Value(std::int64_t{i});
      else if (keys[c] == mark) values[c] = platform::db::Value("M" + std::to_string(i % 9999));
      else values[c] = filledField(types[c], i, c);
    }
    st.executeWith(values);
  }
}

}  // namespace bench
