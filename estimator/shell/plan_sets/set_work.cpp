#include "estimator/shell/plan_sets/set_work.h"

#include <sys/stat.h>

#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/new_folder.h"
#include "platform/files/owner_record.h"
#include "platform/files/whole_file.h"

namespace estimator::shell::plan_sets {

namespace fs = std::filesystem;

namespace {

constexpr SetWork kKinds[] = {SetWork::Copy, SetWork::Restore, SetWork::Output, SetWork::TakeOver};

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

// What a killed work of the set left taken back.
void settleWork(const fs::path& root, const std::string& set, SetWork kind) {
  if (kind == SetWork::Restore) settleSetAside(root, set);
  removeQuietly(workOf(root, set, kind));
}

// The work of an owner that ran on this computer and has ended settled, the record last; true
// when it was.
bool settleEnded(const fs::path& root, const std::string& set, SetWork kind) {
  const fs::path record = recordPath(workOf(root, set, kind));
  const auto owner = platform::files::readOwnerRecord(record);
  if (!owner || !platform::files::ownerEnded(*owner)) return false;
  settleWork(root, set, kind);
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
  }
  return "";
}

bool isWorkEntryName(std::string_view name) {
  if (platform::files::isTemporaryName(name) || isEarlierTakeOver(name) || endsIn(name, platform::files::kSwapNoticeEnd))
    return true;
  if (endsIn(name, kOwnerRecordEnd)) name.remove_suffix(kOwnerRecordEnd.size());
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
  platform::faults::killPoint("plan_sets.work_ended");
  std::error_code ec;
  fs::remove(record_, ec);
}

void SetWorkFolder::place(const fs::path& to) {
  platform::faults::killPoint("plan_sets.work_placing");
  folder_->placeAt(to);
}

fs::path SetWorkFolder::setAside() const { return fs::path(set_.string() + std::string(kSetAsideEnd)); }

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
