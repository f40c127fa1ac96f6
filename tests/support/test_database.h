#pragma once
// The database a test works in, on the engine its program was built for: a file of the embedded
// engine in the test's folder, or, in a program built with VUDADI_TEST_ON_SERVER (label
// server_engine), a fresh schema of the test server, dropped at the end. Such a program skips
// every case when VUDADI_PG_SERVER names no server. The same test sources so run on both engines.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/db/connection.h"

#ifdef VUDADI_TEST_ON_SERVER
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "tests/support/test_server.h"
#endif

namespace tests {

#ifdef VUDADI_TEST_ON_SERVER
inline constexpr bool kOnServer = true;

// Every case of the program skips without a server, before any fixture is made.
class NeedsTestServer : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!testServer()) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  }
};
inline ::testing::Environment* const kNeedsTestServer = ::testing::AddGlobalTestEnvironment(new NeedsTestServer);

class TestDatabase {
 public:
  TestDatabase(const std::filesystem::path& /*dir*/, const std::string& stem) : server_(testServer()) {
    if (!server_) throw std::runtime_error("VUDADI_PG_SERVER names no server");
    admin_ = platform::db::postgres::PostgresDatabase::connect(server_->address, server_->login, "public");
    platform::db::postgres::prepareServer(*admin_);
    name_ = freshSchema("Q80_" + stem);
    platform::db::postgres::createSchema(*admin_, name_);
  }
  ~TestDatabase() {
    try {
      platform::db::postgres::dropSchema(*admin_, name_);
    } catch (...) {  // a server gone at the end fails no test
    }
  }
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  // A connection of its own, as another process's would be.
  platform::db::Connection open() const {
    return platform::db::postgres::openServerConnection(server_->address, server_->login, name_);
  }

 private:
  std::optional<TestServer> server_;
  std::unique_ptr<platform::db::postgres::PostgresDatabase> admin_;
  std::string name_;
};
#else
inline constexpr bool kOnServer = false;

class TestDatabase {
 public:
  TestDatabase(const std::filesystem::path& dir, const std::string& stem) : file_(dir / (stem + ".mdf")) {}

  // A connection of its own, as another process's would be.
  platform::db::Connection open() const { return platform::db::Connection::openFile(file_, false); }

 private:
  std::filesystem::path file_;
};
#endif

}  // namespace tests
