/*
 * Reads one row of the version table and turns its numbers into display texts. The column order of
 * the query fixes the indexes used afterwards: 0 is the state flag, 1 to 5 the end time, 6 to 8
 * the creating version and 9 to 11 the calculating one, so a column added in between shifts them
 * all.
 */
#include "estimator/shell/dialogs/file_information.h"

#include <cstdio>

namespace estimator::shell::dialogs {

namespace {

using platform::db::Value;

std::string plain(const Value& v) {
  if (platform::db::isNull(v)) return {};
  return std::to_string(platform::db::asInt(v));
}

std::string fourDigits(const Value& v) {
  if (platform::db::isNull(v)) return {};
  char buf[24];
  // Pads to at least four digits: 19 becomes "0019", while 12345 keeps its five. The buffer has
  // room for the longest 64-bit number with its sign.
  std::snprintf(buf, sizeof buf, "%04lld", static_cast<long long>(platform::db::asInt(v)));
  return buf;
}

}  // namespace

std::string calculationStateText(long long flag) {
  switch (flag) {
    case 0: return "未計算";
    case 1: return "計算集計が終了しています。";
    case 2: return "単重アンマッチがあります。";
    case 3: return "エラーリストがあります。";
    case 4: return "計算時キャンセル。";
    default: return {};
  }
}

FileInformation readFileInformation(platform::db::Connection& project) {
  const auto rows = project.query(
      "SELECT チェック計算フラグ, 計算終了年, 計算終了月, 計算終了日, 計算終了時, 計算終了分, 作成メジャー, "
      "作成マイナ, 作成リビジョン, 運用メジャー, 運用マイナ, 運用リビジョン FROM バージョン ORDER BY キー LIMIT 1");
  FileInformation info;
  if (rows.empty()) {
    info.state = "バージョンテーブル不正";
    return info;
  }
  const auto& r = rows[0];
  // A flag nobody wrote yet is no state either.
  if (!platform::db::isNull(r[0])) info.state = calculationStateText(platform::db::asInt(r[0]));
  // Parts nobody wrote yet (a project never calculated) show nothing rather than bare separators.
  auto written = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i <= to; ++i)
      if (!platform::db::isNull(r[i])) return true;
    return false;
  };
  // One filled part is enough to build the text, and a null part leaves its place empty: a missing
  // month gives "2026//7  9:5".
  if (written(1, 5))
    info.calculatedAt = plain(r[1]) + "/" + plain(r[2]) + "/" + plain(r[3]) + "  " + plain(r[4]) + ":" + plain(r[5]);
  if (written(6, 8)) info.createdWith = plain(r[6]) + "." + plain(r[7]) + "." + fourDigits(r[8]);
  if (written(9, 11)) info.calculatedWith = plain(r[9]) + "." + plain(r[10]) + "." + fourDigits(r[11]);
  return info;
}

}  // namespace estimator::shell::dialogs
