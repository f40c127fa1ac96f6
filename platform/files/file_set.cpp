#include "platform/files/file_set.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <optional>
#include <system_error>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/file_error.h"
#include "platform/files/disk/whole_file.h"
#include "platform/files/new_folder.h"
#include "platform/files/owner_record.h"

namespace platform::files {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWriting = "writing";
constexpr const char* kForward = "forward";
constexpr const char* kBack = "back";

enum class Part { New = 0, OverOld = 1, Removed = 2 };

struct SetEntry {
  std::string name;
  Part part = Part::New;
  bool hadOld() const { return part != Part::New; }
  bool written() const { return part != Part::Removed; }
};

struct Record {
  std::string way;
  std::optional<Owner> writer;
  std::vector<SetEntry> entries;
};

fs::path at(const fs::path& folder, const std::string& name, std::string_view suffix) { return folder / fs::path(name + std::string(suffix)); }

// The record's first line ends in this field when its names are escaped (a backslash doubled, a
// line feed as backslash and "n"). Only a name holding a line feed needs it: a record whose names
// hold none stays as earlier versions wrote it, the names as they are, and their readers read it.
constexpr std::string_view kEscapedNames = "\tescaped";

bool needsEscaping(const std::vector<SetEntry>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const SetEntry& e) { return e.name.find('\n') != std::string::npos; });
}

std::string escapedName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

std::optional<std::string> unescapedName(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (text[i] == '\\') out += '\\';
    else if (text[i] == 'n') out += '\n';
    else return std::nullopt;
  }
  return out;
}

std::string recordText(const char* way, const std::vector<SetEntry>& entries) {
  const Owner me = thisOwner();
  const bool escaped = needsEscaping(entries);
  std::string text = std::string(way) + "\t" + std::to_string(me.pid) + "\t" + me.computer + (escaped ? std::string(kEscapedNames) : "") + "\n";
  for (const SetEntry& e : entries)
    text += (escaped ? escapedName(e.name) : e.name) + "\t" + std::to_string(static_cast<int>(e.part)) + "\n";
  return text;
}

// A name of the record that stays a file of the folder; anything else voids the record. Any
// other byte is a name's own (a tab, a backslash, a control character, a byte that is no UTF-8).
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

// Whether a file of the folder is there, a link counted as a file (never followed).
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool isFolder(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

// The most any read of a record takes: a record names a set's files, so one longer than this is
// no writer's (another user's file, which may be made gigabytes long at no cost) and is damaged.
constexpr std::size_t kRecordMost = std::size_t{64} << 20;

// The record's bytes, read without following a link in its place; nothing when it cannot be read
// or is longer than any record.
std::optional<std::string> readRecord(const fs::path& record) { return disk::readFileNoFollow(record, kRecordMost); }

// The record as written, or nothing when it is no whole one of ours. A file's line is its name, a
// tab and its part (the last tab comes before the part, so a name may hold tabs). Without escaped
// names (earlier versions' records, and every one whose names hold no line feed), a line that
// does not end in a part goes on in the next: a name that holds a line feed, as earlier versions
// wrote it.
std::optional<Record> parseRecord(const std::string& text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;  // every line of a whole record ends
  std::vector<std::string_view> lines;
  const std::string_view all(text);
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\n', start);
    lines.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  Record r;
  const std::size_t tab = lines[0].find('\t');
  r.way = std::string(lines[0].substr(0, tab));
  if (r.way != kWriting && r.way != kForward && r.way != kBack) return std::nullopt;
  bool escaped = false;
  if (tab != std::string::npos) {
    // "<process>\t<computer>": the owner record's lines.
    std::string owner(lines[0].substr(tab + 1));
    if (owner.ends_with(kEscapedNames)) {
      escaped = true;
      owner.resize(owner.size() - kEscapedNames.size());
    }
    const std::size_t second = owner.find('\t');
    if (second == std::string::npos) return std::nullopt;
    owner[second] = '\n';
    r.writer = parseOwner(owner + "\n");
    if (!r.writer) return std::nullopt;
  }
  std::string line;
  bool goesOn = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    line = goesOn ? line + "\n" + std::string(lines[i]) : std::string(lines[i]);
    const std::size_t n = line.size();
    goesOn = n < 2 || line[n - 2] != '\t' || line[n - 1] < '0' || line[n - 1] > '2';
    if (goesOn) {
      if (escaped) return std::nullopt;
      continue;
    }
    std::optional<std::string> name = line.substr(0, n - 2);
    if (escaped) name = unescapedName(*name);
    if (!name || !plainName(*name)) return std::nullopt;
    r.entries.push_back({std::move(*name), static_cast<Part>(line[n - 1] - '0')});
  }
  if (goesOn) return std::nullopt;
  return r;
}

