#include "estimator/shell/plan_sets/set_work.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <exception>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_error.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_set.h"
#include "platform/files/new_folder.h"
#include "platform/files/owner_record.h"
#include "platform/files/whole_file.h"

namespace estimator::shell::plan_sets {

namespace fs = std::filesystem;
using platform::files::HeldFolder;
using platform::files::renameNoReplace;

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

// What a file of at most `most` bytes holds, read without following a link in its place; nothing
// when it cannot be read.
std::optional<std::string> smallFile(const fs::path& file, std::size_t most) {
  return platform::files::disk::readFileNoFollow(file, most);
}

// A decimal number of at most 19 digits, alone.
std::optional<unsigned long long> numberOf(std::string_view text) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  return std::stoull(std::string(text));
}

// --- what a work acts on ----------------------------------------------------------------------

// A folder as a record or a note names it: its identity (platform/files/file_identity.h), which
// tells it by its inode and birth whatever device number the mount of the shared folder gives it
// on the computer that reads the record.
using Identity = std::string;

// The folder a record's or a note's line names: "<device>:<inode>[:<birth>]" as this version
// writes it, "<device> <inode>" as the version before wrote it; nothing for any other text.
std::optional<Identity> namedFolder(std::string_view line) {
  if (platform::files::isIdentityText(line)) return Identity(line);
  const std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto device = numberOf(line.substr(0, space)), file = numberOf(line.substr(space + 1));
  if (!device || !file) return std::nullopt;
  return std::to_string(*device) + ":" + std::to_string(*file);
}

Identity identityOf(const HeldFolder& folder) { return folder.identity(); }

// Whether the name holds the folder itself.
bool holds(const fs::path& p, const Identity& id) { return platform::files::isRealFolder(p) && platform::files::isFileOf(p, id); }

// The folder at the name held, where it is the one named; nothing otherwise.
std::unique_ptr<HeldFolder> heldIfIt(const fs::path& p, const Identity& id) {
  try {
    auto held = std::make_unique<HeldFolder>(p, HeldFolder::Existing::Held);
    if (platform::files::sameFile(held->identity(), id)) return held;
  } catch (const fs::filesystem_error&) {
  }
  return nullptr;
}

// What a work's owner record says: its owner, and the folder its work acts on.
struct WorkRecord {
  platform::files::Owner owner;
  bool earlier = false;            // an earlier version's record: the owner's two lines alone
  std::optional<Identity> folder;  // none while the work folder is not made yet
};

std::string recordText(const std::optional<Identity>& folder) {
  return platform::files::ownerText(platform::files::thisOwner()) + (folder ? *folder : std::string("-")) + "\n";
}

std::optional<WorkRecord> parseWorkRecord(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const std::size_t first = text->find('\n'), second = first == std::string::npos ? first : text->find('\n', first + 1);
  if (second == std::string::npos || second + 1 == text->size()) {
    const auto owner = platform::files::parseOwner(*text);
    if (!owner) return std::nullopt;
    return WorkRecord{*owner, true, std::nullopt};
  }
  const auto owner = platform::files::parseOwner(std::string_view(*text).substr(0, second + 1));
  std::string_view line = std::string_view(*text).substr(second + 1);
  if (!owner || !line.ends_with('\n')) return std::nullopt;
  line.remove_suffix(1);
  WorkRecord r{*owner, false, std::nullopt};
  if (line == "-") return r;
  r.folder = namedFolder(line);
  if (!r.folder) return std::nullopt;
  return r;
}

std::optional<WorkRecord> readWorkRecord(const fs::path& record) { return parseWorkRecord(smallFile(record, 512)); }

// A record or a note replaced whole by text; the system's code of the failure when it could not be.
std::error_code rewrite(const fs::path& file, std::string_view text) {
  platform::files::WholeFileWriter out(file);
  if (out.write(text) && out.commit()) return {};
  return out.error() ? out.error() : std::make_error_code(std::errc::io_error);
}

// --- what is said --------------------------------------------------------------------------------

std::string inTheWayText(const fs::path& entry, const std::string& set) {
  const std::string name = entry.filename().string();
  return "「" + name + "」があるため、伏図データ「" + set + "」を作れません。「" + name +
         "」の名前を変えるか取り除いてから、もう一度実行してください。";
}

