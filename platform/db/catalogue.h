#pragma once
// The catalogue of a server root: which databases are attached and from which file, and which
// processes hold connections to them (in place of the server's own catalogue). It lives in
// DID8SVRC\VIZ0\catalogue.db, outside every folder searched for "*.mdf".
//
// States of a database: attached (a row; opens succeed) -> detach -> detached (no row; the file
// may still be on disk, which is what the repair command looks for) -> attach -> attached.
// A row whose file is gone is "attached but missing": opens fail with DbUnavailable.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/server_root.h"

namespace platform::db {

// Folder kinds of attach and detach. 0: the user's current folder, 1: masters, 2: server work
// folder, 40: server archive work folder; 3 and 39: local work folders of one workstation, whose
// entries only that host sees (their folder is a native path of that host).
enum class FolderKind { Current = 0, Master = 1, ServerTemp = 2, LocalTemp = 3, LocalArchive = 39, ServerArchive = 40 };

struct CatalogueEntry {
  std::string name;
  std::string folder;  // backslash form relative to the server root, ending in "\"
  FolderKind kind;
  std::string host;    // set for the local kinds only
};

enum class AttachResult { Attached, AlreadyAttached };
enum class DetachResult { Detached, NotAttached, InUse, HotJournal };

// How attach checks a file before recording it. Open: the file is opened as for work (its
// schema read), which finds damage beyond the header. Header: the header and any journal a
// crash left, no more: for a file known to be a whole database, such as a copy made under a
// write lock of an attached database, or that database itself under a new name.
enum class AttachCheck { Open, Header };

// One database of a batch detach: its result, or the error that stopped its check (its row is
// back then).
struct DetachOutcome {
  std::string name;
  DetachResult result = DetachResult::NotAttached;
  std::string error;
  // The error is a right this user lacks (ErrorKind::NoRight: a file it may not open), in its words.
  bool noRight = false;
  bool detached() const { return error.empty() && (result == DetachResult::Detached || result == DetachResult::NotAttached); }
};

// One connection opened through a catalogue. A session is one process's: its host, its pid and
// the start of that process (so a pid taken again by a later process is not mistaken for it).
// On this host a session lives while its process runs; on another host while its heartbeat is
// recent.
struct SessionInfo {
  std::string db, user, host;
  long pid = 0;
  std::int64_t heartbeat = 0;  // seconds since the epoch
  bool stale = false;
  std::int64_t id = 0;
  std::string started;      // the process's boot and start time, "" in rows of older programs
  bool thisProcess = false;  // opened by the process that reads it
};

// What detach does while it waits for other connections to end.
struct WaitHooks {
  std::chrono::milliseconds timeout{20000};
  std::function<void()> letEventsThrough;  // called between polls; may be empty
};

// What a catalogue of the server engine works through (platform/db/postgres gives it, so that
// only what needs the server links its client library): a connection to the server's public
// schema, where the catalogue's tables lie, and the opening of one database's schema.
struct ServerLink {
  std::function<Connection()> catalogue;
  std::function<Connection(std::string_view dbName)> open;
  // The file-level operations, done by the server's own catalogue: attach imports the file into
  // the database's schema and catalogues it; detach exports the schema to the file (replacing
  // the one it was imported from) and drops it, waiting as hooks say for other sessions to leave;
  // shrink vacuums the schema's tables. Refused while empty.
  std::function<AttachResult(const CatalogueEntry& wanted, const std::filesystem::path& file)> attach;
  std::function<DetachResult(std::string_view dbName, const std::filesystem::path& file, const WaitHooks& hooks)> detach;
  std::function<void(std::string_view dbName)> shrink;
  // What the engine behind the hooks keeps for the program's other callers (the server's own
  // catalogue, on the catalogue's connection): platform/db/postgres reads it back
  // (serverCatalogueOf), so that the project operations use the same connection.
  std::shared_ptr<void> engine;
  // Where the files of attach and detach lie: the catalogue's folders below it, as below a server
  // root (the local kinds' folders are native paths of their host). Empty: no files, and attach
  // and detach are refused.
  std::filesystem::path files;
};

class Catalogue {
 public:
  // Opens (creating when needed) the catalogue of a server root. Throws Unreachable when the
  // root is not there.
  explicit Catalogue(ServerRoot root, std::string user = "", std::string host = "");
  // The catalogue of a server of the server engine: the same look-ups, opens and sessions, on
  // its tables public.vudadi_databases and public.vudadi_sessions. Attach, detach and shrink go
  // through the link's hooks to the server's own catalogue (postgres/server_catalogue.h), with
  // the files in the link's folder; root() is empty.
  Catalogue(ServerLink server, std::string user, std::string host = "");
  Catalogue(const Catalogue&) = delete;
  Catalogue& operator=(const Catalogue&) = delete;
  ~Catalogue();

