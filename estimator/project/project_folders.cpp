#include "estimator/project/project_folders.h"

#include <fcntl.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "estimator/project/file_error_text.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/field_text.h"
#include "platform/faults/kill_point.h"
#include "platform/files/new_folder.h"
#include "platform/db/error.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::project {

namespace fs = std::filesystem;
using platform::db::Value;
using shell::Prompt;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;
using platform::faults::killPoint;

namespace {

// Processing number 2 (creating a project): held for the moment a folder command changes what
// a creation may be writing into. Only another creation refuses it (HaitaCommon_TakeAgainst):
// the master work and option screens that keep a creation out have nothing to do with folders.
constexpr int kCreatingProject = 2;
// The project deletes' processing number (held by the folder delete for each project it removes).
constexpr int kDeletingProject = 102;

constexpr std::string_view kDataSubFolderText = "'DATA'フォルダより下層を選択してください。";

// The number of characters (code points) of a UTF-8 text, and the one at a position from the end.
std::vector<std::string_view> characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) n = 4;
    else if (c >= 0xE0) n = 3;
    else if (c >= 0xC0) n = 2;
    out.push_back(s.substr(i, std::min(n, s.size() - i)));
    i += n;
  }
  return out;
}

// A name whose fourth character from the end is a full stop looks like a file with a
// three-letter extension; the tree passes it over without asking the file system.
bool looksLikeFileName(std::string_view name) {
  const auto chars = characters(name);
  return chars.size() >= 4 && chars[chars.size() - 4] == ".";
}

std::string withSeparator(std::string_view folder) {
  std::string f(folder);
  for (char& c : f)
    if (c == '/') c = '\\';
  if (f.empty() || f.back() != '\\') f += '\\';
  return f;
}

// Two stored folder texts name one folder as the register compares them (jtext).
bool sameFolderText(std::string_view a, std::string_view b) {
  return platform::text::collationKey(withSeparator(a)) == platform::text::collationKey(withSeparator(b));
}

bool sameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
  return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}

RegisterDate parseRegisterDate(std::string_view text) {
  // "YYYY/MM/DD"
  if (text.size() != 10 || text[4] != '/' || text[7] != '/') return std::nullopt;
  int y = 0;
  unsigned m = 0, d = 0;
  auto num = [&](std::size_t pos, std::size_t len, auto& out) {
    return std::from_chars(text.data() + pos, text.data() + pos + len, out).ec == std::errc();
  };
  if (!num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d)) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!ymd.ok()) return std::nullopt;
  return ymd;
}

// CurrentFolder for the length of one step (attach kind "0" reads it).
class CurrentFolderScope {
 public:
  CurrentFolderScope(ConnectionState& s, std::string folder) : s_(s), saved_(s.CurrentFolder) {
    s_.CurrentFolder = std::move(folder);
  }
  ~CurrentFolderScope() { s_.CurrentFolder = saved_; }

 private:
  ConnectionState& s_;
  std::string saved_;
};

// A removal's record beside the data file (PlacingRecord, project_files.h): "trash" or "delete",
// whether the removal detaches the project from the folder, the suffixes of its files as listed
// (the files its later steps act on), the user who removes it and the data file's identity. The
// identity of the record written.
std::string writeRemovalRecord(const fs::path& file, const std::vector<ListedFile>& listed, bool toTrash, bool attached,
                               const std::string& user, bool flushed = true) {
  PlacingRecord r{.kind = toTrash ? "trash" : "delete", .attached = attached, .user = user};
  r.placed = dataFileOf(listed);
  r.members = suffixesOf(listed);
  return writePlacingRecord(file, r, flushed);
}

// Whether the data file of a listed set stands at its name, itself: the project's, not a file or a
// link another user put there.
bool ownDataFileAt(const fs::path& dataFile, const std::vector<ListedFile>& listed) {
  return isFileItself(dataFile) && isFileOf(dataFile, dataFileOf(listed));
}

// The removal's own record removed once its work is whole (end, or at the latest when this goes),
// unless it is kept for the settling. A record of another run at the name is never removed.
struct RemovalRecord {
  fs::path file = {};
  std::string identity = {};
  bool keep = false;
  RemovalRecord() = default;
  RemovalRecord(fs::path f, std::string id) : file(std::move(f)), identity(std::move(id)) {}
  RemovalRecord(RemovalRecord&& o) noexcept
      : file(std::exchange(o.file, {})), identity(std::exchange(o.identity, {})), keep(o.keep) {}
  RemovalRecord& operator=(RemovalRecord&&) = delete;
  ~RemovalRecord() { end(); }
  void end() {
    if (!keep && !file.empty()) removeOwnRecord(file, identity);
    file.clear();
    identity.clear();
  }
};

// A record write refused because a record stands at the name: another run's, live or killed.
bool recordStands(const std::exception& e) {
  const auto* f = dynamic_cast<const fs::filesystem_error*>(&e);
  return f && f->code() == std::errc::file_exists;
}

}  // namespace

