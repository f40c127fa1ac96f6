#include "platform/db/sqlite/sqlite_engine.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/collation/collation.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/sqlite/shared_vfs.h"
#include "platform/files/disk/file_error.h"
#include "platform/files/disk/file_identity.h"
#include "platform/files/disk/shared_rights.h"
#include "platform/text/width.h"

namespace platform::db {

// The engine keeps a count of the memory it holds behind one lock for the whole process, which
// the layer never reads: with it, connections that sort or group on several threads at once wait
// on that lock for most of their time. It is turned off once, before the engine starts.
void startEngine() {
  static const bool started = [] {
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    return sqlite3_initialize() == SQLITE_OK;
  }();
  (void)started;
}

namespace sqlite {

namespace {

ErrorKind kindOf(int rc, const std::string& msg) {
  switch (rc & 0xff) {
    case SQLITE_CONSTRAINT: return ErrorKind::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return ErrorKind::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_CORRUPT: return ErrorKind::DbUnavailable;
    case SQLITE_MISUSE: return ErrorKind::Closed;
    default: break;
  }
  if (msg.find("already exists") != std::string::npos) return ErrorKind::AlreadyExists;
  if (msg.rfind("no such table", 0) == 0) return ErrorKind::NoTable;
  return ErrorKind::Sql;
}

// Whether a file starts with the SQLite header. Read through the engine's own file layer, not a
// stream of ours: POSIX locks belong to the process and the file, so closing any descriptor of the
// file would silently drop every lock another connection of this process holds on it. The
// engine's close keeps the descriptor open while such locks remain.
bool looksLikeDatabase(const std::filesystem::path& file) {
  sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
  if (!vfs) return false;
  std::vector<std::max_align_t> storage((static_cast<std::size_t>(vfs->szOsFile) + sizeof(std::max_align_t) - 1) /
                                        sizeof(std::max_align_t));
  auto* handle = reinterpret_cast<sqlite3_file*>(storage.data());
  handle->pMethods = nullptr;
  int opened = 0;
  const int rc = vfs->xOpen(vfs, file.c_str(), handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &opened);
  char head[16] = {};
  const bool read = rc == SQLITE_OK && handle->pMethods &&
                    handle->pMethods->xRead(handle, head, sizeof head, 0) == SQLITE_OK;
  if (handle->pMethods) handle->pMethods->xClose(handle);
  return read && std::memcmp(head, "SQLite format 3\0", 16) == 0;
}

bool isRightRefused(int err) { return err == EACCES || err == EPERM; }

// Whether this user may not read the file (or, with W_OK, write it): its own rights or a folder
// on the way to it refuse it. A file that is not there is no refusal.
bool refusedTo(const std::filesystem::path& file, int how) {
  return ::faccessat(AT_FDCWD, file.c_str(), how, AT_EACCESS) != 0 && isRightRefused(errno);
}

// A database file this user may not open for want of a right, said in the user's words and naming
// it, as a refused write is: never as one missing, damaged or to be repaired.
Error noRight(const std::filesystem::path& file, int rc) {
  return Error(ErrorKind::NoRight, files::disk::fileErrorText(std::error_code(EACCES, std::generic_category()), file), rc);
}

// How a column's declared type shapes the values read from it. Worked out once per column of a
// statement: a query reads thousands of values of the same few columns.
struct ColumnShape {
  bool money = false;     // MONEY / SMALLMONEY: numbers are Currency
  int width = 0;          // CHAR(n) / NCHAR(n): texts are padded to n
  bool national = false;  // NCHAR counts characters, CHAR counts bytes
};

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != prefix[i]) return false;
  }
  return true;
}

ColumnShape shapeOf(const char* declType) {
  ColumnShape shape;
  if (!declType) return shape;
  const std::string_view t(declType);
  shape.money = startsWithNoCase(t, "MONEY") || startsWithNoCase(t, "SMALLMONEY");
  std::size_t p = 0;
  if (startsWithNoCase(t, "NCHAR(")) {
    p = 6;
    shape.national = true;
  } else if (startsWithNoCase(t, "CHAR(")) {
    p = 5;
  }
  if (p > 0) shape.width = std::atoi(declType + p);
  return shape;
}

