#pragma once
// The slabs and footing slabs of the plan as take-off rows: one by one into 床１本拾い (footing
// slabs first, openings as deduction rows, the footings inside a footing slab on its rows) or,
// with floors to the data take-off, into 礎版拾い and スラブ拾い.
#include <array>
#include <string>
#include <vector>

#include "estimator/plan_link/import/import_run.h"
#include "estimator/plan_link/import/section_lookups.h"
#include "estimator/plan_link/import/take_off_rows.h"

namespace estimator::plan_link::import {

inline constexpr std::size_t kS7FieldCount = 47;
inline constexpr std::size_t kS8FieldCount = 25;
inline constexpr std::size_t kS9FieldCount = 31;
using S7Row = std::array<std::string, kS7FieldCount>;
using S8Row = std::array<std::string, kS8FieldCount>;
using S9Row = std::array<std::string, kS9FieldCount>;
const std::vector<FixedColumn>& s7Columns();
const std::vector<FixedColumn>& s8Columns();
const std::vector<FixedColumn>& s9Columns();

// The two anchorage switches of 計算情報 the edge codes follow (a switch counts when it is 1).
struct H22Flags {
  bool footingSlabBottom = false;  // Ｈ22礎版下定着フラグ床資料
  bool cantileverTop = false;      // Ｈ22片持スラブ上定着フラグ床資料
};
H22Flags Read_H22Flag(platform::db::Connection& conn);

template <class Row>
struct FloorResult {
  std::vector<Row> rows;  // up to a failing line
  std::string error;      // "13: …" when a line failed; the rows before it stand
};

// run.syoban, then run.yuka. A placed slab below the top of its beams adds deduction rows to
// run.za (the title "ｵｷｽﾗﾌﾞ ｺｳｼﾞｮ" once).
FloorResult<S7Row> Conv_CSV_S7(ImportRun& run, const FloorTypes& floors, const H22Flags& flags);
FloorResult<S8Row> Conv_CSV_S8(const ImportRun& run);
FloorResult<S9Row> Conv_CSV_S9(const ImportRun& run);

// ＩＤ is written blank on a row without a mark.
int Ins_S7(platform::db::Connection& conn, const std::vector<S7Row>& rows);
int Ins_S8(platform::db::Connection& conn, const std::vector<S8Row>& rows);
int Ins_S9(platform::db::Connection& conn, const std::vector<S9Row>& rows);

// The 集計部位 (or another column) of a slab mark's first row of 床一般リスト; one blank for a
// footing slab or a mark not listed.
std::string YukaList_Item(platform::db::Connection& conn, std::string_view bui, std::string_view mark, const char* column);

// The import driver's floor step.
void readFloors(ImportRun& run, shell::UserPrompt& prompt);
void importFloors(platform::db::Connection& conn, ImportRun& run, bool thickening, shell::UserPrompt& prompt);

}  // namespace estimator::plan_link::import
