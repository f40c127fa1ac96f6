#pragma once
// A server root built once for the tests that only read it, and helpers to look into its
// databases.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

namespace tests::data {

// The shared, read-only root (built on first use, removed at exit).
const std::filesystem::path& sharedRoot();

// The database file of a kind (a master's name or the template's) in a root.
std::filesystem::path fileOf(const std::filesystem::path& root, std::string_view kind);
platform::db::Connection openKind(const std::filesystem::path& root, std::string_view kind);

// Every master's name and the template's: the kinds of database the builder makes.
std::vector<std::string> allKinds();

// Every row of every table as text, for comparing a database before and after.
std::string dump(platform::db::Connection& db);

std::int64_t count(platform::db::Connection& db, const std::string& sql);

// Every file and folder below root with its mode and, for a file, its bytes: a root before and
// after a run compares equal only when the run wrote nothing.
std::map<std::string, std::string> snapshot(const std::filesystem::path& root);

// A copy of the shared root (quicker than building one).
void copySharedRoot(const std::filesystem::path& to);

}  // namespace tests::data
