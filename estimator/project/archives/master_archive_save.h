#pragma once
// The compressed save of the company's masters (the master save screen's work, without the
// screen): the chosen master databases copied, each under its write lock (nothing is detached, so
// no user loses a master and a failure leaves none off the server), into the work folder, packed
// into NAME ".LZH", read back through to its end and split into NAME ".101" … The save holds
// processing number 214 from open to close.
#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/archives/project_archive_save.h"

namespace estimator::project::archives {

inline constexpr int kMasterSaveNumber = 214;
inline constexpr std::string_view kDefaultMasterSaveName = "TZPMST";

// The masters offered, in their order (database names): not the error definitions, the basic
// information or the empty project.
const std::array<std::string_view, 12>& savedMasters();

// The save dialog's path for a master save: Nothing, Refused (message; the dialog asks again; a
// name that still holds a period once ".mdf" is cut ends the save instead) or Ok with the path (".101" appended when no extension was typed) and NAME in upper case (a name
// holding ".mdf" cut before its first "."; "TZPMST" for an empty one).
SaveTitle checkMasterTitle(std::string_view chosenPath);

class MasterArchiveSave {
 public:
  explicit MasterArchiveSave(operations::OperationServices services);

  // Before the screen opens: false after the refusal when a conflicting activity runs.
  bool open();
  void close();

  // The masters (database names of savedMasters) saved as name into targetFolder.
  SaveEnd save(const std::vector<std::string>& masters, const std::filesystem::path& targetFolder, const std::string& name);

  std::uint64_t partSize = kPartSize;
  FreeSpace freeSpace = freeSpaceOf;
  std::chrono::milliseconds lockWait{20000};
  // The copy-progress window: told each master's database name as it is copied.
  CopyingNote onCopying;
  // Told true while the parts are written, false after: the screen's "書込み中".
  std::function<void(bool writing)> onWriting;
  // Whether the last save failed while copying the masters (the screen stays open then).
  bool failedCopying() const { return failedCopying_; }

 private:
  operations::OperationServices s_;
  bool held_ = false;
  bool failedCopying_ = false;
};

}  // namespace estimator::project::archives
