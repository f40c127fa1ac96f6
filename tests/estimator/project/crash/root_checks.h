#pragma once
// What a test looks at on a server root after a creation or a folder command was killed: the
// catalogue, the register, the files and their journals, the lock rows and a project's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace tests::crash {

namespace fs = std::filesystem;

// Rows of a table in a database file opened directly (not through the catalogue).
inline long long rowsIn(const fs::path& file, const std::string& table) {
  platform::db::Connection c = platform::db::Connection::openFile(file, true);
  return platform::db::asInt(c.query("SELECT count(*) FROM " + table)[0][0]);
}

// A new project's data file holds what a creation writes in its one transaction.
inline void expectCompleteNewProject(const fs::path& file) {
  for (const char* table : {"物件概要２", "物件排他", "バージョン", "計算情報", "物件概要６"})
    EXPECT_EQ(rowsIn(file, table), 1) << file.filename() << " " << table;
  EXPECT_GT(rowsIn(file, "物件概要５"), 0) << file.filename();
}

// No journal beside any file of a folder: every database there is whole.
inline void expectNoJournals(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (estimator::project::isCreationLeftover(name)) continue;
    EXPECT_EQ(name.find("-journal"), std::string::npos) << name;
  }
}

inline std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    out.push_back(it->path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

inline std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += x + " ";
  return s;
}

// The storey rows a project holds, for a project that must come through untouched.
inline void addStoreys(platform::db::Connection& project, int n) {
  for (int i = 1; i <= n; ++i)
    project.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直) VALUES (?1, ?2, ?3)",
                 {platform::db::Value(std::int64_t{i}), platform::db::Value(std::to_string(i)),
                  platform::db::Value(std::to_string(i % 99))});
}

}  // namespace tests::crash
