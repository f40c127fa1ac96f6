#include "estimator/project/archives/archive_restore.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "estimator/data/file_mark.h"
#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/master_archive_save.h"
#include "estimator/project/archives/work_files.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/operations/lzh_helpers.h"
#include "estimator/project/project_files.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/new_folder.h"
#include "platform/files/whole_file.h"
#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::archives {

namespace fs = std::filesystem;
using platform::text::utf8Path;
using platform::text::utf8Text;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

// The keep-alive timer off for the life of the object, on again after it, whatever way it ends.
class KeepAliveRest {
 public:
  explicit KeepAliveRest(std::function<void(bool)> ticking) : ticking_(std::move(ticking)) {
    if (ticking_) ticking_(false);
  }
  ~KeepAliveRest() {
    if (ticking_) ticking_(true);
  }
  KeepAliveRest(const KeepAliveRest&) = delete;
  KeepAliveRest& operator=(const KeepAliveRest&) = delete;

 private:
  std::function<void(bool)> ticking_;
};

const char* const kNotMasters = "ＴＺＲ／ＲＣ Ｖｅｒ．６ のマスタデータではありません。";
const char* const kHeldElsewhere = "圧縮読込に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください";
const char* const kEnd = "圧縮ﾌｧｲﾙ読み込みが終了しました。";

// The names beside a master's file and a set's folder while they are swapped.
std::string incoming(const std::string& name) { return name + ".restoring"; }
std::string setAside(const std::string& name) { return name + ".replaced"; }
// Beside a master that was not there before, from just before its file takes the name until it
// is attached: a run killed meanwhile leaves a whole file no one has attached, which the next
// recovery attaches.
std::string attaching(const std::string& name) { return name + ".attaching"; }

bool endsWithNoCase(const std::string& name, std::string_view tail) {
  return name.size() >= tail.size() && lowerAscii(name.substr(name.size() - tail.size())) == lowerAscii(std::string(tail));
}

void removeQuietly(const fs::path& p) {
  std::error_code ec;
  fs::remove_all(p, ec);
}

// The plan data files renamed to the set's name, in the order of their kinds: the first file of
// each kind whose name without its kept suffix is not the set's.
void renameToSet(const fs::path& folder, const std::string& set, const std::function<bool(std::string_view)>& fails) {
  static const char* const kinds[] = {".ini",     ".dav",     "_refdata.sys", "_ﾊﾟﾗﾍﾟｯﾄ.csv", "_階段.csv",
                                      "_基礎.csv", "_床.csv",  "_礎版.csv",    "_柱.csv",      "_壁.csv",
                                      "_梁.csv",  "_連続基礎.csv", ".qpu"};
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(utf8Text(e.path().filename()));
  std::sort(files.begin(), files.end());
  for (const std::string_view tail : kinds) {
    // The editor's own pick file is no file of the set's name.
    const auto it = std::find_if(files.begin(), files.end(), [&](const std::string& f) {
      return f.size() > tail.size() && endsWithNoCase(f, tail) && lowerAscii(f) != "tmppicksp.ini";
    });
    if (it == files.end()) continue;
    const std::string suffix = it->substr(it->size() - tail.size());
    if (it->substr(0, it->size() - suffix.size()) == set) continue;
    const std::string renamed = set + suffix;
    if (std::find(files.begin(), files.end(), renamed) != files.end()) continue;  // never over another file
    if (fails("set_files"))
      throw fs::filesystem_error("rename", folder / utf8Path(*it), folder / utf8Path(renamed), std::make_error_code(std::errc::io_error));
    fs::rename(folder / utf8Path(*it), folder / utf8Path(renamed));
    *it = renamed;
  }
}

// The set of the name in the plan data folder as it is spelled there (letter case aside), else
// the name itself: a save read over a set keeps the set's spelling, in its folder and its files.
// A name of the work beside the sets (another user's "x.restoring" for a save "X.RESTORING") is no
// set, as the save's own name may not be one.
std::string setAsFound(const fs::path& cad, const std::string& wanted) {
  std::error_code ec;
  if (fs::is_directory(cad / utf8Path(wanted), ec)) return wanted;
  for (fs::directory_iterator it(cad, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string found = utf8Text(it->path().filename());
    if (lowerAscii(found) == lowerAscii(wanted) && !shell::plan_sets::isWorkEntryName(found) && it->is_directory(ec))
      return found;
  }
  return wanted;
}

// A set's name is one folder name below the plan data folder, and no name of the work beside
// the sets.
bool validSetName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         !shell::plan_sets::isWorkEntryName(name);
}

}  // namespace

