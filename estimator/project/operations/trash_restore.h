#pragma once
// The trash folder of the server: restoring a project from it (name_master_list) and deleting
// projects from it for good (dlgTrashDelete).
//
// The restore holds processing number 106 while its chooser is open, and before it touches a
// project checks it free and holds it in one step. The trash file is copied (flushed) under a
// temporary name into CurrentFolder and then placed as a copy is placed (ProjectCopy::placeCopy:
// an attached project of the name in this folder set aside until the restored one is attached
// and registered); only then are the trash files removed. A project of the name attached in
// another folder, or a register row of the name naming another folder, is refused.
#include <string>
#include <vector>

#include "estimator/project/operations/project_copy.h"

namespace estimator::project::operations {

inline constexpr int kRestoreNumber = 106;
inline constexpr int kTrashDeleteNumber = 107;

// The projects in the trash, newest first, then by name (the trash file's date): one for each
// "Q80_*.mdf", its prefix and extension in any letter case (older versions' and other systems'
// spelling), on a server of the server engine its set-aside schemas. A trash folder not made yet
// holds none. Throws what kept the trash from being read (a folder that is there but cannot be
// listed, a server that does not answer): the dialogs say it.
std::vector<TrashEntry> readTrash(const OperationServices& services);

class TrashRestore {
 public:
  explicit TrashRestore(OperationServices services);

  // mnu_bt: false after the refusal when a conflicting activity runs.
  bool open();
  // "選択": true when restored ("復元終了" shown).
  bool restore(const std::string& name);
  // Whether the last restore was refused because somebody has the project (the chooser stays
  // open for another choice then; after any other end it closes).
  bool refusedInUse() const { return refusedInUse_; }
  void close();
  const OperationServices& services() const { return s_; }

  StepFailure failAt;

 private:
  // The same on a server of the server engine: the trashed schema back under its name.
  bool restoreOnServer(const std::string& name);
  // The project checked free and held, and its name checked as every command checks the names it
  // touches (before the trash is looked at: a removal into it killed half-way is finished first).
  bool hold(const std::string& db);
  // A project of the name in this folder asked about (overwrite), one in another folder refused.
  // trashFile: the trash copy, dated in the question (none on the server engine).
  bool ask(const std::string& db, bool& overwrite, const std::filesystem::path& trashFile);
  OperationServices s_;
  bool refusedInUse_ = false;
};

// dlgTrashDelete's delete of the ticked rows, as the list read them: every trash file of each, in
// any spelling that lists it, where it is still the copy the row listed (TrashEntry::files,
// TrashEntry::copy). Where another user changed what stands at its names since (trashed a later
// project of the name, put a file there), nothing of it is removed and the user is told to read
// the list again. False when any could not be deleted (the others still are). The summary
// message is shown.
bool deleteFromTrash(OperationServices services, const std::vector<TrashEntry>& rows);

}  // namespace estimator::project::operations