std::unique_ptr<platform::files::HeldFolder> holdProjectFolder(const ConnectionState& state, const std::string& folder) {
  using platform::files::HeldFolder;
  auto partsOf = [](std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : std::string(text) + "\\") {
      if (c != '\\' && c != '/') {
        part += c;
      } else if (!part.empty()) {
        parts.push_back(part);
        part.clear();
      }
    }
    return parts;
  };
  const fs::path native = state.serverPath(folder);  // refuses a folder outside the root
  const std::vector<std::string> data = partsOf(state.DataDir), parts = partsOf(folder);
  // DATA as the root's setup placed it; below it, no link at any name.
  if (parts.size() < data.size() || !std::equal(data.begin(), data.end(), parts.begin()))
    return std::make_unique<HeldFolder>(native / ".", HeldFolder::Existing::Held);
  auto held = std::make_unique<HeldFolder>(state.serverPath(state.DataDir) / ".", HeldFolder::Existing::Held);
  for (std::size_t i = data.size(); i < parts.size(); ++i)
    held = std::make_unique<HeldFolder>(*held, parts[i], HeldFolder::Existing::Held);
  return held;
}

// --- FolderTree ---------------------------------------------------------------------------------

FolderTree FolderTree::read(const fs::path& dataFolder) {
  FolderTree t;
  t.nodes_.push_back({std::string(platform::db::ServerFolders::kShare), 0});
  t.nodes_.push_back({std::string(platform::db::ServerFolders::kEdition), kShareNode});
  t.nodes_.push_back({"DATA", kEditionNode});
  t.addBelow(dataFolder, kDataNode);
  return t;
}

void FolderTree::addBelow(const fs::path& folder, int parent) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name == "." || name == ".." || looksLikeFileName(name)) continue;
    std::error_code sec;
    if (!fs::is_directory(it->symlink_status(sec))) continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ka = platform::text::collationKey(a), kb = platform::text::collationKey(b);
    return ka != kb ? ka < kb : a < b;
  });
  for (const std::string& name : names) {
    nodes_.push_back({name, parent});
    addBelow(folder / name, count());
  }
}

const std::string& FolderTree::text(int index) const {
  if (!valid(index)) throw std::out_of_range("folder tree node " + std::to_string(index));
  return nodes_[index - 1].text;
}

int FolderTree::parent(int index) const { return valid(index) ? nodes_[index - 1].parent : 0; }

std::vector<int> FolderTree::children(int index) const {
  std::vector<int> out;
  for (int i = 1; i <= count(); ++i)
    if (nodes_[i - 1].parent == index) out.push_back(i);
  return out;
}

std::string FolderTree::path(int index, int form) const {
  if (!valid(index)) return "";
  std::string p = nodes_[index - 1].text;
  for (int n = nodes_[index - 1].parent; n != 0; n = nodes_[n - 1].parent) p = nodes_[n - 1].text + "\\" + p;
  if (form == 0) p += "\\";
  return p;
}

std::string FolderTree::parentPath(int index, int form) const { return path(parent(index), form); }

int FolderTree::find(std::string_view folder) const {
  for (int i = 1; i <= count(); ++i)
    if (path(i, 0) == folder) return i;
  return -1;
}

void FolderTree::setText(int index, std::string text) {
  if (valid(index)) nodes_[index - 1].text = std::move(text);
}

int FolderTree::add(int parentIndex, std::string text) {
  nodes_.push_back({std::move(text), parentIndex});
  return count();
}

// --- names -------------------------------------------------------------------------------------

std::optional<std::string> newFolderName(const fs::path& parent) {
  std::error_code ec;
  const std::string base = "新しいフォルダ";
  if (!fs::exists(parent / base, ec)) return base;
  for (int n = 1; n <= 50; ++n) {
    const std::string name = base + "(" + std::to_string(n) + ")";
    if (!fs::exists(parent / name, ec)) return name;
  }
  return std::nullopt;
}

FolderNameProblem folderNameProblem(std::string_view name) {
  if (name == "." || name == "..") return FolderNameProblem::Dots;
  if (name.find_first_of("\\/:;,*?\"<>|_") != std::string_view::npos) return FolderNameProblem::Character;
  if (name.find(' ') != std::string_view::npos || name.find("　") != std::string_view::npos)
    return FolderNameProblem::Space;
  if (platform::text::holdsControl(name)) return FolderNameProblem::Control;
  return FolderNameProblem::None;
}

// --- commands ----------------------------------------------------------------------------------

bool ProjectFolders::targetFolderRule(const FolderTree& tree, int selected) {
  if (!tree.isRoot(selected) && tree.valid(selected)) return true;
  prompt_.refuse(std::string(kDataSubFolderText));
  return false;
}

