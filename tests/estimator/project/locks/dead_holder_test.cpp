// Locks left by a program that was killed: a screen lock or a processing number whose holder has
// no live session is free for the next taker; while the holder's program runs, it is not. The
// holder is a real second process that logs in (its session in the server's catalogue), takes
// the lock, and then either waits or is killed outright.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <ostream>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/session_liveness.h"
#include "estimator/project/shared_lock_table.h"
#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/server_fixture.h"

using namespace estimator::project;
using platform::db::Value;

namespace {

constexpr const char* kHolder = "佐藤";

enum class Lock { Calculation36, ColumnList15, Creating2 };
enum class Holder { Alive, Killed };

struct DeadHolderCase {
  const char* name;
  Lock lock;
  Holder holder;
};
std::ostream& operator<<(std::ostream& os, const DeadHolderCase& c) { return os << c.name; }

class DeadHolderTest : public ::testing::TestWithParam<DeadHolderCase> {
 protected:
  // The holder's program: logs in as 佐藤 (a session kept in the catalogue), takes the lock,
  // tells the parent, and waits to be killed.
  pid_t startHolder(Lock lock) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
      ::close(ready[0]);
      tests::ScriptedPrompt prompt;
      BasicInfoConnection login(server.root(), kHolder);
      login.conn().exec("INSERT INTO 排他共通 VALUES (?1, '', '', 0)", {Value(std::string(kHolder))});
      bool taken = false;
      if (lock == Lock::Creating2) {
        taken = SharedLockTable(login.conn(), kHolder, prompt).HaitaCommon_Take(2, "Q80_新規");
      } else {
        platform::db::Catalogue catalogue(platform::db::ServerRoot(server.root()), kHolder);
        platform::db::Connection project = catalogue.open(server.projectDbName());
        ScreenLocks locks(project, kHolder, prompt);
        if (lock == Lock::Calculation36) {
          std::string refusal;
          taken = locks.Haita_TakeAll(36, refusal);
        } else {
          taken = locks.Haita_Take(15);
        }
      }
      const char b = taken ? 'y' : 'n';
      (void)!write(ready[1], &b, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char b = 0;
    EXPECT_EQ(read(ready[0], &b, 1), 1);
    EXPECT_EQ(b, 'y');
    ::close(ready[0]);
    return pid;
  }
  static void stop(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }

  tests::ServerFixture server;
  tests::ScriptedPrompt prompt;
};

TEST_P(DeadHolderTest, FreeOnlyWhenTheHolderIsGone) {
  const DeadHolderCase& c = GetParam();
  const pid_t holder = startHolder(c.lock);
  if (c.holder == Holder::Killed) stop(holder);
  const bool mayTake = c.holder == Holder::Killed;

  platform::db::Catalogue& catalogue = server.catalogue();
  EXPECT_EQ(User_SessionIsLive(catalogue, kHolder), !mayTake);
  if (c.lock == Lock::Creating2) {
    platform::db::Connection basic = server.basicInfo();
    basic.exec("INSERT INTO 排他共通 VALUES ('me', '', '', 0)");
    SharedLockTable locks(basic, "me", prompt, Sessions_Liveness(catalogue));
    EXPECT_EQ(locks.HaitaCommon_Take(2, "Q80_別"), mayTake) << tests::shownTexts(prompt);
  } else {
    platform::db::Connection project = server.project();
    ScreenLocks locks(project, "me", prompt, Sessions_Liveness(catalogue));
    // Every screen is refused while 計算 is held; the list screen while its column is.
    HaitaRefusal refusal;
    EXPECT_EQ(locks.Haita_Take(15, &refusal), mayTake) << refusal.holder;
    if (!mayTake) {
      EXPECT_EQ(refusal.holder, kHolder);
    }
    std::string message;
    EXPECT_EQ(locks.Haita_TakeAll(c.lock == Lock::Calculation36 ? 36 : 0, message), mayTake) << message;
    if (mayTake && c.lock == Lock::Calculation36) {
      EXPECT_EQ(project.query("SELECT 計算 FROM 物件排他 WHERE キー = 1")[0].text("計算"), "me");
    }
  }
  if (c.holder == Holder::Alive) stop(holder);
}

INSTANTIATE_TEST_SUITE_P(Holders, DeadHolderTest,
                         ::testing::Values(DeadHolderCase{"CalculationAlive", Lock::Calculation36, Holder::Alive},
                                           DeadHolderCase{"CalculationKilled", Lock::Calculation36, Holder::Killed},
                                           DeadHolderCase{"ScreenAlive", Lock::ColumnList15, Holder::Alive},
                                           DeadHolderCase{"ScreenKilled", Lock::ColumnList15, Holder::Killed},
                                           DeadHolderCase{"CreatingAlive", Lock::Creating2, Holder::Alive},
                                           DeadHolderCase{"CreatingKilled", Lock::Creating2, Holder::Killed}),
                         [](const auto& info) { return std::string(info.param.name); });

// Without a liveness (tests and tools) every holder counts, as before.
TEST(DeadHolderWithoutLiveness, EveryHolderCounts) {
  tests::TempDir dir;
  platform::db::Connection db = platform::db::Connection::openFile(dir / "p.mdf", false);
  tests::createProjectLockTables(db);
  db.exec("UPDATE 物件排他 SET 計算 = '誰か'");
  tests::ScriptedPrompt prompt;
  std::string message;
  EXPECT_FALSE(ScreenLocks(db, "me", prompt).Haita_TakeAll(36, message));
  EXPECT_TRUE(ScreenLocks(db, "me", prompt, [](std::string_view) { return false; }).Haita_TakeAll(36, message));
}

}  // namespace
