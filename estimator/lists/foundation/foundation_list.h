#pragma once
// The foundation section list 基礎リスト (sheet code B1/B2): one mark a table row, two lines of
// 107 one-character cells on the sheet. Line B1: 記号, the storey range, concrete, formwork,
// shape, the end lengths of the base bars (rise-up) and hakama bars (bend), the section sides
// and heights ① and ③, bar set 1 of the base bars (short, long, diagonal), the hakama bars of
// the short side, other bars 1, width-stop bars 1, 集計部位, SEQ (104-107). Line B2: 縦筋指示,
// the corner bars, the rise-up deduction, the perimeter and anchorage end lengths, the section
// ②, bar set 2, the hakama bars of the long side, other bars 2, width-stop bars 2, 記号印刷
// (102); its cells 4-13, 46-49 and 103 carry no field and are black and locked.
//
// The codec is the list codec (estimator/lists/common/list_table.h) over this record map: marks
// with nothing in B1 cells 3-103 and B2 cells 3-103 are dropped, 記号 is left-aligned, the
// storeys take the storey format (階２ blank when it repeats 階１), everything else is stored as
// its cells read.
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::foundation {

inline constexpr int kFoundationCells = 107;
inline constexpr int kFoundationBlankRowsAfterLoad = 98;
inline constexpr int kFoundationMinimumRows = 44;
inline constexpr const char* kFoundationTable = "基礎リスト";

const shell::records::RecordLayout& foundationRecordLayout();
const common::ListTable& foundationTable();
// The B2 cells without a field.
const std::vector<int>& foundationLockedCells();
// The heading over the sheet: group and field captions of each line.
const std::vector<std::vector<common::HeadingCaption>>& foundationHeading();

// A value of a mark by its column ("" for a column the record does not hold).
std::string foundationValue(const common::ListMark& mark, std::string_view column);

}  // namespace estimator::lists::foundation
