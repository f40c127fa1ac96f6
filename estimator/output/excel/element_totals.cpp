// 部位別集計表 in the workbook: per block of the element totals a continuation sheet of pages of
// 27 rows (more when the element table has more than fifteen elements: rows are added styled like
// the fifteenth), ten material columns a page.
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

constexpr int kColumnsPerPage = 10;
// The template page already holds rows 8 to 22 for elements; only a sixteenth element makes the
// page longer.
constexpr int kElementRows = 15;

// The rows of one page, counted from its first row; `extra` rows follow the fifteenth element row.
struct PageRows {
  // With 18 elements extra is 3: the page has 30 rows, elements end in row 25, and total, loss and
  // required stand in rows 26 to 28.
  int extra = 0;
  int rows() const { return 27 + extra; }
  int lastElement() const { return 22 + extra; }
  int total() const { return 23 + extra; }
  int loss() const { return 24 + extra; }
  int required() const { return 25 + extra; }
};

// Lays out one block at a time: all pages first, then headings and values into the finished grid.
// The job's page number moves on last, because layOut numbers the pages from it.
class ElementSheets {
 public:
  ElementSheets(SheetJob& job, csv::TotalsRun& run, ContinuationSheets& sheets) : job_(job), run_(run), sheets_(sheets) {}

  void block(const csv::TotalBlock& b) {
    const auto& cols = b.columns;
    const int count = static_cast<int>(cols.size());
    // 10 columns give one page and 11 give two; a block without columns still gets one.
    const int pages = count == 0 ? 1 : (count - 1) / kColumnsPerPage + 1;
    int elements = 0;
    for (const TableLine& l : b.lines) elements += l.kind == TableLine::Kind::Row;
    PageRows pr{std::max(0, elements - kElementRows)};
    // Checked before the next sheet is taken, so a block that is too long adds none.
    if (static_cast<long>(pr.rows()) * pages > kRowLimit) {
      job_.prompt.show({"", rowLimitText(sheets_.nextName()), shell::PromptIcon::None});
      throw RowLimitReached{};
    }
    xl::Sheet& s = sheets_.next();
    layOut(s, b, pr, pages);
    headings(s, b, pr);
    values(s, b, pr);
    job_.pageNo += pages;
  }

 private:
  void layOut(xl::Sheet& s, const csv::TotalBlock& b, const PageRows& pr, int pages) {
    if (pr.extra > 0) {
      // The five closing rows must be copied down before row 22 overwrites their old place: with
      // extra 3, rows 23 to 27 go to 26 and on, then 23 to 25 become element rows.
      s.copyRows(23, 27, 23 + pr.extra);
      for (int r = 23; r <= pr.lastElement(); ++r) s.copyRows(22, 22, r);
    }
    HeadCells& h = job_.head;
    // Taken afresh for each block, since the bottom cells are then moved to this block's own last
    // row.
    h = templateSheet(sheets_.base())->head;
    h.fileNameRow = h.bottomRightRow = h.bottomCentreRow = pr.rows();
    job_.setSheetHeader(s);
    if (job_.state.ruledLines == 0) {
      s.setBorder({8, 1, pr.lastElement(), kLastColumn}, xl::Edge::InsideHorizontal, xl::Line::None);
      s.setBorder({pr.loss(), 1, pr.required(), kLastColumn}, xl::Edge::InsideHorizontal, xl::Line::None);
    }
    s.setText(3, 1, queries::Kbn_Title(b.division.name, -1, run_.divisionCount));
    s.setText(4, 1, b.hasPcRows ? "分類:" + queries::PcKbn_Name(b.pc, -1) : std::string());
    std::vector<int> breaks;
    // Later pages are copies of the first, so its title, heading and borders must be complete by
    // now, while column headings and values follow later.
    for (int p = 1; p < pages; ++p) {
      s.copyRows(1, pr.rows(), p * pr.rows() + 1);
      breaks.push_back(p * pr.rows());
    }
    s.setPageBreaks(breaks);
    const int count = static_cast<int>(b.columns.size());
    // Empties the unused columns of a partly filled last page and closes the table with a rule.
    // With 13 columns, base is 27 and first is 5, as columns 2 to 4 are in use.
    if (count % kColumnsPerPage != 0) {
      const int base = (pages - 1) * pr.rows();
      const int first = 2 + (count - 1) % kColumnsPerPage + 1;
      s.clear({base + 5, first, base + pr.required(), kLastColumn});
      s.setBorder({base + 5, first, base + pr.required(), first}, xl::Edge::Left, xl::Line::Thin);
    }
    job_.setPageNo(s, pages, pr.rows());
  }

