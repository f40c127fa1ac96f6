#pragma once
// Work beside the sets of the plan data root, which every user of the server shares. A copy
// builds its new set under "<set>.copying", a restore under "<set>.restoring" (the old set set
// aside at "<set>.replaced" while the new one takes its name), the output of a new set under
// "<set>.writing", the take-over of an older version's set under "<set>.taking-over", the rename
// of a set under "<new>.renaming"; each then takes the set's name whole. The work folder is
// filled through a handle of it as made and checked to be at its name still before it takes the
// set's name (platform/files/new_folder.h HeldFolder), so that another user who renames it away
// and puts a link in its place takes nothing and never has the link become the set. The work's
// owner record
// ("<work>.pid", platform/files/owner_record.h) is made before the work folder, only where
// nothing stood, and goes after everything of the work: a second run of the same work waits
// for the first, and a work whose owner was killed is settled by the next settling of the root
// on its computer (settlePlanDataRoot), before a user looks for the set.
//
// No chooser offers a work name, its record, or what a killed write of the record left; no new
// set takes such a name.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/new_folder.h"

namespace estimator::shell::plan_sets {

enum class SetWork { Copy, Restore, Output, TakeOver, Rename };

// ".copying", ".restoring", ".writing", ".taking-over", ".renaming".
std::string_view workEnd(SetWork kind);
inline constexpr std::string_view kSetAsideEnd = ".replaced";
inline constexpr std::string_view kOwnerRecordEnd = ".pid";
// A rename's note beside its work ("<new>.renaming.from").
inline constexpr std::string_view kRenameNoteEnd = ".from";

// Whether an entry of the root is a work folder, a set aside, a work's owner record or a
// rename's note or a temporary file of one, or the notice of a set's files being put in place ("<set>.swapping",
// platform/files/file_set.h), rather than a set; also the folder an earlier version's take-over built
// in (".<set>.takeover-<number>", without a record: never offered, and left where it is, as an
// earlier version's copy is).
bool isWorkEntryName(std::string_view name);

class SetWorkFolder {
 public:
  // Takes the work of the set: its stale work settled first, then the owner record made (the
  // work of another run at work: std::filesystem::filesystem_error with EEXIST naming the
  // work), then anything at the work name removed (an earlier version's, or a link someone
  // planted: never followed), then `step` called with "folder", then the work folder made where
  // nothing stood and held as made. Throws std::filesystem::filesystem_error; the record is gone
  // again then.
  SetWorkFolder(const std::filesystem::path& root, const std::string& set, SetWork kind,
                const std::function<void(std::string_view step)>& step = {});
  // Unless the work took the set's name, what it made taken back through the folder (never what
  // another user put at the work name; the set aside is the caller's to put back or remove), then
  // a rename's note, then the record.
  ~SetWorkFolder();
  SetWorkFolder(const SetWorkFolder&) = delete;
  SetWorkFolder& operator=(const SetWorkFolder&) = delete;

  // The work folder, to fill through.
  platform::files::HeldFolder& folder() { return *folder_; }
  const std::filesystem::path& path() const { return work_; }
  // The work folder renamed to the set's name `to` once its name is found to hold it still (else
  // std::filesystem::filesystem_error, ENOTDIR naming the work); the kill point
  // "plan_sets.work_placing" first.
  void place(const std::filesystem::path& to);
  // "<set>.replaced": where a restore sets the old set aside.
  std::filesystem::path setAside() const;

 private:
  std::filesystem::path root_, set_, work_, record_;
  std::unique_ptr<platform::files::HeldFolder> folder_;
};

// A rename of a set (source to the new name the work is of) builds the renamed set in its work
// folder from copies of the source's files, leaving the source as it is; just before the work
// takes the new name, the note "<new>.renaming.from" is made whole beside it, naming the source
// and the work folder (its device and file number); once the work took the name the source is
// finished (finishRename). A settling after a kill takes the work back while the work folder is
// still not placed (the source whole under its own name), and finishes the rename once it was
// (the set whole under the new one).
void noteRenameSource(SetWorkFolder& work, const std::string& source);
// The rest of a rename whose work took the new name: the source set aside under the work's name
// (out of every chooser at once), each of its files that the new set holds as it is removed and
// anything else in it (a file come since, a folder, a link) moved into the new set, then its folder
// removed; the folder goes back under its own name when something in it could not go, or was saved
// into since its copy was taken (kept there, not a failure). Throws
// std::filesystem::filesystem_error, once it did what it could, with the first failure.
void finishRename(const std::filesystem::path& root, const std::string& source, const std::string& target);

// Settles the plan data root for its users, as the project list settles its folder: every work
// whose owner ran on this computer and has ended taken back (a copy's, an output's or a
// take-over's work folder removed; a restore's old set put back where nothing took its name,
// else removed; a rename taken back or finished as above), what an earlier version's restore left settled the same way, the files of each
// set that a killed output or earthwork calculation was swapping finished as its record says,
// and what killed whole-file writes left removed. Another program's work at work is left alone.
// How many works and sets it settled. A missing root is nothing to settle.
//
// It reads the root's own names only, so that a read of the project list costs one listing of
// the root however many sets it holds, and none while the root is unchanged since a listing
// found nothing in it to settle (its file and last change the same; a root changed within the
// last few seconds is listed again each time): a set is looked into only where the notice
// beside it ("<set>.swapping") says a writer was putting its files in place. A set that a writer of an
// earlier version (which left no notice) was swapping is finished by its next writer and by its
// readers (settleForReading).
int settlePlanDataRoot(const std::filesystem::path& root);

}  // namespace estimator::shell::plan_sets
