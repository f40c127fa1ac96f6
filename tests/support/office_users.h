#pragma once
// Two users of an office as the distribution makes new users: each with a primary group of its
// own, both members of the office's group, which an administrator gives the server root to
// (chgrp -R, with or without the set-group bit on its folders). A test runs a piece of work as one
// of them in a forked child, which needs the test to run as root (officeUsersAvailable()); the
// child's test failures are its own and make it end as failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/faults/kill_point.h"

namespace tests {

struct OfficeUser {
  uid_t uid;
  gid_t group;  // its own primary group
};
inline constexpr gid_t kOfficeGroup = 61100;
inline constexpr OfficeUser kUserA{61001, 61001};
inline constexpr OfficeUser kUserB{61002, 61002};
// A group neither of them is of.
inline constexpr gid_t kNoOfficeGroup = 61200;

inline bool officeUsersAvailable() { return ::geteuid() == 0; }
// A test of the office's users skipped where they cannot be had.
#define SKIP_WITHOUT_OFFICE_USERS()                                                              \
  do {                                                                                           \
    if (!tests::officeUsersAvailable()) GTEST_SKIP() << "the office's users need the test to run as root"; \
  } while (false)

enum class AsUserEnd { Done, Failed, Killed };

// The body run as the user (its own group primary, the office's its other one) under the umask;
// killAt: a kill point ("<name>" or "<name>#<n>") the child is killed at. Done when the body
// returned without an exception or a test failure of its own.
inline AsUserEnd runAs(const OfficeUser& user, const std::function<void()>& body, mode_t umask = 022,
                       const std::string& killAt = {}) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const gid_t groups[] = {kOfficeGroup};
    if (::setgroups(1, groups) != 0 || ::setgid(user.group) != 0 || ::setuid(user.uid) != 0) ::_exit(90);
    ::umask(umask);
    if (!killAt.empty()) {
      ::setenv("VUDADI_KILL_AT", killAt.c_str(), 1);
      platform::faults::forgetPasses();
    }
    const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
    auto failures = [&] {
      int n = 0;
      for (int i = 0; i < result->total_part_count(); ++i) n += result->GetTestPartResult(i).failed();
      return n;
    };
    const int before = failures();
    int code = 0;
    try {
      body();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "as user %u: %s\n", static_cast<unsigned>(user.uid), e.what());
      code = 3;
    } catch (...) {
      code = 3;
    }
    if (failures() != before) code = 1;
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return AsUserEnd::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return AsUserEnd::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? AsUserEnd::Done : AsUserEnd::Failed;
}

// This process acting as a user for as long as it lives (its effective ids: the user, its own
// group, the others given), root again after: for a screen, which cannot be run in a child. It
// needs the test to run as root; as anyone else nothing changes and ok() says so.
class ActingAs {
 public:
  ActingAs(uid_t uid, gid_t group, const std::vector<gid_t>& others) {
    if (::geteuid() != 0) return;
    groups_.resize(static_cast<std::size_t>(::getgroups(0, nullptr)));
    if (::getgroups(static_cast<int>(groups_.size()), groups_.data()) < 0) return;
    ok_ = ::setgroups(others.size(), others.data()) == 0 && ::setegid(group) == 0 && ::seteuid(uid) == 0;
  }
  explicit ActingAs(const OfficeUser& user) : ActingAs(user.uid, user.group, {kOfficeGroup}) {}
  ~ActingAs() {
    if (::geteuid() != 0 && ::seteuid(0) != 0) std::abort();
    (void)::setegid(0);
    (void)::setgroups(groups_.size(), groups_.data());
  }
  ActingAs(const ActingAs&) = delete;
  ActingAs& operator=(const ActingAs&) = delete;
  bool ok() const { return ok_; }

 private:
  std::vector<gid_t> groups_;
  bool ok_ = false;
};

// Whether the user can write the file (opened to write) or the folder (a file made in it and
// taken away again).
inline bool writableBy(const OfficeUser& user, const std::filesystem::path& p) {
  const bool folder = std::filesystem::is_directory(std::filesystem::symlink_status(p));
  return runAs(user, [&] {
           if (!folder) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_APPEND);
             if (fd < 0) throw std::system_error(errno, std::generic_category(), p.string());
             ::close(fd);
             return;
           }
           const std::filesystem::path probe = p / ".probe-of-another-user";
           const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
           if (fd < 0) throw std::system_error(errno, std::generic_category(), probe.string());
           ::close(fd);
           std::filesystem::remove(probe);
         }) == AsUserEnd::Done;
}

// Every folder above `folder` searchable by anyone, as the way down to an office's root is.
inline void openTheWayDownTo(const std::filesystem::path& folder) {
  for (std::filesystem::path p = folder.parent_path(); p != p.parent_path(); p = p.parent_path()) {
    struct stat st {};
    if (::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) == 0) ::chmod(p.c_str(), (st.st_mode & 07777) | 0055);
  }
}

// The folder and all below it the office's as an administrator gives a root to it: its group
// (chgrp -R), folders 0770 and files 0660, the folders with the set-group bit or without it; the
// way down to it open to search. Links are left as they are.
inline void giveToTheOffice(const std::filesystem::path& folder, bool setGroupBit) {
  namespace fs = std::filesystem;
  auto give = [&](const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return;
    EXPECT_EQ(::chown(p.c_str(), static_cast<uid_t>(-1), kOfficeGroup), 0) << p;
    const mode_t mode = S_ISDIR(st.st_mode) ? (setGroupBit ? 02770 : 0770) : 0660;
    EXPECT_EQ(::chmod(p.c_str(), mode), 0) << p;
  };
  give(folder);
  for (const auto& e : fs::recursive_directory_iterator(folder)) give(e.path());
  openTheWayDownTo(folder);
}

}  // namespace tests
