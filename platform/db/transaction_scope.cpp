#include "platform/db/transaction_scope.h"

#include <atomic>

#include "platform/db/error.h"

namespace platform::db {

namespace {
// Savepoint names only need to differ between scopes open at once on one connection.
std::atomic<std::uint64_t> nextSavepoint{1};
}  // namespace

TransactionScope::TransactionScope(Connection& c, TxMode mode, Nesting nesting) : conn_(c) {
  if (!conn_.inTransaction()) {
    tx_.emplace(conn_.begin(mode));
  } else if (nesting == Nesting::Savepoint) {
    savepoint_ = "vudadi_scope_" + std::to_string(nextSavepoint++);
    conn_.exec("SAVEPOINT " + savepoint_);
  }
}

TransactionScope::~TransactionScope() {
  if (done_ || savepoint_.empty()) return;  // a begun transaction rolls itself back
  try {
    // The caller's transaction may have ended with a failed statement; then nothing is left.
    if (conn_.inTransaction()) {
      conn_.exec("ROLLBACK TO " + savepoint_);
      conn_.exec("RELEASE " + savepoint_);
    }
  } catch (...) {
  }
}

void TransactionScope::commit() {
  if (done_) throw Error(ErrorKind::Closed, "the transaction scope is already committed");
  if (tx_) tx_->commit();
  if (!savepoint_.empty()) conn_.exec("RELEASE " + savepoint_);
  done_ = true;
}

}  // namespace platform::db
