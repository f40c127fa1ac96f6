/*
 * Keeps the register of a server's databases: a database is a schema, and its row in
 * public.vudadi_databases names its folder, kind and host. The rows of vudadi_statements and
 * vudadi_marks are keyed by the schema's name, so they are moved or deleted along with it. The
 * commands share the one session server_, and a schema and its rows change together in an
 * Exclusive transaction. Where a database must be free of other sessions, the wait comes before
 * that transaction and the look is repeated inside it. Names given by callers go through
 * serverSchemaName before they are compared with stored ones.
 */
#include "platform/db/postgres/server_catalogue.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/postgres/transfer.h"
#include "platform/text/width.h"

namespace platform::db::postgres {

namespace {

Error notAttached(std::string_view name) {
  return Error(ErrorKind::DbUnavailable, std::string(name) + " はアタッチされていません");
}

Error taken(std::string_view name, const std::string& folder) {
  return Error(ErrorKind::AlreadyExists, std::string(name) + " は「" + folder + "」に既に存在します");
}

// The schema a trashed database is kept under: its own numbered name, so that a database of the
// same name can be made while it lies in the trash.
std::string trashSchema(std::int64_t id) { return "vudadi_trash_" + std::to_string(id); }

// Whether folder is `of` itself (same) or lies below it (below), as the text collation compares,
// each with its last "\" (a register row of an earlier version names its folder without it).
enum class Relation { Other, Same, Below };
// The closing "\" on both keys keeps a longer sibling apart: "C:\A\B" against "C:\A" compares
// "C:\A\B\" with "C:\A\" and is Below, while "C:\AB" becomes "C:\AB\", does not begin with "C:\A\"
// and is Other.
Relation relation(std::string_view folder, std::string_view of) {
  // The test for empty comes first because back() of an empty view is undefined; an empty text
  // becomes "\" alone.
  auto key = [](std::string_view t) { return text::collationKey(!t.empty() && t.back() == '\\' ? std::string(t) : std::string(t) + '\\'); };
  const std::string f = key(folder), o = key(of);
  if (f == o) return Relation::Same;
  return f.size() > o.size() && f.compare(0, o.size(), o) == 0 ? Relation::Below : Relation::Other;
}

}  // namespace

// Opens a session of its own in the public schema and prepares the server before the first
// command, since the commands expect the register's tables to be there.
ServerCatalogue::ServerCatalogue(const ServerAddress& address, const Credentials& login)
    : address_(address), login_(login), server_(PostgresDatabase::connect(address, login, "public")) {
  prepareServer(*server_);  // the trash table too
}

// Works on a session the caller already has. The server is not prepared here, so the register's
// tables must exist by then; a null session or one in another schema is refused.
ServerCatalogue::ServerCatalogue(const ServerAddress& address, const Credentials& login,
                                 std::shared_ptr<PostgresDatabase> server)
    : address_(address), login_(login), server_(std::move(server)) {
  if (!server_ || server_->schema() != "public") throw Error(ErrorKind::Sql, "the server catalogue works in the public schema");
}

// The entry's name is the stored one, in the form serverSchemaName gives, and may differ from the
// spelling asked for. No row gives an empty optional.
std::optional<CatalogueEntry> ServerCatalogue::find(std::string_view name) {
  const Result r = server_->query("SELECT name, folder, kind, host FROM public.vudadi_databases WHERE name = ?1",
                                  {serverSchemaName(name)});
  if (r.empty()) return std::nullopt;
  const auto& row = r.rows[0];
  // The kind is stored as the enum's number, so renumbering FolderKind would change what the rows
  // already written mean.
  return CatalogueEntry{asText(row[0]), asText(row[1]), static_cast<FolderKind>(asInt(row[2])), asText(row[3])};
}

std::vector<CatalogueEntry> ServerCatalogue::list() {
  std::vector<CatalogueEntry> out;
  for (const auto& row : server_->query("SELECT name, folder, kind, host FROM public.vudadi_databases ORDER BY name").rows)
    out.push_back({asText(row[0]), asText(row[1]), static_cast<FolderKind>(asInt(row[2])), asText(row[3])});
  return out;
}

// The look before the import spares reading a file for a name already catalogued. A row in the
// same folder, compared as exact text, is a success that changes nothing; another folder is an
// error.
AttachResult ServerCatalogue::attach(std::string_view name, FolderKind kind, std::string_view folder,
                                     const std::filesystem::path& file, std::string_view host,
                                     const std::function<void(PostgresDatabase&)>& alsoInTransaction) {
  if (const auto e = find(name)) {
    if (e->folder == folder) return AttachResult::AlreadyAttached;
    throw Error(ErrorKind::AlreadyExists, std::string(name) + " は別のフォルダからアタッチされています");
  }
  try {
    importFile(*server_, file, name, [&] {
      // Written from the callback handed to importFile, so the row, and the caller's own writes
      // after it, belong to the import and are not a separate command.
      server_->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES (?1, ?2, ?3, ?4)",
                    {serverSchemaName(name), std::string(folder), val(static_cast<int>(kind)), std::string(host)});
      if (alsoInTransaction) alsoInTransaction(*server_);
    });
  } catch (const Error& e) {
    // Another session made a database of this name after the look above: its schema or its
    // catalogue row stood first. Refused as a name found taken before is.
    if (e.kind() != ErrorKind::AlreadyExists && e.kind() != ErrorKind::Constraint) throw;
    // Looked up again to tell which folder holds the name. A schema that stands without a
    // catalogue row gives no entry, and the folder in the message is then empty.
    const auto winner = find(name);
    throw taken(name, winner ? winner->folder : std::string());
  }
  return AttachResult::Attached;
}

