/*
 * Implements the project and folder commands on a PostgreSQL server by passing them to one
 * ServerCatalogue and turning its answers and exceptions into ServerResult values. Callers can
 * thus tell a busy, taken or missing database from a plain failure without catching anything for
 * those commands. Where a command also changes the register, the register statements run on the
 * catalogue's own session, so both changes commit or fail together. The openers at the end decide
 * whether the objects they make share an existing catalogue or build their own.
 */
#include "estimator/project/operations/server_projects.h"

#include "estimator/project/connection_state.h"
#include "platform/db/error.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_engine.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/postgres/transfer.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

namespace {

using platform::db::postgres::ServerCatalogue;

// A default ServerResult stands for success; each outcome other than Done is reported as InUse,
// with no error text.
ServerResult outcome(ServerCatalogue::Outcome o) {
  return o == ServerCatalogue::Outcome::Done ? ServerResult{} : ServerResult{ServerEnd::InUse, {}};
}

// Runs one call of the catalogue, its refusals as outcomes.
template <typename Work>
ServerResult guarded(Work&& work) {
  try {
    return work();
  } catch (const platform::db::Error& e) {
    // The kind decides what callers do next: on Taken, mnuFolderAdd tries another name, and on
    // Missing, afterLabelEdit says that the folder is gone. Other kinds keep only their text.
    if (e.kind() == platform::db::ErrorKind::AlreadyExists) return {ServerEnd::Taken, e.what()};
    if (e.kind() == platform::db::ErrorKind::DbUnavailable) return {ServerEnd::Missing, e.what()};
    return {ServerEnd::Failed, e.what()};
  } catch (const std::exception& e) {
    return {ServerEnd::Failed, e.what()};
  }
}

// The commands that return a ServerResult run inside guarded. The plain queries (leftWithoutRow,
// allLeftWithoutRow, trashEntries, folders) do not, so their exceptions reach the caller, which
// must catch them.
class OnServer : public ServerProjects {
 public:
  OnServer(std::shared_ptr<ServerCatalogue> catalogue, int waitMs) : held_(std::move(catalogue)), catalogue_(*held_), waitMs_(waitMs) {}

