#pragma once
// The PostgreSQL server the environment names for the server-engine tests (scripts/test.sh starts
// a throw-away one): VUDADI_PG_SERVER the server name, VUDADI_PG_ROLE the role and
// VUDADI_PG_PASSFILE a file holding its password. Without VUDADI_PG_SERVER the cases skip.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/db/server_address.h"

namespace tests {

struct TestServer {
  platform::db::ServerAddress address;
  platform::db::Credentials login;
};

inline std::optional<TestServer> testServer() {
  const char* name = std::getenv("VUDADI_PG_SERVER");
  if (!name || !*name) return std::nullopt;
  TestServer s;
  s.address = platform::db::parseServerName(name).value();
  const char* role = std::getenv("VUDADI_PG_ROLE");
  s.login.role = role ? role : "";
  if (const char* file = std::getenv("VUDADI_PG_PASSFILE")) std::getline(std::ifstream(file), s.login.password);
  return s;
}

// A schema name no other test process uses at the same time.
inline std::string freshSchema(const std::string& prefix = "Q80_t") {
  static std::atomic<int> n{0};
  return prefix + std::to_string(::getpid()) + "_" + std::to_string(++n);
}

}  // namespace tests