// A session counts by its application_name, which must equal sessionName(name); this session
// itself is left out by its process number.
bool ServerCatalogue::othersIn(std::string_view name) {
  return asInt(server_->query("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                              "AND application_name = ?1 AND pid <> pg_backend_pid()",
                              {sessionName(name)})
                   .rows[0][0]) > 0;
}

// Looks first and then sleeps, so a wait of 0 still makes one look. With 120 ms and quick queries
// it looks at about 0, 50, 100 and 150 ms and gives up at the last. Call it outside a transaction:
// the server keeps one picture of pg_stat_activity for a whole transaction, and the loop would see
// the same sessions each time. True holds for that moment alone, so callers look again once their
// transaction is open.
bool ServerCatalogue::waitUntilFree(std::string_view name, int waitMs, const std::function<void()>& whileWaiting) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  while (othersIn(name)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    if (whileWaiting) whileWaiting();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

// The export runs before the transaction that drops the schema, so the file is complete before
// anything on the server goes. NotAttached and InUse from the first wait return with no file
// written.
DetachResult ServerCatalogue::detach(std::string_view name, const std::filesystem::path& file, int waitMs,
                                     ExistingFile existing, const std::function<void()>& whileWaiting) {
  if (!find(name)) return DetachResult::NotAttached;
  const std::string schema = serverSchemaName(name);
  auto othersIn = [&] { return this->othersIn(name); };
  if (!waitUntilFree(name, waitMs, whileWaiting)) return DetachResult::InUse;
  // A file to be replaced keeps its contents until the drop is sure: the export goes beside it.
  std::filesystem::path written = file;
  if (existing == ExistingFile::Replace) {
    // For "a.db" the export goes to "a.db.detaching" in the same folder, which lets the later
    // rename put it in place without copying the contents.
    written += ".detaching";
    std::error_code ec;
    // Clears what an earlier detach may have left under this name. A failure goes into ec and is
    // passed over.
    std::filesystem::remove(written, ec);
  }
  exportSchema(*server_, name, written);
  try {
    inTransaction(*server_, TxMode::Exclusive, [&] {
      // A session that came in meanwhile keeps the database: the file just written goes again.
      if (othersIn()) throw Error(ErrorKind::Busy, "in use");
      // The catalogue row, the records and the schema go in one transaction, so no other session
      // sees the name catalogued with its schema gone.
      server_->exec("DELETE FROM public.vudadi_databases WHERE name = ?1", {schema});
      dropWithRecords(schema);
      step("detach.dropped");
      // Last before the commit: should the commit fail, the file holds what the schema still does.
      if (written != file) std::filesystem::rename(written, file);
    }, 1);
  } catch (const Error& e) {
    // The file just written goes, as the database stays on the server. The form of remove that
    // takes ec does not throw, so the first error is the one reported. Once the rename has been
    // made nothing bears the ".detaching" name, and the replaced file stays.
    std::error_code ec;
    std::filesystem::remove(written, ec);
    // Busy, as thrown by the look inside the transaction, becomes the same answer as a wait that
    // ran out.
    if (e.kind() == ErrorKind::Busy) return DetachResult::InUse;
    throw;
  } catch (...) {
    std::error_code ec;
    std::filesystem::remove(written, ec);
    throw;
  }
  return DetachResult::Detached;
}

// Takes the schema's stored name, not a caller's spelling. The rows in vudadi_databases and
// vudadi_trash are left to the caller, which replace relies on to keep its catalogue row. Call it
// inside a transaction, or a failure halfway leaves a schema without its records.
void ServerCatalogue::dropWithRecords(const std::string& schema) {
  server_->exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {schema});
  server_->exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {schema});
  dropSchema(*server_, schema);
}

