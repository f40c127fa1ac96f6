/*
 * Translates between a server list name and the engine and place it stands for. A PostgreSQL name
 * is split from the right, first at the last slash, then at the last colon before it.
 */
#include "platform/db/server_address.h"

#include <charconv>

namespace platform::db {

std::optional<ServerAddress> parseServerName(std::string_view name) {
  ServerAddress a;
  if (name.substr(0, kPostgresPrefix.size()) != kPostgresPrefix) {
    if (name != "(local)") a.root = std::string(name);
    return a;
  }
  a.engine = EngineKind::Postgres;
  std::string_view rest = name.substr(kPostgresPrefix.size());
  // The last slash splits, so a socket folder keeps its own: pg:/run/pg/main gives host /run/pg
  // and database main.
  const auto slash = rest.rfind('/');
  if (slash == std::string_view::npos) return std::nullopt;
  a.database = std::string(rest.substr(slash + 1));
  std::string_view hostPort = rest.substr(0, slash);
  const auto colon = hostPort.rfind(':');
  if (colon != std::string_view::npos) {
    const std::string_view port = hostPort.substr(colon + 1);
    int p = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), p);
    // The number must use up the whole port text, so 54x2 is refused, as is nothing after the
    // colon.
    if (ec != std::errc() || end != port.data() + port.size() || p < 1 || p > 65535) return std::nullopt;
    a.port = p;
    hostPort = hostPort.substr(0, colon);
  }
  a.host = std::string(hostPort);
  if (a.host.empty() || a.database.empty() || a.database.find('/') != std::string::npos) return std::nullopt;
  return a;
}

std::string serverName(const ServerAddress& a) {
  if (a.engine == EngineKind::Sqlite) return a.root.empty() ? "(local)" : a.root;
  return std::string(kPostgresPrefix) + a.host + ":" + std::to_string(a.port) + "/" + a.database;
}

}  // namespace platform::db
