#pragma once
// Which engine a server name of the server list stands for, and where it is.
//
//   (local)                      the embedded default: the built-in server root, SQLite files
//   /srv/vudadi  (any other)     a folder server root of SQLite files
//   pg:HOST:PORT/DATABASE        one database of a PostgreSQL server; HOST may be a socket folder
//   pg:HOST/DATABASE             the same on port 5432
//
// The login name and password are never part of the name: they come with the login.
#include <optional>
#include <string>
#include <string_view>

namespace platform::db {

enum class EngineKind { Sqlite, Postgres };

struct ServerAddress {
  EngineKind engine = EngineKind::Sqlite;
  std::string root;      // SQLite: the folder as written, empty for "(local)"
  std::string host;      // PostgreSQL: a host name, an address or an absolute socket folder
  int port = 5432;
  std::string database;  // PostgreSQL: the one database that holds the whole server
};

// The prefix that makes a server name a PostgreSQL server.
inline constexpr std::string_view kPostgresPrefix = "pg:";

// Nothing when a name with the PostgreSQL prefix is malformed (no database, a port that is not
// 1..65535, an empty host): such a name must not fall back to a folder of that name.
std::optional<ServerAddress> parseServerName(std::string_view name);

// The name back in the documented form (port always written).
std::string serverName(const ServerAddress& a);

// A user and password of a server login. Kept out of every text the layer makes: no connection
// string, no message, no log line carries them.
struct Credentials {
  std::string role;
  std::string password;
};

}  // namespace platform::db
