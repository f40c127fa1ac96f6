/*
 * Reads an older database file through a read-only connection and hands out its tables as rows of
 * values. openOldDatabaseFile tests the path and the schema before it builds the reader, so an
 * unusable file is refused before a converter starts on it. Read errors that come later, in the
 * middle of a table, are turned into the same OldFileError, now with the table named.
 */
#include "estimator/project/convert/old_database.h"

#include <system_error>

#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project::convert {

namespace {

using platform::db::Connection;

class FileOldDatabase : public OldDatabase {
 public:
  FileOldDatabase(Connection db, std::string name) : db_(std::move(db)), name_(std::move(name)) {}
  std::string name() const override { return name_; }
  std::vector<std::string> tables() override { return db_.tableNames(); }
  std::vector<std::string> columns(std::string_view table) override {
    if (!db_.tableExists(table)) return {};
    return db_.columnNames(table);
  }
  // A page the old file cannot give is the file's fault; what fn throws (the target refusing a
  // row) goes on as it is.
  void rows(std::string_view table, const std::function<bool(const OldRow&)>& fn) override {
    // One buffer serves all rows and is refilled for each, so fn must copy whatever it wants to
    // keep after it returns.
    OldRow row;
    // True only while fn runs. When fn throws, the line that resets it is skipped, and that is how
    // the handler tells a target's error from a read error of this file.
    bool inFn = false;
    try {
      platform::db::Statement st = db_.prepare("SELECT * FROM " + quotedName(table));
      st.forEach([&](const platform::db::RowView& r) {
        row.clear();
        for (std::size_t i = 0; i < r.size(); ++i) row.push_back(r[i]);
        inFn = true;
        const bool more = fn(row);
        inFn = false;
        return more;
      });
    } catch (const platform::db::Error&) {
      if (inFn) throw;
      throw OldFileError(name_, platform::files::FilePlace::table(std::string(table)), "表を読めません");
    }
  }

 private:
  Connection db_;
  std::string name_;
};

}  // namespace

bool OldDatabase::hasTable(std::string_view table) { return !columns(table).empty(); }

std::unique_ptr<OldDatabase> openOldDatabaseFile(const std::filesystem::path& file) {
  const std::string shown = file.filename().string();
  std::error_code ec;
  // With the error_code a path that cannot be examined gives false instead of throwing, and so
  // counts as not found.
  if (!std::filesystem::is_regular_file(file, ec)) throw OldFileError(file, {}, "ファイルが見つかりません");
  try {
    Connection db = Connection::openReader(file);
    db.tableNames();  // reads the schema: a file that is no database fails here
    return std::make_unique<FileOldDatabase>(std::move(db), shown);
  } catch (const std::exception&) {
    throw OldFileError(file, {}, "データベースとして読めません");
  }
}

std::string quotedName(std::string_view name) { return "\"" + platform::text::fullAsciiToHalf(name) + "\""; }

bool safeDatabaseName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  // Read as unsigned char so that the bytes of Japanese names, 0x80 and above, are not negative
  // and taken for control characters.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
  return true;
}

}  // namespace estimator::project::convert
