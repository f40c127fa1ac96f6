/*
 * Adds, renames and deletes folders that exist on the server as rows, each command working on the
 * tree the user sees and a node index in it. Since that tree may be stale, a command reads a fresh
 * one and finds the node again by its path before it asks the server to change anything. Refusals
 * and failures are shown through the prompt, and exceptions from the database end there too.
 * Renaming takes two calls: beforeLabelEdit decides whether editing may start, and afterLabelEdit
 * repeats the checks under a lock and then renames.
 */
#include "estimator/project/operations/server_folders.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "estimator/project/db_admin.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/project_list.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

// The processing number under which no project is being created; only another creation refuses
// it (HaitaCommon_TakeAgainst), not the master work that keeps a creation out.
constexpr int kCreatingProject = 2;

constexpr std::string_view kLostText = "選択フォルダは存在しません．削除または名前の変更をされています";

// "新しいフォルダ", else "新しいフォルダ(1)" … "(50)": the first name no child of the node has.
std::optional<std::string> freeFolderName(const FolderTree& tree, int parent, int after = -1) {
  // Names are compared by collation key, so a child whose spelling differs but has the same key
  // still counts as taken.
  std::vector<std::string> taken;
  for (int child : tree.children(parent)) taken.push_back(platform::text::collationKey(tree.text(child)));
  // The search starts one past after: -1 tries the bare name first, 0 starts at "(1)", 3 starts at
  // "(4)", and 50 finds nothing.
  for (int n = after + 1; n <= 50; ++n) {
    const std::string name = n == 0 ? "新しいフォルダ" : "新しいフォルダ(" + std::to_string(n) + ")";
    if (std::find(taken.begin(), taken.end(), platform::text::collationKey(name)) == taken.end()) return name;
  }
  return std::nullopt;
}

}  // namespace

ServerFolders::ServerFolders(OperationServices services) : s_(std::move(services)) {}

FolderTree ServerFolders::tree() {
  return serverFolderTree(s_.basicInfo, s_.catalogue, s_.state.DataDir, s_.server()->folders());
}

// Node numbers of the two trees are not interchangeable, so the match goes by full path. The
// number returned is valid in fresh only, and fresh is filled even when the answer is -1.
int ServerFolders::nowAt(const FolderTree& tree, int selected, FolderTree& fresh) {
  fresh = this->tree();
  const std::string path = tree.path(selected, 0);
  for (int i = 1; i <= fresh.count(); ++i)
    if (sameFolder(fresh.path(i, 0), path)) return i;
  return -1;
}

FolderOutcome ServerFolders::mnuFolderAdd(const FolderTree& tree, int selected) {
  if (tree.isRoot(selected) || !tree.valid(selected)) {
    s_.prompt.refuse("'Data' フォルダより下層にフォルダを作成して下さい");
    return {};
  }
  if (s_.prompt.show({"", "フォルダを作成します。よろしいですか？", PromptIcon::Question, PromptButtons::OkCancel}) !=
      PromptAnswer::Ok)
    return {};
  try {
    FolderTree fresh = FolderTree::read({});
    const int at = nowAt(tree, selected, fresh);
    // The folder has gone meanwhile. The parent is given as numbered in the caller's tree, not in
    // fresh.
    if (at < 0) return {tree.parent(selected), true};
    const std::unique_ptr<ServerProjects> server = s_.server();
    // Another user may take the name between the look and the creation: then the next one.
    for (std::optional<std::string> name = freeFolderName(fresh, at); name;) {
      // The name is appended directly, so this relies on path() ending in a separator.
      const ServerResult added = server->addFolder(fresh.path(at, 0) + *name);
      if (added.done()) return {selected, true};
      // Only a taken name is worth another try; any other failure would meet the next name as
      // well.
      if (added.end != ServerEnd::Taken) {
        s_.prompt.dbError(added.error, true);
        return {};
      }
      // fresh is not read again, so the search must go on past the name just refused. After
      // "新しいフォルダ(3)" the suffix is "(3)", stoi reads 3 from "3)", and the next candidate is "(4)";
      // after the bare name the suffix is empty and "(1)" follows.
      const std::string suffix = name->substr(std::string("新しいフォルダ").size());
      name = freeFolderName(fresh, at, suffix.empty() ? 0 : std::stoi(suffix.substr(1)));
    }
    // Reached when the bare name and "(1)" to "(50)" are all taken.
    s_.prompt.refuse("フォルダ作成に失敗しました．'新しいフォルダ' の名前を変更して下さい");
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
  }
  return {};
}

