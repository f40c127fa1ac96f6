#pragma once
// The general-purpose floor list 床汎用リスト (sheet code S3): one table row a sheet line of 83
// one-character cells. A line with a 記号 starts a mark (storeys, concrete, formwork, cantilever,
// 厚, 資料面積, 小口型枠) and carries its first bar item (名称 34-36 ... 倍数 56-57); the lines
// below with a blank 記号 add bar items to it. 集計部位 58-59, 記号印刷 60; cells 61-79 hold
// nothing, SEQ is 80-83.
//
// The codec is the list codec over this record map: a line with nothing in cells 3-60 is not
// kept, 記号 is left-aligned, the storeys take the storey format (階２ blank when it repeats
// 階１), every other field is stored as typed.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::floor_general {

inline constexpr int kGeneralCells = 83;
inline constexpr int kGeneralBlankRowsAfterLoad = 99;
inline constexpr int kGeneralMinimumRows = 26;
inline constexpr const char* kGeneralTable = "床汎用リスト";

const shell::records::RecordLayout& generalRecordLayout();
const common::ListTable& generalTable();
const std::vector<std::vector<common::HeadingCaption>>& generalHeading();

std::string generalValue(const common::ListMark& mark, std::string_view column);

}  // namespace estimator::lists::floor_general
