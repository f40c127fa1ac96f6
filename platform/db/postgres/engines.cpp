#include "platform/db/postgres/engines.h"

#include "platform/db/catalogue.h"
#include "platform/db/error.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/server_catalogue.h"

namespace platform::db::postgres {

Connection openServerConnection(const ServerAddress& address, const Credentials& login, std::string_view dbName) {
  return Connection::onServer(PostgresDatabase::connect(address, login, dbName), std::string(dbName));
}

std::unique_ptr<Catalogue> openServerCatalogue(const ServerAddress& address, const Credentials& login, std::string user,
                                               const std::filesystem::path& files) {
  auto server = PostgresDatabase::connect(address, login, "public");
  prepareServer(*server);
  ServerLink link;
  link.catalogue = [address, login] { return openServerConnection(address, login, "public"); };
  link.open = [address, login](std::string_view dbName) { return openServerConnection(address, login, dbName); };
  // The server's own catalogue, connected when a file-level operation first needs it.
  auto own = [address, login, held = std::make_shared<std::unique_ptr<ServerCatalogue>>()]() -> ServerCatalogue& {
    if (!*held) *held = std::make_unique<ServerCatalogue>(address, login);
    return **held;
  };
  link.attach = [own](const CatalogueEntry& wanted, const std::filesystem::path& file) {
    return own().attach(wanted.name, wanted.kind, wanted.folder, file, wanted.host);
  };
  link.detach = [own](std::string_view dbName, const std::filesystem::path& file, const WaitHooks& hooks) {
    return own().detach(dbName, file, static_cast<int>(hooks.timeout.count()), ServerCatalogue::ExistingFile::Replace,
                        hooks.letEventsThrough);
  };
  link.shrink = [own](std::string_view dbName) { own().shrink(dbName); };
  link.files = files;
  return std::make_unique<Catalogue>(std::move(link), std::move(user));
}

std::unique_ptr<Database> openDatabase(std::string_view serverName, const Credentials& login, std::string_view dbName,
                                       const std::filesystem::path& localRoot) {
  const auto address = parseServerName(serverName);
  if (!address) throw Error(ErrorKind::Unreachable, "サーバー名が正しくありません: " + std::string(serverName));
  if (address->engine == EngineKind::Postgres) return ServerCatalogue(*address, login).open(dbName);
  auto catalogue = std::make_shared<Catalogue>(ServerRoot(address->root.empty() ? localRoot : std::filesystem::path(address->root)), login.role);
  Connection c = catalogue->open(dbName);
  return std::make_unique<SqliteDatabase>(std::move(catalogue), std::move(c));
}

}  // namespace platform::db::postgres
