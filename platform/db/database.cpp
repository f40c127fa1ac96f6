/*
 * Supplies the default behaviour of the database interface and the embedded engine's queries and
 * transactions. A query is copied whole into a Result, whose cells are then found by folded column
 * name; the default queryInPieces hands that same Result out as a single piece. Transactions are
 * held in tx_, which is set from a successful begin until commit or rollback succeeds.
 */
#include "platform/db/database.h"

#include "platform/db/error.h"
#include "platform/text/width.h"

namespace platform::db {

namespace {

// Both sides of a name comparison go through this fold, so full-width "ＩＤ" and "Id" both become
// "id".
std::string nameKey(std::string_view name) {
  std::string s = text::fullAsciiToHalf(name);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return s;
}

}  // namespace

// Where two columns fold to the same name, the first one wins.
int Result::columnIndex(std::string_view name) const {
  const std::string key = nameKey(name);
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (nameKey(columns[i]) == key) return static_cast<int>(i);
  return -1;
}

const Value& Result::at(std::size_t row, std::string_view column) const {
  const int i = columnIndex(column);
  if (i < 0) throw Error(ErrorKind::Sql, "no such column in the result: " + std::string(column));
  // A row out of range throws std::out_of_range here, not Error.
  return rows.at(row).at(static_cast<std::size_t>(i));
}

namespace {

// A whole result as one piece.
class WholeResult final : public RowPieces {
 public:
  explicit WholeResult(Result r) : result_(std::move(r)) {}
  bool next(Result& piece) override {
    piece = Result();
    // Copied, not moved, because the call that returns false must set the columns too.
    piece.columns = result_.columns;
    piece.declTypes = result_.declTypes;
    if (given_ || result_.rows.empty()) return false;
    given_ = true;
    piece.rows = std::move(result_.rows);
    return true;
  }

 private:
  Result result_;
  bool given_ = false;
};

}  // namespace

Error rowError(const Error& e, const RowLabel* label, const std::vector<Value>& args) {
  if (!label || !*label) return e;
  return Error(e.kind(), (*label)(args) + ": " + e.what(), e.engineCode());
}

void Database::insertRow(std::string_view sql, std::vector<Value> args, const std::shared_ptr<const RowLabel>& label) {
  try {
    // args is passed on without a move, as the label still needs the values if this throws.
    exec(sql, args);
  } catch (const Error& e) {
    throw rowError(e, label.get(), args);
  }
}

std::unique_ptr<RowPieces> wholeResultPieces(Result r) { return std::make_unique<WholeResult>(std::move(r)); }

std::unique_ptr<RowPieces> Database::queryInPieces(std::string_view sql, const std::vector<Value>& args) {
  return wholeResultPieces(query(sql, args));
}

void inTransaction(Database& db, TxMode mode, const std::function<void()>& work, int attempts) {
  TransactionScope::retrying([&] { db.begin(mode); }, [&] { db.commit(); }, [&] { db.rollback(); }, work, attempts);
}

Result SqliteDatabase::query(std::string_view sql, const std::vector<Value>& args) {
  const Rows rows = conn_.query(sql, args);
  Result r;
  r.columns = rows.columns();
  r.declTypes = rows.declaredTypes();
  r.rows.reserve(rows.size());
  for (const auto row : rows) {
    std::vector<Value>& out = r.rows.emplace_back();
    out.reserve(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) out.push_back(row[i]);
  }
  return r;
}

void SqliteDatabase::begin(TxMode mode) {
  if (tx_) throw Error(ErrorKind::Sql, "a transaction is already open on this connection");
  tx_ = std::make_unique<Transaction>(conn_.begin(mode));
}

void SqliteDatabase::commit() {
  if (!tx_) throw Error(ErrorKind::Closed, "no open transaction");
  // If this throws, tx_ stays set and a later rollback still reaches the transaction.
  tx_->commit();
  tx_.reset();
}

void SqliteDatabase::rollback() {
  // Unlike commit, a rollback with nothing open does nothing.
  if (!tx_) return;
  tx_->rollback();
  tx_.reset();
}

}  // namespace platform::db
