#pragma once
// A throw-away project database for the lookup tests: each test creates only the tables it
// reads, with the columns the lookups use.
#include <string>

#include "platform/db/connection.h"
#include "tests/support/temp_dir.h"

namespace tests {

class ProjectDb {
 public:
  ProjectDb() : conn_(platform::db::Connection::openFile(dir_ / "Q80_テスト.mdf", false)) {}
  platform::db::Connection& conn() { return conn_; }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  platform::db::Connection conn_;
};

}  // namespace tests
