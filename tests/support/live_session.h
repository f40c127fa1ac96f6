#pragma once
// A user at work on another computer, as the server's catalogue sees it: a session on
// ＲＣ基本情報 whose heartbeat is fresh. Tests where another user holds a lock give that user one,
// since a lock of a user without a live session is free for the next taker.
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "platform/db/connection.h"
#include "platform/db/server_root.h"

namespace tests {

inline void liveSessionElsewhere(const std::filesystem::path& serverRoot, const std::string& user) {
  platform::db::Connection cat = platform::db::Connection::openFile(platform::db::ServerRoot(serverRoot).catalogueFile());
  cat.exec("INSERT INTO sessions(db, user, host, pid, heartbeat, started) VALUES (?1, ?2, 'another-pc', 4242, ?3, 'b/1')",
           {std::string(estimator::project::kBasicInfo), user, static_cast<std::int64_t>(std::time(nullptr))});
}

// A user whose program has ended on this computer: a process logs in as the user (a session on
// ＲＣ基本情報), writes what `write` writes on that connection and exits without logging out, as a
// killed program leaves it. False when the process could not do so.
inline bool sessionOfAnExitedProgram(const std::filesystem::path& serverRoot, const std::string& user,
                                     const std::function<void(platform::db::Connection&)>& write) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      estimator::project::BasicInfoConnection login(serverRoot, user);
      write(login.conn());
      ::_exit(0);  // before the connection closes: the session stays behind
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tests
