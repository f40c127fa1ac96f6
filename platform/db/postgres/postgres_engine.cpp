#include "platform/db/postgres/postgres_engine.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/text/width.h"

namespace platform::db::postgres {

namespace {

// The server's result as a snapshot, its rows moved, not copied.
Rows rowsOf(Result&& result) {
  Rows rows;
  const std::size_t width = result.columns.size();
  RowsAccess::setColumns(rows, std::move(result.columns), std::move(result.declTypes));
  for (auto& row : result.rows) {
    auto& chunk = RowsAccess::chunkForNextRow(rows);
    for (auto& v : row) chunk.push_back(std::move(v));
    chunk.resize(chunk.size() + (width - std::min(width, row.size())));
    RowsAccess::endRow(rows);
  }
  return rows;
}

class ServerStatement final : public EngineStatement {
 public:
  // The statement does not keep the session open: one the connection closed refuses its calls.
  ServerStatement(const std::shared_ptr<PostgresDatabase>& db, std::string sql)
      : session_(db), sql_(std::move(sql)), oneRow_(insertsOneRow(sql_)) {}

  void bind(int n, const Value& v) override {
    if (n < 1) throw Error(ErrorKind::Sql, "parameter " + std::to_string(n) + " out of range");
    if (args_.size() < static_cast<std::size_t>(n)) args_.resize(static_cast<std::size_t>(n));
    args_[static_cast<std::size_t>(n - 1)] = v;
  }

  void bindAll(const Value* args, std::size_t count) override {
    reset();
    args_.assign(args, args + count);
  }

  void execute(const std::shared_ptr<const RowLabel>& label) override {
    reset();
    if (oneRow_) return db()->insertRow(sql_, args_, label);
    db()->exec(sql_, args_);
  }

  void executeWith(const Value* args, std::size_t count, const std::shared_ptr<const RowLabel>& label) override {
    reset();
    std::vector<Value> values(args, args + count);
    if (oneRow_) return db()->insertRow(sql_, std::move(values), label);
    db()->exec(sql_, values);
  }

  bool step() override {
    run();
    if (!hasRow()) return false;
    current_ = next_++;
    return true;
  }

  Value column(int pos) const override { return rows_[current_][static_cast<std::size_t>(pos)]; }
  int columnCount() override { return static_cast<int>(run().columns().size()); }
  std::string columnName(int pos) override { return run().columns().at(static_cast<std::size_t>(pos)); }

  // The columns from the statement's plan: the query itself does not run (the dump's read of a
  // table would otherwise sort it twice).
  Rows noRows() override {
    reset();
    return rowsOf(db()->describe(sql_, args_));
  }

  bool fetchSome(Rows& rows, std::size_t most) override {
    const bool whole = most == std::numeric_limits<std::size_t>::max();
    run(whole);
    if (whole && !pieces_ && next_ == 0) {
      // The whole result read at once: its rows are handed over as they lie.
      if (rows.size() > 0 && RowsAccess::columnCount(rows) != RowsAccess::columnCount(rows_)) {
        reset();
        throw Error(ErrorKind::Sql, "the statement's columns differ from the rows it adds to");
      }
      rows.append(std::move(rows_));
      reset();
      return false;
    }
    if (RowsAccess::blank(rows)) RowsAccess::adoptColumnsOf(rows, rows_);
    else if (RowsAccess::columnCount(rows) != RowsAccess::columnCount(rows_)) {
      reset();
      throw Error(ErrorKind::Sql, "the statement's columns differ from the rows it adds to");
    }
    const std::size_t width = RowsAccess::columnCount(rows);
    for (std::size_t n = 0; n < most; ++n, ++next_) {
      if (!hasRow()) {
        reset();
        return false;
      }
      auto* from = const_cast<Value*>(RowsAccess::rowStart(rows_, next_));
      auto& chunk = RowsAccess::chunkForNextRow(rows);
      chunk.insert(chunk.end(), std::make_move_iterator(from), std::make_move_iterator(from + width));
      RowsAccess::endRow(rows);
    }
    return true;
  }

  std::size_t forEach(const std::function<bool(const RowView&)>& fn) override {
    run();
    struct Reset {
      ServerStatement* st;
      ~Reset() { st->reset(); }
    } reset{this};
    std::size_t seen = 0;
    for (; hasRow(); ++next_) {
      ++seen;
      if (!fn(RowView(rows_[next_]))) break;
    }
    return seen;
  }

  std::size_t copyRows(EngineStatement& insert, const std::shared_ptr<const RowLabel>& insertLabel) override {
    run();
    std::size_t copied = 0;
    std::vector<Value> args;
    for (; hasRow(); ++next_, ++copied) {
      const Rows::Row row = rows_[next_];
      args.assign(&row[0], &row[0] + row.size());
      insert.executeWith(args.data(), args.size(), insertLabel);
    }
    reset();
    return copied;
  }

  void reset() override {
    ran_ = false;
    pieces_.reset();
    rows_ = Rows();
    next_ = current_ = 0;
  }