const std::vector<std::string>& restorableMasters() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v(savedMasters().begin(), savedMasters().end());
    v.emplace_back(kBasicInfo);
    return v;
  }();
  return names;
}

const std::vector<std::string>& keptBasicTables() {
  static const std::vector<std::string> tables = {"DATATBL", "ログイン", "基本情報", "排他共通"};
  return tables;
}

std::vector<SaveEntry> listFirstParts(const fs::path& folder, RestoreKind kind) {
  const std::string tail = kind == RestoreKind::Masters ? "101" : "F01";
  std::vector<SaveEntry> saves;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = utf8Text(e.path().filename());
    std::error_code ec;
    if (!e.is_regular_file(ec) || !endsWithNoCase(name, tail)) continue;
    const std::string t = fileWrittenAt(e.path());
    saves.push_back({name, t.size() >= 10 ? t.substr(0, 10) : t});
  }
  std::sort(saves.begin(), saves.end(), [](const SaveEntry& a, const SaveEntry& b) {
    return a.date != b.date ? a.date > b.date : a.name < b.name;
  });
  return saves;
}

ArchiveRestore::ArchiveRestore(operations::OperationServices services, RestoreKind kind)
    : s_(std::move(services)), kind_(kind) {}

bool ArchiveRestore::open() {
  if (kind_ != RestoreKind::Masters) return true;
  held_ = SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Take(kMasterRestoreNumber, "");
  return held_;
}

void ArchiveRestore::close() {
  SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset();
  held_ = false;
}

void ArchiveRestore::passed(std::string_view step) {
  platform::faults::killPoint(std::string("archive_restore.") + std::string(step));
}

bool ArchiveRestore::fails(std::string_view step) {
  platform::faults::killPoint(std::string("archive_restore.") + std::string(step));
  return failAt && failAt(step);
}

void ArchiveRestore::reopenBasicInfo() {
  try {
    s_.basicInfo = s_.catalogue.open(kBasicInfo);
  } catch (const std::exception& e) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", std::string("ＲＣ基本情報の読込に失敗しました\n") + e.what(), PromptIcon::Critical});
  }
}

bool ArchiveRestore::read(const fs::path& firstPart) {
  summary_ = {};
  const std::string name = utf8Text(firstPart.filename());
  if (name.empty()) {
    s_.prompt.refuse("ファイルが見つかりませんでした");
    return false;
  }
  if (endsWithNoCase(name, ".101")) {
    restoreMasters(firstPart);
    return true;
  }
  if (endsWithNoCase(name, ".F01")) {
    restorePlanData(firstPart);
    return true;
  }
  s_.prompt.refuse("拡張子が<.001> <.101> <.F01>のファイルを選択してください.");
  return false;
}

std::string masterCopyFailureText(const std::exception& e, const std::string& db) {
  const auto* fileError = dynamic_cast<const fs::filesystem_error*>(&e);
  if (fileError && fileError->code() == std::errc::permission_denied) return "「" + db + "」が、サーバーに書き込み出来ません。";
  return "更新するマスターファイルが見つかりません。";
}

void ArchiveRestore::endMessage() {
  // A master skipped or refused has said so with its own message; the end message says that a
  // reading finished, so a restore that read nothing (every master declined) ends without it.
  if (!summary_.restored.empty()) s_.prompt.show({"", kEnd, PromptIcon::Information});
}