  ServerResult copy(const std::string& source, const std::string& target, bool overwrite) override {
    return guarded([&] {
      return outcome(catalogue_.copy(source, target,
                                     overwrite ? ServerCatalogue::Overwrite::SameFolder : ServerCatalogue::Overwrite::No,
                                     waitMs_));
    });
  }
  ServerResult rename(const std::string& from, const std::string& to) override {
    return guarded([&] { return outcome(catalogue_.rename(from, to, waitMs_)); });
  }
  ServerResult move(const std::string& db, const std::string& folder,
                    const std::function<void(platform::db::Connection&)>& registerRow) override {
    return guarded([&] { return outcome(catalogue_.move(db, AddPathSep(folder), waitMs_, onBasicInfo(registerRow))); });
  }
  ServerResult remove(const std::string& db, const std::function<void(platform::db::Connection&)>& registerRow) override {
    return guarded([&] { return outcome(catalogue_.remove(db, waitMs_, onBasicInfo(registerRow))); });
  }
  ServerResult trash(const std::string& db, const std::function<void(platform::db::Connection&)>& registerRow) override {
    return guarded([&] { return outcome(catalogue_.trash(db, waitMs_, onBasicInfo(registerRow))); });
  }
  // The catalogue's restore gives no outcome to translate, so returning at all means success and a
  // refusal can only come as an exception. The same holds for repair and exportDatabase.
  ServerResult restore(const std::string& db, const std::string& folder) override {
    return guarded([&] {
      catalogue_.restore(db, AddPathSep(folder));
      return ServerResult{};
    });
  }
  ServerResult removeFromTrash(const std::string& db, std::int64_t copy) override {
    // A false answer is reported as Changed, not as a failure, and has no error text. The copy
    // number picks one entry, as trashEntries lists it.
    return guarded([&] { return catalogue_.removeFromTrash(db, copy) ? ServerResult{} : ServerResult{ServerEnd::Changed, {}}; });
  }
  ServerResult repair(const std::string& db, const std::string& folder) override {
    return guarded([&] {
      catalogue_.repair(db, AddPathSep(folder));
      return ServerResult{};
    });
  }
  // Both conditions are needed: a schema with a catalogue row is an ordinary database, and a name
  // with neither is simply free.
  bool leftWithoutRow(const std::string& db) override { return !catalogue_.find(db) && catalogue_.holdsSchema(db); }
  std::vector<std::string> allLeftWithoutRow() override { return catalogue_.schemasWithoutRow(); }
  ServerResult addProject(const std::string& db, const std::string& folder, const std::filesystem::path& file,
                          const std::function<void(platform::db::Connection&)>& registerRow) override {
    return guarded([&] {
      // Answers Taken without an error text. Should attach itself raise AlreadyExists, guarded
      // turns that into Taken too, so callers see one result for both.
      if (catalogue_.find(db)) return ServerResult{ServerEnd::Taken, {}};
      catalogue_.attach(db, platform::db::FolderKind::Current, AddPathSep(folder), file, "", onBasicInfo(registerRow));
      return ServerResult{};
    });
  }
  ServerResult exportDatabase(const std::string& db, const std::filesystem::path& file) override {
    return guarded([&] {
      catalogue_.exportTo(db, file);
      return ServerResult{};
    });
  }
  ServerResult replaceMaster(const std::string& db, const std::string& folder, const std::filesystem::path& file,
                             const std::vector<std::string>& kept, int waitMs) override {
    return guarded([&] {
      // The first time there is nothing to replace: the file is attached as a master and kept
      // plays no part. Later calls swap the file in, waiting for the waitMs given here and not for
      // the object's waitMs_.
      if (!catalogue_.find(db)) {
        catalogue_.attach(db, platform::db::FolderKind::Master, AddPathSep(folder), file);
        return ServerResult{};
      }
      return outcome(catalogue_.swapIn(db, file, kept, waitMs));
    });
  }
  std::vector<TrashEntry> trashEntries() override {
    std::vector<TrashEntry> out;
    for (const ServerCatalogue::TrashEntry& e : catalogue_.trashEntries()) {
      // Entries without the project prefix, or with nothing after it, are not projects and are
      // left out. The rest are returned without the prefix, so a caller must put it back before
      // passing the name to restore or removeFromTrash.
      if (e.name.size() <= kDbPrefix.size() || e.name.compare(0, kDbPrefix.size(), kDbPrefix) != 0) continue;
      out.push_back({e.name.substr(kDbPrefix.size()), e.date, {}, e.copy});
    }
    return out;
  }

  std::vector<std::string> folders() override { return catalogue_.folders(); }
  ServerResult addFolder(const std::string& folder) override {
    return guarded([&] {
      // Folder names always go to the catalogue with a trailing separator, so that one folder has
      // one spelling whichever way the caller wrote it.
      catalogue_.addFolder(AddPathSep(folder), registerRows());
      return ServerResult{};
    });
  }
  ServerResult renameFolder(const std::string& from, const std::string& to) override {
    return guarded([&] {
      catalogue_.renameFolder(AddPathSep(from), AddPathSep(to), registerRows());
      return ServerResult{};
    });
  }
  ServerResult removeFolder(const std::string& folder) override {
    return guarded([&] {
      catalogue_.removeFolder(AddPathSep(folder), registerRows());
      return ServerResult{};
    });
  }

