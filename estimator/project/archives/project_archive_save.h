#pragma once
// The compressed save of a project, of a plan data set, or of both (the save screen's modes 0,
// 1 and 2), without the screen.
//
// The screen's save dialog gives a path; checkSaveTitle turns it into the save's NAME and its
// path (the dialog asks again after a refusal). The project step copies the project's database
// under its write lock (the project stays attached and readable; nobody writes it meanwhile) into
// the work folder as "Q80_" NAME ".mdf", packs it into "Q80_" NAME ".lzh", checks the archive
// through to its end and splits it into the chosen folder (".001" …). The plan-data step packs
// the set's ordinary files under their stored names (a name beginning with the set's name gets
// NAME in its place) into NAME ".lzh" and splits it (".F01" …). Nothing is detached, so a failure
// never leaves the project off the server; the work files are removed however the step ends.
// The opener holds the project under processing number 103 from open to close.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/operations/project_copy.h"

namespace estimator::project::archives {

inline constexpr int kArchiveSaveNumber = 103;
inline constexpr std::uint64_t kPartSize = 140'000'000;

enum class SaveMode { Project = 0, PlanData = 1, Both = 2 };

// The save dialog's chosen path, checked: Nothing (no path, or only the extension: nothing is
// saved), Refused (message to show, the dialog asks again) or Ok with the path P ("Q80_" before
// the title, the extension appended when none was typed) and NAME (the typed title less its
// extension). Apostrophes are dropped.
struct SaveTitle {
  enum class Outcome { Nothing, Refused, Ok } outcome = Outcome::Nothing;
  std::string message;
  std::filesystem::path path;
  std::string name;
};
SaveTitle checkSaveTitle(SaveMode mode, std::string_view chosenPath);

// "001" for a project save (modes 0 and 2), "F01" for plan data: the dialog's filter and check.
std::string saveExtension(SaveMode mode);

enum class SaveEnd { Saved, Stopped, Failed };  // Stopped: the user said no at a question

class ProjectArchiveSave {
 public:
  explicit ProjectArchiveSave(operations::OperationServices services);

  // Before the screen opens (modes 0 and 2): false after the refusal when another user has the
  // project; else it is held under 103 until close.
  bool open(std::string_view projectName);
  void close();

  // The project `projectName` of CurrentFolder saved as "Q80_" + name into targetFolder.
  SaveEnd saveProject(std::string_view projectName, const std::filesystem::path& targetFolder, const std::string& name);
  // The plan data set `setName` (its folder setFolder) saved as name into targetFolder.
  SaveEnd savePlanData(std::string_view setName, const std::filesystem::path& setFolder,
                       const std::filesystem::path& targetFolder, const std::string& name);

  std::uint64_t partSize = kPartSize;
  FreeSpace freeSpace = freeSpaceOf;
  // How long the copy waits for another connection's write to end.
  std::chrono::milliseconds lockWait{20000};

 private:
  std::filesystem::path workFolder() const;
  operations::OperationServices s_;
  bool held_ = false;
};

}  // namespace estimator::project::archives
