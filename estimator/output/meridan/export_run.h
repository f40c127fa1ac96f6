#pragma once
// The cost-estimating text file of a project: the header, then the building's material totals
// (部材別集計) and, when asked, the exterior works' (外構部材別集計) as headings and items, the
// accounts of a hand take-off sheet after the building's works (of the first division). With two
// or more selected divisions each division heads its own branch (four levels); else the building
// is the first level (three). The file is written beside and renamed: a failed export leaves an
// old file as it was.
#include <filesystem>
#include <string>

#include "estimator/output/meridan/quantities.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::output::meridan {

struct ExportOptions {
  Version version = Version::V7;
  bool exterior = true;      // the exterior works' totals too
  bool stockLengths = false; // the building's totals from 部材別集計定尺 (made by rebuildStockTotals)
  bool withLoss = true;      // rebar: 所要数量 (ロス込み), else 数量 (ＮＥＴ)
  int formworkRounding = 0;  // 0 .. 6
  int meshRounding = 0;
  // V7 account codes (V2 has fixed ones)
  std::string buildingCode = "20", concreteCode = "0040", formworkCode = "0050", rebarCode = "0060";
  // The hand take-off sheet (1-20) whose earthwork accounts follow the building's works, 0 none.
  int handSheet = 0;
};

struct ExportOutcome {
  bool written = false;
  bool refused = false;  // a check stopped it before any file: the totals asked for are missing
  std::string message;   // why it failed
};

// The refusal of a project without the building's totals when no exterior works are asked for
// (empty: the export may go on). Asked before anything is rebuilt from those totals.
std::string buildingTotalsRefusal(platform::db::Connection& project, bool exterior);

// The file name of a version: MRSTDW2.TXT or MRSTDW7.TXT.
std::string meridanFileName(Version v);

// Messages of the passes (an empty pass, a row of an unknown kind) go to prompt; the run goes on.
// Without building totals the exterior works are written in the building's place (their sections
// numbered from 1), or, without exterior works asked for, the export is refused; exterior works
// asked for without their totals refuse it too (nothing written, the missing totals named).
// An error on the way is said to prompt under the error title; the outcome then says the file failed.
ExportOutcome writeMeridanFile(platform::db::Connection& project, const ExportOptions& options, const std::filesystem::path& path,
                               shell::UserPrompt& prompt);

}  // namespace estimator::output::meridan