void ArchiveRestore::recover() {
  // The server engine keeps schemas and no plan data: nothing of a file swap is there.
  if (s_.onServer()) return;
  std::error_code ec;
  const fs::path mst = s_.state.serverPath(s_.state.MstDir);
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  for (const std::string& db : restorableMasters()) {
    const fs::path file = mst / utf8Path(db + ".mdf");
    const fs::path aside = mst / utf8Path(setAside(db + ".mdf"));
    const fs::path temp = mst / utf8Path(incoming(db + ".mdf"));
    const fs::path mark = mst / utf8Path(attaching(db + ".mdf"));
    const bool attached = s_.catalogue.find(db).has_value();
    if (fs::exists(mark, ec)) {
      // A new master: attached when its file got its name, else nothing of it is there.
      if (!attached && fs::exists(file, ec) && admin.DB_Attach(db, "1") != 0) fs::remove(file, ec);
      fs::remove(mark, ec);
    } else if (fs::exists(aside, ec)) {
      if (attached && fs::exists(file, ec)) {
        fs::remove(aside, ec);  // the new one was in place and attached
      } else {
        // Killed between the set-aside and the attach: the old one back.
        if (attached) s_.catalogue.detach(db);
        fs::remove(file, ec);
        fs::rename(aside, file, ec);
        if (!ec) admin.DB_Attach(db, "1");
      }
    } else if (!attached && fs::exists(temp, ec) && fs::exists(file, ec)) {
      admin.DB_Attach(db, "1");  // killed after the detach, the old one still in place
    }
    fs::remove(temp, ec);
  }
  // The plan data root as the project list settles it: a killed restore's set back.
  shell::plan_sets::settlePlanDataRoot(s_.state.serverPath(s_.state.CadDir));
}

void ArchiveRestore::restoreMasters(const fs::path& firstPart) {
  recover();
  RestoreWorkFolder cleanUp{s_.state, {}};
  const std::optional<fs::path> extracted = extractSave(s_.state, s_.prompt, firstPart, PartPicture::Masters, "", cleanUp);
  if (!extracted) return;
  const fs::path& lzh = *extracted;
  std::error_code ec;
  std::vector<std::string> databases;
  for (const auto& e : fs::directory_iterator(lzh, ec)) {
    const std::string name = utf8Text(e.path().filename());
    if (name.size() > 4 && endsWithNoCase(name, ".mdf")) databases.push_back(name);
  }
  std::sort(databases.begin(), databases.end());
  if (databases.empty()) {
    s_.prompt.refuse(kNotMasters);
    return;
  }
  for (const std::string& member : databases) {
    const std::string db = member.substr(0, member.size() - 4);
    const auto& names = restorableMasters();
    if (std::find(names.begin(), names.end(), db) == names.end()) {
      s_.prompt.show({"", "｢" + db + "」は、ＴＺＲ/ＲＣ のマスタデータではありません．", PromptIcon::None});
      summary_.failed.push_back(db);
      continue;
    }
    const One one = placeMaster(lzh / utf8Path(member), db);
    if (one == One::Restored) summary_.restored.push_back(db);
    else if (one == One::Failed || one == One::Stopped) summary_.failed.push_back(db);
    // A master in use stops the restore: the ones after it wait for a restart.
    if (one == One::Stopped) return;
  }
  endMessage();
}

