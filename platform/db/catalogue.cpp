#include "platform/db/catalogue.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <thread>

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
  heartbeat INTEGER NOT NULL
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

bool processAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

std::filesystem::path journalOf(const std::filesystem::path& file) { return file.string() + "-journal"; }

// Opens a database file once so that SQLite rolls back a journal left by a crash; true when no
// journal remains afterwards.
bool settleJournal(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::exists(journalOf(file), ec)) return true;
  Connection c = Connection::openFile(file, true);
  c.query("SELECT count(*) FROM sqlite_schema");
  c.close();
  return !std::filesystem::exists(journalOf(file), ec) || std::filesystem::file_size(journalOf(file), ec) == 0;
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
        std::filesystem::create_directories(root_.catalogueFile().parent_path());
        return Connection::openFile(root_.catalogueFile(), false);
      }()) {
  cat_.execScript(kSchema);
}

Catalogue::~Catalogue() = default;

std::optional<CatalogueEntry> Catalogue::find(std::string_view dbName) const {
  Rows r = cat_.query("SELECT name, folder, kind, host FROM databases WHERE name = ?1 AND (host = '' OR host = ?2)",
                      {std::string(dbName), host_});
  if (r.empty()) return std::nullopt;
  return CatalogueEntry{asText(r[0][0]), asText(r[0][1]), static_cast<FolderKind>(asInt(r[0][2])), asText(r[0][3])};
}

std::vector<CatalogueEntry> Catalogue::entries() const {
  std::vector<CatalogueEntry> out;
  for (auto row : cat_.query("SELECT name, folder, kind, host FROM databases WHERE host = '' OR host = ?1 ORDER BY name",
                             {host_}))
    out.push_back({asText(row[0]), asText(row[1]), static_cast<FolderKind>(asInt(row[2])), asText(row[3])});
  return out;
}

std::filesystem::path Catalogue::fileOf(const CatalogueEntry& e) const {
  const std::string file = databaseFileName(e.name);
  if (isLocalKind(e.kind)) {
    std::string f = e.folder;
    for (char& c : f)
      if (c == '\\') c = '/';
    return std::filesystem::path(f) / file;
  }
  return root_.native(e.folder) / file;
}

Connection Catalogue::open(std::string_view dbName) {
  std::filesystem::path file;
  std::int64_t sessionId = 0;
  {
    Transaction tx = cat_.begin(TxMode::Immediate);
    const auto entry = find(dbName);
    if (!entry)
      throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません", SQLITE_CANTOPEN);
    file = fileOf(*entry);
    cat_.exec("INSERT INTO sessions(db, user, host, pid, heartbeat) VALUES (?1, ?2, ?3, ?4, ?5)",
              {std::string(dbName), user_, host_, static_cast<std::int64_t>(::getpid()), now()});
    sessionId = cat_.lastInsertRowId();
    tx.commit();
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

AttachResult Catalogue::attach(std::string_view dbName, FolderKind kind, std::string_view folder) {
  const std::string f = normalisedFolder(folder);
  const CatalogueEntry wanted{std::string(dbName), f, kind, isLocalKind(kind) ? host_ : ""};
  const std::filesystem::path file = fileOf(wanted);
  // Checks the file before recording it: header, and no journal a crash left behind.
  Connection::openFile(file, true).close();
  if (!settleJournal(file))
    throw Error(ErrorKind::DbUnavailable, "ジャーナルが残っているためアタッチできません: " + file.string());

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
  if (s.host == host_) return processAlive(s.pid);
  return now() - s.heartbeat < kStaleSeconds;
}

std::vector<SessionInfo> Catalogue::sessions(std::string_view dbName) const {
  std::vector<SessionInfo> out;
  for (auto row : cat_.query("SELECT db, user, host, pid, heartbeat FROM sessions WHERE db = ?1 ORDER BY id",
                             {std::string(dbName)})) {
    SessionInfo s{asText(row[0]), asText(row[1]), asText(row[2]), static_cast<long>(asInt(row[3])), asInt(row[4]),
                  false};
    s.stale = !sessionIsLive(s);
    out.push_back(s);
  }
  return out;
}

int Catalogue::removeStaleSessions(std::string_view dbName) {
  int removed = 0;
  Transaction tx = cat_.begin(TxMode::Immediate);
  for (auto row : cat_.query("SELECT id, db, user, host, pid, heartbeat FROM sessions WHERE db = ?1",
                             {std::string(dbName)})) {
    SessionInfo s{asText(row[1]), asText(row[2]), asText(row[3]), static_cast<long>(asInt(row[4])), asInt(row[5]),
                  false};
    if (!sessionIsLive(s)) {
      cat_.exec("DELETE FROM sessions WHERE id = ?1", {asInt(row[0])});
      ++removed;
    }
  }
  tx.commit();
  return removed;
}

void Catalogue::heartbeat() {
  cat_.exec("UPDATE sessions SET heartbeat = ?1 WHERE host = ?2 AND pid = ?3",
            {now(), host_, static_cast<std::int64_t>(::getpid())});
}

std::int64_t Catalogue::addSession(std::string_view dbName) {
  cat_.exec("INSERT INTO sessions(db, user, host, pid, heartbeat) VALUES (?1, ?2, ?3, ?4, ?5)",
            {std::string(dbName), user_, host_, static_cast<std::int64_t>(::getpid()), now()});
  return cat_.lastInsertRowId();
}

void Catalogue::removeSession(std::int64_t id) { cat_.exec("DELETE FROM sessions WHERE id = ?1", {id}); }

DetachResult Catalogue::detach(std::string_view dbName, const WaitHooks& hooks) {
  std::optional<CatalogueEntry> entry;
  {
    // Removing the row first stops new opens while we wait for the last ones to end.
    Transaction tx = cat_.begin(TxMode::Immediate);
    entry = find(dbName);
    if (!entry) return DetachResult::NotAttached;
    cat_.exec("DELETE FROM databases WHERE name = ?1", {entry->name});
    tx.commit();
  }
  auto restore = [&] {
    cat_.exec("INSERT OR IGNORE INTO databases(name, folder, kind, host) VALUES (?1, ?2, ?3, ?4)",
              {entry->name, entry->folder, static_cast<std::int64_t>(entry->kind), entry->host});
  };
  const std::filesystem::path file = fileOf(*entry);
  const auto deadline = std::chrono::steady_clock::now() + hooks.timeout;
  for (;;) {
    removeStaleSessions(entry->name);
    bool othersLive = false;
    for (const SessionInfo& s : sessions(entry->name))
      if (!s.stale) othersLive = true;
    if (!othersLive) {
      std::error_code ec;
      if (!std::filesystem::exists(file, ec)) return DetachResult::Detached;  // attached but missing
      try {
        if (!settleJournal(file)) {
          restore();
          return DetachResult::HotJournal;
        }
        Connection probe = Connection::openFile(file, true);
        Transaction tx = probe.begin(TxMode::Exclusive);
        tx.rollback();
        return DetachResult::Detached;
      } catch (const Error& e) {
        if (e.kind() != ErrorKind::Busy) {
          restore();
          throw;
        }
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      restore();
      return DetachResult::InUse;
    }
    if (hooks.letEventsThrough) hooks.letEventsThrough();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void Catalogue::shrink(std::string_view dbName) {
  Connection c = open(dbName);
  c.exec("VACUUM");
}

}  // namespace platform::db
