#pragma once
// The pile take-off 杭拾い (code P9) as its screen's grid holds it: nine text cells a row (the
// row number, 記号, 本数, ＳＥＱ, キー, 区分Ｐ９, 杭先端, 杭天端, 行色属性). Loading shows every row
// and 19 blank ones (20 for an empty table); saving replaces the table by the rows that hold
// data, numbered キー 1..m, in one transaction with bound values, so a failure leaves it as it was.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/lists/common/grid_row_commands.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::piles {

inline constexpr std::size_t kTakeoffColumns = 9;
inline constexpr std::size_t kTakeoffLeastRows = 20;
inline constexpr std::size_t kTakeoffBlankRows = 19;
inline constexpr const char* kTakeoffCode = "P9";

// 0-based cells of a row.
enum TakeoffCell : std::size_t { kNo, kMark, kCount, kSeq, kKey, kCode, kTip, kTop, kColour };

using TakeoffRow = lists::common::TextRow<kTakeoffColumns>;

// A row holds data when 記号, 本数, 杭先端 or 杭天端 is not blank.
bool holdsData(const TakeoffRow& row);

// The box texts of a row and back: the mark left-aligned in 8, tip and top right-aligned in 5,
// the count in 3; a blank as blanks of the width.
std::string fitLeft(std::string_view s, std::size_t width);
std::string fitRight(std::string_view s, std::size_t width);

std::vector<TakeoffRow> readTakeoffRows(platform::db::Connection& project);
void writeTakeoffRows(platform::db::Connection& project, const std::vector<TakeoffRow>& rows);

// The pile list's 形状コード of a mark (trimmed; "" when no row has it), for the shape picture.
std::string pileShapeOf(platform::db::Connection& project, std::string_view mark);

}  // namespace estimator::earthwork::piles