// Width of a text in the fixed-width byte form of the original data (half-width 1, else 2).
int byteWidth(const std::string& s) {
  int w = 0;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    if (len == 1) {
      w += 1;
    } else if (len == 3 && c == 0xEF) {
      // U+FF61..U+FF9F, half-width katakana, is one byte wide.
      const unsigned cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
      w += (cp >= 0xFF61 && cp <= 0xFF9F) ? 1 : 2;
    } else {
      w += 2;
    }
    i += len;
  }
  return w;
}

int charCount(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

Value readColumn(sqlite3_stmt* st, int i, const ColumnShape& shape) {
  // The cell is looked up once under the connection's mutex and its type and value read off it
  // without taking the mutex again for each (a statement is stepped and read by one thread): the
  // locking was a tenth of a large read's time.
  sqlite3_value* cell = sqlite3_column_value(st, i);
  switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL: return Null{};
    case SQLITE_INTEGER: {
      const std::int64_t v = sqlite3_value_int64(cell);
      if (shape.money) return Currency::fromInt(v);
      return v;
    }
    case SQLITE_FLOAT: {
      const double d = sqlite3_value_double(cell);
      if (shape.money) return Currency::fromDouble(d);
      return d;
    }
    default: {
      const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
      std::string s(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(cell)));
      if (shape.width > 0) {
        const int have = shape.national ? charCount(s) : byteWidth(s);
        if (have < shape.width) s.append(static_cast<std::size_t>(shape.width - have), ' ');
      }
      return s;
    }
  }
}

Value readColumn(sqlite3_stmt* st, int i) { return readColumn(st, i, shapeOf(sqlite3_column_decltype(st, i))); }

}  // namespace

std::optional<Error> noRightToOpen(const std::filesystem::path& file) {
  // A folder on the way that refuses the user, or a file the user may not read; what stands at
  // the name and is no file (a folder, another user's too) is no database, said as such.
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 ? !isRightRefused(errno) : !S_ISREG(st.st_mode) || !refusedTo(file, R_OK))
    return std::nullopt;
  return noRight(file, SQLITE_CANTOPEN);
}

std::optional<std::string> noRightText(sqlite3* db, int rc, const std::filesystem::path& file) {
  if (!db) return std::nullopt;
  // A file the engine could not open for want of a right: a database of the connection, or the
  // journal a write of another user left beside one, said as that database (the journal is its).
  // A connection that reads only meets such a journal as one it may not play back.
  const bool cannotOpen = (rc & 0xff) == SQLITE_CANTOPEN && isRightRefused(sqlite3_system_errno(db));
  if (cannotOpen || rc == SQLITE_READONLY_ROLLBACK) {
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
      const char* name = sqlite3_db_filename(db, schema);
      if (!name || !*name) continue;
      const std::filesystem::path database(name);
      if (refusedTo(database, R_OK) || refusedTo(database.string() + "-journal", R_OK | W_OK))
        return files::disk::fileErrorText(std::error_code(EACCES, std::generic_category()), database);
    }
    if (!cannotOpen || file.empty()) return std::nullopt;
    return files::disk::fileErrorText(std::error_code(EACCES, std::generic_category()), file);
  }
  if ((rc & 0xff) != SQLITE_READONLY || rc == SQLITE_READONLY_DBMOVED) return std::nullopt;
  const bool folder = rc == SQLITE_READONLY_DIRECTORY;
  for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
    const char* name = sqlite3_db_filename(db, schema);
    // The folder's refusal comes on a file opened to write.
    if (!name || !*name || (!folder && sqlite3_db_readonly(db, schema) != 1)) continue;
    const std::filesystem::path file(name);
    const std::filesystem::path about = folder ? file.parent_path() / "" : file;
    if (::faccessat(AT_FDCWD, about.c_str(), W_OK, AT_EACCESS) == 0) continue;
    const int err = errno == EROFS ? EROFS : EACCES;
    return files::disk::fileErrorText(std::error_code(err, std::generic_category()), about);
  }
  return std::nullopt;
}

