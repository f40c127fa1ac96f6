/*
 * Writes the stock length totals as CSV, in blocks of equal division and PC code. A block opens
 * with its title and headings, and inside it a subtotal closes each run of equal material, type
 * and diameter. Changes are seen only against the row before, so the query must deliver the rows
 * grouped that way. The running sums are shared with the subtotal lambda, which prints and clears
 * them.
 */
#include "estimator/output/csv/stock_lengths_csv.h"

#include <map>

#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::csv {

using platform::db::Value;
using queries::NullToStr;
using queries::NullToVal;

bool writeStockLengthsCsv(platform::db::Connection& project, const queries::PrintSettings& settings, int divisionCount, CsvFile& out) {
  // the unit weights must be readable before anything is written
  queries::open(project, queries::SQL_FixMeasure("物件単重", settings));
  const auto rows = queries::open(project, queries::SQL_FixMeasure("定尺集計-1", settings));
  // Without rows nothing has gone to out yet, and false tells the caller so.
  if (rows.size() == 0) return false;
  Fields field;
  const bool international = reports::internationalRebar(project);
  std::map<std::pair<std::string, std::int64_t>, double> weights;
  const auto unitWeight = [&](const std::string& material, std::int64_t diameter) {
    auto it = weights.find({material, diameter});
    if (it == weights.end()) {
      const auto w = project.query("SELECT 重量 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2 LIMIT 1", {Value{material}, Value{diameter}});
      // A bar without a unit weight is remembered as 0, so it is not queried again and weighs
      // 0.00.
      it = weights.emplace(std::pair{material, diameter}, w.empty() ? 0.0 : NullToVal(w[0][0])).first;
    }
    return it->second;
  };
  // the sums add what the lines show
  const auto shown = [](double v) { return std::stod(reports::fmt(v, "0.00")); };
  double lengthSum = 0, weightSum = 0;
  const auto subtotal = [&] {
    out.line({" ", " ", " ", "(計)", reports::fmt(lengthSum, "0.00"), " ", reports::fmt(weightSum, "0.00")});
    lengthSum = weightSum = 0;
  };
  // Remembers for each division code whether it has PC rows, so that they are counted once and not
  // for every block.
  std::map<int, bool> pcRows;
  std::string blockDivision, blockPc, lastMaterial;
  std::int64_t lastType = 0, lastDiameter = 0;
  double weight = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto r = rows[i];
    const std::string division = NullToStr(field(r, "躯体区分コード")), pc = NullToStr(field(r, "PC区分コード"));
    const std::string material = NullToStr(field(r, "材種コード"));
    const auto type = static_cast<std::int64_t>(NullToVal(field(r, "鉄筋タイプ"))), diameter = static_cast<std::int64_t>(NullToVal(field(r, "鉄筋径")));
    // The first row needs its own test: two empty codes would equal the initial strings and open
    // no block.
    if (i == 0 || division != blockDivision || pc != blockPc) {
      if (i > 0) {
        subtotal();
        out.emptyLine();
        // Makes the next row show its labels again even if the same bar ended the last block. The
        // -1 also covers an empty material, which the cleared string alone would not tell apart.
        lastType = lastDiameter = -1;
        lastMaterial.clear();
      }
      blockDivision = division;
      blockPc = pc;
      out.line({queries::Kbn_Title(reports::trimmed(NullToStr(field(r, "躯体区分名称"))), -1, divisionCount)});
      const int code = static_cast<int>(NullToVal(field(r, "躯体区分コード")));
      auto known = pcRows.find(code);
      if (known == pcRows.end()) known = pcRows.emplace(code, reports::pcRowCount(project, "定尺集計", code) != 0).first;
      if (known->second) out.line({"分類:" + queries::PcKbn_Name(static_cast<int>(NullToVal(field(r, "PC区分コード"))), -1)});
      out.line({"(大集計)"});
      out.line({"材種", "径", "長さ(ｍ)", "本数", "長さ計(ｍ)", "単重", "重量(Kg)"});
    } else if (type != lastType || material != lastMaterial || diameter != lastDiameter) {
      // Skipped for the first row of a block, as the branch above has already closed the group
      // before it.
      subtotal();
    }
    std::string materialLabel, size;
    // A new material prints label and size, a new type or diameter the size alone; further rows
    // leave both cells empty and keep the weight.
    if (material != lastMaterial) {
      if (!material.empty()) materialLabel = "(" + NullToStr(field(r, "名称")) + ")";
      size = queries::Tekkin_Name(field(r, "鉄筋タイプ"), field(r, "鉄筋径"), international);
      weight = unitWeight(material, diameter);
    } else if (type != lastType || diameter != lastDiameter) {
      size = queries::Tekkin_Name(field(r, "鉄筋タイプ"), field(r, "鉄筋径"), international);
      weight = unitWeight(material, diameter);
    }
    const double length = NullToVal(field(r, "編集長さ"));
    const double total = NullToVal(field(r, "編集本数の合計")) * length;
    // Three bars of 5.50 m at 1.234 make 16.5 m and 20.361, which becomes 20.36.
    const double barWeight = shell::Marume(total * weight, 2, shell::kRoundHalfUp);
    out.line({materialLabel, size, reports::fmt(length, "0.00"), plainNumber(NullToVal(field(r, "編集本数の合計"))), reports::fmt(total, "0.00"),
              reports::fmt(weight, "0.000"), reports::fmt(barWeight, "0.00")});
    lengthSum += shown(total);
    weightSum += shown(barWeight);
    lastMaterial = material;
    lastType = type;
    lastDiameter = diameter;
  }
  // The loop closes a group only when a different row follows, so the last one is closed here.
  subtotal();
  return true;
}

}  // namespace estimator::output::csv