void removeNewFiles(const fs::path& folder, const std::vector<SetEntry>& entries) {
  std::error_code ec;
  for (const SetEntry& e : entries)
    if (e.written()) fs::remove(at(folder, e.name, kNewFileEnd), ec);
}

// Puts each file back as its old self (the record's "back"): the old file where one was, no file
// where none was. A new file in place goes back to its "<name>.new" before its old one returns.
void putOldSetBack(const fs::path& folder, const std::vector<SetEntry>& entries) {
  for (const SetEntry& e : entries) {
    const fs::path target = at(folder, e.name, ""), kept = at(folder, e.name, ".old"), fresh = at(folder, e.name, kNewFileEnd);
    const bool placed = present(kept) || !e.hadOld();
    if (e.written() && placed && present(target) && !present(fresh)) fs::rename(target, fresh);
    if (present(kept)) fs::rename(kept, target);
    platform::faults::killPoint("file_set.back");
  }
  removeNewFiles(folder, entries);
}

// Every new file whole before the record said "forward": the rest put in place, the old files
// and those that go with the set removed.
void putNewSetInPlace(const fs::path& folder, const std::vector<SetEntry>& entries) {
  std::error_code ec;
  for (const SetEntry& e : entries) {
    if (e.written() && present(at(folder, e.name, kNewFileEnd))) fs::rename(at(folder, e.name, kNewFileEnd), at(folder, e.name, ""));
    if (!e.written() && present(at(folder, e.name, ""))) fs::remove(at(folder, e.name, ""));
  }
  for (const SetEntry& e : entries) fs::remove(at(folder, e.name, ".old"), ec);
}

// The notice beside the folder removed where its writer has ended (or it names none) and no
// record stands in the folder; true when it was.
bool removeEndedNotice(const fs::path& folder) {
  const fs::path notice = swapNoticeOf(folder);
  if (notice.empty() || !present(notice) || present(folder / kFileSetRecord)) return false;
  std::error_code ec;
  if (fs::symlink_status(notice, ec).type() != fs::file_type::regular) return false;  // not ours: left alone
  if (const auto owner = readOwnerRecord(notice); owner && !ownerEnded(*owner)) return false;
  return fs::remove(notice, ec);
}

// What a failure on a file of the swap is said of: a file of the set by its own name, never by the
// name it is written or kept under meanwhile ("<name>.new", "<name>.old"), and the record by the
// folder (a temporary file of a whole-file write is said as the file it is written for by
// fileErrorText itself).
fs::path saidOf(const fs::path& folder, const std::vector<SetEntry>& entries, const fs::path& about) {
  if (about.parent_path() != (folder / "x").parent_path()) return about;
  const std::string name = about.filename().string();
  if (name == kFileSetRecord) return folder;
  for (const SetEntry& e : entries)
    if (name == e.name + std::string(kNewFileEnd) || name == e.name + ".old") return about.parent_path() / e.name;
  return about;
}

// The first failure of a write, in the user's words and as the system's code.
void fail(const FileSetWrite& how, const std::error_code& code, const fs::path& about) {
  if (how.error && how.error->empty()) *how.error = disk::fileErrorText(code, about);
  if (how.code && !*how.code) *how.code = code;
}

}  // namespace

fs::path swapNoticeOf(const fs::path& folder) {
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  const std::string name = named.filename().string();
  if (name.empty() || name == "." || name == "..") return {};
  return named.parent_path() / (name + std::string(kSwapNoticeEnd));
}

bool settleFileSet(const fs::path& folder, SetWriters writers) {
  const fs::path record = folder / kFileSetRecord;
  // Claimed first (RecordClaim), then read through the claim: another settling of this computer
  // at work on the record is left to finish it alone, or waited for by the next writer, which then
  // finds the record gone. A record a writer at work rewrote meanwhile is claimed as it now stands.
  for (int attempt = 0; attempt < 8; ++attempt) {
    if (!present(record)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(record, ec))) return false;  // not ours: left alone
    RecordClaim claim(record, writers == SetWriters::Any ? RecordClaim::Wait::Yes : RecordClaim::Wait::No);
    if (!claim.held()) {
      if (writers == SetWriters::Ended) return false;
      continue;
    }
    const auto text = claim.text(kRecordMost);
    if (!text) return false;
    const std::optional<Record> r = parseRecord(*text);
    if (!r) return false;
    // Another program's set at work (or one of another computer, whose end cannot be told here).
    if (writers == SetWriters::Ended && r->writer && !ownerEnded(*r->writer)) return false;
    platform::faults::killPoint("file_set.settling");
    try {
      if (r->way == kForward) putNewSetInPlace(folder, r->entries);
      else if (r->way == kBack) putOldSetBack(folder, r->entries);
      else removeNewFiles(folder, r->entries);  // "writing": the old set was never touched
      platform::faults::killPoint("file_set.settled");
      // A writer that takes over a set at work removes whatever record stands (the taken-over
      // writer stops on finding its own gone); a settling between commands, the one it claimed.
      if (writers == SetWriters::Any) fs::remove(record);
      else claim.remove();
    } catch (const fs::filesystem_error& e) {
      throw fs::filesystem_error("settle", saidOf(folder, r->entries, e.path1()), e.code());
    }
    disk::sweepTemporariesIn(folder);
    removeEndedNotice(folder);
    return true;
  }
  return false;
}

