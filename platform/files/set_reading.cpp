#include "platform/files/set_reading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "platform/files/whole_file.h"

namespace platform::files {

namespace fs = std::filesystem;

namespace {

// Another save came while the set was read: the reading starts again. Of no std::exception kind,
// so that no reader's own handler of its failures takes it for one of them.
struct ChangedWhileRead {};

FileStamp stampFrom(const struct statx& sx) {
  FileStamp s;
  s.identity = std::to_string(makedev(sx.stx_dev_major, sx.stx_dev_minor)) + ":" + std::to_string(sx.stx_ino);
  if (sx.stx_mask & STATX_BTIME) s.identity += ":" + std::to_string(sx.stx_btime.tv_sec) + "." + std::to_string(sx.stx_btime.tv_nsec);
  s.kind = sx.stx_mode & S_IFMT;
  s.size = static_cast<off_t>(sx.stx_size);
  s.written = {sx.stx_mtime.tv_sec, static_cast<long>(sx.stx_mtime.tv_nsec)};
  s.changed = {sx.stx_ctime.tv_sec, static_cast<long>(sx.stx_ctime.tv_nsec)};
  return s;
}

bool sameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// The set's entries as they stand, each with what it is, in name order: the temporary files of
// whole-file writes at work left out (no file of the set; what such a write puts in place is a
// file of the set with another identity).
std::vector<SetFiles::Listed> listing(const HeldFolder& held) {
  std::vector<SetFiles::Listed> out;
  for (HeldFolder::Entry& e : held.entries()) {
    if (isTemporaryName(e.name.string())) continue;
    SetFiles::Listed listed{std::move(e), {}};
    struct statx sx {};
    if (held.statAt(listed.entry.name, sx)) listed.stamp = stampFrom(sx);
    // Taken for a link where either look found one: the entry was swapped as it was listed.
    if (listed.stamp.kind == S_IFLNK) listed.entry.link = true;
    out.push_back(std::move(listed));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.entry.name < b.entry.name; });
  return out;
}

// The same entry as it was: a file the same file with the same bytes, anything else of the same
// kind (a folder's own times change with what is put in it, which is no file of the set).
bool sameEntry(const SetFiles::Listed& a, const SetFiles::Listed& b) {
  if (a.entry.name != b.entry.name || a.entry.link || b.entry.link || a.stamp.kind != b.stamp.kind) return false;
  return a.stamp.kind != S_IFREG || a.stamp == b.stamp;
}

bool holdsRecord(const std::vector<SetFiles::Listed>& listed) {
  return std::any_of(listed.begin(), listed.end(), [](const SetFiles::Listed& l) { return l.entry.name == kFileSetRecord; });
}

// The first steps of a reading: settled, held, listed; the refusal where the set is not to read.
struct Begun {
  SetReadEnd end;
  std::unique_ptr<HeldFolder> held;
  std::vector<SetFiles::Listed> listed;
};

// Whether nothing stands at the name, a link included.
bool nothingAt(const fs::path& folder) {
  struct stat st {};
  return ::lstat(folder.c_str(), &st) != 0 && errno == ENOENT;
}

Begun begin(const fs::path& folder, const SetReading& how) {
  Begun b;
  if (how.absent == SetReading::Absent::NoFiles && nothingAt(folder)) return b;
  if (how.settle && !settleForReading(folder)) {
    b.end.read = fileSetRecordDamaged(folder) ? SetRead::Damaged : SetRead::AtWork;
    return b;
  }
  b.held = std::make_unique<HeldFolder>(folder, HeldFolder::Existing::Held);
  b.listed = listing(*b.held);
  for (const SetFiles::Listed& l : b.listed)
    if (l.entry.link) {
      b.end = {SetRead::Link, l.entry.name};
      return b;
    }
  return b;
}

}  // namespace

bool FileStamp::operator==(const FileStamp& other) const {
  return !identity.empty() && identity == other.identity && kind == other.kind && size == other.size &&
         sameTime(written, other.written) && sameTime(changed, other.changed);
}

std::string linkInSetText(const fs::path& link) {
  return "「" + link.filename().string() + "」はファイルではなくリンクです。リンクを取り除いてから、もう一度実行してください。";
}

std::string setRefusalText(const SetReadEnd& end, const fs::path& folder, std::string_view subject, std::string_view cannot) {
  const std::string said(subject), not_(cannot);
  switch (end.read) {
    case SetRead::Whole: return {};
    case SetRead::AtWork: return said + "書き込み中のため" + not_ + "。書き込みが終わってから、もう一度実行してください。";
    case SetRead::Damaged: return said + not_ + "。" + damagedRecordText(folder);
    case SetRead::Link: return said + not_ + "。" + linkInSetText(end.link);
  }
  return {};
}

SetFile::~SetFile() {
  if (fd_ >= 0) ::close(fd_);
}

int SetFile::release() { return std::exchange(fd_, -1); }

std::vector<fs::path> SetFiles::files() const {
  std::vector<fs::path> out;
  for (const Listed& l : listed_)
    if (l.stamp.kind == S_IFREG) out.push_back(l.entry.name);
  return out;
}

SetFile SetFiles::open(const fs::path& name) const {
  const auto it = std::find_if(listed_.begin(), listed_.end(), [&](const Listed& l) { return l.entry.name == name; });
  if (it == listed_.end()) throw fs::filesystem_error("open", said_ / name, std::make_error_code(std::errc::no_such_file_or_directory));
  const int fd = held_->openFile(name);
  if (fd < 0) {
    const int err = errno;
    // A link put at its name since the listing, or the file gone: another save came.
    if (err == ELOOP || err == ENOENT) throw ChangedWhileRead{};
    throw fs::filesystem_error("open", said_ / name, std::error_code(err, std::generic_category()));
  }
  SetFile file(fd);
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0)
    throw fs::filesystem_error("stat", said_ / name, std::error_code(errno, std::generic_category()));
  if (!(stampFrom(sx) == it->stamp)) throw ChangedWhileRead{};
  return file;
}

bool SetFiles::unchanged() const {
  if (!held_) return nothingAt(said_);
  std::vector<Listed> now;
  try {
    now = listing(*held_);
  } catch (const fs::filesystem_error&) {
    return false;
  }
  return std::equal(now.begin(), now.end(), listed_.begin(), listed_.end(), sameEntry);
}

void SetFiles::confirmUnchanged() {
  if (!unchanged()) throw ChangedWhileRead{};
  confirmed_ = true;
}

SetReadEnd checkSetForReading(const fs::path& folder, const SetReading& how) { return begin(folder, how).end; }

SetReadEnd readSetWhole(const fs::path& folder, const std::function<void(SetFiles&)>& read, const SetReading& how) {
  for (int attempt = 0; attempt < std::max(1, how.tries); ++attempt) {
    Begun b = begin(folder, how);
    if (!b.end.whole()) return b.end;
    // A writer began between the settling and the listing: the next reading finds it.
    if (how.settle && holdsRecord(b.listed)) continue;
    platform::faults::killPoint("set_reading.read");
    SetFiles files(b.held.get(), std::move(b.listed), folder);
    try {
      read(files);
      if (files.confirmed()) return {};
      platform::faults::killPoint("set_reading.check");
      if (files.unchanged()) return {};
    } catch (const ChangedWhileRead&) {
    }
  }
  // Changed at every reading: said as it now stands (a writer at work, a damaged record, a link
  // put in it), or as being written where it is none of these.
  const SetReadEnd now = checkSetForReading(folder, how);
  return now.whole() ? SetReadEnd{SetRead::AtWork, {}} : now;
}

}  // namespace platform::files
