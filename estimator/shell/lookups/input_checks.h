#pragma once
// Statements on the project's input that the calculation run and the floor list use.
#include <array>
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

// True when エラーリスト holds no row of level F or E (warnings, level W, never block the
// calculation).
bool ErrorFE_Chk(platform::db::Connection& project);

// The codes of エラーリスト (level W) under which the element steps list the take-off rows they
// leave out, and how many such rows the list holds: a run with any has not calculated everything.
inline constexpr std::array<std::string_view, 35> kSkippedRowCodes{"B90900", "C90900", "C90910", "G91500", "G91510", "G91520",
                                                                   "S30900", "S79900", "S79910", "S80900", "S90900", "S90910",
                                                                   "S79920", "S79930", "S79940", "S79950", "W79900", "W79910", "W79920", "W79930",
                                                                   "X79900", "X79910", "R79900", "R79910", "W79950", "W79960", "W79970",
                                                                   "W79940", "W79980", "Z79900", "Z79910", "Z79920", "Z79930", "Z79940", "Z79950"};
int SkippedRows_Count(platform::db::Connection& project);

// Marks with ＳＷＥ = 'X' every row of 床一般リスト whose sixty bar fields (for 短辺 and 長辺, 上
// and 下, 端部, 中央 and 柱列: 材種１, 径１, 材種２, 径２ and ピッチ) are all blank.
void YukaList_SweMark(platform::db::Connection& project);

}  // namespace estimator::shell::lookups
