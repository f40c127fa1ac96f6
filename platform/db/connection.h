#pragma once
// What the program sees of a database, on either engine: a Connection, its Statements, their
// Rows and RowViews. Every value goes in as a bound parameter; the layer offers no way to splice
// a value into SQL text.
//
// A connection is a handle over one engine (engine.h): an SQLite file (openFile, Catalogue::open)
// with the text collation registered (platform/db/sqlite), or a database of the server engine
// (platform/db/postgres), so the program's callers stay the same for both.
//
// SQL text passes through foldIdentifiers() (sql_tokens.h) before it reaches the engine:
// full-width ASCII in names (ＳＥＱ) becomes half-width (SEQ) outside string literals and
// comments, so both spellings name one column; result column names are folded the same way. On
// the server, statements are translated (dialect.h) and prepared once a session; a stepped
// query's rows come in pieces as they are stepped, and one-row inserts inside a transaction go
// in batches (docs/database-engines.md).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/collation/collation.h"
#include "platform/db/error.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

class Catalogue;
class Engine;
class EngineStatement;
struct RowsAccess;

// How long a statement waits for another connection's lock before it fails with Busy. Many
// users share one server root and each save holds the write lock for its transaction; 30 s lets
// a queue of them pass one by one instead of failing under load.
inline constexpr int kBusyTimeoutMilliseconds = 30000;

// A static snapshot of a query's rows (the record-set idiom of the screens): fields by position
// (0-based) or by name (folded, case-insensitive).
class Rows {
 public:
  class Row {
   public:
    const Value& operator[](std::size_t pos) const;
    const Value& operator[](std::string_view name) const;
    std::size_t size() const;
    std::string text(std::string_view name) const { return asText((*this)[name]); }
    std::int64_t integer(std::string_view name) const { return asInt((*this)[name]); }

   private:
    friend class Rows;
    friend class RowView;
    Row(const Rows* rows, std::size_t index) : rows_(rows), index_(index) {}
    const Rows* rows_;
    std::size_t index_;
  };

  Rows() = default;
  Rows(const Rows& other);
  Rows& operator=(const Rows& other);
  Rows(Rows&&) noexcept = default;
  Rows& operator=(Rows&&) noexcept = default;

  std::size_t size() const { return rowAt_.size(); }
  bool empty() const { return size() == 0; }
  Row operator[](std::size_t i) const;
  const std::vector<std::string>& columns() const { return columns_; }
  const std::vector<std::string>& declaredTypes() const { return declTypes_; }
  // -1 when no column has that name.
  int columnIndex(std::string_view name) const;

  // Takes every row of other onto the end of these rows (the same columns, or none yet) without
  // copying or moving a value; other is left empty. Results read in pieces are joined so.
  void append(Rows&& other);
  // Drops every row but keeps the columns and the room the values took, for the next rows of
  // the same statement read into these: pieces of one read, refilled in turn, allocate room for
  // values only until they have held their largest piece.
  void clearKeepingStorage();
  // The rows of parts (of the same columns) in the order given as (part, row) pairs, without
  // copying or moving a value: the parts' storage is taken over, and the parts are left empty.
  static Rows gather(std::vector<Rows>&& parts, const std::vector<std::pair<std::size_t, std::size_t>>& order);

  class iterator {
   public:
    iterator(const Rows* r, std::size_t i) : r_(r), i_(i) {}
    Row operator*() const { return (*r_)[i_]; }
    iterator& operator++() { ++i_; return *this; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
   private:
    const Rows* r_;
    std::size_t i_;
  };
  iterator begin() const { return {this, 0}; }
  iterator end() const { return {this, size()}; }

