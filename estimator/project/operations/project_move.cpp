#include "estimator/project/operations/project_move.h"

#include "estimator/project/operations/run_messages.h"

#include "estimator/project/db_admin.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "platform/faults/kill_point.h"
#include "platform/files/set_reading.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

// Sets CurrentFolder for an attach from a folder of kind "0".
class FolderScope {
 public:
  FolderScope(ConnectionState& s, const std::string& folder) : s_(s), saved_(s.CurrentFolder) { s.CurrentFolder = folder; }
  ~FolderScope() { s_.CurrentFolder = saved_; }
  FolderScope(const FolderScope&) = delete;
  FolderScope& operator=(const FolderScope&) = delete;

 private:
  ConnectionState& s_;
  std::string saved_;
};

}  // namespace

ProjectMove::ProjectMove(OperationServices services) : s_(std::move(services)) {}

bool ProjectMove::fails(std::string_view step) {
  platform::faults::killPoint(std::string("project_move.") + std::string(step));
  return failAt && failAt(step);
}

bool ProjectMove::confirm(const MoveMarks& marks, const std::string& target) {
  if (!marks.present()) return false;
  if (platform::text::collationKey(marks.folder) == platform::text::collationKey(target)) {
    s_.prompt.refuse("移動先と移動元が同じです。異なるフォルダを選択してください。");
    return false;
  }
  std::string text = "「" + marks.folder + "」の以下の物件を\r「" + target + "」に移動してもよろしいですか？\r";
  for (const std::string& n : marks.names) text += "・" + n + "\r";
  return s_.prompt.show({"確認", text, PromptIcon::Information, PromptButtons::OkCancel}) == PromptAnswer::Ok;
}

