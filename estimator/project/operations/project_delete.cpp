#include "estimator/project/operations/project_delete.h"

#include <optional>

#include "estimator/project/db_admin.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"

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

bool ProjectDelete::removeOne(const std::string& name, DeleteWay way,
                              const std::function<bool(const std::string&)>& unregister) {
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  ProjectFolders folders(s_.state, s_.basicInfo, admin, s_.prompt, s_.live);
  return folders.removeProject(std::string(kDbPrefix) + name, s_.state.CurrentFolder, way == DeleteWay::Trash, unregister);
}

DeleteEnd ProjectDelete::run(std::string_view name, DeleteWay way) {
  const std::string question =
      way == DeleteWay::Trash ? "このファイルを退避してもよろしいですか" : "このファイルを削除してもよろしいですか";
  if (s_.prompt.show({"", question, PromptIcon::Question, PromptButtons::YesNo}) != PromptAnswer::Yes)
    return DeleteEnd::Declined;
  return removeOne(std::string(name), way) ? DeleteEnd::Deleted : DeleteEnd::Failed;
}

BulkDeleteResult ProjectDelete::bulk(const std::vector<std::string>& names, DeleteWay way) {
  BulkDeleteResult result;
  auto dbOf = [](const std::string& name) { return std::string(kDbPrefix) + name; };
  CollectingPrompt quiet;
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, quiet, s_.live);
  std::size_t next = 0;

  // The next free project of the list, checked and held in a step of its own.
  auto takeAlone = [&]() -> std::optional<std::size_t> {
    while (next < names.size()) {
      const std::size_t i = next++;
      quiet.texts.clear();
      if (locks.HaitaCommon_Take(kDeleteNumber, dbOf(names[i]), {dbOf(names[i])})) return i;
      result.inUse.push_back(names[i] + (quiet.texts.empty() ? "" : "  " + quiet.first()));
    }
    return std::nullopt;
  };

  std::optional<std::size_t> current = takeAlone();
  while (current) {
    const std::string& name = names[*current];
    // The register row of this project goes in one step with the check and hold of the next
    // free one; this one stays held, as the reference, until its files are gone. So each project
    // costs one commit of the register besides its detach, and none is ever unheld while it is
    // touched.
    std::optional<std::size_t> taken;
    auto unregister = [&](const std::string& registered) -> bool {
      const std::size_t from = next;
      std::vector<std::string> refused;
      try {
        auto tx = s_.basicInfo.begin(platform::db::TxMode::Immediate);
        if (!DataTbl_Update(s_.basicInfo, static_cast<int>(RegisterMode::Delete), registered, std::nullopt, "", "", 0, "",
                            s_.state.CurrentFolder))
          return false;
        while (next < names.size()) {
          const std::size_t i = next++;
          const std::string refusal = locks.takeInStep(kDeleteNumber, dbOf(names[i]), dbOf(name), {dbOf(names[i])});
          if (refusal.empty()) {
            taken = i;
            break;
          }
          refused.push_back(names[i] + "  " + refusal);
        }
        tx.commit();
      } catch (const std::exception&) {
        // Nothing of the step was written: the next projects are tried again on their own.
        next = from;
        taken.reset();
        return false;
      }
      result.inUse.insert(result.inUse.end(), refused.begin(), refused.end());
      return true;
    };
    if (removeOne(name, way, unregister)) result.deleted.push_back(name);
    else result.failed.push_back(name);
    current = taken ? taken : takeAlone();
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
