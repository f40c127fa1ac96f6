#pragma once
// The parapet list パラペットリスト (sheet codes R1/R2): one mark a table row, two sheet lines of 83
// one-character cells. Line R1: 記号 3-10, the storey range 11-14, concrete 15, formwork 16, the
// shape 17, 厚/高さ１/アゴ巾１/アゴ高１ 18-31, ＳＷＴ 32, the outer vertical, horizontal, top and
// bottom bars 33-54, the chin's vertical bars with their type and length 55-68, its horizontal
// bars 69-72, the corner bars 73-76, 集計部位 77-78, SEQ 80-83 (cell 79 holds nothing). Line R2:
// アゴ巾２/アゴ高２ 26-31, 縦筋指示 32, the inner bars 33-54, the anchorages 定着縦/定着アゴ縦 55-60,
// the second chin horizontal and corner bars 69-76, 記号印刷 77; cells 3-25, 61-68 and 78 are
// black. The fixed columns 区分Ｒ１, 区分Ｒ２ and the two-blank fillers 空白１, 空白３ are written by
// the codec.
//
// The codec is the list codec: a mark with nothing in cells 3-78 of either line is dropped, 記号
// left-aligned, the storeys in the storey format, the rest as its cells read.
#include <string>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::parapet {

inline constexpr int kParapetCells = 83;
inline constexpr int kParapetLock = 51;
inline constexpr int kParapetChoiceKey = 24;
inline constexpr int kParapetUndoNumber = 11;
inline constexpr int kParapetBlankRowsAfterLoad = 98;  // 49 blank marks after the loaded ones
inline constexpr int kParapetMinimumRows = 44;
inline constexpr const char* kParapetSheetCode = "L14";
inline constexpr const char* kParapetTable = "パラペットリスト";

const shell::records::RecordLayout& parapetRecordLayout();
const common::ListTable& parapetTable();
const std::vector<std::vector<common::HeadingCaption>>& parapetHeading();
// The black cells of a line (0-based).
const std::vector<int>& parapetLockedCells(int line);

}  // namespace estimator::lists::parapet
