#pragma once
// The stairs and parapets of the plan as rows of 階段拾い and パラペット拾い. A stair gives one
// to four rows, its k-th flight beside its k-th landing; a parapet gives one row with every bar
// column left blank for the estimator.
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kStairFields = 54;
inline constexpr std::size_t kParapetFields = 18;
using TakeOffRow = std::vector<std::string>;
const std::vector<FixedColumn>& x9Columns();
const std::vector<FixedColumn>& r9Columns();

// "<set>_階段.CSV" and "<set>_ﾊﾟﾗﾍﾟｯﾄ.CSV"; a missing file is told and gives none.
std::vector<TextRecord> Read_CSV_Kaidan(const ImportRun& run, shell::UserPrompt& prompt);
std::vector<TextRecord> Read_CSV_Parapet(const ImportRun& run, shell::UserPrompt& prompt);

std::vector<TakeOffRow> Conv_CSV_X9(const ImportRun& run);
std::vector<TakeOffRow> Conv_CSV_R9(const ImportRun& run);

// A row after a stair's first carries no ID or division.
int Ins_X9(platform::db::Connection& conn, std::vector<TakeOffRow> rows);
int Ins_R9(platform::db::Connection& conn, const std::vector<TakeOffRow>& rows);

}  // namespace estimator::plan_link::import
