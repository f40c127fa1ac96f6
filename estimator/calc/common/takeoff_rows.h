#pragma once
// What the element steps read alike from a take-off row and from a list index held in memory.
#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/calc/common/bar_rules.h"
#include "platform/db/connection.h"

namespace estimator::calc::common {

// A row without a mark continues the group of the row with one before it.
inline bool blankMark(const platform::db::Rows::Row& r) { return shell::trimSpaces(platform::db::asText(r["記号"])).empty(); }

// ＳＥＱ as the progress bar's value (0 when it is not a number).
inline int seqNumber(const platform::db::Rows::Row& r) {
  return static_cast<int>(shell::parseNumericText(shell::trimSpaces(r.text("ＳＥＱ"))).value_or(0));
}

// Hands each row of a take-off query to row, with its number from 0, reading a piece of some
// 16,384 values (1,024 rows at most) at a time: a tall building's take-off is tens of MB held
// whole, and 1,024 rows of a wide one (壁拾い's 70 columns) some 3 MB. row returns false to stop
// the reading, and so does this then.
inline std::size_t takeoffPieceRows(std::size_t columns) {
  return std::clamp<std::size_t>(16384 / std::max<std::size_t>(columns, 1), 64, 1024);
}
template <class RowFn>
bool forEachTakeoffRow(platform::db::Statement& query, RowFn&& row) {
  std::size_t k = 0;
  return query.forEachPiece(takeoffPieceRows(query.noRows().columns().size()), [&](platform::db::Rows& piece) {
    for (std::size_t i = 0; i < piece.size(); ++i, ++k)
      if (!row(piece[i], k)) return false;
    return true;
  });
}

// The anchorage settings of a step made without the run's: none, so every setting length is 0.
inline const shell::lookups::TeichakuCache& settingsOr(const shell::lookups::TeichakuCache* given) {
  static const shell::lookups::TeichakuCache none;
  return given ? *given : none;
}

// A byte column of a list index row (a diameter, a count): a value outside 0 to 255 fails the
// step, naming the table, the row (from 1) and the column.
inline int indexByte(const platform::db::Rows::Row& r, std::size_t rowNumber, std::string_view table, const std::string& column) {
  const std::int64_t v = platform::db::asInt(r[column]);
  if (v < 0 || v > 255)
    throw StepError(std::string(table) + "の " + std::to_string(rowNumber + 1) + " 行目の" + column + "「" + std::to_string(v) +
                    "」が範囲 0〜255 の外です");
  return static_cast<int>(v);
}

}  // namespace estimator::calc::common
