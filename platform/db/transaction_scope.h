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
#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace platform::db {

enum class Nesting { Join, Savepoint };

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

 private:
  Connection& conn_;
  std::optional<Transaction> tx_;
  std::string savepoint_;  // name of the scope's savepoint, empty when none
  bool done_ = false;
};

}  // namespace platform::db
