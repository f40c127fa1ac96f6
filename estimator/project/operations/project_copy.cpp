#include "estimator/project/operations/project_copy.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <system_error>

#include "estimator/project/connection_state.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/hex_text.h"
#include "estimator/project/operations/creation_leftovers.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_name.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/db/lock_probe.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/taken_file.h"
#include "platform/files/owner_record.h"
#include "platform/files/whole_file.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

constexpr std::string_view kStopText = kCopyStopText;
// The name a copy's data file has until it is complete (a creation left-over when a crash
// leaves it), and the name an overwritten target's data file is set aside under meanwhile.
std::string setAsideName(const std::string& db) { return db + ".mdf.replaced"; }

// The refusal of a new name taken, naming the folder that holds it; a name kept by no folder's
// project (a schema left on the server without its catalogue row) names none.
std::string nameTakenText(const std::string& folder) {
  if (folder.empty()) return "指定されたﾌｧｲﾙ名は既に存在します。別の名前を指定してください。";
  return "指定されたﾌｧｲﾙ名は「" + folder + "」に既に存在します。別の名前を指定してください。";
}

// Copies a data file read under its lock. A copy that replaces a project is flushed before
// anything points at it, since the project it replaces goes once it is placed. A copy beside a
// source that stays is flushed on a worker thread: until it is on the disk, a power failure can
// cost only the copy.
// The identity of the copy written. It takes its work name only where nothing stands there: a
// file another user put there is left as it is (workFileTaken), and only the copy made here goes
// again on a failure.
std::string copyDataFile(const platform::db::FileLock& lock, const fs::path& to, bool replaces) {
  std::string written;
  try {
    written = lock.copyTo(to, replaces ? platform::files::Sync::Disk : platform::files::Sync::None,
                          platform::files::Placing::NewName);
  } catch (const fs::filesystem_error& e) {
    if (e.code() == std::errc::file_exists) throw workFileTaken(to);
    throw;
  }
  try {
    if (!replaces) flushFileLater(to);
  } catch (...) {
    removeFileOf(to, written);
    throw;
  }
  return written;
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove(p, ec);
}

// Beside the data file from before a placing changes anything until it has ended: whether it
// replaces a project and, if so, that project's register row as it was (PlacingRecord,
// project_files.h). A run killed half-way leaves it, and the next placing of the name finishes or
// takes back what the run did from it.
std::string placingName(const std::string& db) { return placingRecordName(db); }

// A register row as one text, to tell whether a placing's register commit was made.
std::string rowText(const std::optional<RegisterRow>& row) {
  if (!row) return "none";
  std::string t = row->name + '\x1f' + row->date + '\x1f' + row->folder + '\x1f' + row->number + '\x1f' + row->remarks +
                  '\x1f' + (row->colour ? std::to_string(*row->colour) : "null");
  return hexOf(t);
}

std::string writeCopyRecord(const fs::path& file, bool replaces, const std::string& row, const std::string& placed,
                            const std::string& aside) {
  // Whole and never through a link planted at its name, on the disk before the placing goes on.
  PlacingRecord r;
  r.kind = replaces ? "replace" : "new";
  r.row = row;
  r.placed = placed;
  r.aside = aside;
  return writePlacingRecord(file, r);
}

// What runs on db's files killed while they held files of its at work names of their own left
// (platform/files/disk/taken_file.h): back under their names, whatever computer ran them, for a
// settling that holds the name (so the run that held it has ended) before it reads the folder.
void returnTakenFilesOf(const fs::path& dir, const std::string& db) {
  std::vector<std::string> names{db + ".mdf", setAsideName(db), creationFileName(db), creationFileName(db) + "-journal"};
  for (const std::string& companion : projectFileCompanions()) names.push_back(db + companion);
  platform::files::disk::returnTakenFiles(dir, names, true);
}

// Whether a file of db's that a run killed while it held it at a work name of its own left stands
// in dir (databaseOfTakenFile): its run's record may be gone (settled by an earlier version, which
// knows no such name) or never written (a rename's).
bool takenFilesLeft(const fs::path& dir, const std::string& db) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (databaseOfTakenFile(it->path().filename().string()) == db) return true;
  return false;
}

// The record a run wrote, removed when the run ends (and only that one: removeOwnRecord) unless the
// run keeps it for the settling of what it could not undo.
struct OwnRecord {
  const fs::path& file;
  std::string identity = {};
  bool keep = false;
  ~OwnRecord() {
    if (!keep) removeOwnRecord(file, identity);
  }
};

// The names in CurrentFolder whose record is a rename's that gives its project the name `name`.
std::vector<std::string> renamesInto(const OperationServices& s, const std::string& name);

// Whether two folders lie on two file systems, as this computer sees them (a record's device
// number is the writing computer's own): a move between them copies its files.
bool onTwoFileSystems(const fs::path& a, const fs::path& b) {
  struct stat sa {}, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev != sb.st_dev;
}

}  // namespace

std::string newNameRefusal(std::string_view source, std::string_view target, std::size_t fileNameMax) {
  if (holdsBlank(target)) return "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。";
  // The dialog's box removes these as they come; a name that reaches here with one would name a
  // file outside the folder or one the catalogue cannot hold.
  if (removeRefusedNameCharacters(target) != target) return "物件名称に使えない文字が含まれています。";
  if (const NameProblem problem = nameProblem(target, fileNameMax); problem != NameProblem::None)
    return nameProblemText(problem);
  if (platform::text::collationKey(source) == platform::text::collationKey(target)) return "元ﾌｧｲﾙ名と新ﾌｧｲﾙ名が同じです。";
  return "";
}

ProjectCopy::ProjectCopy(OperationServices services, bool rename)
    : s_(std::move(services)), admin_(s_.state, s_.catalogue, s_.prompt), rename_(rename) {}

fs::path ProjectCopy::folder() const { return s_.state.serverPath(s_.state.CurrentFolder); }

bool ProjectCopy::fails(std::string_view step) {
  platform::faults::killPoint(std::string("project_copy.") + std::string(step));
  return failAt && failAt(step);
}

bool ProjectCopy::attach(const std::string& db, platform::db::AttachCheck check) {
  return admin_.DB_Attach(db, "0", check) == 0;
}

void ProjectCopy::undoFailed(const std::string& name, const std::string& what) {
  s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", undoFailedText(name, what), PromptIcon::Critical});
}

bool ProjectCopy::open(std::string_view sourceName) {
  released_ = false;
  const std::string db = std::string(kDbPrefix) + std::string(sourceName);
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  return locks.HaitaCommon_Take(rename_ ? kRenameNumber : kCopyNumber, db, {db});
}

void ProjectCopy::close() {
  // A run that ended in its register step has ended the holds there already.
  if (!released_) SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset();
  released_ = false;
  // The copy's data goes to the disk now that the dialog's last commit is made.
  startLaterFlushes();
}

std::vector<fs::path> nameKeepingFiles(const fs::path& folder, const std::string& db) {
  std::vector<fs::path> files = foldedProjectFileSet(folder, db);
  // An old log file alone keeps no name: no project reads it, and a copy writes its own whole.
  std::erase_if(files, [](const fs::path& f) { return platform::text::collationKey(f.extension().string()) ==
                                                          platform::text::collationKey(".ldf"); });
  return files;
}

std::optional<RegisterRow> registeredElsewhere(platform::db::Connection& basicInfo, const std::string& name,
                                               const std::string& folder) {
  std::optional<RegisterRow> row = DataTbl_Find(basicInfo, name);
  if (row && sameFolder(row->folder, folder)) row.reset();
  return row;
}

std::string leftOverRefusal(const OperationServices& s, const std::string& name) {
  const std::string db = std::string(kDbPrefix) + name;
  if (s.onServer()) return nameLeftWithoutRow(s.server, db) ? leftOverSchemaText(name, db) : std::string();
  const std::vector<fs::path> files = nameKeepingFiles(s.state.serverPath(s.state.CurrentFolder), db);
  return files.empty() ? std::string() : leftOverFileText(name, files);
}

