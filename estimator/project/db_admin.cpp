/*
 * Passes administration requests on to the catalogue and turns most of its exceptions into status
 * codes. Attaching first maps the kind text to a folder through folderOf; detaching first clears
 * out stale sessions. refusal_ and refusals_ keep the missing-right text of the last such call and
 * are overwritten by the next, so they have to be read in between.
 */
#include "estimator/project/db_admin.h"

#include "platform/db/error.h"

namespace estimator::project {

using platform::db::FolderKind;

namespace {

// Tells a missing right from other failures by the error's type and kind. An exception that is not
// a database error counts as an ordinary failure.
bool isNoRight(const std::exception& e) {
  const auto* db = dynamic_cast<const platform::db::Error*>(&e);
  return db && db->kind() == platform::db::ErrorKind::NoRight;
}

}  // namespace

// Each return sets out first and then yields the folder, by the comma operator. For an unknown
// kind out is left as it was, so callers must test the returned text before using it.
std::string DbAdmin::folderOf(std::string_view kind, FolderKind& out) const {
  auto local = [&](const std::string& rel) { return state_.localPath(rel).string() + "/"; };
  if (kind == "0") return out = FolderKind::Current, state_.CurrentFolder;
  if (kind == "1") return out = FolderKind::Master, state_.MstDir;
  if (kind == "2") return out = FolderKind::ServerTemp, state_.TempDir;
  if (kind == "40") return out = FolderKind::ServerArchive, state_.TempLzhDir;
  if (kind == "3") return out = FolderKind::LocalTemp, local(state_.Temp2Dir);
  if (kind == "39") return out = FolderKind::LocalArchive, local(state_.Temp3LzhDir);
  return "";
}

int DbAdmin::DB_Attach(std::string_view dbName, std::string_view kind, platform::db::AttachCheck check) {
  refusal_.clear();
  FolderKind k{};
  const std::string folder = folderOf(kind, k);
  // An unknown kind ends without a message and with an empty refusal.
  if (folder.empty()) return -1;
  try {
    catalogue_.attach(dbName, k, folder, check);
    return 0;
  } catch (const std::exception& e) {
    // A file this user may not open says so, naming it: no repair gives the right.
    refusal_ = isNoRight(e) ? e.what() : "";
    prompt_.show({"", std::string(dbName) + "のアタッチに失敗しました" + (refusal_.empty() ? "" : "\n" + refusal_),
                  shell::PromptIcon::Critical});
    return -1;
  }
}

int DbAdmin::DB_Detach(std::string_view dbName, std::string_view kind, const platform::db::WaitHooks& hooks) {
  refusal_.clear();
  if (kind != "0" && kind != "1" && kind != "2") return -1;
  try {
    // Done before the detach, so that records left by ended processes are gone when it looks for
    // users of the database.
    catalogue_.removeStaleSessions(dbName);
    switch (catalogue_.detach(dbName, hooks)) {
      case platform::db::DetachResult::Detached:
      case platform::db::DetachResult::NotAttached: return 0;
      default: return -1;
    }
  } catch (const std::exception& e) {
    refusal_ = isNoRight(e) ? e.what() : "";
    return -1;
  }
}

std::vector<bool> DbAdmin::DB_DetachAll(const std::vector<std::string>& dbNames, const platform::db::WaitHooks& hooks) {
  // Starts with every name as not detached, which is also the right answer when detachAll throws.
  std::vector<bool> out(dbNames.size(), false);
  refusals_.assign(dbNames.size(), "");
  try {
    const std::vector<platform::db::DetachOutcome> outcomes = catalogue_.detachAll(dbNames, hooks);
    for (std::size_t i = 0; i < outcomes.size() && i < out.size(); ++i) {
      out[i] = outcomes[i].detached();
      if (outcomes[i].noRight) refusals_[i] = outcomes[i].error;
    }
  } catch (const std::exception& e) {
    // The rows' removal failed as a whole: nothing was detached.
    if (isNoRight(e)) refusals_.assign(dbNames.size(), e.what());
  }
  return out;
}

int DbAdmin::DB_Shrink(std::string_view dbName) {
  try {
    catalogue_.shrink(dbName);
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

void DbAdmin::Kill_SleepingProcs(std::string_view dbName) { catalogue_.removeStaleSessions(dbName); }

std::string DbAdmin::Find_MstFileName(std::string_view fileName) const {
  return catalogue_.root().findMasterFileName(fileName);
}

int DbAdmin::MDFDirChk(std::string_view fileName, std::string& folder) {
  // Guards the subtraction below, which would wrap round for a shorter name. "Q80_x.mdf" is looked
  // up as "Q80_x".
  if (fileName.size() < 4) return 0;
  const std::string_view dbName = fileName.substr(0, fileName.size() - 4);
  try {
    const auto entry = catalogue_.find(dbName);
    if (!entry) return 0;
    folder = withoutPathSep(entry->folder);
    return 1;
  } catch (const std::exception& e) {
    prompt_.dbError(e.what(), true);
    return 0;
  }
}

}  // namespace estimator::project
