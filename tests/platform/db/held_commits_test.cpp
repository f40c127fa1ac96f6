// The embedded engine's held commits: the transactions begun while a HeldCommits lives commit
// once, a failing one undoes its own writes alone, an attach or an exclusive transaction commits
// what is held before it, a long hold commits at the next commit, and a held transaction lost on
// the way is refused and said, never committed in silence.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>

#include "platform/db/transaction_scope.h"
#include "tests/support/temp_dir.h"

using platform::db::Connection;
using platform::db::HeldCommits;
using platform::db::TxMode;

namespace {

int countCommit(void* n) {
  ++*static_cast<int*>(n);
  return 0;
}

class HeldCommitsTest : public testing::Test {
 protected:
  void SetUp() override {
    db.exec("CREATE TABLE t(v INTEGER)");
    db.exec("CREATE TABLE u(v INTEGER)");
    sqlite3_commit_hook(db.handle(), &countCommit, &commits);
  }
  // A step: its own transaction writing v into t, failing before its commit when asked.
  void step(int v, bool fail = false, TxMode mode = TxMode::Immediate) {
    auto tx = db.begin(mode);
    db.exec("INSERT INTO t VALUES(?1)", {v});
    if (fail) throw std::runtime_error("step failed");
    tx.commit();
  }
  // What another connection of the file sees: only what was committed.
  long long seen() {
    Connection other = Connection::openFile(file, true);
    return other.query("SELECT count(*) FROM t")[0].integer("count(*)");
  }
  long long rows() { return db.query("SELECT count(*) FROM t")[0].integer("count(*)"); }

  tests::TempDir dir;
  std::filesystem::path file = dir / "Q80_held.mdf";
  Connection db = Connection::openFile(file, false);
  int commits = 0;
};

TEST_F(HeldCommitsTest, StepsCommitOnceAtTheEnd) {
  HeldCommits held(db);
  for (int v = 1; v <= 5; ++v) step(v);
  EXPECT_FALSE(db.inTransaction()) << "a step sees no transaction of its caller";
  EXPECT_EQ(commits, 0);
  EXPECT_EQ(seen(), 0);
  held.commit();
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(seen(), 5);
}

TEST_F(HeldCommitsTest, AFailingStepUndoesItsOwnWritesAlone) {
  {
    HeldCommits held(db);
    step(1);
    EXPECT_THROW(step(2, true), std::runtime_error);
    {
      // A scope inside a step nests in the step, as in a transaction of its own.
      platform::db::TransactionScope tx(db);
      db.exec("INSERT INTO t VALUES(3)");
      platform::db::TransactionScope inner(db, TxMode::Immediate, platform::db::Nesting::Savepoint);
      db.exec("INSERT INTO t VALUES(4)");
    }
    step(5);
    held.commit();
  }
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(db.query("SELECT group_concat(v) AS v FROM t")[0].text("v"), "1,5");
}

// What commits what is held before it, and what is held after.
struct Interruption {
  const char* name;
  std::function<void(Connection&, const std::filesystem::path&)> act;
  int commits;  // the held steps' commit, and its own
};
std::ostream& operator<<(std::ostream& os, const Interruption& c) { return os << c.name; }

class HeldCommitsInterrupted : public HeldCommitsTest, public testing::WithParamInterface<Interruption> {};

TEST_P(HeldCommitsInterrupted, CommitsWhatIsHeldAndHoldsOn) {
  HeldCommits held(db);
  step(1);
  step(2);
  GetParam().act(db, dir / "Q80_other.mdf");
  EXPECT_EQ(commits, GetParam().commits);
  EXPECT_EQ(seen(), 2);
  step(3);
  step(4);
  EXPECT_EQ(commits, GetParam().commits) << "held again after it";
  held.commit();
  EXPECT_EQ(commits, GetParam().commits + 1);
  EXPECT_EQ(seen(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    By, HeldCommitsInterrupted,
    testing::Values(Interruption{"an_attach",
                                 [](Connection& db, const std::filesystem::path& other) {
                                   Connection::openFile(other, false).exec("CREATE TABLE x(v)");
                                   db.attachFile(other, "other");
                                   db.query("SELECT count(*) FROM other.x");
                                   db.detachDatabase("other");
                                 },
                                 1},
                    Interruption{"an_exclusive_transaction", [](Connection& db, const std::filesystem::path&) {
                                   auto tx = db.begin(TxMode::Exclusive);
                                   db.exec("INSERT INTO u VALUES(1)");
                                   tx.commit();
                                 },
                                 2}));

TEST_F(HeldCommitsTest, AHoldAtItsLongestCommitsAtTheNextCommit) {
  HeldCommits held(db, std::chrono::milliseconds(0));
  step(1);
  EXPECT_EQ(commits, 1);
  step(2);
  EXPECT_EQ(commits, 2);
  EXPECT_EQ(seen(), 2);
  held.commit();
  EXPECT_EQ(commits, 2);
}

TEST_F(HeldCommitsTest, AHoldEndedWithoutItsCommitKeepsTheFinishedSteps) {
  try {
    HeldCommits held(db);
    step(1);
    step(2, true);
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(db.inTransaction());
  EXPECT_EQ(seen(), 1);
}

TEST_F(HeldCommitsTest, WhatWasLostOnTheWayIsRefusedAndSaid) {
  HeldCommits held(db);
  step(1);
  // A statement that ends the transaction, as a failed one can.
  db.exec("ROLLBACK");
  EXPECT_THROW(step(2), platform::db::Error);
  EXPECT_THROW(held.commit(), platform::db::Error);
  EXPECT_EQ(seen(), 0);
  EXPECT_EQ(rows(), 0);
  // After the scope, transactions are the connection's own again.
  step(3);
  EXPECT_EQ(seen(), 1);
}

TEST_F(HeldCommitsTest, AConnectionClosedWhileHoldingKeepsNothingOfIt) {
  {
    HeldCommits held(db);
    step(1);
    db.close();
  }
  EXPECT_EQ(seen(), 0);
}

}  // namespace
