// ＰＣ集計表 in the workbook: one sheet of pages of 47 rows, per division and element the marks'
// blocks of lines, the storey subtotals and the element's total as the printed report makes them
// (its bar weights those the subtotals show, added up). Every element starts on a new page with
// its headings; a block cut by a page shows its storey, mark and count again. A sizing pass over
// the same blocks finds the pages first.
#include "estimator/output/csv/total_tables.h"
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/pc_line_groups.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::excel {

namespace xl = platform::office;

namespace {

constexpr int kPcPageRows = 47;
constexpr int kPcLastColumn = 15;  // O
constexpr const char* kPcSheet = "ＰＣ集計表";

class PcSheet {
 public:
  PcSheet(SheetJob& job, csv::TotalsRun& run) : job_(job), run_(run) {}

  bool write() {
    return writePages(
        job_, kPcSheet, kPcPageRows,
        {5,
         {{1, "階"}, {2, "記号"}, {3, "台数"}, {4, "コンクリート（m3）"}, {6, "型枠（㎡）"}, {8, "鉄筋"}, {10, "長さ（ｍ）"},
          {11, reports::weightHeading(run_.rebarUnit)}, {12, "継手（か所）"}},
         run_.threeDecimals() ? "0.000_ " : nullptr,
         {6, 11, 42, 11}},
        [&]() -> std::optional<int> {
          walk();
          if (!any_) return std::nullopt;
          return pagesTo(row_, kPcPageRows, 6);
        },
        [&](xl::Sheet& s) {
          sheet_ = &s;
          walk();
        });
  }

 private:
  // Every block's lines through the cursor; with no sheet only the cursor moves.
  void walk() {
    reports::PcLineGroups groups;
    if (!groups.open(run_.project, run_.settings, run_.names, run_.materials, run_.international, run_.rebarUnit)) return;
    any_ = true;
    row_ = 6;
    heading_ = repeat_ = true;
    while (groups.next()) {
      const reports::PcLineGroup& g = groups.group();
      for (std::size_t l = 0; l < g.lines; ++l) {
        if ((row_ % kPcPageRows) + 1 > 43) pageBreak();
        if (heading_) head(groups.page());
        heading_ = false;
        line(groups.page(), g, l);
        ++row_;
      }
      rule();  // under the block
      if (groups.elementEnds()) pageBreak();
    }
  }

  void rule() {
    if (sheet_) sheet_->setBorder({row_, 1, row_, kPcLastColumn}, xl::Edge::Top, xl::Line::Thin);
  }
  void pageBreak() {
    rule();
    row_ = (row_ - 1) / kPcPageRows * kPcPageRows + 53;
    heading_ = repeat_ = true;
  }

  void head(const reports::PcPageGroup& p) {
    if (!sheet_) return;
    const int top = (row_ - 1) / kPcPageRows * kPcPageRows;
    sheet_->setText(top + 3, 1, queries::Kbn_Title(p.division, -1, job_.state.divisionCount));
    sheet_->setText(top + 4, 1, reports::trimmed(p.element));
  }

  void line(const reports::PcPageGroup& p, const reports::PcLineGroup& g, std::size_t l) {
    const bool named = l == 0 || repeat_;
    repeat_ = false;
    if (!sheet_) return;
    // a zero quantity is left empty, its label stays; one that only rounds to zero shows
    const auto texts = reports::pcLineTexts(p, g, l, named, run_.threeDecimals(), run_.rebarUnit);
    for (std::size_t k = 1; k < texts.size(); ++k) {
      const std::string& t = texts[k];
      if (t.empty()) continue;
      const int col = k == 16 ? 2 : k == 17 ? 9 : static_cast<int>(k);
      sheet_->setText(row_, col, t);
      if (k == 16) sheet_->setAlignment(xl::Range::cell(row_, col), xl::Align::Right);
    }
  }

  SheetJob& job_;
  csv::TotalsRun& run_;
  xl::Sheet* sheet_ = nullptr;
  int row_ = 6;
  bool any_ = false, heading_ = true, repeat_ = true;
};

}  // namespace

SheetResult writePcTotals(SheetJob& job) {
  return oneSheet(job, kPcSheet, [&] {
    csv::TotalsRun run(job.project, job.names, reports::querySettings(job.state.settings), csv::TotalsOf::Elements, 0);
    return PcSheet(job, run).write();
  });
}

}  // namespace estimator::output::excel
