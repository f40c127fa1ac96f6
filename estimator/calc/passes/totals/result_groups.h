#pragma once
// The groups that the eight material totals and the structure-ratio totals take from a result
// table (計算 or 外構計算), gathered by one read of it: each total used to read the whole table
// and have the database group it, six reads of 計算 a run. The read hands the rows with a
// non-zero quantity, one at a time on the embedded engine and grouped by every key of every
// total on the server (which sends groups faster than rows); the program then groups them for
// each total as its own query grouped them (GroupedSums, folded_groups.h).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::calc::passes::totals {

using GroupRows = std::vector<std::vector<platform::db::Value>>;

// A material total: its quantity column of the result table and its keys (result-table column →
// column of 部位階別集計).
struct MaterialPass {
  const char* quantity;
  std::vector<std::pair<const char*, const char*>> keys;
};

// The eight material totals in the order they are written: concrete, formwork, rebar, gas
// pressure welds, welding, wire mesh, mechanical joints, welded joints.
const std::vector<MaterialPass>& materialPasses();

struct ResultGroups {
  // For each material total (materialPasses() order): rows (躯体区分コード, PC区分コード,
  // 部位コード, 階コード, 部材コード, keys…, sum, first row) of the rows with a non-zero quantity
  // and コンクリート識別 0, ordered by the keys (texts under the collation), the rest and the first
  // row, the groups that fold alike merged.
  std::vector<GroupRows> material;
  // For the structure-ratio totals: concrete and formwork rows (躯体区分コード, PC区分コード,
  // PC区分コードサブ, 部位コード, 階コード, 部材コード, 構造土間フラグ, 階コード元, sum, first row)
  // ordered by 躯体区分コード, 部位コード, 構造土間フラグ, 階コード, 部材コード, PC区分コード,
  // PC区分コードサブ, 階コード元; rebar rows with 材種コード and 鉄筋径 after 部材コード, ordered
  // likewise with 材種コード (under the collation) and 鉄筋径 before 階コード元, then the first
  // row, the groups that fold alike merged.
  GroupRows ratioConcrete, ratioFormwork, ratioRebar;
};

struct ResultReads {
  bool material = false, ratio = false;
};

// One read of `table` for what `wanted` names.
ResultGroups readResultGroups(platform::db::Connection& db, const std::string& table, const ResultReads& wanted);

// The building's structure-ratio groups, read with its material totals by the building call of a
// run and taken by the exterior call of the same run (the run's steps share one of these): the
// totals then read 計算 once a run. The run writes nothing to it between the two calls.
struct RatioHandOver {
  std::optional<ResultGroups> building;
};

}  // namespace estimator::calc::passes::totals