FolderOutcome ProjectFolders::mnuFolderAdd(const FolderTree& tree, int selected) {
  const std::string path = tree.path(selected, 0);
  if (tree.isRoot(selected) || !tree.valid(selected)) {
    prompt_.refuse("'Data' フォルダより下層にフォルダを作成して下さい");
    return {};
  }
  if (prompt_.show({"", "フォルダを作成します。よろしいですか？", PromptIcon::Question, PromptButtons::OkCancel}) !=
      PromptAnswer::Ok)
    return {};
  try {
    const fs::path parent = nativeOf(path);
    // Another user may take the name between the test and the creation: then the next one. The
    // folder is the office's group's as its parent is (platform/files/disk/shared_rights.h).
    for (int attempt = 0; attempt < 52; ++attempt) {
      const std::optional<std::string> name = newFolderName(parent);
      if (!name) {
        prompt_.refuse("フォルダ作成に失敗しました．'新しいフォルダ' の名前を変更して下さい");
        return {};
      }
      const int err = platform::files::disk::makeFolderAt(AT_FDCWD, parent / *name);
      if (err == 0) return {selected, true};
      if (err != EEXIST) throw fs::filesystem_error("mkdir", parent / *name, std::error_code(err, std::generic_category()));
    }
    prompt_.refuse("フォルダ作成に失敗しました．'新しいフォルダ' の名前を変更して下さい");
  } catch (const std::exception& e) {
    prompt_.dbError(fileErrorText(e), true);
  }
  return {};
}

bool ProjectFolders::FolderLostChk(const FolderTree& tree, int selected) const {
  std::error_code ec;
  try {
    return !fs::is_directory(nativeOf(tree.path(selected, 1)), ec);
  } catch (const std::exception&) {
    return true;
  }
}

bool ProjectFolders::FolderInUseCheck(std::string_view folder) {
  try {
    const std::vector<RegisterRow> rows = DataTbl_ReadFolder(conn_, folder);
    if (rows.empty()) return false;
    struct Holder {
      std::string user, project, reference;
    };
    std::vector<Holder> holders;
    for (auto r : conn_.query("SELECT ユーザー名, 物件ファイル名, 参照ファイル名 FROM 排他共通 ORDER BY rowid")) {
      const std::string user = platform::db::asText(r[0]);
      if (live_ && !live_(shell::trimSpaces(user))) continue;  // his program has ended: it holds nothing
      holders.push_back({user, platform::text::collationKey(platform::db::asText(r[1])),
                         platform::text::collationKey(platform::db::asText(r[2]))});
    }
    for (const RegisterRow& row : rows) {
      const std::string db = platform::text::collationKey(std::string(kDbPrefix) + row.name);
      const Holder* hit = nullptr;
      for (const Holder& h : holders)
        if (!hit && h.project == db) hit = &h;
      for (const Holder& h : holders)
        if (!hit && h.reference == db) hit = &h;
      if (hit) {
        prompt_.refuse("フォルダ内の物件「" + row.name + "」は、ユーザー「" + hit->user + "」が使用中です");
        return true;
      }
    }
    return false;
  } catch (const std::exception& e) {
    prompt_.dbError(e.what(), true);
    return true;
  }
}

