#pragma once
// A database of an older version, read only: its tables, their columns in stored order and
// their rows as values. The converters read every old version through this one face, so the
// copies and table rules do not depend on how the old file is read.
//
// Versions 3.0, 3.5 and 4.0 stand as database files named by the version's prefix ("Q30_",
// "Q35_", "Q40_") and are read through a read-only connection of their own.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/files/bad_file.h"

namespace estimator::project::convert {

using OldRow = std::vector<platform::db::Value>;

class OldDatabase {
 public:
  virtual ~OldDatabase() = default;
  // What messages call it (the file name).
  virtual std::string name() const = 0;
  virtual std::vector<std::string> tables() = 0;
  bool hasTable(std::string_view table);
  // The columns of a table in stored order; empty when there is no such table.
  virtual std::vector<std::string> columns(std::string_view table) = 0;
  // Every row of a table in stored order of its fields; fn returns false to stop.
  virtual void rows(std::string_view table, const std::function<bool(const OldRow&)>& fn) = 0;
};

// The refusal of an old file that cannot be read: the file, the table where one is known, and why.
class OldFileError : public platform::files::BadFileError {
 public:
  using platform::files::BadFileError::BadFileError;
};

// A version 3.0/3.5/4.0 database file opened for reading only. Throws OldFileError for a file
// that is missing or is no database.
std::unique_ptr<OldDatabase> openOldDatabaseFile(const std::filesystem::path& file);

// Whether a database name is one a converter may look for as a file: no separators, no "..",
// no control characters, not empty.
bool safeDatabaseName(std::string_view name);

// A table or column name as the converters' statements write it (quoted, width folded).
std::string quotedName(std::string_view name);

}  // namespace estimator::project::convert