// Goes with each ALTER SCHEMA ... RENAME in the same transaction. Rows left under the old name
// would belong to no schema, or to the next one given that name.
void ServerCatalogue::moveRecords(const std::string& from, const std::string& to) {
  server_->exec("UPDATE public.vudadi_statements SET db = ?2 WHERE db = ?1", {from, to});
  server_->exec("UPDATE public.vudadi_marks SET db = ?2 WHERE db = ?1", {from, to});
}

ServerCatalogue::Outcome ServerCatalogue::copy(std::string_view source, std::string_view target, Overwrite overwrite,
                                               int waitMs) {
  const std::string from = serverSchemaName(source), to = serverSchemaName(target);
  // Compared after mapping, so two spellings that give one schema count as the same database and
  // are refused.
  if (from == to) throw taken(target, find(source) ? find(source)->folder : std::string());
  // Waits just for a target that may be replaced; the source may stay in use. The folder is
  // checked later, inside the transaction.
  if (overwrite == Overwrite::SameFolder && find(target) && !waitUntilFree(target, waitMs)) return Outcome::InUse;
  Outcome out = Outcome::Done;
  inTransaction(*server_, TxMode::Exclusive, [&] {
    // Set again inside the body, so that a run of it starts from Done whatever an earlier run
    // left.
    out = Outcome::Done;
    const auto entry = find(source);
    if (!entry) throw notAttached(source);
    // The source's writers wait until the copy is committed, as a file is copied under its
    // write lock; its readers go on.
    server_->query("SELECT pg_advisory_xact_lock(hashtext(?1))", {from});
    step("copy.locked");
    if (const auto existing = find(target)) {
      // An existing target gives way when the caller allows it and it lies in the source's own
      // folder, compared as exact text. Otherwise the name is taken.
      if (overwrite != Overwrite::SameFolder || existing->folder != entry->folder) throw taken(target, existing->folder);
      if (othersIn(target)) {
        out = Outcome::InUse;
        // Returning ends the transaction normally with nothing changed yet, and the lock on the
        // source goes with it.
        return;
      }
      // The old target's row goes before the new one is inserted, and its schema before the copy
      // makes one of the same name.
      server_->exec("DELETE FROM public.vudadi_databases WHERE name = ?1", {to});
      dropWithRecords(to);
      step("copy.targetDropped");
    }
    copySchemaWithin(*server_, source, target);
    step("copy.copied");
    // The copy takes folder, kind and host from the source's entry as read inside this
    // transaction.
    server_->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES (?1, ?2, ?3, ?4)",
                  {to, entry->folder, val(static_cast<int>(entry->kind)), entry->host});
    step("copy.catalogued");
  }, 1);
  return out;
}

// The frame that rename, move, remove and trash share: wait, open the transaction, look up and
// look for sessions again, then do the work. work must keep to this session, so that its changes
// belong to the transaction.
ServerCatalogue::Outcome ServerCatalogue::whileFree(std::string_view name, int waitMs,
                                                   const std::function<void(const CatalogueEntry&)>& work) {
  // A name not found skips the wait and is refused inside the transaction, so a wrong name is told
  // at once.
  if (find(name) && !waitUntilFree(name, waitMs)) return Outcome::InUse;
  Outcome out = Outcome::Done;
  inTransaction(*server_, TxMode::Exclusive, [&] {
    out = Outcome::Done;
    const auto entry = find(name);
    if (!entry) throw notAttached(name);
    // A session that came in meanwhile keeps the database.
    if (othersIn(name)) {
      out = Outcome::InUse;
      return;
    }
    work(*entry);
  }, 1);
  return out;
}

// A new name that maps to the same schema as the old is refused too, since find(to) then finds the
// database itself.
ServerCatalogue::Outcome ServerCatalogue::rename(std::string_view from, std::string_view to, int waitMs) {
  const std::string a = serverSchemaName(from), b = serverSchemaName(to);
  return whileFree(from, waitMs, [&](const CatalogueEntry&) {
    if (const auto existing = find(to)) throw taken(to, existing->folder);
    // A schema can stand without a catalogue row, so the look in the catalogue alone would let
    // ALTER SCHEMA fail with the server's own error.
    if (!server_->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {b}).empty()) throw taken(to, "");
    // Schema names are identifiers and cannot be bound as parameters, so they are quoted into the
    // text.
    server_->execNative("ALTER SCHEMA " + quotedSchema(from) + " RENAME TO " + quotedSchema(to));
    step("rename.schema");
    moveRecords(a, b);
    step("rename.records");
    server_->exec("UPDATE public.vudadi_databases SET name = ?2 WHERE name = ?1", {a, b});
    step("rename.catalogued");
  });
}