ArchiveRestore::One ArchiveRestore::placeMaster(const fs::path& file, const std::string& db) {
  try {
    data::checkDatabaseFile(file, db.substr(kDbPrefix.size()));
  } catch (const std::exception& e) {
    s_.prompt.show({"", "｢" + db + "」は、ＴＺＲ/ＲＣ のマスタデータではありません．\n" + e.what(), PromptIcon::None});
    return One::Failed;
  }
  const bool onServer = s_.onServer();
  const fs::path mst = onServer ? fs::path() : s_.state.serverPath(s_.state.MstDir);
  const std::string fileName = db + ".mdf";
  const fs::path target = mst / utf8Path(fileName);
  const fs::path temp = mst / utf8Path(incoming(fileName));
  const fs::path aside = mst / utf8Path(setAside(fileName));
  const fs::path mark = mst / utf8Path(attaching(fileName));
  std::error_code ec;
  const bool attached = s_.catalogue.find(db).has_value();
  // On the server engine a master is a schema: there when catalogued, and it has no file date.
  const bool present = onServer ? attached : fs::exists(target, ec);
  if (present) {
    const std::string text = s_.state.shownServerPath(s_.state.MstDir) + fileName + "が既に存在しています。\n" +
                             "      コピー先ファイル  作成日時  " + (onServer ? "" : fileWrittenAt(target)) + "\n" +
                             "      コピー元ファイル  作成日時  " + fileWrittenAt(file) + "\n" + " 上書きしてもよろしいですか？";
    if (s_.prompt.show({"", text, PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No}) != PromptAnswer::Yes)
      return One::Declined;
  }
  const bool basic = db == kBasicInfo;
  auto failed = [&](const std::string& text) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "「" + db + "」を読み込めませんでした。\n" + text, PromptIcon::Exclamation});
    return One::Failed;
  };
  // A file error while the master is put into the master folder ends the whole restore: the
  // masters after it would meet the same folder.
  auto copyFailed = [&](const std::exception& e) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", masterCopyFailureText(e, db), PromptIcon::Exclamation});
    return One::Stopped;
  };
  auto heldElsewhere = [&] {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", kHeldElsewhere, PromptIcon::Exclamation});
    return One::Stopped;
  };

  // The keep-alive tick opens ＲＣ基本情報 on its own; it must not find the file half-replaced.
  KeepAliveRest rest(basic ? s_.keepAliveTicking : std::function<void(bool)>());

  if (onServer) return swapOnServer(file, db);

  // The kept tables of the live ＲＣ基本情報 into the restored file, in one transaction.
  if (basic && attached) {
    try {
      if (fails("keep_basic")) throw std::runtime_error("keep_basic");
      platform::db::Connection restored = platform::db::Connection::openFile(file, true);
      restored.attachFile(s_.catalogue.fileOf(*s_.catalogue.find(db)), "live");
      {
        auto tx = restored.begin(platform::db::TxMode::Immediate);
        for (const std::string& table : keptBasicTables()) {
          if (!restored.tableExists(table)) continue;
          std::vector<std::string> columns;
          const auto liveColumns = s_.basicInfo.columnNames(table);
          for (const std::string& c : restored.columnNames(table))
            if (std::find(liveColumns.begin(), liveColumns.end(), c) != liveColumns.end()) columns.push_back("\"" + c + "\"");
          std::string list;
          for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + c;
          restored.exec("DELETE FROM main.\"" + table + "\"");
          if (!list.empty())
            restored.exec("INSERT INTO main.\"" + table + "\" (" + list + ") SELECT " + list + " FROM live.\"" + table + "\"");
        }
        tx.commit();
      }
      restored.detachDatabase("live");
    } catch (const std::exception& e) {
      return failed(std::string("ＲＣ基本情報の読込に失敗しました\n") + e.what());
    }
  }

  // The new file beside the old one, whole on the disk before anything else moves.
  if (onCopying) onCopying(db.substr(kDbPrefix.size()) + " 複写中");
  try {
    if (fails("copy")) throw fs::filesystem_error("copy", file, temp, std::make_error_code(std::errc::io_error));
    copyFileFlushed(file, temp);
    if (onCopying) onCopying("");
  } catch (const std::exception& e) {
    if (onCopying) onCopying("");
    removeQuietly(temp);
    return copyFailed(e);
  }
  passed("copied");

  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  if (attached) {
    if (basic) s_.basicInfo.close();
    bool detached = false;
    // A master this user may not open is said so: no restart gives the right.
    std::string noRight;
    try {
      detached = !fails("detach") &&
                 s_.catalogue.detach(db, {lockWait, {}}) == platform::db::DetachResult::Detached;
    } catch (const platform::db::Error& e) {
      if (e.kind() == platform::db::ErrorKind::NoRight) noRight = e.what();
    } catch (const std::exception&) {
    }
    if (!detached) {
      removeQuietly(temp);
      if (basic) reopenBasicInfo();
      return noRight.empty() ? heldElsewhere() : failed(noRight);
    }
    passed("detached");
  }
  // Puts the old one back (attached as it was); false when that failed too.
  auto putBack = [&](bool asideMade) {
    std::error_code e2;
    if (asideMade) {
      fs::remove(target, e2);
      fs::rename(aside, target, e2);
    } else if (!present) {
      fs::remove(target, e2);  // a master that was not there before: nothing comes back
    }
    removeQuietly(temp);
    removeQuietly(mark);
    const bool back = e2 ? false : (!attached || admin.DB_Attach(db, "1") == 0);
    if (basic) reopenBasicInfo();
    return back;
  };
  try {
    if (present) {
      if (fails("set_aside")) throw fs::filesystem_error("rename", target, aside, std::make_error_code(std::errc::io_error));
      fs::rename(target, aside);
      passed("set_aside_done");
    }
    if (!present) {
      // Whole and on the disk, never through a link planted at the mark's name.
      platform::files::WholeFileWriter out(mark);
      if (!out.commit()) throw fs::filesystem_error("create", mark, out.error());
      passed("marked");
    }
    if (fails("place")) throw fs::filesystem_error("rename", temp, target, std::make_error_code(std::errc::io_error));
    fs::rename(temp, target);
    passed("placed");
  } catch (const std::exception& e) {
    const bool back = putBack(present && fs::exists(aside, ec));
    if (!back) failed(fileName + " は " + setAside(fileName) + " に残っています。");
    return copyFailed(e);
  }
  if (fails("attach") || admin.DB_Attach(db, "1") != 0) {
    const bool back = putBack(present);
    s_.prompt.show({"確認", std::string(shell::kInvalidDatabase), PromptIcon::None});
    return back ? One::Failed : failed(fileName + " は " + setAside(fileName) + " に残っています。");
  }
  passed("attached");
  fs::remove(aside, ec);
  fs::remove(mark, ec);
  if (basic) reopenBasicInfo();
  return One::Restored;
}

