#pragma once
// The footing-slab haunch list 礎版ハンチリスト (sheet code S4): one mark a table row and one
// sheet row of 83 one-character cells: 記号 3-10, the storey range 11-14, concrete 15, formwork
// 16, the haunch's 底辺 17-19 and 高さ 20-22, then for the short side (23-33) and the long side
// (34-44) the haunch bars (grade, diameter, pitch) and the sub-bars (grade, diameter, count);
// cells 45-79 hold nothing, SEQ is 80-83.
//
// The codec is the list codec over this record map: a row with nothing in cells 3-42 is
// dropped (so a row holding only the long side's sub-bar count is not kept), 記号 is
// left-aligned, the storeys take the storey format (階２ blank when it repeats 階１).
#include <string>
#include <string_view>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::foundation {

inline constexpr int kHaunchCells = 83;
inline constexpr int kHaunchBlankRowsAfterLoad = 99;
inline constexpr int kHaunchMinimumRows = 44;
inline constexpr const char* kHaunchTable = "礎版ハンチリスト";

const shell::records::RecordLayout& haunchRecordLayout();
const common::ListTable& haunchTable();
const std::vector<std::vector<common::HeadingCaption>>& haunchHeading();

std::string haunchValue(const common::ListMark& mark, std::string_view column);

}  // namespace estimator::lists::foundation
