/*
 * Fills a new project's name tables from the names master. Each list is read in the master's code
 * order, and for most of them the row's position, not the master's code, decides the project's
 * code. No function here opens a transaction, so a caller that wants all lists or none must hold
 * one around the calls.
 */
#include "estimator/project/header/material_tables.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/codes.h"

namespace estimator::project::header {

using platform::db::Connection;
using platform::db::Rows;
using platform::db::val;

namespace {

// Only a shortage throws; surplus rows pass and the callers ignore them. Callers check before
// their first insert into the table concerned, so a short list adds no partial set there.
void requireRows(const Rows& rows, std::size_t needed, const char* table) {
  if (rows.size() < needed)
    throw MasterListShort("名称マスターの「" + std::string(table) + "」には " + std::to_string(needed) + " 行が必要です（" +
                          std::to_string(rows.size()) + " 行しかありません）。");
}

}  // namespace

void writeNewMaterialLists(Connection& project, Connection& names) {
  // Caps the optional lists: 40 master rows fill 35 slots, 20 rows fill 20, and an empty master
  // list inserts nothing without an error.
  const auto slots = [](const Rows& rows) { return std::min<std::size_t>(rows.size(), kMaterialSlots); };

  const Rows rebar = names.query("SELECT 標準名称, 変更名称, 鉄筋区分 FROM 鉄筋名称 ORDER BY 材種コード");
  // Coding by position closes gaps in the master's codes: the tenth row becomes "A" whatever its
  // own code was.
  for (std::size_t i = 0; i < slots(rebar); ++i)
    project.exec(
        "INSERT INTO 物件概要３鉄筋 (材種コード, 標準名称, 変更名称, 鉄筋区分, ロス率, 選択区分, 歩掛対象外) VALUES (?, ?, ?, ?, 0, 0, 0)",
        {val(shell::lookups::Num_Chr(int(i) + 1)), rebar[i]["標準名称"], rebar[i]["変更名称"], rebar[i]["鉄筋区分"]});

  const Rows concrete = names.query("SELECT 標準名称, 変更名称, 軽量 FROM コンクリート名称 ORDER BY コンクリート強度");
  for (std::size_t i = 0; i < slots(concrete); ++i)
    project.exec(
        "INSERT INTO 物件概要３コンクリート (コンクリート強度, 標準名称, 変更名称, 軽量, 選択区分, 歩掛対象外) VALUES (?, ?, ?, ?, 0, 0)",
        {val(shell::lookups::Num_Chr(int(i) + 1)), concrete[i]["標準名称"], concrete[i]["変更名称"], concrete[i]["軽量"]});

  const Rows formwork = names.query("SELECT 標準名称, 変更名称 FROM 型枠名称 ORDER BY 型枠種別");
  for (std::size_t i = 0; i < slots(formwork); ++i)
    project.exec("INSERT INTO 物件概要３型枠 (型枠種別, 標準名称, 変更名称, 選択区分, 歩掛対象外) VALUES (?, ?, ?, 0, 0)",
                 {val(shell::lookups::Num_Chr(int(i) + 1)), formwork[i]["標準名称"], formwork[i]["変更名称"]});

  const Rows welding = names.query("SELECT 標準名称, 変更名称 FROM 溶接名称 ORDER BY 溶接コード");
  requireRows(welding, 4, "溶接名称");
  // No_Alpha counts from 0 here, while Num_Chr above is given positions from 1.
  for (int i = 0; i < 4; ++i)
    project.exec("INSERT INTO 物件概要３溶接 (溶接コード, 標準名称, 変更名称, 選択区分) VALUES (?, ?, ?, 1)",
                 {val(shell::No_Alpha(i)), welding[std::size_t(i)]["標準名称"], welding[std::size_t(i)]["変更名称"]});

  const Rows wire = names.query("SELECT 標準名称, 変更名称 FROM ワイヤー名称 ORDER BY ワイヤーコード");
  requireRows(wire, 6, "ワイヤー名称");
  for (int i = 0; i < 6; ++i)
    project.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 標準名称, 変更名称, 選択区分) VALUES (?, ?, ?, 1)",
                 {val(i + 1), wire[std::size_t(i)]["標準名称"], wire[std::size_t(i)]["変更名称"]});

  writeNewExteriorNames(project, names);
}

void writeNewExteriorNames(Connection& project, Connection& names) {
  // The master's names are the list: a template brought up from an older layout holds the
  // upgrade's placeholder names under the same codes.
  project.exec("DELETE FROM 物件概要３外構");
  // Unlike the lists above, the master's own codes are kept, so gaps in them carry over to the
  // project.
  for (const auto r : names.query("SELECT 外構コード, 名称 FROM 外構名称 ORDER BY 外構コード"))
    project.exec("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (?, ?)", {r["外構コード"], r["名称"]});
}

void writeNewStructureDivisions(Connection& project, Connection& names) {
  constexpr int kDivisions = 99;
  const Rows rows = names.query("SELECT 躯体区分コード, 名称 FROM 躯体区分名称 ORDER BY 躯体区分コード");
  const char* insert =
      "INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (?, ?, 1, 1, ?)";
  // An empty master is a valid case and must be handled before the count check, which would refuse
  // it. The single row is selected, so the project still has a division to work with.
  if (rows.empty()) {
    project.exec(insert, {val(1), platform::db::Null{}, val(1)});
    return;
  }
  requireRows(rows, kDivisions, "躯体区分名称");
  // Row index is code minus 1, so code 12 takes the twelfth name. Area and volume start at 1
  // because totals are divided by them.
  for (int code = 1; code <= kDivisions; ++code)
    project.exec(insert, {val(code), rows[std::size_t(code - 1)]["名称"], val(code == 1 ? 1 : 0)});
}

void writeNewElementNames(Connection& project, Connection& names) {
  constexpr std::size_t kElements = 15;
  const Rows rows = names.query("SELECT * FROM 部位名称 ORDER BY 部位コード");
  requireRows(rows, kElements, "部位名称");
  for (std::size_t i = 0; i < kElements; ++i)
    project.exec("INSERT INTO 部位名称 (部位コード, 部位文字, 標準名称, 変更名称, SEQ, 垂直水平指示) VALUES (?, ?, ?, ?, ?, ?)",
                 {rows[i]["部位コード"], rows[i]["部位文字"], rows[i]["標準名称"], rows[i]["変更名称"], rows[i]["SEQ"],
                  rows[i]["垂直水平指示"]});
}

}  // namespace estimator::project::header