 private:
  friend class Statement;
  friend class RowView;
  friend struct RowsAccess;
  void adoptColumnsOf(const Rows& other);
  // The chunk the next row's values go to; endRow() marks them a row once they are in.
  std::vector<Value>& chunkForNextRow();
  void endRow();
  void takeStorageOf(Rows& other);
  std::vector<std::string> columns_;
  std::vector<std::string> columnKeys_;  // columns_ folded once, for look-ups by name
  std::vector<std::uint32_t> keyHashes_;  // a hash of each key, compared first
  std::vector<std::uint16_t> keySlots_;   // the columns by those hashes (connection.cpp, keySlots)
  std::vector<std::string> declTypes_;
  // Row-major, in chunks of whole rows: a large result grows without moving what it holds. A
  // chunk is filled only up to the capacity it was made with, so its values never move, and each
  // row is found by the address of its first value (rows joined from several results lie in
  // chunks of theirs, in any order).
  std::vector<std::vector<Value>> chunks_;
  std::vector<std::vector<Value>> spare_;  // emptied chunks, filled again before new ones are made
  std::size_t rowsPerChunk_ = 1;
  std::vector<Value*> rowAt_;
};

// One row of a statement while it is being stepped (Statement::forEach, Connection::each): the
// fields are read from the engine when asked for, with the same conversions as Rows (money
// columns as Currency, fixed-width texts padded), and nothing is kept. Valid only inside the call;
// copy the values that must outlive it.
// A view of a snapshot's row reads the same way: what was read ahead (on another connection, say)
// is handed to a row reader as the engine's rows are.
class RowView {
 public:
  explicit RowView(const Rows::Row& row)
      : columns_(&row.rows_->columns_), keys_(&row.rows_->columnKeys_), hashes_(&row.rows_->keyHashes_),
        slots_(&row.rows_->keySlots_), snapshot_(row.rows_), index_(row.index_) {}
  std::size_t size() const { return columns_->size(); }
  Value operator[](std::size_t pos) const;
  Value operator[](std::string_view name) const;
  std::string text(std::string_view name) const { return asText((*this)[name]); }
  std::int64_t integer(std::string_view name) const { return asInt((*this)[name]); }
  const std::vector<std::string>& columns() const { return *columns_; }
  // -1 when no column has that name. A loop over many rows finds its columns once.
  int columnIndex(std::string_view name) const;

 private:
  friend class EngineStatement;
  RowView(const EngineStatement* st, const std::vector<std::string>* columns, const std::vector<std::string>* keys)
      : st_(st), columns_(columns), keys_(keys) {}
  const EngineStatement* st_ = nullptr;  // the statement whose row this is (none for a snapshot's)
  const std::vector<std::string>* columns_;
  const std::vector<std::string>* keys_;
  const std::vector<std::uint32_t>* hashes_ = nullptr;  // of a snapshot's keys
  const std::vector<std::uint16_t>* slots_ = nullptr;   // and its table of them
  const Rows* snapshot_ = nullptr;  // set for a view of a snapshot's row
  std::size_t index_ = 0;
};

// A prepared statement that can be bound and run many times.
class Statement {
 public:
  Statement(Statement&&) noexcept;
  Statement& operator=(Statement&&) noexcept;
  ~Statement();

  // Binds parameter n (1-based).
  void bind(int n, const Value& v);
  void bindAll(std::initializer_list<Value> args);
  void bindAll(const std::vector<Value>& args);
  // Names each row this statement inserts for the message of its failure (its table, mark and
  // storey): label gets the row's values (those of executeWith, or those bound for execute on
  // the server engine) and its text comes first in the message. On the server engine an insert
  // of one row inside a transaction may be sent with the rows after it, so its failure may come
  // from a later call on the connection: the label names the row there too.
  void labelRows(std::function<std::string(const std::vector<Value>&)> label);
  // Runs a statement that returns no rows (bound values stay for the next run).
  void execute();
  // Binds args and runs a statement that returns no rows, without copying the texts: args only
  // need to live for the call, and no binding is left behind. The form for bulk writes.
  void executeWith(const std::vector<Value>& args) { executeWith(args.data(), args.size()); }
  // The same for count values from args (a fixed-size row).
  void executeWith(const Value* args, std::size_t count);
  // Steps once: true while a row is there.
  bool step();
  Value column(int pos) const;
  int columnCount() const;
  std::string columnName(int pos) const;
  // Reads every remaining row into a snapshot, then resets.
  Rows fetchAll();
  // Reads every remaining row onto the end of rows, then resets: a result gathered from several
  // runs of one statement. Rows without columns yet take this statement's names and types
  // (even when it gives no row); otherwise they are expected to be the same.
  void fetchInto(Rows& rows);
  // Reads up to most further rows onto the end of rows (as fetchInto) without resetting, so that
  // the next call goes on where this one stopped: a large result taken a piece at a time. False
  // once no row is left (the statement is then reset).
  bool fetchSome(Rows& rows, std::size_t most);
  // Reads the remaining rows a piece of at most `most` rows at a time (fetchSome), handing each
  // piece to fn while the next is not yet read: a large result gone through without holding it.
  // The first piece comes even when there is no row (it holds the columns); the last may be
  // empty. fn may keep a piece by moving it away, and returns false to stop: the statement is
  // then reset and the call returns false.
  bool forEachPiece(std::size_t most, const std::function<bool(Rows&)>& fn);
  // A snapshot with this statement's columns and no row, without running it.
  Rows noRows();
  // Steps through the remaining rows without keeping them: fn sees each row and returns false to
  // stop early. Resets afterwards, however it ends; returns the rows seen. The form for large
  // results that are read once from the top (a report drawing its lines).
  std::size_t forEach(const std::function<bool(const RowView&)>& fn);
  // Steps through the remaining rows and runs insert once for each, its parameters 1, 2, … bound
  // to the row's fields as the engine holds them (none of the reading conversions), then resets:
  // a result copied into a table of the same columns. Returns the rows copied.
  std::size_t copyRows(Statement& insert);
  void reset();