bool ProjectMove::moveOne(const std::string& name, const std::string& from, const std::string& to) {
  const std::string db = std::string(kDbPrefix) + name;
  const auto registerDate = [this] { return date_.value_or(localToday()); };
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  auto attachFrom = [&](const std::string& folder) {
    FolderScope scope(s_.state, folder);
    return admin.DB_Attach(db, "0") == 0;
  };
  auto failed = [&](const std::string& why) {
    if (date_)  // the transfer dialog's words
      s_.prompt.show({"", "移動に失敗しました" + (why.empty() ? "" : "\n" + why), PromptIcon::Critical});
    else
      s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "「" + name + "」の移動に失敗しました。" + (why.empty() ? "" : "\n" + why),
                      PromptIcon::Exclamation});
    return false;
  };
  // The row the move gives the target is the project's own, naming the folder it leaves; a row of
  // the name naming another folder is that folder's project's (or a project's a move killed
  // half-way is still taking out of it), never taken over. Neither registered nor attached here
  // (removed since the list was read, or left so by the settling of a run on it), its files are no
  // project to move: they would be attached in the target with no row.
  auto notRegisteredHereRefusal = [&]() -> std::optional<std::string> {
    try {
      const std::optional<RegisterRow> row = DataTbl_Find(s_.basicInfo, name);
      if (!row) {
        const std::optional<platform::db::CatalogueEntry> entry = s_.catalogue.find(db);
        if (entry && sameFolder(entry->folder, from)) return std::nullopt;
        return "物件「" + name + "」はこのフォルダにありません。";
      }
      if (!sameFolder(row->folder, from)) return registeredInText(row->name, row->folder);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::nullopt;
  };
  // Both of the name's places are checked before the first step, now that the name is held: a
  // move, copy, restore or removal of it killed half-way in the folder it leaves or in the target
  // is settled first, as the next run of any of them settles it. Another user's run still at work
  // on the name in either (a bulk delete holds only the last two of its projects) is in the way.
  if (const std::string refusal = settleTouchedNames(s_, {{name, from}, {name, to}}); !refusal.empty()) {
    if (date_) return failed(refusal);
    inUse_ = refusal;
    return false;
  }
  if (s_.onServer()) {
    // The catalogue row names the folder: the register row names the target in the catalogue
    // move's own commit, so no kill leaves them apart.
    try {
      const auto entry = s_.catalogue.find(db);
      if (!entry) return failed("ﾌｧｲﾙ '" + db + ".mdf' が見つかりません。");
      if (const std::optional<std::string> refusal = notRegisteredHereRefusal()) return failed(*refusal);
      const std::unique_ptr<ServerProjects> server = s_.server();
      if (fails("move_files")) return failed("");
      bool registerRefused = false;
      const ServerResult moved = server->move(db, to, [&](platform::db::Connection& basic) {
        registerRefused = fails("register") ||
                          !DataTbl_Update(basic, static_cast<int>(RegisterMode::Touch), name, registerDate(), "", "", 0, "", to);
        if (registerRefused) throw std::runtime_error("register");
      });
      if (registerRefused) return failed("物件「" + name + "」の登録を変更できませんでした。");
      if (moved.end == ServerEnd::Missing) return failed("ﾌｧｲﾙ '" + db + ".mdf' が見つかりません。");
      if (!moved.done()) return failed(moved.error);
      platform::faults::killPoint("project_move.registered");
      return true;
    } catch (const std::exception& e) {
      return failed(e.what());
    }
  }
  const auto fromPath = s_.state.serverPath(from);
  const auto toPath = s_.state.serverPath(to);
  std::error_code ec;
  if (!std::filesystem::exists(fromPath / (db + ".mdf"), ec)) return failed("ﾌｧｲﾙ '" + db + ".mdf' が見つかりません。");
  if (const std::optional<std::string> refusal = notRegisteredHereRefusal()) return failed(*refusal);
  // A file of the name's set in the target (its letter case and width folded, a journal alone
  // too) belongs to another project, or would be played into this one: never replaced or removed.
  auto standsText = [](const std::filesystem::path& file) {
    return "移動先に '" + file.filename().string() + "' が既に存在します。" +
           (isDataFile(file) ? "" : "\n" + std::string(kFileWithoutDataHint));
  };
  if (const std::vector<std::filesystem::path> left = nameKeepingFiles(toPath, db); !left.empty())
    return failed(standsText(keepingFile(left)));
  // An old log file alone keeps no name, and goes with the move as it always went: only the one
  // found here, so that a file put at a name of the set after this check is never removed.
  const std::filesystem::path loneLog = toPath / (db + ".ldf");
  const std::string loneLogFound = fileIdentity(loneLog);

  // Beside the data file until the move has ended: a move killed half-way is finished or put
  // back from it (settlePlacing) by the project list's reading of this folder, as a copy's is.
  // An undo that fails leaves it for that settling.
  // It names the data file it moves: a later file of the name is never taken for it.
  const std::filesystem::path record = fromPath / placingRecordName(db);
  const std::filesystem::path dataFile = fromPath / (db + ".mdf");
  // The files it moves, as they stand now: its later steps move these alone, never what stands at
  // their names by then.
  const std::vector<ListedFile> listed = listProjectFiles(fromPath, db);
  // A link at a name of the set (another user's, an older version's) is no file of the project:
  // refused, named, before the first step, as every reader of a set refuses one.
  for (const ListedFile& f : listed)
    if (const std::filesystem::path p = fromPath / (db + f.suffix); std::filesystem::is_symlink(std::filesystem::symlink_status(p, ec)))
      return failed(platform::files::linkInSetText(p));
  const std::string moved = dataFileOf(listed);
  // And the names of its set, so that a put-back moves back only what the move moved.
  const std::vector<std::string> members = suffixesOf(listed);
  std::string recordId;
  try {
    recordId = writePlacingRecord(record, {.kind = "move",
                                           .placed = moved,
                                           .folder = to,
                                           .date = date_ ? DataTbl_DateText(*date_) : "",
                                           .members = members});
  } catch (const std::filesystem::filesystem_error& e) {
    return failed(e.code() == std::errc::file_exists ? recordInTheWayText(name) : recordFailureText(e, fromPath));
  } catch (const std::exception& e) {
    return failed(recordFailureText(e, fromPath));
  }
  // Only the record this move wrote goes.
  struct Record {
    const std::filesystem::path& file;
    const std::string& identity;
    bool keep = false;
    ~Record() {
      if (!keep) removeOwnRecord(file, identity);
    }
  } moving{record, recordId};
  auto undoFailed = [&] {
    moving.keep = true;
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", undoFailedText(name, kRepairHint), PromptIcon::Critical});
  };

  if (fails("detach") || admin.DB_Detach(db, "0") != 0) {
    // A project this user may not open: no repair gives the right.
    if (!admin.refusal().empty()) return failed(admin.refusal());
    if (date_) s_.prompt.show({"", std::string(kInvalidDatabase), PromptIcon::Exclamation});
    else
      s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "「" + name + "」の移動に失敗しました。\r\n物件修復後に再度実行して下さい",
                      PromptIcon::Exclamation});
    return false;
  }
  // Attached again where it was only while its name there holds its own data file: a file
  // another user swapped in for it is never attached as the project, and then there is nothing
  // to put back (nor a record to keep for it).
  auto ownDataBack = [&] { return isFileOf(dataFile, moved); };
  std::vector<ListedFile> placed;  // the files it put in the target
  try {
    if (fails("move_files")) throw std::filesystem::filesystem_error("move", fromPath, toPath,
                                                                     std::make_error_code(std::errc::io_error));
    // Only where nothing stands at a name in the target, which another user may have taken since
    // the check above.
    if (!loneLogFound.empty()) removeFileOf(loneLog, loneLogFound);
    placed = moveListedFiles(db, fromPath, toPath, listed, MoveOver::Refuse);
  } catch (const std::exception& e) {
    // moveProjectFiles has put back what it had moved.
    const bool ours = ownDataBack();
    const bool back = ours && attachFrom(from);
    const auto* fe = dynamic_cast<const std::filesystem::filesystem_error*>(&e);
    const std::string why = fe && !dynamic_cast<const DataFileMoved*>(&e) && fe->code() == std::errc::file_exists
                                ? standsText(fe->path1())
                                : fileErrorText(e);
    if (date_) {
      // The transfer dialog's words: the move, then the attach back where it came from.
      s_.prompt.show({"", "移動に失敗しました\n" + why, PromptIcon::Critical});
      if (ours && !back) {
        moving.keep = true;
        s_.prompt.show({"", std::string(kInvalidDatabase), PromptIcon::Exclamation});
      }
      return false;
    }
    failed(why);
    if (ours && !back) undoFailed();
    return false;
  }
  auto moveBack = [&]() -> bool {
    try {
      // Only what it moved, each the file it put there: a file another user put in the target at
      // a name the set lacks, or in place of one it moved, stays.
      moveListedFiles(db, toPath, fromPath, placed, MoveOver::Refuse);
    } catch (const std::exception&) {
      return false;
    }
    // Each file it put back was the one it moved (placeDataFile).
    return attachFrom(from);
  };
  if (fails("attach") || !attachFrom(to)) {
    const bool back = moveBack();
    if (date_) s_.prompt.show({"", std::string(kInvalidDatabase), PromptIcon::Exclamation});
    else failed(std::string(kInvalidDatabase));
    if (!back) undoFailed();
    return false;
  }
  if (fails("register") ||
      !DataTbl_Update(s_.basicInfo, static_cast<int>(RegisterMode::Touch), name, registerDate(), "", "", 0, "", to)) {
    const bool back = admin.DB_Detach(db, "0") == 0 && moveBack();
    failed("物件「" + name + "」の登録を変更できませんでした。");
    if (!back) undoFailed();
    return false;
  }
  platform::faults::killPoint("project_move.registered");
  return true;
}

