#include "estimator/data/builder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <stdexcept>

#include "estimator/data/ddl.h"
#include "estimator/data/file_mark.h"
#include "estimator/data/international.h"
#include "estimator/data/migrations.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "estimator/data/seed.h"
#include "estimator/data/seed_fixes.h"
#include "platform/crypto/password.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/sql_tokens.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/text/utf8.h"

namespace estimator::data {

namespace {

namespace fs = std::filesystem;
using platform::db::Catalogue;
using platform::db::Connection;
using platform::db::ServerFolders;
using platform::db::ServerRoot;

// Journal and other companions of a database file.
void removeFileSet(const fs::path& file) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(fs::path(file.string() + suffix), ec);
}

// The server root is a shared office folder: what the builder creates is readable and
// writable by its owner and group only (0660 files, 0770 folders), whatever the umask.
constexpr mode_t kFileMode = 0660;
constexpr mode_t kFolderMode = 02770;

// Creates the empty file a database is then built in, with the root's file mode and, where its
// folder lacks the set-group bit, the folder's group (platform/files/disk/shared_rights.h).
void createPrivateFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kFileMode);
  if (fd < 0) throw fs::filesystem_error("cannot create the file", file, std::error_code(errno, std::generic_category()));
  struct stat folder {};
  if (::stat(file.parent_path().c_str(), &folder) == 0) platform::files::disk::takeFoldersGroup(fd, folder);
  const int rc = ::fchmod(fd, kFileMode);  // the umask may have taken the group's bits
  const int err = errno;
  ::close(fd);
  if (rc != 0) throw fs::filesystem_error("cannot set the mode of", file, std::error_code(err, std::generic_category()));
}

