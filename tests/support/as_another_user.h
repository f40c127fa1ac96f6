#pragma once
// What another user of an office does in a folder the office shares: a second uid whose primary
// group is its own (as the distribution makes a new user), a member of the office's group, acting
// in a child process. The test runs as root; where it does not, the act is done in this process.
#include <grp.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "tests/support/office_users.h"

namespace tests {

// The office's second user (office_users.h), the one who acts beside the test's own.
inline constexpr uid_t kAnotherUser = kUserB.uid;
inline constexpr gid_t kAnotherUsersOwnGroup = kUserB.group;

// The folder given to the office: its group the office's, the group's to read, write and search,
// its group kept on down (as an administrator gives a root to an office); the way down to it open.
inline void shareWithTheOffice(const std::filesystem::path& folder) {
  openTheWayDownTo(folder);
  if (::geteuid() == 0) (void)::chown(folder.c_str(), static_cast<uid_t>(-1), kOfficeGroup);
  (void)::chmod(folder.c_str(), 02770);
}

// Whether `act` returned true, done as the other user.
inline bool asAnotherUser(const std::function<bool()>& act) {
  if (::geteuid() != 0) return act();
  const pid_t child = ::fork();
  if (child == 0) {
    const gid_t groups[] = {kOfficeGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(kAnotherUsersOwnGroup) != 0 || ::setuid(kAnotherUser) != 0) ::_exit(2);
    ::_exit(act() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace tests
