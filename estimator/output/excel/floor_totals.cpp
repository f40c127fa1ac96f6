// 階別集計表 in the workbook: per block of the storey totals a continuation sheet of pages of 43
// rows and eleven material columns. The lines run down a page row of as many pages as the block
// has column groups; a subtotal line is a row of double height, the closing total three taller
// rows. All places are worked out on the grid of 43 rows; the spare rows below the taller ones
// are deleted when the block is written, so a page keeps its printed height.
#include <algorithm>

#include "estimator/output/csv/csv_file.h"
#include "estimator/output/csv/total_tables.h"
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using reports::kSubtotalKind;
using reports::MaterialColumn;
using reports::TableLine;

namespace {

constexpr int kPageRows = 43;
constexpr int kGroupColumns = 11;
constexpr double kRowHeight = 13.5;

int gridRows(const TableLine& l) { return l.kind == TableLine::Kind::Row ? 1 : l.kind == TableLine::Kind::Subtotal ? 2 : 5; }

class FloorSheets {
 public:
  FloorSheets(SheetJob& job, csv::TotalsRun& run, ContinuationSheets& sheets) : job_(job), run_(run), sheets_(sheets) {}

  void block(const csv::TotalBlock& b) {
    count_ = static_cast<int>(b.columns.size());
    groups_ = count_ == 0 ? 1 : (count_ - 1) / kGroupColumns + 1;
    int r = 8;
    for (const TableLine& l : b.lines) r = fit(r, gridRows(l)) + gridRows(l);
    const int pageRowCount = (r - 1) / (kPageRows * groups_) + 1;
    const int pages = groups_ * pageRowCount;
    if (static_cast<long>(kPageRows) * pages > kRowLimit) {
      job_.prompt.show({"", rowLimitText(sheets_.nextName()), shell::PromptIcon::None});
      throw RowLimitReached{};
    }
    xl::Sheet& s = sheets_.next();
    spare_.clear();
    layOut(s, b, pages, pageRowCount);
    body(s, b);
    std::sort(spare_.begin(), spare_.end());
    for (auto it = spare_.rbegin(); it != spare_.rend(); ++it) s.deleteRows(*it, *it);
    job_.pageNo += pages;
  }

 private:
  // The cursor after the fit check of a line of n grid rows: at row 8 of the next page row when
  // the line does not fit above row 42.
  int fit(int r, int n) const {
    if ((r % kPageRows) + n <= 42) return r;
    return ((r - 1) / kPageRows + groups_) * kPageRows + 8;
  }
  int lastUsed(int g) const {
    return g == groups_ - 1 && count_ % kGroupColumns != 0 ? 2 + count_ % kGroupColumns - 1 : kLastColumn;
  }
  // The page break at r: what is left of every group's page cleared, a rule above it.
  int pageBreak(xl::Sheet& s, int r) {
    const int pageStart = (r - 1) / kPageRows * kPageRows;
    for (int g = 0; g < groups_; ++g) {
      const int row = r + kPageRows * g, end = pageStart + kPageRows * g + 42;
      if (row <= end) s.clear({row, 1, end, kLastColumn});
      s.setBorder({row, 1, row, lastUsed(g)}, xl::Edge::Top, xl::Line::Thin);
    }
    return ((r - 1) / kPageRows + groups_) * kPageRows + 8;
  }

  void layOut(xl::Sheet& s, const csv::TotalBlock& b, int pages, int pageRowCount) {
    job_.head = templateSheet(sheets_.base())->head;
    job_.setSheetHeader(s);
    if (job_.state.ruledLines == 0) s.setBorder({8, 1, 41, 13}, xl::Edge::InsideHorizontal, xl::Line::None);
    std::vector<int> breaks;
    for (int p = 1; p < pages; ++p) {
      s.copyRows(1, kPageRows, p * kPageRows + 1);
      breaks.push_back(p * kPageRows);
    }
    s.setPageBreaks(breaks);
    if (count_ % kGroupColumns != 0) {
      const int first = 2 + (count_ - 1) % kGroupColumns + 1;
      for (int v = 0; v < pageRowCount; ++v) {
        const int top = (v * groups_ + groups_ - 1) * kPageRows;
        s.clear({top + 5, first, top + 42, kLastColumn});
        s.setBorder({top + 5, first, top + 41, first}, xl::Edge::Left, xl::Line::Thin);
      }
    }
    job_.setPageNo(s, pages, kPageRows);
    std::string name = b.division.name;
    name.erase(0, name.find_first_not_of(' '));
    name.erase(name.find_last_not_of(' ') + 1);
    for (int p = 0; p < pages; ++p) {
      s.setText(p * kPageRows + 3, 1, name.empty() ? std::string() : "区分:" + name);
      s.setText(p * kPageRows + 4, 1, b.hasPcRows ? "分類:" + queries::PcKbn_Name(b.pc, -1) : std::string());
    }
    pageRows_ = pageRowCount;
  }

  // The sheet row and column of column j on the page of its group in page row v.
  std::pair<int, int> place(std::size_t j, int v) const {
    const int g = static_cast<int>(j) / kGroupColumns;
    return {(v * groups_ + g) * kPageRows, 2 + static_cast<int>(j) % kGroupColumns};
  }