// Everything that can refuse the whole delete runs before the first project is removed: system
// folder, subfolders, use by others, unsettled placings and foreign databases. The folder itself
// goes last, once it is empty.
FolderOutcome ServerFolders::mnuFolderDelete(const FolderTree& tree, int selected) {
  if (!tree.valid(selected)) return {};
  if (tree.isSystem(selected)) {
    s_.prompt.refuse("システムフォルダは削除できません");
    return {};
  }
  const std::string folder = tree.path(selected, 0);
  const int parentIndex = tree.parent(selected);
  try {
    FolderTree fresh = FolderTree::read({});
    const int at = nowAt(tree, selected, fresh);
    if (at < 0) return {parentIndex, true};
    if (!fresh.children(at).empty()) {
      s_.prompt.refuse("サブフォルダが存在するため削除できません");
      return {};
    }
    DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
    ProjectFolders folders(s_.state, s_.basicInfo, admin, s_.prompt, s_.live);
    if (folders.FolderInUseCheck(folder)) return {};
    // A project a placing killed half-way set aside in the folder is no project of its own: its
    // name is checked first, as every project command checks the names it touches (the placing
    // taken back or finished), and another user's run still at work there refuses the delete.
    ConnectionState inFolder = s_.state;
    // Set on a copy, so that looking into this folder leaves the current folder of s_.state as it
    // was.
    inFolder.CurrentFolder = folder;
    for (const std::string& name :
         standingPlacings({inFolder, s_.catalogue, s_.basicInfo, s_.prompt, s_.live, s_.server, s_.keepAliveTicking}))
      if (const std::string refusal = settleNameAt(s_, name, folder); !refusal.empty()) {
        s_.prompt.refuse(refusal);
        return {};
      }
    if (s_.prompt.show({"", "フォルダを削除します。よろしいですか？", PromptIcon::Question, PromptButtons::OkCancel,
                        PromptAnswer::Cancel}) != PromptAnswer::Ok)
      return {};

    // The folder's projects: those registered in it and those catalogued in it.
    std::vector<std::string> names;
    // A project normally turns up in both the register and the catalogue; it must be removed only
    // once.
    auto add = [&](const std::string& name) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const RegisterRow& row : DataTbl_ReadFolder(s_.basicInfo, folder)) add(row.name);
    for (const platform::db::CatalogueEntry& e : s_.catalogue.entries()) {
      if (!sameFolder(e.folder, folder)) continue;
      // A name that is the bare prefix has no project name after it and counts as foreign. One
      // foreign database refuses the entire delete.
      if (e.kind != platform::db::FolderKind::Current || e.name.size() <= kDbPrefix.size() ||
          platform::text::asciiUpper(e.name.substr(0, kDbPrefix.size())) != platform::text::asciiUpper(kDbPrefix)) {
        s_.prompt.refuse("物件以外のファイルが存在するため削除できません");
        return {};
      }
      add(e.name.substr(kDbPrefix.size()));
    }
    bool removedAny = false;
    if (!names.empty()) {
      const PromptAnswer keep = s_.prompt.show({"確認", "フォルダ内の物件を退避しますか", PromptIcon::Question,
                                                PromptButtons::YesNoCancel, PromptAnswer::Yes});
      // Yes keeps the trash way. No needs a second confirmation before the removal is for good,
      // and any other answer ends the command with nothing removed.
      DeleteWay way = DeleteWay::Trash;
      if (keep == PromptAnswer::No) {
        if (s_.prompt.show({"確認", "フォルダ内の物件を全て削除してもよろしいですか\n（削除した物件は復元できなくなります）",
                            PromptIcon::Exclamation, PromptButtons::OkCancel, PromptAnswer::Cancel}) != PromptAnswer::Ok)
          return {};
        way = DeleteWay::Delete;
      } else if (keep != PromptAnswer::Yes) {
        return {};
      }
      ProjectDelete projects(s_);
      for (const std::string& name : names) {
        // The first failure stops the run without undoing earlier removals: if the third of five
        // fails, two are gone, the last two and the folder are untouched, and the outcome carries
        // true.
        if (!projects.removeFromFolder(name, folder, way)) return {0, removedAny};
        removedAny = true;
      }
    }
    const ServerResult removed = s_.server()->removeFolder(folder);
    if (!removed.done()) {
      s_.prompt.dbError("フォルダを削除できません。\n" + removed.error, true);
      return {0, removedAny};
    }
    return {parentIndex, true};
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
    return {};
  }
}

