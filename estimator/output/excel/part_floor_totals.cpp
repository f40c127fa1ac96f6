// 部位階別集計表 in the workbook: one sheet of pages of 45 rows, a table per material (and per
// kind group of two or more materials its sums, "(合計)") as the printed report makes them, the
// storeys down and the elements across with the row total. Every table starts on a new page, its
// heading repeated on every page it runs on; a subtotal line is a row of double height whose spare
// row below is deleted when the sheet is done, so a page keeps its printed height. A sizing pass
// over the same tables finds the pages first: the page is copied to all of them at once.
#include <algorithm>
#include <map>

#include "estimator/output/csv/csv_file.h"
#include "estimator/output/csv/total_tables.h"
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/part_floor_tables.h"
#include "estimator/output/reports/report_support.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using reports::PartFloorTables;
using reports::TableLine;

namespace {

constexpr int kSheetRows = 45;
constexpr int kTemplateElements = 15;  // B to P; the total in Q

int lineRows(const TableLine& l) { return l.kind == TableLine::Kind::Row ? 1 : 2; }

class PartFloorSheet {
 public:
  PartFloorSheet(SheetJob& job, csv::TotalsRun& run, std::string base) : job_(job), run_(run), base_(std::move(base)) {}

  bool write() {
    const int pages = countPages();
    if (pages == 0) return false;
    if (pastRowLimit(job_, base_, pages, kSheetRows)) return false;
    xl::Sheet& s = job_.book.sheet(base_);
    layOut(s, pages);
    row_ = 8;
    walk([&](const PartFloorTables::Table& t) { table(s, t); });
    std::sort(spare_.begin(), spare_.end());
    for (auto it = spare_.rbegin(); it != spare_.rend(); ++it) s.deleteRows(*it, *it);
    job_.pageNo += pages;
    return true;
  }

 private:
  // Every table of the report, read from the first row.
  template <class Fn>
  void walk(Fn fn) {
    PartFloorTables tables;
    if (!tables.open(run_.project, run_.names, run_.settings, run_.variant, run_.materials, run_.international)) return;
    elements_ = tables.elementCount();
    elementNames_ = tables.elementNames();
    PartFloorTables::Table t;
    while (tables.next(t)) fn(t);
  }

  // The cursor after the fit check of a line of n rows: row 8 of the next page when the line
  // would pass row 43 of its page.
  static bool fits(int row, int n) { return (row % kSheetRows) + n <= 43; }
  static int nextPage(int row) { return (row - 1) / kSheetRows * kSheetRows + kSheetRows + 8; }

  int countPages() {
    int row = 8;
    bool any = false;
    walk([&](const PartFloorTables::Table& t) {
      any = true;
      for (const TableLine& l : t.lines) {
        if (!fits(row, lineRows(l))) row = nextPage(row);
        row += lineRows(l);
      }
      row = nextPage(row);
    });
    return any ? (row - 1) / kSheetRows : 0;
  }

  int totalColumn() const { return 2 + std::max(kTemplateElements, elements_); }

  void layOut(xl::Sheet& s, int pages) {
    HeadCells& h = job_.head;
    h = templateSheet(base_)->head;
    const int total = totalColumn();
    if (total > 2 + kTemplateElements) {
      widen(s, total);
      h.topRightCol = h.bottomRightCol = total;
    }
    job_.setSheetHeader(s);
    if (job_.state.ruledLines == 0) s.setBorder({8, 1, 42, total}, xl::Edge::InsideHorizontal, xl::Line::None);
    for (int e = 0; e < elements_; ++e) s.setText(7, e + 2, csv::withoutBlanks(elementNames_[static_cast<std::size_t>(e)]));
    copyPages(job_, s, pages, kSheetRows);
  }

  // More elements than the page has columns: columns after P styled like it, the total after them.
  void widen(xl::Sheet& s, int total) {
    const int last = 1 + kTemplateElements, templateTotal = last + 1;
    const std::string format = s.numberFormat(8, last);
    s.setText(7, templateTotal, "");
    s.setBorder({7, templateTotal, 42, templateTotal}, xl::Edge::Left, xl::Line::None);
    for (int c = templateTotal; c <= total; ++c) s.setColumnWidth(c, 8.5);
    const xl::Range added{7, templateTotal, 42, total};
    s.setNumberFormat({8, templateTotal, 42, total}, format);
    s.setFontSize({7, templateTotal, 7, total}, 8);
    s.setAlignment({7, templateTotal, 7, total}, xl::Align::Center);
    s.setBorder(added, xl::Edge::Top, xl::Line::Thin);
    s.setBorder(added, xl::Edge::Bottom, xl::Line::Thin);
    s.setBorder({7, templateTotal, 7, total}, xl::Edge::Bottom, xl::Line::Thin);
    s.setBorder({8, templateTotal, 42, total}, xl::Edge::InsideHorizontal, xl::Line::Dotted);
    s.setBorder({7, total, 42, total}, xl::Edge::Left, xl::Line::Thin);
    s.setBorder({7, total, 42, total}, xl::Edge::Right, xl::Line::Thin);
    s.setText(7, total, "合計");
  }

