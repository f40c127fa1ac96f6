#include "platform/db/transaction_scope.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"

using platform::db::Connection;
using platform::db::Nesting;
using platform::db::TransactionScope;

namespace {

class TransactionScopeTest : public testing::Test {
 protected:
  void SetUp() override { db.exec("CREATE TABLE t(v INTEGER)"); }
  long long count() { return db.query("SELECT COUNT(*) AS n FROM t")[0].integer("n"); }
  void write(TransactionScope& tx, int v, bool fail) {
    db.exec("INSERT INTO t VALUES(?)", {v});
    if (fail) throw std::runtime_error("step failed");
    tx.commit();
  }
  tests::TempDir dir;
  Connection db = Connection::openFile(dir / "Q80_scope.mdf", false);
};

// (nesting, caller holds a transaction, the scope's work throws) -> rows kept after the caller commits
struct Case {
  Nesting nesting;
  bool callerTx;
  bool fail;
  long long kept;  // of the caller's one row and the scope's one row
};

class TransactionScopeCases : public TransactionScopeTest, public testing::WithParamInterface<Case> {};

TEST_P(TransactionScopeCases, KeepsOrUndoesExactlyItsOwnPart) {
  const Case c = GetParam();
  std::optional<platform::db::Transaction> caller;
  if (c.callerTx) {
    caller.emplace(db.begin());
    db.exec("INSERT INTO t VALUES(0)");
  }
  try {
    TransactionScope tx(db, platform::db::TxMode::Immediate, c.nesting);
    EXPECT_EQ(tx.began(), !c.callerTx);
    write(tx, 1, c.fail);
  } catch (const std::runtime_error&) {
  }
  if (c.callerTx) {
    EXPECT_TRUE(db.inTransaction()) << "the caller's transaction is the caller's to end";
    caller->commit();
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(count(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(All, TransactionScopeCases,
                         testing::Values(Case{Nesting::Join, false, false, 1}, Case{Nesting::Join, false, true, 0},
                                         Case{Nesting::Join, true, false, 2}, Case{Nesting::Join, true, true, 2},
                                         Case{Nesting::Savepoint, false, false, 1},
                                         Case{Nesting::Savepoint, false, true, 0},
                                         Case{Nesting::Savepoint, true, false, 2},
                                         Case{Nesting::Savepoint, true, true, 1}));

TEST_F(TransactionScopeTest, RefusesASecondCommitAndNestsSavepoints) {
  TransactionScope outer(db);
  db.exec("INSERT INTO t VALUES(1)");
  {
    TransactionScope inner(db, platform::db::TxMode::Immediate, Nesting::Savepoint);
    db.exec("INSERT INTO t VALUES(2)");
    {
      TransactionScope innermost(db, platform::db::TxMode::Immediate, Nesting::Savepoint);
      db.exec("INSERT INTO t VALUES(3)");
    }  // undone
    inner.commit();
    EXPECT_THROW(inner.commit(), platform::db::Error);
  }
  outer.commit();
  EXPECT_EQ(count(), 2);
}

// The retry policy of the one guard: work that loses a lock (Busy) runs again in a transaction of
// its own, up to the attempts given; any other failure and the last Busy reach the caller with
// nothing of work kept.
struct RunCase {
  int busyTimes;             // how many first tries throw Busy
  bool otherFailure;         // the first try throws another error instead
  int attempts;
  int tries;                 // work runs so often
  bool thrown;               // the caller gets an error
  long long kept;            // rows after it
};

class TransactionScopeRun : public TransactionScopeTest, public testing::WithParamInterface<RunCase> {};

TEST_P(TransactionScopeRun, RunsAgainOnBusyOnly) {
  const RunCase c = GetParam();
  int tries = 0;
  auto work = [&] {
    ++tries;
    db.exec("INSERT INTO t VALUES(?)", {tries});
    if (c.otherFailure) throw platform::db::Error(platform::db::ErrorKind::Constraint, "refused");
    if (tries <= c.busyTimes) throw platform::db::Error(platform::db::ErrorKind::Busy, "database is locked");
  };
  if (c.thrown) EXPECT_THROW(TransactionScope::run(db, platform::db::TxMode::Immediate, work, c.attempts), platform::db::Error);
  else TransactionScope::run(db, platform::db::TxMode::Immediate, work, c.attempts);
  EXPECT_EQ(tries, c.tries);
  EXPECT_EQ(count(), c.kept);
  EXPECT_FALSE(db.inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Cases, TransactionScopeRun,
                         testing::Values(RunCase{0, false, 3, 1, false, 1}, RunCase{2, false, 3, 3, false, 1},
                                         RunCase{3, false, 3, 3, true, 0}, RunCase{1, false, 1, 1, true, 0},
                                         RunCase{0, true, 3, 1, true, 0}));

TEST_F(TransactionScopeTest, RunIsRefusedInsideACallersTransaction) {
  auto caller = db.begin(platform::db::TxMode::Immediate);
  bool ran = false;
  EXPECT_THROW(TransactionScope::run(db, platform::db::TxMode::Immediate, [&] { ran = true; }), platform::db::Error);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(db.inTransaction());
}

}  // namespace