// Shows its own message before returning 1, so callers only have to stop. It runs before the edit
// and again under the lock.
int ServerFolders::renameRefusal(const FolderTree& tree, int selected) {
  if (tree.isSystem(selected) || !tree.valid(selected)) {
    s_.prompt.refuse("システムフォルダは名前の変更はできません");
    return 1;
  }
  // As on a server root, a folder takes a new name only while it is empty: a project registered
  // or catalogued in it (or any other database there) refuses the rename first.
  const std::string folder = tree.path(selected, 0);
  bool holdsDatabases = !DataTbl_ReadFolder(s_.basicInfo, folder).empty();
  for (const platform::db::CatalogueEntry& e : s_.catalogue.entries())
    if (sameFolder(e.folder, folder)) holdsDatabases = true;
  if (holdsDatabases) {
    s_.prompt.refuse("フォルダ内に物件が存在するため名前の変更はできません");
    return 1;
  }
  FolderTree fresh = FolderTree::read({});
  const int at = nowAt(tree, selected, fresh);
  // A folder no longer found is not refused here: beforeLabelEdit has tested for that already, and
  // in afterLabelEdit the server answers Missing.
  if (at >= 0 && !fresh.children(at).empty()) {
    s_.prompt.refuse("サブフォルダが存在するため名前の変更はできません");
    return 1;
  }
  return 0;
}

bool ServerFolders::beforeLabelEdit(const FolderTree& tree, int selected, FolderOutcome& out) {
  try {
    FolderTree fresh = FolderTree::read({});
    // System folders skip the lookup so that renameRefusal gives them their own message. out is
    // written only when the folder has vanished.
    if (!tree.isSystem(selected) && nowAt(tree, selected, fresh) < 0) {
      s_.prompt.refuse(std::string(kLostText));
      out = {tree.parent(selected), true};
      return false;
    }
    return renameRefusal(tree, selected) == 0;
  } catch (const std::exception& e) {
    s_.prompt.dbError(e.what(), true);
    return false;
  }
}

bool ServerFolders::afterLabelEdit(FolderTree& tree, int selected, std::string_view newText) {
  if (!tree.valid(selected) || tree.isSystem(selected)) return false;
  DbAdmin admin(s_.state, s_.catalogue, s_.prompt);
  ProjectFolders folders(s_.state, s_.basicInfo, admin, s_.prompt, s_.live);
  if (folders.FolderNameChk(newText) != 0) return false;
  const std::string from = tree.path(selected, 0);
  const std::string parent = tree.parentPath(selected, 0);
  const std::string to = parent + std::string(newText) + "\\";
  // No project is created in the folder while it takes the new name, and none of its projects
  // may be open elsewhere: their register rows would name the old folder again.
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  if (!locks.HaitaCommon_TakeAgainst(kCreatingProject, "", {kCreatingProject})) return false;
  ServerResult renamed;
  try {
    // Checked again because projects or subfolders may have arrived while the user was typing.
    // From here on each way out must release the lock: this return does so itself, and an
    // exception is caught and reaches the reset below.
    if (renameRefusal(tree, selected) != 0 || folders.FolderInUseCheck(from)) {
      locks.HaitaCommon_Reset();
      return false;
    }
    renamed = s_.server()->renameFolder(from, to);
  } catch (const std::exception& e) {
    // Kept as a result instead of shown at once, so that the lock is released before the user has
    // to answer the message.
    renamed = {ServerEnd::Failed, e.what()};
  }
  locks.HaitaCommon_Reset();
  switch (renamed.end) {
    case ServerEnd::Done: break;
    case ServerEnd::Taken: s_.prompt.refuse("フォルダ '" + std::string(newText) + "' は既に存在します"); return false;
    case ServerEnd::Missing: s_.prompt.refuse(std::string(kLostText)); return false;
    default: s_.prompt.dbError(renamed.error, true); return false;
  }
  // Only a finished rename gets here. The caller's tree is relabelled in place, without being read
  // again.
  s_.state.CurrentFolder = to;
  tree.setText(selected, std::string(newText));
  return true;
}

FolderOutcome deleteFolder(OperationServices services, const FolderTree& tree, int selected) {
  if (services.onServer()) return ServerFolders(std::move(services)).mnuFolderDelete(tree, selected);
  DbAdmin admin(services.state, services.catalogue, services.prompt);
  ProjectFolders folders(services.state, services.basicInfo, admin, services.prompt, services.live);
  // Capturing services by reference is sound because folders is used and destroyed before the
  // parameter goes out of scope.
  folders.checkName = [&services](const std::string& name, const std::string& folder) {
    return settleNameAt(services, name, folder);
  };
  return folders.mnuFolderDelete(tree, selected);
}

}  // namespace estimator::project::operations