ServerCatalogue::Outcome ServerCatalogue::move(std::string_view name, std::string_view folder, int waitMs,
                                               const std::function<void(PostgresDatabase&)>& alsoInTransaction) {
  // Nothing to do, and no waiting for other sessions. With a callback the full path is taken even
  // for the same folder, because the caller's writes still have to be made.
  if (const auto entry = find(name); entry && entry->folder == folder && !alsoInTransaction) return Outcome::Done;
  return whileFree(name, waitMs, [&](const CatalogueEntry&) {
    // A move changes the folder in the row alone; the schema and its records keep their name.
    server_->exec("UPDATE public.vudadi_databases SET folder = ?2 WHERE name = ?1",
                  {serverSchemaName(name), std::string(folder)});
    step("move.catalogued");
    if (alsoInTransaction) alsoInTransaction(*server_);
  });
}

// The callback runs last in the same transaction, so the caller's writes and the removal stand or
// fall together.
ServerCatalogue::Outcome ServerCatalogue::remove(std::string_view name, int waitMs,
                                                 const std::function<void(PostgresDatabase&)>& alsoInTransaction) {
  return whileFree(name, waitMs, [&](const CatalogueEntry&) {
    server_->exec("DELETE FROM public.vudadi_databases WHERE name = ?1", {serverSchemaName(name)});
    step("remove.uncatalogued");
    dropWithRecords(serverSchemaName(name));
    step("remove.dropped");
    if (alsoInTransaction) alsoInTransaction(*server_);
  });
}

ServerCatalogue::Outcome ServerCatalogue::trash(std::string_view name, int waitMs,
                                                const std::function<void(PostgresDatabase&)>& alsoInTransaction) {
  const std::string schema = serverSchemaName(name);
  return whileFree(name, waitMs, [&](const CatalogueEntry&) {
    // A later trash of the same name replaces the earlier one.
    const Result earlier = server_->query("SELECT id FROM public.vudadi_trash WHERE name = ?1", {schema});
    if (!earlier.empty()) {
      dropWithRecords(trashSchema(asInt(earlier.rows[0][0])));
      server_->exec("DELETE FROM public.vudadi_trash WHERE name = ?1", {schema});
      step("trash.earlierDropped");
    }
    // The row is inserted before the schema is renamed because its id makes the new name: id 12
    // gives vudadi_trash_12. name holds the mapped form for lookups, display the spelling the
    // caller gave.
    const std::int64_t id = asInt(
        server_->query("INSERT INTO public.vudadi_trash (name, display) VALUES (?1, ?2) RETURNING id",
                       {schema, std::string(name)})
            .rows.at(0).at(0));
    server_->execNative("ALTER SCHEMA " + quotedSchema(name) + " RENAME TO " + quotedSchema(trashSchema(id)));
    step("trash.schema");
    moveRecords(schema, trashSchema(id));
    // Folder, kind and host go with this row and are not kept in the trash, which is why restore
    // is told the folder and kind anew.
    server_->exec("DELETE FROM public.vudadi_databases WHERE name = ?1", {schema});
    step("trash.uncatalogued");
    if (alsoInTransaction) alsoInTransaction(*server_);
  });
}

std::vector<ServerCatalogue::TrashEntry> ServerCatalogue::trashEntries() {
  std::vector<TrashEntry> out;
  // Sorting by the day's text gives the order of the dates, as year, month and day have fixed
  // widths. Copies trashed on one day follow by name, not by time. The id lets removeFromTrash
  // tell the listed copy from a later one.
  for (const auto& row : server_->query("SELECT display, to_char(trashed, 'YYYY/MM/DD') AS day, id FROM public.vudadi_trash "
                                        "ORDER BY day DESC, name").rows)
    out.push_back({asText(row[0]), asText(row[1]), asInt(row[2])});
  return out;
}

// The name must be free both in the catalogue and among the schemas before the trashed schema
// takes it back. The host comes back empty.
void ServerCatalogue::restore(std::string_view name, std::string_view folder, FolderKind kind) {
  const std::string schema = serverSchemaName(name);
  inTransaction(*server_, TxMode::Exclusive, [&] {
    const Result trashed = server_->query("SELECT id FROM public.vudadi_trash WHERE name = ?1", {schema});
    if (trashed.empty()) throw Error(ErrorKind::DbUnavailable, std::string(name) + " は退避されていません");
    if (const auto existing = find(name)) throw taken(name, existing->folder);
    if (!server_->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {schema}).empty()) throw taken(name, "");
    const std::string kept = trashSchema(asInt(trashed.rows[0][0]));
    server_->execNative("ALTER SCHEMA " + quotedSchema(kept) + " RENAME TO " + quotedSchema(name));
    step("restore.schema");
    moveRecords(kept, schema);
    server_->exec("DELETE FROM public.vudadi_trash WHERE name = ?1", {schema});
    server_->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES (?1, ?2, ?3, '')",
                  {schema, std::string(folder), val(static_cast<int>(kind))});
    step("restore.catalogued");
  }, 1);
}