CopyEnd ProjectCopy::checkName(const std::string& source, const std::string& target, bool& overwrite, bool* deferred) {
  overwrite = false;
  if (deferred) *deferred = false;
  // A server of the server engine keeps no files: its names are held to a file system's usual limit.
  const std::size_t fileNameMax = s_.onServer() ? 255 : fileNameLimit(folder());
  if (const std::string refusal = newNameRefusal(source, target, fileNameMax); !refusal.empty()) {
    s_.prompt.show({"", refusal, PromptIcon::Critical});
    return CopyEnd::Refused;
  }
  const std::string targetDb = std::string(kDbPrefix) + target;
  if (isMasterName(targetDb)) {
    s_.prompt.show({"", "ＲＣマスターと同一名はつけられません。別の名前を指定してください。", PromptIcon::Critical});
    return CopyEnd::Refused;
  }
  // A creation of the name killed half-way (its data file still a second link of its building file)
  // placed no project anybody has, and a rename killed half-way keeps its record at the name it
  // leaves: the run settles them once the name is held (settleTouchedNames), and checks again.
  if (deferred && !s_.onServer() &&
      (sameFileLinks(folder() / (targetDb + ".mdf"), folder() / creationFileName(targetDb)) ||
       !renamesInto(s_, target).empty())) {
    *deferred = true;
    return CopyEnd::Done;
  }
  std::string where;
  if (admin_.MDFDirChk(targetDb + ".mdf", where) != 1) {
    // No project has the name, but what one left of itself (its schema on the server engine, a
    // file of its set in the folder) keeps it: refused as a name taken, before anything is copied.
    // A placing of the name killed half-way left its files with its record: the run settles them
    // once the name is held, and checks again.
    std::error_code ec;
    const bool placing = !s_.onServer() && fs::exists(fs::symlink_status(folder() / placingName(targetDb), ec));
    if (placing) return CopyEnd::Done;
    bool left = false;
    try {
      left = !leftOverRefusal(s_, target).empty();
    } catch (const std::exception& e) {
      s_.prompt.dbError(e.what(), true);
      return CopyEnd::Refused;
    }
    // A schema lies in no folder; a file lies in this one.
    if (left) s_.prompt.refuse(nameTakenText(s_.onServer() ? "" : withoutPathSep(s_.state.CurrentFolder)));
    return left || refusedAsRegistered(target) ? CopyEnd::Refused : CopyEnd::Done;
  }
  if (rename_) {
    s_.prompt.refuse(nameTakenText(where));
    return CopyEnd::Refused;
  }
  if (!sameFolder(where, s_.state.CurrentFolder)) {
    s_.prompt.refuse("指定されたﾌｧｲﾙ名は「" + where + "」に存在します。\r\n別の名前を指定してください。");
    return CopyEnd::Refused;
  }
  if (refusedAsRegistered(target)) return CopyEnd::Refused;
  if (s_.prompt.show({"", "このﾌｧｲﾙは存在します。上書きしますか", PromptIcon::Question, PromptButtons::YesNo,
                      PromptAnswer::No}) != PromptAnswer::Yes)
    return CopyEnd::Refused;
  overwrite = true;
  return CopyEnd::Done;
}

bool ProjectCopy::refusedAsRegistered(const std::string& target) {
  std::optional<RegisterRow> row;
  try {
    // The rename gives the source's row the new name: a row of that name in any folder is
    // another project's.
    row = rename_ ? DataTbl_Find(s_.basicInfo, target) : registeredElsewhere(s_.basicInfo, target, s_.state.CurrentFolder);
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
    return true;
  }
  if (!row) return false;
  s_.prompt.refuse(registeredInText(row->name, row->folder) + "別の名前を指定してください。");
  return true;
}

bool ProjectCopy::refusedAsGone(const std::string& source) {
  // On the server engine the server's own copy and rename find the schema or refuse.
  if (s_.onServer()) return false;
  // Its data file here, registered or attached here and nowhere else: files a settling left as they
  // are, without their row or their attachment, are no project a rename may attach.
  const std::string db = std::string(kDbPrefix) + source;
  std::error_code ec;
  bool here = fs::exists(fs::symlink_status(folder() / (db + ".mdf"), ec));
  std::string where;
  const bool attached = here && admin_.MDFDirChk(db + ".mdf", where) == 1;
  if (attached && !sameFolder(where, s_.state.CurrentFolder)) here = false;
  try {
    const std::optional<RegisterRow> row = here ? DataTbl_Find(s_.basicInfo, source) : std::nullopt;
    if (row ? !sameFolder(row->folder, s_.state.CurrentFolder) : !attached) here = false;
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
    return true;
  }
  if (!here) s_.prompt.refuse("物件「" + source + "」はこのフォルダにありません。");
  return !here;
}

bool ProjectCopy::isMasterName(const std::string& db) {
  if (!s_.onServer()) return !admin_.Find_MstFileName(db + ".mdf").empty();
  // A server of the server engine has no master folder: its masters are the catalogue's.
  try {
    const auto entry = s_.catalogue.find(db);
    return entry && entry->kind == platform::db::FolderKind::Master;
  } catch (const std::exception&) {
    return false;
  }
}

CopyEnd ProjectCopy::run(std::string_view sourceName, std::string_view newName) {
  const std::string target = shell::trimSpaces(newName);
  if (target.empty()) return CopyEnd::Nothing;
  const std::string source(sourceName);
  bool overwrite = false, deferred = false;
  if (checkName(source, target, overwrite, &deferred) != CopyEnd::Done) return CopyEnd::Refused;

  // The new name is checked free and held in one step: nobody else starts on it meanwhile.
  const std::string targetDb = std::string(kDbPrefix) + target;
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  if (!locks.HaitaCommon_TakeShori(rename_ ? kRenameNumber : kCopyNumber, targetDb, {targetDb})) return CopyEnd::Stopped;
  // Both names are held now (the source since the dialog opened): what runs killed half-way left at
  // them is settled, and a record of another user's run at work on either is in the way, left to
  // that run.
  std::vector<std::string> settled;
  if (const std::string refusal = settleTouchedNames(s_, {{source}, {target}}, &settled); !refusal.empty()) {
    s_.prompt.refuse(refusal);
    return CopyEnd::Refused;
  }
  if (refusedAsGone(source)) return CopyEnd::Refused;
  // A placing of the new name settled may change what the checks found, and the checks left to now
  // run on what the settling left, whatever it could settle (a creation's project still in use
  // stays); a row another user's command wrote before the name was held is in the way as well.
  if (deferred || std::find(settled.begin(), settled.end(), target) != settled.end()) {
    if (checkName(source, target, overwrite) != CopyEnd::Done) return CopyEnd::Refused;
  } else if (refusedAsRegistered(target)) {
    return CopyEnd::Refused;
  }
  if (s_.onServer()) return runOnServer(source, target, overwrite);
  return rename_ ? runRename(source, target) : runCopy(source, target, overwrite);
}

CopyEnd ProjectCopy::runOnServer(const std::string& source, const std::string& target, bool overwrite) {
  const std::string sourceDb = std::string(kDbPrefix) + source;
  const std::string targetDb = std::string(kDbPrefix) + target;
  auto stop = [&](const std::string& detail) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", std::string(kStopText) + (detail.empty() ? "" : "\n" + detail), PromptIcon::Exclamation});
    return CopyEnd::Stopped;
  };
  std::unique_ptr<ServerProjects> server;
  try {
    server = s_.server();
  } catch (const std::exception& e) {
    return stop(e.what());
  }
  // A source another user's rename, move or delete took meanwhile is said as the files of a
  // server root say it.
  auto sourceGone = [&](const ServerResult& r) {
    if (r.end != ServerEnd::Missing) return false;
    s_.prompt.dbError(fileErrorText(DataFileMoved(sourceDb + ".mdf", targetDb + ".mdf")));
    return true;
  };
  // A name taken meanwhile by another session is refused as the check refuses it.
  auto refusedAsTaken = [&](const ServerResult& r) {
    if (r.end != ServerEnd::Taken) return false;
    std::string where;
    if (admin_.MDFDirChk(targetDb + ".mdf", where) != 1) where.clear();
    s_.prompt.refuse(nameTakenText(where));
    return true;
  };

  if (!rename_) {
    if (fails("copy_files")) return stop("");
    // The project a copy replaces is set aside under a name of its own until the copy is in place
    // and registered: a failure on the way puts it back as it was.
    const std::string aside = freeAsideName(s_, targetDb);
    if (overwrite) {
      const ServerResult setAside = server->rename(targetDb, aside);
      if (!setAside.done()) return stop(setAside.error);
    }
    auto putBack = [&] {
      if (overwrite && !server->rename(aside, targetDb).done()) undoFailed(target, std::string(kRepairHint));
    };
    const ServerResult copied = server->copy(sourceDb, targetDb, false);
    if (!copied.done()) putBack();
    if (refusedAsTaken(copied)) return CopyEnd::Refused;
    if (sourceGone(copied)) return CopyEnd::Stopped;
    if (!copied.done()) return stop(copied.error);
    releaseWithRegister_ = true;
    const bool registered = registerTarget(target);
    releaseWithRegister_ = false;
    if (registered) {
      if (overwrite) server->remove(aside);
      return CopyEnd::Done;
    }
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + target + "」の登録に失敗しました。", PromptIcon::Critical});
    if (!server->remove(targetDb).done()) undoFailed(target, std::string(kRepairHint));
    else putBack();
    return CopyEnd::Stopped;
  }

  if (fails("detach_source")) return stop("");
  const ServerResult renamed = server->rename(sourceDb, targetDb);
  if (refusedAsTaken(renamed)) return CopyEnd::Refused;
  if (sourceGone(renamed)) return CopyEnd::Stopped;
  if (!renamed.done()) return stop(renamed.error);
  if (registerRename(source, target)) return CopyEnd::Done;
  s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + source + "」の登録を変更できませんでした。", PromptIcon::Critical});
  if (!server->rename(targetDb, sourceDb).done())
    undoFailed(source, std::string(kRepairHint) + "\n" + std::string(kListCheckHint));
  return CopyEnd::Stopped;
}

