/*
 * Lays out the blocks that the comparison report prepares as CSV lines; the values come from the
 * report object and are only formatted and placed here. For each block it writes a division line,
 * a class line where the division has PC rows, three heading lines, the detail lines and a total,
 * then nextBlock() moves the report on. Headings, detail lines and totals are built separately, so
 * a column added to one has to be added to the others.
 */
#include "estimator/output/csv/comparison_csv.h"

#include <map>

#include "estimator/output/csv/report_state.h"
#include "estimator/output/print/print_run.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::csv {

namespace {

using Report = reports::ComparisonReport;

// The weight ratios (T/S, T/V, T/C) mean nothing for rebar in metres.
bool weightRatio(int value) { return value == 8 || value == 11 || value == 13; }

}  // namespace

bool writeComparisonCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                        const queries::PrintSettings& settings, Report::By by, CsvFile& out) {
  print::PrintState state = reportState(project, settings);
  print::PrintJob job{project, state, names};
  Report report(by);
  if (!report.prepare(job)) return false;
  const bool floors = by == Report::By::Floor;
  const bool metres = report.rebarUnit() == 2;
  const bool three = report.threeDecimals();
  const std::string table = floors ? "階別集計" : "部位別集計";
  std::map<int, bool> pcRows;
  static const char* const kUnit[] = {"(ｔ)", "(㎏)", "(ｍ)"};
  // A unit outside 0 to 2 falls back to entry 0, which keeps the index inside kUnit.
  const int unit = report.rebarUnit() >= 0 && report.rebarUnit() <= 2 ? report.rebarUnit() : 0;
  bool first = true;
  do {
    const Report::Block& b = report.block();
    if (!first) out.emptyLine();
    first = false;
    out.line({queries::Kbn_Title(b.division.name, -1, state.divisionCount)});
    // Blocks can share a division code, so the count query runs once per code and its answer is
    // kept for the later blocks.
    auto known = pcRows.find(b.division.code);
    if (known == pcRows.end()) known = pcRows.emplace(b.division.code, reports::pcRowCount(project, table, b.division.code) != 0).first;
    if (known->second) out.line({"分類:" + queries::PcKbn_Name(b.pc, -1)});
    std::vector<std::string> head1{floors ? "階" : "部位名称", "ｺﾝｸﾘｰﾄ", " ", "型枠", " ", "鉄筋", " ", "延床面積比", " ", " ",
                                   "延容積比", " ", " ", "ｺﾝｸﾘｰﾄ当り", " ", "圧接＋機械式＋溶接", " "};
    std::vector<std::string> head2{" ", "-C-", " ", "-K-", " ", "-T-", " ", "C/S", "K/S", "T/S", "C/V", "K/V", "T/V", "K/C", "T/C", "-N-", "N/T"};
    std::vector<std::string> head3{" ",     "(m3)", "(％)", "(㎡)", "(％)", kUnit[unit], "(％)",   "(m3)",  "(㎡)",
                                   "(㎏)", "(m3)", "(㎡)", "(㎏)", "(㎡)", "(㎏)",       "(か所)", "(か所)"};
    if (floors) {
      head1.insert(head1.end(), {"床面積", "階容積"});
      head2.insert(head2.end(), {"-S-", "-V-"});
      head3.insert(head3.end(), {"(㎡)", "(m3)"});
    }
    out.line(head1);
    out.line(head2);
    out.line(head3);
    for (const Report::Line& l : b.lines) {
      std::vector<std::string> f{floors ? l.caption : withoutBlanks(l.caption)};
      // The caption takes the first column, so value k stands in column k + 1: k = 8 falls under
      // T/S, 11 under T/V and 13 under T/C.
      for (int k = 0; k < 16; ++k)
        f.push_back(metres && weightRatio(k) ? " " : reports::fmt(l.v[static_cast<std::size_t>(k)], Report::lineFormat(k, three)));
      if (floors) {
        f.push_back(reports::fmt(l.v[16], "0;-0; "));
        f.push_back(reports::fmt(l.v[17], "0.0;-0.0; "));
      }
      out.line(f);
    }
    std::vector<std::string> total{"合計"};
    // The totals hold no entry for the percentage columns 1, 3 and 5, so t counts separately from
    // k: k = 2 reads totals[1], k = 6 reads totals[3] and k = 15 reads totals[12].
    for (int k = 0, t = 0; k < 16; ++k) {
      if (k == 1 || k == 3 || k == 5) {
        total.emplace_back(" ");
        continue;
      }
      // t advances even where metres leave the cell blank; otherwise the totals after it would
      // move one column.
      const int at = t++;
      total.push_back(metres && (weightRatio(k) || k == 15) ? " "
                                                            : reports::fmt(b.totals[static_cast<std::size_t>(at)], Report::totalFormat(at, three)));
    }
    // Blanks under the two storey columns keep the total line as wide as the headings.
    if (floors) total.insert(total.end(), {" ", " "});
    out.line(total);
  } while (report.nextBlock());
  return true;
}

}  // namespace estimator::output::csv