// With copy given, just that copy is deleted. If the list showed id 3 and the name has since been
// trashed again as id 5, the result is false and vudadi_trash_5 stays. Without copy, whatever lies
// under the name goes, and a name not in the trash is an error.
bool ServerCatalogue::removeFromTrash(std::string_view name, std::optional<std::int64_t> copy) {
  const std::string schema = serverSchemaName(name);
  bool removed = true;
  inTransaction(*server_, TxMode::Exclusive, [&] {
    removed = true;
    const Result trashed = server_->query("SELECT id FROM public.vudadi_trash WHERE name = ?1", {schema});
    // The copy listed is gone already (another list's delete took it): nothing of it stands.
    if (trashed.empty() && copy) return;
    if (trashed.empty()) throw Error(ErrorKind::DbUnavailable, std::string(name) + " は退避されていません");
    if (copy && asInt(trashed.rows[0][0]) != *copy) {
      removed = false;
      return;
    }
    server_->exec("DELETE FROM public.vudadi_trash WHERE name = ?1", {schema});
    step("removeFromTrash.uncatalogued");
    dropWithRecords(trashSchema(asInt(trashed.rows[0][0])));
    step("removeFromTrash.dropped");
  }, 1);
  return removed;
}

std::vector<std::string> ServerCatalogue::folders() {
  std::vector<std::string> out;
  // The "C" collation sorts by bytes, so the order does not depend on the server's locale.
  for (const auto& row : server_->query("SELECT folder FROM public.vudadi_folders ORDER BY folder COLLATE \"C\"").rows)
    out.push_back(asText(row[0]));
  return out;
}

// The folders the server knows: those kept, those its databases are catalogued in, the others'.
std::vector<std::string> ServerCatalogue::knownFolders(const FolderRows& others) {
  // One folder may appear several times or in several spellings; callers compare through relation
  // and not by text.
  std::vector<std::string> out = folders();
  for (const auto& row : server_->query("SELECT DISTINCT folder FROM public.vudadi_databases").rows)
    out.push_back(asText(row[0]));
  if (others.folders)
    for (std::string& f : others.folders(*server_)) out.push_back(std::move(f));
  return out;
}

namespace {

Error folderTaken(std::string_view folder) {
  return Error(ErrorKind::AlreadyExists, "フォルダ '" + std::string(folder) + "' は既に存在します");
}

// what is the thing found in the folder: a database's name or a word for the kind of content.
Error folderNotEmpty(std::string_view folder, std::string_view what) {
  return Error(ErrorKind::Constraint, "フォルダ '" + std::string(folder) + "' には" + std::string(what) + "があります");
}

}  // namespace

void ServerCatalogue::addFolder(std::string_view folder, const FolderRows& others) {
  inTransaction(*server_, TxMode::Exclusive, [&] {
    // The folder commands of several programs take turns, so none misses another's new name.
    server_->execNative("SELECT pg_advisory_xact_lock(hashtext('vudadi folders'))");
    // Just the same folder is refused. A parent whose subfolders are already known can still be
    // added.
    for (const std::string& f : knownFolders(others))
      if (relation(f, folder) == Relation::Same) throw folderTaken(folder);
    server_->exec("INSERT INTO public.vudadi_folders (folder) VALUES (?1)", {std::string(folder)});
    step("addFolder.kept");
  }, 1);
}