bool ProjectCopy::registerRename(const std::string& source, const std::string& target) {
  if (fails("register")) return false;
  try {
    auto tx = s_.basicInfo.begin(platform::db::TxMode::Immediate);
    if (!DataTbl_Update(s_.basicInfo, static_cast<int>(RegisterMode::Rename), target, std::nullopt, "", "", 0, source,
                        s_.state.CurrentFolder))
      return false;
    SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).resetInStep();
    tx.commit();
    released_ = true;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool ProjectCopy::writeRegister(platform::db::Connection& basicInfo, const std::string& target) {
  const std::optional<RegisterRow> row = DataTbl_Find(basicInfo, target);
  // A row of another folder is that folder's project's: never taken over (the commands refuse it
  // before any step; one written since fails the placing here, which is then taken back).
  if (row && !sameFolder(row->folder, s_.state.CurrentFolder)) return false;
  const bool registered = row.has_value();
  const RegisterMode mode = registered ? RegisterMode::Touch : RegisterMode::Insert;
  if (!DataTbl_Update(basicInfo, static_cast<int>(mode), target, localToday(), "", "", 0, "", s_.state.CurrentFolder))
    return false;
  if (onRegister) onRegister(basicInfo, target);
  if (releaseWithRegister_) SharedLockTable(basicInfo, s_.state.LoginUser, s_.prompt, s_.live).resetInStep();
  return true;
}

bool ProjectCopy::registerTarget(const std::string& target) {
  if (fails("register")) return false;
  try {
    auto tx = s_.basicInfo.begin(platform::db::TxMode::Immediate);
    if (!writeRegister(s_.basicInfo, target)) return false;
    tx.commit();
    if (releaseWithRegister_) released_ = true;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

CopyEnd ProjectCopy::runCopy(const std::string& source, const std::string& target, bool overwrite) {
  const std::string sourceDb = std::string(kDbPrefix) + source;
  const std::string targetDb = std::string(kDbPrefix) + target;
  const fs::path dir = folder();
  const fs::path temp = dir / creationFileName(targetDb);
  auto stop = [&](const std::string& text) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", text, PromptIcon::Exclamation});
    return CopyEnd::Stopped;
  };

  struct Copying {
    const std::function<void(bool)>& tell;
    explicit Copying(const std::function<void(bool)>& t) : tell(t) {
      if (tell) tell(true);
    }
    ~Copying() {
      if (tell) tell(false);
    }
  };
  // The source stays attached and readable: a write lock on its file is all a whole copy needs
  // (nobody writes it meanwhile, and a journal a crash left is played back first). Its schema is
  // never read, and no commit of the catalogue is made for it.
  std::optional<platform::db::FileLock> sourceLock;
  removeWorkLeftover(dir, targetDb);
  try {
    if (fails("lock_source")) throw platform::db::Error(platform::db::ErrorKind::Busy, "lock_source");
    sourceLock.emplace(platform::db::FileLock::take(dir / (sourceDb + ".mdf"), platform::db::FileLockMode::Write, lockWait));
  } catch (const std::exception& e) {
    // A source this user may not read, or one another user's rename or move took meanwhile, is
    // said so: no restart gives it back.
    const auto* db = dynamic_cast<const platform::db::Error*>(&e);
    if (db && db->kind() == platform::db::ErrorKind::NoRight) {
      s_.prompt.dbError(e.what());
      return CopyEnd::Stopped;
    }
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(dir / (sourceDb + ".mdf"), ec))) {
      s_.prompt.dbError(fileErrorText(DataFileMoved(dir / (sourceDb + ".mdf"), temp)));
      return CopyEnd::Stopped;
    }
    return stop(std::string(kStopText));
  }
  std::optional<Copying> copying;
  copying.emplace(onCopying);

  std::string copyError, written;
  try {
    if (fails("copy_files")) throw fs::filesystem_error("copy", dir / (sourceDb + ".mdf"), temp,
                                                        std::make_error_code(std::errc::io_error));
    written = copyDataFile(*sourceLock, temp, overwrite);
  } catch (const std::exception& e) {
    copyError = fileErrorText(e);
  }
  sourceLock.reset();
  copying.reset();
  // A file that cannot be copied is told by the error's own description.
  if (!copyError.empty()) {
    s_.prompt.dbError(copyError);
    return CopyEnd::Stopped;
  }

  releaseWithRegister_ = true;
  const CopyEnd placed = placeCopy(temp, written, target, overwrite, "新ファイルのアタッチ失敗", platform::db::AttachCheck::Header);
  releaseWithRegister_ = false;
  if (placed != CopyEnd::Done) return placed;
  // An old log file of the source goes with the copy (data brought over from older versions),
  // written whole as the data file is, never through a link at its name.
  std::error_code ec;
  if (fs::exists(dir / (sourceDb + ".ldf"), ec)) platform::files::copyFileWhole(dir / (sourceDb + ".ldf"), dir / (targetDb + ".ldf"));
  return CopyEnd::Done;
}

CopyEnd ProjectCopy::placeOnServer(const fs::path& temp, const std::string& target, bool overwrite,
                                   std::string_view attachFailure) {
  const std::string targetDb = std::string(kDbPrefix) + target;
  const std::string aside = freeAsideName(s_, targetDb);
  struct Gone {
    const fs::path& file;
    ~Gone() { removeQuietly(file); }
  } gone{temp};
  auto stop = [&](const std::string& text) {
    s_.prompt.show({stopTitle, text, PromptIcon::Exclamation});
    return CopyEnd::Stopped;
  };
  std::unique_ptr<ServerProjects> server;
  try {
    server = s_.server();
  } catch (const std::exception& e) {
    return stop(stopText + "\n" + e.what());
  }
  if (overwrite) {
    const ServerResult setAside = fails("detach_target") ? ServerResult{ServerEnd::Failed, ""} : server->rename(targetDb, aside);
    if (!setAside.done()) return stop(stopText + (setAside.error.empty() ? "" : "\n" + setAside.error));
  }
  auto putBack = [&] {
    if (overwrite && !server->rename(aside, targetDb).done()) undoFailed(target, std::string(kRepairHint));
  };
  // The schema, its catalogue row and its register row come in one commit: no kill leaves the
  // project catalogued without its row.
  bool registerFailed = false;
  const ServerResult added =
      fails("attach_new") ? ServerResult{ServerEnd::Failed, ""}
                          : server->addProject(targetDb, s_.state.CurrentFolder, temp, [&](platform::db::Connection& basic) {
                              registerFailed = true;
                              if (fails("register") || !writeRegister(basic, target)) throw std::runtime_error("register");
                              registerFailed = false;
                            });
  if (!added.done()) {
    if (registerFailed)
      s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + target + "」の登録に失敗しました。", PromptIcon::Critical});
    else
      s_.prompt.show({"", std::string(attachFailure) + (added.error.empty() ? "" : "\n" + added.error), PromptIcon::Critical});
    putBack();
    return CopyEnd::Stopped;
  }
  if (releaseWithRegister_) released_ = true;
  platform::faults::killPoint("project_copy.registered");
  if (overwrite) server->remove(aside);
  platform::faults::killPoint("project_copy.placed");
  return CopyEnd::Done;
}