ArchiveRestore::One ArchiveRestore::swapOnServer(const fs::path& file, const std::string& db) {
  const bool basic = db == kBasicInfo;
  // The manager's own session in ＲＣ基本情報 would hold it: closed for the swap.
  if (basic) s_.basicInfo.close();
  operations::ServerResult r;
  try {
    if (fails("server_swap")) throw std::runtime_error("server_swap");
    r = s_.server()->replaceMaster(db, s_.state.MstDir, file, basic ? keptBasicTables() : std::vector<std::string>{},
                                   static_cast<int>(lockWait.count()));
  } catch (const std::exception& e) {
    r = {operations::ServerEnd::Failed, e.what()};
  }
  if (basic) reopenBasicInfo();
  if (r.done()) {
    passed("server_swapped");
    return One::Restored;
  }
  if (r.end == operations::ServerEnd::InUse) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", kHeldElsewhere, PromptIcon::Exclamation});
    return One::Stopped;
  }
  s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ",
                  "「" + db + "」を読み込めませんでした。\n" +
                      (r.end == operations::ServerEnd::InUse ? std::string("他の接続が使用中です。") : r.error),
                  PromptIcon::Exclamation});
  return One::Failed;
}

void ArchiveRestore::restorePlanData(const fs::path& firstPart) {
  if (s_.onServer()) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "このサーバーには伏図データのフォルダがありません。", PromptIcon::Exclamation});
    return;
  }
  recover();
  const std::string name = utf8Text(firstPart.filename());
  const std::string wanted = name.substr(0, name.size() - 4);
  if (!validSetName(wanted)) {
    s_.prompt.refuse("伏図ﾃﾞｰﾀ名が正しくありません。");
    return;
  }
  if (platform::text::holdsControl(wanted)) {
    s_.prompt.refuse("伏図データ名に制御文字（タブ、改行など）は使えません。");
    return;
  }
  // The set is made anew under this name, with its work beside it and its files named after it.
  if (const std::string most = shell::plan_sets::setNameTooLong(s_.state.serverPath(s_.state.CadDir), wanted); !most.empty()) {
    s_.prompt.refuse("圧縮ファイルの伏図データ名が長すぎます。" + most + "以内にしてください。");
    return;
  }
  RestoreWorkFolder cleanUp{s_.state, {}};
  const std::optional<fs::path> extracted = extractSave(s_.state, s_.prompt, firstPart, PartPicture::PlanData, "", cleanUp);
  if (!extracted) {
    summary_.failed.push_back(wanted);
    return;
  }
  const fs::path& lzh = *extracted;
  const std::string set = setAsFound(s_.state.serverPath(s_.state.CadDir), wanted);
  try {
    renameToSet(lzh, set, [&](std::string_view step) { return fails(step); });
  } catch (const std::exception& e) {
    // Said of the save's file by its name, never by its path in the work folders.
    s_.prompt.show({"", std::string(kRestoreFailed) + "\n" + fileErrorText(e), PromptIcon::None});
    summary_.failed.push_back(set);
    return;
  }
  const One one = placeSet(lzh, set);
  if (one == One::Declined) return;
  (one == One::Restored ? summary_.restored : summary_.failed).push_back(set);
  endMessage();
}