bool settleNoticedSet(const fs::path& folder) {
  bool settled = false;
  std::error_code ec;
  if (fs::symlink_status(folder, ec).type() == fs::file_type::directory) {
    settled = settleFileSet(folder, SetWriters::Ended);  // its notice too, once its writer has ended
    if (!settled) disk::sweepTemporariesIn(folder);
  }
  return removeEndedNotice(folder) || settled;
}

bool settleForReading(const fs::path& folder) {
  if (!settleFileSet(folder, SetWriters::Ended)) disk::sweepTemporariesIn(folder);
  return !present(folder / kFileSetRecord);
}

bool fileSetRecordDamaged(const fs::path& folder) {
  const fs::path record = folder / kFileSetRecord;
  if (!present(record)) return false;
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(record, ec))) return true;
  const auto text = readRecord(record);
  return !text || !parseRecord(*text);
}

std::string takenOverText(const fs::path& folder) {
  const fs::path named = folder.has_filename() ? folder : folder.parent_path();
  return "「" + named.filename().string() + "」への書き込みを、あとから始まった別の書き込みが引き継ぎました。";
}

std::string damagedRecordText(const fs::path& folder) {
  return "書き込みの記録「" + (folder / kFileSetRecord).string() + "」が壊れています。このファイルを取り除くと使えるようになります。";
}

