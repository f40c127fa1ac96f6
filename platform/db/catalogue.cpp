#include "platform/db/catalogue.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "platform/db/dialect.h"
#include "platform/db/lock_probe.h"
#include "platform/db/sqlite/sqlite_engine.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {

constexpr std::string_view kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS databases (
  name   TEXT COLLATE jtext PRIMARY KEY,
  folder TEXT NOT NULL,
  kind   INTEGER NOT NULL,
  host   TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS sessions (
  id        INTEGER PRIMARY KEY AUTOINCREMENT,
  db        TEXT COLLATE jtext NOT NULL,
  user      TEXT NOT NULL DEFAULT '',
  host      TEXT NOT NULL,
  pid       INTEGER NOT NULL,
  heartbeat INTEGER NOT NULL,
  started   TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS sessions_db ON sessions(db);
)SQL";

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

bool isLocalKind(FolderKind k) { return k == FolderKind::LocalTemp || k == FolderKind::LocalArchive; }

std::string normalisedFolder(std::string_view folder) {
  std::string f(folder);
  for (char& c : f)
    if (c == '/') c = '\\';
  if (f.empty() || f.back() != '\\') f += '\\';
  return f;
}

// The start of a process as the kernel tells it: the boot and the start time in clock ticks
// since that boot. With the pid it names one process; a pid taken again by a later process, or
// after a reboot, gives another text. "" when it cannot be read (the process is gone).
std::string processStart(long pid) {
  static const std::string boot = [] {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    std::getline(in, id);
    return id;
  }();
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return {};
  // The command name (field 2) is in parentheses and may hold blanks: count after its end.
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return {};
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int n = 3; n <= 22 && fields >> field; ++n)
    if (n == 22) return boot + "/" + field;
  return {};
}

// This process's start, read once per process (a forked child reads its own).
std::string thisProcessStart() {
  static thread_local long pid = 0;
  static thread_local std::string start;
  if (pid != static_cast<long>(::getpid())) {
    pid = static_cast<long>(::getpid());
    start = processStart(pid);
  }
  return start;
}

// A process of this host is alive when its pid runs and, where the session recorded it, it is
// still the process that started then.
bool processAlive(long pid, const std::string& started) {
  if (pid <= 0) return false;
  if (!(::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM)) return false;
  if (started.empty()) return true;  // a row of an older program: the pid is all there is
  return processStart(pid) == started;
}

std::filesystem::path journalOf(const std::filesystem::path& file) { return file.string() + "-journal"; }

// Whether a rollback journal beside the file is one SQLite would play back, judged as SQLite
// judges it apart from the lock (the caller holds the write lock): the journal exists and is not
// empty, its header is not zeroed (SQLite tests the first byte: a header that was zeroed, or
// never written before a kill, holds nothing to play back), and the database file itself is not
// empty.
bool journalIsHot(const std::filesystem::path& file) {
  std::error_code ec;
  const auto journal = journalOf(file);
  const auto size = std::filesystem::file_size(journal, ec);
  if (ec || size == 0) return false;
  const auto dbSize = std::filesystem::file_size(file, ec);
  if (ec || dbSize == 0) return false;
  std::ifstream in(journal, std::ios::binary);
  char first = 0;
  return in.get(first) && first != 0;
}

// Lets SQLite settle a journal that a crash left beside a database file: taking the write lock
// makes SQLite play back a hot journal (a writer still at work would hold the lock, so nobody's
// transaction is cut). A journal SQLite would ignore (empty or with a zeroed header) is removed
// while the lock is held, as the next write would. True when no hot journal remains; Busy when
// another connection keeps writing past `wait`.
bool settleJournal(const std::filesystem::path& file, std::chrono::milliseconds wait) {
  std::error_code ec;
  if (!std::filesystem::exists(journalOf(file), ec)) return true;
  FileLock lock = FileLock::take(file, FileLockMode::Write, wait);
  if (std::filesystem::exists(journalOf(file), ec) && !journalIsHot(file)) std::filesystem::remove(journalOf(file), ec);
  const bool hot = std::filesystem::exists(journalOf(file), ec) && journalIsHot(file);
  lock.release();
  return !hot;
}

