#pragma once
// The opening list 建具開口リスト (sheet code W5): one opening a table row and one sheet row of 60
// one-character cells: 記号 3-10, the shape 建具形状 11-12, the dimensions 寸法Ｗ, 寸法Ｈ, 寸法Ａ,
// 寸法Ｂ (millimetres, six cells each, 13-36), nothing in 37-56, SEQ 57-60. The wall take-off rows
// name these marks in 建具記号.
//
// The codec is the list codec: a row with nothing in cells 3-56 is dropped (one with text only
// in the spare cells 37-56 refuses the save rather than losing it), 記号 is left-aligned, the
// rest is stored as its cells read.
#include <string>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/db/connection.h"

namespace estimator::lists::opening {

inline constexpr int kOpeningCells = 60;
inline constexpr int kOpeningBlankRowsAfterLoad = 99;
inline constexpr int kOpeningMinimumRows = 26;
inline constexpr const char* kOpeningTable = "建具開口リスト";

const shell::records::RecordLayout& openingRecordLayout();
const common::ListTable& openingTable();
const std::vector<std::vector<common::HeadingCaption>>& openingHeading();

// "建具作成": the opening marks the wall take-off (壁拾い.建具記号) names, in mark order, blank ones
// left out.
std::vector<std::string> takeoffOpeningMarks(platform::db::Connection& project);

// Where the missing marks go on a sheet of row images: after the last row holding a mark or a
// dimension (cells 3-36), one row each, in the order given; a mark already on the sheet (compared
// right-trimmed) is not added again. Each entry: the sheet row (1-based) and the mark.
struct NewOpening {
  int row = 0;
  std::string mark;
};
std::vector<NewOpening> placeMissingOpenings(const std::vector<std::u32string>& rows, const std::vector<std::string>& marks);

}  // namespace estimator::lists::opening
