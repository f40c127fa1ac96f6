#include "estimator/project/operations/trash_restore.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>
#include <optional>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/operations/creation_leftovers.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_files.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/taken_file.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

constexpr const char* kRestoreStopText = "ファイルの復元に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください";

}  // namespace

namespace {

bool endsWithNoCase(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && platform::text::asciiUpper(s.substr(s.size() - tail.size())) == platform::text::asciiUpper(tail);
}

// One project's files in the trash: its companions, then its data files. Older versions and other
// systems spell them with the prefix and the extensions in any letter case ("Q80_x.MDF",
// "Q80_x.LDF"); the name itself is compared as it stands. Of two data files (an earlier copy in
// another spelling beside a later one) the one this program writes, "….mdf", is the copy.
struct TrashSet {
  std::vector<fs::path> files;  // the data files last, the copy the very last
  std::optional<fs::path> data;
  // Each file's name and identity as it was read: the copy the set is (TrashEntry::files).
  std::vector<std::pair<std::string, std::string>> read;
};

// The database ("Q80_" + name) a trash file belongs to, "" for a file of no project; data: whether
// it is a data file.
std::string trashDatabaseOf(std::string_view file, bool& data) {
  if (platform::text::asciiUpper(file.substr(0, kDbPrefix.size())) != kDbPrefix) return "";
  std::string_view suffix;
  for (const std::string& s : projectFileCompanions())
    if (suffix.empty() && endsWithNoCase(file, s)) suffix = s;
  data = suffix.empty();
  if (data && endsWithNoCase(file, ".mdf")) suffix = ".mdf";
  if (suffix.empty() || file.size() <= kDbPrefix.size() + suffix.size()) return "";
  return std::string(kDbPrefix) + std::string(file.substr(kDbPrefix.size(), file.size() - kDbPrefix.size() - suffix.size()));
}

// Every project's files in the trash by database. A trash folder not made yet holds none; one
// that is there but cannot be read throws.
std::map<std::string, TrashSet> trashSets(const ConnectionState& state) {
  std::map<std::string, TrashSet> sets;
  std::error_code ec;
  const fs::path trash = state.serverPath(state.TrashDir);
  if (!fs::exists(fs::symlink_status(trash, ec))) return sets;
  // What a delete from the trash killed while it held files at its work names left: back under
  // their names, listed again to delete again.
  platform::files::disk::returnTakenFiles(trash);
  struct Member {
    fs::path path;
    int rank;  // 0 a companion, 1 a data file in another spelling, 2 the data file as written
  };
  std::map<std::string, std::vector<Member>> members;
  fs::directory_iterator it(trash, ec);
  for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool data = false;
    const std::string db = trashDatabaseOf(name, data);
    if (db.empty()) continue;
    members[db].push_back({it->path(), !data ? 0 : name == db + ".mdf" ? 2 : 1});
  }
  if (ec) throw fs::filesystem_error("directory_iterator", trash, ec);
  for (auto& [db, files] : members) {
    std::sort(files.begin(), files.end(), [](const Member& a, const Member& b) {
      return a.rank != b.rank ? a.rank < b.rank : a.path < b.path;
    });
    TrashSet& set = sets[db];
    for (const Member& m : files) {
      set.files.push_back(m.path);
      set.read.emplace_back(m.path.filename().string(), platform::files::fileIdentity(m.path));
    }
    if (files.back().rank > 0) set.data = files.back().path;
  }
  return sets;
}

// The projects of the trash: one row for each with a data file, dated by its copy.
std::vector<TrashEntry> listTrash(const ConnectionState& state) {
  std::vector<TrashEntry> out;
  for (const auto& [db, set] : trashSets(state))
    if (set.data) out.push_back({db.substr(kDbPrefix.size()), shell::plan_sets::fileDateText(*set.data), set.read});
  std::sort(out.begin(), out.end(), [](const TrashEntry& a, const TrashEntry& b) {
    return a.date != b.date ? a.date > b.date : a.name < b.name;
  });
  return out;
}

enum class TrashRemoval {
  Gone,
  Changed,  // something else than the copy read stands at a name of its set
  Failed,   // a file could not be removed, or the trash could not be read
};

