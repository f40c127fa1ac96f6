#pragma once
// The general floor list 床一般リスト (sheet code S1/S2): one mark a table row, two lines of 136
// one-character cells on the sheet. Line S1: 部位, 記号, the storey range, concrete, ＳＷＥ,
// 床種別 with かかり代 and 減厚分, the top bars of the six bar positions (short and long side;
// end, middle, column strip), the centre spans, 短辺数, supporting and width-stop bars, the
// short side's haunch, 端部範囲, 集計部位, ＳＥＱ (133-136). Line S2: 厚 and 厚２, formwork,
// 片持指示, mesh, オムニア厚, the bottom bars, the clear spans, 長辺数, the cantilever bars, the
// long side's haunch, 構造土間, 記号印刷; its cells 3, 12-15, 19-20, 89, 93-96, 128-130 and 132
// are black and locked (96 still holds 片持梁巾指示, which the cursor passes over).
//
// The codec is the list codec over this record map: a mark is kept when any field of either
// line holds text (the haunches, 端部範囲 and 集計部位 count, SEQ alone does not), 記号 is
// left-aligned, the storeys take the storey format (階２ blank when it repeats 階１), everything
// else is stored as its cells read.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::floor {

inline constexpr int kFloorCells = 136;
inline constexpr int kFloorBlankRowsAfterLoad = 98;
inline constexpr int kFloorMinimumRows = 44;
inline constexpr int kFloorMarksPerAdd = 50;
inline constexpr const char* kFloorTable = "床一般リスト";

const shell::records::RecordLayout& floorRecordLayout();
const common::ListTable& floorTable();
// The S2 cells that are black and locked (96 among them, though it holds a field).
const std::vector<int>& floorLockedCells();
// The heading over the sheet: group and field captions of each line.
const std::vector<std::vector<common::HeadingCaption>>& floorHeading();

// A value of a mark by its column ("" for a column the record does not hold).
std::string floorValue(const common::ListMark& mark, std::string_view column);

// The six bar positions of a line in sheet order ("短辺上端部" ... "長辺上柱列" on S1, "短辺下端部"
// ... on S2) and their first cells (24, 33, ... 69).
std::vector<std::string> barPositions(bool bottom);
int barPositionCell(int index);

}  // namespace estimator::lists::floor
