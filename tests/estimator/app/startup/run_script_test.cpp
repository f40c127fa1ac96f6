// scripts/run.sh while a copy of the program runs: the program ends at once without a word, and
// the script says why. The script runs as it stands, in a tree of its own whose setup and build
// are done already (stand-ins that do nothing) and whose program is the one built here.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <fstream>
#include <string>

#include "estimator/app/startup/single_instance.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace {

namespace fs = std::filesystem;
using estimator::app::startup::SingleInstance;

void writeScript(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
  fs::permissions(file, fs::perms::owner_all);
}

struct Ended {
  int status = -1;
  std::string output;  // standard output and error together
};

// Runs the tree's run.sh with the user's folders all inside the test's folder; the program gets
// two minutes (it ends at once when it finds the running copy, and a program that did not would
// wait for a login that never comes).
Ended runScript(const fs::path& tree, const fs::path& home) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::close(out[0]);
    ::close(out[1]);
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "BUILD_DIR", "LANG", "LC_CTYPE"}) ::unsetenv(v);
    ::setenv("HOME", (home / "home").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home / "run").c_str(), 1);
    ::setenv("VUDADI_SERVER_ROOT", (home / "root").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    const std::string script = (tree / "scripts" / "run.sh").string();
    ::execl("/bin/bash", "bash", script.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  Ended e;
  char buffer[4096];
  for (int waited = 0; waited < 1200; ++waited) {
    fd_set read;
    FD_ZERO(&read);
    FD_SET(out[0], &read);
    timeval tick{0, 100000};
    if (::select(out[0] + 1, &read, nullptr, nullptr, &tick) > 0) {
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) break;
      e.output.append(buffer, std::size_t(n));
    }
  }
  ::close(out[0]);
  ::kill(-pid, SIGKILL);  // nothing is left when it has ended
  int status = 0;
  ::waitpid(pid, &status, 0);
  e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return e;
}

TEST(RunScriptTest, ASecondStartSaysThatACopyIsRunningAndLeavesIt) {
  tests::TempDir dir;
  const fs::path tree = dir / "tree", home = dir / "home";
  fs::create_directories(tree / "scripts");
  fs::create_directories(tree / "build" / "estimator");
  fs::copy_file(fs::path(VUDADI_SOURCE_DIR) / "scripts" / "run.sh", tree / "scripts" / "run.sh");
  writeScript(tree / "scripts" / "setup.sh", "#!/bin/sh\nexit 0\n");
  writeScript(tree / "scripts" / "build.sh", "#!/bin/sh\nexit 0\n");
  fs::create_symlink(VUDADI_PROGRAM, tree / "build" / "estimator" / "vudadi");
  for (const char* f : {"home", "config", "data", "root/DID8SVRC"}) fs::create_directories(home / f);
  fs::create_directories(home / "run");
  fs::permissions(home / "run", fs::perms::owner_all);  // a runtime folder is the user's alone

  // The running copy: the lock the program takes, where the program looks for it.
  SingleInstance running("vudadi", QString::fromStdString((home / "run").string()));
  ASSERT_TRUE(running.acquire());
  const Ended second = runScript(tree, home);
  EXPECT_EQ(second.status, estimator::app::startup::kAlreadyRunning) << second.output;
  EXPECT_NE(second.output.find("run: Vudadi is already running for this user"), std::string::npos) << second.output;
  // The program itself says nothing; the running copy keeps its lock.
  EXPECT_EQ(second.output.find("vudadi:"), std::string::npos) << second.output;
  EXPECT_TRUE(running.acquire());
}

}  // namespace