CopyEnd ProjectCopy::placeCopy(const fs::path& temp, const std::string& written, const std::string& target, bool overwrite,
                               std::string_view attachFailure, platform::db::AttachCheck newFileCheck) {
  if (s_.onServer()) return placeOnServer(temp, target, overwrite, attachFailure);
  const std::string targetDb = std::string(kDbPrefix) + target;
  const fs::path dir = folder();
  const fs::path dataFile = dir / (targetDb + ".mdf");
  const fs::path setAside = dir / setAsideName(targetDb);
  const fs::path record = dir / placingName(targetDb);
  auto stop = [&](const std::string& text) {
    s_.prompt.show({stopTitle, text, PromptIcon::Exclamation});
    return CopyEnd::Stopped;
  };
  // A file step that fails: a copy tells the error's own description; a placing for another
  // command (a restore) keeps that command's text.
  auto stopSaying = [&](const std::string& why) {
    if (stopText == kCopyStopText && stopTitle == "ｴﾗｰﾒｯｾｰｼﾞ") s_.prompt.dbError(why);
    else stop(stopText + "\n" + why);
    return CopyEnd::Stopped;
  };
  auto fileStop = [&](const std::exception& e) { return stopSaying(fileErrorText(e)); };
  // The record goes when the placing ends, done or taken back; an undo that failed leaves it
  // for the next placing of the name to mend. Only the record this placing wrote goes.
  OwnRecord placing{record};
  auto undoFailedHere = [&] {
    placing.keep = true;
    undoFailed(target, std::string(kRepairHint));
  };
  // Another run's record of the name (at work, or not to be settled now) is in the way.
  auto refused = [&](const std::string& text) {
    removeFileOf(temp, written);
    s_.prompt.refuse(text);
    return CopyEnd::Refused;
  };
  if (const std::string refusal = settleForRun(target); !refusal.empty()) return refused(refusal);
  std::error_code existsEc;
  // Settled, no record claims the aside name: what stands there is somebody's (an earlier
  // version's placing kept no record), never replaced.
  if (overwrite && fs::exists(fs::symlink_status(setAside, existsEc))) return refused(leftOverFileText(target, {setAside}));
  // A file of the name no one placed is not ours: no record claims it, and the placing below
  // refuses to replace it.
  const bool stray = !overwrite && fs::exists(fs::symlink_status(dataFile, existsEc));
  // The project it replaces, as it stands before the record: the record names its data file, and
  // each later step sets aside, removes or puts back only that file, and removes only its files.
  const std::vector<ListedFile> replacedSet = overwrite ? listProjectFiles(dir, targetDb) : std::vector<ListedFile>{};
  const std::string replaced = dataFileOf(replacedSet);
  if (!stray) try {
      placing.identity = writeCopyRecord(
          record, overwrite, overwrite ? rowText(DataTbl_Find(s_.basicInfo, target)) : "", written, replaced);
    } catch (const fs::filesystem_error& e) {
      if (e.code() == std::errc::file_exists) return refused(recordInTheWayText(target));
      removeFileOf(temp, written);
      // The record's name is the program's own: its failure is said of the folder.
      return stopSaying(recordFailureText(e, dir));
    } catch (const std::exception& e) {
      removeFileOf(temp, written);
      return stopSaying(recordFailureText(e, dir));
    }
  // An overwritten target stays whole, set aside and detached, until its replacement is attached.
  // Only the file set aside goes back to the name (placeDataFile): one another user swapped in
  // for it at the aside name never becomes the project's data file.
  auto putAsideBack = [&]() -> bool {
    try {
      placeDataFile(setAside, dataFile, replaced);
    } catch (const std::exception&) {
      return false;
    }
    return attach(targetDb);
  };
  if (overwrite) {
    if (fails("detach_target") || admin_.DB_Detach(targetDb, "0") != 0) {
      removeFileOf(temp, written);
      // A project this user may not open: no restart or repair gives the right.
      return stop(admin_.refusal().empty() ? std::string(stopText) : admin_.refusal());
    }
    try {
      if (fails("set_aside_target")) throw fs::filesystem_error("rename", dataFile, setAside,
                                                                std::make_error_code(std::errc::io_error));
      // The file the record names taken off the project's name and checked where it was taken to
      // (one another user put there since the record goes back to it, never set aside), then given
      // the aside name only where nothing stands there: a file another user put there since the
      // check above is never replaced, and the project goes back to its name.
      platform::files::disk::TakenFile aside(dataFile, replaced);
      if (aside.end() != platform::files::disk::TakenFile::End::Taken) throw takenOtherThan(aside, dataFile, setAside);
      if (const int err = aside.moveTo(setAside, false); err != 0)
        throw fs::filesystem_error("rename", setAside, dataFile, std::error_code(err, std::generic_category()));
    } catch (const std::exception& e) {
      removeFileOf(temp, written);
      // Attached again only where its name holds its own data file: another user's file there is
      // never attached as the project.
      const bool own = isFileItself(dataFile) && isFileOf(dataFile, replaced);
      const bool back = own && attach(targetDb);
      const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e);
      if (fe && !dynamic_cast<const DataFileMoved*>(&e) && fe->code() == std::errc::file_exists)
        s_.prompt.refuse(leftOverFileText(target, {setAside}));
      else
        fileStop(e);
      // Nothing of its own to put back where its file is gone: no record kept for it.
      if (!own) undoFailed(target, std::string(kRepairHint));
      else if (!back) undoFailedHere();
      return CopyEnd::Stopped;
    }
  }
  // The copy placed goes, and only it: a file another user put at the name meanwhile stays.
  auto putTargetBack = [&]() -> bool {
    removeFileOf(dataFile, written);
    return !overwrite || putAsideBack();
  };

  try {
    if (fails("rename_copy")) throw fs::filesystem_error("rename", temp, dataFile, std::make_error_code(std::errc::io_error));
    // Only the file written, where nothing stands: another user's file or link swapped in for it
    // is never placed, and one the rename placed is taken back.
    placeDataFile(temp, dataFile, written);
  } catch (const std::exception& e) {
    removeFileOf(temp, written);
    // A file refused at the name, or swapped in for ours and taken back, is not ours to remove.
    const bool back = !overwrite || putAsideBack();
    fileStop(e);
    if (!back) undoFailedHere();
    return CopyEnd::Stopped;
  }
  // The old target's journals and log belong to the file set aside, not to the copy: those it
  // found, and no file another user put at their names since.
  for (const ListedFile& f : replacedSet)
    if (f.suffix != ".mdf") removeFileOf(dir / (targetDb + f.suffix), f.identity);

  if (fails("attach_new") || !attach(targetDb, newFileCheck)) {
    s_.prompt.show({"", std::string(attachFailure), PromptIcon::Critical});
    if (!putTargetBack()) undoFailedHere();
    return CopyEnd::Stopped;
  }

  // The register is written last: a row always has its database. A copy's own holds end in
  // the same commit (the dialog closes after it), so a copy writes the register once.
  if (!registerTarget(target)) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + target + "」の登録に失敗しました。", PromptIcon::Critical});
    const bool detached = admin_.DB_Detach(targetDb, "0") == 0;
    if (!detached || !putTargetBack()) undoFailedHere();
    return CopyEnd::Stopped;
  }
  platform::faults::killPoint("project_copy.registered");
  // The project set aside, and only it: a file another user moved to its name meanwhile stays.
  if (overwrite) removeFileOf(setAside, replaced);
  platform::faults::killPoint("project_copy.placed");
  return CopyEnd::Done;
}

bool ProjectCopy::recoverPlacing(const std::string& target) { return settlePlacing(target) != PlacingEnd::None; }

std::string placingRefusal(const std::string& name, PlacingEnd end, const PlacingRecord& record) {
  // A settling at work on the record names nobody at work. The user as the lock table names him
  // (without the blanks a login may have typed), as the in-use words of every command do.
  if (end == PlacingEnd::AtWork && !record.user.empty())
    return Bukken_InUseText(std::string(kDbPrefix) + name, shell::trimSpaces(record.user), kDeleteNumber);
  if (end == PlacingEnd::AtWork || end == PlacingEnd::Left) return recordInTheWayText(name);
  return "";
}

std::string ProjectCopy::settleForRun(const std::string& target, bool* settledOne) {
  PlacingRecord settled;
  const PlacingEnd end = settlePlacing(target, &settled);
  if (settledOne) *settledOne = end != PlacingEnd::None;
  if (end == PlacingEnd::None || !recordStands(target)) return "";
  return placingRefusal(target, end == PlacingEnd::AtWork ? end : PlacingEnd::Left, settled);
}

bool ProjectCopy::recordStands(const std::string& target) const {
  // On the server engine a placing leaves no record.
  if (s_.onServer()) return false;
  std::error_code ec;
  return fs::exists(fs::symlink_status(folder() / placingName(std::string(kDbPrefix) + target), ec));
}

