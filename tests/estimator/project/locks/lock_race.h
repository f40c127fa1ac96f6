#pragma once
// Two processes race for the same lock, round after round: in every round exactly one wins and
// the lock names the winner. Each round uses a fresh database, and both processes start it
// together (a barrier in shared memory), so the two takes really meet. The cases run on either
// engine: Rounds makes and opens the round's database (a file, or a schema of the server).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>

#include "estimator/project/hand_takeoff_locks.h"
#include "estimator/project/login_check.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/db/connection.h"
#include "tests/estimator/project/locks/lock_fixtures.h"

namespace tests::lock_race {

using platform::db::Connection;
using platform::db::Value;

constexpr int kRounds = 60;
constexpr const char* kUsers[2] = {"一郎", "二郎"};

struct Shared {
  std::atomic<int> arrived;
  int won[kRounds][2];
  int errors[2];
};

// In two forked processes, each round: prepare(round, process) opens what the take needs, both
// processes meet at the barrier, then the prepared take runs. Returns the shared results.
using Take = std::function<bool()>;
inline Shared* race(const std::function<Take(int round, int process)>& prepare) {
  void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (mem == MAP_FAILED) return nullptr;
  auto* shared = new (mem) Shared{};
  pid_t pids[2];
  for (int p = 0; p < 2; ++p) {
    pids[p] = ::fork();
    if (pids[p] == 0) {
      for (int r = 0; r < kRounds; ++r) {
        Take take;
        try {
          take = prepare(r, p);
        } catch (...) {
          ++shared->errors[p];
        }
        shared->arrived.fetch_add(1);  // every round meets the barrier, even after a failure
        while (shared->arrived.load() < 2 * (r + 1)) ::sched_yield();
        try {
          if (take) shared->won[r][p] = take() ? 1 : 0;
        } catch (...) {
          ++shared->errors[p];
        }
      }
      ::_exit(0);
    }
  }
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  return shared;
}

// The databases of the rounds: made by fill before the race, opened by each process in it.
class Rounds {
 public:
  virtual ~Rounds() = default;
  virtual void make(const std::function<void(Connection&)>& fill) = 0;
  virtual Connection open(int round) = 0;
};

// Runs take in both processes of every round and checks one winner a round; then check(c, winner)
// on each round's database.
inline void oneWinnerPerRound(Rounds& rounds, const std::function<bool(Connection&, int process)>& take,
                              const std::function<void(Connection&, int winner)>& check) {
  Shared* s = race([&](int r, int p) -> Take {
    auto c = std::make_shared<Connection>(rounds.open(r));
    return [c, p, &take] { return take(*c, p); };
  });
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->errors[0] + s->errors[1], 0);
  for (int r = 0; r < kRounds; ++r) {
    ASSERT_EQ(s->won[r][0] + s->won[r][1], 1) << "round " << r;
    Connection c = rounds.open(r);
    check(c, s->won[r][0] ? 0 : 1);
  }
  ::munmap(s, sizeof(Shared));
}

inline void screenLockRace(Rounds& rounds) {
  rounds.make([](Connection& c) { tests::createProjectLockTables(c); });
  oneWinnerPerRound(
      rounds,
      [](Connection& c, int p) {
        tests::ScriptedPrompt prompt;
        estimator::project::ScreenLocks locks(c, kUsers[p], prompt);
        return locks.Haita_Take(15) && prompt.shown.empty();
      },
      [](Connection& c, int winner) { EXPECT_EQ(c.query("SELECT 柱リスト FROM 物件排他")[0].text("柱リスト"), kUsers[winner]); });
}

// Two new projects (2) refuse each other.
inline void sharedLockRace(Rounds& rounds) {
  rounds.make([](Connection& c) {
    tests::createBasicInfoTables(c);
    for (const char* u : kUsers) c.exec("INSERT INTO 排他共通 VALUES (?1, '', '', 0)", {Value(std::string(u))});
  });
  oneWinnerPerRound(
      rounds,
      [](Connection& c, int p) {
        tests::ScriptedPrompt prompt;
        estimator::project::SharedLockTable locks(c, kUsers[p], prompt);
        const bool won = locks.HaitaCommon_Take(2, "Q80_新");
        if (!won && (prompt.shown.size() != 1 || prompt.shown[0].icon != estimator::shell::PromptIcon::Exclamation)) throw 1;  // refused, not failed
        return won;
      },
      [](Connection& c, int) { EXPECT_EQ(c.query("SELECT count(*) AS n FROM 排他共通 WHERE 処理番号 = 2")[0].integer("n"), 1); });
}

// Two computers logging in the same user at the same moment: one gets the row, the other is told
// the user is in use.
inline void loginRace(Rounds& rounds) {
  rounds.make([](Connection& c) { tests::createBasicInfoTables(c); });
  oneWinnerPerRound(
      rounds,
      [](Connection& c, int p) {
        tests::ScriptedPrompt prompt;
        const bool won = estimator::project::Chk_User(c, p == 0 ? "同じ" : "同じ ", prompt);
        if (!prompt.shown.empty()) throw 1;  // a refusal here is an answer, never an error box
        return won;
      },
      [](Connection& c, int) { EXPECT_EQ(c.query("SELECT count(*) AS n FROM 排他共通")[0].integer("n"), 1); });
}

inline void handTakeoffRace(Rounds& rounds) {
  rounds.make([](Connection& c) {
    tests::createHandTakeoffLockTables(c);
    c.exec("INSERT INTO 手拾い排他 (キー, ユーザー名) VALUES (1, '')");
  });
  oneWinnerPerRound(
      rounds,
      [](Connection& c, int p) {
        tests::ScriptedPrompt prompt;
        estimator::project::SheetHolder holder;
        const bool won = estimator::project::TeHiroi_HaitaTake(c, 1, kUsers[p], holder, prompt);
        if (!prompt.shown.empty()) throw 1;  // refused, not failed
        return won;
      },
      [](Connection& c, int winner) { EXPECT_EQ(c.query("SELECT ユーザー名 FROM 手拾い排他")[0].text("ユーザー名"), kUsers[winner]); });
}

}  // namespace tests::lock_race
