#pragma once
// The dump of a calculated project: 計算 and every totals table the project has, each in the
// order of its key, as UTF-8 text that two runs over the same input write byte for byte alike.
//
// Layout: per table a line "[table]", a line of the column names, one line per row, then an
// empty line; fields are separated by tabs. Money shows four decimals (exact: it is read as
// Currency), other numbers as SQLite holds them, Null as an empty field; a tab, line feed,
// carriage return or backslash inside a text is written as \t, \n, \r or \\.
#include <filesystem>
#include <ostream>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::app::batch {

// The tables of the dump, in the order they are written; those the project lacks are left out.
const std::vector<std::string_view>& dumpTables();

void writeResultDump(platform::db::Connection& project, std::ostream& out);

// One table in the dump's layout (nothing when the project lacks it); the calculation's golden
// dumps add the side tables the batch dump leaves out.
void writeTableDump(platform::db::Connection& project, std::string_view table, std::ostream& out);

inline constexpr const char* kErrorListTable = "エラーリスト";

// These tables in the dump's layout to file, written as writeResultDumpFile writes.
void writeTablesDumpFile(platform::db::Connection& project, const std::vector<std::string_view>& tables,
                         const std::filesystem::path& file);

// Writes the dump to file (replacing it) through a temporary file beside it, so that a dump
// that fails half-way never leaves a file that looks complete. Throws std::runtime_error.
void writeResultDumpFile(platform::db::Connection& project, const std::filesystem::path& file);

}  // namespace estimator::app::batch
