// The vudadi-setup program itself: where the administrator's password comes from, the one rule
// for it (blanks at either end are not part of it; empty creates no login) followed by a login,
// the hint it gives, and the terminal's echo after Ctrl-C at the hidden prompt.
#include <fcntl.h>
#include <sys/stat.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/project/login_check.h"
#include "platform/db/connection.h"
#include "tests/support/office_users.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out, err;
};

std::string readAll(int fd) {
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
  return text;
}

// Runs vudadi-setup with the arguments, the password variable set (or unset) and stdin text.
Outcome runSetup(const std::vector<std::string>& args, const std::optional<std::string>& envPassword,
                 const std::string& input) {
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::dup2(out[1], STDOUT_FILENO);
    ::dup2(err[1], STDERR_FILENO);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (envPassword) ::setenv("VUDADI_ADMIN_PASSWORD", envPassword->c_str(), 1);
    else ::unsetenv("VUDADI_ADMIN_PASSWORD");
    std::vector<char*> argv{const_cast<char*>(VUDADI_SETUP_PROGRAM)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VUDADI_SETUP_PROGRAM, argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  [[maybe_unused]] const ssize_t written = ::write(in[1], input.data(), input.size());
  ::close(in[1]);
  Outcome o;
  o.out = readAll(out[0]);
  o.err = readAll(err[0]);
  ::close(out[0]);
  ::close(err[0]);
  ::waitpid(pid, &o.status, 0);
  return o;
}

class NoPrompt : public estimator::shell::UserPrompt {
 public:
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt& p) override {
    shown.push_back(p.text);
    return p.defaultAnswer;
  }
  std::vector<std::string> shown;
};

bool logsIn(const fs::path& root, const std::string& typed) {
  auto db = platform::db::Connection::openFile(estimator::data::masterFile(root, "ＲＣ基本情報"), true);
  std::string folder;
  NoPrompt prompt;
  return estimator::project::Chk_Pwd(db, "admin", typed, "DATA", folder, prompt);
}

int logins(const fs::path& root) {
  auto db = platform::db::Connection::openFile(estimator::data::masterFile(root, "ＲＣ基本情報"), true);
  return static_cast<int>(platform::db::asInt(db.query("SELECT count(*) FROM ログイン")[0][0]));
}

struct PasswordCase {
  const char* name;
  std::optional<std::string> env;
  std::string input;
  std::vector<std::string> loginsWith;  // empty: no login is created
};

const PasswordCase kPasswords[] = {
    {"a line with a blank at the end", std::nullopt, "Spaced pw \n", {"Spaced pw ", "Spaced pw", " Spaced pw"}},
    {"a line with blanks at both ends", std::nullopt, "  Spaced pw  \r\n", {"  Spaced pw  ", "Spaced pw"}},
    {"a plain line", std::nullopt, "plain\n", {"plain", " plain "}},
    {"an empty line", std::nullopt, "\n", {}},
    {"a line of blanks", std::nullopt, "   \n", {}},
    {"no input", std::nullopt, "", {}},
    {"an empty variable", std::string(""), "from stdin\n", {}},
    {"a variable of blanks", std::string("  "), "from stdin\n", {}},
    {"a variable with outer blanks", std::string(" env pw "), "from stdin\n", {"env pw", " env pw "}},
};

void PrintTo(const PasswordCase& c, std::ostream* os) { *os << c.name; }

class SetupPassword : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(SetupPassword, FollowsTheOneRuleAndTheLoginAcceptsWhatWasSet) {
  const PasswordCase& c = GetParam();
  tests::TempDir dir;
  const fs::path root = dir / "root";
  const Outcome o = runSetup({root.string(), "--admin", "admin"}, c.env, c.input);
  ASSERT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.err;
  EXPECT_EQ(o.err.find("Spaced"), std::string::npos) << "the password is never echoed";
  if (c.loginsWith.empty()) {
    EXPECT_EQ(logins(root), 0);
    // The hint: type the password, or give it on standard input; never on a command line.
    EXPECT_NE(o.out.find("No login was created."), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("--admin <name> < <password file>"), std::string::npos) << o.out;
    EXPECT_EQ(o.out.find("VUDADI_ADMIN_PASSWORD="), std::string::npos) << o.out;
    return;
  }
  EXPECT_NE(o.out.find("Created the login \"admin\" with both rights."), std::string::npos) << o.out;
  for (const std::string& typed : c.loginsWith) EXPECT_TRUE(logsIn(root, typed)) << "[" << typed << "]";
  EXPECT_FALSE(logsIn(root, "other"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SetupPassword, ::testing::ValuesIn(kPasswords),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SetupProgram, RefusesAPasswordOnTheCommandLine) {
  tests::TempDir dir;
  const Outcome o = runSetup({(dir / "root").string(), "--password=abc"}, std::nullopt, "");
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 2);
  EXPECT_FALSE(fs::exists(dir / "root"));
}

TEST(SetupProgram, ASwappedMasterFailsWithTheFileNamed) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  estimator::data::buildServerRoot(root);
  const fs::path weights = estimator::data::masterFile(root, "ＲＣ単重マスター");
  fs::copy_file(estimator::data::masterFile(root, "ＲＣ定尺マスター"), weights, fs::copy_options::overwrite_existing);
  const Outcome o = runSetup({root.string()}, std::nullopt, "");
  EXPECT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 1);
  EXPECT_EQ(o.out.find("upgraded"), std::string::npos) << o.out;
  EXPECT_NE(o.err.find(weights.string()), std::string::npos) << o.err;
}

