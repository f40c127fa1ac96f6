#pragma once
// The exports of vudadi-batch export, with no window: one report CSV (--csv N, the dialog's
// report number) of an open project into a file, the cost-estimating text file (--meridan 2|7,
// the version; --hand-sheet N adds the accounts of that sheet), or every list table of the dump (--list) into <folder>/<project>(<table>).csv. Files are written beside and renamed, so a failed export
// leaves the old file as it was.
#include <filesystem>
#include <string>

#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"

namespace estimator::app::batch {

struct ExportRequest {
  enum class Kind { Csv, List, Excel, Meridan } kind = Kind::Csv;
  int number = 0;  // --csv: the report (0-27); --meridan: the version (2 or 7)
  std::filesystem::path out;  // the file; --list: the folder
  std::string project;        // the project's name (the dump's file names)
  int handSheet = 0;          // --meridan: the hand take-off sheet (1-20) whose earthwork accounts are added, 0 none
};

// "written", "nothing-written" (no division to write: no file), "listed" (every table dumped) or
// "failed" (why on the prompt; for --list the other tables are written all the same).
std::string exportProject(platform::db::Connection& project, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt,
                          const ExportRequest& request);

}  // namespace estimator::app::batch
