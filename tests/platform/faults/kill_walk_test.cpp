/*
 * Checks the walk that repeats a write and kills it at one pass of a point after another, and that
 * the walk itself fails a test which checks too little. The points come from a run of the write
 * that is not killed; next() then opens each round and killed() runs the write in it. The walks
 * expected to fail sit in functions of their own, so that GoogleTest's failure-catching macros can
 * call them.
 */
#include "tests/support/kill_walk.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/faults/kill_point.h"

namespace {

using platform::faults::killPoint;

// A write that passes one point once and another twice.
void write() {
  killPoint("kill-walk-test.first");
  killPoint("kill-walk-test.second");
  killPoint("kill-walk-test.second");
}

std::vector<std::string> pointsOfAWrite() {
  // Passes recorded by earlier tests in this process would otherwise mix into the list.
  platform::faults::forgetPasses();
  write();
  std::vector<std::string> points;
  for (const std::string& p : platform::faults::pointsPassed())
    if (p.starts_with("kill-walk-test.")) points.push_back(p);
  return points;
}

// The rounds of the last walk, each "<point> killed" or "<point> whole".
std::vector<std::string> rounds;

void walkAWrite(int leastKills, const std::string& failAt = "") {
  rounds.clear();
  for (tests::KillWalk walk(pointsOfAWrite(), leastKills); walk.next();) {
    const bool killed = walk.killed(write);
    rounds.push_back(walk.at() + (killed ? " killed" : " whole"));
    if (killed) {
      EXPECT_FALSE(walk.at() == failAt);  // says nothing of the point itself: the trace does
    }
  }
}

TEST(KillWalk, KillsAtEveryPassOfEveryPointUntilTheWriteRunsWholePastIt) {
  tests::KillWalk walk(pointsOfAWrite(), 3);
  std::vector<std::string> seen;
  while (walk.next()) {
    const bool killed = walk.killed(write);
    seen.push_back(walk.at() + (killed ? " killed" : " whole"));
  }
  // Each point goes on until a round runs whole: the first is passed once, so #2 is whole, and the
  // second twice, so #3 is. That makes five rounds with three kills.
  EXPECT_EQ(seen, (std::vector<std::string>{"kill-walk-test.first#1 killed", "kill-walk-test.first#2 whole",
                                            "kill-walk-test.second#1 killed", "kill-walk-test.second#2 killed",
                                            "kill-walk-test.second#3 whole"}));
  EXPECT_EQ(walk.kills(), 3);
}

TEST(KillWalk, FewerKillsThanExpectedFailTheTest) {
  EXPECT_NONFATAL_FAILURE(walkAWrite(4), "the walk made 3 kills, at least 4 expected");
  // Too few kills do not cut the walk short; all five rounds have run.
  EXPECT_EQ(rounds.size(), 5u);
}

// What a kill left is checked in the test's own loop; a failure there names the round's point.
TEST(KillWalk, AFailedCheckNamesTheRoundsPoint) {
  // Three kills meet the minimum, so the failed check is the single failure this macro allows.
  EXPECT_NONFATAL_FAILURE(walkAWrite(3, "kill-walk-test.second#2"), "kill-walk-test.second#2");
  EXPECT_EQ(rounds.size(), 5u);
}

void walkAFailingWrite() {
  rounds.clear();
  for (tests::KillWalk walk(pointsOfAWrite(), 1); walk.next();) {
    walk.killed([] { throw std::runtime_error("the write failed"); });
    rounds.push_back(walk.at());
  }
}

TEST(KillWalk, AWriteThatFailsFailsTheTestAndEndsTheWalk) {
  EXPECT_FATAL_FAILURE(walkAFailingWrite(), "kill-walk-test.first#1");
  EXPECT_EQ(rounds, std::vector<std::string>{"kill-walk-test.first#1"});
}

void walkWithoutAWrite() {
  rounds.clear();
  // A minimum of 0 keeps a shortage of kills from adding a second failure.
  for (tests::KillWalk walk(pointsOfAWrite(), 0); walk.next();) rounds.push_back(walk.at());
}

TEST(KillWalk, ARoundThatRunsNoWriteFailsTheTestAndEndsTheWalk) {
  EXPECT_NONFATAL_FAILURE(walkWithoutAWrite(), "ran no write");
  EXPECT_EQ(rounds, std::vector<std::string>{"kill-walk-test.first#1"});
}

}  // namespace
