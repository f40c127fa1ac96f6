#pragma once
// The project folders of a server: the folder tree below DATA that the project manager shows,
// the path of a tree node, the rule for where projects may go, and the three folder commands
// (create, rename, delete).
//
// The tree is rebuilt whole from the disk: node 1 the share folder "DID8SVRC", node 2 its
// child "VIZ0", node 3 "DATA", then every folder below DATA, depth-first, so the indexes are
// given in depth-first order. A node's path is the texts from node 1 down to it, joined by "\",
// relative to the server root: form 0 with a trailing "\" (the form stored as 物件フォルダ and
// CurrentFolder), form 1 without.
//
// Folder delete: each project name of the folder checked first (checkName), then per project
// database of the folder (held under 102 meanwhile):
//   [its record beside the data file] attached here --detach--> detached
//     --register row removed--> unregistered --files moved to the trash (or deleted)--> gone
//     from the folder [the record removed]
// A removal killed half-way is finished into the trash or deleted (its register row gone) or
// put back from that record by the project list's reading of the folder
// (operations::settleKilledPlacings), acting only on the data file the record names. The project
// deletes' removals keep the same record; a record of another run standing at the name refuses
// the project's removal, and a removal removes only its own record.
// A step that fails undoes the steps before it (files moved back, register row written back,
// database attached again) and says so; if an undo itself fails, the message names the project
// and the repair that brings it back (the data-list check for the register, the project repair
// for the attachment); a data file that could not be brought back from the trash stays there,
// unregistered, for the restore from the trash. A database file of the folder whose name is attached from another folder
// belongs to that folder's project: it is not detached and that project's register row stays.
// What an unfinished creation left ("Q80_x.new", its journal, "Q80_x.mdf.copying") goes with the
// folder where no live run builds under its name (another user's lock row naming the project
// refuses the delete before its question), under processing number 2 held with that name so that
// no creation, copy or restore starts on it meanwhile, and only the file the check saw there.
//
// Folder rename takes processing number 2 for the moment of the rename and looks at the folder
// again (still there, still empty, new name free), so no project created while the name was
// typed is carried off to a folder its catalogue entry does not name.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/db_admin.h"
#include "estimator/project/project_register.h"
#include "estimator/project/session_liveness.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/files/new_folder.h"

namespace estimator::project {

inline constexpr int kShareNode = 1;
inline constexpr int kEditionNode = 2;
inline constexpr int kDataNode = 3;

class FolderTree {
 public:
  // FolderTreeRead's nodes: the three fixed ones and the folders below dataFolder (the native
  // path of ServerRoot + DataDir). A folder whose fourth character from the end is a full stop
  // is passed over without asking the file system (it reads as a file name with a three-letter
  // extension); so are links. Siblings come in name order.
  static FolderTree read(const std::filesystem::path& dataFolder);

  int count() const { return static_cast<int>(nodes_.size()); }
  bool valid(int index) const { return index >= 1 && index <= count(); }
  const std::string& text(int index) const;
  int parent(int index) const;  // 0 for node 1
  std::vector<int> children(int index) const;

  // TreeNodePath: form 0 with a trailing "\", form 1 without. "" for an invalid index.
  std::string path(int index, int form = 0) const;
  // TreeParentPath: the path of the node's parent ("" for node 1).
  std::string parentPath(int index, int form = 0) const;
  // TreeNodeFind: the first node whose form-0 path equals the folder; -1 when none does.
  int find(std::string_view folder) const;

  // The share node and "VIZ0", which projects may not be put in.
  bool isRoot(int index) const { return index == kShareNode || index == kEditionNode; }
  // Those two and "DATA", which cannot be renamed or deleted.
  bool isSystem(int index) const { return index >= kShareNode && index <= kDataNode; }

  // A rename changes the node in place.
  void setText(int index, std::string text);
  // A node added below parent as its last child (the folder creation's new node before the
  // rebuild, for callers that keep the tree); returns its index.
  int add(int parent, std::string text);

 private:
  struct Node {
    std::string text;
    int parent;
  };
  void addBelow(const std::filesystem::path& folder, int parent);
  std::vector<Node> nodes_;  // nodes_[i] is node i + 1
};

// What the screen does after a folder command.
struct FolderOutcome {
  int rebuildAt = 0;        // FolderTreeRead with this node selected; 0: keep the tree
  bool rereadList = false;  // BukkenListRead
};

// "新しいフォルダ", else "新しいフォルダ(1)" … "(50)": the first name that is free below parent;
// nothing when all are taken.
std::optional<std::string> newFolderName(const std::filesystem::path& parent);

// FolderNameChk's refusals: the characters \ / : ; , * ? " < > | _, spaces of either width, and a
// control character (tab, line feed, DEL, U+0085 ...) or a byte that is no UTF-8, which no folder
// of the shared root takes as typed, and the names "." and "..", which name no folder of its own.
enum class FolderNameProblem { None, Character, Space, Control, Dots };
FolderNameProblem folderNameProblem(std::string_view name);

// A folder of projects held open (platform::files::HeldFolder) for a removal's steps, opened from
// DATA down one name at a time without following a link (DATA itself as the root's setup placed
// it): a link another user puts at the folder's name, or at a name above it, is never followed.
// Throws std::filesystem::filesystem_error (ENOTDIR where a link or no folder stands at a name).
std::unique_ptr<platform::files::HeldFolder> holdProjectFolder(const ConnectionState& state, const std::string& folder);

class ProjectFolders {
 public:
  // basicInfo: the project manager's connection to ＲＣ基本情報; live: whether another user still
  // works (Sessions_Liveness of the server), so that the lock rows of a user whose program has
  // ended neither refuse nor mark a folder in use. Empty: every row counts.
  ProjectFolders(ConnectionState& state, platform::db::Connection& basicInfo, DbAdmin& admin, shell::UserPrompt& prompt,
                 SessionLiveness live = {})
      : state_(state), conn_(basicInfo), admin_(admin), prompt_(prompt), live_(std::move(live)) {}

