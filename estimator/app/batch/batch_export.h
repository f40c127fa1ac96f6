#pragma once
// The exports of vudadi-batch export, with no window: one report CSV (--csv N, the dialog's
// report number) of an open project into a file, the cost-estimating text file (--meridan 2|7,
// the version; --hand-sheet N adds the accounts of that sheet), every list table of the dump
// (--list) into <folder>/<project>(<table>).csv, or the project as a database file of version
// 3.0, 3.5 or 4.0 (--old-version 30|35|40) into <folder>/Q30_<name>.mdf …, as 外部入出力's
// Ver.3.0物件ﾃﾞｰﾀ出力 … writes it. Files are written beside and renamed, so a failed export leaves
// the old file as it was.
#include <filesystem>
#include <functional>
#include <string>

#include "estimator/shell/user_prompt.h"
#include "platform/db/catalogue.h"

namespace estimator::app::batch {

struct ExportRequest {
  enum class Kind { Csv, List, Excel, Meridan, OldVersion } kind = Kind::Csv;
  int number = 0;  // --csv: the report (0-27); --meridan: the version (2 or 7); --old-version: 30, 35 or 40
  std::filesystem::path out;  // the file; --list: the folder
  std::string project;        // the project's name (the dump's file names)
  int handSheet = 0;          // --meridan: the hand take-off sheet (1-20) whose earthwork accounts are added, 0 none
  std::string name = {};      // --old-version: the file's name after the prefix ("": the project's, as Frm_BKCNV proposes it)
  // --old-version: the version's empty template written to a new file (the root's, or the server's).
  std::function<void(int version, const std::filesystem::path& file)> writeTemplate = {};
};

// "written", "nothing-written" (no division to write: no file), "listed" (every table dumped) or
// "failed" (why on the prompt; for --list the other tables are written all the same).
std::string exportProject(platform::db::Connection& project, platform::db::Catalogue& catalogue, shell::UserPrompt& prompt,
                          const ExportRequest& request);

}  // namespace estimator::app::batch