  // Where column j stands: its page's first row less one, and its sheet column.
  std::pair<int, int> place(std::size_t j, const PageRows& pr) const {
    // Column index 12 gives {27, 4}: second page, third material column; adding 8 to the first
    // number reaches the first element row.
    const int p = static_cast<int>(j) / kColumnsPerPage;
    return {p * pr.rows(), 2 + static_cast<int>(j) % kColumnsPerPage};
  }

  void headings(xl::Sheet& s, const csv::TotalBlock& b, const PageRows& pr) {
    const auto& cols = b.columns;
    const MaterialColumn* shown = nullptr;
    for (std::size_t j = 0; j < cols.size(); ++j) {
      const MaterialColumn& c = cols[j];
      const auto [top, col] = place(j, pr);
      columnHeading(s, cols, j, top, col, j % kColumnsPerPage == 0, shown, run_.rebarUnit, pr.required());
      // Without a format the template's own stays. The loss row is left out of both ranges because
      // its figures have a format of their own.
      if (const char* f = columnFormat(c, run_.threeDecimals())) {
        const int from = c.kind == kSubtotalKind ? 8 : c.group == 3 ? 5 : 6;
        s.setNumberFormat({top + from, col, top + pr.total(), col}, f);
        s.setNumberFormat(xl::Range::cell(top + pr.required(), col), f);
      }
    }
  }

  void values(xl::Sheet& s, const csv::TotalBlock& b, const PageRows& pr) {
    const auto& cols = b.columns;
    const bool three = run_.threeDecimals();
    const int pages = cols.empty() ? 1 : (static_cast<int>(cols.size()) - 1) / kColumnsPerPage + 1;
    int e = 0;
    // Counts the same lines as block did for the page length, so e stays within the element rows.
    for (const TableLine& line : b.lines) {
      if (line.kind != TableLine::Kind::Row) continue;
      const std::string caption = csv::withoutBlanks(line.caption);
      for (int p = 0; p < pages; ++p) s.setText(p * pr.rows() + 8 + e, 1, caption);
      for (std::size_t j = 0; j < cols.size(); ++j) {
        const auto [top, col] = place(j, pr);
        s.setText(top + 8 + e, col, reports::fmt(line.values[j], reports::kindFormat(cols[j].group, three)));
      }
      ++e;
    }
    // The block's last line supplies the total row, so b.lines must not be empty.
    const TableLine& total = b.lines.back();
    const int digits = three ? 3 : 2;
    double requiredRun = 0;
    for (std::size_t j = 0; j < cols.size(); ++j) {
      const MaterialColumn& c = cols[j];
      const auto [top, col] = place(j, pr);
      const char* format = reports::kindFormat(c.group, three);
      s.setText(top + pr.total(), col, reports::fmt(total.values[j], format));
      if (c.kind == 3) {
        s.setText(top + pr.loss(), col, reports::fmt(c.loss, reports::kLossFormat));
        // The loss is a percentage on top: a total of 10.33 with loss 3 gives 10.6399, rounded to
        // 10.64 at two digits.
        const double required = shell::Marume(total.values[j] * (100 + c.loss) * 0.01, digits, shell::kRoundHalfUp);
        s.setText(top + pr.required(), col, reports::fmt(required, format));
        requiredRun += required;
      } else if (c.kind == kSubtotalKind) {
        // Sums the rounded quantities since the previous subtotal, so the figure agrees with the
        // columns shown. Every subtotal resets the sum, even one that writes nothing here.
        if (c.group == 3) s.setText(top + pr.required(), col, reports::fmt(requiredRun, format));
        requiredRun = 0;
      }
    }
  }

  SheetJob& job_;
  csv::TotalsRun& run_;
  ContinuationSheets& sheets_;
};

}  // namespace

SheetResult writeElementTotals(SheetJob& job, int variant) {
  return writeTotalsSheets(job, variant == 1 ? "部位別集計表（定尺）" : "部位別集計表", csv::TotalsOf::Elements, variant,
                           [&job](csv::TotalsRun& run, ContinuationSheets& sheets, const csv::TotalBlock& b) {
                             ElementSheets(job, run, sheets).block(b);
                           });
}

}  // namespace estimator::output::excel
