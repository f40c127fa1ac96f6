#include "estimator/calc/passes/check_table.h"

#include <optional>
#include <string>
#include <vector>

#include "estimator/calc/passes/folded_groups.h"
#include "estimator/calc/passes/totals/exact_money.h"
#include "platform/db/transaction_scope.h"

namespace estimator::calc::passes {

using platform::db::asInt;
using platform::db::Value;
using platform::numeric::Currency;

void CheckTable_Sakusei(platform::db::Connection& project, platform::progress::ProgressSink& progress) {
  if (progress.cancelled()) return;
  progress.begin("チェックテーブル作成", 1, true);
  progress.item("");
  progress.detail("");
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  project.exec("DELETE FROM 部位階記号別チェック");
  // Sums in whole ten-thousandths (exact); the width average is taken in C++ from its exact sum.
  // The groups are stepped and written as they come, one merged group held at a time: the step
  // holds no copy of the result, whatever the building's size. The server groups the marks by
  // their bytes and orders them under the text collation and then each group's first row; the
  // groups that fold alike are merged (folded_groups.h). The embedded engine groups the marks
  // under the collation itself (as a cast of the collated column did) and hands the groups in
  // the order it made them, so no second sort of every group.
  const bool server = project.onServer();
  const std::string mark = server ? "CAST(C.記号 AS TEXT)" : "CAST(C.記号 AS TEXT) COLLATE jtext";
  const std::string keys = "C.躯体区分コード, C.集計元部位コード, C.階コード, " + mark;
  auto grouped = project.prepare(
      "SELECT " + keys + ", "
      "SUM(CASE WHEN C.集計元部位コード IN (2, 9) THEN C.通り倍数 "
      "WHEN C.集計元部位コード IN (3, 4, 5, 6, 7, 8, 10) THEN C.コンクリート個所 * C.コンクリート倍数 END), "
      "SUM(CASE WHEN C.集計元部位コード IN (2, 9) THEN CAST(ROUND(C.コンクリート長さ * 10000) AS INTEGER) "
      "WHEN C.集計元部位コード IN (3, 4, 7, 8) THEN CAST(ROUND(C.コンクリート長さ * 10000) AS INTEGER) * C.コンクリート倍数 * C.コンクリート個所 "
      "WHEN C.集計元部位コード = 6 THEN CAST(ROUND(C.コンクリート長さ * 10000) AS INTEGER) * C.コンクリート倍数 "
      "WHEN C.集計元部位コード IN (5, 10) THEN CAST(ROUND(C.コンクリート巾 * C.コンクリート長さ * 10000) AS INTEGER) * C.コンクリート個所 * "
      "C.コンクリート倍数 END), "
      "SUM(CAST(ROUND(C.コンクリート巾 * 10000) AS INTEGER)), COUNT(*), MIN(C.rowid) "
      "FROM 計算 C WHERE C.部材コード = 1 AND C.拾い用紙番号 < 9 AND C.コンクリート高さ >= 0 AND C.コンクリート識別 = 0 "
      "AND (C.メモ <> 'X' OR C.メモ IS NULL) AND C.集計元部位コード IN (7, 10, 9, 6, 3, 8, 4, 2, 5) "
      "AND C.PC区分コードサブ IN (0, 1, 2) GROUP BY " + keys + " ORDER BY " +
      (server ? "C.躯体区分コード, C.集計元部位コード, C.階コード, " + mark + " COLLATE jtext, MIN(C.rowid)" : keys));
  auto insert = project.prepare(
      "INSERT INTO 部位階記号別チェック (躯体区分コード, 部位コード, 階コード, 記号, 台数, \"長さ／面積\", 梁巾) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
  std::vector<Value> out(7);
  const auto write = [&](const std::vector<Value>& r) {
    const std::int64_t element = asInt(r[1]);
    Value width;
    if (element == 3 || element == 4 || element == 7 || element == 8) {
      // Average width × 1000 (mm): sum × 1000 ÷ count, half up at four decimals.
      const __int128 scaled = static_cast<__int128>(asInt(r[6])) * 1000;
      const std::int64_t n = asInt(r[7]);
      const __int128 q = (scaled * 2 + (scaled >= 0 ? n : -n)) / (2 * n);
      width = Currency::fromRaw(static_cast<std::int64_t>(q));
    }
    out = {r[0], r[1], r[2], r[3], r[4], totals::sumValue(r[5]), width};
    insert.executeWith(out);
  };
  FoldedGroupMerger merger(4, {4, 5, 6, 7});
  grouped.forEach([&](const platform::db::RowView& row) {
    std::vector<Value> values(row.size());
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = row[i];
    if (const auto done = merger.add(std::move(values))) write(*done);
    return true;
  });
  if (const auto done = merger.finish()) write(*done);
  tx.commit();
  progress.setValue(1);
}

}  // namespace estimator::calc::passes