// Every folder the setup makes keeps its group on down (the set-group bit): once an administrator
// gives the root to the office's group (chgrp -R, as the guide says), what a user of the office
// whose primary group is their own makes there is the office's, though the folders were never
// given the bit by hand.
TEST(SetupProgram, EveryFolderItMakesKeepsItsGroupOnDown) {
  tests::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path root = dir / "office" / "root";
  const Outcome o = runSetup({root.string()}, std::nullopt, "");
  ASSERT_TRUE(WIFEXITED(o.status) && WEXITSTATUS(o.status) == 0) << o.err;
  std::vector<fs::path> folders{dir / "office", root};
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_directory()) folders.push_back(e.path());
  for (const fs::path& f : folders) EXPECT_EQ(fs::status(f).permissions() & fs::perms::set_gid, fs::perms::set_gid) << f;
  if (!tests::officeUsersAvailable()) return;
  for (const fs::path& f : {dir / "office", root}) ASSERT_EQ(::chown(f.c_str(), static_cast<uid_t>(-1), tests::kOfficeGroup), 0);
  for (const auto& e : fs::recursive_directory_iterator(root))
    ASSERT_EQ(::lchown(e.path().c_str(), static_cast<uid_t>(-1), tests::kOfficeGroup), 0) << e.path();
  const fs::path made = estimator::data::masterFile(root, "ＲＣ基本情報").parent_path().parent_path() / "DATA" / "made";
  EXPECT_EQ(tests::runAs(tests::kUserA,
                         [&] {
                           const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0660);
                           ASSERT_GE(fd, 0) << made;
                           ::close(fd);
                         }),
            tests::AsUserEnd::Done);
  struct stat st {};
  ASSERT_EQ(::stat(made.c_str(), &st), 0);
  EXPECT_EQ(st.st_gid, tests::kOfficeGroup);
}

// Reads from the terminal's master side until text shows (false at the end of the output).
bool waitFor(int master, const std::string& text, std::string& seen) {
  while (seen.find(text) == std::string::npos) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, 120000) <= 0) return false;  // a guard against a hang, not a timing
    char buf[512];
    const ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) return false;
    seen.append(buf, static_cast<std::size_t>(n));
  }
  return true;
}

TEST(SetupProgram, CtrlCAtTheHiddenPromptGivesTheTerminalItsEchoBack) {
  tests::TempDir dir;
  const std::string root = (dir / "root").string();
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::unsetenv("VUDADI_ADMIN_PASSWORD");
    ::execl(VUDADI_SETUP_PROGRAM, VUDADI_SETUP_PROGRAM, root.c_str(), "--admin", "admin", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  termios t{};
  ASSERT_EQ(::tcgetattr(master, &t), 0);
  EXPECT_TRUE(t.c_lflag & ECHO);
  std::string seen;
  ASSERT_TRUE(waitFor(master, "Password for the administrator", seen)) << seen;
  ASSERT_EQ(::tcgetattr(master, &t), 0);
  EXPECT_FALSE(t.c_lflag & ECHO);  // typing unseen
  const char ctrlC = '\x03';
  ASSERT_EQ(::write(master, &ctrlC, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
  ASSERT_EQ(::tcgetattr(master, &t), 0);
  EXPECT_TRUE(t.c_lflag & ECHO);
  ::close(master);
  EXPECT_EQ(logins(root), 0);
}

// The password variable is blanked once read, before any work: while the program waits on
// the server's password file (a pipe nobody writes yet), its start-up environment no longer
// holds it.
TEST(SetupProgram, ThePasswordVariableIsGoneOnceTheProgramRuns) {
  // Opening the pipe's write end releases the program, which then refuses the pipe and ends: on
  // a loaded machine it may end before its environment is looked at (an ended program shows an
  // empty one). Such a run says nothing, so the program is started again until one is seen.
  bool seen = false;
  for (int attempt = 0; attempt < 50 && !seen; ++attempt) {
    tests::TempDir dir;
    const fs::path pipe = dir / "pass";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("VUDADI_ADMIN_PASSWORD", "env-secret-85", 1);
      ::setenv("VUDADI_PG_ROLE", "nobody", 1);
      ::setenv("VUDADI_PG_PASSFILE", pipe.c_str(), 1);
      ::execl(VUDADI_SETUP_PROGRAM, VUDADI_SETUP_PROGRAM, "pg:127.0.0.1:1/none", "--admin", "admin", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // A writer's open without waiting succeeds once the program waits to read the pipe.
    int writer = -1;
    for (int i = 0; i < 12000 && writer < 0; ++i) {  // a guard against a hang, not a timing
      writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer < 0) ::usleep(10000);
    }
    ASSERT_GE(writer, 0) << "the program never read its password file";
    std::ifstream environ("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(environ), std::istreambuf_iterator<char>()};
    if (text.find("VUDADI_PG_ROLE=nobody") != std::string::npos) {
      seen = true;
      EXPECT_EQ(text.find("env-secret-85"), std::string::npos);
    }
    ::kill(pid, SIGKILL);
    ::close(writer);
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(seen) << "the program's environment was never read while it ran";
}

}  // namespace
