#pragma once
// One save's transaction, whether or not its caller already holds one on the connection.
//
//   platform::db::TransactionScope tx(project);   // begins, or joins the caller's
//   ... writes ...
//   tx.commit();                                   // commits only what it began
//
// Join (the default): inside a caller's transaction the scope adds nothing; the caller commits or
// rolls back everything, as a run of several steps needs. Savepoint: inside a caller's
// transaction the scope is a savepoint, so a throw before commit() undoes this scope's writes
// and leaves the caller's earlier ones. Outside any transaction both begin one (TxMode) that
// commit() commits and a throw rolls back.
//
// The retry policy is an option of the same guard: run() gives work a transaction of its own and
// runs it again when it lost a lock or a race (Busy), on both engines.
//
//   platform::db::TransactionScope::run(project, TxMode::Immediate, [&] { ... writes ... });
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace platform::db {

enum class Nesting { Join, Savepoint };

// How often a transaction that lost a lock or a serialization race is tried (TransactionScope::run).
inline constexpr int kTransactionAttempts = 3;

class TransactionScope {
 public:
  explicit TransactionScope(Connection& c, TxMode mode = TxMode::Immediate, Nesting nesting = Nesting::Join);
  TransactionScope(const TransactionScope&) = delete;
  TransactionScope& operator=(const TransactionScope&) = delete;
  ~TransactionScope();

  // Ends the scope's own part: commits the transaction it began, releases its savepoint, or (when
  // it joined) does nothing. A second call is refused.
  void commit();
  // True when the scope began the transaction (false: it joined or set a savepoint).
  bool began() const { return tx_.has_value(); }

  // Runs work in a transaction of its own (mode) and commits it. A Busy failure (a lock that was
  // not granted in time, a concurrent update, a deadlock) rolls back and runs work again from the
  // start, up to attempts times; after the last, the Busy error reaches the caller. Any other
  // error rolls back and is thrown at once. work must do nothing outside the database it cannot
  // repeat. Inside a caller's transaction it is refused: work could not be tried again alone.
  static void run(Connection& c, TxMode mode, const std::function<void()>& work, int attempts = kTransactionAttempts);
  // The same policy over any engine's begin, commit and rollback (the server catalogue's own
  // session, which is no Connection).
  static void retrying(const std::function<void()>& begin, const std::function<void()>& commit,
                       const std::function<void()>& rollback, const std::function<void()>& work, int attempts);

 private:
  Connection& conn_;
  std::optional<Transaction> tx_;
  std::string savepoint_;  // name of the scope's savepoint, empty when none
  bool done_ = false;
};

}  // namespace platform::db
