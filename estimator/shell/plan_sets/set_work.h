#pragma once
// Work beside the sets of the plan data root, which every user of the server shares. A copy
// builds its new set under "<set>.copying", a restore under "<set>.restoring" (the old set set
// aside at "<set>.replaced" while the new one takes its name), the output of a new set under
// "<set>.writing", the take-over of an older version's set under "<set>.taking-over"; each then
// takes the set's name whole. The rename of a set moves the set's folder itself to "<new>.renaming",
// renames its files there and gives it the new name. The work folder is filled through a handle of
// it as made and checked at its name before it takes the set's name and at the set's name after
// (platform/files/new_folder.h HeldFolder), so that another user who renames it away and puts a
// link in its place takes nothing and never has the link become the set.
//
// The work's owner record ("<work>.pid", the process and the computer as
// platform/files/owner_record.h writes them, then a line naming the folder the work acts on: its
// identity, platform/files/file_identity.h, which tells it by its inode and birth whatever device
// number another mount gives it, or "-" until the folder is made; the version before wrote its
// device and file number, read as its identity without a birth) is made before the work folder, only
// where nothing stood, and goes after everything of the work: a second run of the same work waits
// for the first, and a work whose owner was killed is settled by the next settling of the root on
// its computer (settlePlanDataRoot), before a user looks for the set. The settling acts on the
// folder the record names alone. A record of an earlier version (the owner's two lines alone) is
// settled as that version settled it.
//
// Anything at a work name that holds no record of such work is somebody's: an earlier version let
// a set take such a name (a restore of a save "A.renaming.F01", a take-over of a folder so named).
// No work removes it: the work is refused, naming it, and the set is offered and renamed like any
// other. No chooser offers a work at work, its record, or what a killed write of the record left;
// no new set takes a work name.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/new_folder.h"

namespace estimator::shell::plan_sets {

enum class SetWork { Copy, Restore, Output, TakeOver, Rename };

// ".copying", ".restoring", ".writing", ".taking-over", ".renaming".
std::string_view workEnd(SetWork kind);
inline constexpr std::string_view kSetAsideEnd = ".replaced";
inline constexpr std::string_view kOwnerRecordEnd = ".pid";
// A rename's note beside its work ("<new>.renaming.from").
inline constexpr std::string_view kRenameNoteEnd = ".from";

// Whether a name is one of the work beside the sets: a work folder's or a set aside's, a work's
// owner record, a rename's note or a temporary file of one, or the notice of a set's files being
// put in place ("<set>.swapping", platform/files/file_set.h); also the folder an earlier version's
// take-over built in (".<set>.takeover-<number>", without a record: never offered, and left where
// it is, as an earlier version's copy is). No new set takes such a name.
bool isWorkEntryName(std::string_view name);
// Whether an entry of the root is work beside the sets rather than a set: anything but a folder at
// the name of a file of the work (a record, a note, a notice, a temporary file), an earlier
// version's take-over folder, and a folder at a work name (or a restore's set aside) while the
// owner record of that work stands beside it. Such a folder without a record, and a folder at a
// work file's name, is somebody's set, offered like any other.
bool isWorkEntry(const std::filesystem::path& root, std::string_view name);

// A work refused or stopped, in the user's words: what is in the way, what another user did.
class SetWorkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A rename refused because a writer began putting files into the set (platform/files/file_set.h)
// before the set left its name, or a save of one of the files it renames is at work in it (its
// temporary file there, platform/files/whole_file.h): the set is back under it as it was.
class SetBeingWritten : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SetWorkFolder {
 public:
  // Takes the work of the set (a copy, a restore, an output or a take-over): its stale work
  // settled first, then the owner record made (another run's record there: SetWorkError saying
  // the set is being made; anything else there: SetWorkError naming it), then anything at the work
  // name (or at a restore's set aside) refused as somebody's (SetWorkError naming it; nothing of it
  // removed), then `step` called with "folder", then the work folder made where nothing stood and
  // held as made, and the record made to name it. Throws; the record is gone again then.
  SetWorkFolder(const std::filesystem::path& root, const std::string& set, SetWork kind,
                const std::function<void(std::string_view step)>& step = {});
  // Unless the work took the set's name, what it made taken back through the folder (never what
  // another user put at the work name; the set aside is the caller's to put back or remove), then
  // the record.
  ~SetWorkFolder();
  SetWorkFolder(const SetWorkFolder&) = delete;
  SetWorkFolder& operator=(const SetWorkFolder&) = delete;

