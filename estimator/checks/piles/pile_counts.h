#pragma once
// The error count of the pile take-off rows (Kui_ErrCount): each row of 杭拾い, or of the pile
// take-off screen's grid, checked against the pile names of 杭リスト. Old projects name their
// piles in 杭リスト.杭名, newer ones in 記号; the count reads whichever the project has.
// Database errors reach the caller.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::checks::piles {

struct PileRow {
  std::string name;             // 杭名
  std::string belowGround;      // ＧＬ下
  std::string foundationDepth;  // 基礎深さ
  std::string count;            // 本数
};

// The texts of the grid's cells (row, column), both from 1.
using GridCells = std::function<std::string(int row, int column)>;

// Kui_HiroiRead: from 杭拾い in key order (Null as ""), or, from the grid, columns 3-6, 7-10,
// 11-14 and 15-17 joined, an empty cell giving one blank.
std::vector<PileRow> Kui_HiroiRead(platform::db::Connection& project);
std::vector<PileRow> Kui_HiroiRead(const GridCells& cells, int rows);
// Kui_ListRead: the pile names of 杭リスト in key order, trailing blanks removed.
std::vector<std::string> Kui_ListRead(platform::db::Connection& project);
// Kui_NamePos: 1-based position of the first equal name, 0 when none.
int Kui_NamePos(const std::vector<std::string>& names, std::string_view name);
// Kui_HiroiChk: the count of findings of the rows. With any row, the pile take-off's rows of
// エラーリスト (区分 'P9') are emptied first.
long Kui_HiroiChk(platform::db::Connection& project, const std::vector<PileRow>& rows);
// Kui_ErrCount: source 0 reads the grid (cells, rows), any other source 杭拾い.
long Kui_ErrCount(platform::db::Connection& project, int source, const GridCells& cells = {}, int gridRows = 0);

}  // namespace estimator::checks::piles
