#pragma once
// The beam spans of the plan as lines of 梁拾い: the spans sorted by storey, line number and
// position (ties in file order), every run of one storey and line number a line of a header
// row (Ｔ "T", the line's name, its span count and end sizes) and one row per span.
#include <array>
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/import/section_lookups.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kG9FieldCount = 86;
using G9Row = std::array<std::string, kG9FieldCount>;
// The columns of 梁拾い after キー, in the order of a G9Row.
const std::vector<FixedColumn>& g9Columns();

struct G9Result {
  std::vector<G9Row> rows;             // up to a failing span
  std::string error;                   // "13: …" when a span failed; the rows before it stand
  std::vector<std::string> longLines;  // "<storey> <line name>" of lines of 100 spans or more
};

// With thickening, spans with build-out faces and spans under a placed slab go to the build-out
// seams (thickeningBuilders()). run.floorBuildUp is emptied first.
G9Result Conv_CSV_G9(ImportRun& run, const FloorTypes& floors, bool thickening);

int Ins_G9(platform::db::Connection& conn, const std::vector<G9Row>& rows);

// The import driver's beam step.
void readBeams(ImportRun& run, shell::UserPrompt& prompt);
void importBeams(platform::db::Connection& conn, ImportRun& run, bool thickening, shell::UserPrompt& prompt);

}  // namespace estimator::plan_link::import
