#pragma once
// The list-table dumps: chosen tables of a project as they are stored, one CSV file a table named
// <folder>/<project>(<table>).csv, the column names first and a line a row. The tables come from a
// fixed list only; the void list and its index are split after their 200th column into two files.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::output::csv {

struct ListTable {
  int number;           // the list's tick (0-13), or 100 + the tick of the calculated tables (0-18)
  const char* caption;  // as the dialog shows it
  const char* table;
};
inline constexpr std::size_t kListTableCount = 33;
const std::array<ListTable, kListTableCount>& listTables();

// The files a table is written to (two for the void list and its index).
std::vector<std::filesystem::path> listDumpFiles(const std::filesystem::path& folder, const std::string& project,
                                                 const ListTable& table);

// Writes the table's file(s), beside and renamed: "" when written, else the message (a file that
// cannot be written: its name and "は書き込みできません。"; another error: its description), the old
// files left as they were. An empty table gives an empty file.
std::string dumpListTable(platform::db::Connection& project, const std::string& projectName, const ListTable& table,
                          const std::filesystem::path& folder);

}  // namespace estimator::output::csv