 private:
  // Runs the statement when it has not run since its reset: whole reads its result at once (a
  // fetch of every row), else the rows come in pieces as they are stepped.
  const Rows& run(bool whole = false) {
    if (ran_) return rows_;
    pieces_.reset();
    auto pieces = db()->queryInPieces(sql_, args_);
    if (whole) {
      // Whole, but read in pieces all the same: the client never holds the server's copy of the
      // whole result beside its own.
      Rows rows;
      Result piece;
      while (pieces->next(piece)) rows.append(rowsOf(std::move(piece)));
      if (RowsAccess::columnCount(rows) == 0) rows = rowsOf(std::move(piece));  // no row: the columns
      rows_ = std::move(rows);
    } else {
      Result first;
      if (pieces->next(first)) pieces_ = std::move(pieces);
      rows_ = rowsOf(std::move(first));
    }
    ran_ = true;
    next_ = current_ = 0;
    return rows_;
  }

  // Whether a row is at the next position, reading the next piece when the one in hand is used up.
  bool hasRow() {
    while (next_ >= rows_.size() && pieces_) {
      Result piece;
      if (!pieces_->next(piece)) pieces_.reset();
      if (piece.rows.empty()) continue;
      rows_ = rowsOf(std::move(piece));
      next_ = current_ = 0;
    }
    return next_ < rows_.size();
  }

  std::shared_ptr<PostgresDatabase> db() const {
    auto db = session_.lock();
    if (!db) throw Error(ErrorKind::Closed, "接続は閉じています");
    return db;
  }

  std::weak_ptr<PostgresDatabase> session_;
  std::string sql_;
  bool oneRow_;  // an insert of one row of values (insertsOneRow)
  std::vector<Value> args_;
  bool ran_ = false;
  std::unique_ptr<RowPieces> pieces_;  // the rest of the rows, while more may come
  Rows rows_;                          // the piece in hand
  std::size_t next_ = 0;               // the row the next step gives
  std::size_t current_ = 0;            // the row the last step gave
};

std::string folded(std::string_view name) {
  std::string s = text::fullAsciiToHalf(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

class ServerEngine final : public Engine {
 public:
  explicit ServerEngine(std::shared_ptr<PostgresDatabase> db) : db_(std::move(db)) {}

  EngineKind kind() const override { return EngineKind::Postgres; }
  std::unique_ptr<EngineStatement> prepare(std::string_view sql) override {
    db();
    return std::make_unique<ServerStatement>(db_, std::string(sql));
  }
  void execScript(std::string_view sql) override { db().execScript(sql); }
  void begin(TxMode mode) override { db().begin(mode); }
  void commit() override { db().commit(); }
  void rollback() override { db().rollback(); }
  bool inTransaction() const override { return db_ && db_->inTransaction(); }
  void setUnflushedCommits(bool on) override { db().setUnflushedCommits(on); }
  void savepoint(const std::string& name) override { db().exec("SAVEPOINT " + name); }
  void releaseSavepoint(const std::string& name) override { db().exec("RELEASE " + name); }
  void rollbackToSavepoint(const std::string& name) override { db().exec("ROLLBACK TO " + name); }
  int changes() const override { return db().changes(); }
  std::int64_t lastInsertRowId() const override {
    throw Error(ErrorKind::Sql, "lastInsertRowId is not offered on the server engine");
  }

  void attachDatabase(std::string_view dbName, std::string_view alias, Catalogue*) override {
    // Every database of the server is a schema beside this one: only another name needs writing.
    const std::string schema = serverSchemaName(dbName);
    if (db().query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {schema}).empty())
      throw Error(ErrorKind::DbUnavailable, std::string(dbName) + " はアタッチされていません");
    const std::string key = folded(alias);
    db().dropAlias(key);
    if (key != folded(dbName)) db().setAlias(key, schema);
  }
  void attachFile(const std::filesystem::path& file, std::string_view) override {
    throw Error(ErrorKind::DbUnavailable, "a file cannot be attached on the server engine: " + file.string());
  }
  void detachDatabase(std::string_view alias) override { db().dropAlias(folded(alias)); }

  bool tableExists(std::string_view table) override { return db().tableExists(table); }
  bool columnExists(std::string_view table, std::string_view column) override {
    const std::string key = folded(column);
    for (const auto& c : db().columnNames(table))
      if (folded(c) == key) return true;
    return false;
  }
  std::string declaredType(std::string_view table, std::string_view column) override {
    // The type the table was made with, as the embedded engine keeps it (the file's statement).
    const Result r = db().query("SELECT * FROM \"" + text::fullAsciiToHalf(table) + "\" WHERE 0 = 1");
    const int i = r.columnIndex(column);
    return i < 0 ? std::string() : r.declTypes[static_cast<std::size_t>(i)];
  }
  std::vector<std::string> tableNames() override { return db().tableNames(); }
  std::vector<std::string> columnNames(std::string_view table) override { return db().columnNames(table); }

  void close() override { db_.reset(); }

 private:
  PostgresDatabase& db() const {
    if (!db_) throw Error(ErrorKind::Closed, "接続は閉じています");
    return *db_;
  }
  std::shared_ptr<PostgresDatabase> db_;
};

}  // namespace

std::unique_ptr<Engine> serverEngine(std::shared_ptr<PostgresDatabase> db) { return std::make_unique<ServerEngine>(std::move(db)); }

}  // namespace platform::db::postgres