bool ProjectFolders::removeProject(const std::string& dbName, const std::string& folder, bool toTrash,
                                   std::string_view detachFailed, const platform::db::WaitHooks& detachWait,
                                   const platform::files::HeldFolder* heldFolder) {
  const std::string name = dbName.substr(kDbPrefix.size());
  const fs::path trash = nativeOf(state_.TrashDir);
  std::error_code ec;
  if (toTrash && !fs::is_directory(trash, ec)) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "退避フォルダ '" + state_.shownServerPath(state_.TrashDir) + "' が見つかりません。退避に失敗しました",
                  PromptIcon::Critical});
    return false;
  }
  // Every step goes through the folder held: a link another user puts at its name meanwhile is
  // never followed to a file of the project's name elsewhere.
  std::unique_ptr<platform::files::HeldFolder> held;
  try {
    if (!heldFolder) held = holdProjectFolder(state_, folder);
  } catch (const std::exception& e) {
    prompt_.dbError("物件「" + name + "」のﾌｧｲﾙを" + (toTrash ? "退避" : "削除") + "できませんでした。\n" + fileErrorText(e), true);
    return false;
  }
  const platform::files::HeldFolder& holding = heldFolder ? *heldFolder : *held;
  const fs::path here = holding.throughHandle();

  // A name attached from another folder is that folder's project: this file is a stray copy.
  std::string attachedFolder;
  const bool attached = admin_.MDFDirChk(dbName + ".mdf", attachedFolder) == 1;
  const bool ours = !attached || sameFile(nativeOf(withSeparator(attachedFolder)), here);
  // A record stands beside the data file until the removal has ended: one killed half-way is put
  // back (its register row still there) or finished from it, into the trash or deleted, by the
  // project list's reading of the folder (operations::ProjectCopy::settlePlacing). An undo into
  // the trash that fails leaves it for that settling; one of a delete for good does not, so
  // nothing the message says is left for the repair is deleted meanwhile.
  const fs::path record = here / placingRecordName(dbName);
  // The files the record names, as they stand now: its later steps act on these alone.
  const std::vector<ListedFile> listed = listProjectFiles(here, dbName);
  std::string recordId;
  try {
    recordId = writeRemovalRecord(record, listed, toTrash, attached && ours, state_.LoginUser);
  } catch (const std::exception& e) {
    if (recordStands(e)) prompt_.refuse(recordInTheWayText(name));
    else
      prompt_.dbError("物件「" + name + "」のﾌｧｲﾙを" + (toTrash ? "退避" : "削除") + "できませんでした。\n" +
                          recordFailureText(e, nativeOf(folder)),
                      true);
    return false;
  }
  RemovalRecord removing{record, recordId};
  killPoint("folder_delete.before_detach");
  if (attached && ours && admin_.DB_Detach(dbName, "0", detachWait) != 0) {
    // A project this user may not open: no restart gives the right.
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ",
                  !admin_.refusal().empty() ? admin_.refusal()
                  : detachFailed.empty()    ? name + "のデタッチに失敗しました。ｼｽﾃﾑ再起動後に再度実行してください"
                                            : std::string(detachFailed),
                  PromptIcon::Exclamation});
    return false;
  }
  auto reattach = [&]() -> bool {
    if (!attached || !ours) return true;
    CurrentFolderScope scope(state_, folder);
    // Attached by the folder's name: only while the name holds the folder the removal acts on.
    if (holding.atItsName() && admin_.DB_Attach(dbName, "0") == 0) return true;
    removing.keep = toTrash;
    return false;
  };

  // The register row goes only when it names this folder.
  std::optional<RegisterRow> row;
  try {
    row = DataTbl_Find(conn_, name);
  } catch (const std::exception& e) {
    prompt_.dbError(e.what(), true);
    if (!reattach()) prompt_.refuse("物件「" + name + "」: " + std::string(shell::kRepairHint));
    return false;
  }
  const bool registeredHere = row && sameFolderText(row->folder, folder);
  // Nothing of the project is here any more (another user moved or removed it meanwhile): there
  // is nothing to delete, and saying it was deleted would be wrong.
  if (!(attached && ours) && !registeredHere && !fs::exists(here / (dbName + ".mdf"), ec)) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」はこのフォルダにありません。", PromptIcon::Exclamation});
    return false;
  }
  killPoint("folder_delete.before_unregister");
  if (registeredHere &&
      !DataTbl_Update(conn_, static_cast<int>(RegisterMode::Delete), name, std::nullopt, "", "", 0, "", folder)) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」の登録を削除できませんでした。", PromptIcon::Critical});
    if (!reattach()) prompt_.refuse("物件「" + name + "」: " + std::string(shell::kRepairHint));
    return false;
  }

  try {
    if (toTrash) moveListedFiles(dbName, here, trash, listed);
    else deleteListedFiles(dbName, here, listed);
    killPoint("folder_delete.removed");
    return true;
  } catch (const std::exception& e) {
    prompt_.dbError("物件「" + name + "」のﾌｧｲﾙを" + (toTrash ? "退避" : "削除") + "できませんでした。\n" + fileErrorText(e),
                    true);
  }
  // A failed move is undone and a delete takes the data file last, so the data file is normally
  // back in the folder: the register row and the attachment go back with it. If it is not (a file
  // another user put at its name is none), the project stays unregistered and the message says
  // where its file is.
  const fs::path dataFile = here / (dbName + ".mdf");
  if (!ownDataFileAt(dataFile, listed)) {
    if (toTrash && fs::exists(trash / (dbName + ".mdf"), ec))
      prompt_.refuse("物件「" + name + "」のﾌｧｲﾙは退避フォルダ '" + state_.shownServerPath(state_.TrashDir) +
                     "' にあります。退避ﾃﾞｰﾀ復元で戻してください。");
    else
      prompt_.refuse("物件「" + name + "」を元に戻せませんでした。\nﾌｧｲﾙ '" + dataFile.filename().string() +
                     "' が見つかりません。");
    return false;
  }
  std::string undoFailed;
  if (registeredHere && !putRowBack(name, *row, folder)) undoFailed += std::string(shell::kListCheckHint);
  if (!reattach()) {
    undoFailed += (undoFailed.empty() ? "" : "\n") + std::string(shell::kRepairHint);
  }
  if (!undoFailed.empty()) prompt_.refuse("物件「" + name + "」を元に戻せませんでした。\n" + undoFailed);
  return false;
}