// All checks over the known folders come before the first write. A folder with subfolders is not
// renamed, since the texts of those below would still begin with the old name.
void ServerCatalogue::renameFolder(std::string_view from, std::string_view to, const FolderRows& others) {
  inTransaction(*server_, TxMode::Exclusive, [&] {
    server_->execNative("SELECT pg_advisory_xact_lock(hashtext('vudadi folders'))");
    bool there = false;
    std::vector<std::string> spellings;  // the texts naming `from`, each once
    for (const std::string& f : knownFolders(others)) {
      const Relation r = relation(f, from);
      if (r == Relation::Below) throw folderNotEmpty(from, "サブフォルダ");
      if (r == Relation::Same) {
        there = true;
        // "C:\A" and "C:\A\" are one folder, yet the updates below match by exact text, so each
        // spelling has to be collected. Skipping the test against the new name here also lets a
        // folder be renamed to another spelling of itself.
        if (std::find(spellings.begin(), spellings.end(), f) == spellings.end()) spellings.push_back(f);
        continue;
      }
      // A folder of the new name, or one below it, takes the name.
      if (relation(f, to) != Relation::Other) throw folderTaken(to);
    }
    if (!there) throw Error(ErrorKind::DbUnavailable, "フォルダ '" + std::string(from) + "' はありません");
    const std::string b(to);
    // Brings each old spelling to the one new text, in the catalogue and, through others.rename,
    // in the caller's rows.
    for (const std::string& f : spellings) {
      server_->exec("DELETE FROM public.vudadi_folders WHERE folder = ?1", {f});
      server_->exec("UPDATE public.vudadi_databases SET folder = ?2 WHERE folder = ?1", {f, b});
      if (others.rename) others.rename(*server_, f, b);
    }
    // Inserted once, after the loop, however many spellings were deleted. A folder known just from
    // a database's row becomes a kept one here.
    server_->exec("INSERT INTO public.vudadi_folders (folder) VALUES (?1)", {b});
    step("renameFolder.moved");
  }, 1);
}

// Refuses while a database, one of the caller's rows or a kept subfolder lies in the folder or
// below it. A folder that is not kept deletes nothing and raises no error.
void ServerCatalogue::removeFolder(std::string_view folder, const FolderRows& others) {
  inTransaction(*server_, TxMode::Exclusive, [&] {
    server_->execNative("SELECT pg_advisory_xact_lock(hashtext('vudadi folders'))");
    for (const auto& row : server_->query("SELECT name, folder FROM public.vudadi_databases").rows)
      if (relation(asText(row[1]), folder) != Relation::Other) throw folderNotEmpty(folder, asText(row[0]));
    if (others.folders)
      for (const std::string& f : others.folders(*server_))
        if (relation(f, folder) != Relation::Other) throw folderNotEmpty(folder, "物件");
    std::vector<std::string> same;
    for (const std::string& f : folders()) {
      const Relation r = relation(f, folder);
      if (r == Relation::Below) throw folderNotEmpty(folder, "サブフォルダ");
      if (r == Relation::Same) same.push_back(f);
    }
    // Deletes by the stored texts, not by the one given, so that other spellings of the folder go
    // too.
    for (const std::string& f : same) server_->exec("DELETE FROM public.vudadi_folders WHERE folder = ?1", {f});
    step("removeFolder.forgotten");
  }, 1);
}

// Asks for the schema itself, whether or not the catalogue has a row for it.
bool ServerCatalogue::holdsSchema(std::string_view name) {
  return !server_->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {serverSchemaName(name)}).empty();
}

std::vector<std::string> ServerCatalogue::schemasWithoutRow() {
  std::vector<std::string> out;
  // Starts from vudadi_marks, so a schema without a row there is not listed. repair asks for the
  // same two things, schema and marks, before it catalogues one.
  for (const auto& row : server_->query("SELECT m.db FROM public.vudadi_marks m "
                                        "WHERE EXISTS (SELECT 1 FROM pg_namespace n WHERE n.nspname = m.db) "
                                        "AND NOT EXISTS (SELECT 1 FROM public.vudadi_databases d WHERE d.name = m.db) "
                                        "ORDER BY m.db COLLATE \"C\"")
                             .rows)
    out.push_back(asText(row[0]));
  return out;
}

// Writes the missing catalogue row for a schema that is there with its marks. An existing row
// keeps its folder and kind, whatever was passed. The tables are shrunk in both cases, after the
// transaction, because VACUUM is refused inside one.
AttachResult ServerCatalogue::repair(std::string_view name, std::string_view folder, FolderKind kind) {
  const std::string schema = serverSchemaName(name);
  AttachResult out = AttachResult::AlreadyAttached;
  inTransaction(*server_, TxMode::Exclusive, [&] {
    out = AttachResult::AlreadyAttached;
    const bool there = !server_->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {schema}).empty();
    const bool records = !server_->query("SELECT 1 FROM public.vudadi_marks WHERE db = ?1", {schema}).empty();
    if (!there || !records) throw Error(ErrorKind::DbUnavailable, std::string(name) + " はサーバーにありません");
    if (find(name)) return;
    server_->exec("INSERT INTO public.vudadi_databases (name, folder, kind, host) VALUES (?1, ?2, ?3, '')",
                  {schema, std::string(folder), val(static_cast<int>(kind))});
    step("repair.catalogued");
    out = AttachResult::Attached;
  }, 1);
  shrink(name);
  return out;
}