// Creates dir and its missing parents with the root's folder mode and the set-group bit, so that
// what anybody then makes below takes the folder's group, the one an office gives the root
// (chgrp -R), whatever that user's own group; each made from the top down takes its parent's
// group as the bit would give it where the parent lacks it. Folders that exist keep theirs.
void createPrivateFolders(const fs::path& dir) {
  std::vector<fs::path> missing;
  std::error_code ec;
  for (fs::path p = dir; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  fs::create_directories(dir);
  for (auto m = missing.rbegin(); m != missing.rend(); ++m) {
    const int fd = ::open(m->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) throw fs::filesystem_error("cannot set the mode of", *m, std::error_code(errno, std::generic_category()));
    struct stat parent {};
    if (::stat((m->has_parent_path() ? m->parent_path() : fs::path(".")).c_str(), &parent) == 0)
      platform::files::disk::takeFoldersGroup(fd, parent);
    const int rc = ::fchmod(fd, kFolderMode);
    const int err = errno;
    ::close(fd);
    if (rc != 0) throw fs::filesystem_error("cannot set the mode of", *m, std::error_code(err, std::generic_category()));
  }
}

fs::path buildingName(const fs::path& final) {
  // Not "*.mdf": a half-built file is never taken for a database by the folder listings.
  return fs::path(final.string() + ".building-" + std::to_string(::getpid()));
}

void removeStaleBuilds(const fs::path& final) {
  std::error_code ec;
  const std::string prefix = final.filename().string() + ".building-";
  for (const auto& e : fs::directory_iterator(final.parent_path(), ec))
    if (e.path().filename().string().starts_with(prefix)) fs::remove(e.path(), ec);
}

using Filler = void (*)(Connection&);
const std::map<std::string, Filler>& internationalFillers() {
  static const std::map<std::string, Filler> f = {
      {"国際ロス率", fillInternationalLossRates},          {"国際単重", fillInternationalUnitWeights},
      {"国際１８０", fillInternationalHooks},              {"国際部位径別継手設定", fillInternationalJoints},
      {"国際物件概要５", fillInternationalBarMaterials}};
  return f;
}

void populateMaster(Connection& db, std::string_view name) {
  db.execScript(masterScript(name));
  for (const SeedTable& s : seedsOf(name)) loadSeed(db, s);
  for (const TableDef& t : tablesOf(masterScript(name))) {
    const auto it = internationalFillers().find(t.name);
    if (it != internationalFillers().end()) it->second(db);
  }
}

void populateTemplate(Connection& db) {
  db.execScript(projectScript());
  // The standards and shared tables come from their one definition unless the template's
  // own script already creates them.
  for (const std::string& t : standardsTables())
    if (!db.tableExists(t)) db.execScript(standardsStatement(t, false));
  for (const SharedTable& s : sharedTables())
    if (!db.tableExists(s.name)) db.execScript(s.statement);
  seedPrintKinds(db);
}

// Builds a database under a temporary name and moves it into place once complete; kind: the
// marks it gets (none for an older version's template, which is another version's file).
void buildNew(const fs::path& final, std::optional<std::string_view> kind, const std::function<void(Connection&)>& populate) {
  removeStaleBuilds(final);
  const fs::path tmp = buildingName(final);
  removeFileSet(tmp);
  try {
    createPrivateFile(tmp);
    {
      Connection db = Connection::openFile(tmp, false);
      platform::db::Transaction tx = db.begin(platform::db::TxMode::Exclusive);
      populate(db);
      if (kind) writeMark(db, *kind, schemaLevel(*kind));
      tx.commit();
    }
    fs::rename(tmp, final);
  } catch (...) {
    removeFileSet(tmp);
    throw;
  }
}

// Whether a database holds exactly the tables and columns (in order) its schema files define.
bool matchesSchema(Connection& db, std::string_view kind) {
  const std::vector<TableDef> defs = tableDefinitions(kind);
  if (db.tableNames().size() != defs.size()) return false;
  for (const TableDef& t : defs) {
    if (!db.tableExists(t.name)) return false;
    const std::vector<std::string> cols = db.columnNames(t.name);
    if (cols.size() != t.columns.size()) return false;
    for (std::size_t i = 0; i < cols.size(); ++i)
      if (nameKey(cols[i]) != nameKey(t.columns[i].name)) return false;
  }
  return true;
}

void record(BuildReport& report, const std::string& dbName, const std::vector<StepResult>& steps) {
  bool any = false;
  for (const StepResult& s : steps)
    if (s.ran) {
      report.stepsRun.push_back(dbName + ": " + s.description);
      any = true;
    }
  (any ? report.upgraded : report.current).push_back(dbName);
}

bool serverDriveRegistered(Connection& db) {
  return !db.query("SELECT 1 FROM 基本情報 WHERE キー = 0 AND ServerDrive IS NOT NULL AND trim(ServerDrive) <> ''").empty();
}

void registerServerDrive(Connection& db, const fs::path& root) {
  // The login refuses a server whose drive is not registered; the value itself is not used.
  db.exec("INSERT INTO 基本情報 (キー, ServerDrive) VALUES (0, ?1) "
          "ON CONFLICT(キー) DO UPDATE SET ServerDrive = excluded.ServerDrive "
          "WHERE ServerDrive IS NULL OR trim(ServerDrive) = ''",
          {serverDriveOf(root)});
}

std::string trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  return s;
}

std::string administratorName(const BuildOptions& options) {
  const std::string user = trimmed(options.adminUser);
  if (user.empty()) throw std::invalid_argument("the administrator's login name is empty");
  std::size_t chars = 0;
  for (std::size_t pos = 0; pos < user.size(); ++chars) platform::text::nextCodePoint(user, pos);
  if (chars > 20) throw std::invalid_argument("a login name has at most 20 characters: " + user);
  return user;
}

