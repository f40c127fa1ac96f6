// The lock races on the embedded engine: each round's database is a file of its own.
#include <gtest/gtest.h>

#include "tests/estimator/project/locks/lock_race.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tests::lock_race;

class FileRounds : public Rounds {
 public:
  void make(const std::function<void(Connection&)>& fill) override {
    for (int r = 0; r < kRounds; ++r) {
      Connection c = Connection::openFile(file(r), false);
      fill(c);
    }
  }
  Connection open(int round) override { return Connection::openFile(file(round), true); }

 private:
  std::filesystem::path file(int r) const { return dir_ / ("r" + std::to_string(r) + ".mdf"); }
  tests::TempDir dir_;
};

TEST(LockRace, ScreenLockHasOneWinnerPerRound) {
  FileRounds rounds;
  screenLockRace(rounds);
}

TEST(LockRace, SharedLockHasOneWinnerPerRound) {
  FileRounds rounds;
  sharedLockRace(rounds);
}

TEST(LockRace, LoginOfOneUserHasOneWinnerPerRound) {
  FileRounds rounds;
  loginRace(rounds);
}

TEST(LockRace, HandTakeoffSheetHasOneWinnerPerRound) {
  FileRounds rounds;
  handTakeoffRace(rounds);
}

}  // namespace