  // The target-folder rule of new project, move, bulk delete and restore: false (after the
  // message) for a root node.
  bool targetFolderRule(const FolderTree& tree, int selected);

  // mnuFolderAdd.
  FolderOutcome mnuFolderAdd(const FolderTree& tree, int selected);
  // mnuFolderDelete.
  FolderOutcome mnuFolderDelete(const FolderTree& tree, int selected);
  // The check every project command makes of each name it touches before its first step
  // (operations::settleNameAt, which this library does not reach): what runs killed half-way left
  // at the name settled, the refusal when another user's run is still at work there ("" when
  // none is). The folder delete asks it of each project name of the folder (its data files and
  // the records beside them) before its question. None: nothing is asked.
  std::function<std::string(const std::string& name, const std::string& folder)> checkName;

  // BeforeLabelEdit: false cancels the edit (out tells what to rebuild when the folder was found
  // missing).
  bool beforeLabelEdit(const FolderTree& tree, int selected, FolderOutcome& out);
  // AfterLabelEdit: false cancels (the node keeps its old text); true after the folder was
  // renamed, CurrentFolder set to the new path and the node given the new text.
  bool afterLabelEdit(FolderTree& tree, int selected, std::string_view newText);

  // 1 refuses renaming the selected folder (after the message), 0 allows it.
  int FolderRenameCheck(const FolderTree& tree, int selected);
  // True when the selected folder no longer exists on disk.
  bool FolderLostChk(const FolderTree& tree, int selected) const;
  // 1 (after its message) when the name is refused, 0 when it may be used.
  int FolderNameChk(std::string_view name);
  // True (after the message) when a project registered in the folder is in the shared lock
  // table, or when the lock table cannot be read.
  bool FolderInUseCheck(std::string_view folder);

  // One project database of a folder, detached, unregistered and moved to the trash (or
  // deleted), in the order and with the undo described at the top of this file; false after its
  // message. The project deletes of the project manager run through it as the folder delete does;
  // a refused detach says detachFailed (empty: the folder delete's text naming the project).
  // detachWait: how long the detach waits for another user's connection to end. Its steps go
  // through the folder held (held, or holdProjectFolder's), and each takes only the files its
  // record names (listProjectFiles, then deleteListedFiles or moveListedFiles).
  bool removeProject(const std::string& dbName, const std::string& folder, bool toTrash,
                     std::string_view detachFailed = {}, const platform::db::WaitHooks& detachWait = {},
                     const platform::files::HeldFolder* held = nullptr);

  // What the project deletes say when a project's detach is refused.
  static constexpr std::string_view kDeleteDetachFailed = "削除に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください";

  // Several projects of one folder removed as one batch, in removeProject's order with each
  // step done for the whole batch before the next: the trash folder checked, then inside one
  // transaction of the register every project held (hold), their records written (as
  // removeProject's, flushed together), the held ones detached together, their register rows
  // removed, one commit; then their files. So a batch writes the register
  // and the catalogue once each, however many projects it has. hold(dbName) runs inside that
  // transaction for each project in turn: "" when the project is now held, else the refusal and
  // the project is skipped. A project whose step fails is left (or put back) as it was and its
  // message shown; a failed commit puts the whole batch back. detachWait: how long a detach
  // waits for another user's connection (the register stays locked meanwhile).
  struct BatchRemoval {
    std::vector<std::string> removed;  // project names
    std::vector<std::string> inUse;    // name and refusal
    std::vector<std::string> failed;
  };
  BatchRemoval removeProjects(const std::vector<std::string>& names, const std::string& folder, bool toTrash,
                              const std::function<std::string(const std::string& dbName)>& hold,
                              const platform::db::WaitHooks& detachWait,
                              const std::function<bool(std::string_view step)>& failAt = {});

 private:
  std::filesystem::path nativeOf(std::string_view folder) const { return state_.serverPath(folder); }
  // The register row of a project whose removal failed, written back as it was; false when the
  // register refused it.
  bool putRowBack(const std::string& name, const RegisterRow& row, const std::string& folder);

  ConnectionState& state_;
  platform::db::Connection& conn_;
  DbAdmin& admin_;
  shell::UserPrompt& prompt_;
  SessionLiveness live_;
};

}  // namespace estimator::project