PlacingEnd ProjectCopy::settlePlacing(const std::string& target, PlacingRecord* settled) {
  const std::string targetDb = std::string(kDbPrefix) + target;
  if (s_.onServer()) {
    // The replaced project set aside: the new one in place means it came in registered (one
    // commit), and the old one goes; else the old one comes back. A project of the aside's own
    // name (registered as such) is somebody's project, not a placing's.
    try {
      const std::optional<std::string> aside = standingAside(s_, targetDb);
      if (!aside) return PlacingEnd::None;
      std::unique_ptr<ServerProjects> server = s_.server();
      if (s_.catalogue.find(targetDb)) return server->remove(*aside).done() ? PlacingEnd::Finished : PlacingEnd::Left;
      return server->rename(*aside, targetDb).done() ? PlacingEnd::TakenBack : PlacingEnd::Left;
    } catch (const std::exception&) {
      return PlacingEnd::Left;  // left for a later run
    }
  }
  const fs::path dir = folder();
  const fs::path record = dir / placingName(targetDb);
  std::error_code standsEc;
  if (!fs::exists(fs::symlink_status(record, standsEc))) {
    // No record, but what a run on the name killed while it held one of its files at a work name
    // left (its record removed since by an earlier version's settling, or a run that writes none):
    // back under its name, whatever computer ran it, now that the name is held.
    returnTakenFilesOf(dir, targetDb);
    return PlacingEnd::None;
  }
  // Claimed first (platform/files/owner_record.h RecordClaim) and read through the claim: another
  // settling of this computer at work on the record (another user's list read, another program's,
  // a run's) is left to settle it alone, and the record removed below is the one claimed, never a
  // later run's record at the name. A claim that dies with a killed settling leaves the rest to the
  // next one.
  platform::files::RecordClaim claim(record);
  PlacingRecord found;
  if (claim.held()) {
    const std::optional<std::string> text = claim.text(kPlacingRecordMost);
    // Longer than any record (kPlacingRecordMost): no whole one, read as one that tells nothing.
    struct stat st {};
    if (!text && (::lstat(record.c_str(), &st) != 0 || static_cast<std::uintmax_t>(st.st_size) <= kPlacingRecordMost))
      return PlacingEnd::Left;
    if (text) found = parsePlacingRecord(*text);
  } else {
    const fs::file_status now = fs::symlink_status(record, standsEc);
    if (!fs::exists(now)) return PlacingEnd::None;  // settled and removed meanwhile
    // Somebody's at work on the record: in the way of every run on the name, as a run at work is.
    if (fs::is_regular_file(now)) return PlacingEnd::AtWork;
    // A link or a folder at the name is no record a run writes: read as one that tells nothing,
    // nothing read through it, and removed as such.
  }
  auto removeRecord = [&] {
    if (claim.held()) claim.remove();
    else removeQuietly(record);
  };
  if (settled) *settled = found;
  platform::faults::killPoint("project_copy.settling");
  // A record that does not tell what its run did (empty, garbled or cut short before the lines its
  // settling decides by, longer than any, another user's bytes, a link or a folder at the name) is
  // no record to act on: nothing of the project is touched, and the list says the files are left as
  // they are. Records are written whole, so one cut short was damaged since: its run may have
  // changed anything. One that tells these lines is settled on them; the lines after them lost, it
  // is read as an earlier version's record is, naming no file.
  // What the killed run held at work names of its own goes back to its names first, whatever its
  // record tells: here, and for a move, a rename or a removal once its settling has found nobody
  // still at that work (a bulk delete holds only the last two of its projects while their files go,
  // so the name held tells nothing of a run of another computer).
  if (!found.told) {
    returnTakenFilesOf(dir, targetDb);
    platform::faults::killPoint("project_copy.settled");
    removeRecord();
    return PlacingEnd::LeftAsItIs;
  }
  if (found.kind == "move" || found.kind == "trash" || found.kind == "delete" || found.kind == "rename") {
    const PlacingEnd end = found.kind == "move"     ? settleMove(target, found)
                           : found.kind == "rename" ? settleRename(target, found)
                                                    : settleRemoval(target, found);
    platform::faults::killPoint("project_copy.settled");
    if (end != PlacingEnd::Left && end != PlacingEnd::AtWork) removeRecord();
    return end;
  }
  returnTakenFilesOf(dir, targetDb);
  const bool replaces = found.kind == "replace";
  const fs::path dataFile = dir / (targetDb + ".mdf");
  const fs::path aside = dir / setAsideName(targetDb);
  std::error_code ec;
  auto there = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
  // The project the run set aside, at the aside name: the file the record names there (an earlier
  // version's record names none: what stands there). Another user's file moved to that name is
  // neither put back as the project nor removed.
  const std::string asideFile = found.aside.empty() ? fileIdentity(aside) : found.aside;
  const bool asideOurs = isFileItself(aside) && isFileOf(aside, asideFile);
  PlacingEnd end = PlacingEnd::Finished;
  bool keepAside = false;
  {
    std::optional<platform::db::CatalogueEntry> entry;
    try {
      entry = s_.catalogue.find(targetDb);
    } catch (const std::exception&) {
      return PlacingEnd::Left;
    }
    // Attached elsewhere: the name is another folder's, and this placing never got as far.
    if (entry && !sameFolder(entry->folder, s_.state.CurrentFolder)) return PlacingEnd::Left;
    bool finished = false;
    if (entry) {
      std::optional<RegisterRow> row;
      try {
        row = DataTbl_Find(s_.basicInfo, target);
      } catch (const std::exception&) {
        return PlacingEnd::Left;
      }
      // The register commit is the placing's last step: a new project's row, or a replaced
      // project's row written anew, says it was made.
      finished = replaces ? rowText(row) != found.row : row.has_value();
    }
    // A link at the name is no file a placing makes, but what its rename placed where another user
    // had swapped a link in for the run's file, killed before it took it back (placeDataFile):
    // taken back now, never followed.
    if (!finished) removeLinkAt(dataFile);
    // Where the placed file is the one to find under the name (a new name, or the old project
    // set aside), a data file that is not it came later (the name deleted and made anew, say):
    // it is nobody's to take back, and the project set aside stays as it is.
    const bool placedFileThere = there(dataFile);
    const bool placedGoesThere = !replaces || there(aside);
    const bool ours =
        !placedGoesThere || !placedFileThere || found.placed.empty() || isFileOf(dataFile, found.placed);
    if (!finished && !ours) {
      if (replaces && there(aside)) keepAside = true;
    } else if (!finished && replaces && there(aside) && !asideOurs) {
      // The project set aside is gone from where the run put it: nothing to put back, and the copy,
      // whole at the name, goes on as the project (attached, registered), what stands at the aside
      // name left as it is.
      keepAside = true;
      if (placedFileThere) {
        if (!entry && !attach(targetDb, platform::db::AttachCheck::Header)) return PlacingEnd::Left;
        if (!registerTarget(target)) return PlacingEnd::Left;
      }
    } else if (!finished) {
      end = PlacingEnd::TakenBack;
      if (entry && admin_.DB_Detach(targetDb, "0") != 0) return PlacingEnd::Left;  // in use: left as it is
      if (there(aside)) {
        // The data file, if there, is the new one: the old was set aside before it was placed. Only
        // the one the record names goes (an earlier version's record names none: what stands at
        // the name): another user's file put there since stays, and the old one is not put back.
        for (const std::string& companion : {std::string(".mdf-journal"), std::string(".mdf-wal"), std::string(".mdf-shm")})
          fs::remove(dir / (targetDb + companion), ec);
        if (found.placed.empty()) fs::remove(dataFile, ec);
        else removeFileOf(dataFile, found.placed);
        // Only a file itself, never over one, and only the one set aside: a link or a file another
        // user swapped in for it is never placed at its name.
        try {
          placeDataFile(aside, dataFile, asideFile);
        } catch (const std::exception&) {
          return PlacingEnd::Left;
        }
        if (!attach(targetDb)) return PlacingEnd::Left;
      } else if (replaces) {
        // Killed before the old file was set aside: it is still in place, the file the record
        // names (another user's file at the name is never attached as the project).
        if (placedFileThere && (found.aside.empty() || isFileOf(dataFile, found.aside)) && !attach(targetDb))
          return PlacingEnd::Left;
      } else if (placedFileThere) {
        try {
          deleteProjectFiles(targetDb, dir, found.placed);
        } catch (const std::exception&) {
          return PlacingEnd::Left;
        }
      }
    }
  }
  // The project set aside goes, and only it (an earlier version's record names none: what stands
  // at the name).
  if (!keepAside) {
    if (found.aside.empty()) removeQuietly(aside);
    else removeFileOf(aside, found.aside);
  }
  removeQuietly(dir / creationFileName(targetDb));
  platform::faults::killPoint("project_copy.settled");
  removeRecord();
  return end;
}

namespace {

// CurrentFolder for an attach from another folder.
class CurrentFolderScope {
 public:
  CurrentFolderScope(ConnectionState& s, const std::string& folder) : s_(s), saved_(s.CurrentFolder) { s.CurrentFolder = folder; }
  ~CurrentFolderScope() { s_.CurrentFolder = saved_; }
  CurrentFolderScope(const CurrentFolderScope&) = delete;
  CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

 private:
  ConnectionState& s_;
  std::string saved_;
};

std::vector<std::string> renamesInto(const OperationServices& s, const std::string& name) {
  std::vector<std::string> from;
  if (s.onServer()) return from;
  const std::string key = platform::text::collationKey(name);
  try {
    const fs::path dir = s.state.serverPath(s.state.CurrentFolder);
    for (const std::string& standing : standingPlacings(s)) {
      const std::optional<PlacingRecord> r = readPlacingRecord(dir / placingName(std::string(kDbPrefix) + standing));
      if (r && r->kind == "rename" && r->told && platform::text::collationKey(r->newName) == key) from.push_back(standing);
    }
  } catch (const std::exception&) {
    // A folder that cannot be read: the list's reading settles them.
  }
  return from;
}

// Whether a user other than this one, still at work, names db in the shared lock table (the holds
// of the command a settling runs for, and the settling's own, are this user's). Throws on a
// database error.
bool heldByAnother(const OperationServices& s, const std::string& db) {
  const std::string key = platform::text::collationKey(db);
  const std::string own = platform::text::collationKey(shell::trimSpaces(s.state.LoginUser));
  for (auto r : s.basicInfo.query("SELECT ユーザー名, 物件ファイル名, 参照ファイル名 FROM 排他共通")) {
    const std::string user = shell::trimSpaces(platform::db::asText(r[0]));
    if (platform::text::collationKey(user) == own || (s.live && !s.live(user))) continue;
    for (int c : {1, 2})
      if (platform::text::collationKey(platform::db::asText(r[c])) == key) return true;
  }
  return false;
}

}  // namespace

std::string settleTouchedNames(const OperationServices& services, const std::vector<TouchedName>& names,
                               std::vector<std::string>* settled) {
  for (const TouchedName& touched : names) {
    CurrentFolderScope scope(services.state, touched.folder.empty() ? services.state.CurrentFolder : touched.folder);
    bool settledOne = false;
    std::string refusal = ProjectCopy(services, false).settleForRun(touched.name, &settledOne);
    // A rename killed half-way keeps its record at the name it leaves: one that gives its project
    // this name is settled too, as the list read settles it.
    for (const std::string& from : refusal.empty() ? renamesInto(services, touched.name) : std::vector<std::string>{}) {
      bool renameSettled = false;
      refusal = ProjectCopy(services, false).settleForRun(from, &renameSettled);
      settledOne = settledOne || renameSettled;
      if (!refusal.empty()) break;
    }
    // And so is a creation of the name killed half-way: the name held, no creation of it is at work.
    if (refusal.empty() && settleKilledCreationOf(services, touched.name)) settledOne = true;
    if (settledOne && settled) settled->push_back(touched.name);
    if (!refusal.empty()) return refusal;
  }
  return "";
}