bool isNoRight(const std::exception& e) {
  const auto* db = dynamic_cast<const Error*>(&e);
  return db && db->kind() == ErrorKind::NoRight;
}

constexpr std::chrono::milliseconds kAttachWait{kBusyTimeoutMilliseconds};
// How long one look at a detached file's lock waits before the detach loop looks at the sessions
// again (and lets the screen's events through).
constexpr std::chrono::milliseconds kDetachPoll{100};

std::string trimmedKey(std::string_view user) {
  while (!user.empty() && user.front() == ' ') user.remove_prefix(1);
  while (!user.empty() && user.back() == ' ') user.remove_suffix(1);
  return text::collationKey(user);
}

}  // namespace

std::string localHostName() {
  char buf[256] = {};
  if (::gethostname(buf, sizeof buf - 1) != 0) return "localhost";
  return buf;
}

Catalogue::Catalogue(ServerRoot root, std::string user, std::string host)
    : root_(std::move(root)), user_(std::move(user)), host_(host.empty() ? localHostName() : std::move(host)),
      cat_([this] {
        if (!root_.reachable())
          throw Error(ErrorKind::Unreachable, "サーバーに接続できません: " + root_.path().string());
        files::disk::makeFolders(root_.catalogueFile().parent_path());
        return Connection::openFile(root_.catalogueFile(), false);
      }()) {
  cat_.execScript(kSchema);
  if (!cat_.columnExists("sessions", "started")) {
    // A catalogue of an older program: sessions learn the start of their process.
    Transaction tx = cat_.begin(TxMode::Immediate);
    if (!cat_.columnExists("sessions", "started"))
      cat_.exec("ALTER TABLE sessions ADD COLUMN started TEXT NOT NULL DEFAULT ''");
    tx.commit();
  }
}

Catalogue::Catalogue(ServerLink server, std::string user, std::string host)
    : root_(std::filesystem::path()), server_(std::move(server)), databases_("public.vudadi_databases"),
      sessions_("public.vudadi_sessions"), user_(std::move(user)),
      host_(host.empty() ? localHostName() : std::move(host)), cat_(server_.catalogue()) {}

Catalogue::~Catalogue() = default;

std::string Catalogue::key(std::string_view dbName) const {
  return onServer() ? serverSchemaName(dbName) : std::string(dbName);
}

void Catalogue::refuseOnServer(const char* what) const {
  if (onServer())
    throw Error(ErrorKind::Sql, std::string(what) + " is done by the server's own catalogue on the server engine");
}

std::optional<CatalogueEntry> Catalogue::find(std::string_view dbName) const {
  Rows r = cat_.query("SELECT name, folder, kind, host FROM " + databases_ + " WHERE name = ?1 AND (host = '' OR host = ?2)",
                      {key(dbName), host_});
  if (r.empty()) return std::nullopt;
  return CatalogueEntry{asText(r[0][0]), asText(r[0][1]), static_cast<FolderKind>(asInt(r[0][2])), asText(r[0][3])};
}

std::vector<CatalogueEntry> Catalogue::entries() const {
  std::vector<CatalogueEntry> out;
  for (auto row : cat_.query("SELECT name, folder, kind, host FROM " + databases_ + " WHERE host = '' OR host = ?1 ORDER BY name",
                             {host_}))
    out.push_back({asText(row[0]), asText(row[1]), static_cast<FolderKind>(asInt(row[2])), asText(row[3])});
  return out;
}

template <class Hook>
const Hook& Catalogue::serverHook(const Hook& hook, const char* what) const {
  if (!hook) throw Error(ErrorKind::Sql, std::string(what) + " is not offered by this catalogue of the server engine");
  if (std::string(what) != "shrink" && server_.files.empty())
    throw Error(ErrorKind::Sql, std::string(what) + " needs the folder of the server's files on the server engine");
  return hook;
}

std::filesystem::path Catalogue::fileOf(const CatalogueEntry& e) const {
  if (onServer() && server_.files.empty()) refuseOnServer("a database's file");
  const std::string file = databaseFileName(e.name);
  if (isLocalKind(e.kind)) {
    std::string f = e.folder;
    for (char& c : f)
      if (c == '\\') c = '/';
    return std::filesystem::path(f) / file;
  }
  return (onServer() ? ServerRoot(server_.files) : root_).native(e.folder) / file;
}

