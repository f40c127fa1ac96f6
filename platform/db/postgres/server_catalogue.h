#pragma once
// The catalogue of a server on the server engine: which databases are attached, from which
// folder and of which kind, as a table of the server database (public.vudadi_databases). Attach
// imports the database's file into its schema and records it in one transaction; detach exports
// the schema to its file and removes both, refusing while another session works in it. Live
// sessions are never cut: the server's own session list stands in for the embedded catalogue's
// session rows.
//
// What the project operations do with a database's files is done here on its schema, each in
// one transaction (a failure at any step leaves the server as it was):
//   copy     a new schema with the source's tables, rows in their order and records, catalogued
//            in the source's folder; the source's writers wait meanwhile
//   rename   the schema and its records take the new name
//   move     the catalogue row names the other folder
//   remove   schema, records and row dropped
//   trash    the schema set aside under a trash name (public.vudadi_trash), its row removed; a
//            later trash of the same name replaces the earlier one
//   restore  a trashed schema back under its name, catalogued in the folder given
//   repair   a schema without its row catalogued again, then its tables vacuumed (shrink)
// The project folders are rows of public.vudadi_folders, so an empty folder stays; a folder
// rename moves the catalogue rows of its databases in the same transaction.
// Refusals change nothing: a name taken is AlreadyExists, a source not there DbUnavailable, a
// database another session works in InUse (rename, move, remove, trash, an overwrite's target).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/postgres/postgres_database.h"

namespace platform::db::postgres {

class ServerCatalogue {
 public:
  ServerCatalogue(const ServerAddress& address, const Credentials& login);
  // The same on a connection to the server's public schema that others share (the program's one
  // connection to its catalogue), already prepared (prepareServer).
  ServerCatalogue(const ServerAddress& address, const Credentials& login, std::shared_ptr<PostgresDatabase> server);

  std::optional<CatalogueEntry> find(std::string_view name);
  std::vector<CatalogueEntry> list();

  // Imports file as database name. The same name already attached from the same folder:
  // AlreadyAttached, nothing changes; from another folder: refused (AlreadyExists).
  // The order of the embedded catalogue's attach, with the file to import last.
  // alsoInTransaction runs on this catalogue's session inside the import's transaction, last
  // (the register row of a new project, say), so that the database and those rows come in one
  // commit.
  AttachResult attach(std::string_view name, FolderKind kind, std::string_view folder, const std::filesystem::path& file,
                      std::string_view host = "", const std::function<void(PostgresDatabase&)>& alsoInTransaction = {});
  // Exports database name to file and removes its schema and row. Waits up to waitMs for other
  // sessions to leave it (a session just closed leaves the server's list a moment later), then
  // InUse and nothing changes; NotAttached when it is not catalogued.
  // ExistingFile::Replace writes over a file already there (the one the database was imported
  // from, say) only once the rest of the detach holds; whileWaiting runs between polls of the
  // wait (the screens' events).
  enum class ExistingFile { Refuse, Replace };
  DetachResult detach(std::string_view name, const std::filesystem::path& file, int waitMs = 20000,
                      ExistingFile existing = ExistingFile::Refuse, const std::function<void()>& whileWaiting = {});

  enum class Overwrite { No, SameFolder };
  enum class Outcome { Done, InUse };
  // Copies source to target in the source's folder. Overwrite::SameFolder replaces a target
  // catalogued in that folder (InUse while another session works in it); from another folder
  // it is refused as taken.
  // Those that take a database away wait, as detach does, up to waitMs for its other sessions
  // to leave, then answer InUse.
  Outcome copy(std::string_view source, std::string_view target, Overwrite overwrite = Overwrite::No,
               int waitMs = 20000);
  Outcome rename(std::string_view from, std::string_view to, int waitMs = 20000);
  // move, remove and trash run alsoInTransaction, as attach does, last inside their transaction
  // (the register row of the project naming its new folder, or gone with it), so that the
  // catalogue and those rows change in one commit; throwing takes the whole step back.
  Outcome move(std::string_view name, std::string_view folder, int waitMs = 20000,
               const std::function<void(PostgresDatabase&)>& alsoInTransaction = {});
  Outcome remove(std::string_view name, int waitMs = 20000,
                 const std::function<void(PostgresDatabase&)>& alsoInTransaction = {});
  Outcome trash(std::string_view name, int waitMs = 20000,
                const std::function<void(PostgresDatabase&)>& alsoInTransaction = {});

  struct TrashEntry {
    std::string name;
    std::string date;  // "YYYY/MM/DD", the day it was trashed
    std::int64_t copy = 0;  // which trash of the name it is: a later one has another number
  };
  // Newest first, then by name.
  std::vector<TrashEntry> trashEntries();
  // Refused (AlreadyExists) while the name is catalogued; DbUnavailable when not in the trash.
  void restore(std::string_view name, std::string_view folder, FolderKind kind = FolderKind::Current);
  // DbUnavailable when not in the trash. copy, when given: false, and nothing changes, where the
  // trash holds another copy of the name (a later trash replaced the one the caller listed); true
  // where it holds none (the copy listed is gone already).
  bool removeFromTrash(std::string_view name, std::optional<std::int64_t> copy = std::nullopt);

