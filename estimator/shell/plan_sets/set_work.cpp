#include "estimator/shell/plan_sets/set_work.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/new_folder.h"
#include "platform/files/owner_record.h"
#include "platform/files/whole_file.h"

namespace estimator::shell::plan_sets {

namespace fs = std::filesystem;

namespace {

constexpr SetWork kKinds[] = {SetWork::Copy, SetWork::Restore, SetWork::Output, SetWork::TakeOver, SetWork::Rename};

bool endsIn(std::string_view name, std::string_view end) { return name.size() > end.size() && name.ends_with(end); }

// ".<set>.takeover-<number>": where an earlier version's take-over built its set.
bool isEarlierTakeOver(std::string_view name) {
  constexpr std::string_view kMark = ".takeover-";
  const std::size_t at = name.rfind(kMark);
  if (!name.starts_with('.') || at == std::string_view::npos || at < 2) return false;
  const std::string_view number = name.substr(at + kMark.size());
  return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// The set and the work an owner record's name stands for ("新.copying.pid": 新, a copy).
std::optional<std::pair<std::string, SetWork>> recordOf(std::string_view name) {
  if (!endsIn(name, kOwnerRecordEnd)) return std::nullopt;
  name.remove_suffix(kOwnerRecordEnd.size());
  for (const SetWork kind : kKinds)
    if (endsIn(name, workEnd(kind))) return std::pair{std::string(name.substr(0, name.size() - workEnd(kind).size())), kind};
  return std::nullopt;
}

fs::path workOf(const fs::path& root, const std::string& set, SetWork kind) { return root / (set + std::string(workEnd(kind))); }
fs::path recordPath(const fs::path& work) { return fs::path(work.string() + std::string(kOwnerRecordEnd)); }
fs::path notePath(const fs::path& work) { return fs::path(work.string() + std::string(kRenameNoteEnd)); }

bool standing(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// Removes what stands at the name, a link itself and never what it names.
void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
}

// A restore's old set: back under the set's name where nothing took it, gone where the new set
// took it. Only a folder of its own is the set a restore set aside; with a link at the set's
// name (someone else's) the old set waits beside it.
void settleSetAside(const fs::path& root, const std::string& set) {
  const fs::path aside = root / (set + std::string(kSetAsideEnd)), target = root / set;
  if (!platform::files::isRealFolder(aside)) return;
  std::error_code ec;
  if (platform::files::isRealFolder(target)) removeQuietly(aside);
  else if (!standing(target)) fs::rename(aside, target, ec);
}

// What a rename's note says: the source, and the work folder it was made of.
struct RenameNote {
  std::string source;
  dev_t device = 0;
  ino_t file = 0;
};

std::string noteText(const RenameNote& n) {
  return std::to_string(n.device) + "\n" + std::to_string(n.file) + "\n" + n.source;
}

// The note at the path, read without following a link in its place; nothing when there is none,
// or no whole note of a set's name.
std::optional<RenameNote> readNote(const fs::path& note) {
  const int fd = ::open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0 && text.size() < 65536;) text.append(buf, static_cast<std::size_t>(n));
  ::close(fd);
  const std::size_t first = text.find('\n'), second = first == std::string::npos ? first : text.find('\n', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const std::string device = text.substr(0, first), file = text.substr(first + 1, second - first - 1);
  for (const std::string* number : {&device, &file})
    if (number->empty() || number->size() > 19 || number->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  RenameNote n{text.substr(second + 1), static_cast<dev_t>(std::stoull(device)), static_cast<ino_t>(std::stoull(file))};
  if (!PlanDataSets::validSetName(n.source)) return std::nullopt;
  return n;
}

// Whether the name holds the folder the note was made of, itself.
bool isNotedFolder(const fs::path& p, const RenameNote& n) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == n.device && st.st_ino == n.file;
}

// from renamed to `to` only where nothing stands at `to`; 0, or the system's code of the failure.
int renameNoReplace(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot refuse a replacing rename.
  if (standing(to)) return EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Whether the two files hold the same bytes (false when either cannot be read as a file).
bool sameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec1, ec2;
  if (!fs::is_regular_file(a, ec1) || !fs::is_regular_file(b, ec2) || fs::file_size(a, ec1) != fs::file_size(b, ec2) || ec1 || ec2)
    return false;
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  if (!x || !y) return false;
  std::vector<char> p(std::size_t{1} << 16), q(p.size());
  const auto piece = static_cast<std::streamsize>(p.size());
  for (;;) {
    x.read(p.data(), piece);
    y.read(q.data(), piece);
    const std::streamsize n = x.gcount();
    if (n != y.gcount() || !std::equal(p.data(), p.data() + n, q.data())) return false;
    if (n < piece) return !x.bad() && !y.bad();
  }
}

// A killed rename to the set: taken back while its work was not placed (the note not made yet,
// or the work folder still at its name), finished once the work took the set's name (the noted
// folder under it). False when the finishing failed: the note and the record stay for the next
// settling.
bool settleRename(const fs::path& root, const std::string& set) {
  const fs::path work = workOf(root, set, SetWork::Rename), note = notePath(work);
  const std::optional<RenameNote> n = readNote(note);
  if (!n || isNotedFolder(work, *n)) {
    removeQuietly(work);
  } else if (isNotedFolder(root / set, *n)) {
    try {
      finishRename(root, n->source, set);
    } catch (const fs::filesystem_error&) {
      return false;
    }
  } else if (platform::files::isRealFolder(work)) {
    // The source set aside, and no renamed set of this rename under the new name: back under its
    // own name.
    renameNoReplace(work, root / n->source);
  }
  std::error_code ec;
  fs::remove(note, ec);
  return true;
}

// What a killed work of the set left taken back (or, for a rename, finished); false when it could
// not be.
bool settleWork(const fs::path& root, const std::string& set, SetWork kind) {
  if (kind == SetWork::Rename) return settleRename(root, set);
  if (kind == SetWork::Restore) settleSetAside(root, set);
  removeQuietly(workOf(root, set, kind));
  return true;
}

// The work of an owner that ran on this computer and has ended settled, the record last; true
// when it was.
bool settleEnded(const fs::path& root, const std::string& set, SetWork kind) {
  const fs::path record = recordPath(workOf(root, set, kind));
  const auto owner = platform::files::readOwnerRecord(record);
  if (!owner || !platform::files::ownerEnded(*owner)) return false;
  if (!settleWork(root, set, kind)) return false;
  std::error_code ec;
  fs::remove(record, ec);
  return true;
}

// The root as a listing found it with nothing to settle: its file and its last change. While
// the root shows the same stamp, nothing was added to it, removed or renamed since, so it has
// nothing to settle still; any work, record, notice or temporary file made in it changes the
// stamp. Kept only when the root's last change is a few seconds older than the listing: a change
// within the same tick of the file system's clock as the one before it leaves the stamp as it
// was.
struct RootStamp {
  dev_t device = 0;
  ino_t file = 0;
  timespec changed{}, modified{};
  bool operator==(const RootStamp& o) const {
    return device == o.device && file == o.file && changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};
constexpr std::time_t kStampAge = 3;  // seconds

std::optional<RootStamp> stampOf(const fs::path& root) {
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
  return RootStamp{st.st_dev, st.st_ino, st.st_ctim, st.st_mtim};
}

class SettledRoots {
 public:
  bool stillSettled(const fs::path& root, const RootStamp& now) {
    const std::lock_guard lock(mutex_);
    const auto it = stamps_.find(root.string());
    return it != stamps_.end() && it->second == now;
  }
  void listed(const fs::path& root, const RootStamp& before, bool nothingLeft) {
    const std::lock_guard lock(mutex_);
    if (nothingLeft && std::time(nullptr) - before.modified.tv_sec >= kStampAge) stamps_[root.string()] = before;
    else stamps_.erase(root.string());
  }

 private:
  std::mutex mutex_;
  std::map<std::string, RootStamp> stamps_;
};

SettledRoots& settledRoots() {
  static SettledRoots roots;
  return roots;
}

}  // namespace

std::string_view workEnd(SetWork kind) {
  switch (kind) {
    case SetWork::Copy: return ".copying";
    case SetWork::Restore: return ".restoring";
    case SetWork::Output: return ".writing";
    case SetWork::TakeOver: return ".taking-over";
    case SetWork::Rename: return ".renaming";
  }
  return "";
}

bool isWorkEntryName(std::string_view name) {
  if (platform::files::isTemporaryName(name) || isEarlierTakeOver(name) || endsIn(name, platform::files::kSwapNoticeEnd))
    return true;
  if (endsIn(name, kOwnerRecordEnd)) name.remove_suffix(kOwnerRecordEnd.size());
  else if (endsIn(name, kRenameNoteEnd) && endsIn(name.substr(0, name.size() - kRenameNoteEnd.size()), workEnd(SetWork::Rename)))
    return true;
  for (const SetWork kind : kKinds)
    if (endsIn(name, workEnd(kind))) return true;
  return endsIn(name, kSetAsideEnd);
}

SetWorkFolder::SetWorkFolder(const fs::path& root, const std::string& set, SetWork kind,
                             const std::function<void(std::string_view)>& step)
    : root_(root), set_(root / set), work_(workOf(root, set, kind)), record_(recordPath(work_)) {
  settleEnded(root, set, kind);
  std::error_code code;
  if (!platform::files::makeOwnerRecord(record_, code)) throw fs::filesystem_error("owner record", work_, code);
  platform::faults::killPoint("plan_sets.work_recorded");
  try {
    // Held by the record: what stands at the work name is nobody's work at work.
    removeQuietly(work_);
    if (step) step("folder");
    folder_ = std::make_unique<platform::files::HeldFolder>(work_);
  } catch (...) {
    removeQuietly(work_);
    fs::remove(record_, code);
    throw;
  }
  platform::faults::killPoint("plan_sets.work_made");
}

SetWorkFolder::~SetWorkFolder() {
  folder_.reset();
  std::error_code ec;
  fs::remove(notePath(work_), ec);
  platform::faults::killPoint("plan_sets.work_ended");
  fs::remove(record_, ec);
}

void SetWorkFolder::place(const fs::path& to) {
  platform::faults::killPoint("plan_sets.work_placing");
  folder_->placeAt(to);
}

fs::path SetWorkFolder::setAside() const { return fs::path(set_.string() + std::string(kSetAsideEnd)); }

void noteRenameSource(SetWorkFolder& work, const std::string& source) {
  const fs::path note = notePath(work.path());
  std::error_code code;
  if (!platform::files::createFileWhole(note, noteText({source, work.folder().device(), work.folder().fileNumber()}), &code))
    throw fs::filesystem_error("create", note, code);
}

void finishRename(const fs::path& root, const std::string& source, const std::string& target) {
  const fs::path aside = workOf(root, target, SetWork::Rename), from = root / source, to = root / target;
  std::optional<fs::filesystem_error> first;
  bool kept = false;
  auto failed = [&](int err, const fs::path& about) {
    if (!first) first.emplace("rename", about, std::error_code(err, std::generic_category()));
  };
  if (!platform::files::isRealFolder(aside)) {
    if (!platform::files::isRealFolder(from)) return;  // nothing of the source is left
    if (const int err = renameNoReplace(from, aside)) throw fs::filesystem_error("rename", from, std::error_code(err, std::generic_category()));
    platform::faults::killPoint("plan_sets.rename_aside");
  }
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(aside, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) failed(ec.value(), aside);
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename().string();
    std::error_code one;
    // Classed as the rename's copy classed it: a file, a link to one too.
    const bool file = fs::is_regular_file(entry, one);
    const std::string renamed = file ? renamedSetFile(name, source, target) : "";
    const fs::path there = to / (renamed.empty() ? name : renamed);
    if (file && !platform::files::isTemporaryName(name) && standing(there) && !sameBytes(entry, there)) {
      // Changed since the new set took its copy (saved into meanwhile): no file of the new set,
      // it stays with what is left under the source's name.
      kept = true;
    } else if (file && (platform::files::isTemporaryName(name) || standing(there))) {
      if (!fs::remove(entry, one) && one) failed(one.value(), entry);
    } else if (const int err = renameNoReplace(entry, there)) {
      failed(err, there);
    }
    platform::faults::killPoint("plan_sets.rename_finish");
  }
  if (::rmdir(aside.c_str()) != 0) {
    if (const int err = errno; !kept || (err != ENOTEMPTY && err != EEXIST)) failed(err, aside);
    // What could not go stays under the source's name, where its user finds it.
    if (const int err = renameNoReplace(aside, from)) failed(err, from);
  }
  if (first) throw *first;
}

int settlePlanDataRoot(const fs::path& root) {
  // A root unchanged since a listing found nothing in it to settle is not listed again.
  const std::optional<RootStamp> stamp = stampOf(root);
  if (!stamp || settledRoots().stillSettled(root, *stamp)) return 0;
  // The root's own names alone: a set is looked into only where a notice beside it says a writer
  // was putting its files in place.
  std::vector<std::string> names, noticed;
  bool temporaries = false, works = false;
  std::error_code ec;
  for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    temporaries = temporaries || platform::files::isTemporaryName(name);
    works = works || recordOf(name) || endsIn(name, workEnd(SetWork::Restore)) || endsIn(name, kSetAsideEnd);
    if (endsIn(name, platform::files::kSwapNoticeEnd)) noticed.push_back(name.substr(0, name.size() - platform::files::kSwapNoticeEnd.size()));
    names.push_back(std::move(name));
  }
  settledRoots().listed(root, *stamp, !ec && !temporaries && !works && noticed.empty());
  if (names.empty()) return 0;
  int settled = 0;
  // The records' and notices' own whole writes a kill cut short.
  if (temporaries) platform::files::disk::sweepTemporariesIn(root);
  for (const std::string& name : names)
    if (const auto work = recordOf(name)) settled += settleEnded(root, work->first, work->second) ? 1 : 0;
  // What an earlier version's restore left, which had no record: settled as its next restore
  // would have; a restore of this version at work holds its record and is not touched.
  const std::string_view restoring = workEnd(SetWork::Restore);
  for (const std::string& name : names) {
    for (const std::string_view end : {restoring, kSetAsideEnd}) {
      if (!endsIn(name, end)) continue;
      const std::string set = name.substr(0, name.size() - end.size());
      if (standing(recordPath(workOf(root, set, SetWork::Restore))) || !standing(root / name)) continue;
      if (end == restoring) removeQuietly(root / name);
      else settleSetAside(root, set);
      ++settled;
    }
  }
  // The files of each set that a killed output or earthwork calculation was swapping, found by
  // the notice beside the set.
  for (const std::string& set : noticed) {
    try {
      if (platform::files::settleNoticedSet(root / set)) ++settled;
    } catch (const fs::filesystem_error&) {
      // Left for the next output into the set, which finishes it first.
    }
  }
  return settled;
}

}  // namespace estimator::shell::plan_sets
