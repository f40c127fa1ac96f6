#pragma once
// The compressed save of a project, of a plan data set, or of both (the save screen's modes 0,
// 1 and 2), without the screen.
//
// The screen's save dialog gives a path; checkSaveTitle turns it into the save's NAME and its
// path (the dialog asks again after a refusal). The project step copies the project's database
// under its write lock (the project stays attached and readable; nobody writes it meanwhile; on
// the server engine its schema exported) into
// the work folder as "Q80_" NAME ".mdf", packs it into "Q80_" NAME ".lzh", checks the archive
// through to its end and splits it into the chosen folder (".001" …). The plan-data step packs
// the set's ordinary files under their stored names (a name beginning with the set's name gets
// NAME in its place) into NAME ".lzh" and splits it (".F01" …), the set read as one whole set:
// what a killed output or earthwork calculation left in it finished first, and a set whose
// writer is still at work refused (platform/files/file_set.h settleForReading); one save of it
// whole and its own files alone (platform/files/set_reading.h readSetWhole: a link in it refused,
// named, each file packed from the file the reading opened, a save another save of the set came
// into packed again). Nothing is detached, so a failure
// never leaves the project off the server; the work files are removed however the step ends.
// The opener holds the project under processing number 103 from open to close.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
  // A refusal that ends the save (the screen stays open) instead of asking again.
  bool ends = false;
  std::filesystem::path path;
  std::string name;
};
SaveTitle checkSaveTitle(SaveMode mode, std::string_view chosenPath);

// "001" for a project save (modes 0 and 2), "F01" for plan data: the dialog's filter and check.
std::string saveExtension(SaveMode mode);

enum class SaveEnd { Saved, Stopped, Failed };

// A side file's colour: the number in decimal, a blank before it when it is not negative and one
// after it (" 255 ", "-1 ").
std::string sideFileColourText(std::int64_t colour);

// A database of the server copied whole into `copy` on this workstation: a file's copy made
// under its write lock (nobody writes it meanwhile; it stays attached), or on the server engine
// its schema exported. Throws with the cause.
void copyDatabase(operations::OperationServices& services, const std::string& db, const std::filesystem::path& source,
                  const std::filesystem::path& copy, std::chrono::milliseconds lockWait);  // Stopped: the user said no at a question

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

  // The ticked projects of CurrentFolder (the bulk save), each as "Q80_" + its name into
  // targetFolder with sideFiles and bulk set: refused, before the question, while any of them is
  // in use; each held under 103 for its own save only; the run stops at the first project whose
  // save fails (a user stop at a question of the split is none). Saved: every project passed.
  SaveEnd saveProjects(const std::vector<std::string>& projectNames, const std::filesystem::path& targetFolder);

  // The project's register values (management number, colour, remarks) go with the save as the
  // side files "Q80_" NAME ".001", ".002", ".003" (CP932, "Null" for none).
  bool sideFiles = false;
  // The bulk save's wording: failures name the project; no completion message per project.
  bool bulk = false;
  // The copy-progress window: told N + " 複写中" while project N's database is copied.
  CopyingNote onCopying;
  std::uint64_t partSize = kPartSize;
  FreeSpace freeSpace = freeSpaceOf;
  // How long the copy waits for another connection's write to end.
  std::chrono::milliseconds lockWait{20000};
  // The screen's status while the archive is cut into its parts (true, then false).
  std::function<void(bool writing)> onWriting;

 private:
  std::filesystem::path workFolder() const;
  operations::OperationServices s_;
  bool held_ = false;
};

}  // namespace estimator::project::archives