MoveResult ProjectMove::run(const MoveMarks& marks, const std::string& target) {
  MoveResult result;
  // A mark another user holds refuses the whole move before any project is touched (who holds
  // it is shown); the marks stay for a later try.
  {
    SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
    for (const std::string& raw : marks.names)
      if (!locks.Bukken_InUseCheck(std::string(kDbPrefix) + shell::trimSpaces(raw))) {
        locks.HaitaCommon_Reset();
        result.refused = true;
        return result;
      }
  }
  for (const std::string& raw : marks.names) {
    const std::string name = shell::trimSpaces(raw);
    const std::string db = std::string(kDbPrefix) + name;
    CollectingPrompt quiet;
    SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, quiet, s_.live);
    if (!locks.HaitaCommon_Take(kMoveNumber, db, {db})) {
      result.inUse.push_back(name + (quiet.texts.empty() ? "" : "  " + quiet.first()));
      continue;
    }
    inUse_.clear();
    if (moveOne(name, marks.folder, target)) result.moved.push_back(name);
    else if (!inUse_.empty()) result.inUse.push_back(name + "  " + inUse_);
    else result.failed.push_back(name);
  }
  SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset();
  s_.state.CurrentFolder = target;
  if (!result.inUse.empty() || !result.failed.empty()) {
    std::string text;
    appendList(text, "使用中のため次の物件は移動しませんでした。", result.inUse);
    appendList(text, "次の物件は移動できませんでした。", result.failed);
    s_.prompt.show({"確認", text, PromptIcon::Exclamation});
  }
  return result;
}

bool ProjectMove::moveProject(const std::string& name, const std::string& from, const std::string& to,
                              std::chrono::year_month_day date) {
  const std::string trimmed = shell::trimSpaces(name);
  if (trimmed.empty()) return false;
  const std::string db = std::string(kDbPrefix) + trimmed;
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  if (!locks.HaitaCommon_Take(kMoveNumber, db, {db})) return false;
  date_ = date;
  const bool moved = moveOne(trimmed, from, to);
  date_.reset();
  locks.HaitaCommon_Reset();
  s_.state.CurrentFolder = moved ? to : from;
  return moved;
}

}  // namespace estimator::project::operations
