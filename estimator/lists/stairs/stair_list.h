#pragma once
// The stairs list 階段リスト (sheet codes X1/X2): one mark a table row, two sheet lines of 87
// one-character cells. Line X1: 記号 3-10, the storey range 11-14, concrete 15, the shape
// リスト指示 16, 踏面/蹴上/厚 17-25, ＳＷ指示 26, the flight's upper bars (through, zig-zag, step,
// vertical and diagonal reinforcement) 27-59, the landing's thickness and ＳＷ指示 60-63, its top
// bars by short and long side 64-81, 集計部位 82-83, SEQ 84-87. Line X2: formwork 15, the lower
// twins of the flight bars 27-59, the landing's bottom bars 64-81, 記号印刷 82; cells 3-14, 16-26,
// 60-63 and 83 are black. The fixed columns 区分Ｘ１, 区分Ｘ２ and the one-blank fillers 空白１-３
// are written by the codec.
//
// The codec is the list codec: a mark with nothing in cells 3-83 of either line is dropped, 記号
// left-aligned, the storeys in the storey format (階２ blank when it repeats 階１), the rest as
// its cells read.
#include <string>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::stairs {

inline constexpr int kStairCells = 87;
inline constexpr int kStairLock = 23;
inline constexpr int kStairChoiceKey = 22;
inline constexpr int kStairUndoNumber = 10;
inline constexpr int kStairBlankRowsAfterLoad = 98;  // 49 blank marks after the loaded ones
inline constexpr int kStairMinimumRows = 44;
inline constexpr const char* kStairSheetCode = "L10";
inline constexpr const char* kStairTable = "階段リスト";

const shell::records::RecordLayout& stairRecordLayout();
const common::ListTable& stairTable();
const std::vector<std::vector<common::HeadingCaption>>& stairHeading();
// The black cells of a line (0-based).
const std::vector<int>& stairLockedCells(int line);

}  // namespace estimator::lists::stairs