// The server drive and the first administrator: read first, and written (in one transaction)
// only when something is missing. The password is asked for outside the transaction.
void ensureBasicInformation(Connection& db, const fs::path& root, const BuildOptions& options, BuildReport& report) {
  const std::string user = administratorName(options);
  const bool driveDue = !serverDriveRegistered(db);
  report.loginExists = !db.query("SELECT 1 FROM ログイン WHERE ユーザー名 = ?1", {user}).empty();
  std::optional<std::string> password;
  if (!report.loginExists && options.adminPassword) password = options.adminPassword();
  if (driveDue || password) {
    platform::db::Transaction tx = db.begin(platform::db::TxMode::Immediate);
    if (!serverDriveRegistered(db)) registerServerDrive(db, root);
    // Another run may have made the login since it was looked for: that one stays.
    if (password && !db.query("SELECT 1 FROM ログイン WHERE ユーザー名 = ?1", {user}).empty()) {
      report.loginExists = true;
    } else if (password) {
      // Both rights: project management (position 1) and master management (position 2).
      const std::string rights = "11" + std::string(18, ' ');
      db.exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２, 物件フォルダ) VALUES (?1, ?2, ?3, NULL)",
              {user, platform::crypto::hashPassword(platform::crypto::passwordAsStored(*password)), rights});
      report.loginCreated = true;
    }
    tx.commit();
  }
  report.logins = static_cast<int>(platform::db::asInt(db.query("SELECT count(*) FROM ログイン")[0][0]));
}

// An older version's template that exists must be one: a database file of no mark (another
// version's file) without a row; anything else of the name is not replaced.
void checkOldTemplate(const fs::path& file, int version) {
  const auto refuse = [&](const std::string& found) {
    throw platform::db::Error(platform::db::ErrorKind::DbUnavailable,
                              file.string() + " は Ver." + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                                  " の空の物件データベースではありません。" + found);
  };
  const std::optional<HeaderMark> h = readHeaderMark(file);
  if (!h) refuse("SQLite のデータベースファイルではありません。");
  if (h->applicationId != 0) refuse("印のあるデータベースです。");
  if (h->wal) refuse("WAL モードの SQLite データベースです。");
  Connection db = Connection::openReader(file);
  for (const std::string& t : db.tableNames())
    if (!db.query("SELECT 1 FROM " + platform::db::quotedIdentifier(t) + " LIMIT 1").empty()) refuse("表「" + t + "」に行があります。");
}

// Every database of the root that exists is checked before anything is written: a file that is
// not the database its name says stops the run with the root untouched.
void checkExistingDatabases(const fs::path& root) {
  std::error_code ec;
  for (const std::string& name : masterNames()) {
    const fs::path file = masterFile(root, name);
    if (fs::exists(file, ec)) checkDatabaseFile(file, name);
  }
  const fs::path tfile = templateFile(root);
  if (fs::exists(tfile, ec)) checkDatabaseFile(tfile, templateName(), true);
  for (int version : old_layout::versions()) {
    const fs::path file = old_layout::templateFile(root, version);
    if (fs::exists(file, ec)) checkOldTemplate(file, version);
  }
}

// The empty templates of the older versions: made when missing, and made again when they do
// not hold exactly the layout the export writes (they hold no data).
void buildOldTemplates(const fs::path& root, BuildReport& report) {
  for (int version : old_layout::versions()) {
    const std::string name = old_layout::templateDatabase(version);
    const fs::path file = old_layout::templateFile(root, version);
    const auto populate = [version](Connection& db) { old_layout::populateTemplate(db, version); };
    if (!fs::exists(file)) {
      buildNew(file, std::nullopt, populate);
      report.created.push_back(name);
      continue;
    }
    bool current = false;
    {
      Connection db = Connection::openReader(file);
      current = old_layout::matchesTemplate(db, version);
    }
    if (current) {
      report.current.push_back(name);
    } else {
      buildNew(file, std::nullopt, populate);
      report.upgraded.push_back(name);
      report.stepsRun.push_back(name + ": made again from the schema files");
    }
  }
}

}  // namespace

