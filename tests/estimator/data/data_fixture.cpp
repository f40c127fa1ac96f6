/*
 * Builds a server root on first use and gives tests two ways to compare state. One goes through
 * SQL: a kind's name leads to its file, the file to a connection, and dump turns the rows into
 * text. The other, snapshot, works on the files themselves and also sees changes that no query
 * shows. Tests that write need a root of their own, as the shared one lives on for later tests in
 * the process.
 */
#include "tests/estimator/data/data_fixture.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "estimator/data/builder.h"
#include "estimator/data/schema.h"

namespace tests::data {

const std::filesystem::path& sharedRoot() {
  static std::unique_ptr<TempDir> dir;
  static std::filesystem::path root;
  if (!dir) {
    dir = std::make_unique<TempDir>();
    root = dir->path() / "root";
    estimator::data::buildServerRoot(root);
  }
  return root;
}

std::filesystem::path fileOf(const std::filesystem::path& root, std::string_view kind) {
  return kind == estimator::data::templateName() ? estimator::data::templateFile(root)
                                                 : estimator::data::masterFile(root, kind);
}

platform::db::Connection openKind(const std::filesystem::path& root, std::string_view kind) {
  return platform::db::Connection::openFile(fileOf(root, kind), true);
}

std::vector<std::string> allKinds() {
  std::vector<std::string> k = estimator::data::masterNames();
  k.emplace_back(estimator::data::templateName());
  return k;
}

std::string dump(platform::db::Connection& db) {
  std::string out;
  for (const std::string& t : db.tableNames()) {
    out += "[" + t + "]\n";
    // Without an order SQLite may return rows in any sequence, and equal tables could give
    // different dumps.
    for (auto row : db.query("SELECT * FROM \"" + t + "\" ORDER BY rowid")) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        const auto& v = row[i];
        // The \N marker keeps a NULL apart from an empty text.
        out += platform::db::isNull(v) ? std::string("\\N") : platform::db::asText(v);
        out += '\t';
      }
      out += '\n';
    }
  }
  return out;
}

std::int64_t count(platform::db::Connection& db, const std::string& sql) {
  // The query must return at least one row.
  return platform::db::asInt(db.query(sql)[0][0]);
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    std::ostringstream v;
    // The mode comes first, so a changed permission shows even where the bytes are equal.
    v << std::oct << static_cast<unsigned>(e.status().permissions()) << "\n";
    if (e.is_regular_file()) v << std::ifstream(e.path(), std::ios::binary).rdbuf();
    out[fs::relative(e.path(), root).string()] = v.str();
  }
  return out;
}

void copySharedRoot(const std::filesystem::path& to) {
  std::filesystem::copy(sharedRoot(), to, std::filesystem::copy_options::recursive);
}

}  // namespace tests::data
