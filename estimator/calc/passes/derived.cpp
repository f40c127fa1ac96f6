/*
 * Books negative slab quantities for the column and beam sections noted in 派生. Hasei_Keisan reads
 * which kinds are measured, sums the sections in a map, and only then opens the transaction and
 * goes through the groups in key order. Each group looks up one slab row, and up to three blocks
 * (concrete, formwork, bars) fill a shared basic row and hand it to the ResultWriter. A group
 * without a slab row writes nothing.
 */
#include "estimator/calc/passes/derived.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "estimator/calc/passes/proof_sequence.h"
#include "estimator/calc/result/result_row.h"
#include "estimator/shell/rounding.h"
#include "platform/db/transaction_scope.h"
#include "platform/text/width.h"

namespace estimator::calc::passes {

namespace {

using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Value;
using platform::numeric::Currency;
using result::col;

constexpr int kFirstDerivedProof = 9000;
constexpr const char* kDigits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};

// Two decimals by way of a double: 1.234 becomes 1.23.
Currency halfUp2(Currency v) { return Currency::fromDouble(shell::Marume(v.toDouble(), 2, shell::kRoundHalfUp)); }

// division, PC division, source, storey, mark folded under the text collation
using GroupKey = std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t, std::string>;

}  // namespace

void Hasei_Keisan(platform::db::Connection& project, platform::progress::ProgressSink& progress,
                  const shell::lookups::TekkinMeisyoList& barNames) {
  // Only the first row by key counts. If there is none, all three kinds stay off, and the pass
  // writes no rows.
  const auto outline = project.query("SELECT コンクリート計測, 型枠計測, 鉄筋計測 FROM 物件概要２ ORDER BY キー LIMIT 1");
  const bool concrete = !outline.empty() && asInt(outline[0][0]) == 1;
  const bool formwork = !outline.empty() && asInt(outline[0][1]) == 1;
  const bool bars = !outline.empty() && asInt(outline[0][2]) == 1;
  const auto info = project.query("SELECT 定尺計算有無 FROM 計算情報 ORDER BY キー LIMIT 1");
  const bool stockLength = !info.empty() && asInt(info[0][0]) == 1;

  // The sections summed in C++ as exact money. The mark is grouped and ordered as its column's
  // text collation does (case, width and trailing blanks folded): one slab's sections are one
  // group whatever way each was typed, under the mark its first section wrote.
  struct Group {
    std::string mark;
    Currency area;
  };
  std::map<GroupKey, Group> groups;
  for (const auto row : project.query("SELECT 躯体区分コード, PC区分コード, 派生コード, 階コード, 記号, 断面積 FROM 派生 ORDER BY rowid")) {
    const std::string written = asText(row[4]);
    // The written mark is stored only when the key is new, so the earliest row by rowid gives the
    // spelling; later rows add their area alone. The slab lookup and the result rows use that
    // spelling, not the folded key.
    auto [it, fresh] = groups.try_emplace({asInt(row[0]), asInt(row[1]), asInt(row[2]), asInt(row[3]), platform::text::collationKey(written)},
                                          Group{written, Currency()});
    it->second.area += platform::db::asCurrency(row[5]);
  }
  if (groups.empty()) return;

  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  progress.begin("派生計算", static_cast<int>(groups.size()), true);
  progress.setValue(0);
  result::ResultWriter writer(project);
  // One below the first number, because it is raised before use: the first group that finds its
  // slab gets 9000.
  int proof = kFirstDerivedProof - 1;
  int done = 0;
  for (const auto& [key, group] : groups) {
    // Leaves the loop only, so the commit below is still reached and keeps the rows of the
    // finished groups.
    if (progress.cancelled()) break;
    const auto& [division, pc, source, storey, folded] = key;
    const std::string& mark = group.mark;
    const Currency& area = group.area;
    const std::int64_t element = source == 2 ? 2 : 9;
    // Both ends of the slab's storey range are included: a slab row from 2 to 5 serves storeys 2,
    // 3, 4 and 5.
    const auto slab = project.query(
        "SELECT * FROM 床資料計算 WHERE 部位コード = ?1 AND 記号 = ?2 AND 階コード１ <= ?3 AND 階コード２ >= ?3 LIMIT 1",
        {element, mark, storey});
    progress.item("階ｺｰﾄﾞ:" + std::to_string(storey) + " 記号:" + mark);
    if (!slab.empty()) {
      const auto s = slab[0];
      ++proof;
      // Fills the columns that a group's rows have in common, including the proof number, which
      // all of them share. The kind goes into 部材コード: 1 concrete, 2 formwork, 3 bars.
      auto common = [&](std::int64_t kind) {
        result::ResultRow r = result::ResultRow::neutral();
        r[col("躯体区分コード")] = division;
        r[col("PC区分コード")] = pc;
        r[col("部位コード")] = element;
        r[col("階コード")] = storey;
        r[col("記号")] = mark;
        r[col("垂直水平指示")] = std::int64_t{1};
        r[col("プルーフＳＥＱ")] = proofText(proof);
        r[col("通り名称")] = std::string(source == 0 ? "柱より" : "梁より");
        r[col("資料拾い")] = std::int64_t{1};
        r[col("拾い用紙番号")] = std::int64_t{12};
        r[col("ＩＤコード")] = Value();
        r[col("部材コード")] = kind;
        return r;
      };
      if (concrete) {
        result::ResultRow r = common(1);
        // The ratio per unit of area becomes a negative height, with width 1 and the summed area
        // as length. A ratio of 0.15 over an area of 2.4 gives 0.36 to take off, booked as -0.36.
        const Currency height = -platform::db::asCurrency(s["コンクリート面積比"]);
        r[col("コンクリート強度")] = asText(s["コンクリート強度"]);
        r[col("コンクリート高さ")] = height;
        r[col("コンクリート巾")] = Currency::fromInt(1);
        r[col("コンクリート長さ")] = area;
        r[col("コンクリート個所")] = std::int64_t{1};
        r[col("コンクリート倍数")] = std::int64_t{1};
        const Currency q = halfUp2(height * area);
        r[col("コンクリート数量")] = q;
        // Tested after rounding, so a product too small for two decimals leaves no row: 0.15 ×
        // 0.02 = 0.003 rounds to zero.
        if (q != Currency()) writer.write(r);
      }
      if (formwork) {
        result::ResultRow r = common(2);
        const Currency width = -platform::db::asCurrency(s["床型枠面積比"]);
        r[col("型枠種別")] = asText(s["型枠種別"]);
        r[col("型枠巾")] = width;
        r[col("型枠長さ")] = area;
        r[col("型枠個所")] = std::int64_t{1};
        r[col("型枠倍数")] = std::int64_t{1};
        const Currency q = halfUp2(width * area);
        r[col("型枠数量")] = q;
        if (q != Currency()) writer.write(r);
      }
      if (bars) {
        for (const char* d : kDigits) {
          const std::string g = std::string("鉄筋") + d;
          const Value& perArea = s[g + "資料面積"];
          // A value of zero or less ends the scan, while a null value or a missing diameter only
          // skips its own group. Areas of 12.5, null, 8 and 0 for the first four groups, with
          // diameters set, use the first and third and stop at the fourth.
          if (!isNull(perArea) && platform::db::asCurrency(perArea) <= Currency()) break;
          if (isNull(perArea) || asInt(s[g + "径"]) <= 0) continue;
          result::ResultRow r = common(3);
          // Rounded before it is multiplied, so the quantity agrees with the length on the row:
          // 7.126 over an area of 2 gives -7.13 and -14.26, where the unrounded length would give
          // -14.25.
          const Currency length = -halfUp2(platform::db::asCurrency(perArea));
          r[col("鉄筋名称")] = barNames.Tekkin_Meisyo(9, 25);
          r[col("鉄筋タイプ")] = std::int64_t{0};
          r[col("材種コード")] = asText(s[g + "材種コード"]);
          r[col("鉄筋径")] = asInt(s[g + "径"]);
          r[col("鉄筋長さ")] = length;
          r[col("鉄筋合計長さ")] = length;
          r[col("定尺換算長さ")] = stockLength ? length : Currency();
          // The length is per unit of area, so the area takes the place of the number of bars.
          r[col("鉄筋本数")] = area;
          r[col("鉄筋個所")] = std::int64_t{1};
          r[col("鉄筋倍数")] = std::int64_t{1};
          const Currency q = halfUp2(length * area);
          r[col("鉄筋数量")] = q;
          if (q != Currency()) writer.write(r);
        }
      }
    }
    progress.setValue(++done);
  }
  progress.setValue(static_cast<int>(groups.size()));
  tx.commit();
}

}  // namespace estimator::calc::passes
