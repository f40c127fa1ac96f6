#pragma once
// Seed tables kept as UTF-8 TSV in seed/<master>/<table>.tsv: comment lines starting with
// "#" first (a line starting with "# defaults:" marks values the company may change), then a
// header of column names, then one line per row. A field of exactly \N is Null; inside a
// field \\ is a backslash, \t a tab and \n a line break; an empty field is the empty text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::data {

struct SeedTable {
  std::string source;                 // the file, for messages
  std::string table;
  bool companyDefaults = false;       // a "# defaults:" line is present
  std::vector<std::string> comments;  // without the leading "#"
  std::vector<std::string> columns;
  std::vector<std::vector<std::optional<std::string>>> rows;  // nullopt: Null
};

// Throws std::runtime_error naming the source and line when a row has another number of
// fields than the header.
SeedTable parseSeed(std::string_view text, std::string_view source, std::string_view table);

// The seed tables of a master (its folder under seed/), in file order.
std::vector<SeedTable> seedsOf(std::string_view masterName);
std::optional<SeedTable> seedOf(std::string_view masterName, std::string_view table);

// Inserts the rows into the table of the same name, each value converted by the declared type
// of its column (whole numbers, decimals, text). onlyMissing: a row whose key is already
// there is left as it is (INSERT OR IGNORE). Returns the rows inserted. Throws
// std::runtime_error naming the file when a column is unknown or a value does not convert.
int loadSeed(platform::db::Connection& db, const SeedTable& seed, bool onlyMissing = false);

}  // namespace estimator::data
