#pragma once
// The miscellaneous lines typed on the plan's members ("雑入力.CSV" of the set) as rows of 雑拾いＡ
// (division "Z9"), after every row there, the run's build-out rows included.
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"

namespace estimator::plan_link::import {

inline constexpr const char* kMiscInputFile = "雑入力.CSV";
inline constexpr std::size_t kMiscFields = 34;

struct ZatsuResult {
  int written = 0;
  std::vector<int> badLines;  // 1-based, blank lines counted
};

// A line that is short of fields, or whose storey cannot be told, is skipped and named in one
// message with the others; the good lines are all written. A missing file is told.
ZatsuResult Ins_ZatsuCSV(platform::db::Connection& conn, ImportRun& run, shell::UserPrompt& prompt);

}  // namespace estimator::plan_link::import