  // The work folder, to fill through.
  platform::files::HeldFolder& folder() { return *folder_; }
  const std::filesystem::path& path() const { return work_; }
  // The work folder renamed to the set's name `to` (HeldFolder::placeAt; the kill point
  // "plan_sets.work_placing" first): the work folder found not at its name, or something else
  // placed in its stead, is SetWorkError saying so (what was placed taken back); a name taken
  // meanwhile, std::filesystem::filesystem_error (EEXIST) naming it.
  void place(const std::filesystem::path& to);
  // "<set>.replaced": where a restore sets the old set aside.
  std::filesystem::path setAside() const;
  // The record kept when the work goes: a restore's old set that could not go back under its
  // name (another set took it meanwhile) waits with it for the settling of the root, which puts
  // it back once the name is free (this process's own settlings too, as they settle an ended
  // owner's work); without it, the set aside would be taken for one whose new set was placed, and
  // removed.
  void keepRecord() { keepRecord_ = true; }

 private:
  std::filesystem::path root_, work_, record_;
  std::string set_;
  bool keepRecord_ = false;
  std::unique_ptr<platform::files::HeldFolder> folder_;
};

// The rename of the set `source` to `target` (both checked by the caller, the source taken as one
// whole set): the source's folder held as it stands, the owner record of "<target>.renaming" made
// naming it, anything else at that work name refused as somebody's, `step` called with "folder";
// the note "<target>.renaming.from" made whole, naming the folder and the source; the folder itself
// renamed to the work name (one rename, which keeps its owner, rights, links and a writer's open
// files, and takes it out of every chooser and every save by the set's name); its files renamed
// after the new name through the folder itself (the note names each first, and every other entry
// of the set, which keeps its name); `step` called with
// "place"; the folder given the new name, checked there; the note and the record removed. A save
// begun into the set before it left its name (its swap record there), or a save at work of a file
// it renames (its temporary file there, its writer not ended), puts the set back and throws
// SetBeingWritten; two entries that would take one name, or any failure, put the set back under
// its own name as it was (its files' names too) and throw, saying so where it could not be put
// back. A kill is settled forward from the note, where it is the rename's own (it names the folder
// the record names; anything else at its name is left as it stands): the set in the work name is
// finished and placed (or put back where the new name was taken meanwhile, or a writer's swap
// record is in it); a folder there that is not the one noted (a root copied, every folder with a
// new identity) is the set where it holds exactly the names the note lists, and finished so; else
// the note and the record stay, and the settling says where the set is, as does a rename to the
// same new name, which that set refuses (SetWorkError). A set
// at the work name itself is refused (renameAtWorkNameText); what stands at the record's or the
// note's name is said as another user's work at work, or named as somebody's (SetWorkError).
void renameSet(const std::filesystem::path& root, const std::string& source, const std::string& target,
               const std::function<void(std::string_view step)>& step = {});

// What refuses the rename of a set that stands at the work name of its new name ("新.renaming" to
// 新, a name an earlier version let a set take): renamed there, it would keep the name its users
// save into while its files are renamed. It is renamed to another name first.
std::string renameAtWorkNameText(const std::string& source, const std::string& target);

// Settles the plan data root for its users, as the project list settles its folder: every work
// whose owner ran on this computer and has ended (or whose record this process kept when the work
// ended, SetWorkFolder::keepRecord) settled (a copy's, an output's or a take-over's
// work folder removed; a restore's old set put back where its new one was not placed, else
// removed; a rename finished as above), an old set an earlier version's restore set aside (no
// record) back under its set's name where that is free (nothing else without a record removed),
// the files of each set that a killed output or earthwork calculation was swapping finished as
// its record says, and what killed whole-file writes left removed. Another program's work at
// work is left alone. Each record is claimed before it is acted on (platform/files/owner_record.h
// RecordClaim): a work another settling of this computer is settling at the same time is left to
// it. How many works and sets it settled; `left`, when given, gets what the list says of a work it
// left as it is (a rename's set in the work name that it could not tell for the rename's, and
// where it is). A missing root is nothing to settle.
//
// It reads the root's own names only, so that a read of the project list costs one listing of
// the root however many sets it holds, and none while the root is unchanged since a listing
// found nothing in it to settle (its file and last change the same; a root changed within the
// last few seconds is listed again each time): a set is looked into only where the notice
// beside it ("<set>.swapping") says a writer was putting its files in place. A set that a writer of an
// earlier version (which left no notice) was swapping is finished by its next writer and by its
// readers (settleForReading).
int settlePlanDataRoot(const std::filesystem::path& root, std::vector<std::string>* left = nullptr);

}  // namespace estimator::shell::plan_sets
