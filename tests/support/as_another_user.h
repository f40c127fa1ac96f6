#pragma once
// What another user of an office does in a folder the office shares: a second uid whose primary
// group is its own (as the distribution makes a new user), a member of the office's group, acting
// in a child process. The test runs as root; where it does not, the act is done in this process.
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <cerrno>
#include <functional>
#include <system_error>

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

// Whether `act` returned true, done as the other user (runAs, under this process's umask); where
// it failed, its error said as the child's.
inline bool asAnotherUser(const std::function<bool()>& act) {
  if (::geteuid() != 0) return act();
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return runAs(kUserB,
               [&] {
                 if (!act()) throw std::system_error(errno, std::generic_category(), "the other user's act failed");
               },
               mask) == AsUserEnd::Done;
}

}  // namespace tests
