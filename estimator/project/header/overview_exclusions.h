#pragma once
// The productivity exclusions of page 3's materials: 歩掛対象外 of the 35 rebar grades, concrete
// strengths and formwork kinds (1: the element and storey comparisons leave the material out).
// Read and written by code, never by position; the save is one transaction.
#include <array>
#include <string>

#include "estimator/project/header/material_tables.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

struct ExclusionRow {
  std::string name;  // 変更名称, shown
  bool excluded = false;
  bool stored = false;  // the table has the row
};
using ExclusionList = std::array<ExclusionRow, kMaterialSlots>;  // slot n-1: code Num_Chr(n)
struct Exclusions {
  ExclusionList rebar, concrete, formwork;
};

Exclusions readExclusions(platform::db::Connection& project);
// The three lists' flags, by code; rows the tables lack are not made up.
void saveExclusions(platform::db::Connection& project, const Exclusions& exclusions);

}  // namespace estimator::project::header
