/*
 * Makes the tag that marks a save's temporary pieces and clears away pieces left by processes that
 * have ended. leftoverTag() joins process id, computer tag and 16 hex digits, and sweepLeftovers()
 * takes the same fields out of each name by pattern, so the two must change together. Listing and
 * removal errors are not reported; a failed listing just ends the sweep with the count so far.
 */
#include "platform/office/leftovers.h"

#include <errno.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <regex>

#include "platform/files/disk/whole_file.h"

namespace platform::office {

namespace fs = std::filesystem;

namespace {

using platform::files::disk::computerTag;
using platform::files::disk::processEnded;

}  // namespace

std::string leftoverTag() {
  std::random_device rd;
  // Two numbers of eight hex digits each, and the closing null.
  char random[17];
  std::snprintf(random, sizeof random, "%08x%08x", rd(), rd());
  return std::to_string(::getpid()) + "-" + computerTag() + "-" + random;
}

int sweepLeftovers(const fs::path& folder) {
  static const std::regex tagged(R"(^\..*[.-]([0-9]+)-([0-9a-f]{8})-[0-9a-f]{16}\..*$)");
  const std::string here = computerTag();
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path entry = it->path();
    const std::string name = entry.filename().string();
    std::smatch m;
    if (name.empty() || name[0] != '.' || !std::regex_match(name, m, tagged) || m[2] != here) continue;
    if (!processEnded(std::strtol(m[1].str().c_str(), nullptr, 10))) continue;
    struct stat st {};
    if (::lstat(entry.c_str(), &st) != 0 || st.st_uid != ::geteuid() || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) continue;
    std::error_code rm;
    fs::remove_all(entry, rm);  // removes links inside, never what they point to
    if (!rm) ++removed;
  }
  return removed;
}

}  // namespace platform::office