std::string settleNameAt(const OperationServices& services, const std::string& name, const std::string& folder,
                         bool* settled) {
  if (settled) *settled = false;
  const std::string db = std::string(kDbPrefix) + name;
  // What a run left at the name: on a server root its record beside the data file, in folder or in
  // the folder a register row of the name names; on the server engine the project a placing set
  // aside until its replacement was in place.
  std::vector<TouchedName> touched;
  if (services.onServer()) {
    if (standingAside(services, db)) touched.push_back({name, folder});
  } else {
    std::vector<std::string> folders{folder};
    if (const std::optional<RegisterRow> row = registeredElsewhere(services.basicInfo, name, folder))
      folders.push_back(row->folder);
    // A rename's record at the name it leaves, giving its project this name, holds the name too: the
    // project is under it, or goes back from it, once that record is settled.
    for (const std::string& f : folders) {
      std::error_code ec;
      const fs::path dir = services.state.serverPath(f);
      bool stands = fs::exists(fs::symlink_status(dir / placingName(db), ec)) || takenFilesLeft(dir, db);
      if (!stands) {
        CurrentFolderScope scope(services.state, f);
        stands = !renamesInto(services, name).empty();
      }
      if (stands) touched.push_back({name, f});
    }
  }
  if (touched.empty()) return "";
  CollectingPrompt quiet;
  SharedLockTable locks(services.basicInfo, services.state.LoginUser, quiet, services.live);
  if (!locks.HaitaCommon_Take(kRepairNumber, db, {db})) return quiet.texts.empty() ? recordInTheWayText(name) : quiet.first();
  std::string refusal = settleTouchedNames(services, touched);
  locks.HaitaCommon_Reset();
  // A project set aside that the settling could not take up now keeps no record to refuse by.
  if (refusal.empty() && services.onServer() && standingAside(services, db)) refusal = recordInTheWayText(name);
  if (settled) *settled = refusal.empty();
  return refusal;
}

PlacingEnd ProjectCopy::settleMove(const std::string& name, const PlacingRecord& record) {
  const std::string db = std::string(kDbPrefix) + name;
  const fs::path from = folder(), to = s_.state.serverPath(record.folder);
  // What the killed move held at work names of its own goes back to its names first.
  returnTakenFilesOf(from, db);
  returnTakenFilesOf(to, db);
  std::error_code ec;
  auto there = [&](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };
  std::optional<RegisterRow> row;
  std::optional<platform::db::CatalogueEntry> entry;
  try {
    row = DataTbl_Find(s_.basicInfo, name);
    entry = s_.catalogue.find(db);
  } catch (const std::exception&) {
    return PlacingEnd::Left;
  }
  // The data file the record names, where it is: a file of the name that is not it came later and
  // is left as it is. Across file systems a move copies, and the copy in the target is a file of
  // its own: there the name the move kept free (its check of the target, the row naming the
  // source) tells it. An earlier version's record, which names no file, takes the data file only
  // where it stands in one of the two folders alone. A link at the name is none (another user's,
  // who took the file away): never attached as the project.
  const fs::path fromData = from / (db + ".mdf"), toData = to / (db + ".mdf");
  const bool inFrom = there(fromData), inTo = there(toData);
  bool oursFrom = isFileItself(fromData), oursTo = isFileItself(toData);
  if (!record.placed.empty()) {
    oursFrom = oursFrom && isFileOf(fromData, record.placed);
    oursTo = !oursFrom && oursTo && (isFileOf(toData, record.placed) || onTwoFileSystems(from, to));
  } else if (inFrom && inTo) {
    oursTo = false;
  }
  // The register row is the move's last step: naming the target, the move is done. The target's
  // data-list check gives the row to the data file it finds there, so a move killed before its
  // attach may find its row naming the target already: it is attached there too.
  if (row && sameFolder(row->folder, record.folder)) {
    if (!entry && oursTo) {
      CurrentFolderScope scope(s_.state, record.folder);
      if (!attach(db)) return PlacingEnd::Left;
    }
    return PlacingEnd::Finished;
  }
  if (record.placed.empty() && inFrom && inTo) return PlacingEnd::LeftAsItIs;
  if (oursFrom) {
    // Killed before the data file (moved last) left: what of the set went goes back, and the
    // project is attached here again under its row.
    if (entry && !sameFolder(entry->folder, s_.state.CurrentFolder)) return PlacingEnd::Left;
    try {
      putBackMovedFiles(db, from, to, record.members);
    } catch (const std::exception&) {
      return PlacingEnd::Left;
    }
    if (!entry && !attach(db)) return PlacingEnd::Left;
    return PlacingEnd::PutBack;
  }
  // Its data file in neither folder (a move always keeps it in one of them): the project went on
  // from the target once the move was whole, and the record has nothing left to act on; kept, it
  // would hold the name here for good. A file at the name that is not it: left as it is.
  if (!inFrom && !inTo) return PlacingEnd::Gone;
  if (!oursTo) return PlacingEnd::LeftAsItIs;
  // The whole set is in the target: the move is finished there, attached, then registered. A row of
  // the name naming a third folder is that folder's project's (an earlier version's data-list
  // check gave it the name since): never written over, and nothing attached without it.
  if (row && !sameFolder(row->folder, s_.state.CurrentFolder)) return PlacingEnd::LeftAsItIs;
  if (entry && !sameFolder(entry->folder, record.folder)) return PlacingEnd::Left;
  if (!entry) {
    CurrentFolderScope scope(s_.state, record.folder);
    if (!attach(db)) return PlacingEnd::Left;
  }
  try {
    RegisterDate date = localToday();
    if (const auto given = parseDate(record.date)) date = given;
    const RegisterMode mode = row ? RegisterMode::Touch : RegisterMode::Insert;
    if (!DataTbl_Update(s_.basicInfo, static_cast<int>(mode), name, date, "", "", 0, "", record.folder))
      return PlacingEnd::Left;
  } catch (const std::exception&) {
    return PlacingEnd::Left;
  }
  return PlacingEnd::Finished;
}

PlacingEnd ProjectCopy::settleRename(const std::string& name, const PlacingRecord& record) {
  const std::string db = std::string(kDbPrefix) + name, newDb = std::string(kDbPrefix) + record.newName;
  const fs::path dir = folder();
  const fs::path fromData = dir / (db + ".mdf"), toData = dir / (newDb + ".mdf");
  const std::string& here = s_.state.CurrentFolder;
  std::optional<RegisterRow> row, newRow;
  std::optional<platform::db::CatalogueEntry> entry, newEntry;
  try {
    row = DataTbl_Find(s_.basicInfo, name);
    newRow = DataTbl_Find(s_.basicInfo, record.newName);
    entry = s_.catalogue.find(db);
    newEntry = s_.catalogue.find(newDb);
    // Killed after its register step, before its record went: the rename is whole, and nothing of
    // it is left to do; whoever works on the project under its new name meanwhile is not waited for.
    if (!record.placed.empty() && isFileItself(toData) && isFileOf(toData, record.placed) && !isFileItself(fromData) &&
        newEntry && sameFolder(newEntry->folder, here) && newRow && sameFolder(newRow->folder, here) &&
        !(row && sameFolder(row->folder, here)))
      return PlacingEnd::Finished;
    // The settling holds the name it leaves, or the command it runs for one of the two: another
    // user at work on either (a command that took the new name since) is left to it.
    if (heldByAnother(s_, db) || heldByAnother(s_, newDb)) return PlacingEnd::AtWork;
  } catch (const std::exception&) {
    return PlacingEnd::Left;
  }
  // What the killed rename held at work names of its own (a mount without a non-replacing rename)
  // goes back to its names first.
  returnTakenFilesOf(dir, db);
  returnTakenFilesOf(dir, newDb);
  // A record that cannot tell its data file from a later one of either name (its identity line
  // garbled since) touches nothing, and the list says so.
  if (record.placed.empty()) return PlacingEnd::LeftAsItIs;
  // Where a file's rename was killed between its second link and the removal of its old name (a
  // mount that cannot refuse a replacing rename), the name it was going to lose goes: its file
  // stays under the other, and no name is left a second link of another project's file; what
  // another user put at that name meanwhile stays (removeSecondLink).
  auto dropSecondLinks = [&](const std::string& losing, const std::string& keeping) {
    std::vector<std::string> set = projectFileCompanions();
    set.push_back(".mdf");
    for (const std::string& m : set) removeSecondLink(dir / (losing + m), dir / (keeping + m));
  };
  if (isFileItself(toData) && isFileOf(toData, record.placed)) {
    dropSecondLinks(db, newDb);
    // The data file, renamed last, has the new name: the rename is finished there, attached, then
    // its row renamed (or, gone since, written anew). A row or an attachment of the new name in
    // another folder is that folder's project's: nothing attached or written over.
    if (newRow && !sameFolder(newRow->folder, here)) return PlacingEnd::LeftAsItIs;
    if (newEntry && !sameFolder(newEntry->folder, here)) return PlacingEnd::Left;
    if (!newEntry && !attach(newDb)) return PlacingEnd::Left;
    const bool renamesRow = row && sameFolder(row->folder, here);
    try {
      // Registered under the new name since (an earlier version's data-list check): the row of the
      // name it left, with no data file there, is none of a project's any more. Where the new name's
      // row is as a check writes it (no number, no remarks, no colour), the row the rename renames
      // carries on under the new name in its place, keeping what the users gave the project.
      if (newRow) {
        std::error_code ec;
        if (!renamesRow || fs::exists(fs::symlink_status(fromData, ec))) return PlacingEnd::Finished;
        const bool asACheckWritesIt = newRow->number.empty() && newRow->remarks.empty() && newRow->colour.value_or(0) == 0;
        auto tx = s_.basicInfo.begin(platform::db::TxMode::Immediate);
        const bool done =
            asACheckWritesIt
                ? DataTbl_Update(s_.basicInfo, static_cast<int>(RegisterMode::Delete), record.newName, std::nullopt, "", "", 0,
                                 "", here) &&
                      DataTbl_Update(s_.basicInfo, static_cast<int>(RegisterMode::Rename), record.newName, std::nullopt, "",
                                     "", 0, name, here)
                : DataTbl_Update(s_.basicInfo, static_cast<int>(RegisterMode::Delete), name, std::nullopt, "", "", 0, "", here);
        if (!done) return PlacingEnd::Left;
        tx.commit();
        return PlacingEnd::Finished;
      }
      if (!DataTbl_Update(s_.basicInfo, static_cast<int>(renamesRow ? RegisterMode::Rename : RegisterMode::Insert),
                          record.newName, renamesRow ? RegisterDate() : RegisterDate(localToday()), "", "", 0,
                          renamesRow ? name : std::string(), here))
        return PlacingEnd::Left;
    } catch (const std::exception&) {
      return PlacingEnd::Left;
    }
    return PlacingEnd::Finished;
  }
  if (isFileItself(fromData) && isFileOf(fromData, record.placed)) {
    // Killed before the data file's rename: what of its set took the new name goes back (only where
    // its own name is free: a file put there since stays), and the project is attached again.
    if (entry && !sameFolder(entry->folder, here)) return PlacingEnd::Left;
    dropSecondLinks(newDb, db);
    const std::vector<std::string>& members = record.members.empty() ? projectFileCompanions() : record.members;
    std::error_code ec;
    for (const std::string& m : members) {
      const fs::path renamed = dir / (newDb + m), back = dir / (db + m);
      if (m == ".mdf" || !isFileItself(renamed) || fs::exists(fs::symlink_status(back, ec))) continue;
      try {
        placeWithoutReplacing(renamed, back, false);
      } catch (const std::exception&) {
        return PlacingEnd::Left;
      }
    }
    if (!entry && !attach(db)) return PlacingEnd::Left;
    return PlacingEnd::PutBack;
  }
  // Its data file under neither name (a link at one is none): the project went on from its new name
  // (renamed again, moved, removed) once the rename was whole; nothing to act on.
  return PlacingEnd::Gone;
}