  const ServerRoot& root() const { return root_; }
  // ServerLink::engine of a catalogue of the server engine; empty for a server root.
  const std::shared_ptr<void>& serverEngine() const { return server_.engine; }
  bool onServer() const { return static_cast<bool>(server_.open); }
  const std::string& host() const { return host_; }
  void setUser(std::string user) { user_ = std::move(user); }

  // Opens a catalogued database. DbUnavailable (naming the database and file) when it is not
  // catalogued, its file is gone, it is not a database, or it is being detached.
  Connection open(std::string_view dbName);

  // Records a database whose file lies in folder (backslash form). Refuses (Error
  // AlreadyExists) when the name is catalogued from another file, and DbUnavailable when the
  // file is missing, not a database, or has a hot journal.
  AttachResult attach(std::string_view dbName, FolderKind kind, std::string_view folder,
                      AttachCheck check = AttachCheck::Open);
  // Removes the row once no other live session holds the database; waits up to the hook's
  // timeout. InUse or HotJournal restore the row. Whether anyone holds the file is asked of its
  // lock alone: the database is not opened for work, so its schema is not read.
  DetachResult detach(std::string_view dbName, const WaitHooks& hooks = {});
  // The same for several databases, their rows removed in one commit: each then waits for its
  // own sessions (up to the hook's timeout each) and gets its row back when it is still in use
  // or its check fails. In the order of names.
  std::vector<DetachOutcome> detachAll(const std::vector<std::string>& dbNames, const WaitHooks& hooks = {});
  std::optional<CatalogueEntry> find(std::string_view dbName) const;
  std::vector<CatalogueEntry> entries() const;
  std::filesystem::path fileOf(const CatalogueEntry& e) const;

  // VACUUM; throws on failure.
  void shrink(std::string_view dbName);
  // Deletes stale session rows of a database (live connections are never cut).
  int removeStaleSessions(std::string_view dbName);
  // The same for every database of the root (the login sweeps what crashed programs left).
  int removeStaleSessions();
  std::vector<SessionInfo> sessions(std::string_view dbName) const;
  std::vector<SessionInfo> allSessions() const;
  // Whether the user (trimmed; compared as the text collation compares) has a live session on
  // the database; otherProcessesOnly leaves this process's own sessions out.
  bool userIsLive(std::string_view dbName, std::string_view user, bool otherProcessesOnly = false) const;
  // Marks this process's sessions alive (the program's timer calls it).
  void heartbeat();

  // Session bookkeeping of connections opened through open().
  std::int64_t addSession(std::string_view dbName);
  void removeSession(std::int64_t id);

  static constexpr std::int64_t kStaleSeconds = 120;

 private:
  bool sessionIsLive(const SessionInfo& s) const;
  std::vector<SessionInfo> readSessions(std::string_view where, const std::vector<Value>& args) const;
  std::int64_t insertSession(std::string_view dbName);
  // The wait of a detach whose row is removed: the entry's row is restored unless Detached.
  DetachResult waitUntilFree(const CatalogueEntry& entry, const WaitHooks& hooks);
  void restoreEntry(const CatalogueEntry& entry);
  // The name as the catalogue's rows hold it: on the server, its schema's name.
  std::string key(std::string_view dbName) const;
  void refuseOnServer(const char* what) const;
  // The server's hook, or a refusal naming what needs it.
  template <class Hook>
  const Hook& serverHook(const Hook& hook, const char* what) const;
  ServerRoot root_;
  ServerLink server_;
  std::string databases_ = "databases", sessions_ = "sessions";
  std::string user_, host_;
  mutable Connection cat_;
};

// This computer's host name.
std::string localHostName();

}  // namespace platform::db
