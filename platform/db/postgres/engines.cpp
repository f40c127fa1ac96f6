#include "platform/db/postgres/engines.h"

#include "platform/db/catalogue.h"
#include "platform/db/error.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/server_catalogue.h"

namespace platform::db::postgres {

Connection openServerConnection(const ServerAddress& address, const Credentials& login, std::string_view dbName) {
  return Connection::onServer(PostgresDatabase::connect(address, login, dbName), std::string(dbName));
}

namespace {

// A database another owner shares, every call passed on: the catalogue's one connection, seen
// through the Connections the catalogue makes of it.
class SharedDatabase final : public Database {
 public:
  explicit SharedDatabase(std::shared_ptr<Database> db) : db_(std::move(db)) {}
  EngineKind engine() const override { return db_->engine(); }
  void exec(std::string_view sql, const std::vector<Value>& args) override { db_->exec(sql, args); }
  Result query(std::string_view sql, const std::vector<Value>& args) override { return db_->query(sql, args); }
  std::unique_ptr<RowPieces> queryInPieces(std::string_view sql, const std::vector<Value>& args) override {
    return db_->queryInPieces(sql, args);
  }
  void execScript(std::string_view sql) override { db_->execScript(sql); }
  void insertRow(std::string_view sql, std::vector<Value> args, const std::shared_ptr<const RowLabel>& label) override {
    db_->insertRow(sql, std::move(args), label);
  }
  void begin(TxMode mode) override { db_->begin(mode); }
  void commit() override { db_->commit(); }
  void rollback() override { db_->rollback(); }
  bool inTransaction() const override { return db_->inTransaction(); }
  int changes() const override { return db_->changes(); }
  bool tableExists(std::string_view table) override { return db_->tableExists(table); }
  std::vector<std::string> tableNames() override { return db_->tableNames(); }
  std::vector<std::string> columnNames(std::string_view table) override { return db_->columnNames(table); }

 private:
  std::shared_ptr<Database> db_;
};

}  // namespace

std::unique_ptr<Catalogue> openServerCatalogue(const ServerAddress& address, const Credentials& login, std::string user,
                                               const std::filesystem::path& files) {
  // One connection to the server's catalogue for the program: the catalogue's look-ups and
  // sessions, its attach, detach and shrink, and the project operations (serverCatalogueOf).
  std::shared_ptr<PostgresDatabase> server = PostgresDatabase::connect(address, login, "public");
  prepareServer(*server);
  auto own = std::make_shared<ServerCatalogue>(address, login, server);
  ServerLink link;
  link.catalogue = [server] { return Connection::onServer(std::make_unique<SharedDatabase>(server), "public"); };
  link.open = [address, login](std::string_view dbName) { return openServerConnection(address, login, dbName); };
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
  return std::static_pointer_cast<ServerCatalogue>(catalogue.serverEngine());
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