PlacingEnd ProjectCopy::settleRemoval(const std::string& name, const PlacingRecord& record) {
  const std::string db = std::string(kDbPrefix) + name;
  const fs::path here = folder();
  std::error_code ec;
  std::optional<RegisterRow> row;
  std::optional<platform::db::CatalogueEntry> entry;
  try {
    // A removal whose user is still at a delete is that delete's own: a bulk delete holds only
    // the last two of its projects while their files go. One of this user's own was killed: a
    // user runs one command at a time, and this one settles before it writes a record.
    const bool own = platform::text::collationKey(shell::trimSpaces(record.user)) ==
                     platform::text::collationKey(shell::trimSpaces(s_.state.LoginUser));
    if (!record.user.empty() && !own && (!s_.live || s_.live(record.user))) {
      CollectingPrompt quiet;
      if (SharedLockTable(s_.basicInfo, record.user, quiet, s_.live).ownNumber() == kDeleteNumber)
        return PlacingEnd::AtWork;
    }
    row = DataTbl_Find(s_.basicInfo, name);
    entry = s_.catalogue.find(db);
  } catch (const std::exception&) {
    return PlacingEnd::Left;
  }
  // What the killed removal held at work names of its own goes back to its names first (a move
  // into the trash taken back holds the files it had moved at work names in the trash).
  returnTakenFilesOf(here, db);
  if (record.kind == "trash") returnTakenFilesOf(s_.state.serverPath(s_.state.TrashDir), db);
  // The data file goes last: gone from here, the whole set is in the trash (or deleted).
  const fs::path dataFile = here / (db + ".mdf");
  if (!fs::exists(fs::symlink_status(dataFile, ec))) return PlacingEnd::Finished;
  const bool attachedHere = entry && sameFolder(entry->folder, s_.state.CurrentFolder);
  if ((row && sameFolder(row->folder, s_.state.CurrentFolder)) || attachedHere) {
    // Killed before its register step (a project it found unregistered: before its detach):
    // back as it was, attached again where it was attached. Its files go only after that step, so
    // the data file is the project's whatever the record's identity line says; a link at its name
    // is none (another user's, who took the file away), never attached, and left as it is.
    if (!isFileItself(dataFile)) return PlacingEnd::LeftAsItIs;
    if (record.attached && !entry && !attach(db)) return PlacingEnd::Left;
    return PlacingEnd::PutBack;
  }
  // Its register row gone: the rest of the set goes into the trash (or is deleted), the data file
  // last. A record that cannot tell its data file from a later one of the name (an earlier
  // version's, which names none, or one whose identity line is garbled since, read as naming none)
  // moves or deletes nothing, and the list says so (the data-list check and the repair take the
  // project back). A data file here that is not the one the record names came later, once the
  // removal's own had gone: it is nobody's to remove. So does a record whose file set, read without
  // the data file that was there when it was written, was garbled since (or cut short before it).
  if (record.placed.empty() || std::find(record.members.begin(), record.members.end(), ".mdf") == record.members.end())
    return PlacingEnd::LeftAsItIs;
  if (!isFileOf(dataFile, record.placed)) return PlacingEnd::Finished;
  try {
    if (record.kind == "delete") deleteProjectFiles(db, here, record.placed);
    else finishMovingFiles(db, here, s_.state.serverPath(s_.state.TrashDir), record.members, record.placed);
  } catch (const std::exception&) {
    return PlacingEnd::Left;
  }
  return PlacingEnd::Finished;
}

void ProjectCopy::endPlacing(const std::string& target) {
  if (s_.onServer()) return;
  // Only while no settling claims it: one at work on it finishes it and removes it itself. A link
  // or a folder at the name is no record a run writes, and goes as it is.
  const fs::path record = folder() / placingName(std::string(kDbPrefix) + target);
  platform::files::RecordClaim claim(record);
  if (claim.held()) return claim.remove();
  std::error_code ec;
  if (const fs::file_status st = fs::symlink_status(record, ec); fs::exists(st) && !fs::is_regular_file(st))
    removeQuietly(record);
}

namespace {

constexpr std::string_view kAsideMark = "_replaced";

// A catalogued name of the set-aside form that a registered project has is that project's own.
bool registeredProject(const OperationServices& s, std::string_view db) {
  return db.size() > kDbPrefix.size() && DataTbl_Find(s.basicInfo, std::string(db.substr(kDbPrefix.size())));
}

}  // namespace

std::string setAsideOwner(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  // "_replaced1" is never made: the first name has no number.
  if (end < name.size() && (name[end] == '0' || (end + 1 == name.size() && name[end] == '1'))) return {};
  if (end < kDbPrefix.size() + kAsideMark.size() + 1 || name.substr(end - kAsideMark.size(), kAsideMark.size()) != kAsideMark)
    return {};
  if (platform::text::collationKey(name.substr(0, kDbPrefix.size())) != platform::text::collationKey(kDbPrefix)) return {};
  return std::string(name.substr(0, end - kAsideMark.size()));
}

std::string freeAsideName(const OperationServices& s, const std::string& db) {
  for (int n = 1;; ++n) {
    const std::string name = db + std::string(kAsideMark) + (n == 1 ? std::string() : std::to_string(n));
    if (!s.catalogue.find(name) && !registeredProject(s, name)) return name;
  }
}

std::optional<std::string> standingAside(const OperationServices& s, const std::string& db) {
  const std::string key = platform::text::collationKey(db);
  for (const platform::db::CatalogueEntry& e : s.catalogue.entries()) {
    const std::string owner = setAsideOwner(e.name);
    if (!owner.empty() && platform::text::collationKey(owner) == key && !registeredProject(s, e.name)) return e.name;
  }
  return std::nullopt;
}