ProjectFolders::BatchRemoval ProjectFolders::removeProjects(
    const std::vector<std::string>& names, const std::string& folder, bool toTrash,
    const std::function<std::string(const std::string& dbName)>& hold, const platform::db::WaitHooks& detachWait,
    const std::function<bool(std::string_view step)>& failAt) {
  BatchRemoval out;
  if (names.empty()) return out;
  const fs::path trash = nativeOf(state_.TrashDir);
  std::error_code ec;
  if (toTrash && !fs::is_directory(trash, ec)) {
    prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "退避フォルダ '" + state_.shownServerPath(state_.TrashDir) + "' が見つかりません。退避に失敗しました",
                  PromptIcon::Critical});
    out.failed = names;
    return out;
  }
  // Every step goes through the folder held, as removeProject's.
  std::unique_ptr<platform::files::HeldFolder> held;
  try {
    held = holdProjectFolder(state_, folder);
  } catch (const std::exception& e) {
    prompt_.dbError(fileErrorText(e), true);
    out.failed = names;
    return out;
  }
  const fs::path here = held->throughHandle();
  auto fails = [&](const std::string& step) { return failAt && failAt(step); };

  struct Item {
    std::string name, db;
    bool detach = false;  // attached from this folder: detached by the batch
    std::optional<RegisterRow> row;
    bool registeredHere = false;
    bool failed = false;
    // Beside the data file from before the batch's detach until this project's removal is whole
    // (or undone), as removeProject keeps it: a batch killed half-way is put back or finished
    // project by project from it, and a name whose removal is whole is free for other users.
    RemovalRecord record;
    std::vector<ListedFile> listed;  // the files the record names
  };
  std::vector<Item> items;
  auto reattach = [&](Item& it) -> bool {
    if (!it.detach) return true;
    CurrentFolderScope scope(state_, folder);
    if (held->atItsName() && admin_.DB_Attach(it.db, "0") == 0) return true;
    it.record.keep = toTrash;
    return false;
  };
  // A project left as it was (or put back): its removal has ended.
  auto failItem = [&](Item& it) {
    it.failed = true;
    out.failed.push_back(it.name);
    it.record.end();
  };

  bool detachedAny = false;
  std::size_t next = 0;  // the first name not yet looked at
  try {
    auto tx = conn_.begin(platform::db::TxMode::Immediate);
    for (; next < names.size(); ++next) {
      const std::string& name = names[next];
      Item it;
      it.name = name;
      it.db = std::string(kDbPrefix) + name;
      if (const std::string refusal = hold(it.db); !refusal.empty()) {
        out.inUse.push_back(name + "  " + refusal);
        continue;
      }
      // A name attached from another folder is that folder's project: this file is a stray copy.
      std::string attachedFolder;
      const bool attached = admin_.MDFDirChk(it.db + ".mdf", attachedFolder) == 1;
      it.detach = attached && sameFile(nativeOf(withSeparator(attachedFolder)), here);
      it.row = DataTbl_Find(conn_, name);
      it.registeredHere = it.row && sameFolderText(it.row->folder, folder);
      if (!it.detach && !it.registeredHere && !fs::exists(here / (it.db + ".mdf"), ec)) {
        prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」はこのフォルダにありません。", PromptIcon::Exclamation});
        out.failed.push_back(name);
        continue;
      }
      items.push_back(std::move(it));
    }
    // The records are all written, then all flushed, then their folder: on the disk before the
    // detach at the cost of about one commit of the file system's journal for the batch.
    auto recordFailed = [&](Item& it, const std::exception& e) {
      if (recordStands(e)) prompt_.refuse(recordInTheWayText(it.name));
      else
        prompt_.dbError("物件「" + it.name + "」のﾌｧｲﾙを" + (toTrash ? "退避" : "削除") + "できませんでした。\n" +
                            recordFailureText(e, nativeOf(folder)),
                        true);
      it.detach = false;  // left as it is
      failItem(it);
    };
    for (Item& it : items) {
      try {
        const fs::path record = here / placingRecordName(it.db);
        it.listed = listProjectFiles(here, it.db);
        it.record.identity = writeRemovalRecord(record, it.listed, toTrash, it.detach, state_.LoginUser, false);
        it.record.file = record;
      } catch (const std::exception& e) {
        recordFailed(it, e);
      }
    }
    for (Item& it : items) {
      if (it.failed) continue;
      try {
        flushFile(it.record.file);
      } catch (const std::exception& e) {
        recordFailed(it, e);
      }
    }
    try {
      flushFile(here);
    } catch (const std::exception&) {
      // A folder that cannot be flushed still holds the records.
    }

    killPoint("bulk_delete.before_detach");
    std::vector<std::string> toDetach;
    for (const Item& it : items)
      if (it.detach && !it.failed) toDetach.push_back(it.db);
    std::vector<bool> detached;
    if (!toDetach.empty()) detached = admin_.DB_DetachAll(toDetach, detachWait);
    detachedAny = !toDetach.empty();
    std::size_t k = 0;
    for (Item& it : items) {
      if (!it.detach || it.failed) continue;
      // A project this user may not open: no restart gives the right.
      const std::string refusal = k < admin_.refusals().size() ? admin_.refusals()[k] : std::string();
      const bool ok = detached[k++];
      if (ok && !fails("detach " + it.name)) continue;
      if (ok && !reattach(it)) prompt_.refuse("物件「" + it.name + "」: " + std::string(shell::kRepairHint));
      it.detach = false;  // attached (again): nothing of it to undo
      prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", refusal.empty() ? std::string(kDeleteDetachFailed) : refusal, PromptIcon::Exclamation});
      failItem(it);
    }

    killPoint("bulk_delete.before_unregister");
    for (Item& it : items) {
      if (it.failed || !it.registeredHere) continue;
      const bool removed = !fails("unregister " + it.name) &&
                           DataTbl_Update(conn_, static_cast<int>(RegisterMode::Delete), it.name, std::nullopt, "", "",
                                          0, "", folder);
      // A statement the engine refused can end the whole transaction: then nothing of the batch
      // stands and it is put back as a whole.
      if (!conn_.inTransaction()) throw std::runtime_error("物件「" + it.name + "」の登録を削除できませんでした。");
      if (removed) continue;
      prompt_.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + it.name + "」の登録を削除できませんでした。", PromptIcon::Critical});
      if (!reattach(it)) prompt_.refuse("物件「" + it.name + "」: " + std::string(shell::kRepairHint));
      it.detach = false;
      failItem(it);
    }
    if (fails("commit")) throw std::runtime_error("commit");
    tx.commit();
  } catch (const std::exception& e) {
    prompt_.dbError(e.what(), true);
    // Nothing of the register step was written: every project the batch detached goes back.
    for (Item& it : items) {
      if (it.failed) continue;
      if (detachedAny && !reattach(it)) prompt_.refuse("物件「" + it.name + "」: " + std::string(shell::kRepairHint));
      failItem(it);
    }
    for (; next < names.size(); ++next) out.failed.push_back(names[next]);
    return out;
  }

  // The register rows are gone: now the files, each project as removeProject takes them, its
  // record going once they are gone (or put back).
  for (Item& it : items) {
    if (it.failed) continue;
    struct Whole {
      RemovalRecord& record;
      ~Whole() { record.end(); }
    } whole{it.record};
    try {
      if (fails("files " + it.name))
        throw fs::filesystem_error("remove", here / (it.db + ".mdf"), std::make_error_code(std::errc::io_error));
      if (toTrash) moveListedFiles(it.db, here, trash, it.listed);
      else deleteListedFiles(it.db, here, it.listed);
      killPoint("bulk_delete.removed");
      out.removed.push_back(it.name);
      continue;
    } catch (const std::exception& e) {
      prompt_.dbError("物件「" + it.name + "」のﾌｧｲﾙを" + (toTrash ? "退避" : "削除") + "できませんでした。\n" +
                          fileErrorText(e),
                      true);
    }
    it.failed = true;
    out.failed.push_back(it.name);
    const fs::path dataFile = here / (it.db + ".mdf");
    if (!ownDataFileAt(dataFile, it.listed)) {
      if (toTrash && fs::exists(trash / (it.db + ".mdf"), ec))
        prompt_.refuse("物件「" + it.name + "」のﾌｧｲﾙは退避フォルダ '" + state_.shownServerPath(state_.TrashDir) +
                       "' にあります。退避ﾃﾞｰﾀ復元で戻してください。");
      else
        prompt_.refuse("物件「" + it.name + "」を元に戻せませんでした。\nﾌｧｲﾙ '" + dataFile.filename().string() +
                       "' が見つかりません。");
      continue;
    }
    std::string undoFailed;
    if (it.registeredHere && !putRowBack(it.name, *it.row, folder)) undoFailed += std::string(shell::kListCheckHint);
    if (!reattach(it)) undoFailed += (undoFailed.empty() ? "" : "\n") + std::string(shell::kRepairHint);
    if (!undoFailed.empty()) prompt_.refuse("物件「" + it.name + "」を元に戻せませんでした。\n" + undoFailed);
  }
  return out;
}

