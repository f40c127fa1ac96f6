/*
 * Picks named columns out of a source row and returns them as assignments. Each Copy_ routine
 * supplies two column lists to copy(), which takes the first unchanged, Null included, and sends
 * the second through numericValue. A Null there throws before anything is returned, so the caller
 * never gets half a group.
 */
#include "estimator/shell/lookups/standards_copies.h"

#include <cmath>
#include <initializer_list>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/lookup_error.h"

namespace estimator::shell::lookups {

using platform::db::Rows;
using platform::db::Value;

namespace {

Value numericValue(const Rows::Row& source, const std::string& column) {
  const Value& v = source[column];
  if (platform::db::isNull(v)) throw LookupError("複写元の " + column + " が Null です。");
  const double d = parseNumericText(Num_Str(platform::db::asText(v))).value_or(0.0);
  // Whole numbers go out as integers: 200.0 becomes 200, while 12.5 stays a double. Below 9.0e15 a
  // double holds every whole number exactly, so the cast loses nothing.
  if (std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<std::int64_t>(d);
  return d;
}

std::vector<ColumnAssignment> copy(const Rows::Row& source, std::initializer_list<const char*> asIs,
                                   std::initializer_list<const char*> numeric) {
  std::vector<ColumnAssignment> out;
  for (const char* c : asIs) out.push_back({c, source[c]});
  for (const char* c : numeric) out.push_back({c, numericValue(source, c)});
  return out;
}

}  // namespace

std::vector<ColumnAssignment> Copy_SaikaiTeichaku(const Rows::Row& source) {
  return copy(source, {"最下階一般定着"}, {});
}

std::vector<ColumnAssignment> Copy_CornerTeichaku(const Rows::Row& source) {
  return copy(source, {"コーナー定着1", "コーナー定着2"}, {});
}

// A Null 床補強長さ1 is carried over, but a Null 床補強長さ2 stops the copy.
std::vector<ColumnAssignment> Copy_YukaHokyo(const Rows::Row& source) {
  return copy(source, {"床補強長さ1", "床補強材種コード"}, {"床補強長さ2", "床補強径", "床補強ピッチ"});
}

std::vector<ColumnAssignment> Copy_HanchiTeichaku(const Rows::Row& source) {
  return copy(source, {"スハンチクロス筋定着", "片持トップ筋上端余長2", "片持トップ筋下端余長2"},
              {"片持トップ筋上端範囲1", "片持トップ筋上端範囲2", "片持トップ筋上端余長1", "片持トップ筋下端範囲1",
               "片持トップ筋下端範囲2", "片持トップ筋下端余長1"});
}

}  // namespace estimator::shell::lookups