std::vector<std::string> standingPlacings(OperationServices s) {
  std::vector<std::string> names;
  if (s.onServer()) {
    // The server keeps its names folded: the register spells the project as the user does.
    for (const platform::db::CatalogueEntry& e : s.catalogue.entries()) {
      const std::string owner = setAsideOwner(e.name);
      if (owner.empty() || e.kind != platform::db::FolderKind::Current || !sameFolder(e.folder, s.state.CurrentFolder) ||
          registeredProject(s, e.name))
        continue;
      const std::string name = owner.substr(kDbPrefix.size());
      const std::optional<RegisterRow> row = DataTbl_Find(s.basicInfo, name);
      const std::string spelt = row ? row->name : name;
      if (std::find(names.begin(), names.end(), spelt) == names.end()) names.push_back(spelt);
    }
    return names;
  }
  constexpr std::string_view kRecord = ".mdf.placing";
  std::error_code ec;
  for (fs::directory_iterator it(s.state.serverPath(s.state.CurrentFolder), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file = it->path().filename().string();
    if (file.starts_with(kDbPrefix) && file.ends_with(kRecord) && file.size() > kDbPrefix.size() + kRecord.size())
      names.push_back(file.substr(kDbPrefix.size(), file.size() - kDbPrefix.size() - kRecord.size()));
    // A file a killed run held at a work name of its own, its record gone or never written.
    else if (const std::string db = databaseOfTakenFile(file); db.size() > kDbPrefix.size())
      names.push_back(db.substr(kDbPrefix.size()));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::vector<std::string> settleStandingPlacings(OperationServices s, std::vector<std::string>* leftAsItIs,
                                                std::vector<std::string>* setsLeft, std::vector<std::string>* said) {
  std::vector<std::string> takenBack, leftAlone;
  std::vector<std::string> names;
  // What the whole-file writes of killed runs left in the folder (a restore's copy, a record),
  // and what killed copies, restores and outputs of plan data sets left in the plan data root.
  if (!s.onServer()) {
    try {
      // What a run of this computer killed while it held files at work names of its own left, back
      // under their names first (a creation's building file, a temporary file among them).
      platform::files::disk::returnTakenFiles(s.state.serverPath(s.state.CurrentFolder));
      platform::files::disk::sweepTemporariesIn(s.state.serverPath(s.state.CurrentFolder));
    } catch (const std::exception&) {
    }
    try {
      shell::plan_sets::settlePlanDataRoot(s.state.serverPath(s.state.CadDir), setsLeft);
    } catch (const std::exception&) {
      // The list is read all the same; a later reading tries again.
    }
  }
  try {
    names = standingPlacings(s);
  } catch (const std::exception&) {
    return takenBack;  // the list is read all the same; a later reading tries again
  }
  CollectingPrompt quiet;
  for (const std::string& name : names) {
    const std::string db = std::string(kDbPrefix) + name;
    SharedLockTable locks(s.basicInfo, s.state.LoginUser, quiet, s.live);
    try {
      // Held as a repair holds it, and only while the user's own row holds nothing: the list is
      // read between commands too, and a placing somebody still runs is not touched.
      auto tx = s.basicInfo.begin(platform::db::TxMode::Immediate);
      if (locks.ownNumber().value_or(0) != 0) return takenBack;
      if (!locks.takeInStep(kRepairNumber, db, "", {db}).empty()) continue;
      tx.commit();
    } catch (const std::exception&) {
      continue;
    }
    PlacingRecord record;
    const PlacingEnd end = ProjectCopy(s, false).settlePlacing(name, &record);
    if (end == PlacingEnd::TakenBack) takenBack.push_back(name);
    if (end == PlacingEnd::LeftAsItIs) leftAlone.push_back(name);
    // A rename finished: the list offers the project under its new name.
    if (end == PlacingEnd::Finished && record.kind == "rename" && said) said->push_back(renameFinishedText(name, record.newName));
    locks.HaitaCommon_Reset();
  }
  // A new project's creation (an exchange import) killed between its placing and its register.
  for (std::string& name : settleKilledCreations(s))
    if (std::find(takenBack.begin(), takenBack.end(), name) == takenBack.end()) takenBack.push_back(std::move(name));
  // Of the files left as they were, those a creation's settling took back are none to tell of.
  if (leftAsItIs)
    for (const std::string& name : leftAlone)
      if (std::find(takenBack.begin(), takenBack.end(), name) == takenBack.end()) leftAsItIs->push_back(name);
  return takenBack;
}

std::vector<std::string> settleKilledPlacings(OperationServices s) {
  // Nobody opens and edits what such a run would take back later.
  std::vector<std::string> leftAlone, setsLeft, finished;
  const std::vector<std::string> undone = settleStandingPlacings(s, &leftAlone, &setsLeft, &finished);
  if (undone.empty() && leftAlone.empty() && setsLeft.empty() && finished.empty()) return undone;
  std::string text;
  appendList(text, "次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。もう一度実行してください。", undone);
  appendList(text, "次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。", leftAlone);
  if (!leftAlone.empty()) text += "\n" + std::string(kLeftOverFileHint);
  for (const std::string& line : finished) text += (text.empty() ? "" : "\n") + line;
  // The plan data sets a settling could not tell for its work's own, and where each is.
  for (const std::string& set : setsLeft) text += (text.empty() ? "" : "\n") + set;
  s.prompt.show({"確認", text, PromptIcon::Information});
  return undone;
}

CopyEnd ProjectCopy::runRename(const std::string& source, const std::string& target) {
  const std::string sourceDb = std::string(kDbPrefix) + source;
  const std::string targetDb = std::string(kDbPrefix) + target;
  const fs::path dir = folder();
  // The set's files, data file last, as they stand before the detach: each step after it renames
  // these alone (placeDataFile), never what stands at their names by then; what was renamed goes
  // back on failure.
  const std::vector<ListedFile> listed = listProjectFiles(dir, sourceDb);
  // Beside the data file until the rename has ended: a rename killed half-way is finished under the
  // new name once its data file has it, or else put back, by the project list's reading of this
  // folder, the repair and the next run on either name (settlePlacing). It names the data file it
  // renames and the names of its set; an undo that fails leaves it for that settling. Only the
  // record this rename wrote goes.
  const fs::path record = dir / placingName(sourceDb);
  OwnRecord renaming{record};
  const std::string recorded = dataFileOf(listed);
  try {
    renaming.identity =
        writePlacingRecord(record, {.kind = "rename", .placed = recorded, .members = suffixesOf(listed), .newName = target});
  } catch (const std::exception& e) {
    const auto* fe = dynamic_cast<const fs::filesystem_error*>(&e);
    if (fe && fe->code() == std::errc::file_exists) {
      s_.prompt.refuse(recordInTheWayText(source));
      return CopyEnd::Refused;
    }
    // The record's name is the program's own: its failure is said of the folder.
    s_.prompt.dbError(recordFailureText(e, dir));
    return CopyEnd::Stopped;
  }
  // Kept only while the data file it renames stands under one of the names: one another user took
  // away leaves nothing to put back.
  auto undoFailedHere = [&](const std::string& hint) {
    renaming.keep = isFileOf(dir / (sourceDb + ".mdf"), recorded) || isFileOf(dir / (targetDb + ".mdf"), recorded);
    undoFailed(source, hint);
  };
  if (fails("detach_source") || admin_.DB_Detach(sourceDb, "0") != 0) {
    // A project this user may not open: no restart gives the right.
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", admin_.refusal().empty() ? std::string(kStopText) : admin_.refusal(), PromptIcon::Exclamation});
    return CopyEnd::Stopped;
  }
  const fs::path sourceData = dir / (sourceDb + ".mdf");
  const std::string sourceIdentity = dataFileOf(listed);
  // A source another user's rename or move took before the detach: nothing of it is here.
  if (sourceIdentity.empty()) {
    s_.prompt.dbError(fileErrorText(DataFileMoved(sourceData, dir / (targetDb + ".mdf"))));
    return CopyEnd::Stopped;
  }
  struct Renamed {
    fs::path from, to;
    std::string identity;
  };
  std::vector<Renamed> renamed;
  auto renameBack = [&]() -> bool {
    bool ok = true;
    for (auto it = renamed.rbegin(); it != renamed.rend(); ++it) {
      try {
        placeDataFile(it->to, it->from, it->identity);
      } catch (const std::exception&) {
        ok = false;
      }
    }
    renamed.clear();
    return ok;
  };
  // Attached again under its name only where the name holds its own data file: a file another
  // user swapped in for it is never attached as the project.
  auto attachSourceBack = [&] { return isFileOf(sourceData, sourceIdentity) && attach(sourceDb); };
  try {
    for (const ListedFile& f : listed) {
      const fs::path from = dir / (sourceDb + f.suffix), to = dir / (targetDb + f.suffix);
      if (fails("rename_files")) throw fs::filesystem_error("rename", from, to, std::make_error_code(std::errc::io_error));
      // A companion gone since it was listed (a journal its last connection removed): none.
      if (f.suffix != ".mdf" && fileIdentity(from).empty()) continue;
      placeDataFile(from, to, f.identity);
      renamed.push_back({from, to, f.identity});
    }
  } catch (const std::exception& e) {
    const bool back = renameBack() && attachSourceBack();
    s_.prompt.dbError(fileErrorText(e));
    if (!back) undoFailedHere(std::string(kRepairHint));
    return CopyEnd::Stopped;
  }
  // The same file under its new name: its header is all there is to check.
  if (fails("attach_new") || !attach(targetDb, platform::db::AttachCheck::Header)) {
    s_.prompt.show({"", "新ファイルのアタッチ失敗", PromptIcon::Critical});
    if (!(renameBack() && attachSourceBack())) undoFailedHere(std::string(kRepairHint));
    return CopyEnd::Stopped;
  }
  if (!registerRename(source, target)) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + source + "」の登録を変更できませんでした。", PromptIcon::Critical});
    const bool back = admin_.DB_Detach(targetDb, "0") == 0 && renameBack() && attachSourceBack();
    if (!back) undoFailedHere(std::string(kRepairHint) + "\n" + std::string(kListCheckHint));
    return CopyEnd::Stopped;
  }
  return CopyEnd::Done;
}

}  // namespace estimator::project::operations