namespace {

[[noreturn]] void throwEngineError(sqlite3* db, int rc, const std::string& context) {
  if (const std::optional<std::string> text = noRightText(db, rc)) throw Error(ErrorKind::NoRight, *text, rc);
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const ErrorKind kind = kindOf(rc, msg);
  if (!context.empty()) msg += " (" + context + ")";
  throw Error(kind, msg, rc);
}

class SqliteStatement final : public EngineStatement {
 public:
  SqliteStatement(sqlite3* db, sqlite3_stmt* st, std::string file) : db_(db), st_(st), file_(std::move(file)) {}
  ~SqliteStatement() override { sqlite3_finalize(st_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void bind(int n, const Value& v) override {
    dropKept();
    bindValue(n, v, SQLITE_TRANSIENT);
  }

  void bindAll(const Value* args, std::size_t count) override {
    dropKept();
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    for (std::size_t i = 0; i < count; ++i) bind(static_cast<int>(i + 1), args[i]);
  }

  void execute(const std::shared_ptr<const RowLabel>&) override {
    dropKept();
    while (stepOnce()) {
    }
    sqlite3_reset(st_);
  }

  void executeWith(const Value* args, std::size_t count, const std::shared_ptr<const RowLabel>& label) override {
    sqlite3_reset(st_);
    if (count == static_cast<std::size_t>(sqlite3_bind_parameter_count(st_))) {
      // The writers insert row after row that mostly repeat the row before (the same mark,
      // line and codes): the statement keeps its own copy of the values it last bound and binds
      // again only those that differ. The texts are bound from that copy, which lives as long
      // as the statement; to every other call the bindings are as cleared.
      if (!kept_) {
        sqlite3_clear_bindings(st_);
        keptValues_.assign(count, Value());
        kept_ = true;
      }
      try {
        for (std::size_t i = 0; i < count; ++i) {
          if (sameBinding(keptValues_[i], args[i])) continue;
          keptValues_[i] = args[i];
          bindValue(static_cast<int>(i + 1), keptValues_[i], SQLITE_STATIC);
        }
      } catch (...) {
        dropKept();
        throw;
      }
    } else {
      dropKept();
      sqlite3_clear_bindings(st_);
      for (std::size_t i = 0; i < count; ++i) bindValue(static_cast<int>(i + 1), args[i], SQLITE_TRANSIENT);
    }
    // Whatever happens, the statement is left reset (its read lock not held on), and bindings
    // that are no copy of the statement's own do not outlive the call.
    struct Finish {
      SqliteStatement* s;
      ~Finish() {
        sqlite3_reset(s->st_);
        if (!s->kept_) sqlite3_clear_bindings(s->st_);
      }
    } finish{this};
    if (!label) {
      while (stepOnce()) {
      }
      return;
    }
    try {
      while (stepOnce()) {
      }
    } catch (const Error& e) {
      throw rowError(e, label.get(), std::vector<Value>(args, args + count));
    }
  }

  bool step() override {
    dropKept();
    return stepOnce();
  }

  Value column(int pos) const override { return readColumn(st_, pos); }
  int columnCount() override { return sqlite3_column_count(st_); }
  std::string columnName(int pos) override {
    const char* n = sqlite3_column_name(st_, pos);
    return text::fullAsciiToHalf(n ? n : "");
  }

  Rows noRows() override {
    Rows rows;
    const int nc = columnCount();
    std::vector<std::string> columns, types;
    for (int i = 0; i < nc; ++i) {
      columns.push_back(columnName(i));
      const char* d = sqlite3_column_decltype(st_, i);
      types.push_back(d ? d : "");
    }
    RowsAccess::setColumns(rows, std::move(columns), std::move(types));
    return rows;
  }

  bool fetchSome(Rows& rows, std::size_t most) override {
    const int nc = columnCount();
    if (RowsAccess::blank(rows)) {
      rows = noRows();
    } else if (RowsAccess::columnCount(rows) != static_cast<std::size_t>(nc)) {
      sqlite3_reset(st_);
      throw Error(ErrorKind::Sql, "the statement's columns differ from the rows it adds to");
    }
    std::vector<ColumnShape> shapes;
    shapes.reserve(static_cast<std::size_t>(nc));
    for (int i = 0; i < nc; ++i) shapes.push_back(shapeOf(sqlite3_column_decltype(st_, i)));
    for (std::size_t n = 0; n < most; ++n) {
      if (!step()) {
        sqlite3_reset(st_);
        return false;
      }
      auto& chunk = RowsAccess::chunkForNextRow(rows);
      for (int i = 0; i < nc; ++i) chunk.push_back(readColumn(st_, i, shapes[static_cast<std::size_t>(i)]));
      RowsAccess::endRow(rows);
    }
    return true;
  }

  std::size_t forEach(const std::function<bool(const RowView&)>& fn) override {
    // The statement is reset however the loop ends, so that its read lock is not held on.
    struct Reset {
      SqliteStatement* s;
      ~Reset() {
        sqlite3_reset(s->st_);
        s->shapes_.clear();
      }
    } reset{this};
    const int nc = columnCount();
    std::vector<std::string> columns, keys;
    shapes_.clear();
    for (int i = 0; i < nc; ++i) {
      columns.push_back(columnName(i));
      keys.push_back(columnKey(columns.back()));
      shapes_.push_back(shapeOf(sqlite3_column_decltype(st_, i)));
    }
    const RowView row = viewOf(&columns, &keys);
    std::size_t seen = 0;
    while (step()) {
      ++seen;
      if (!fn(row)) break;
    }
    return seen;
  }

  std::size_t copyRows(EngineStatement& target, const std::shared_ptr<const RowLabel>&) override {
    auto* insert = dynamic_cast<SqliteStatement*>(&target);
    if (!insert) throw Error(ErrorKind::Sql, "rows are copied within one engine");
    dropKept();
    insert->dropKept();
    struct Reset {
      sqlite3_stmt* st;
      ~Reset() { sqlite3_reset(st); }
    } reset{st_};
    const int nc = columnCount();
    std::size_t copied = 0;
    while (step()) {
      sqlite3_reset(insert->st_);
      for (int i = 0; i < nc; ++i) {
        const int rc = sqlite3_bind_value(insert->st_, i + 1, sqlite3_column_value(st_, i));
        if (rc != SQLITE_OK) throwEngineError(insert->db_, rc, insert->file_);
      }
      insert->execute(nullptr);
      ++copied;
    }
    sqlite3_clear_bindings(insert->st_);
    return copied;
  }

  void reset() override { sqlite3_reset(st_); }

 protected:
  Value viewed(std::size_t pos) const override { return readColumn(st_, static_cast<int>(pos), shapes_[pos]); }

 private:
  bool stepOnce() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(st_);
    throwEngineError(db_, rc, file_);
  }

  // The values executeWith left bound count as none to every other use of the statement.
  void dropKept() {
    if (!kept_) return;
    kept_ = false;
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
    keptValues_.clear();
  }

  // Whether a value binds as the one bound before: the same kind and value (a float bit for bit,
  // so that −0 and 0 stay apart).
  // Compared kind by kind: a row's 91 values are compared on every write.
  static bool sameBinding(const Value& bound, const Value& v) {
    if (bound.index() != v.index()) return false;
    switch (v.index()) {
      case 0: return true;
      case 1: return *std::get_if<std::int64_t>(&bound) == *std::get_if<std::int64_t>(&v);
      case 2: return std::memcmp(std::get_if<double>(&v), std::get_if<double>(&bound), sizeof(double)) == 0;
      case 3: return std::get_if<Currency>(&bound)->raw() == std::get_if<Currency>(&v)->raw();
      case 4: return *std::get_if<std::string>(&bound) == *std::get_if<std::string>(&v);
      default: return bound == v;
    }
  }

  void bindValue(int n, const Value& v, void (*textLifetime)(void*)) {
    int rc = SQLITE_OK;
    switch (v.index()) {
      case 0: rc = sqlite3_bind_null(st_, n); break;
      case 1: rc = sqlite3_bind_int64(st_, n, std::get<std::int64_t>(v)); break;
      case 2: rc = sqlite3_bind_double(st_, n, std::get<double>(v)); break;
      case 3: {
        // Whole values bind as integers so that they stay exact; others as the nearest double,
        // which reads back exactly after rounding to four decimals.
        const Currency c = std::get<Currency>(v);
        if (c.raw() % Currency::kScale == 0) rc = sqlite3_bind_int64(st_, n, c.raw() / Currency::kScale);
        else rc = sqlite3_bind_double(st_, n, c.toDouble());
        break;
      }
      case 4: {
        const std::string& s = std::get<std::string>(v);
        rc = sqlite3_bind_text(st_, n, s.data(), static_cast<int>(s.size()), textLifetime);
        break;
      }
    }
    if (rc != SQLITE_OK) throwEngineError(db_, rc, file_);
  }

  sqlite3* db_;
  sqlite3_stmt* st_;
  std::string file_;
  std::vector<ColumnShape> shapes_;  // of the columns while forEach runs
  bool kept_ = false;                // the bindings are keptValues_ (left by executeWith)
  std::vector<Value> keptValues_;
};

class SqliteEngine final : public Engine {
 public:
  SqliteEngine(sqlite3* db, std::filesystem::path file) : db_(db), file_(std::move(file)) {}
  ~SqliteEngine() override { close(); }
  SqliteEngine(const SqliteEngine&) = delete;
  SqliteEngine& operator=(const SqliteEngine&) = delete;

