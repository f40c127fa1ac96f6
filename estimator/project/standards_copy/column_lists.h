#pragma once
// The column lists of the standards copy, in copy order, each column with its conversion class.
//
// One-row standards tables (基礎基準, 柱基準, 梁基準, 梁基準２, 床基準, ボイド基準, 壁基準, 階段基準,
// 雑基準): the project holds one row, キー 1, made from the first master row of the chosen
// standard (計算基準); columns not in the list are left to the database, 計算基準 is never
// copied. Some tables end with an extra group of columns that a helper of its own copies (the
// corner, bottom-storey, haunch and floor-reinforcement anchorages).
//
// 梁基準２ converts its columns differently for a new project than for a change of standard.
#include <string>
#include <vector>

#include "estimator/project/standards_copy/conversions.h"
#include "estimator/shell/lookups/standards_copies.h"
#include "platform/db/connection.h"

namespace estimator::project::standards_copy {

// Which copy runs: a change of calculation standard, the same for a project with international
// rebar, or the copy of a new project.
enum class Entry { Change, ChangeInternational, NewProject };

struct CopyColumn {
  std::string name;
  Conv conv;
};

using ExtraColumns = std::vector<shell::lookups::ColumnAssignment> (*)(const platform::db::Rows::Row& master);

struct OneRowTable {
  std::string name;
  std::vector<CopyColumn> columns;
  ExtraColumns extra = nullptr;  // the table's closing group, set from the same master row
  int progressSteps = 0;         // units the progress bar rises while the row is filled
};

const OneRowTable& foundationStandards();  // 基礎基準
const OneRowTable& columnStandards();      // 柱基準
const OneRowTable& beamStandards();        // 梁基準
OneRowTable beamStandards2(Entry entry);   // 梁基準２, Copy_Hari2Tsuika's columns included
const OneRowTable& floorStandards();       // 床基準
const OneRowTable& voidSlabStandards();    // ボイド基準
const OneRowTable& wallStandards();        // 壁基準
const OneRowTable& stairStandards();       // 階段基準
const OneRowTable& miscStandards();        // 雑基準

// The 39 columns that later releases added to 梁基準２ (Copy_Hari2Tsuika), in copy order.
const std::vector<CopyColumn>& Copy_Hari2Tsuika();

// The per-diameter joint table 部位径別継手設定: 部位コード and 径 as stored, 継手タイプ a number.
inline constexpr const char* kJointTable = "部位径別継手設定";
const std::vector<CopyColumn>& jointColumns();

// The columns of the anchorage rules 物件概要４ / 定着 after the two codes: Ｓ１ to Ｓ４ (タイプ, 径倍,
// 長さ, かつ径倍, かつ長さ), then L1h径倍 to Lb径倍.
const std::vector<std::string>& anchorageRuleColumns();

// The 23 flag columns of 拾い入力画面選択 after キー, in the order of the screen keys 1 to 23.
const std::vector<std::string>& screenChoiceColumns();

}  // namespace estimator::project::standards_copy