 private:
  // The register's rows written on the catalogue's session inside its transaction; none for none.
  static std::function<void(platform::db::postgres::PostgresDatabase&)> onBasicInfo(
      const std::function<void(platform::db::Connection&)>& registerRow) {
    // An empty function stays empty, so the catalogue is not handed a wrapper that would fail when
    // it calls nothing.
    if (!registerRow) return {};
    // registerRow is captured by reference. That holds while the catalogue call made with the
    // result is running, as in the methods above; keeping the returned function any longer would
    // leave it dangling.
    return [&registerRow](platform::db::postgres::PostgresDatabase& server) {
      // The register's statements on this session, their names in the basic information's
      // schema for the rest of the transaction: they are the transaction's last, and rows the
      // session holds back go at its commit, under the same names. The setting ends with it.
      const std::string basic = "\"" + platform::db::serverSchemaName(kBasicInfo) + "\", public";
      server.query("SELECT set_config('search_path', ?1, true)", {basic});
      // The session belongs to the catalogue, so the shared pointer gets a deleter that does
      // nothing; an ordinary one would destroy the session in the middle of its transaction. For
      // the same reason c must not be kept beyond this call.
      platform::db::Connection c = platform::db::Connection::over(
          platform::db::postgres::serverEngine(
              std::shared_ptr<platform::db::postgres::PostgresDatabase>(&server, [](platform::db::postgres::PostgresDatabase*) {})),
          std::string(kBasicInfo));
      registerRow(c);
    };
  }

  // The register's rows, in the basic information's schema on the same server, so that a folder
  // command writes them in the catalogue's transaction.
  static ServerCatalogue::FolderRows registerRows() {
    // The schema is written into the table name because, unlike in onBasicInfo, no search path is
    // set for these statements.
    static const std::string table = platform::db::postgres::quotedSchema(kBasicInfo) + ".DATATBL";
    ServerCatalogue::FolderRows rows;
    rows.folders = [](platform::db::postgres::PostgresDatabase& db) {
      std::vector<std::string> out;
      for (const auto& row :
           db.query("SELECT DISTINCT 物件フォルダ FROM " + table + " WHERE 物件フォルダ IS NOT NULL").rows)
        out.push_back(platform::db::asText(row[0]));
      return out;
    };
    rows.rename = [](platform::db::postgres::PostgresDatabase& db, const std::string& from, const std::string& to) {
      // Matches the whole folder text exactly: renaming "A\" to "B\" changes rows that hold "A\",
      // but not one that holds "A\C\".
      db.exec("UPDATE " + table + " SET 物件フォルダ = ?2 WHERE 物件フォルダ = ?1", {from, to});
    };
    return rows;
  }

  // Must stay declared before catalogue_: members are initialised in declaration order, and
  // catalogue_ is bound to what held_ points to. Holding the pointer also keeps a shared catalogue
  // alive as long as this object.
  std::shared_ptr<ServerCatalogue> held_;
  ServerCatalogue& catalogue_;
  int waitMs_;
};

}  // namespace

// With no opener set there is no server to ask, and the answer is false.
bool nameLeftWithoutRow(const ServerProjectsOpener& server, const std::string& db) {
  return server && server()->leftWithoutRow(db);
}

ServerProjectsOpener serverProjectsOpener(const platform::db::ServerAddress& address,
                                          const platform::db::Credentials& login, int waitMs) {
  // The arguments are captured by value, so the opener may outlive them. Each call builds a new
  // ServerCatalogue.
  return [address, login, waitMs]() -> std::unique_ptr<ServerProjects> {
    return std::make_unique<OnServer>(std::make_shared<ServerCatalogue>(address, login), waitMs);
  };
}

ServerProjectsOpener serverProjectsOpener(const platform::db::Catalogue& catalogue, const platform::db::ServerAddress& address,
                                          const platform::db::Credentials& login, int waitMs) {
  std::shared_ptr<ServerCatalogue> shared = platform::db::postgres::serverCatalogueOf(catalogue);
  // When the catalogue has no server catalogue behind it, each opened object gets its own from
  // address and login. Otherwise all of them work on the one already in use, and address and login
  // are ignored.
  if (!shared) return serverProjectsOpener(address, login, waitMs);
  return [shared, waitMs]() -> std::unique_ptr<ServerProjects> { return std::make_unique<OnServer>(shared, waitMs); };
}

}  // namespace estimator::project::operations