// The files of db's copy in the trash that `copy` names (each file's name and identity as it was
// read), its data files last, each taken off its name by a rename of the delete's own to a work
// name that never replaces and checked there (platform::files::disk::TakenFile, a link taken as
// the link, never followed), then removed there. A file of the copy gone meanwhile is none.
// Anything else at a name of db's set (a later trash of the name, a file another user put there,
// even as it was taken: it goes back to its name) stays: Changed, and with whole nothing of the
// copy is removed then: every file of it is taken first, and all go back where one is not the
// copy's. left: the files that could not be removed; kept: what keptAsideText says of the names
// where another user's file was taken and could not go back, the name taken again meanwhile.
TrashRemoval removeTrashCopy(const ConnectionState& state, const std::string& db,
                             const std::vector<std::pair<std::string, std::string>>& copy, bool whole,
                             std::string* left = nullptr, std::string* kept = nullptr) {
  using platform::files::disk::TakenFile;
  std::map<std::string, TrashSet> sets;
  try {
    sets = trashSets(state);
  } catch (const std::exception&) {
    return TrashRemoval::Failed;
  }
  auto ofTheCopy = [&](const fs::path& f) {
    const std::string name = f.filename().string();
    return std::any_of(copy.begin(), copy.end(), [&](const auto& c) {
      return c.first == name && platform::files::sameFile(c.second, platform::files::fileIdentity(f));
    });
  };
  auto identityRead = [&](const fs::path& f) {
    const std::string name = f.filename().string();
    for (const auto& [file, identity] : copy)
      if (file == name) return identity;
    return std::string();
  };
  const std::vector<fs::path>& files = sets[db].files;
  TrashRemoval end = std::all_of(files.begin(), files.end(), ofTheCopy) ? TrashRemoval::Gone : TrashRemoval::Changed;
  if (end == TrashRemoval::Changed && whole) return end;
  auto failed = [&](const fs::path& f) {
    end = TrashRemoval::Failed;
    if (left) *left += "\n" + f.filename().string();
  };
  // Whole: held here until every file of the copy is taken (each goes back to its name when this
  // goes without its removal).
  std::vector<std::unique_ptr<TakenFile>> held;
  for (const fs::path& f : files) {
    platform::faults::killPoint("trash_restore.removing");
    // Taken off its name and checked where it was taken to, then removed there: another user's
    // file may have taken the name since it was looked at, and goes back to it.
    const std::string identity = identityRead(f);
    std::unique_ptr<TakenFile> taken;
    try {
      if (!identity.empty()) taken = std::make_unique<TakenFile>(f, identity);
    } catch (const fs::filesystem_error&) {
      failed(f);
      if (whole) return end;
      continue;
    }
    if (!taken || taken->end() == TakenFile::End::Other) {
      if (end != TrashRemoval::Failed) end = TrashRemoval::Changed;
      if (taken && taken->keptAside() && kept) *kept += "\n" + keptAsideText(f.filename().string());
      if (whole) return end;
      continue;
    }
    if (whole) held.push_back(std::move(taken));
    else if (taken->end() == TakenFile::End::Taken && taken->remove() != 0) failed(f);
  }
  for (const std::unique_ptr<TakenFile>& taken : held)
    if (taken->end() == TakenFile::End::Taken && taken->remove() != 0) failed(taken->file());
  return end;
}

// The words for the ticked projects whose trash copy another user changed after the list was read.
std::string changedInTrashText(const std::vector<std::string>& names) {
  std::string text = "退避フォルダの";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i ? "、「" : "「") + names[i] + "」";
  return text + "はほかの操作で変わっていたため、削除しませんでした。一覧を読み直して、再度実行してください。";
}

}  // namespace

std::vector<TrashEntry> readTrash(const OperationServices& services) {
  if (!services.onServer()) return listTrash(services.state);
  return services.server()->trashEntries();
}

TrashRestore::TrashRestore(OperationServices services) : s_(std::move(services)) {}

bool TrashRestore::open() {
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  return locks.HaitaCommon_Take(kRestoreNumber, "");
}

void TrashRestore::close() { SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset(); }

bool TrashRestore::hold(const std::string& db) {
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  if (!locks.HaitaCommon_Take(kRestoreNumber, db, {db})) {
    refusedInUse_ = true;
    return false;
  }
  // A run on the name killed half-way (a restore, or a removal into the trash) is finished or
  // taken back before anything is looked at; another user's run still at work on it is in the way.
  if (const std::string refusal = settleTouchedNames(s_, {{db.substr(kDbPrefix.size())}}); !refusal.empty()) {
    s_.prompt.refuse(refusal);
    return false;
  }
  return true;
}

