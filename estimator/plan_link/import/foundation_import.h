#pragma once
// The footings of the plan as rows of 基礎拾い: isolated footings first, equal ones merged into
// one row that counts them (255 at most a row), then one row per continuous footing with its
// end types and its centre length corrected at the ends.
#include <array>
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kB9FieldCount = 33;
using B9Row = std::array<std::string, kB9FieldCount>;
// The columns of 基礎拾い after キー, in the order of a B9Row.
const std::vector<FixedColumn>& b9Columns();

// Appends the isolated footings of run.kiso to rows.
void Conv_CSV_B9(const ImportRun& run, std::vector<B9Row>& rows);
// Appends the continuous footings of run.renzokuKiso; a centre length over 99999 is told
// ("基礎長ｵｰﾊﾞｰﾌﾛｰ") and left blank, and the conversion goes on.
void Conv_CSV_B9Renzoku(const ImportRun& run, std::vector<B9Row>& rows, shell::UserPrompt& prompt);

// The import driver's foundation step: both files read before anything is cleared, then both
// conversions and one append.
void readFoundations(ImportRun& run, shell::UserPrompt& prompt);
void importFoundations(platform::db::Connection& conn, ImportRun& run, bool thickening, shell::UserPrompt& prompt);

// 躯体区分 "1" or blank is written as two blanks, the plain division.
int Ins_B9(platform::db::Connection& conn, const std::vector<B9Row>& rows);

}  // namespace estimator::plan_link::import