bool writeFileSetWhole(const fs::path& named, const std::vector<std::pair<std::string, std::string>>& files,
                       const FileSetWrite& how) {
  const RenameFile rename = how.rename ? how.rename : [](const fs::path& a, const fs::path& b) { fs::rename(a, b); };
  std::error_code ec;
  // The folder held as it stands at its name, never through a link put there, and every step of
  // the write made through its handle: another user who renames it away and puts a link in its
  // place meanwhile takes nothing through the link. What is said names it by its name.
  std::optional<HeldFolder> held;
  try {
    held.emplace(named, HeldFolder::Existing::Held);
  } catch (const fs::filesystem_error& e) {
    fail(how, e.code(), named);
    return false;
  }
  const fs::path folder = held->throughHandle();
  auto shownAs = [&](const fs::path& about) {
    if (about == folder) return named;
    return about.parent_path() == folder ? named / about.filename() : about;
  };
  const fs::path record = folder / kFileSetRecord;
  // What a killed run left: its set finished the way its record says.
  try {
    settleFileSet(folder);
  } catch (const fs::filesystem_error& e) {
    fail(how, e.code(), shownAs(e.path1()));
    return false;
  }
  if (present(record)) {  // a record that is not a whole one of ours: the set is left as it is
    if (how.error && how.error->empty()) *how.error = damagedRecordText(named);
    return false;
  }
  std::vector<SetEntry> entries;
  for (const auto& f : files) entries.push_back({f.first, present(at(folder, f.first, "")) ? Part::OverOld : Part::New});
  for (const std::string& name : how.removed) {
    const bool written = std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == name; });
    if (!written && present(at(folder, name, ""))) entries.push_back({name, Part::Removed});
  }
  // A folder at a file's name is no file of the set: the set is refused, not moved around it.
  for (const SetEntry& e : entries)
    if (isFolder(at(folder, e.name, ""))) {
      fail(how, std::make_error_code(std::errc::is_a_directory), shownAs(at(folder, e.name, "")));
      return false;
    }
  for (const SetEntry& e : entries) {
    fs::remove(at(folder, e.name, ".old"), ec);
    if (e.written() && !isFolder(at(folder, e.name, kNewFileEnd))) fs::remove(at(folder, e.name, kNewFileEnd), ec);
  }

  // The first failure's words are the ones told, of the set's files by their own names.
  auto failed = [&](const std::error_code& code, const fs::path& about) { fail(how, code, shownAs(saidOf(folder, entries, about))); };
  // The record as this write last wrote it. Another writer of the folder that comes meanwhile
  // takes the set over (it settles the record as a killed run's and writes its own): from then
  // the folder is its, and this write touches nothing more of it. The record is known by its
  // device and inode and by its words (its writer, the way and the names): a file system may
  // give the removed record's inode to the next writer's.
  struct Mine {
    dev_t device;
    ino_t inode;
    std::string text;
  };
  std::optional<Mine> mine;
  auto writeRecord = [&](const char* way) {
    mine.reset();
    const std::string text = recordText(way, entries);
    disk::WholeFileWriter out(record);
    out.write(text);
    if (!out.commit()) {
      failed(out.error(), out.errorAbout());
      return false;
    }
    struct stat st {};
    if (::lstat(record.c_str(), &st) == 0) mine = Mine{st.st_dev, st.st_ino, text};
    return true;
  };
  auto takenOver = [&] {
    struct stat st {};
    if (!mine) return false;
    if (::lstat(record.c_str(), &st) == 0 && st.st_dev == mine->device && st.st_ino == mine->inode) {
      const std::optional<std::string> now = readRecord(record);
      if (now == mine->text) return false;
      // No writer rewrites a record in place: one made longer than any record, or unreadable, is
      // damaged, and this write touches nothing more of the set.
      if (!now) {
        if (how.error) *how.error = damagedRecordText(named);
        return true;
      }
    }
    if (how.takenOver) *how.takenOver = true;
    if (how.error) *how.error = takenOverText(named);
    return true;
  };
  // The notice goes once the record has gone (and stays with a record left for the next run).
  const fs::path notice = swapNoticeOf(named);
  struct Notice {
    const fs::path& path;
    const fs::path& record;
    ~Notice() {
      std::error_code gone;
      if (!path.empty() && !present(record)) fs::remove(path, gone);
    }
  } noticeGoes{notice, record};
  if (!notice.empty() && disk::writeFileWhole(notice, ownerText(thisOwner()))) platform::faults::killPoint("file_set.noticed");
  auto giveUp = [&] {
    if (takenOver()) return false;
    removeNewFiles(folder, entries);
    fs::remove(record, ec);
    return false;
  };
  // A new file takes its ".new" name only where none stands. A writer this one took over may
  // still be naming the file it was writing: its file never goes into this set, and this one's
  // never into a set taken over from it. What stands at the name came from such a writer after
  // the names were cleared above; it goes, and the file is named once more.
  auto writeNew = [&](const std::string& name, const std::string& bytes) {
    const fs::path fresh = at(folder, name, kNewFileEnd);
    for (int attempt = 0;; ++attempt) {
      disk::WholeFileWriter out(fresh, disk::Sync::Disk, disk::Placing::NewName);
      out.write(bytes);
      if (out.commit()) return true;
      if (out.error() != std::errc::file_exists || attempt > 0 || takenOver()) {
        failed(out.error(), out.errorAbout());
        return false;
      }
      if (!isFolder(fresh)) fs::remove(fresh, ec);
    }
  };
  if (!writeRecord(kWriting)) return false;
  // A rename of the set looks for the record once the set has left its name: one that took it
  // away before the record stood renames its files after the new name, and this write's files,
  // named after the old one, would go into it. So the write goes on only where the name still
  // holds the folder once the record stands; from then a rename finds the record and is refused.
  if (!held->atItsName()) {
    struct stat st {};
    fail(how, std::error_code(::lstat(named.c_str(), &st) == 0 ? ENOTDIR : ENOENT, std::generic_category()), named);
    return giveUp();
  }
  platform::faults::killPoint("file_set.begun");
  for (const auto& [name, bytes] : files) {
    if (takenOver()) return false;
    if (!writeNew(name, bytes)) return giveUp();
    platform::faults::killPoint("file_set.new");
  }
  if (takenOver() || !writeRecord(kForward)) return giveUp();
  platform::faults::killPoint("file_set.recorded");
  // Swap file by file; a failure puts every old file back, the record saying so first.
  try {
    for (const SetEntry& e : entries) {
      if (takenOver()) return false;
      const fs::path target = at(folder, e.name, "");
      if (present(target)) rename(target, at(folder, e.name, ".old"));
      if (e.written()) rename(at(folder, e.name, kNewFileEnd), target);
      platform::faults::killPoint("file_set.swap");
    }
  } catch (const std::exception& e) {
    if (takenOver()) return false;
    const auto* file = dynamic_cast<const fs::filesystem_error*>(&e);
    failed(file ? file->code() : std::make_error_code(std::errc::io_error), file ? file->path1() : folder);
    // Without the "back" record a kill while putting back ends with the new set: whole too.
    writeRecord(kBack);
    try {
      putOldSetBack(folder, entries);
      fs::remove(record, ec);
    } catch (const fs::filesystem_error&) {
      // The record stays for the next run, which finishes the putting back.
      return false;
    }
    return false;
  }
  platform::faults::killPoint("file_set.placed");
  if (takenOver()) return false;
  for (const SetEntry& e : entries) fs::remove(at(folder, e.name, ".old"), ec);
  fs::remove(record, ec);
  platform::faults::killPoint("file_set.done");
  return true;
}

}  // namespace platform::files