ArchiveRestore::One ArchiveRestore::placeSet(const fs::path& files, const std::string& set) {
  const fs::path cad = s_.state.serverPath(s_.state.CadDir);
  std::error_code ec;
  platform::files::makeFolders(cad, ec);
  const fs::path target = cad / utf8Path(set);
  const bool present = fs::exists(target, ec);
  if (present &&
      s_.prompt.show({"", s_.state.shownServerPath(s_.state.CadDir) + set + "が既に存在しています。\n 上書きしてもよろしいですか？",
                      PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No}) != PromptAnswer::Yes)
    return One::Declined;
  auto failed = [&](const std::string& text) {
    s_.prompt.show({"", text, PromptIcon::None});
    return One::Failed;
  };
  // The work folder under its owner record, made where nothing stands: a link planted at the
  // name meanwhile fails the restore rather than taking the files elsewhere and becoming the set
  // by the rename below. The record goes last, when the old set is gone or back.
  std::optional<shell::plan_sets::SetWorkFolder> work;
  try {
    work.emplace(cad, set, shell::plan_sets::SetWork::Restore, [&](std::string_view) {
      if (fails("set_copy"))
        throw fs::filesystem_error("copy", files, cad / utf8Path(incoming(set)), std::make_error_code(std::errc::io_error));
    });
    // Through the work folder as made, each file on the disk: another user who puts a link in
    // its place meanwhile takes nothing. Each keeps the time the save holds for it (the
    // extraction gave it), so that the set is dated as it was made, not as it was read.
    for (const auto& e : fs::directory_iterator(files))
      work->folder().copyFile(e.path(), e.path().filename(), platform::files::HeldFolder::Times::Kept);
  } catch (const std::exception& e) {
    return failed(std::string(kRestoreFailed) + "\n" + fileErrorText(e));
  }
  const fs::path aside = work->setAside();
  passed("set_copied");
  // The set as it stands, held: its rights are taken only from what the rename below sets aside,
  // never from what another user may put at the set-aside name after it.
  std::optional<platform::files::HeldFolder> old;
  if (present) {
    try {
      old.emplace(target, platform::files::HeldFolder::Existing::Held);
    } catch (const fs::filesystem_error&) {
      // No folder of its own there (a link): nothing whose rights are kept.
    }
  }
  if (present) {
    try {
      if (fails("set_aside")) throw fs::filesystem_error("rename", target, aside, std::make_error_code(std::errc::io_error));
      // Nothing stood at the set-aside name when the work was taken (SetWorkFolder refuses it):
      // nothing is replaced there.
      if (const int err = platform::files::renameNoReplace(target, aside))
        throw fs::filesystem_error("rename", target, aside, std::error_code(err, std::generic_category()));
    } catch (const std::exception& e) {
      return failed("伏図ﾃﾞｰﾀの削除に失敗しました\n" + fileErrorText(e));
    }
    passed("set_aside_done");
    // The set it replaces keeps its own rights and group, as a rename would keep them.
    if (old && old->heldAt(aside)) work->folder().takeRightsOf(*old);
  }
  try {
    if (fails("set_place")) throw fs::filesystem_error("rename", work->path(), target, std::make_error_code(std::errc::io_error));
    work->place(target);
  } catch (const std::exception& e) {
    // The old set back, where nothing took its name (what another user put in the work folder's
    // stead was taken back from it). Where another set took the name meanwhile, the old one waits
    // set aside, with the work's record, for the settling of the root to put it back.
    if (present && platform::files::renameNoReplace(aside, target) != 0) {
      work->keepRecord();
      return failed(std::string(kRestoreFailed) + "\n" + fileErrorText(e) + "\n元の伏図データ「" + set +
                    "」を元の名前に戻せませんでした。「" + set + "」の名前が空くまで、別に残してあります。");
    }
    return failed(std::string(kRestoreFailed) + "\n" + fileErrorText(e));
  }
  passed("set_placed");
  removeQuietly(aside);
  return One::Restored;
}

}  // namespace estimator::project::archives