// The session must not be in a transaction. Just ordinary tables are taken (relkind 'r').
void ServerCatalogue::shrink(std::string_view name) {
  if (!find(name)) throw notAttached(name);
  const Result tables = server_->query(
      "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ?1 "
      "AND c.relkind = 'r' ORDER BY c.oid",
      {serverSchemaName(name)});
  // VACUUM runs outside any transaction, one table at a time.
  for (const auto& t : tables.rows) server_->execNative("VACUUM " + quotedSchema(name) + "." + quotedIdentifier(asText(t[0])));
}

// Exchanges the contents and leaves the catalogue row, so folder, kind and host stay. The old
// schema is dropped and the file read in one transaction, so a file that fails to import leaves
// the old contents.
void ServerCatalogue::replace(std::string_view name, const std::filesystem::path& file) {
  const std::string schema = serverSchemaName(name);
  inTransaction(*server_, TxMode::Exclusive, [&] {
    if (!find(name)) throw notAttached(name);
    // An advisory lock holds back just those sessions that ask for the same key. It ends with the
    // transaction, so no unlock is needed.
    server_->query("SELECT pg_advisory_xact_lock(hashtext(?1))", {schema});
    dropWithRecords(schema);
    step("replace.dropped");
    importFileWithin(*server_, file, name);
    step("replace.imported");
  }, 1);
}

// Gives the columns in table order without rowid, and in serverTable the table's name as the
// server spells it. The table is matched without regard to case.
std::vector<std::string> ServerCatalogue::tableColumns(const std::string& schema, std::string_view table,
                                                     std::string& serverTable) {
  std::vector<std::string> out;
  // Cleared first, so that an empty name afterwards tells the caller nothing was found.
  serverTable.clear();
  for (const auto& row :
       server_->query("SELECT c.relname, a.attname FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid "
                      "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = ?1 AND c.relkind = 'r' "
                      "AND lower(c.relname) = lower(?2) AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> 'rowid' "
                      "ORDER BY a.attnum",
                      {schema, text::fullAsciiToHalf(table)})
           .rows) {
    serverTable = asText(row[0]);
    out.push_back(asText(row[1]));
  }
  return out;
}

// Drops what a swap left under its two side names, each in a transaction of its own, so one
// failing does not bring back the other. Names with no schema are skipped.
void ServerCatalogue::dropSwapLeftovers(std::string_view name) {
  for (const std::string& left : {incomingName(name), setAsideName(name)}) {
    const std::string schema = serverSchemaName(left);
    if (server_->query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {schema}).empty()) continue;
    inTransaction(*server_, TxMode::Exclusive, [&] { dropWithRecords(schema); }, 1);
  }
}

