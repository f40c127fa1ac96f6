#include "estimator/project/operations/project_delete.h"


#include "estimator/project/db_admin.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/faults/kill_point.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

ProjectDelete::ProjectDelete(OperationServices services) : s_(std::move(services)) {}

bool ProjectDelete::open(std::string_view name) {
  const std::string db = std::string(kDbPrefix) + std::string(name);
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  return locks.HaitaCommon_Take(kDeleteNumber, db, {db});
}

void ProjectDelete::close() {
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  locks.HaitaCommon_Reset();
}

bool ProjectDelete::removeOnServer(const std::string& name, DeleteWay way, const std::string& folder,
                                   std::string_view detachFailed) {
  const std::string db = std::string(kDbPrefix) + name;
  const bool toTrash = way == DeleteWay::Trash;
  auto inFolder = [&](std::string_view other) { return sameFolder(other, folder); };
  try {
    const std::unique_ptr<ServerProjects> server = s_.server();
    const auto entry = s_.catalogue.find(db);
    const bool ours = entry && inFolder(entry->folder);
    const auto row = DataTbl_Find(s_.basicInfo, name);
    const bool registeredHere = row && inFolder(row->folder);
    if (!ours && !registeredHere) {
      s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」はこのフォルダにありません。", PromptIcon::Exclamation});
      return false;
    }
    auto unregister = [&](platform::db::Connection& basic) {
      platform::faults::killPoint("folder_delete.before_unregister");
      return !(failAt && failAt("unregister " + name)) &&
             (!registeredHere ||
              DataTbl_Update(basic, static_cast<int>(RegisterMode::Delete), name, std::nullopt, "", "", 0, "", folder));
    };
    auto unregisterRefused = [&] {
      s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "物件「" + name + "」の登録を削除できませんでした。", PromptIcon::Critical});
      return false;
    };
    // The register row goes in the catalogue's own commit, the schema's drop or its move into the
    // trash: no kill leaves the row without its project. A row without a schema here goes in a
    // transaction of its own.
    std::optional<platform::db::Transaction> tx;
    if (!ours) {
      tx.emplace(s_.basicInfo.begin(platform::db::TxMode::Immediate));
      if (!unregister(s_.basicInfo)) return unregisterRefused();
    }
    if (ours) {
      bool rowRefused = false;
      auto registerRow = [&](platform::db::Connection& basic) {
        rowRefused = !unregister(basic);
        if (rowRefused) throw std::runtime_error("unregister");
      };
      const ServerResult removed = toTrash ? server->trash(db, registerRow) : server->remove(db, registerRow);
      if (rowRefused) return unregisterRefused();
      if (removed.end == ServerEnd::InUse) {
        s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ",
                        detachFailed.empty() ? name + "のデタッチに失敗しました。ｼｽﾃﾑ再起動後に再度実行してください"
                                             : std::string(detachFailed),
                        PromptIcon::Exclamation});
        return false;
      }
      if (!removed.done()) {
        s_.prompt.dbError("物件「" + name + "」のﾌｧｲﾙを" + (toTrash ? "退避" : "削除") + "できませんでした。\n" +
                              removed.error,
                          true);
        return false;
      }
    }
    platform::faults::killPoint("folder_delete.before_register_commit");
    if (tx) tx->commit();
    platform::faults::killPoint("folder_delete.removed");
    return true;
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
    return false;
  }
}

bool ProjectDelete::removeOne(const std::string& name, DeleteWay way) {
  // A run on the name killed half-way is settled first (the name is held); another user's run
  // still at work on it is in the way.
  if (const std::string refusal = settleTouchedNames(s_, {{name}}); !refusal.empty()) {
    s_.prompt.refuse(refusal);
    return false;
  }
  if (s_.onServer()) return removeOnServer(name, way, s_.state.CurrentFolder, ProjectFolders::kDeleteDetachFailed);
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  ProjectFolders folders(s_.state, s_.basicInfo, admin, s_.prompt, s_.live);
  return folders.removeProject(std::string(kDbPrefix) + name, s_.state.CurrentFolder, way == DeleteWay::Trash,
                               ProjectFolders::kDeleteDetachFailed, {openWait, {}});
}

