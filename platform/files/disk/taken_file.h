#pragma once
// A file of a shared folder that a run acts on once its record names it (by its identity,
// file_identity.h): each removal, move or copy first takes what stands at the name off it, by a
// rename of the run's own to a work name that never replaces, and only then looks at it, on the
// entry itself there (no link followed). So another user's file or link put at the name after
// the record is never what the step removes, moves or copies: it was taken off the name, looked
// at where no other run acts, and given its name back. A link is taken as the link, never what it
// names. What a run killed while it held a file at a work name left there goes back to its name
// (returnTakenFiles), and the run's record settles from there as before the step.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::files::disk {

// The work name a run takes a file under beside it: "<file>.<process>-<computer>-<n>.taken~"
// (workNameOf), so that what a killed run left is known for its run's.
std::filesystem::path takenName(const std::filesystem::path& file);
// The name a file at such a work name was taken from ("" for any other name).
std::string takenFrom(std::string_view fileName);
// The same, only where the run that took it may have ended (one of this computer that has, or one
// of another computer, whose end cannot be told here): "" for a run of this computer still at work.
std::string leftTakenFrom(std::string_view fileName);

class TakenFile {
 public:
  enum class End {
    Taken,  // the entry of the identity, at the work name now
    Gone,   // nothing stood at the name
    Other,  // something else stood there: back under its name (or, where the name was taken again
            // meanwhile, left at the work name for returnTakenFiles: keptAside)
  };
  // What stands at `file` taken: looked at first (nothing there: Gone; another entry: Other, left
  // as it is), then renamed to a work name of the run's own (takenName) only where nothing stands
  // there (renameNoReplaceAt) and looked at again there, the entry itself: Taken where it is the
  // one of that identity (sameFile), else given its name back at once by a rename that never
  // replaces (Other). The fault point "taken_file.taking" comes between the first look and the
  // rename, "taken_file.taken" after the rename. Throws std::filesystem::filesystem_error naming
  // the file when it cannot be renamed.
  TakenFile(std::filesystem::path file, std::string_view identity);
  // Still taken (neither removed, moved nor kept): back under its name, never replacing.
  ~TakenFile();
  TakenFile(const TakenFile&) = delete;
  TakenFile& operator=(const TakenFile&) = delete;

  End end() const { return end_; }
  // Taken, and not yet removed, moved, kept or put back.
  bool held() const { return end_ == End::Taken && !done_; }
  // The entry taken is a link (taken as the link itself).
  bool isLink() const { return link_; }
  // Other, and what the rename took could not go back under its name (something took the name
  // again meanwhile): it waits at the work name until returnTakenFiles finds the name free.
  bool keptAside() const { return keptAside_; }
  // The name it was taken from, and the work name it is held at.
  const std::filesystem::path& file() const { return file_; }
  const std::filesystem::path& at() const { return work_; }

  // Removed at its work name: 0, or the system's code (it stays taken then).
  int remove();
  // Renamed from its work name to `to` (a project set aside under the name its record gives it, a
  // file moved into the trash): over what stands there (replace) or only where nothing does; 0,
  // or the system's code (EXDEV across file systems, EEXIST: it stays taken then).
  int moveTo(const std::filesystem::path& to, bool replace);
  // Back under its name, never replacing: 0, or the system's code (it stays taken then).
  int putBack();

 private:
  std::filesystem::path file_, work_;
  End end_ = End::Gone;
  bool link_ = false, done_ = false, keptAside_ = false;
};

// What runs killed while they held files at work names of folder left there: each file taken from
// one of `names` (every name when empty) back under the name it was taken from, never replacing
// (a name taken again since keeps what stands there, and the file its work name). Only those of
// runs of this computer that have ended; with anyComputer those of any computer too (for a
// settling that holds the name such a run held, which tells it that run has ended), but never one
// of a run of this computer still at work. How many went back. Nothing is thrown.
int returnTakenFiles(const std::filesystem::path& folder, const std::vector<std::string>& names = {},
                     bool anyComputer = false);

}  // namespace platform::files::disk
