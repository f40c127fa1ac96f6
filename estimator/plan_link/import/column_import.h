#pragma once
// The columns of the plan as rows of 柱拾い: the columns of one plan position become one line,
// a header row carrying the grid names followed by one row per storey in storey order.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kColumnFields = 101;
inline constexpr std::size_t kC9FieldCount = 25;
using C9Row = std::array<std::string, kC9FieldCount>;
const std::vector<FixedColumn>& c9Columns();

// A field that must be a whole number and is not: names the field, the mark and the storey.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What a converter gives: its rows up to a failing line, and "13: …" when a line failed (the
// rows before it stand).
template <typename Row>
struct Converted {
  std::vector<Row> rows;
  std::string error;
};
using C9Result = Converted<C9Row>;

// The column input of the set ("<set>_柱.CSV"); a missing file is told and gives none.
std::vector<TextRecord> Read_CSV_Hashira(const ImportRun& run, shell::UserPrompt& prompt);

C9Result Conv_CSV_C9(ImportRun& run, bool thickening);

int Ins_C9(platform::db::Connection& conn, const std::vector<C9Row>& rows);

}  // namespace estimator::plan_link::import
