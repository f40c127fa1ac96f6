#pragma once
// The plan data import: the chosen elements' result files turned into take-off rows in a fixed
// order, all of it (the rows cleared before and every row appended) in one transaction, so a
// failed import leaves the project as it was.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

// Element flags: eight "1"/"0" in this order.
enum ImportFlag : int { kFlagKiso = 1, kFlagHashira, kFlagHari, kFlagYuka, kFlagKabe, kFlagKaidan, kFlagParapet, kFlagMashiuchi };

struct ImportElement {
  int flag;
  const char* status;
  int progress;                      // after the element, 0: none
  std::vector<const char*> files;    // the result files it needs
  // Reads the element's files into the run before anything is cleared; throws ResultFileError.
  void (*read)(ImportRun&, shell::UserPrompt&);
  // Converts what was read and appends the rows, inside the import's transaction.
  void (*run)(platform::db::Connection&, ImportRun&, bool thickening, shell::UserPrompt&);
};
const std::vector<ImportElement>& importElements();

class ImportProgress {
 public:
  virtual ~ImportProgress() = default;
  virtual void status(const std::string& text) = 0;
  virtual void progress(int value) = 0;
};

struct ImportRequest {
  std::filesystem::path setFolder;
  std::string setName;
  std::string flags = "00000000";
  // The rows of the elements to be imported that go first (clear all or keep the protected
  // ones); run inside the import's transaction with the flags that will be imported.
  std::function<void(platform::db::Connection&, const std::string& flags)> clearRows;
};

struct ImportOutcome {
  bool done = false;  // committed
  std::string flags;  // what was imported
};

bool flagOn(const std::string& flags, int flag);

// "<set>_柱.CSV" and the like, for the ticked elements whose files are missing.
std::vector<std::string> missingResultFiles(const std::filesystem::path& setFolder, const std::string& setName, const std::string& flags);

// Reads the set whole: what a killed writer of the set left finished first, a set whose writer is
// still at work, or with a link in it, refused (told, nothing changed; platform/files/
// set_reading.h); one save of the set read whole, an import another save came into as it read
// rolled back and made again, what it would have said not said. A set that is not there is read
// as one without files. Asks
// before anything is changed when result files are missing (Cancel: nothing done); an
// element whose file cannot be read is told and keeps its rows; a database error rolls every
// change back and is told.
ImportOutcome CadData_In(platform::db::Connection& conn, const ImportRequest& request, shell::UserPrompt& prompt,
                         ImportProgress& progress);

}  // namespace estimator::plan_link::import
