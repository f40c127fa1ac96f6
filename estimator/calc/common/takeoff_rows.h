#pragma once
// What the element steps read alike from a take-off row.
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/anchorage.h"
#include "platform/db/connection.h"

namespace estimator::calc::common {

// A row without a mark continues the group of the row with one before it.
inline bool blankMark(const platform::db::Rows::Row& r) { return shell::trimSpaces(platform::db::asText(r["記号"])).empty(); }

// ＳＥＱ as the progress bar's value (0 when it is not a number).
inline int seqNumber(const platform::db::Rows::Row& r) {
  return static_cast<int>(shell::parseNumericText(shell::trimSpaces(r.text("ＳＥＱ"))).value_or(0));
}

// The anchorage settings of a step made without the run's: none, so every setting length is 0.
inline const shell::lookups::TeichakuCache& settingsOr(const shell::lookups::TeichakuCache* given) {
  static const shell::lookups::TeichakuCache none;
  return given ? *given : none;
}

}  // namespace estimator::calc::common