std::string serverDriveOf(const fs::path& root) {
  std::string s = fs::absolute(root).lexically_normal().string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

fs::path masterFile(const fs::path& root, std::string_view masterName) {
  return ServerRoot(root).native(ServerFolders::mstDir()) / platform::db::databaseFileName(databaseName(masterName));
}

fs::path templateFile(const fs::path& root) {
  return ServerRoot(root).native(ServerFolders::dbDir()) / platform::db::databaseFileName(databaseName(templateName()));
}

BuildReport buildServerRoot(const fs::path& root, const BuildOptions& options) {
  BuildReport report;
  administratorName(options);  // a bad name is refused before anything is written
  checkExistingDatabases(root);
  const ServerRoot serverRoot(root);
  createPrivateFolders(root);
  for (const std::string& f : ServerFolders::all()) createPrivateFolders(serverRoot.native(f));
  std::error_code ec;
  const bool newCatalogue = !fs::exists(serverRoot.catalogueFile(), ec);
  createPrivateFolders(serverRoot.catalogueFile().parent_path());
  Catalogue catalogue(serverRoot);
  if (newCatalogue) fs::permissions(serverRoot.catalogueFile(), static_cast<fs::perms>(kFileMode), fs::perm_options::replace);

  for (const std::string& name : masterNames()) {
    const std::string dbName = databaseName(name);
    const fs::path file = masterFile(root, name);
    if (fs::exists(file)) {
      Connection db = Connection::openFile(file, true);
      record(report, dbName, upgrade(db, name));
    } else {
      buildNew(file, std::string_view(name), [&](Connection& db) { populateMaster(db, name); });
      report.created.push_back(dbName);
    }
    if (name == "ＲＣ基本情報") {
      Connection db = Connection::openFile(file, true);
      ensureBasicInformation(db, root, options, report);
    }
    catalogue.attach(dbName, platform::db::FolderKind::Master, ServerFolders::mstDir());
  }

  const std::string templateDb = databaseName(templateName());
  const fs::path tfile = templateFile(root);
  if (fs::exists(tfile)) {
    // The template holds no data of the company, only the structure a new project is copied
    // from: when its upgrade steps do not bring it to the schema files, it is made again.
    bool current = false;
    {
      Connection db = Connection::openFile(tfile, true);
      if (!requireKind(db, templateName(), true).onlyTablesMissing) {
        record(report, templateDb, upgrade(db, templateName()));
        current = matchesSchema(db, templateName());
      }
    }
    if (!current) {
      buildNew(tfile, std::string_view(templateName()), populateTemplate);
      report.stepsRun.push_back(templateDb + ": made again from the schema files");
      if (std::find(report.upgraded.begin(), report.upgraded.end(), templateDb) == report.upgraded.end()) {
        report.current.erase(std::remove(report.current.begin(), report.current.end(), templateDb), report.current.end());
        report.upgraded.push_back(templateDb);
      }
    }
  } else {
    buildNew(tfile, std::string_view(templateName()), populateTemplate);
    report.created.push_back(templateDb);
  }
  buildOldTemplates(root, report);
  return report;
}

std::string createProjectFromTemplate(const fs::path& root, std::string_view name, std::string_view folder) {
  const std::string n(name);
  if (n.empty() || n.find_first_of("/\\:*?\"<>|") != std::string::npos || n == "." || n == ".." ||
      n.find('\0') != std::string::npos)
    throw std::invalid_argument("not a project name: " + n);
  const std::string f = folder.empty() ? ServerFolders::dataDir() : std::string(folder);
  const ServerRoot serverRoot(root);
  const std::string dbName = databaseName(n);
  const fs::path dir = serverRoot.native(f);
  const fs::path final = dir / platform::db::databaseFileName(dbName);
  Catalogue catalogue(serverRoot);
  if (catalogue.find(dbName) || fs::exists(final))
    throw platform::db::Error(platform::db::ErrorKind::AlreadyExists, dbName + " は既に存在します: " + final.string());
  createPrivateFolders(dir);
  const fs::path tmp = buildingName(final);
  removeFileSet(tmp);
  try {
    fs::copy_file(templateFile(root), tmp);
    fs::rename(tmp, final);
  } catch (...) {
    removeFileSet(tmp);
    throw;
  }
  catalogue.attach(dbName, platform::db::FolderKind::Current, f);
  return dbName;
}

}  // namespace estimator::data
