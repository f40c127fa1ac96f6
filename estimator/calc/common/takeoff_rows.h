#pragma once
// What the element steps read alike from a take-off row and from a list index held in memory.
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

// Hands each row of a take-off query to row, with its number from 0, reading 1,024 rows at a
// time: a tall building's take-off is tens of MB held whole, and the heap keeps the room a whole
// read spread it to. row returns false to stop the reading, and so does this then.
template <class RowFn>
bool forEachTakeoffRow(platform::db::Statement& query, RowFn&& row) {
  std::size_t k = 0;
  return query.forEachPiece(1024, [&](platform::db::Rows& piece) {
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
