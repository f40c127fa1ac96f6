/*
 * Makes a temporary folder that lasts as long as its OwnedFolder object, and sweeps away folders
 * whose making process has ended. The constructor sweeps first, then makes the folder and writes
 * the record into it; the destructor deletes the folder. A later sweep learns which process to ask
 * about from that record, or from the folder's name through ownName when it gets no record. The
 * name built here and the one parsed there must therefore keep the same form.
 */
#include "estimator/project/owned_folder.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "estimator/project/connection_state.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/owner_record.h"

namespace estimator::project {

namespace {

constexpr std::size_t kRandomPart = 6;  // mkdtemp's XXXXXX

// "<prefix>XXXXXX" (made by earlier versions) or "<prefix><process>-<computer>-XXXXXX", the maker
// named before the folder holds anything; pid and tag then say who (tag empty for the old form).
bool ownName(const std::string& name, const std::string& prefix, long& pid, std::string& tag) {
  pid = 0;
  tag.clear();
  if (!name.starts_with(prefix) || name.size() < prefix.size() + kRandomPart) return false;
  const std::string maker = name.substr(prefix.size(), name.size() - prefix.size() - kRandomPart);
  // The old form leaves pid at 0, so the sweep skips such a folder unless it has a record.
  if (maker.empty()) return true;
  const std::size_t dash = maker.find('-');
  // For "4321-ab12cd34-" the dash is at 4 and the size must be 4 + 1 + 8 + 1 = 14. At most nine
  // digits keep the number within a 32-bit long.
  if (dash == 0 || dash == std::string::npos || dash > 9 || maker.size() != dash + 1 + 8 + 1 || maker.back() != '-')
    return false;
  for (std::size_t i = 0; i < dash; ++i)
    if (maker[i] < '0' || maker[i] > '9') return false;
  pid = std::strtol(maker.substr(0, dash).c_str(), nullptr, 10);
  tag = maker.substr(dash + 1, 8);
  return pid > 0;
}

}  // namespace

int removeStaleOwnedFolders(const std::filesystem::path& base, const std::string& prefix, const std::string& ownerFile,
                            const std::string& computer) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path folder = it->path();
    long namedPid = 0;
    std::string tag;
    if (!ownName(folder.filename().string(), prefix, namedPid, tag)) continue;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) continue;
    long pid = 0;
    // The record says who made it; a maker killed before it wrote its record is named by the folder.
    if (const auto owner = platform::files::readOwnerRecord(folder / ownerFile)) {
      // A process id means something only on the computer that gave it out.
      if (owner->computer != computer) continue;
      pid = owner->pid;
    } else if (namedPid == 0 || tag != platform::files::disk::computerTag(computer)) {
      continue;
    } else {
      pid = namedPid;
    }
    if (!platform::files::disk::processEnded(pid)) continue;
    std::error_code rm;
    std::filesystem::remove_all(folder, rm);  // removes links inside, never what they point to
    // A folder that could not be removed whole is not counted, and the sweep goes on.
    if (!rm) ++removed;
  }
  return removed;
}

OwnedFolder::OwnedFolder(const std::filesystem::path& base, std::string prefix, std::string ownerFile) {
  const std::string computer = thisComputerName();
  removeStaleOwnedFolders(base, prefix, ownerFile, computer);
  std::string pattern = (base / (prefix + std::to_string(::getpid()) + "-" + platform::files::disk::computerTag(computer) +
                                 "-" + std::string(kRandomPart, 'X')))
                            .string();
  // mkdtemp writes its chosen characters over the X's, so pattern then holds the real path.
  if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot create a temporary folder");
  path_ = pattern;
  platform::faults::killPoint("owned_folder.made");
  std::ofstream owner(path_ / ownerFile, std::ios::trunc);
  owner << platform::files::ownerText({static_cast<long>(::getpid()), computer});
  if (!owner.flush()) {
    // errno is saved before remove_all can change it. The destructor does not run when the
    // constructor throws, so the folder is removed here.
    const int why = errno ? errno : EIO;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    throw std::system_error(why, std::generic_category(), "cannot create a temporary folder");
  }
}

OwnedFolder::~OwnedFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace estimator::project
