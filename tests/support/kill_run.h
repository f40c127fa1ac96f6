#pragma once
// Runs a piece of engine work in a forked child that is killed at a named kill point, so a test
// can look at what the kill left behind. Engine code only: the child must not touch Qt.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/faults/kill_point.h"

namespace tests {

enum class ChildEnd { Killed, Finished, Failed };

// point: "<name>" or "<name>#<n>", the passes counted from the start of the body. The body returns normally for success; an exception or a
// non-zero exit counts as Failed.
inline ChildEnd runKilledAt(const std::string& point, const std::function<void()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("VUDADI_KILL_AT", point.c_str(), 1);
    platform::faults::forgetPasses();
    int code = 0;
    try {
      body();
    } catch (...) {
      code = 3;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return ChildEnd::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ChildEnd::Finished;
  return ChildEnd::Failed;
}

// The id of a process that has ended (and been reaped): for a test of what is left of a writer
// that is gone.
inline long endedProcessId() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

}  // namespace tests
