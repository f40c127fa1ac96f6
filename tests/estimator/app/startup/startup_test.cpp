/*
 * Checks the pieces that work around a program start: reading the keep-alive period and logging
 * failed ticks, the splash window, the lock against a second copy, the region warning and the held
 * login session. The keep-alive tests share one ini file in a temporary folder, which KeepAlive
 * both reads its period from and writes its error log to. Ticks are called directly and the clock
 * can be replaced, so no test waits for a timer. The single-copy test forks a real second process,
 * and the session test looks at the server root through a catalogue of its own.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSignalSpy>
#include <fstream>

#include "estimator/data/builder.h"
#include "estimator/project/connection_state.h"
#include "estimator/app/startup/keep_alive.h"
#include "estimator/app/startup/locale_check.h"
#include "estimator/app/startup/login_session.h"
#include "estimator/app/startup/single_instance.h"
#include "estimator/app/startup/splash.h"
#include "platform/config/ini_file.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"
#include "tests/support/screenshot.h"

using namespace estimator::app::startup;
using platform::config::IniFile;

namespace {

// ---- the keep-alive period ---------------------------------------------------------------

struct PeriodCase {
  const char* text;
  int period;
};

class PeriodTest : public ::testing::TestWithParam<PeriodCase> {};

TEST_P(PeriodTest, FromTheSettingsText) { EXPECT_EQ(keepAlivePeriod(GetParam().text), GetParam().period); }

// Zero is kept as a period of its own, while text that is no number, a negative value or one above
// 60000 gives 60000. Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4.
// Surrounding blanks, a thousands comma and an exponent are accepted.
INSTANTIATE_TEST_SUITE_P(Table, PeriodTest,
                         ::testing::Values(PeriodCase{"1500", 1500}, PeriodCase{"0", 0}, PeriodCase{"-1", 60000},
                                           PeriodCase{"60001", 60000}, PeriodCase{"60000", 60000},
                                           PeriodCase{"abc", 60000}, PeriodCase{"", 60000}, PeriodCase{"   ", 60000},
                                           PeriodCase{"2.5", 2}, PeriodCase{"3.5", 4}, PeriodCase{" 250 ", 250},
                                           PeriodCase{"1,000", 1000}, PeriodCase{"1E3", 1000}));

class KeepAliveTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return dir / "ZOVEZIZAZ.ini"; }
  tests::TempDir dir;
  std::optional<std::filesystem::path> loggedInRoot;
  // Declared last because its initializer calls file(), which needs dir to be constructed already.
  // The lambda reads loggedInRoot when called, so a test can log in after load() simply by
  // assigning it.
  KeepAlive keepAlive{file(), [this] { return loggedInRoot; }};
};

TEST_F(KeepAliveTest, MissingFileIsCreatedWithTheDefault) {
  keepAlive.load();
  EXPECT_EQ(keepAlive.period(), 60000);
  EXPECT_TRUE(keepAlive.ticking());
  IniFile ini(file());
  EXPECT_EQ(ini.sections(), std::vector<std::string>{"周期"});
  EXPECT_EQ(ini.keys("周期"), std::vector<std::string>{"ﾁｪｯｸﾐﾘ秒"});
  EXPECT_EQ(ini.readString("周期", "ﾁｪｯｸﾐﾘ秒"), "60000");
}

TEST_F(KeepAliveTest, PeriodZeroGivesNoTicks) {
  // Must be written before load(), which would otherwise create the file with 60000.
  IniFile(file()).write("周期", "ﾁｪｯｸﾐﾘ秒", "0");
  keepAlive.load();
  EXPECT_EQ(keepAlive.period(), 0);
  EXPECT_FALSE(keepAlive.ticking());
  // A period above zero starts the ticking again without another load().
  keepAlive.setPeriod(1500);
  EXPECT_TRUE(keepAlive.ticking());
  keepAlive.setTicking(false);  // the restore of the masters switches it off ...
  EXPECT_FALSE(keepAlive.ticking());
  keepAlive.setTicking(true);   // ... and on again
  EXPECT_TRUE(keepAlive.ticking());
}

TEST_F(KeepAliveTest, MissingFolderLeavesTheDefault) {
  KeepAlive nowhere(dir / "no" / "such" / "ZOVEZIZAZ.ini", [] { return std::nullopt; });
  nowhere.load();
  EXPECT_EQ(nowhere.period(), 60000);
}

TEST_F(KeepAliveTest, TicksBeforeLoginDoNothing) {
  keepAlive.load();
  // Taken after load(), since that call creates the file; a later write by the tick would move the
  // time.
  const auto before = std::filesystem::last_write_time(file());
  keepAlive.tick();
  EXPECT_FALSE(IniFile(file()).hasSection("ErrorLOG"));
  EXPECT_EQ(std::filesystem::last_write_time(file()), before);
}

TEST_F(KeepAliveTest, FailedTickIsLoggedNeverShown) {
  keepAlive.load();
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 0;
  t.tm_mday = 2;
  t.tm_hour = 3;
  t.tm_min = 4;
  t.tm_sec = 5;
  // The clock captures t by reference, so changing t.tm_sec below moves the time that the next
  // tick sees.
  keepAlive.setClock([&] { return t; });
  // This folder is never created, so each tick fails to reach a server.
  loggedInRoot = dir / "switched-off-server";
  keepAlive.tick();
  keepAlive.tick();  // the same second: one entry, the last description
  t.tm_sec = 6;
  keepAlive.tick();
  IniFile ini(file());
  EXPECT_EQ(ini.keys("ErrorLOG"), (std::vector<std::string>{"20240102030405", "20240102030406"}));
  EXPECT_FALSE(ini.readString("ErrorLOG", "20240102030405").empty());
}

TEST_F(KeepAliveTest, TickOnAnAnsweringServerLogsNothing) {
  const auto root = dir / "server";
  estimator::data::buildServerRoot(root);
  keepAlive.load();
  loggedInRoot = root;
  keepAlive.tick();
  EXPECT_FALSE(IniFile(file()).hasSection("ErrorLOG"));
}

TEST(ErrorLogKey, FourDigitYearThenTwoDigitsEach) {
  std::tm t{};
  // std::tm counts years from 1900 and months from 0: 99 gives 1999 and 11 gives 12, while the 9
  // seconds are padded to 09.
  t.tm_year = 99;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 9;
  EXPECT_EQ(errorLogKey(t), "19991231235909");
}

// ---- splash, single copy, region ---------------------------------------------------------------

TEST(SplashTest, ClosingByAnyMeansFinishesOnce) {
  Splash splash;
  // The spy must be attached before start() so that no signal is missed.
  QSignalSpy spy(&splash, &Splash::finished);
  splash.start();
  EXPECT_TRUE(splash.isVisible());
  EXPECT_EQ(splash.windowTitle(), "Top Menu");
  tests::saveScreenshot(splash, "Splash");
  splash.close();  // the close box takes the timer's path
  splash.close();
  EXPECT_EQ(spy.count(), 1);
}

TEST(SingleInstanceTest, SecondCopyIsRefusedUntilTheFirstEnds) {
  tests::TempDir dir;
  const QString folder = QString::fromStdString(dir.path().string());
  // One pipe tells the child to end, the other reports whether it got the lock.
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {  // the running copy: holds the lock until told to end
    SingleInstance first("vudadi", folder);
    const char ok = first.acquire() ? 'y' : 'n';
    (void)!::write(toParent[1], &ok, 1);
    char c;
    (void)!::read(toChild[0], &c, 1);
    ::_exit(0);
  }
  char got = 0;
  // Blocks until the child has tried for the lock, so the second copy cannot get there first.
  ASSERT_EQ(::read(toParent[0], &got, 1), 1);
  EXPECT_EQ(got, 'y');
  {
    SingleInstance second("vudadi", folder);
    EXPECT_FALSE(second.acquire());
  }
  (void)!::write(toChild[1], "x", 1);
  // The third attempt has to wait for the child's end: it leaves through _exit, which runs no
  // destructor, so the lock comes free by the process ending.
  int status = 0;
  ::waitpid(pid, &status, 0);
  SingleInstance third("vudadi", folder);
  EXPECT_TRUE(third.acquire());  // the first copy has ended
}

TEST(LocaleCheckTest, WarnsOutsideJapanOnly) {
  tests::ScriptedPrompt prompt;
  EXPECT_FALSE(Locale_Check(prompt, QLocale(QLocale::Japanese, QLocale::Japan)));
  EXPECT_FALSE(Locale_Check(prompt, QLocale::c()));  // no region at all: C.UTF-8
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_TRUE(Locale_Check(prompt, QLocale(QLocale::English, QLocale::UnitedStates)));
  EXPECT_TRUE(Locale_Check(prompt, QLocale(QLocale::German, QLocale::Germany)));
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].text, "地域のプロパティが［日本語］以外の場合、ファイルを開くことはできません。");
  EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Critical);
  EXPECT_EQ(prompt.shown[0].title, "");
}

TEST(LoginSessionTest, HeldSessionKeepsBeating) {
  tests::TempDir dir;
  estimator::data::buildServerRoot(dir.path());
  LoginSession session;
  // The session takes ownership of the connection, which stays registered under its user until
  // release().
  session.hold(std::make_unique<estimator::project::BasicInfoConnection>(dir.path(), "一郎"));
  EXPECT_TRUE(session.holding());
  session.beat();
  platform::db::Catalogue cat{platform::db::ServerRoot(dir.path())};
  auto sessions = cat.sessions(estimator::project::kBasicInfo);
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].user, "一郎");
  session.release();
  EXPECT_TRUE(cat.sessions(estimator::project::kBasicInfo).empty());
}

}  // namespace
