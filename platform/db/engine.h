#pragma once
// The one seam between what the program holds of a database (Connection, Statement, Rows and
// RowView, connection.h) and the engine under it: the embedded engine (platform/db/sqlite) and
// the server engine (platform/db/postgres). A Connection owns one Engine and each of its
// Statements one EngineStatement; the handles add what both engines share (the open
// transaction, the catalogue's session, the row labels) and pass every other call on.
//
// What an engine must keep: values read with the same conversions (whole numbers as int64, money
// columns as Currency, fixed-width texts padded), column names folded (full-width ASCII to
// half-width), and a failure thrown as Error of the same kind for the same cause. How the SQL
// text differs is the dialect's business (dialect.h), never a caller's.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/server_address.h"

namespace platform::db {

class Catalogue;

// Names a row written by an insert for a message (its table, mark and storey, say), from the
// values bound to it; the message of the row's failure starts with it.
using RowLabel = std::function<std::string(const std::vector<Value>&)>;

// A column's name as look-ups by name compare it: folded, ASCII letters in lower case.
std::string columnKey(std::string_view name);

// The error of a labelled row: the label, then the engine's description; the same kind.
Error rowError(const Error& e, const RowLabel* label, const std::vector<Value>& args);

// One prepared statement of an engine.
class EngineStatement {
 public:
  virtual ~EngineStatement() = default;

  // Parameter n (1-based), the value copied.
  virtual void bind(int n, const Value& v) = 0;
  // Resets the statement, clears every binding and binds args in their order (copied).
  virtual void bindAll(const Value* args, std::size_t count) = 0;
  // Runs a statement that returns no rows with the values bound (they stay bound). label, when
  // given, names the row of a failure; an engine that holds a row back names it by label when
  // the failure comes from a later call.
  virtual void execute(const std::shared_ptr<const RowLabel>& label) = 0;
  // Runs it with args bound for this run only: nothing of them is left behind, and they need to
  // live only for the call.
  virtual void executeWith(const Value* args, std::size_t count, const std::shared_ptr<const RowLabel>& label) = 0;
  // Steps once: true while a row is there.
  virtual bool step() = 0;
  // A field of the row the last step gave.
  virtual Value column(int pos) const = 0;
  virtual int columnCount() = 0;
  virtual std::string columnName(int pos) = 0;
  // A snapshot with the statement's columns and no row, without running it (the engine may run
  // it to learn them, then resets it).
  virtual Rows noRows() = 0;
  // Up to most further rows onto the end of rows (columns adopted when rows has none); false,
  // and the statement reset, once no row is left. most = SIZE_MAX reads the rest at once.
  virtual bool fetchSome(Rows& rows, std::size_t most) = 0;
  // The remaining rows one at a time (RowView), reset afterwards however it ends.
  virtual std::size_t forEach(const std::function<bool(const RowView&)>& fn) = 0;
  // The remaining rows, each run through insert (a statement of the same engine) with its fields
  // bound as the engine holds them, insertLabel naming a row that fails; reset afterwards.
  virtual std::size_t copyRows(EngineStatement& insert, const std::shared_ptr<const RowLabel>& insertLabel) = 0;
  virtual void reset() = 0;

 protected:
  friend class platform::db::RowView;
  // A field of the row in hand as a RowView of this statement reads it.
  virtual Value viewed(std::size_t pos) const { return column(static_cast<int>(pos)); }
  // A view of the row in hand, its columns and their folded keys kept by the caller.
  RowView viewOf(const std::vector<std::string>* columns, const std::vector<std::string>* keys) const {
    return RowView(this, columns, keys);
  }
};

// One open database of an engine.
class Engine {
 public:
  virtual ~Engine() = default;
  virtual EngineKind kind() const = 0;

  virtual std::unique_ptr<EngineStatement> prepare(std::string_view sql) = 0;
  // A script of several statements without parameters (schema files).
  virtual void execScript(std::string_view sql) = 0;

  // One transaction at a time. Immediate and Exclusive take the database's writer lock at the
  // start, so a check and the take it decides cannot interleave with another writer's. A commit
  // that fails has rolled back what it could not store, or leaves the transaction for rollback.
  virtual void begin(TxMode mode) = 0;
  virtual void commit() = 0;
  // Nothing when no transaction is open (a failed statement may have ended it).
  virtual void rollback() = 0;
  virtual bool inTransaction() const = 0;
  // While on, the commits of the transactions begun after do not wait for the disk (the
  // server's); an engine whose commits must wait ignores it (UnflushedCommits).
  virtual void setUnflushedCommits(bool /*on*/) {}
  // While held, a transaction begun when none is open is a savepoint of one transaction the engine
  // keeps open: its commit a release, its rollback the savepoint's; what is held is committed at an
  // attach or detach, at the first commit after it has been held for `longest` (other connections
  // wait on its lock), and by endHeldCommits(true), which throws (having rolled it back) when that
  // commit fails or what was held was lost on the way. endHeldCommits(false) rolls it back. An
  // engine whose commits need not wait ignores both (HeldCommits).
  virtual void holdCommits(std::chrono::milliseconds /*longest*/) {}
  virtual void endHeldCommits(bool /*keep*/) {}
  // Savepoints inside the open transaction (TransactionScope's Nesting::Savepoint).
  virtual void savepoint(const std::string& name) = 0;
  virtual void releaseSavepoint(const std::string& name) = 0;
  virtual void rollbackToSavepoint(const std::string& name) = 0;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  virtual int changes() const = 0;
  virtual std::int64_t lastInsertRowId() const = 0;

  // The catalogue calls. alias is valid (Connection checks it); catalogue is the one the
  // connection was opened through, or none.
  virtual void attachDatabase(std::string_view dbName, std::string_view alias, Catalogue* catalogue) = 0;
  virtual void attachFile(const std::filesystem::path& file, std::string_view alias) = 0;
  virtual void detachDatabase(std::string_view alias) = 0;
  virtual bool tableExists(std::string_view table) = 0;
  virtual bool columnExists(std::string_view table, std::string_view column) = 0;
  virtual std::string declaredType(std::string_view table, std::string_view column) = 0;
  virtual std::vector<std::string> tableNames() = 0;
  virtual std::vector<std::string> columnNames(std::string_view table) = 0;
  // Adds columns as "ALTER TABLE table ADD COLUMN definition" each would (the same stored
  // definitions) in one change of the schema; false, having changed nothing, when the engine
  // leaves it to those statements.
  virtual bool addColumns(const std::vector<ColumnAdditions>& /*tables*/) { return false; }

  // The embedded engine's own handle (benches and lock probes); none on another engine.
  virtual sqlite3* handle() const { return nullptr; }
  // Ends the connection; a transaction still open is rolled back.
  virtual void close() = 0;
};

// What an engine builds its snapshots with: Rows keep their storage to themselves.
struct RowsAccess {
  // Sets the columns (names folded) and their declared types of rows that hold none yet.
  static void setColumns(Rows& rows, std::vector<std::string> columns, std::vector<std::string> declTypes);
  static void adoptColumnsOf(Rows& rows, const Rows& other) { rows.adoptColumnsOf(other); }
  static std::vector<Value>& chunkForNextRow(Rows& rows) { return rows.chunkForNextRow(); }
  static void endRow(Rows& rows) { rows.endRow(); }
  static const Value* rowStart(const Rows& rows, std::size_t i) { return rows.rowAt_[i]; }
  static std::size_t columnCount(const Rows& rows) { return rows.columns_.size(); }
  static bool blank(const Rows& rows) { return rows.columns_.empty() && rows.rowAt_.empty(); }
};

}  // namespace platform::db