  long pcRows(int division) {
    const auto known = pcRows_.find(division);
    if (known != pcRows_.end()) return known->second;
    const std::string table = run_.variant == 1 ? "部位階別集計定尺" : "部位階別集計";
    return pcRows_[division] = reports::pcRowCount(run_.project, table, division);
  }

  // The heading of the page the cursor is on, from the table on it.
  void pageHead(xl::Sheet& s, const PartFloorTables::Table& t) {
    const int top = (row_ - 1) / kSheetRows * kSheetRows;
    s.setText(top + 4, 1, queries::Kbn_Title(t.divisionName, -1, run_.divisionCount));
    s.setText(top + 5, 1, pcRows(t.division) > 0 ? "分類:" + queries::PcKbn_Name(t.pc, -1) : std::string());
    std::string caption;
    if (t.groupTotal)
      caption = "(合計)";
    else if (t.kind == 4)
      caption = "(" + t.size + ")";
    else
      caption = t.materialLabel + (t.kind == 3 || t.kind == 5 || t.kind == 7 || t.kind == 9 ? " " + t.size : "");
    s.setText(top + 6, 1, caption);
    s.setText(top + 6, 5, "＊＊＊　　" + queries::Zai_Caption(t.kind - 1) + "　　集　計　＊＊＊");
    s.setText(top + 6, 15, "( 単位 = " + reports::tableUnit(t.kind, run_.rebarUnit) + " )");
    const char* format = t.kind == 3 && run_.threeDecimals() ? "0.000_ "
                         : t.kind == 4 || t.kind == 5 || t.kind == 7 || t.kind == 9 ? "0.0_ "
                                                                                    : nullptr;
    if (format) s.setNumberFormat({top + 8, 2, top + 42, totalColumn()}, format);
  }

  // What is left of the page cleared, a rule above it; the cursor to row 8 of the next page.
  void pageBreak(xl::Sheet& s) {
    const int end = (row_ - 1) / kSheetRows * kSheetRows + 43;
    if (row_ <= end) s.clear({row_, 1, end, totalColumn()});
    s.setBorder({row_, 1, row_, totalColumn()}, xl::Edge::Top, xl::Line::Thin);
    row_ = nextPage(row_);
  }

  void table(xl::Sheet& s, const PartFloorTables::Table& t) {
    const char* format = reports::kindFormat(t.kind, run_.threeDecimals());
    const int total = totalColumn();
    bool head = true;
    for (const TableLine& l : t.lines) {
      if (!fits(row_, lineRows(l))) {
        pageBreak(s);
        head = true;
      }
      if (head) pageHead(s, t);
      head = false;
      s.setText(row_, 1, l.kind == TableLine::Kind::Total ? std::string("合計") : l.caption);
      double sum = 0;
      for (std::size_t e = 0; e < l.values.size(); ++e) {
        if (l.values[e] == 0) continue;
        s.setText(row_, static_cast<int>(e) + 2, reports::fmt(l.values[e], format));
        sum += l.values[e];
      }
      s.setText(row_, total, reports::fmt(sum, format));
      if (l.kind != TableLine::Kind::Row) {
        s.setRowHeight(row_, 2 * s.rowHeight(row_));
        s.setBorder({row_, 1, row_, total}, xl::Edge::Top, xl::Line::Thin);
        s.setBorder({row_, 1, row_, total}, xl::Edge::Bottom, xl::Line::Thin);
        spare_.push_back(row_ + 1);
      }
      row_ += lineRows(l);
    }
    pageBreak(s);
  }

  SheetJob& job_;
  csv::TotalsRun& run_;
  std::string base_;
  int row_ = 8;
  int elements_ = 0;
  std::vector<std::string> elementNames_;
  std::map<int, long> pcRows_;
  std::vector<int> spare_;
};

}  // namespace

SheetResult writePartFloorTotals(SheetJob& job, int variant) {
  const std::string base = variant == 1 ? "部位階別集計表（定尺）" : "部位階別集計表";
  return oneSheet(job, base, [&] {
    csv::TotalsRun run(job.project, job.names, reports::querySettings(job.state.settings), csv::TotalsOf::Elements, variant);
    return PartFloorSheet(job, run, base).write();
  });
}

}  // namespace estimator::output::excel
