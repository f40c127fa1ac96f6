/*
 * Joins the server engine and the embedded one to the interfaces the rest of the program opens
 * databases through. openServerConnection wraps a new server connection as a Connection, and
 * openServerCatalogue fills a ServerLink with callbacks that a Catalogue then works through.
 * openDatabase picks the engine from the parsed server name instead and returns a Database.
 */
#include "platform/db/postgres/engines.h"

#include "platform/db/catalogue.h"
#include "platform/db/error.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/postgres_engine.h"
#include "platform/db/postgres/server_catalogue.h"

namespace platform::db::postgres {

Connection openServerConnection(const ServerAddress& address, const Credentials& login, std::string_view dbName,
                                const Options& options) {
  return Connection::over(serverEngine(PostgresDatabase::connect(address, login, dbName, options)), std::string(dbName));
}

std::unique_ptr<Catalogue> openServerCatalogue(const ServerAddress& address, const Credentials& login, std::string user,
                                               const std::filesystem::path& files, const Options& options) {
  // One connection to the server's catalogue for the program: the catalogue's look-ups and
  // sessions, its attach, detach and shrink, and the project operations (serverCatalogueOf).
  std::shared_ptr<PostgresDatabase> server = PostgresDatabase::connect(address, login, "public");
  prepareServer(*server);
  // The callbacks below hold own and server by shared pointer, so both outlive this function for
  // as long as the link does.
  auto own = std::make_shared<ServerCatalogue>(address, login, server);
  ServerLink link;
  // Each call wraps the one shared connection again, whereas open below connects anew for each
  // database.
  link.catalogue = [server] { return Connection::over(serverEngine(server), "public"); };
  // Address, login and options are captured by copy: the callback runs after the caller's
  // references may have ended.
  link.open = [address, login, options](std::string_view dbName) {
    return openServerConnection(address, login, dbName, options);
  };
  link.attach = [own](const CatalogueEntry& wanted, const std::filesystem::path& file) {
    return own->attach(wanted.name, wanted.kind, wanted.folder, file, wanted.host);
  };
  link.detach = [own](std::string_view dbName, const std::filesystem::path& file, const WaitHooks& hooks) {
    return own->detach(dbName, file, static_cast<int>(hooks.timeout.count()), ServerCatalogue::ExistingFile::Replace,
                       hooks.letEventsThrough);
  };
  link.shrink = [own](std::string_view dbName) { own->shrink(dbName); };
  link.engine = own;
  link.files = files;
  return std::make_unique<Catalogue>(std::move(link), std::move(user));
}

std::shared_ptr<ServerCatalogue> serverCatalogueOf(const Catalogue& catalogue) {
  // The cast is unchecked: it relies on link.engine above being set to a ServerCatalogue and
  // nothing else. An empty pointer stays empty.
  return std::static_pointer_cast<ServerCatalogue>(catalogue.serverEngine());
}

std::unique_ptr<Database> openDatabase(std::string_view serverName, const Credentials& login, std::string_view dbName,
                                       const std::filesystem::path& localRoot) {
  const auto address = parseServerName(serverName);
  if (!address) throw Error(ErrorKind::Unreachable, "サーバー名が正しくありません: " + std::string(serverName));
  if (address->engine == EngineKind::Postgres) return ServerCatalogue(*address, login).open(dbName);
  // A name that parses without a root falls back to localRoot. Of the login only the role is used
  // here, as the session's user.
  auto catalogue = std::make_shared<Catalogue>(ServerRoot(address->root.empty() ? localRoot : std::filesystem::path(address->root)), login.role);
  Connection c = catalogue->open(dbName);
  // The connection has to be opened before this line, because the move empties catalogue.
  return std::make_unique<SqliteDatabase>(std::move(catalogue), std::move(c));
}

}  // namespace platform::db::postgres