bool ProjectFolders::putRowBack(const std::string& name, const RegisterRow& row, const std::string& folder) {
  const bool inserted = DataTbl_Update(conn_, static_cast<int>(RegisterMode::Insert), name, parseRegisterDate(row.date),
                                       row.number, row.remarks, static_cast<std::int32_t>(row.colour.value_or(0)), "",
                                       folder);
  if (inserted && row.colour && *row.colour == 0)
    DataTbl_Update(conn_, static_cast<int>(RegisterMode::Colour), name, std::nullopt, "", "", 0, "", folder);
  return inserted;
}

FolderOutcome ProjectFolders::mnuFolderDelete(const FolderTree& tree, int selected) {
  if (!tree.valid(selected)) return {};
  if (tree.isSystem(selected)) {
    prompt_.refuse("システムフォルダは削除できません");
    return {};
  }
  const std::string folder = tree.path(selected, 0);
  const int parentIndex = tree.parent(selected);
  try {
    if (FolderLostChk(tree, selected)) return {parentIndex, true};
    // Held from DATA down, every step through it: a link another user puts at its name (or at a
    // name above it) meanwhile is never followed to files of a project's name elsewhere.
    const std::unique_ptr<platform::files::HeldFolder> held = holdProjectFolder(state_, folder);
    const fs::path native = held->throughHandle();
    std::vector<std::string> files;
    bool subFolder = false;
    auto readFolder = [&] {
      files.clear();
      subFolder = false;
      for (const auto& entry : fs::directory_iterator(native)) {
        std::error_code ec;
        if (entry.is_directory(ec)) subFolder = true;
        else files.push_back(entry.path().filename().string());
      }
      std::sort(files.begin(), files.end());
      if (subFolder) prompt_.refuse("サブフォルダが存在するため削除できません");
      return !subFolder;
    };
    if (!readFolder()) return {};
    if (FolderInUseCheck(folder)) return {};
    // Each project name of the folder, its data files' and its records', checked before the first
    // step as every project command checks the names it touches: a run on it killed half-way is
    // settled first (what the folder holds then read again), another user's run still at work on
    // it refuses the delete.
    if (checkName) {
      const std::string recordSuffix = placingRecordName("");
      std::vector<std::string> names;
      for (const std::string& f : files) {
        std::string db = databaseOfDataFile(f);
        if (db.empty() && f.ends_with(recordSuffix)) db = f.substr(0, f.size() - recordSuffix.size());
        if (db.empty()) db = databaseOfCreationLeftover(f);
        // A file a killed run held at a work name of its own goes back to its name by the check.
        if (db.empty()) db = databaseOfTakenFile(f);
        if (db.size() <= kDbPrefix.size() || !db.starts_with(kDbPrefix)) continue;
        const std::string name = db.substr(kDbPrefix.size());
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
      }
      for (const std::string& name : names)
        if (const std::string refusal = checkName(name, folder); !refusal.empty()) {
          prompt_.refuse(refusal);
          return {};
        }
      if (!names.empty() && !readFolder()) return {};
    }
    // A work file of a creation, a copy or a restore (they build under the same name) goes with the
    // folder only where it is a leftover of no live run: one whose project another user's row names
    // is at work and refuses the delete, in the in-use words. Each is held by the identity it has
    // now, so that a file put at its name after this check is never removed.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> leftovers;  // db -> name, identity
    for (const std::string& f : files)
      if (const std::string db = databaseOfCreationLeftover(f); !db.empty())
        leftovers[db].emplace_back(f, fileIdentity(native / f));
    if (!leftovers.empty()) {
      SharedLockTable locks(conn_, state_.LoginUser, prompt_, live_);
      for (const auto& [db, left] : leftovers)
        if (!locks.Bukken_InUseCheck(db)) return {};
    }
    if (prompt_.show({"", "フォルダを削除します。よろしいですか？", PromptIcon::Question, PromptButtons::OkCancel,
                      PromptAnswer::Cancel}) != PromptAnswer::Ok)
      return {};

    bool removedAny = false;
    // A link at any name (another user's, at a name of a project's set or of a creation's building
    // file) is no file a project or a creation has: never trashed nor removed as one.
    for (const std::string& f : files)
      if (!isFileItself(native / f)) {
        prompt_.refuse("物件以外のファイルが存在するため削除できません");
        return {};
      }
    // What a creation left unfinished is no project: it asks no question and goes with the folder.
    std::erase_if(files, isCreationLeftover);
    if (!files.empty()) {
      for (const std::string& f : files)
        if (!isProjectFileName(f)) {
          prompt_.refuse("物件以外のファイルが存在するため削除できません");
          return {};
        }
      const PromptAnswer keep = prompt_.show({"確認", "フォルダ内の物件を退避しますか", PromptIcon::Question,
                                              PromptButtons::YesNoCancel, PromptAnswer::Yes});
      bool toTrash = true;
      if (keep == PromptAnswer::No) {
        if (prompt_.show({"確認", "フォルダ内の物件を全て削除してもよろしいですか\n（削除した物件は復元できなくなります）",
                          PromptIcon::Exclamation, PromptButtons::OkCancel, PromptAnswer::Cancel}) != PromptAnswer::Ok)
          return {};
        toTrash = false;
      } else if (keep != PromptAnswer::Yes) {
        return {};
      }
      for (const std::string& f : files) {
        const std::string db = databaseOfDataFile(f);
        if (db.empty()) continue;
        // Held while it goes, as the delete of one project holds it: nobody takes it meanwhile,
        // and no reading of the list settles its record while the removal runs.
        SharedLockTable locks(conn_, state_.LoginUser, prompt_, live_);
        if (!locks.HaitaCommon_Take(kDeletingProject, db, {db})) return {0, removedAny};
        const bool removed = removeProject(db, folder, toTrash, {}, {}, held.get());
        locks.HaitaCommon_Reset();
        if (!removed) return {0, removedAny};
        removedAny = true;
      }
    }
    // No creation may be running meanwhile, and no run may start on a leftover's name while it
    // goes (its row refused by this one); only the file checked goes.
    for (const auto& [db, left] : leftovers) {
      SharedLockTable locks(conn_, state_.LoginUser, prompt_, live_);
      if (!locks.HaitaCommon_TakeAgainst(kCreatingProject, db, {kCreatingProject}, {db})) return {0, removedAny};
      for (const auto& [f, identity] : left) {
        killPoint("folder_delete.before_removing_leftover");
        removeFileOf(native / f, identity);
      }
      locks.HaitaCommon_Reset();
    }
    killPoint("folder_delete.before_removing_folder");
    // Only where its name still holds it.
    if (const int err = held->removeEmpty(); err != 0) {
      prompt_.dbError("フォルダを削除できません。\n" + fileErrorText(std::error_code(err, std::generic_category()), nativeOf(folder)),
                      true);
      return {0, removedAny};
    }
    return {parentIndex, true};
  } catch (const std::exception& e) {
    prompt_.dbError(fileErrorText(e), true);
    return {};
  }
}

