#pragma once
// The plan data sets of a server: one folder per set below the plan data root (ServerRoot +
// CadDir), its files carrying the set's name. Copy, rename and delete work on files only.
//
// A set's name is one folder name inside the root: ".", "..", and any name holding a path
// separator are refused for the source as for the new name, so no command reaches outside the
// root or takes the root itself; nor does a new name of the work beside the sets (set_work.h). A
// copy is built in its work folder ("<new>.copying", with its owner record) and renamed into
// place when complete, so a copy that fails or is killed half-way leaves no half set under the
// new name, and what a killed one left is settled with the root (settlePlanDataRoot); the work
// folder is made only where nothing stands, so a link another user planted at its name fails the
// copy and is never written through. A rename moves the set's folder itself (set_work.h
// renameSet). The source is copied or renamed as one whole set: what a
// killed output or calculation left in it is finished first (platform/files/file_set.h
// settleForReading), and a set whose writer is still at work is refused. A copy reads the source
// as one save of it whole and its own files alone (platform/files/set_reading.h readSetWhole): a
// link in it refuses the copy, named, each file is copied from the file the reading opened, and a
// copy another save came into as it was made is made again. A rename reads no file: a link in
// the set goes with it as a link.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/user_prompt.h"

namespace estimator::shell::plan_sets {

enum class SetMode { Copy = 1, Rename = 2 };

enum class SetField { None, Source, Target };

struct SetOutcome {
  bool done = false;
  SetField focus = SetField::None;  // where the dialog puts the focus after a refusal
  bool keepOpen = false;            // a refusal: the dialog stays open
};

class PlanDataSets {
 public:
  PlanDataSets(std::filesystem::path root, shell::UserPrompt& prompt) : root_(std::move(root)), prompt_(prompt) {}

  // The sets: the folders of the root but the work beside them (set_work.h isWorkEntry), in name
  // order.
  std::vector<std::string> names() const;
  // Whether a name can name a set: not empty, not "." or "..", no path separator.
  static bool validSetName(std::string_view name);

  // Husezu_CopyRename. The work folder is filled through a handle of it as made and checked at
  // its name before it takes the new one and at the new one after (set_work.h), so a link another
  // user puts in its place is never written through nor becomes the set. A rename gives the set's
  // folder itself the new name through its work name (set_work.h renameSet): a rename that fails
  // or is killed leaves the set whole under one name or the other once the root is settled. Two
  // entries of the source that would take one name refuse either before anything is done (setRenames).
  SetOutcome copyRename(SetMode mode, std::string_view source, std::string_view target);
  // The delete after the chooser: the question, then the set's files and folder.
  bool remove(std::string_view name);

  // For tests: called at the named steps of a copy ("copy_folder" before its work folder is
  // made, "copy_place" before the copy takes the new name) and of a rename ("rename_folder" before
  // the set leaves its name, "rename_place" before it takes the new one); true fails the step. Each step is also the kill point "plan_sets.<step>"
  // (platform/faults).
  std::function<bool(std::string_view step)> failAt;

 private:
  std::filesystem::path root_;
  shell::UserPrompt& prompt_;
};

// The rename of one file of a copied or renamed set ("" when it keeps its name): a file of the
// listed kinds beginning with source + "_" takes target + its part from the last "_" on; the
// three files source + ".ini", ".dav", ".qpu" take target's name.
std::string renamedSetFile(std::string_view fileName, std::string_view source, std::string_view target);

// An entry of a set as a copy or a rename takes it: a file (a link to one too), a folder itself, or
// anything else.
struct SetEntry {
  std::string name;
  bool file = false, folder = false;
};
// What a copy (of the files alone) or a rename of the set's entries to target renames: each file of
// the set's own to its name after target (renamedSetFile), the temporary files of whole-file writes
// at work left as they are. Two entries that would take one name are refused: the entry keeping
// that name named under `to` (std::filesystem::filesystem_error: EISDIR for a folder, EEXIST
// otherwise), or where none keeps it, the files that would take it (SetWorkError naming them).
std::vector<std::pair<std::string, std::string>> setRenames(std::vector<SetEntry> entries, std::string_view source,
                                                            std::string_view target, SetMode mode,
                                                            const std::filesystem::path& to);

}  // namespace estimator::shell::plan_sets