Connection Catalogue::open(std::string_view dbName) {
  std::filesystem::path file;
  std::int64_t sessionId = 0;
  {
    Transaction tx = cat_.begin(TxMode::Immediate);
    const auto entry = find(dbName);
    if (!entry)
      throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません", SQLITE_CANTOPEN);
    if (!onServer()) file = fileOf(*entry);
    sessionId = insertSession(dbName);
    tx.commit();
  }
  if (onServer()) {
    try {
      Connection c = server_.open(dbName);
      c.catalogue_ = this;
      c.sessionId_ = sessionId;
      c.sessionGuard_ = std::shared_ptr<void>(nullptr, [reopen = server_.catalogue, table = sessions_, sessionId](void*) {
        try {
          reopen().exec("DELETE FROM " + table + " WHERE id = ?1", {sessionId});
        } catch (...) {
          // As on a server root: a row left behind turns stale and is swept.
        }
      });
      return c;
    } catch (...) {
      removeSession(sessionId);
      throw;
    }
  }
  try {
    Connection c = Connection::openFile(file, true);
    c.catalogue_ = this;
    c.sessionId_ = sessionId;
    // The session row goes with the connection, even if this catalogue object is gone by then.
    const std::filesystem::path catFile = root_.catalogueFile();
    c.sessionGuard_ = std::shared_ptr<void>(nullptr, [catFile, sessionId](void*) {
      try {
        Connection cat = Connection::openFile(catFile, true);
        cat.exec("DELETE FROM sessions WHERE id = ?1", {sessionId});
      } catch (...) {
        // A session row left behind turns stale and is swept by the next detach.
      }
    });
    return c;
  } catch (...) {
    removeSession(sessionId);
    throw;
  }
}

AttachResult Catalogue::attach(std::string_view dbName, FolderKind kind, std::string_view folder, AttachCheck check) {
  if (onServer()) serverHook(server_.attach, "attach");
  const std::string f = normalisedFolder(folder);
  const CatalogueEntry wanted{std::string(dbName), f, kind, isLocalKind(kind) ? host_ : ""};
  const std::filesystem::path file = fileOf(wanted);
  // Checks the file before recording it: header (or the whole opening), and no journal a crash
  // left behind.
  if (check == AttachCheck::Open) {
    Connection::openFile(file, true).close();
  } else {
    if (const std::optional<Error> refused = sqlite::noRightToOpen(file)) throw *refused;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
      throw Error(ErrorKind::DbUnavailable, "データベースファイルが見つかりません: " + file.string(), SQLITE_CANTOPEN);
    if (!hasDatabaseHeader(file))
      throw Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
  }
  if (!settleJournal(file, kAttachWait))
    throw Error(ErrorKind::DbUnavailable, "ジャーナルが残っているためアタッチできません: " + file.string());
  // The file checked as on a server root, the server's catalogue imports it and records it in
  // one transaction.
  if (onServer()) return server_.attach(wanted, file);

  Transaction tx = cat_.begin(TxMode::Immediate);
  if (const auto existing = find(dbName)) {
    if (fileOf(*existing) == file) return AttachResult::AlreadyAttached;
    throw Error(ErrorKind::AlreadyExists,
                std::string(dbName) + " は別のファイルからアタッチされています: " + fileOf(*existing).string());
  }
  cat_.exec("INSERT INTO databases(name, folder, kind, host) VALUES (?1, ?2, ?3, ?4)",
            {wanted.name, wanted.folder, static_cast<std::int64_t>(kind), wanted.host});
  tx.commit();
  return AttachResult::Attached;
}

bool Catalogue::sessionIsLive(const SessionInfo& s) const {
  if (s.host == host_) return processAlive(s.pid, s.started);
  return now() - s.heartbeat < kStaleSeconds;
}

