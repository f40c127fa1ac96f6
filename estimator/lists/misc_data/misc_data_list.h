#pragma once
// The miscellaneous-data list 雑資料リスト (sheet code Z1): one item a table row and one sheet row
// of 83 one-character cells: 部位 3-4, 記号 5-12, the storey range 13-16, 単位 17, the two base
// lengths 18-27, concrete and its quantity 28-34, formwork and its quantity 35-41, one bar set
// (member kind, name, spiral, grade, diameters, length, anchorage, lap, laps, count, places,
// multiplier) 42-72, nothing in 73-79, SEQ 80-83. The misc-data take-off (Z8) names these marks.
//
// The codec is the list codec: a row with nothing in cells 3-72 is dropped, 部位 upper-cased and
// left-aligned, 記号 left-aligned, the storeys in the storey format, the rest as its cells read.
#include <string>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::misc_data {

inline constexpr int kMiscDataCells = 83;
inline constexpr int kMiscDataLock = 24;
inline constexpr int kMiscDataUndoNumber = 12;
inline constexpr int kMiscDataBlankRowsAfterLoad = 99;
inline constexpr int kMiscDataMinimumRows = 26;
inline constexpr const char* kMiscDataSheetCode = "L11";
inline constexpr const char* kMiscDataTable = "雑資料リスト";

const shell::records::RecordLayout& miscDataRecordLayout();
const common::ListTable& miscDataTable();
const std::vector<std::vector<common::HeadingCaption>>& miscDataHeading();

}  // namespace estimator::lists::misc_data
