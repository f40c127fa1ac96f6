#pragma once
// The project manager's folder commands on a server of the server engine, where a folder is a
// row the server keeps (ServerProjects::folders) or a folder its projects name, never a
// directory: add, rename and delete with the questions, refusals and messages of a folder
// server (ProjectFolders).
//
// Differences that come from the server: a folder that holds projects may take a new name, its
// projects' catalogue and register rows following in one transaction (refused while another
// user has one of them, and under processing number 2 so that no project is created in it
// meanwhile); a delete removes each project as the project delete does on the server (to its
// trash or for good), then forgets the folder, a project a placing killed half-way set aside there
// taken back or finished first (settleNameAt). A database of another kind than a project in the
// folder is the "not a project" refusal.
#include <string>
#include <string_view>

#include "estimator/project/operations/project_copy.h"
#include "estimator/project/project_folders.h"

namespace estimator::project::operations {

class ServerFolders {
 public:
  explicit ServerFolders(OperationServices services);

  // The tree of the server: the folders its projects name and those it keeps.
  FolderTree tree();

  FolderOutcome mnuFolderAdd(const FolderTree& tree, int selected);
  FolderOutcome mnuFolderDelete(const FolderTree& tree, int selected);
  bool beforeLabelEdit(const FolderTree& tree, int selected, FolderOutcome& out);
  bool afterLabelEdit(FolderTree& tree, int selected, std::string_view newText);

 private:
  // The selected folder as the server has it now: its node in a tree read again, or -1 when it
  // is no longer there.
  int nowAt(const FolderTree& tree, int selected, FolderTree& fresh);
  // 0 when the folder may take a new name, 1 after the refusal.
  int renameRefusal(const FolderTree& tree, int selected);

  OperationServices s_;
};

// フォルダ削除 of the selected folder, on a server of the server engine (ServerFolders) or on a
// server root (ProjectFolders, each project name of the folder checked first: settleNameAt).
FolderOutcome deleteFolder(OperationServices services, const FolderTree& tree, int selected);

}  // namespace estimator::project::operations