  // The project folders kept on the server (public.vudadi_folders), each in the catalogue's form
  // with a trailing "\", in the order of their bytes. A folder a catalogued database names need not be kept.
  std::vector<std::string> folders();
  // Rows of another table of the server that name folders (the register of the projects, say),
  // taken into the folder commands' checks and, by a rename, moved in its transaction.
  struct FolderRows {
    std::function<std::vector<std::string>(PostgresDatabase&)> folders;  // the folders they name
    std::function<void(PostgresDatabase&, const std::string& from, const std::string& to)> rename;
  };
  // Keeps folder. AlreadyExists when a folder of that name (compared as the text collation
  // compares) is kept or named by a catalogued database or by others; nothing changes.
  void addFolder(std::string_view folder, const FolderRows& others = {});
  // Gives folder `from` the name `to` in one transaction: its kept row (kept from then on), the
  // rows of the databases catalogued in it, and the others' rows. AlreadyExists when `to` is
  // taken; DbUnavailable when nothing names `from`; Constraint when a folder below `from` is
  // kept or named. A refusal changes nothing.
  void renameFolder(std::string_view from, std::string_view to, const FolderRows& others = {});
  // Forgets the kept folder. Constraint while a database is catalogued in it or in a folder below
  // it, the others name it or a folder below it, or a folder below it is kept; nothing changes.
  void removeFolder(std::string_view folder, const FolderRows& others = {});

  // Whether the server holds a schema of the database's name, catalogued or not (one left
  // without its row is no database of the catalogue, but its name is not free: repair takes it
  // back, and an attach of the name is refused).
  bool holdsSchema(std::string_view name);
  // The databases whose schemas the server holds with their records but without their rows (what
  // repair takes back), their names as the server keeps them, in the order of their bytes. The
  // trash's and a swap's schemas are named apart ("vudadi_…").
  std::vector<std::string> schemasWithoutRow();

  // Brings a database back into service: a schema whose row is missing is catalogued in folder
  // (Attached), one catalogued is left (AlreadyAttached); then its tables are vacuumed.
  // DbUnavailable when the server holds no schema of that name.
  AttachResult repair(std::string_view name, std::string_view folder, FolderKind kind = FolderKind::Current);
  // VACUUM of every table of the database's schema; DbUnavailable when not catalogued.
  void shrink(std::string_view name);

  // Replaces the tables, rows and marks of a catalogued database with those of file, keeping
  // its row, in one transaction (the upgrade of a database exported, upgraded as a file and
  // brought back). DbUnavailable when not catalogued.
  void replace(std::string_view name, const std::filesystem::path& file);
  // Replaces a catalogued database with the database of file while no other session works in
  // it (the restore of a saved master). The file goes into a schema of its own first, the live
  // one untouched; then, once the others have left (waiting up to waitMs), one transaction copies
  // the rows of the tables `kept` (those both hold, by their common columns) from the live schema
  // into the new one, sets the live schema aside and gives the new one its name and records. The
  // old schema is dropped after that commit. InUse when another session stays or comes in: the
  // database is as it was and nothing of the file is left. A failure at any step leaves the old
  // database in place. What a killed swap left (the new schema not yet swapped in, the old one
  // not yet dropped) the next swap of the name drops first. DbUnavailable when not catalogued.
  Outcome swapIn(std::string_view name, const std::filesystem::path& file, const std::vector<std::string>& kept = {},
                 int waitMs = 20000, const std::function<void()>& whileWaiting = {});
  // The names a swap of database `name` keeps its new and its old schema under meanwhile (no
  // database of the system is named so: theirs begin "Q80_").
  static std::string incomingName(std::string_view name) { return "vudadi_incoming_" + std::string(name); }
  static std::string setAsideName(std::string_view name) { return "vudadi_replaced_" + std::string(name); }

  // Exports a catalogued database to file without detaching it.
  void exportTo(std::string_view name, const std::filesystem::path& file);

  // Holds the writer's lock of the databases until the hold ends: their writers wait (up to
  // their lock timeout), readers go on. Several holds of one catalogue may overlap.
  class WriterHold {
   public:
    ~WriterHold();
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;

   private:
    friend class ServerCatalogue;
    WriterHold(PostgresDatabase& server, std::vector<std::string> schemas);
    void release();
    PostgresDatabase& server_;
    std::vector<std::string> schemas_;
  };
  std::unique_ptr<WriterHold> holdWriters(const std::vector<std::string>& names);

  // Called with the name of each step of the operations above, inside their transaction (tests
  // make a step fail by throwing).
  std::function<void(std::string_view step)> stepHook;

  // A session in a catalogued database; DbUnavailable when it is not attached.
  std::unique_ptr<PostgresDatabase> open(std::string_view name);

 private:
  // Whether a session other than this catalogue's works in the database.
  bool othersIn(std::string_view name);
  // Runs work on the catalogued database in one transaction once no other session works in it
  // (waiting up to waitMs); DbUnavailable when it is not catalogued.
  Outcome whileFree(std::string_view name, int waitMs, const std::function<void(const CatalogueEntry&)>& work);
  // Whether the other sessions left within waitMs.
  bool waitUntilFree(std::string_view name, int waitMs, const std::function<void()>& whileWaiting = {});
  void step(std::string_view name) {
    if (stepHook) stepHook(name);
  }
  // The kept folders, those the catalogued databases name and those the others name.
  std::vector<std::string> knownFolders(const FolderRows& others);
  // What a killed swap of the database left: its new and its old schema, dropped.
  void dropSwapLeftovers(std::string_view name);
  // The columns of a table of a schema (the layer's rowid left out), as the server names them.
  std::vector<std::string> tableColumns(const std::string& schema, std::string_view table, std::string& serverTable);
  // Drops a schema and its records (its row stays the caller's).
  void dropWithRecords(const std::string& schema);
  // The records of schema "from" now name "to".
  void moveRecords(const std::string& from, const std::string& to);
  ServerAddress address_;
  Credentials login_;
  std::shared_ptr<PostgresDatabase> server_;
};

}  // namespace platform::db::postgres