int ProjectFolders::FolderRenameCheck(const FolderTree& tree, int selected) {
  if (tree.isSystem(selected) || !tree.valid(selected)) {
    prompt_.refuse("システムフォルダは名前の変更はできません");
    return 1;
  }
  try {
    bool file = false, sub = false;
    for (const auto& entry : fs::directory_iterator(nativeOf(tree.path(selected, 1)))) {
      std::error_code ec;
      if (entry.is_directory(ec)) sub = true;
      else file = true;
    }
    if (file) {
      prompt_.refuse("フォルダ内に物件が存在するため名前の変更はできません");
      return 1;
    }
    if (sub) {
      prompt_.refuse("サブフォルダが存在するため名前の変更はできません");
      return 1;
    }
    return 0;
  } catch (const std::exception& e) {
    prompt_.dbError(fileErrorText(e), true);
    return 1;
  }
}

bool ProjectFolders::beforeLabelEdit(const FolderTree& tree, int selected, FolderOutcome& out) {
  if (!tree.isSystem(selected) && FolderLostChk(tree, selected)) {
    prompt_.refuse("選択フォルダは存在しません．削除または名前の変更をされています");
    out = {tree.parent(selected), true};
    return false;
  }
  return FolderRenameCheck(tree, selected) == 0;
}