std::string movedText(const std::string& set) {
  return "伏図データ「" + set + "」を作る途中で、作業中のフォルダがほかの操作で移されたため、中止しました。";
}

std::string waitingText(const std::string& set) {
  return "元の伏図データ「" + set + "」が「" + set + "」の名前が空くのを待って別に残してあるため、伏図データ「" + set +
         "」を作れません。今ある「" + set + "」の名前を変えるか取り除いてから、もう一度実行してください。";
}

std::string atWorkText(const std::string& set) {
  return "伏図データ「" + set + "」はほかの操作で作成中のため作れません。作成が終わってから、もう一度実行してください。";
}

}  // namespace

std::string renameAtWorkNameText(const std::string& source, const std::string& target) {
  return "伏図データ「" + source + "」は「" + target + "」への名前の変更に使う名前のため、そのまま「" + target +
         "」には変更できません。別の名前に変更してから、もう一度実行してください。";
}

namespace {

std::string renameMovedText(const std::string& source) {
  return "伏図データ「" + source + "」の名前を変更する途中で、フォルダがほかの操作で移されたため、中止しました。";
}

// Anything at the name holds no record of this work: somebody's, never removed.
void refuseWhatStandsAt(const fs::path& p, const std::string& set) {
  if (standing(p)) throw SetWorkError(inTheWayText(p, set));
}

// A work's own file (its owner record, a rename's note) made whole where nothing stood. Another
// run's record at the record's name is its work, at work or killed on another computer: the set
// is being made. Anything else there is somebody's, named. Any other failure is said of the set.
void makeWorkFile(const fs::path& file, std::string_view text, const fs::path& root, const std::string& set, bool record) {
  std::error_code code;
  if (platform::files::createFileWhole(file, text, &code)) return;
  if (code == std::errc::file_exists) {
    if (record && readWorkRecord(file)) throw SetWorkError(atWorkText(set));
    throw SetWorkError(inTheWayText(file, set));
  }
  throw fs::filesystem_error("create", root / set, code);
}

// --- what an earlier version's work left --------------------------------------------------------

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

// What an earlier version's rename noted: the source, and the work folder it built the renamed
// set in from copies of the source's files ("<device>\n<file number>\n<source>").
struct EarlierNote {
  std::string source;
  Identity folder;
};

std::optional<EarlierNote> readEarlierNote(const fs::path& note) {
  const std::optional<std::string> text = smallFile(note, 65536);
  if (!text) return std::nullopt;
  const std::size_t first = text->find('\n'), second = first == std::string::npos ? first : text->find('\n', first + 1);
  if (second == std::string::npos) return std::nullopt;
  const auto device = numberOf(std::string_view(*text).substr(0, first));
  const auto file = numberOf(std::string_view(*text).substr(first + 1, second - first - 1));
  if (!device || !file) return std::nullopt;
  EarlierNote n{text->substr(second + 1), std::to_string(*device) + ":" + std::to_string(*file)};
  if (!PlanDataSets::validSetName(n.source)) return std::nullopt;
  return n;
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

// The rest of an earlier version's rename whose copy took the new name: the source set aside
// under the work's name, each of its files that the new set holds as it is removed and anything
// else in it moved into the new set, then its folder removed; the folder goes back under its own
// name when something in it could not go, or was saved into since its copy was taken. Throws
// std::filesystem::filesystem_error, once it did what it could, with the first failure.
void finishEarlierRename(const fs::path& root, const std::string& source, const std::string& target) {
  const fs::path aside = workOf(root, target, SetWork::Rename), from = root / source, to = root / target;
  std::optional<fs::filesystem_error> first;
  bool kept = false;
  auto failed = [&](int err, const fs::path& about) {
    if (!first) first.emplace("rename", about, std::error_code(err, std::generic_category()));
  };
  if (!platform::files::isRealFolder(aside)) {
    if (!platform::files::isRealFolder(from)) return;  // nothing of the source is left
    if (const int err = renameNoReplace(from, aside)) throw fs::filesystem_error("rename", from, std::error_code(err, std::generic_category()));
  }
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(aside, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(it->path());
  if (ec) failed(ec.value(), aside);
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename().string();
    std::error_code one;
    const bool file = fs::is_regular_file(entry, one);
    const std::string renamed = file ? renamedSetFile(name, source, target) : "";
    const fs::path there = to / (renamed.empty() ? name : renamed);
    if (file && !platform::files::isTemporaryName(name) && standing(there) && !sameBytes(entry, there)) {
      kept = true;
    } else if (file && (platform::files::isTemporaryName(name) || standing(there))) {
      if (!fs::remove(entry, one) && one) failed(one.value(), entry);
    } else if (const int err = renameNoReplace(entry, there)) {
      failed(err, there);
    }
  }
  if (::rmdir(aside.c_str()) != 0) {
    if (const int err = errno; !kept || (err != ENOTEMPTY && err != EEXIST)) failed(err, aside);
    if (const int err = renameNoReplace(aside, from)) failed(err, from);
  }
  if (first) throw *first;
}

// An earlier version's killed rename to the set: taken back while its copy was not placed,
// finished once it was. False when the finishing failed: the note and the record stay.
bool settleEarlierRename(const fs::path& root, const std::string& set) {
  const fs::path work = workOf(root, set, SetWork::Rename), note = notePath(work);
  const std::optional<EarlierNote> n = readEarlierNote(note);
  if (!n || holds(work, n->folder)) {
    removeQuietly(work);
  } else if (holds(root / set, n->folder)) {
    try {
      finishEarlierRename(root, n->source, set);
    } catch (const fs::filesystem_error&) {
      return false;
    }
  } else if (platform::files::isRealFolder(work)) {
    renameNoReplace(work, root / n->source);
  }
  std::error_code ec;
  fs::remove(note, ec);
  return true;
}

// An earlier version's killed work of the set taken back (or, for a rename, finished) as that
// version did: its record said no more than whose work it was, and that version's work removed
// anything at the work name before it made its folder there.
bool settleEarlierWork(const fs::path& root, const std::string& set, SetWork kind) {
  if (kind == SetWork::Rename) return settleEarlierRename(root, set);
  if (kind == SetWork::Restore) settleSetAside(root, set);
  removeQuietly(workOf(root, set, kind));
  return true;
}

// --- the rename ---------------------------------------------------------------------------------

using Renames = std::vector<std::pair<std::string, std::string>>;

// What a rename notes before its set leaves its name, and again once the set is in the work name
// with each rename of its files: "rename\n<the folder's identity>\n" (namedFolder), then the source and each
// file's name and new name, then for each other entry (which keeps its name) an empty name and
// its name, each ended by a NUL (which no name holds, so that every name a set or a file may hold
// is read back as written). The names the set holds tell it where its identity does not (a root
// copied). The version before takes every two names for a rename of the first to the second,
// made only where the first stands: one from no name renames nothing, where a name to itself
// would lose the file on a file system that cannot refuse a replacing rename.
constexpr std::string_view kNoteMark = "rename\n";

struct RenameNote {
  Identity folder;
  std::string source;
  Renames renames;
  std::vector<std::string> kept;  // the set's other entries, which keep their names
};

std::string noteText(const RenameNote& n) {
  std::string t(kNoteMark);
  t += n.folder + "\n";
  auto field = [&](const std::string& f) {
    t += f;
    t.push_back('\0');
  };
  field(n.source);
  for (const auto& [from, to] : n.renames) {
    field(from);
    field(to);
  }
  for (const std::string& name : n.kept) {
    field("");
    field(name);
  }
  return t;
}

std::optional<RenameNote> readRenameNote(const fs::path& note) {
  const std::optional<std::string> text = smallFile(note, std::size_t{4} << 20);
  if (!text || !text->starts_with(kNoteMark)) return std::nullopt;
  const std::size_t eol = text->find('\n', kNoteMark.size());
  if (eol == std::string::npos) return std::nullopt;
  const std::optional<Identity> folder = namedFolder(std::string_view(*text).substr(kNoteMark.size(), eol - kNoteMark.size()));
  if (!folder) return std::nullopt;
  std::vector<std::string> fields;
  for (std::size_t at = eol + 1; at < text->size();) {
    const std::size_t end = text->find('\0', at);
    if (end == std::string::npos) return std::nullopt;
    fields.push_back(text->substr(at, end - at));
    at = end + 1;
  }
  if (fields.empty() || fields.size() % 2 == 0 || !PlanDataSets::validSetName(fields[0])) return std::nullopt;
  RenameNote n{*folder, fields[0], {}, {}};
  for (std::size_t i = 1; i + 1 < fields.size(); i += 2) {
    if (fields[i].empty() || fields[i] == fields[i + 1]) n.kept.push_back(fields[i + 1]);
    else n.renames.emplace_back(fields[i], fields[i + 1]);
  }
  return n;
}

std::vector<SetEntry> entriesOf(const HeldFolder& set) {
  std::vector<SetEntry> out;
  // A link is renamed as a file is, itself and never what it names: a rename reads no file.
  for (const HeldFolder::Entry& e : set.entries()) out.push_back({e.name.string(), e.file || e.link, e.folder});
  return out;
}

// Whether a save of a file the rename renames is at work in the set (its temporary file stands,
// its writer not ended): one that puts its file in place through the folder itself, as the plan
// editor's drawing does, gives it the old name wherever the folder has gone. The set's own
// listing: taken before the one its renames come from, it finds the save's temporary file
// unless the save put its file in place meanwhile, which that listing then finds.
bool savingIntoSet(const HeldFolder& set, const std::string& source, const std::string& target) {
  for (const HeldFolder::Entry& e : set.entries()) {
    const std::string name = e.name.string();
    if (e.file && platform::files::temporaryWriterAtWork(name) &&
        !renamedSetFile(platform::files::temporaryTarget(name), source, target).empty())
      return true;
  }
  return false;
}

// The entries of the set that keep their names in a rename: all but those renamed and the
// temporary files of whole-file writes at work in it.
std::vector<std::string> keptNames(const std::vector<SetEntry>& entries, const Renames& renames) {
  std::vector<std::string> kept;
  for (const SetEntry& e : entries)
    if (!platform::files::isTemporaryName(e.name) &&
        std::none_of(renames.begin(), renames.end(), [&](const auto& r) { return r.first == e.name; }))
      kept.push_back(e.name);
  return kept;
}

// The folder at the name held where it holds exactly the names the note lists (each file renamed
// under one of its two names, every other entry under its own, nothing else but the temporary
// files of whole-file writes): the rename's set, though its identity is not the one noted. Nothing
// where the note lists no names (a rename killed before it listed them) or the folder holds others.
std::unique_ptr<HeldFolder> heldIfNamedAsNoted(const fs::path& p, const RenameNote& n) {
  if (n.renames.empty() && n.kept.empty()) return nullptr;
  try {
    auto held = std::make_unique<HeldFolder>(p, HeldFolder::Existing::Held);
    std::set<std::string> names;
    for (const HeldFolder::Entry& e : held->entries())
      if (!platform::files::isTemporaryName(e.name.string())) names.insert(e.name.string());
    for (const auto& [from, to] : n.renames)
      if (names.contains(from) == names.contains(to)) return nullptr;
    for (const std::string& name : n.kept)
      if (!names.contains(name)) return nullptr;
    if (names.size() != n.renames.size() + n.kept.size()) return nullptr;
    return held;
  } catch (const fs::filesystem_error&) {
  }
  return nullptr;
}

// The set's files given their new names through the folder itself, each where it still stands
// under the name it had (after a kill, one renamed already is passed over), never over anything at
// the name it takes: that is another user's, and fails the rename naming it.
void renameAll(HeldFolder& set, const Renames& renames) {
  for (const auto& [name, renamed] : renames) {
    if (!set.has(name)) continue;
    try {
      set.renameFile(name, renamed, HeldFolder::Over::Refuse);
    } catch (const fs::filesystem_error& e) {
      if (e.code() == std::errc::file_exists) throw fs::filesystem_error("rename", set.path() / renamed, e.code());
      throw;
    }
    platform::faults::killPoint("plan_sets.rename_file");
  }
}

// The set's files given their own names again, each that has its new one and where nothing stands
// at its own; false when one could not be.
bool renameAllBack(HeldFolder& set, const Renames& renames) {
  bool whole = true;
  for (auto it = renames.rbegin(); it != renames.rend(); ++it) {
    if (!set.has(it->second)) continue;
    try {
      set.renameFile(it->second, it->first, HeldFolder::Over::Refuse);
    } catch (const fs::filesystem_error&) {
      whole = false;
    }
  }
  return whole;
}

// The set put back under its own name as it was: its files' own names again, then the folder
// back at `from`, wherever another user moved it meanwhile. False when it could not be put back
// whole.
bool putBack(HeldFolder& set, const Renames& renames, const fs::path& from) {
  const bool whole = renameAllBack(set, renames);
  if (set.heldAt(from)) return whole;
  if (!set.atItsName() && !set.findAgain()) return false;
  try {
    set.placeAt(from);
  } catch (const fs::filesystem_error&) {
    return false;
  }
  return whole;
}

// A killed rename whose set is in the work name finished from its note: its files renamed as
// noted (or, when it was killed before it listed them, as a rename lists them), then the set
// placed under the new name; where that is taken meanwhile (or two files would take one name),
// the set back under its own name; where that too is taken, it stays in the work name, offered as
// a set of that name once its record goes.
void settleForward(HeldFolder& set, const RenameNote& n, const fs::path& root, const std::string& target) {
  Renames renames = n.renames;
  // A writer began putting its files into the set before it left its name (the rename was killed
  // before it looked, or as it put the set back), or a save of one of its files is at work: the
  // writer's swap names them by their own names, and so does the save.
  if (set.has(platform::files::kFileSetRecord) || savingIntoSet(set, n.source, target)) {
    putBack(set, renames, root / n.source);
    return;
  }
  try {
    if (renames.empty()) renames = setRenames(entriesOf(set), n.source, target, SetMode::Rename, root / target);
    renameAll(set, renames);
    set.placeAt(root / target);
  } catch (const std::exception&) {
    putBack(set, renames, root / n.source);
  }
}

// What the list says of a killed rename whose set is in the work name but could not be told for
// the rename's (its folder not the one noted, nor holding the names the note lists).
std::string leftInWorkText(const std::string& source, const std::string& target, const fs::path& work) {
  const std::string folder = work.filename().string();
  return "伏図データ「" + source + "」から「" + target + "」への名前の変更が途中で終わっていたため、フォルダ「" + folder +
         "」にそのままにしてあります。中を確かめてから、フォルダの名前を「" + target + "」か「" + source + "」に変えてください。";
}

// A killed rename to the set, from its note: the set finished and placed where it is in the work
// name (settleForward); nothing to do where it was placed already, never left its name, or is
// found nowhere. No note of this rename's own: the set never left its name (the note is made
// first), and what stands at the note's name (another user's file, which the rename would have
// refused as in the way) is left as it stands: the note is the rename's own only where it names
// the folder the record names. A folder in the work name that is not the one noted, while the set
// is gone from its own name (the root copied, every folder given a new identity), is the set
// where it holds exactly the names the note lists, and is finished by them; where it holds others
// only the user can tell: the note and the record stay (false), and `left` gets where the set is.
bool settleRename(const fs::path& root, const std::string& set, const WorkRecord& record, std::vector<std::string>* left) {
  const fs::path work = workOf(root, set, SetWork::Rename), note = notePath(work);
  const std::optional<RenameNote> n = readRenameNote(note);
  if (!n || !record.folder || !platform::files::sameFile(n->folder, *record.folder)) return true;
  if (!holds(root / set, n->folder)) {
    if (const auto held = heldIfIt(work, n->folder)) {
      settleForward(*held, *n, root, set);
    } else if (platform::files::isRealFolder(work) && !standing(root / n->source)) {
      const auto found = heldIfNamedAsNoted(work, *n);
      if (!found) {
        if (left) left->push_back(leftInWorkText(n->source, set, work));
        return false;
      }
      settleForward(*found, *n, root, set);
    }
  }
  std::error_code ec;
  fs::remove(note, ec);
  return true;
}

// --- settling -----------------------------------------------------------------------------------

// A killed work of this version settled on the folder its record names: a work folder removed
// where it still stands at the work name (one made but not yet named in the record: only while
// empty), a restore's old set put back where its new one was not placed and removed where it was,
// a rename finished from its note. False while a restore's old set cannot go back because another
// set took its name meanwhile: it is kept, with the record.
bool settleWork(const fs::path& root, const std::string& set, SetWork kind, const WorkRecord& record,
                std::vector<std::string>* left) {
  if (kind == SetWork::Rename) return settleRename(root, set, record, left);
  const fs::path work = workOf(root, set, kind);
  const std::unique_ptr<HeldFolder> held = record.folder ? heldIfIt(work, *record.folder) : nullptr;
  if (held) held->removeWhole();
  if (kind == SetWork::Restore && record.folder) {
    const fs::path aside = root / (set + std::string(kSetAsideEnd)), target = root / set;
    if (holds(target, *record.folder)) {
      if (platform::files::isRealFolder(aside)) removeQuietly(aside);
    } else if (platform::files::isRealFolder(aside) && renameNoReplace(aside, target) != 0) {
      // Another set took the name meanwhile: the old set waits, with the record, for its name.
      return false;
    }
  }
  // Made and killed before its record named it: only while empty, whoever's it is.
  if (!record.folder) ::rmdir(work.c_str());
  return true;
}

// The records this process kept when their work ended (a restore's old set waiting for its name),
// which its own settlings settle as they settle an ended owner's.
class KeptRecords {
 public:
  void keep(const fs::path& record) {
    const std::lock_guard lock(mutex_);
    records_.insert(record.lexically_normal().string());
  }
  void forget(const fs::path& record) {
    const std::lock_guard lock(mutex_);
    records_.erase(record.lexically_normal().string());
  }
  bool kept(const fs::path& record) {
    const std::lock_guard lock(mutex_);
    return records_.contains(record.lexically_normal().string());
  }

 private:
  std::mutex mutex_;
  std::set<std::string> records_;
};

KeptRecords& keptRecords() {
  static KeptRecords records;
  return records;
}

// The work of an owner that ran on this computer and has ended (or whose record this process kept
// when the work ended) settled, the record last; true when it was. The settling claims the record
// first (platform/files/owner_record.h RecordClaim) and reads it through its claim: another
// settling of this computer at work on it (another user's list read, another program's, another
// thread's) is left to settle it alone. `left` gets what the list says of a work left as it is.
bool settleEnded(const fs::path& root, const std::string& set, SetWork kind, std::vector<std::string>* left = nullptr) {
  const fs::path record = recordPath(workOf(root, set, kind));
  // A live owner's record (the most a list read finds) is no claim's.
  if (const std::optional<WorkRecord> r = readWorkRecord(record);
      !r || !(platform::files::ownerEnded(r->owner) || keptRecords().kept(record)))
    return false;
  platform::files::RecordClaim claim(record);
  if (!claim.held()) return false;
  const std::optional<WorkRecord> r = parseWorkRecord(claim.text(512));
  if (!r || !(platform::files::ownerEnded(r->owner) || keptRecords().kept(record))) return false;
  platform::faults::killPoint("plan_sets.settling");
  if (!(r->earlier ? settleEarlierWork(root, set, kind) : settleWork(root, set, kind, *r, left))) return false;
  platform::faults::killPoint("plan_sets.settled");
  claim.remove();
  keptRecords().forget(record);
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

namespace {

// A name of a file of the work (a record, a note, a notice, a temporary file) or of a folder an
// earlier version's work left, which is never a set; other work names are folders of work at
// work only while their record stands.
bool isWorkFileName(std::string_view name) {
  if (platform::files::isTemporaryName(name) || isEarlierTakeOver(name) || endsIn(name, platform::files::kSwapNoticeEnd))
    return true;
  if (endsIn(name, kRenameNoteEnd) && endsIn(name.substr(0, name.size() - kRenameNoteEnd.size()), workEnd(SetWork::Rename)))
    return true;
  if (!endsIn(name, kOwnerRecordEnd)) return false;
  name.remove_suffix(kOwnerRecordEnd.size());
  for (const SetWork kind : kKinds)
    if (endsIn(name, workEnd(kind))) return true;
  return endsIn(name, kSetAsideEnd);
}

}  // namespace

bool isWorkEntryName(std::string_view name) {
  if (isWorkFileName(name)) return true;
  for (const SetWork kind : kKinds)
    if (endsIn(name, workEnd(kind))) return true;
  return endsIn(name, kSetAsideEnd);
}

bool isWorkEntry(const fs::path& root, std::string_view name) {
  if (!isWorkEntryName(name)) return false;
  if (isEarlierTakeOver(name)) return true;
  // The work's own files are files: a folder at such a name is a set an earlier version let take it.
  if (isWorkFileName(name)) return !platform::files::isRealFolder(root / std::string(name));
  // A restore's old set set aside is its work while the restore's record stands.
  if (endsIn(name, kSetAsideEnd))
    return standing(recordPath(workOf(root, std::string(name.substr(0, name.size() - kSetAsideEnd.size())), SetWork::Restore)));
  return standing(root / (std::string(name) + std::string(kOwnerRecordEnd)));
}

SetWorkFolder::SetWorkFolder(const fs::path& root, const std::string& set, SetWork kind,
                             const std::function<void(std::string_view)>& step)
    : root_(root), work_(workOf(root, set, kind)), record_(recordPath(work_)), set_(set) {
  if (!settleEnded(root, set, kind) && kind == SetWork::Restore && platform::files::isRealFolder(setAside())) {
    // An ended restore's old set waiting set aside for its name, which another set took: this
    // restore would take the name from under it.
    const std::optional<WorkRecord> r = readWorkRecord(record_);
    if (r && (platform::files::ownerEnded(r->owner) || keptRecords().kept(record_))) throw SetWorkError(waitingText(set));
  }
  // A record this process kept that is gone meanwhile is nothing of this work.
  if (!standing(record_)) keptRecords().forget(record_);
  makeWorkFile(record_, recordText(std::nullopt), root, set, true);
  platform::faults::killPoint("plan_sets.work_recorded");
  std::error_code code;
  try {
    // Held by the record: what stands at the work name is no work of ours.
    refuseWhatStandsAt(work_, set);
    if (kind == SetWork::Restore) refuseWhatStandsAt(setAside(), set);
    if (step) step("folder");
    try {
      folder_ = std::make_unique<HeldFolder>(work_);
    } catch (const fs::filesystem_error& e) {
      if (e.code() == std::errc::file_exists) throw SetWorkError(inTheWayText(work_, set));
      throw fs::filesystem_error("mkdir", root / set, e.code());
    }
    // A failure of the folder itself is said of the set it is made for.
    folder_->sayAs(root / set);
    // A failure said of the set the work is for, not of its record.
    if (const std::error_code err = rewrite(record_, recordText(identityOf(*folder_)))) throw fs::filesystem_error("write", root / set, err);
  } catch (...) {
    folder_.reset();
    fs::remove(record_, code);
    throw;
  }
  platform::faults::killPoint("plan_sets.work_made");
}

SetWorkFolder::~SetWorkFolder() {
  folder_.reset();
  platform::faults::killPoint("plan_sets.work_ended");
  std::error_code ec;
  if (keepRecord_) keptRecords().keep(record_);
  else fs::remove(record_, ec);
}

void SetWorkFolder::place(const fs::path& to) {
  platform::faults::killPoint("plan_sets.work_placing");
  try {
    folder_->placeAt(to);
  } catch (const platform::files::FolderMoved&) {
    throw SetWorkError(movedText(set_));
  }
}

fs::path SetWorkFolder::setAside() const { return root_ / (set_ + std::string(kSetAsideEnd)); }

void renameSet(const fs::path& root, const std::string& source, const std::string& target,
               const std::function<void(std::string_view)>& step) {
  const fs::path from = root / source, to = root / target, work = workOf(root, target, SetWork::Rename);
  const fs::path record = recordPath(work), note = notePath(work);
  // A set at the work name of its new name (which an earlier version let a set take) would stay at
  // the name its users save into while its files are renamed: it is renamed away under another
  // name first.
  if (work == from) throw SetWorkError(renameAtWorkNameText(source, target));
  // A killed rename to the name whose set the settling could not tell (left in the work name) is
  // in the way: said as the list says it, with where that set is.
  std::vector<std::string> left;
  settleEnded(root, target, SetWork::Rename, &left);
  if (!left.empty()) throw SetWorkError(left.front());
  HeldFolder set(from, HeldFolder::Existing::Held);
  // A failure of the folder itself, in the work name too, is said of the set the user renames.
  set.sayAs(from);
  makeWorkFile(record, recordText(identityOf(set)), root, target, true);
  platform::faults::killPoint("plan_sets.work_recorded");
  // The note (only where this rename made it), then the record, go however the rename ends: by
  // then the set has the new name, or is back under its own.
  bool noted = false;
  struct Ending {
    const fs::path &note, &record;
    const bool& noted;
    ~Ending() {
      std::error_code ec;
      if (noted) fs::remove(note, ec);
      platform::faults::killPoint("plan_sets.work_ended");
      fs::remove(record, ec);
    }
  } ending{note, record, noted};
  RenameNote n{identityOf(set), source, {}, {}};
  bool moved = false;  // whether the set left its name: only then is there anything to put back
  try {
    refuseWhatStandsAt(work, target);
    if (step) step("folder");
    makeWorkFile(note, noteText(n), root, target, false);
    noted = true;
    platform::faults::killPoint("plan_sets.rename_noted");
    try {
      set.placeAt(work);
      moved = true;
    } catch (const platform::files::FolderMoved&) {
      throw SetWorkError(renameMovedText(source));
    } catch (const fs::filesystem_error& e) {
      if (e.code() == std::errc::file_exists) throw SetWorkError(inTheWayText(work, target));
      // Gone from its name between the look and the rename: another user moved it.
      if (e.code() == std::errc::no_such_file_or_directory) throw SetWorkError(renameMovedText(source));
      throw fs::filesystem_error("rename", from, e.code());
    }
    platform::faults::killPoint("plan_sets.work_made");
    // A writer that began putting its files into the set before it left its name: its swap is the
    // writer's to end.
    if (set.has(platform::files::kFileSetRecord)) throw SetBeingWritten(source);
    // A save of one of its files at work, whose file takes the old name wherever the folder is.
    if (savingIntoSet(set, source, target)) throw SetBeingWritten(source);
    const std::vector<SetEntry> entries = entriesOf(set);
    n.renames = setRenames(entries, source, target, SetMode::Rename, to);
    n.kept = keptNames(entries, n.renames);
    if (const std::error_code err = n.renames.empty() && n.kept.empty() ? std::error_code() : rewrite(note, noteText(n)))
      throw fs::filesystem_error("write", to, err);
    renameAll(set, n.renames);
    if (step) step("place");
    platform::faults::killPoint("plan_sets.work_placing");
    try {
      set.placeAt(to);
    } catch (const platform::files::FolderMoved&) {
      throw SetWorkError(renameMovedText(source));
    }
    platform::faults::killPoint("plan_sets.rename_placed");
  } catch (...) {
    const std::exception_ptr failure = std::current_exception();
    if (!moved || putBack(set, n.renames, from)) throw;
    // Said with the failure: where the set is now, under a name a user finds it by.
    std::string said;
    try {
      std::rethrow_exception(failure);
    } catch (const SetBeingWritten&) {
      // Nothing to say of it but that the set is not back.
    } catch (const fs::filesystem_error& e) {
      said = platform::files::fileErrorText(e.code(), e.path1());
    } catch (const std::exception& e) {
      said = e.what();
    }
    const bool found = set.atItsName() || set.findAgain();
    throw SetWorkError(said + "伏図データ「" + source + "」を元の名前に戻せませんでした。" +
                       (found ? "「" + set.path().filename().string() + "」にあります。" : std::string()));
  }
}

int settlePlanDataRoot(const fs::path& root, std::vector<std::string>* left) {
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
    works = works || recordOf(name) || endsIn(name, kSetAsideEnd);
    if (endsIn(name, platform::files::kSwapNoticeEnd)) noticed.push_back(name.substr(0, name.size() - platform::files::kSwapNoticeEnd.size()));
    names.push_back(std::move(name));
  }
  settledRoots().listed(root, *stamp, !ec && !temporaries && !works && noticed.empty());
  if (names.empty()) return 0;
  int settled = 0;
  // The records' and notices' own whole writes a kill cut short.
  if (temporaries) platform::files::disk::sweepTemporariesIn(root);
  for (const std::string& name : names)
    if (const auto work = recordOf(name)) settled += settleEnded(root, work->first, work->second, left) ? 1 : 0;
  // An old set an earlier version's restore set aside, which had no record, back under its set's
  // name where that is free. Nothing else at a restore's names without its record is removed: it
  // may as well be a set an earlier version let take such a name, and is offered as one. A
  // restore of this version at work holds its record and is not touched.
  for (const std::string& name : names) {
    if (!endsIn(name, kSetAsideEnd)) continue;
    const std::string set = name.substr(0, name.size() - kSetAsideEnd.size());
    if (standing(recordPath(workOf(root, set, SetWork::Restore))) || standing(root / set) || !platform::files::isRealFolder(root / name))
      continue;
    if (renameNoReplace(root / name, root / set) == 0) ++settled;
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