 private:
  friend class Connection;
  explicit Statement(std::unique_ptr<EngineStatement> st);
  EngineStatement& engine() const;
  std::unique_ptr<EngineStatement> st_;
  std::shared_ptr<const std::function<std::string(const std::vector<Value>&)>> label_;
};

enum class TxMode { Deferred, Immediate, Exclusive };

class Connection;

// Rolls back unless committed. Nested use is refused: a save is one transaction.
class Transaction {
 public:
  Transaction(Transaction&&) noexcept;
  Transaction& operator=(Transaction&&) = delete;
  ~Transaction();
  void commit();
  void rollback();

 private:
  friend class Connection;
  explicit Transaction(Connection* c) : conn_(c) {}
  Connection* conn_;
};

// Columns to add to one table (its name as the SQL writes it, no quotes): the text after
// "ALTER TABLE … ADD COLUMN" of each, in order.
struct ColumnAdditions {
  std::string table;
  std::vector<std::string> definitions;
};

class Connection {
 public:
  // Opens a database file directly. Used by the catalogue and by the builder for files that
  // are not catalogued yet; everyone else opens by name through Catalogue::open.
  // mustExist: refuse (DbUnavailable, naming the file) when the file is missing or is not a
  // SQLite database, instead of creating it.
  static Connection openFile(const std::filesystem::path& file, bool mustExist = true);
  // Opens the existing database file at the name only where it is the file of that identity
  // (files::disk::fileIdentity), which the caller made in a folder other users may write: the
  // engine's own handle is compared before anything is read or written, so a file another user
  // put at the name is never touched. Nothing when the name holds another file.
  static std::optional<Connection> openFileOf(const std::filesystem::path& file, std::string_view identity);
  // Opens an existing database file for reading only, with the same collation and folding: a
  // helper connection that reads beside the one that owns the file and can never write to it.
  // busyMilliseconds: how long a read waits for another connection's lock before it fails.
  static Connection openReader(const std::filesystem::path& file, int busyMilliseconds = kBusyTimeoutMilliseconds);
  // A connection over an engine the caller opened (platform/db/postgres opens those of the
  // server engine); name is what messages call it, as they call a file by its name.
  static Connection over(std::unique_ptr<Engine> engine, std::filesystem::path name);

  Connection(Connection&&) noexcept;
  Connection& operator=(Connection&&) noexcept;
  ~Connection();

  void exec(std::string_view sql, std::initializer_list<Value> args = {});
  void exec(std::string_view sql, const std::vector<Value>& args);
  Rows query(std::string_view sql, std::initializer_list<Value> args = {});
  Rows query(std::string_view sql, const std::vector<Value>& args);
  // Runs a query and hands its rows to fn one at a time (Statement::forEach).
  std::size_t each(std::string_view sql, const std::vector<Value>& args, const std::function<bool(const RowView&)>& fn);
  // Runs a script of several statements without parameters (schema files).
  void execScript(std::string_view sql);
  Statement prepare(std::string_view sql);
  Transaction begin(TxMode mode = TxMode::Deferred);
  bool inTransaction() const;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int changes() const;
  std::int64_t lastInsertRowId() const;

  // Makes another catalogued database reachable as "alias".table (alias is chosen by the code,
  // never typed by a user; the file path is bound). Needs a connection opened through a
  // catalogue.
  void attachDatabase(std::string_view dbName, std::string_view alias);
  void attachDatabase(std::string_view dbName) { attachDatabase(dbName, dbName); }
  // Whether the catalogue this connection was opened through holds the database (false for a
  // connection opened directly on a file).
  bool catalogued(std::string_view dbName) const;
  void attachFile(const std::filesystem::path& file, std::string_view alias);
  void detachDatabase(std::string_view alias);

  // Folded lookups for table and column existence (names of the system, never input).
  bool tableExists(std::string_view table);
  bool columnExists(std::string_view table, std::string_view column);
  std::string declaredType(std::string_view table, std::string_view column);
  std::vector<std::string> tableNames();
  std::vector<std::string> columnNames(std::string_view table);
  // Adds columns to a table (its name as the SQL writes it, no quotes) as one
  // "ALTER TABLE table ADD COLUMN definition" per definition would, in their order. The embedded
  // engine changes the table's stored definition once (one reload of the schema, not one per
  // column, which is most of an upgrade's time on a project of hundreds of tables).
  void addColumns(std::string_view table, const std::vector<std::string>& definitions);
  // The same for several tables, in their order, at one reload of the schema.
  void addColumns(const std::vector<ColumnAdditions>& tables);