bool TrashRestore::ask(const std::string& db, bool& overwrite, const fs::path& trashFile) {
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  std::string where;
  overwrite = false;
  // A register row of the name naming another folder is that folder's project's: the restore
  // never takes it over.
  auto registeredThere = [&] {
    std::optional<RegisterRow> row;
    try {
      row = registeredElsewhere(s_.basicInfo, db.substr(kDbPrefix.size()), s_.state.CurrentFolder);
    } catch (const std::exception& e) {
      s_.prompt.dbError(e.what(), true);
      return true;
    }
    if (row) s_.prompt.refuse(registeredInText(row->name, row->folder));
    return row.has_value();
  };
  if (admin.MDFDirChk(db + ".mdf", where) != 1) {
    // No project has the name, but what one left of itself (a file of its set in the folder, or on
    // the server engine its schema) keeps it: refused before anything is copied in.
    std::string left;
    try {
      left = leftOverRefusal(s_, db.substr(kDbPrefix.size()));
    } catch (const std::exception& e) {
      s_.prompt.dbError(e.what(), true);
      return false;
    }
    if (left.empty()) return !registeredThere();
    s_.prompt.refuse(left);
    return false;
  }
  // The chooser takes no other name: the project is refused, not renamed.
  if (!sameFolder(where, s_.state.CurrentFolder)) {
    s_.prompt.refuse("選択したﾌｧｲﾙと同名のﾌｧｲﾙが別フォルダ「" + where + "」に存在します");
    return false;
  }
  if (registeredThere()) return false;
  // On a server of the server engine a project is a schema, without a file date.
  const bool files = !s_.onServer();
  const std::string here = files ? fileWrittenAt(s_.state.serverPath(s_.state.CurrentFolder) / (db + ".mdf")) : "";
  const std::string trashed = files ? fileWrittenAt(trashFile) : "";
  const std::string text = s_.state.shownServerPath(s_.state.CurrentFolder) + db + ".mdf" + "が既に存在しています。\n" +
                           "      コピー先ファイル  作成日時  " + here + "\n" + "      コピー元ファイル  作成日時  " + trashed +
                           "\n" + " 上書きしてもよろしいですか？";
  if (s_.prompt.show({"", text, PromptIcon::None, PromptButtons::YesNo, PromptAnswer::No}) != PromptAnswer::Yes) return false;
  overwrite = true;
  return true;
}

bool TrashRestore::restore(const std::string& name) {
  refusedInUse_ = false;
  const std::string db = std::string(kDbPrefix) + name;
  if (s_.onServer()) return restoreOnServer(name);
  if (!hold(db)) return false;
  std::optional<fs::path> copy;
  std::vector<std::pair<std::string, std::string>> read;
  try {
    TrashSet set = trashSets(s_.state)[db];
    copy = set.data;
    read = std::move(set.read);
  } catch (const std::exception& e) {
    s_.prompt.show({"エラーメッセージ", "「" + name + "」を復元できませんでした。\n" + fileErrorText(e), PromptIcon::Critical});
    return false;
  }
  std::error_code ec;
  if (!copy || !fs::is_regular_file(*copy, ec)) {
    s_.prompt.refuse("退避フォルダに「" + name + "」がありません。");
    return false;
  }
  const fs::path& trashFile = *copy;
  bool overwrite = false;
  if (!ask(db, overwrite, trashFile)) return false;

  const fs::path dir = s_.state.serverPath(s_.state.CurrentFolder);
  const fs::path temp = dir / creationFileName(db);
  std::string written;
  removeWorkLeftover(dir, db);
  try {
    platform::faults::killPoint("trash_restore.copy");
    if (failAt && failAt("copy")) throw fs::filesystem_error("copy", trashFile, temp, std::make_error_code(std::errc::io_error));
    // Only the copy read (nothing another user put at its name since, nor through a link there),
    // and only where nothing stands at the work name: what another user put there stays as it is.
    std::string identity;
    for (const auto& [file, id] : read)
      if (file == trashFile.filename().string()) identity = id;
    written = copyFileFlushed(trashFile, temp, "copy", identity, platform::files::disk::Placing::NewName);
  } catch (const std::exception& e) {
    s_.prompt.show({"エラーメッセージ", "「" + name + "」を復元できませんでした。\n" + fileErrorText(e), PromptIcon::Critical});
    return false;
  }
  ProjectCopy placing(s_, false);
  placing.failAt = failAt;
  placing.stopText = kRestoreStopText;
  if (placing.placeCopy(temp, written, name, overwrite, "復元ファイルのアタッチ失敗") != CopyEnd::Done) return false;

  // The restored project is whole in its folder: the trash copy goes, with every file of the name
  // as it was read. What another user put at those names since (a later trash of the name) stays.
  std::string left, kept;
  if (removeTrashCopy(s_.state, db, read, false, &left, &kept) == TrashRemoval::Failed && left.empty())
    left = "\n" + trashFile.filename().string();
  if (!left.empty())
    s_.prompt.show({"確認", "復元終了\n退避フォルダの次のﾌｧｲﾙを削除できませんでした。" + left + kept, PromptIcon::Exclamation});
  else if (!kept.empty())
    s_.prompt.show({"確認", "復元終了" + kept, PromptIcon::Exclamation});
  else
    s_.prompt.show({"", "復元終了", PromptIcon::Information});
  return true;
}