bool ProjectDelete::removeFromFolder(const std::string& name, const std::string& folder, DeleteWay way) {
  if (!open(name)) return false;
  const bool removed = removeOnServer(name, way, folder);
  close();
  return removed;
}

DeleteEnd ProjectDelete::run(std::string_view name, DeleteWay way) {
  const std::string question =
      way == DeleteWay::Trash ? "このファイルを退避してもよろしいですか" : "このファイルを削除してもよろしいですか";
  if (s_.prompt.show({"", question, PromptIcon::Question, PromptButtons::YesNo}) != PromptAnswer::Yes)
    return DeleteEnd::Declined;
  return removeOne(std::string(name), way) ? DeleteEnd::Deleted : DeleteEnd::Failed;
}

BulkDeleteResult ProjectDelete::bulk(const std::vector<std::string>& ticked, DeleteWay way) {
  BulkDeleteResult result;
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  // Each ticked name that a run killed half-way left its record at (on the server engine, a
  // project set aside) is settled first, held meanwhile as the delete of one project holds it;
  // another user's run still at work on it is in the way, and listed with the projects in use.
  std::vector<std::string> names = ticked;
  std::vector<std::string> standing;
  try {
    standing = standingPlacings(s_);
  } catch (const std::exception&) {
    // A folder that cannot be read: each removal's own record then says a record stands.
  }
  std::erase_if(names, [&](const std::string& name) {
    if (std::find(standing.begin(), standing.end(), name) == standing.end()) return false;
    const std::string db = std::string(kDbPrefix) + name;
    CollectingPrompt quiet;
    SharedLockTable one(s_.basicInfo, s_.state.LoginUser, quiet, s_.live);
    if (!one.HaitaCommon_Take(kDeleteNumber, db, {db})) {
      result.inUse.push_back(name + (quiet.texts.empty() ? "" : "  " + quiet.first()));
      return true;
    }
    const std::string refusal = settleTouchedNames(s_, {{name}});
    // Free again for the batch, which holds its projects in turn.
    one.HaitaCommon_Reset();
    if (!refusal.empty()) result.inUse.push_back(name + "  " + refusal);
    return !refusal.empty();
  });
  if (s_.onServer()) {
    // On a server of the server engine each project goes in a step of its own, held first.
    for (const std::string& name : names) {
      const std::string db = std::string(kDbPrefix) + name;
      CollectingPrompt quiet;
      if (!SharedLockTable(s_.basicInfo, s_.state.LoginUser, quiet, s_.live).HaitaCommon_Take(kDeleteNumber, db, {db})) {
        result.inUse.push_back(name);
        continue;
      }
      (removeOnServer(name, way, s_.state.CurrentFolder, ProjectFolders::kDeleteDetachFailed) ? result.deleted
                                                                                                : result.failed)
          .push_back(name);
    }
  } else {
    // Each project is checked free and held in turn inside the batch's transaction, the one before
    // it kept as the reference: nobody else can take any of them while the batch holds the
    // register, and after its commit the last two stay named until the run ends.
    std::string previous;
    auto hold = [&](const std::string& db) -> std::string {
      std::string refusal = locks.takeInStep(kDeleteNumber, db, previous, {db});
      if (refusal.empty()) previous = db;
      return refusal;
    };
    DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
    ProjectFolders folders(s_.state, s_.basicInfo, admin, s_.prompt, s_.live);
    ProjectFolders::BatchRemoval removal = folders.removeProjects(
        names, s_.state.CurrentFolder, way == DeleteWay::Trash, hold, {detachWait, {}}, failAt);
    result.deleted = std::move(removal.removed);
    result.inUse.insert(result.inUse.end(), removal.inUse.begin(), removal.inUse.end());
    result.failed = std::move(removal.failed);
  }
  close();
  if (!result.inUse.empty() || !result.failed.empty()) {
    std::string text;
    appendList(text, "使用中のため次の物件は削除しませんでした。", result.inUse);
    appendList(text, "次の物件は削除できませんでした。", result.failed);
    s_.prompt.show({"確認", text, PromptIcon::Exclamation});
  }
  return result;
}

}  // namespace estimator::project::operations