  EngineKind kind() const override { return EngineKind::Sqlite; }

  std::unique_ptr<EngineStatement> prepare(std::string_view sql) override {
    if (!db_) throw Error(ErrorKind::Closed, "接続は閉じています");
    const std::string folded = foldIdentifiers(sql);
    sqlite3_stmt* st = nullptr;
    const int rc = sqlite3_prepare_v3(db_, folded.data(), static_cast<int>(folded.size()), SQLITE_PREPARE_PERSISTENT,
                                      &st, nullptr);
    if (rc != SQLITE_OK) throwEngineError(db_, rc, file_.filename().string());
    if (!st) throw Error(ErrorKind::Sql, "empty statement");
    return std::make_unique<SqliteStatement>(db_, st, file_.filename().string());
  }

  void execScript(std::string_view sql) override {
    if (!db_) throw Error(ErrorKind::Closed, "接続は閉じています");
    const std::string folded = foldIdentifiers(sql);
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, folded.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
      std::string msg = err ? err : sqlite3_errstr(rc);
      sqlite3_free(err);
      if (const std::optional<std::string> text = noRightText(db_, rc)) throw Error(ErrorKind::NoRight, *text, rc);
      throw Error(kindOf(rc, msg), msg + " (" + file_.filename().string() + ")", rc);
    }
  }