int ProjectFolders::FolderNameChk(std::string_view name) {
  switch (folderNameProblem(name)) {
    case FolderNameProblem::Character:
      prompt_.show({"確認", "名前に次の文字は使用できません.\n\\/:,;*?\"<>|_", PromptIcon::Critical});
      return 1;
    case FolderNameProblem::Space:
      prompt_.show({"確認", "名前にｽﾍﾟｰｽは使用できません.", PromptIcon::Critical});
      return 1;
    case FolderNameProblem::Control:
      prompt_.show({"確認", "フォルダ名に制御文字（タブ、改行など）は使えません。", PromptIcon::Critical});
      return 1;
    case FolderNameProblem::Dots:
      prompt_.show({"確認", "名前に「" + std::string(name) + "」は使用できません.", PromptIcon::Critical});
      return 1;
    case FolderNameProblem::None: break;
  }
  return 0;
}

bool ProjectFolders::afterLabelEdit(FolderTree& tree, int selected, std::string_view newText) {
  if (!tree.valid(selected) || tree.isSystem(selected)) return false;
  if (FolderNameChk(newText) != 0) return false;
  const std::string parent = tree.parentPath(selected, 0);
  // The folder was empty when the edit began; a project may have been created in it while the
  // name was typed. Under processing number 2 no creation runs, and the folder is looked at
  // again at the moment of the rename.
  SharedLockTable locks(conn_, state_.LoginUser, prompt_, live_);
  if (!locks.HaitaCommon_TakeAgainst(kCreatingProject, "", {kCreatingProject})) return false;
  try {
    if (FolderLostChk(tree, selected)) {
      locks.HaitaCommon_Reset();
      prompt_.refuse("選択フォルダは存在しません．削除または名前の変更をされています");
      return false;
    }
    if (FolderRenameCheck(tree, selected) != 0) {
      locks.HaitaCommon_Reset();
      return false;
    }
    const fs::path target = nativeOf(parent + std::string(newText));
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) {
      locks.HaitaCommon_Reset();
      prompt_.refuse("フォルダ '" + std::string(newText) + "' は既に存在します");
      return false;
    }
    killPoint("folder_rename.before_rename");
    placeWithoutReplacing(nativeOf(tree.path(selected, 1)), target, false);
  } catch (const std::exception& e) {
    locks.HaitaCommon_Reset();
    prompt_.dbError(fileErrorText(e), true);
    return false;
  }
  locks.HaitaCommon_Reset();
  state_.CurrentFolder = parent + std::string(newText) + "\\";
  tree.setText(selected, std::string(newText));
  return true;
}

}  // namespace estimator::project
