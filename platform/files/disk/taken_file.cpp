#include "platform/files/disk/taken_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/file_identity.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/disk/whole_file.h"

namespace platform::files::disk {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTakenEnd = ".taken~";

int renameNoReplace(const fs::path& from, const fs::path& to) {
  return renameNoReplaceAt(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

}  // namespace

fs::path takenName(const fs::path& file) { return workNameOf(file, kTakenEnd); }

std::string takenFrom(std::string_view fileName) {
  std::string target;
  long pid = 0;
  bool here = false;
  return readWorkName(fileName, kTakenEnd, target, pid, here) ? target : std::string();
}

std::string leftTakenFrom(std::string_view fileName) {
  std::string target;
  long pid = 0;
  bool here = false;
  if (!readWorkName(fileName, kTakenEnd, target, pid, here) || (here && !processEnded(pid))) return "";
  return target;
}

TakenFile::TakenFile(fs::path file, std::string_view identity) : file_(std::move(file)), work_(takenName(file_)) {
  // Looked at first, so that another user's file at the name is left standing where it is.
  const std::string there = fileIdentity(file_);
  if (there.empty()) return;  // Gone
  if (!sameFile(there, identity)) {
    end_ = End::Other;
    return;
  }
  platform::faults::killPoint("taken_file.taking");
  // The entry itself taken off the name, never a second link of it first and then the name
  // removed (where the file system cannot refuse a replacing rename): that removal would take
  // whatever stood at the name by then.
  if (const int err = renameNoReplaceAt(AT_FDCWD, file_.c_str(), AT_FDCWD, work_.c_str(), NoReplaceFallback::Look); err != 0) {
    if (err == ENOENT) return;  // gone from its name since: Gone
    throw fs::filesystem_error("rename", file_, work_, std::error_code(err, std::generic_category()));
  }
  platform::faults::killPoint("taken_file.taken");
  // What the rename took: the entry itself, whatever stood at the name by the time of it.
  struct stat st {};
  link_ = ::lstat(work_.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  if (sameFile(fileIdentity(work_), identity)) {
    end_ = End::Taken;
    return;
  }
  end_ = End::Other;
  keptAside_ = renameNoReplace(work_, file_) != 0 && ::lstat(work_.c_str(), &st) == 0;
}

TakenFile::~TakenFile() {
  if (held()) putBack();
}

int TakenFile::remove() {
  if (!held()) return ENOENT;
  if (::unlink(work_.c_str()) != 0) return errno;
  done_ = true;
  return 0;
}

int TakenFile::moveTo(const fs::path& to, bool replace) {
  if (!held()) return ENOENT;
  const int err = replace ? (::rename(work_.c_str(), to.c_str()) == 0 ? 0 : errno) : renameNoReplace(work_, to);
  if (err == 0) done_ = true;
  return err;
}

int TakenFile::putBack() {
  if (!held()) return ENOENT;
  const int err = renameNoReplace(work_, file_);
  if (err == 0) done_ = true;
  return err;
}

int returnTakenFiles(const fs::path& folder, const std::vector<std::string>& names, bool anyComputer) {
  std::vector<std::pair<std::string, std::string>> left;  // work name, the name it was taken from
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::string target;
    long pid = 0;
    bool here = false;
    if (!readWorkName(name, kTakenEnd, target, pid, here)) continue;
    if (!names.empty() && std::find(names.begin(), names.end(), target) == names.end()) continue;
    // A run of this computer is asked whether it has ended; one of another computer cannot be.
    if (here ? !processEnded(pid) : !anyComputer) continue;
    left.emplace_back(name, target);
  }
  int back = 0;
  for (const auto& [work, target] : left)
    if (renameNoReplace(folder / work, folder / target) == 0) ++back;
  return back;
}

}  // namespace platform::files::disk