  void begin(TxMode mode) override {
    if (holding_ && mode != TxMode::Exclusive) {
      if (held_ && sqlite3_get_autocommit(db_)) {
        // A failed statement outside the steps ended the held transaction: what it held is gone.
        held_ = false;
        lost_ = true;
      }
      if (lost_) throw Error(ErrorKind::Sql, "保留中の書き込みが失われました (" + file_.filename().string() + ")");
      if (!held_) {
        run("BEGIN IMMEDIATE");
        held_ = true;
        heldSince_ = std::chrono::steady_clock::now();
      }
      run("SAVEPOINT " + std::string(kHeldStep));
      inHeldStep_ = true;
      return;
    }
    // An exclusive transaction takes the lock alone, after what is held.
    if (held_) commitHeld();
    run(mode == TxMode::Immediate ? "BEGIN IMMEDIATE" : mode == TxMode::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN");
  }
  void commit() override {
    if (!inHeldStep_) {
      run("COMMIT");
      return;
    }
    run("RELEASE " + std::string(kHeldStep));
    inHeldStep_ = false;
    if (std::chrono::steady_clock::now() - heldSince_ >= longestHold_) commitHeld();
  }
  void rollback() override {
    if (inHeldStep_) {
      inHeldStep_ = false;
      if (!db_) return;
      if (sqlite3_get_autocommit(db_)) {
        // A failed statement rolled back the whole held transaction, not the step alone.
        held_ = false;
        lost_ = true;
        return;
      }
      try {
        run("ROLLBACK TO " + std::string(kHeldStep));
        run("RELEASE " + std::string(kHeldStep));
      } catch (...) {
        // The step's writes could not be undone alone: nothing held may be committed.
        lost_ = true;
        throw;
      }
      return;
    }
    // A failed statement may already have rolled the transaction back.
    if (db_ && !sqlite3_get_autocommit(db_)) run("ROLLBACK");
  }
  bool inTransaction() const override {
    if (held_ && !inHeldStep_) return false;
    return db_ && !sqlite3_get_autocommit(db_);
  }
  void holdCommits(std::chrono::milliseconds longest) override {
    holding_ = true;
    lost_ = false;
    longestHold_ = longest;
  }
  void endHeldCommits(bool keep) override {
    holding_ = false;
    // A step's transaction still open when the hold ends is undone (what is held is lost when it
    // cannot be).
    if (inHeldStep_) {
      try {
        rollback();
      } catch (...) {
      }
    }
    const bool lost = lost_ || (held_ && db_ && sqlite3_get_autocommit(db_));
    lost_ = false;
    if (!held_ || lost) {
      if (held_ && db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      held_ = inHeldStep_ = false;
      if (keep && lost) throw Error(ErrorKind::Sql, "保留中の書き込みが失われました (" + file_.filename().string() + ")");
      return;
    }
    if (keep) {
      commitHeld();
      return;
    }
    held_ = false;
    run("ROLLBACK");
  }
  void savepoint(const std::string& name) override { run("SAVEPOINT " + name); }
  void releaseSavepoint(const std::string& name) override { run("RELEASE " + name); }
  void rollbackToSavepoint(const std::string& name) override { run("ROLLBACK TO " + name); }
  int changes() const override { return sqlite3_changes(db_); }
  std::int64_t lastInsertRowId() const override { return sqlite3_last_insert_rowid(db_); }

  void attachDatabase(std::string_view dbName, std::string_view alias, Catalogue* catalogue) override {
    if (!catalogue) throw Error(ErrorKind::DbUnavailable, "no catalogue for " + std::string(dbName));
    const auto entry = catalogue->find(dbName);
    if (!entry) throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません");
    attachFile(catalogue->fileOf(*entry), alias);
  }

  void attachFile(const std::filesystem::path& file, std::string_view alias) override {
    if (const std::optional<Error> refused = noRightToOpen(file)) throw *refused;
    if (!looksLikeDatabase(file))
      throw Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
    // An attach cannot run inside a transaction: what is held is committed first.
    if (held_ && !inHeldStep_) commitHeld();
    run("ATTACH DATABASE ?1 AS \"" + std::string(alias) + "\"", {file.string()});
  }

  void detachDatabase(std::string_view alias) override {
    if (held_ && !inHeldStep_) commitHeld();
    run("DETACH DATABASE \"" + std::string(alias) + "\"");
  }

  bool tableExists(std::string_view table) override {
    return !rows("SELECT 1 FROM sqlite_schema WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
                 {text::fullAsciiToHalf(table)})
                .empty();
  }

  bool columnExists(std::string_view table, std::string_view column) override {
    return !rows("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
                 {text::fullAsciiToHalf(table), text::fullAsciiToHalf(column)})
                .empty();
  }

  std::string declaredType(std::string_view table, std::string_view column) override {
    Rows r = rows("SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
                  {text::fullAsciiToHalf(table), text::fullAsciiToHalf(column)});
    return r.empty() ? std::string() : asText(r[0][0]);
  }

  std::vector<std::string> tableNames() override {
    std::vector<std::string> out;
    for (auto row : rows("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                         "ORDER BY rowid"))
      out.push_back(asText(row[0]));
    return out;
  }

  std::vector<std::string> columnNames(std::string_view table) override {
    std::vector<std::string> out;
    for (auto row : rows("SELECT name FROM pragma_table_info(?1) ORDER BY cid", {text::fullAsciiToHalf(table)}))
      out.push_back(asText(row[0]));
    return out;
  }

  // Each table's new definition is what the ALTER statements make of it, worked out on a copy
  // of the table holding one row in a scratch database, then stored in one change under the
  // transaction (the schema cookie moved, so every connection reads it again). Left to the
  // statements, each table where they check the rows or other tables (a CHECK, a STRICT table, a
  // generated column, a reference) or where the scratch refuses one (the statement then names
  // the fault); the whole call outside a transaction or on a file of a format before ALTER's.
  bool addColumns(const std::vector<ColumnAdditions>& tables) override {
    std::size_t count = 0;
    for (const ColumnAdditions& t : tables) count += t.definitions.size();
    if (!db_ || count < 2 || !inTransaction() || fileFormat() < 3) return false;
    std::vector<std::pair<std::string, std::string>> changed;  // name, definition after
    std::vector<const ColumnAdditions*> left;
    for (const ColumnAdditions& t : tables) {
      if (t.definitions.empty()) continue;
      const std::string after = definitionAfter(t, changed);
      if (after.empty()) left.push_back(&t);
    }
    if (!changed.empty()) {
      const std::int64_t version = asInt(rows("PRAGMA main.schema_version")[0][0]);
      run("PRAGMA writable_schema = ON");
      try {
        for (const auto& [name, after] : changed)
          run("UPDATE main.sqlite_master SET sql = ?1 WHERE type = 'table' AND name = ?2", {after, name});
        run("PRAGMA main.schema_version = " + std::to_string(version + 1));
      } catch (...) {
        sqlite3_exec(db_, "PRAGMA writable_schema = OFF", nullptr, nullptr, nullptr);
        throw;
      }
      run("PRAGMA writable_schema = OFF");
    }
    for (const ColumnAdditions* t : left)
      for (const std::string& d : t->definitions) run("ALTER TABLE \"" + t->table + "\" ADD COLUMN " + d);
    return true;
  }

  sqlite3* handle() const override { return db_; }

  void close() override {
    if (!db_) return;
    held_ = inHeldStep_ = holding_ = false;
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }

  // The layer's settings: extended codes, the busy wait, the text collation, and for a
  // connection that may write, the journal and sync rules.
  void configure(bool writes, int busyMilliseconds) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyMilliseconds);
    sqlite3_create_collation(db_, std::string(collation::kTextCollation).c_str(), SQLITE_UTF8, nullptr,
                             collation::jtextCompare);
    try {
      // A file that is not a database fails here, at its first read.
      execScript(writes ? "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;"
                        : "PRAGMA schema_version;");
      // A large ORDER BY or GROUP BY (a report over the whole result table) sorts its runs on
      // helper threads and merges them: a quarter less time on 248,000 rows. Small sorts that
      // fit in memory at once never start a thread.
      const unsigned cores = std::thread::hardware_concurrency();
      execScript("PRAGMA threads=" + std::to_string(std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 4u)) + ";");
    } catch (const Error& e) {
      // A file this user may not open (a journal another user's killed write left) is no
      // unusable database.
      if (e.kind() == ErrorKind::NoRight) throw;
      throw Error(ErrorKind::DbUnavailable, std::string(e.what()), e.engineCode());
    }
  }

 private:
  void run(const std::string& sql, std::initializer_list<Value> args = {}) {
    const auto st = prepare(sql);
    st->bindAll(args.begin(), args.size());
    st->execute(nullptr);
  }
  Rows rows(const std::string& sql, std::initializer_list<Value> args = {}) {
    const auto st = prepare(sql);
    st->bindAll(args.begin(), args.size());
    Rows out;
    st->fetchSome(out, std::numeric_limits<std::size_t>::max());
    return out;
  }

  // Whether an added column (or the table it joins) makes ALTER look at the rows or at other
  // tables.
  static bool checksRows(std::string definition) {
    for (char& c : definition) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* word : {"check", "strict", "generated", " as ", " as(", "references"})
      if (definition.find(word) != std::string::npos) return true;
    return false;
  }

