#pragma once
// A server database of its own on the test server for one test process (named with its pid),
// made empty and dropped again at the end, so cases that need fixed database names never meet.
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/db/postgres/postgres_database.h"
#include "tests/support/test_server.h"

namespace tests {

class ServerDatabase {
 public:
  ServerDatabase(const TestServer& server, const std::string& prefix)
      : admin_(platform::db::postgres::PostgresDatabase::connect(server.address, server.login, "public")),
        name_(prefix + std::to_string(::getpid())) {
    admin_->exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    admin_->exec("CREATE DATABASE " + name_);
    address_ = server.address;
    address_.database = name_;
  }
  ~ServerDatabase() { admin_->exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)"); }
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;

  const platform::db::ServerAddress& address() const { return address_; }

 private:
  std::unique_ptr<platform::db::postgres::PostgresDatabase> admin_;
  std::string name_;
  platform::db::ServerAddress address_;
};

}  // namespace tests
