#pragma once
// The restore of compressed project saves into the project manager's current folder, without
// the chooser: the saves of a folder listed, and the ticked ones restored in list order until
// one does not succeed.
//
// One save: its parts joined (only as far as the archive's own headers reach), extracted into
// the emptied local archive work folder (an incomplete or hostile archive refused before
// anything is written), its one "Q80_" database checked to be a project of the suite, the
// project checked free and held under 104 (one attached in another folder, or a register row of
// the name naming another folder, refused; one here asked about), copied under a temporary name
// into the current folder and placed as a copy is placed (an old project of the name set aside
// until the restored one is attached and registered), its register row written in one commit
// with the management number, colour and remarks of the save's side files. Any failure puts back
// what was there and empties the work folder. The end message follows a batch that restored a
// save.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/work_files.h"
#include "estimator/project/operations/project_copy.h"

namespace estimator::project::archives {

inline constexpr int kArchiveRestoreNumber = 104;
inline constexpr std::int32_t kWhite = 16777215;

// A first part in the chosen folder: its file name and date ("YYYY/MM/DD").
struct SaveEntry {
  std::string name;
  std::string date;
};

// Every "Q80_*001" file of the folder, newest first, then by name. Throws on a folder that
// cannot be listed (the chooser shows the error's text).
std::vector<SaveEntry> listSaves(const std::filesystem::path& folder);

// A side file's text (CP932, or UTF-8 where that is valid): its lines joined with CR LF; "Null"
// is no value (nullopt). Throws for bytes that are neither.
std::optional<std::string> sideFileText(const std::filesystem::path& file);
// The colour of a colour side file's text: a whole number, else white.
std::int32_t sideFileColour(const std::optional<std::string>& text);

// A save opened for its restore: its parts joined into the local work folder and extracted flat
// into the emptied local archive work folder, which is returned; nothing after the message
// ("処理に異常が発生しました。最初からやり直してください" with the cause, under `title`). The
// folder is emptied and the joined archive removed when `cleanUp` ends.
std::optional<std::filesystem::path> extractSave(const ConnectionState& state, shell::UserPrompt& prompt,
                                                 const std::filesystem::path& firstPart, PartPicture picture,
                                                 const std::string& title, RestoreWorkFolder& cleanUp);

struct RestoreSummary {
  std::vector<std::string> restored, failed;  // project names, or file names where none is known
};

class ProjectArchiveRestore {
 public:
  explicit ProjectArchiveRestore(operations::OperationServices services);

  // "読込" of the ticked first parts (file names in `folder`), in order; stops at the first save
  // that is not restored. Shows the end message when a save was restored.
  RestoreSummary restore(const std::filesystem::path& folder, const std::vector<std::string>& ticked);
  // The chooser's close: the user's lock row back to 0.
  void close();

  // The copy-progress window: told the project's name + " 複写中" from the copy into the
  // folder until the project is attached and registered (or the placing has failed).
  CopyingNote onCopying;
  operations::StepFailure failAt;

 private:
  enum class One { Restored, Declined, Failed };
  One restoreOne(const std::filesystem::path& firstPart, std::string& project);
  operations::OperationServices s_;
};

}  // namespace estimator::project::archives