bool TrashRestore::restoreOnServer(const std::string& name) {
  const std::string db = std::string(kDbPrefix) + name;
  const std::string& folder = s_.state.CurrentFolder;
  try {
    const std::unique_ptr<ServerProjects> server = s_.server();
    bool inTrash = false;
    for (const TrashEntry& e : server->trashEntries()) inTrash = inTrash || e.name == name;
    if (!inTrash) {
      s_.prompt.refuse("退避フォルダに「" + name + "」がありません。");
      return false;
    }
    bool overwrite = false;
    if (!hold(db) || !ask(db, overwrite, {})) return false;
    auto cannot = [&](const std::string& why) {
      s_.prompt.show({"エラーメッセージ", "「" + name + "」を復元できませんでした。" + (why.empty() ? "" : "\n" + why),
                      PromptIcon::Critical});
      return false;
    };
    // The project it replaces is set aside under a name of its own until the restored one is in
    // place and registered.
    const std::string aside = freeAsideName(s_, db);
    if (overwrite) {
      const ServerResult setAside =
          (failAt && failAt("detach_target")) ? ServerResult{ServerEnd::Failed, ""} : server->rename(db, aside);
      if (!setAside.done()) {
        s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", std::string(kRestoreStopText) + (setAside.error.empty() ? "" : "\n" + setAside.error),
                        PromptIcon::Exclamation});
        return false;
      }
    }
    auto putBack = [&] {
      if (overwrite && !server->rename(aside, db).done())
        s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", undoFailedText(name, kRepairHint), PromptIcon::Critical});
    };
    platform::faults::killPoint("trash_restore.copy");
    const ServerResult restored = (failAt && failAt("copy")) ? ServerResult{ServerEnd::Failed, "copy"} : server->restore(db, folder);
    if (!restored.done()) {
      putBack();
      // A schema of the name left meanwhile: refused as the check refuses it.
      if (restored.end == ServerEnd::Taken)
        if (const std::string left = leftOverRefusal(s_, name); !left.empty()) {
          s_.prompt.refuse(left);
          return false;
        }
      return cannot(restored.error);
    }
    bool registered = false;
    try {
      // A row of another folder is that folder's project's: never taken over (refused before any
      // step; one written since fails the restore here, which is then taken back).
      const bool stepFails = failAt && failAt("register");
      const std::optional<RegisterRow> row = DataTbl_Find(s_.basicInfo, name);
      registered = !stepFails && !(row && !sameFolder(row->folder, folder)) &&
                   DataTbl_Update(s_.basicInfo, static_cast<int>(row ? RegisterMode::Touch : RegisterMode::Insert), name,
                                  localToday(), "", "", 0, "", folder);
    } catch (const std::exception&) {
      registered = false;
    }
    if (!registered) {
      s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」の登録に失敗しました。", PromptIcon::Critical});
      // Back to the trash, and the replaced project back under its name.
      if (!server->trash(db).done()) s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", undoFailedText(name, kRepairHint), PromptIcon::Critical});
      else putBack();
      return false;
    }
    if (overwrite) server->remove(aside);
    s_.prompt.show({"", "復元終了", PromptIcon::Information});
    return true;
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
    return false;
  }
}

bool deleteFromTrash(OperationServices s, const std::vector<TrashEntry>& rows) {
  bool failed = false;
  std::vector<std::string> changed;
  std::string kept;  // where another user's file waits, its name taken again (keptAsideText)
  if (s.onServer()) {
    try {
      const std::unique_ptr<ServerProjects> server = s.server();
      for (const TrashEntry& row : rows) {
        const ServerResult r = server->removeFromTrash(std::string(kDbPrefix) + row.name, row.copy);
        if (r.end == ServerEnd::Changed) changed.push_back(row.name);
        else failed = failed || !r.done();
      }
    } catch (const std::exception&) {
      failed = true;
    }
  } else {
    for (const TrashEntry& row : rows) {
      const TrashRemoval r = removeTrashCopy(s.state, std::string(kDbPrefix) + row.name, row.files, true, nullptr, &kept);
      if (r == TrashRemoval::Changed) changed.push_back(row.name);
      failed = failed || r == TrashRemoval::Failed;
    }
  }
  const std::string changedText = changed.empty() ? "" : changedInTrashText(changed) + kept;
  if (failed)
    s.prompt.show({"", "退避フォルダのデータ削除に失敗しました。" + (changed.empty() ? "" : "\n" + changedText), PromptIcon::Critical});
  else if (!changed.empty())
    s.prompt.show({"", changedText, PromptIcon::Exclamation});
  else
    s.prompt.show({"", "退避フォルダのデータを削除しました。", PromptIcon::Information});
  return !failed && changed.empty();
}

}  // namespace estimator::project::operations
