#pragma once
// One open database of either engine behind one interface: the embedded engine (a Connection to
// an SQLite file) or the server engine (a schema of a PostgreSQL database). SQL is written once
// in the embedded dialect; the server engine translates it (dialect.h). Values read back the
// same way on both: whole numbers as int64, money columns as exact Currency, other numbers as
// double, texts as UTF-8, fixed-width texts padded.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/engine.h"
#include "platform/db/server_address.h"
#include "platform/db/transaction_scope.h"

namespace platform::db {

// A snapshot of a query's rows, fields by position or by name (folded, case-insensitive).
struct Result {
  std::vector<std::string> columns;
  std::vector<std::string> declTypes;  // "money" marks an exact column on both engines
  std::vector<std::vector<Value>> rows;

  std::size_t size() const { return rows.size(); }
  bool empty() const { return rows.empty(); }
  // -1 when no column has that name.
  int columnIndex(std::string_view name) const;
  const Value& at(std::size_t row, std::string_view column) const;
};

// A query's rows in pieces, in their order.
class RowPieces {
 public:
  virtual ~RowPieces() = default;
  // The next rows into piece, whose columns are always set; false when none were left.
  virtual bool next(Result& piece) = 0;
};

class Database {
 public:
  virtual ~Database() = default;
  virtual EngineKind engine() const = 0;

  virtual void exec(std::string_view sql, const std::vector<Value>& args = {}) = 0;
  virtual Result query(std::string_view sql, const std::vector<Value>& args = {}) = 0;
  // The same rows as query, read as they are stepped through; by default the whole result as one
  // piece. Other calls on the database meanwhile are fine (the rest is read first where the
  // engine needs its connection free).
  virtual std::unique_ptr<RowPieces> queryInPieces(std::string_view sql, const std::vector<Value>& args = {});
  // A script of several statements without parameters (schema files).
  virtual void execScript(std::string_view sql) = 0;
  // Runs an insert of one row of values (insertsOneRow, dialect.h). Inside a transaction the
  // engine may hold the row back and send it together with the rows after it, in their order,
  // before anything else runs on the database: its failure then comes from that later call (a
  // commit, a query). Either way the message names the row by label when one is given. By
  // default the row runs at once.
  virtual void insertRow(std::string_view sql, std::vector<Value> args, const std::shared_ptr<const RowLabel>& label);

  // One transaction at a time. Immediate and Exclusive take the database's writer lock at the
  // start, so a check and the take it decides cannot interleave with another writer's.
  virtual void begin(TxMode mode) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  virtual bool inTransaction() const = 0;
  // Rows changed by the last INSERT, UPDATE or DELETE.
  virtual int changes() const = 0;

  // Folded look-ups (names of the system, never input).
  virtual bool tableExists(std::string_view table) = 0;
  virtual std::vector<std::string> tableNames() = 0;
  virtual std::vector<std::string> columnNames(std::string_view table) = 0;
};

// A whole result handed out as one piece.
std::unique_ptr<RowPieces> wholeResultPieces(Result r);

// TransactionScope::run's policy (transaction_scope.h) on a database of this interface.
void inTransaction(Database& db, TxMode mode, const std::function<void()>& work, int attempts = kTransactionAttempts);

// The embedded engine behind the interface: a view of a Connection the caller keeps open, or
// one it owns together with what must outlive it (the catalogue it was opened through).
class SqliteDatabase final : public Database {
 public:
  explicit SqliteDatabase(Connection& c) : conn_(c) {}
  SqliteDatabase(std::shared_ptr<void> keepAlive, Connection&& owned)
      : keepAlive_(std::move(keepAlive)), owned_(std::make_unique<Connection>(std::move(owned))), conn_(*owned_) {}
  EngineKind engine() const override { return EngineKind::Sqlite; }
  void exec(std::string_view sql, const std::vector<Value>& args = {}) override { conn_.exec(sql, args); }
  Result query(std::string_view sql, const std::vector<Value>& args = {}) override;
  void execScript(std::string_view sql) override { conn_.execScript(sql); }
  void begin(TxMode mode) override;
  void commit() override;
  void rollback() override;
  bool inTransaction() const override { return conn_.inTransaction(); }
  int changes() const override { return conn_.changes(); }
  bool tableExists(std::string_view table) override { return conn_.tableExists(table); }
  std::vector<std::string> tableNames() override { return conn_.tableNames(); }
  std::vector<std::string> columnNames(std::string_view table) override { return conn_.columnNames(table); }

 private:
  std::shared_ptr<void> keepAlive_;  // declared first: it goes last
  std::unique_ptr<Connection> owned_;
  Connection& conn_;
  std::unique_ptr<Transaction> tx_;
};

}  // namespace platform::db
