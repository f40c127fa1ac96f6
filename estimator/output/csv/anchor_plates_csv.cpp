/*
 * Writes anchor-plate rows as a calculation sheet and as totals tables. The sheet writer takes the
 * query's rows one by one and puts out its heading only when a first row is kept, so a query with
 * nothing to show leaves the file untouched. The totals writer does no grouping of its own: it has
 * the print report prepare its parts, then walks their lines and takes the total line as the end
 * of a table.
 */
#include "estimator/output/csv/anchor_plates_csv.h"

#include "estimator/output/csv/report_state.h"
#include "estimator/output/print/print_run.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/output/reports/teichaku_plate_total.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;

bool writeAnchorPlateSheetCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                              const queries::PrintSettings& settings, CsvFile& out) {
  const bool international = reports::internationalRebar(project);
  Fields field;
  bool any = false;
  std::string lastStorey;
  bool first = true;
  queries::each(project, queries::SQL_TeichakuPlate("定着プレート計算-1", settings, std::nullopt), [&](const platform::db::RowView& r) {
    const int pc = static_cast<int>(NullToVal(field(r, "PC区分コード")));
    if (pc == 9) return true;  // the RC and PC sums the printout adds
    if (!any) out.line({"区分", "分類", "階", "部位記号", "通り名", "材種", "径", "個数", "倍数", "数量"});
    any = true;
    // the storey on the first line of a run of one storey code, whatever the division
    const std::string code = NullToStr(field(r, "階コード"));
    // Stays empty on the later rows of a run: codes 10, 10, 20 name the storey on the first and
    // third row. Rows skipped above don't touch lastStorey, so they don't split a run.
    std::string storey;
    if (first || code != lastStorey) {
      const double direction = NullToVal(field(r, "垂直水平指示"));
      const std::string horizontal = reports::trimmed(NullToStr(field(r, "階水平")));
      // A horizontal row whose 階水平 is only blanks falls back to 階垂直; the trimmed copy serves just
      // this test, and the text goes out untrimmed. A direction other than 0 or 1 gives "**".
      storey = direction == 0 ? NullToStr(field(r, "階垂直")) : direction == 1 ? (horizontal.empty() ? NullToStr(field(r, "階垂直")) : NullToStr(field(r, "階水平"))) : "**";
    }
    first = false;
    lastStorey = code;
    out.line({NullToStr(field(r, "躯体区分名称")), queries::PcKbn_Name(pc, -1), storey,
              names.Bui_MojiByCode(static_cast<std::int16_t>(NullToVal(field(r, "部位コード")))) + NullToStr(field(r, "記号")), NullToStr(field(r, "通り名称")),
              "(" + NullToStr(field(r, "材種名称")) + ")", queries::Tekkin_Name(field(r, "鉄筋タイプ"), field(r, "鉄筋径"), international), NullToStr(field(r, "個所")),
              NullToStr(field(r, "倍数")), NullToStr(field(r, "合計個数"))});
    return true;
  });
  return any;
}

bool writeAnchorPlateTotalCsv(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                              const queries::PrintSettings& settings, CsvFile& out) {
  using Report = reports::TeichakuPlateTotalReport;
  print::PrintState state = reportState(project, settings);
  print::PrintJob job{project, state, names};
  Report report;
  if (!report.prepare(job)) return false;
  // Indexes into a line's counts, in the order of the five element headings below: counts[3] goes
  // under 基礎大梁, counts[8] under 小梁.
  constexpr int kElements[] = {3, 4, 6, 7, 8};
  for (const Report::Part& part : report.parts()) {
    bool head = true;
    for (const Report::Line& l : part.lines) {
      if (head) {
        out.line({queries::Kbn_Title(part.divisionName, -1, state.divisionCount)});
        out.line({"分類:" + queries::PcKbn_Name(part.pc, -1)});
        std::string title;
        if (l.combined)
          title = "(合計)";
        else if (l.kind == 3 || l.kind == 5 || l.kind == 8)
          title = l.material + " " + l.size;
        else if (l.kind == 4 || l.kind == 7)
          title = "(" + l.size + ")";
        else
          title = l.material;
        out.line({title});
        out.line({"階", "基礎大梁", "基礎小梁", "柱", "大梁", "小梁", "合計"});
        head = false;
      }
      // Matched whole, wide space included, against the report's label; within a part only this
      // line closes a table and brings on the next title and headings.
      const bool total = l.label == "合　計";
      std::vector<std::string> f{total ? "合計" : l.label};
      for (int e : kElements) f.push_back(reports::fmt(l.counts[static_cast<std::size_t>(e)], "0;-0; "));
      // Adds up all of counts, not just the five columns shown.
      double sum = 0;
      for (double v : l.counts) sum += v;
      f.push_back(reports::fmt(sum, "0"));
      out.line(f);
      if (total) {
        out.emptyLine();
        head = true;
      }
    }
  }
  return true;
}

}  // namespace estimator::output::csv
