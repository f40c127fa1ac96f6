/*
 * Groups database writes into one transaction, through a guard object or around a callback. The
 * guard chooses at construction whether to begin, set a savepoint or join, and commit() and the
 * destructor act on what that left in tx_ and savepoint_. run() hands its steps to retrying(),
 * which holds the loop.
 */
#include "platform/db/transaction_scope.h"

#include <atomic>

#include "platform/db/engine.h"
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
    conn_.engine().savepoint(savepoint_);
  }
}

TransactionScope::~TransactionScope() {
  if (done_ || savepoint_.empty()) return;  // a begun transaction rolls itself back
  try {
    // The caller's transaction may have ended with a failed statement; then nothing is left.
    if (conn_.inTransaction()) {
      conn_.engine().rollbackToSavepoint(savepoint_);
      // Rolling back to a savepoint undoes its writes but leaves it open, so it must also be
      // released.
      conn_.engine().releaseSavepoint(savepoint_);
    }
  } catch (...) {
  }
}

void TransactionScope::commit() {
  if (done_) throw Error(ErrorKind::Closed, "the transaction scope is already committed");
  if (tx_) tx_->commit();
  if (!savepoint_.empty()) conn_.engine().releaseSavepoint(savepoint_);
  // Set last: if the commit or release throws, the destructor still undoes the scope's writes.
  done_ = true;
}

void TransactionScope::retrying(const std::function<void()>& begin, const std::function<void()>& commit,
                                const std::function<void()>& rollback, const std::function<void()>& work, int attempts) {
  for (int attempt = 1;; ++attempt) {
    begin();
    try {
      work();
      commit();
      return;
    } catch (const Error& e) {
      rollback();
      // With attempts = 3, Busy on tries 1 and 2 loops, and on try 3 it is rethrown; work runs
      // once even for attempts = 0.
      if (e.kind() != ErrorKind::Busy || attempt >= attempts) throw;
    } catch (...) {
      rollback();
      throw;
    }
  }
}

void TransactionScope::run(Connection& c, TxMode mode, const std::function<void()>& work, int attempts) {
  if (c.inTransaction()) throw Error(ErrorKind::Sql, "a transaction is already open on this connection");
  std::optional<Transaction> tx;
  retrying([&] { tx.emplace(c.begin(mode)); },
           [&] {
             tx->commit();
             tx.reset();
           },
           [&] { tx.reset(); }, work, attempts);
}

}  // namespace platform::db