// Reads the file into a schema beside the live one, then exchanges the names in a short
// transaction, so the long import does not hold up the database's users. kept lists the tables
// whose live rows are carried into the new schema. The catalogue row is left alone, as the live
// name stays the same.
ServerCatalogue::Outcome ServerCatalogue::swapIn(std::string_view name, const std::filesystem::path& file,
                                                 const std::vector<std::string>& kept, int waitMs,
                                                 const std::function<void()>& whileWaiting) {
  if (!find(name)) throw notAttached(name);
  const std::string live = serverSchemaName(name);
  const std::string incoming = incomingName(name), aside = setAsideName(name);
  const std::string incomingSchema = serverSchemaName(incoming), asideSchema = serverSchemaName(aside);
  // Either side name still taken would make the import or the rename below fail.
  dropSwapLeftovers(name);
  // Nothing of the live database is touched while the file is read in.
  importFile(*server_, file, incoming);
  // Throws nothing, so the caller gets the first error, or InUse, and not a failure of the
  // clearing.
  auto dropIncoming = [&] {
    try {
      dropSwapLeftovers(name);
    } catch (...) {
      // The next swap of the name drops it.
    }
  };
  Outcome out = Outcome::Done;
  try {
    step("swap.imported");
    if (!waitUntilFree(name, waitMs, whileWaiting)) {
      dropIncoming();
      return Outcome::InUse;
    }
    inTransaction(*server_, TxMode::Exclusive, [&] {
      out = Outcome::Done;
      // Looked up again, as another session may have detached or renamed the database during the
      // import and the wait.
      if (!find(name)) throw notAttached(name);
      // Its writers wait until the swap is committed.
      server_->query("SELECT pg_advisory_xact_lock(hashtext(?1))", {live});
      // A session that came in meanwhile keeps the database.
      if (othersIn(name)) {
        out = Outcome::InUse;
        return;
      }
      for (const std::string& table : kept) {
        std::string liveTable, newTable;
        const std::vector<std::string> liveColumns = tableColumns(live, table, liveTable);
        const std::vector<std::string> newColumns = tableColumns(incomingSchema, table, newTable);
        // A kept table missing on either side is passed over; if the file has it, the file's rows
        // stand.
        if (liveTable.empty() || newTable.empty()) continue;
        std::string list;
        // Takes the columns both tables have, in the new table's order. Live a, b, c against new
        // b, c, d gives b, c: a is not carried over and d gets its default.
        for (const std::string& c : newColumns)
          if (std::find(liveColumns.begin(), liveColumns.end(), c) != liveColumns.end())
            list += (list.empty() ? "" : ", ") + quotedIdentifier(c);
        const std::string into = quotedIdentifier(incomingSchema) + "." + quotedIdentifier(newTable);
        // The file's rows go even when no column is shared, so the table is then left empty.
        server_->execNative("DELETE FROM " + into);
        // New rowids, in the order the live rows were written.
        if (!list.empty())
          server_->execNative("INSERT INTO " + into + " (" + list + ") SELECT " + list + " FROM " +
                              quotedIdentifier(live) + "." + quotedIdentifier(liveTable) + " ORDER BY rowid");
      }
      step("swap.kept");
      // The live name has to be freed before the incoming schema can take it. The records follow
      // the same order: moved the other way round, both sets would be under the live name and go
      // aside together.
      server_->execNative("ALTER SCHEMA " + quotedIdentifier(live) + " RENAME TO " + quotedIdentifier(asideSchema));
      moveRecords(live, asideSchema);
      step("swap.setAside");
      server_->execNative("ALTER SCHEMA " + quotedIdentifier(incomingSchema) + " RENAME TO " + quotedIdentifier(live));
      moveRecords(incomingSchema, live);
      step("swap.placed");
    }, 1);
  } catch (...) {
    dropIncoming();
    throw;
  }
  // Done after the transaction has ended, because dropIncoming opens transactions of its own.
  if (out == Outcome::InUse) {
    dropIncoming();
    return out;
  }
  // The new database is in place: the old one goes in a transaction of its own, and should that
  // fail the next swap of the name drops it.
  try {
    step("swap.committed");
    dropSwapLeftovers(name);
  } catch (...) {
  }
  return Outcome::Done;
}

void ServerCatalogue::exportTo(std::string_view name, const std::filesystem::path& file) {
  if (!find(name)) throw notAttached(name);
  exportSchema(*server_, name, file);
}

// These locks belong to the session, not to a transaction, so they last over several transactions
// until released. Commands on this same session are not held up by them. The object takes no share
// in the session and must end before it does.
ServerCatalogue::WriterHold::WriterHold(PostgresDatabase& server, std::vector<std::string> schemas)
    : server_(server), schemas_(std::move(schemas)) {
  std::size_t held = 0;
  try {
    for (; held < schemas_.size(); ++held) server_.query("SELECT pg_advisory_lock(hashtext(?1))", {schemas_[held]});
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so the locks are let go
    // here. If the third of three fails, held is 2 and just the first two are unlocked.
    schemas_.resize(held);
    release();
    throw;
  }
}

ServerCatalogue::WriterHold::~WriterHold() { release(); }

// Unlocks in reverse order. Nothing may escape, as the destructor calls this and an exception
// there would end the program. The list is emptied, so a second call does nothing.
void ServerCatalogue::WriterHold::release() {
  for (auto it = schemas_.rbegin(); it != schemas_.rend(); ++it) {
    try {
      server_.query("SELECT pg_advisory_unlock(hashtext(?1))", {*it});
    } catch (...) {
      // The server ends the hold with the session at the latest.
    }
  }
  schemas_.clear();
}

std::unique_ptr<ServerCatalogue::WriterHold> ServerCatalogue::holdWriters(const std::vector<std::string>& names) {
  std::vector<std::string> schemas;
  // Two names that map to one schema are locked twice and unlocked twice, which fits the server's
  // counting of session locks.
  for (const auto& n : names) schemas.push_back(serverSchemaName(n));
  return std::unique_ptr<WriterHold>(new WriterHold(*server_, std::move(schemas)));
}

// Gives the caller a new session with the catalogue's login, separate from server_; a database
// without a catalogue row is refused before any connection is made.
std::unique_ptr<PostgresDatabase> ServerCatalogue::open(std::string_view name) {
  if (!find(name)) throw Error(ErrorKind::DbUnavailable, std::string(name) + " はアタッチされていません");
  return PostgresDatabase::connect(address_, login_, name);
}

}  // namespace platform::db::postgres
