#pragma once
// What the report CSV tests check alike: a file byte for byte against its golden copy (written
// anew with VUDADI_UPDATE_GOLDEN set), consecutive lines a file must hold, and that a report with
// nothing to write or a failing query leaves an old file as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "estimator/output/csv/csv_export.h"
#include "platform/db/connection.h"
#include "platform/text/cp932.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace tests::csv {

inline std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The written file against tests/estimator/output/csv/golden/<file>.
inline void expectGolden(const std::filesystem::path& written, const std::string& file) {
  const std::filesystem::path golden = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/estimator/output/csv/golden" / file;
  if (std::getenv("VUDADI_UPDATE_GOLDEN")) std::filesystem::copy_file(written, golden, std::filesystem::copy_options::overwrite_existing);
  EXPECT_EQ(bytesOf(written), bytesOf(golden)) << "compare " << written << " with " << golden;
}

// The lines (UTF-8, each then CR LF) one after the other somewhere in the file.
inline void expectLines(const std::filesystem::path& file, const std::vector<const char*>& lines) {
  std::string want;
  for (const char* l : lines) want += platform::text::utf8ToCp932(l) + "\r\n";
  EXPECT_NE(bytesOf(file).find(want), std::string::npos) << lines.front() << "\n" << platform::text::cp932ToUtf8(bytesOf(file));
}

// A golden case's test name: the file's name without its extension.
template <class Info>
std::string goldenName(const Info& info) {
  const std::string f = info.param.file;
  return f.substr(0, f.find('.'));
}

// A change to the project (undone after), the report it runs and what it must give.
struct OldFileCase {
  const char* sql;
  int option;
  estimator::output::csv::CsvOutcome::Kind kind;
  const char* message;  // the beginning of the message
};

// Each case against an old file in dir: it stays as it was, and no other file is left.
inline void expectOldFileKept(platform::db::Connection& db, const estimator::shell::element_names::ElementNames& names,
                              const tests::TempDir& dir, const std::vector<OldFileCase>& cases) {
  const auto path = dir / "old.csv";
  std::ofstream(path, std::ios::binary) << "old";
  for (const OldFileCase& c : cases) {
    SCOPED_TRACE(c.sql);
    // undone after, on either engine (a failed statement spoils the server's transaction to its end)
    auto undo = db.begin(platform::db::TxMode::Immediate);
    db.exec(c.sql);
    const auto o = estimator::output::csv::writeCsvReport(db, names, c.option, {}, path);
    undo.rollback();
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.message.substr(0, std::string(c.message).size()), c.message);
    EXPECT_EQ(bytesOf(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator{}), 1);
  }
}

}  // namespace tests::csv