std::vector<SessionInfo> Catalogue::readSessions(std::string_view where, const std::vector<Value>& args) const {
  std::vector<SessionInfo> out;
  for (auto row : cat_.query("SELECT id, db, \"user\", host, pid, heartbeat, started FROM " + sessions_ + " " + std::string(where) +
                                 " ORDER BY id",
                             args)) {
    SessionInfo s;
    s.db = asText(row[1]);
    s.user = asText(row[2]);
    s.host = asText(row[3]);
    s.pid = static_cast<long>(asInt(row[4]));
    s.heartbeat = asInt(row[5]);
    s.id = asInt(row[0]);
    s.started = asText(row[6]);
    s.thisProcess = s.host == host_ && s.pid == static_cast<long>(::getpid()) && s.started == thisProcessStart();
    s.stale = !sessionIsLive(s);
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<SessionInfo> Catalogue::sessions(std::string_view dbName) const {
  return readSessions("WHERE db = ?1", {key(dbName)});
}

std::vector<SessionInfo> Catalogue::allSessions() const { return readSessions("", {}); }

bool Catalogue::userIsLive(std::string_view dbName, std::string_view user, bool otherProcessesOnly) const {
  const std::string key = trimmedKey(user);
  for (const SessionInfo& s : sessions(dbName))
    if (!s.stale && !(otherProcessesOnly && s.thisProcess) && trimmedKey(s.user) == key) return true;
  return false;
}

int Catalogue::removeStaleSessions(std::string_view dbName) {
  Transaction tx = cat_.begin(TxMode::Immediate);
  int removed = 0;
  for (const SessionInfo& s : sessions(dbName))
    if (s.stale) {
      cat_.exec("DELETE FROM " + sessions_ + " WHERE id = ?1", {s.id});
      ++removed;
    }
  tx.commit();
  return removed;
}

int Catalogue::removeStaleSessions() {
  Transaction tx = cat_.begin(TxMode::Immediate);
  int removed = 0;
  for (const SessionInfo& s : allSessions())
    if (s.stale) {
      cat_.exec("DELETE FROM " + sessions_ + " WHERE id = ?1", {s.id});
      ++removed;
    }
  tx.commit();
  return removed;
}

void Catalogue::heartbeat() {
  cat_.exec("UPDATE " + sessions_ + " SET heartbeat = ?1 WHERE host = ?2 AND pid = ?3 AND started = ?4",
            {now(), host_, static_cast<std::int64_t>(::getpid()), thisProcessStart()});
}

std::int64_t Catalogue::insertSession(std::string_view dbName) {
  if (onServer()) {
    // The server gives no last row id back: the session names its own, at random.
    // Drawn afresh in a forked child, whose copy of the draw would repeat its parent's ids.
    static thread_local std::mt19937_64 draw{std::random_device{}()};
    static thread_local pid_t drawnFor = ::getpid();
    if (drawnFor != ::getpid()) {
      draw.seed(std::random_device{}());
      drawnFor = ::getpid();
    }
    const std::int64_t id = static_cast<std::int64_t>(draw() >> 1) + 1;
    cat_.exec("INSERT INTO " + sessions_ + " (id, db, \"user\", host, pid, heartbeat, started) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
              {id, key(dbName), user_, host_, static_cast<std::int64_t>(::getpid()), now(), thisProcessStart()});
    return id;
  }
  cat_.exec("INSERT INTO sessions(db, \"user\", host, pid, heartbeat, started) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
            {std::string(dbName), user_, host_, static_cast<std::int64_t>(::getpid()), now(), thisProcessStart()});
  return cat_.lastInsertRowId();
}

std::int64_t Catalogue::addSession(std::string_view dbName) { return insertSession(dbName); }

void Catalogue::removeSession(std::int64_t id) { cat_.exec("DELETE FROM " + sessions_ + " WHERE id = ?1", {id}); }

DetachResult Catalogue::detach(std::string_view dbName, const WaitHooks& hooks) {
  if (onServer()) {
    const auto& detachOnServer = serverHook(server_.detach, "detach");
    const auto entry = find(dbName);
    if (!entry) return DetachResult::NotAttached;
    // The server's rows hold schema names (folded, a long one cut): the file takes the
    // database's own name, as it was attached.
    CatalogueEntry named = *entry;
    named.name = std::string(dbName);
    return detachOnServer(dbName, fileOf(named), hooks);
  }
  std::optional<CatalogueEntry> entry;
  {
    // Removing the row first stops new opens while we wait for the last ones to end.
    Transaction tx = cat_.begin(TxMode::Immediate);
    entry = find(dbName);
    if (!entry) return DetachResult::NotAttached;
    cat_.exec("DELETE FROM databases WHERE name = ?1", {entry->name});
    tx.commit();
  }
  try {
    return waitUntilFree(*entry, hooks);
  } catch (...) {
    restoreEntry(*entry);
    throw;
  }
}

std::vector<DetachOutcome> Catalogue::detachAll(const std::vector<std::string>& dbNames, const WaitHooks& hooks) {
  std::vector<DetachOutcome> out;
  if (onServer()) {
    // Each database's export and drop is a transaction of its own on the server.
    serverHook(server_.detach, "detach");
    for (const std::string& name : dbNames) {
      DetachOutcome o;
      o.name = name;
      try {
        o.result = detach(name, hooks);
      } catch (const std::exception& e) {
        o.error = e.what();
        o.noRight = isNoRight(e);
      }
      out.push_back(std::move(o));
    }
    return out;
  }
  std::vector<std::optional<CatalogueEntry>> entries;
  {
    // Every row in one commit: a batch costs one write of the catalogue, not one per database.
    Transaction tx = cat_.begin(TxMode::Immediate);
    for (const std::string& name : dbNames) {
      entries.push_back(find(name));
      if (entries.back()) cat_.exec("DELETE FROM databases WHERE name = ?1", {entries.back()->name});
    }
    tx.commit();
  }
  for (std::size_t i = 0; i < dbNames.size(); ++i) {
    DetachOutcome o;
    o.name = dbNames[i];
    if (entries[i]) {
      try {
        o.result = waitUntilFree(*entries[i], hooks);
      } catch (const std::exception& e) {
        o.error = e.what();
        o.noRight = isNoRight(e);
        try {
          restoreEntry(*entries[i]);
        } catch (const std::exception& again) {
          o.error += std::string("\n") + again.what();
        }
      }
    }
    out.push_back(std::move(o));
  }
  return out;
}

void Catalogue::restoreEntry(const CatalogueEntry& entry) {
  cat_.exec("INSERT OR IGNORE INTO databases(name, folder, kind, host) VALUES (?1, ?2, ?3, ?4)",
            {entry.name, entry.folder, static_cast<std::int64_t>(entry.kind), entry.host});
}

DetachResult Catalogue::waitUntilFree(const CatalogueEntry& entry, const WaitHooks& hooks) {
  const std::filesystem::path file = fileOf(entry);
  const auto deadline = std::chrono::steady_clock::now() + hooks.timeout;
  for (;;) {
    removeStaleSessions(entry.name);
    bool othersLive = false;
    for (const SessionInfo& s : sessions(entry.name))
      if (!s.stale) othersLive = true;
    if (!othersLive) {
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) return DetachResult::Detached;  // attached but missing
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      const auto wait = std::clamp(left, std::chrono::milliseconds(0), kDetachPoll);
      try {
        if (!settleJournal(file, wait)) {
          restoreEntry(entry);
          return DetachResult::HotJournal;
        }
        // Nobody holds the file when its exclusive lock can be had; nothing is read but its header.
        FileLock::take(file, FileLockMode::Exclusive, wait).release();
        return DetachResult::Detached;
      } catch (const Error& e) {
        if (e.kind() != ErrorKind::Busy) throw;
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      restoreEntry(entry);
      return DetachResult::InUse;
    }
    if (hooks.letEventsThrough) hooks.letEventsThrough();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void Catalogue::shrink(std::string_view dbName) {
  if (onServer()) {
    const auto& shrinkOnServer = serverHook(server_.shrink, "shrink");
    if (!find(dbName))
      throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません", SQLITE_CANTOPEN);
    return shrinkOnServer(dbName);
  }
  Connection c = open(dbName);
  c.exec("VACUUM");
}

}  // namespace platform::db