  const std::filesystem::path& file() const { return file_; }
  // The embedded engine's handle; none on the server engine.
  sqlite3* handle() const;
  // Whether the connection is on the server engine (no file, no handle).
  bool onServer() const;
  void close();

 private:
  friend class Catalogue;
  friend class Transaction;
  friend class TransactionScope;
  friend class UnflushedCommits;
  friend class HeldCommits;
  Connection(std::unique_ptr<Engine> engine, std::filesystem::path file);
  Engine& engine() const;
  std::unique_ptr<Engine> engine_;
  std::filesystem::path file_;
  Catalogue* catalogue_ = nullptr;     // set when opened by name
  std::int64_t sessionId_ = 0;         // the catalogue's session row of this connection
  std::shared_ptr<void> sessionGuard_; // removes the session row when the connection closes
  bool txOpen_ = false;
};

// Starts the embedded engine with the layer's process-wide settings, once; every open calls it
// first.
void startEngine();

// While one lives, the writing transactions begun on the server commit without waiting for their
// log to reach the disk; the first commit that waits after it (the log is written in order)
// makes theirs lasting with its own. For the steps of a run whose end is recorded by a commit
// after it: a crash of the server in between loses the last steps' commits, as if the run had
// been stopped there, and nothing the user was told had been stored. A commit of the embedded
// engine always waits: one that did not could leave the file damaged after a power cut.
class UnflushedCommits {
 public:
  explicit UnflushedCommits(Connection& db);
  ~UnflushedCommits();
  UnflushedCommits(const UnflushedCommits&) = delete;
  UnflushedCommits& operator=(const UnflushedCommits&) = delete;

 private:
  Connection* db_ = nullptr;  // the server's connection; none on the embedded engine
};

// How long HeldCommits holds commits before the next commit makes them lasting: the held
// transaction holds the file's writer lock and, once its changes outgrow the page cache, the lock
// that keeps readers out, so another user opening the project waits about this long at most
// beyond the step running.
inline constexpr std::chrono::milliseconds kLongestHeldCommits{2000};

// While one lives, the embedded engine holds the commits of the transactions begun on db: each is
// a savepoint of one transaction, which commits when an attach or detach needs the connection
// outside it, at the first commit after it has been open for `longest`, and at commit(). A run of
// steps, each a transaction of its own, so commits a few times instead of once a step: each commit
// of the file waits for the disk four times, a tenth to a half of a small building's run on a busy
// disk. A transaction that fails still rolls back its own writes alone, and one begun exclusive
// commits what is held first and runs on its own. What is held and not yet committed is lost with
// the process, as if its transactions had not run. commit() throws when the commit fails (what was
// held is then rolled back) or what was held was lost to a failed statement on the way, after which
// every transaction begun in the scope is refused. Without commit(), the scope's end commits what
// it can quietly: a caller failing on the way keeps its finished transactions, as it did with a
// commit each. The server's engine ignores it: its commits need not wait (UnflushedCommits).
class HeldCommits {
 public:
  explicit HeldCommits(Connection& db, std::chrono::milliseconds longest = kLongestHeldCommits);
  ~HeldCommits();
  HeldCommits(const HeldCommits&) = delete;
  HeldCommits& operator=(const HeldCommits&) = delete;
  void commit();

 private:
  Connection* db_ = nullptr;  // none once committed, and on the server
};

// While one lives, the server groups a query's rows by hashing them rather than by sorting them,
// and shares the work among its parallel workers. On a table just written the server has no
// statistics and guesses a few hundred rows, so it sorts every row by every key (spilling to
// disk) in one process; the groups themselves are some thousands and hash in memory at half the
// time, and each worker hashing its part of the rows halves it again. How many workers a table
// gets stays the server's own rule (none for a small one) and setting. The embedded engine is
// left as it is.
class HashedGrouping {
 public:
  explicit HashedGrouping(Connection& db);
  ~HashedGrouping();
  HashedGrouping(const HashedGrouping&) = delete;
  HashedGrouping& operator=(const HashedGrouping&) = delete;

 private:
  Connection* db_ = nullptr;  // the server's connection; none on the embedded engine
  std::string sortBefore_, setupBefore_;  // the settings as they were
};

}  // namespace platform::db