  void headings(xl::Sheet& s, const csv::TotalBlock& b) {
    const auto& cols = b.columns;
    for (int v = 0; v < pageRows_; ++v) {
      const MaterialColumn* shown = nullptr;
      for (std::size_t j = 0; j < cols.size(); ++j) {
        const auto [top, col] = place(j, v);
        columnHeading(s, cols, j, top, col, j % kGroupColumns == 0, shown, run_.rebarUnit, 41);
        if (const char* f = columnFormat(cols[j], run_.threeDecimals())) s.setNumberFormat({top + 8, col, top + 41, col}, f);
      }
    }
  }

  // The line's row on every group's page: its caption in A, each column's text.
  void line(xl::Sheet& s, const csv::TotalBlock& b, const TableLine& l, int r) {
    const auto& cols = b.columns;
    const bool three = run_.threeDecimals();
    const int v = (r - 1) / kPageRows / groups_;
    const int inPage = r - v * groups_ * kPageRows;
    for (int g = 0; g < groups_; ++g) {
      const int row = inPage + (v * groups_ + g) * kPageRows;
      s.setText(row, 1, l.kind == TableLine::Kind::Total ? std::string("合計") : l.caption);
      if (l.kind == TableLine::Kind::Subtotal) {
        s.setRowHeight(row, 2 * kRowHeight);
        s.setBorder({row, 1, row, lastUsed(g)}, xl::Edge::Top, xl::Line::Thin);
        s.setBorder({row, 1, row, lastUsed(g)}, xl::Edge::Bottom, xl::Line::Thin);
        spare_.push_back(row + 1);
      } else if (l.kind == TableLine::Kind::Total) {
        s.setText(row + 1, 1, "ロス率％");
        s.setText(row + 2, 1, "所要");
        s.setRowHeight(row, 2 * kRowHeight);
        s.setRowHeight(row + 1, 1.5 * kRowHeight);
        s.setRowHeight(row + 2, 1.5 * kRowHeight);
        const xl::Range rows{row, 1, row + 2, lastUsed(g)};
        s.setBorder(rows, xl::Edge::InsideHorizontal, xl::Line::None);
        s.setBorder({row, 1, row, lastUsed(g)}, xl::Edge::Top, xl::Line::Thin);
        s.setBorder({row, 1, row, lastUsed(g)}, xl::Edge::Bottom, xl::Line::Thin);
        s.setBorder({row + 2, 1, row + 2, lastUsed(g)}, xl::Edge::Bottom, xl::Line::Thin);
        spare_.push_back(row + 3);
        spare_.push_back(row + 4);
      }
    }
    double requiredRun = 0;
    for (std::size_t j = 0; j < cols.size(); ++j) {
      const MaterialColumn& c = cols[j];
      const int g = static_cast<int>(j) / kGroupColumns;
      const int row = inPage + (v * groups_ + g) * kPageRows, col = 2 + static_cast<int>(j) % kGroupColumns;
      const char* format = reports::kindFormat(c.group, three);
      double value = l.values[j];
      if (c.kind == kSubtotalKind && l.kind == TableLine::Kind::Subtotal) {
        // the sum of the numbers the line shows in its kind's columns
        value = 0;
        for (std::size_t k = j; k-- > 0 && cols[k].kind == c.group;)
          value += shell::Marume(l.values[k], csv::kindDigits(c.group, three), shell::kRoundHalfUp);
      }
      s.setText(row, col, reports::fmt(value, format));
      if (l.kind != TableLine::Kind::Total) continue;
      if (c.kind == 3) {
        s.setNumberFormat(xl::Range::cell(row + 1, col), "0.00_ ");
        s.setText(row + 1, col, reports::fmt(c.loss, reports::kLossFormat));
        const double required = shell::Marume(l.values[j] * (100 + c.loss) * 0.01, three ? 3 : 2, shell::kRoundHalfUp);
        s.setText(row + 2, col, reports::fmt(required, format));
        requiredRun += required;
      } else if (c.kind == kSubtotalKind) {
        if (c.group == 3) {
          s.setNumberFormat(xl::Range::cell(row + 2, col), "General");
          s.setText(row + 2, col, csv::plainNumber(requiredRun));
        }
        requiredRun = 0;
      }
    }
  }

  void body(xl::Sheet& s, const csv::TotalBlock& b) {
    headings(s, b);
    int r = 8;
    for (const TableLine& l : b.lines) {
      const int n = gridRows(l);
      if ((r % kPageRows) + n > 42) r = pageBreak(s, r);
      line(s, b, l, r);
      r += n;
    }
    pageBreak(s, r);
  }

  SheetJob& job_;
  csv::TotalsRun& run_;
  ContinuationSheets& sheets_;
  int count_ = 0, groups_ = 1, pageRows_ = 1;
  std::vector<int> spare_;
};

}  // namespace

SheetResult writeFloorTotals(SheetJob& job, int variant) {
  return writeTotalsSheets(job, variant == 1 ? "階別集計表（定尺）" : "階別集計表", csv::TotalsOf::Storeys, variant,
                           [&job](csv::TotalsRun& run, ContinuationSheets& sheets, const csv::TotalBlock& b) {
                             FloorSheets(job, run, sheets).block(b);
                           });
}

}  // namespace estimator::output::excel