  // The file format number of the main database's header (0 when it cannot be read).
  int fileFormat() const {
    const char* path = sqlite3_db_filename(db_, "main");
    if (!path || !*path) return 0;
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return 0;
    unsigned char header[48] = {};
    const bool read = std::fread(header, 1, sizeof header, f) == sizeof header;
    std::fclose(f);
    return read ? (header[44] << 24 | header[45] << 16 | header[46] << 8 | header[47]) : 0;
  }

  // The definition the ALTER statements give a table, noted in changed; "" when the table is
  // left to them (see addColumns).
  std::string definitionAfter(const ColumnAdditions& t, std::vector<std::pair<std::string, std::string>>& changed) {
    for (const std::string& d : t.definitions)
      if (checksRows(d)) return {};
    const Rows found = rows("SELECT name, sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                            {text::fullAsciiToHalf(t.table)});
    if (found.size() != 1) return {};
    const std::string name = asText(found[0][0]);
    const std::string before = asText(found[0][1]);
    if (checksRows(before)) return {};
    for (const auto& c : changed)
      if (c.first == name) return {};  // a table named twice
    sqlite3* scratch = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, int (*)(sqlite3*)> guard(scratch, &sqlite3_close_v2);
    if (rc != SQLITE_OK) return {};
    sqlite3_create_collation(scratch, std::string(collation::kTextCollation).c_str(), SQLITE_UTF8, nullptr,
                             collation::jtextCompare);
    auto ok = [&](const std::string& sql) { return sqlite3_exec(scratch, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; };
    auto one = [&](const std::string& sql) {
      sqlite3_stmt* st = nullptr;
      std::string out;
      if (sqlite3_prepare_v2(scratch, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
          out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      }
      sqlite3_finalize(st);
      return out;
    };
    if (!ok(before)) return {};
    // A row in the copy (a zero in every field), so that the statements refuse what they refuse
    // on a table with rows.
    const int columns = std::atoi(one("SELECT count(*) FROM pragma_table_info(?1)").c_str());
    std::string zeros;
    for (int c = 0; c < columns; ++c) zeros += c ? ", 0" : "0";
    if (columns == 0 || !ok("INSERT INTO \"" + name + "\" VALUES (" + zeros + ")")) return {};
    for (const std::string& d : t.definitions)
      if (!ok(foldIdentifiers("ALTER TABLE \"" + name + "\" ADD COLUMN " + d))) return {};
    std::string after = one("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1");
    if (!after.empty()) changed.emplace_back(name, after);
    return after;
  }

  // Commits what is held. A commit that fails rolls it back (the layer's rule for a commit) and
  // throws.
  void commitHeld() {
    held_ = false;
    try {
      run("COMMIT");
    } catch (...) {
      if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }

  // The savepoint a held step's transaction is (one at a time: the connection refuses a second).
  static constexpr const char* kHeldStep = "vudadi_held_step";

  sqlite3* db_;
  std::filesystem::path file_;
  bool holding_ = false;     // holdCommits() without its end
  bool held_ = false;        // the held transaction is open
  bool inHeldStep_ = false;  // a step's transaction (the savepoint) is open in it
  bool lost_ = false;        // the held transaction ended without its commit
  std::chrono::steady_clock::time_point heldSince_;
  std::chrono::milliseconds longestHold_{0};
};

// identity: the file of that identity only (nothing when the engine's file is another).
std::unique_ptr<Engine> openWith(const std::filesystem::path& file, int flags, bool writes, int busyMilliseconds,
                                 std::string_view identity = {}) {
  startEngine();
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, sharedVfsName());
  if (rc != SQLITE_OK) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const bool refused = db && (rc & 0xff) == SQLITE_CANTOPEN && isRightRefused(sqlite3_system_errno(db));
    sqlite3_close(db);
    if (refused) throw noRight(file, rc);
    throw Error(kindOf(rc, msg) == ErrorKind::Sql ? ErrorKind::DbUnavailable : kindOf(rc, msg),
                msg + " (" + file.string() + ")", rc);
  }
  if (!identity.empty()) {
    // The engine opened its file and has read nothing yet: where it is not the caller's file, it
    // is closed untouched. Where the handle cannot be told, the name is looked at instead.
    const int fd = engineDescriptor(db);
    const std::string held = fd >= 0 ? files::disk::fileIdentityOf(fd) : files::disk::fileIdentity(file);
    if (held.empty() || !files::disk::sameFile(held, identity)) {
      sqlite3_close(db);
      return nullptr;
    }
  }
  auto engine = std::make_unique<SqliteEngine>(db, file);
  engine->configure(writes, busyMilliseconds);
  return engine;
}

void requireDatabaseFile(const std::filesystem::path& file) {
  if (const std::optional<Error> refused = noRightToOpen(file)) throw *refused;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルが見つかりません: " + file.string(), SQLITE_CANTOPEN);
  if (!looksLikeDatabase(file))
    throw Error(ErrorKind::DbUnavailable, "データベースファイルではありません: " + file.string(), SQLITE_NOTADB);
}

}  // namespace

std::unique_ptr<Engine> openFile(const std::filesystem::path& file, bool mustExist) {
  if (mustExist) requireDatabaseFile(file);
  // A database the engine would make is made here first, empty, in the engine's own mode (0644,
  // whatever more the umask allows) with the group's rights of its folder
  // (files/disk/shared_rights.h: the server root's catalogue); its journals take its mode.
  if (!mustExist) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) {
      files::disk::shareAsMadeIn(fd, file.parent_path());
      ::close(fd);
    }
  }
  return openWith(file, SQLITE_OPEN_READWRITE | (mustExist ? 0 : SQLITE_OPEN_CREATE), true, kBusyTimeoutMilliseconds);
}

std::unique_ptr<Engine> openFileOf(const std::filesystem::path& file, std::string_view identity) {
  if (identity.empty()) return nullptr;
  return openWith(file, SQLITE_OPEN_READWRITE, true, kBusyTimeoutMilliseconds, identity);
}

int engineDescriptor(sqlite3* db) {
  sqlite3_vfs* vfs = nullptr;
  sqlite3_file* f = nullptr;
  if (sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK ||
      sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &f) != SQLITE_OK)
    return -1;
  return unixDescriptor(vfs, f);
}

std::unique_ptr<Engine> openReader(const std::filesystem::path& file, int busyMilliseconds) {
  requireDatabaseFile(file);
  return openWith(file, SQLITE_OPEN_READONLY, false, busyMilliseconds);
}

}  // namespace sqlite
}  // namespace platform::db
