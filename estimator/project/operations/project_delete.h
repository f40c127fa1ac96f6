#pragma once
// Deleting projects of the project manager: one project (Frm_DELETE) or several of a folder
// (Frm_DELETE2), to the trash or for good.
//
// Each project is checked free and held under processing number 102 in one step before it is
// touched; the delete itself runs as the folder delete does (ProjectFolders::removeProject): the
// trash folder checked first, then detach, register row removed, files moved or deleted, every
// failure undoing the steps before it. The bulk delete runs these steps as one batch
// (ProjectFolders::removeProjects): inside one transaction of the register every ticked project
// is checked and held in turn, those held are detached together and their register rows
// removed, one commit; then their files go. Projects another user has are skipped, those that
// fail are left as they were, and both are listed when the run ends. Each removal keeps its
// record beside the data file until its own project's removal is whole, from which the project
// list's settling finishes or puts back a removal killed half-way; the delete of one project
// settles the name's record first, and another user's run still at work on the name refuses it.
// On the server engine the register row goes in the catalogue's commit of the drop or the trash.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/operations/project_copy.h"

namespace estimator::project::operations {

inline constexpr int kDeleteNumber = 102;

enum class DeleteWay { Trash = 1, Delete = 2 };

// How the OK of Frm_DELETE ended.
enum class DeleteEnd {
  Declined,  // the question was answered No: nothing happened, the dialog stays
  Failed,    // the delete failed (its message shown, what it had done undone): the dialog closes
  Deleted,
};

struct BulkDeleteResult {
  std::vector<std::string> deleted;
  std::vector<std::string> inUse;   // skipped: another user holds them
  std::vector<std::string> failed;  // tried, left as they were (their message was shown)
};

class ProjectDelete {
 public:
  explicit ProjectDelete(OperationServices services);

  // Opening Frm_DELETE (mnu_bd): false after the refusal when the project is in use.
  bool open(std::string_view name);
  // OK of Frm_DELETE: the question, then the delete in CurrentFolder.
  DeleteEnd run(std::string_view name, DeleteWay way);
  // The dialog's unload.
  void close();

  // OK of Frm_DELETE2 after its question: the ticked projects of CurrentFolder, in order.
  // The summary of skipped and failed projects is shown when there are any.
  BulkDeleteResult bulk(const std::vector<std::string>& ticked, DeleteWay way);

  // One project of folder on a server of the server engine, held under processing number 102
  // while it goes (the folder delete's step): false after the refusal or the failure's message.
  bool removeFromFolder(const std::string& name, const std::string& folder, DeleteWay way);

  // How long the bulk delete waits for another user's connection to a ticked project to end
  // (the register is locked meanwhile, so briefly); a project still open then is not deleted.
  std::chrono::milliseconds detachWait{1000};
  // How long the delete of one project waits for another user's connection to it to end.
  std::chrono::milliseconds openWait{20000};
  // A test's way of making a step of the bulk delete fail: "detach <name>", "unregister <name>",
  // "commit", "files <name>".
  StepFailure failAt;

 private:
  bool removeOne(const std::string& name, DeleteWay way);
  // The same on a server of the server engine: the schema dropped or set aside in the trash; a
  // refused drop says detachFailed (empty: the folder delete's text naming the project).
  bool removeOnServer(const std::string& name, DeleteWay way, const std::string& folder,
                      std::string_view detachFailed = {});

  OperationServices s_;
};

}  // namespace estimator::project::operations
