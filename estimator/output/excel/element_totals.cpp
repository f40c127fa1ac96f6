// 部位別集計表 in the workbook: per block of the element totals a continuation sheet of pages of
// 27 rows (more when the element table has more than fifteen elements: rows are added styled like
// the fifteenth), ten material columns a page.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/csv/total_tables.h"
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::excel {

using reports::kSubtotalKind;
using reports::MaterialColumn;
using reports::TableLine;

namespace {

constexpr int kColumnsPerPage = 10;
constexpr int kElementRows = 15;
constexpr int kLastColumn = 12;  // L

struct RowLimitReached {};

// The rows of one page, counted from its first row; `extra` rows follow the fifteenth element row.
struct PageRows {
  int extra = 0;
  int rows() const { return 27 + extra; }
  int lastElement() const { return 22 + extra; }
  int total() const { return 23 + extra; }
  int loss() const { return 24 + extra; }
  int required() const { return 25 + extra; }
};

std::string firstCharacter(const std::string& s) {
  std::size_t n = s.empty() ? 0 : 1;
  while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
  return s.substr(0, n);
}

double fontSizeFor(const std::string& label) {
  const int bytes = shell::Len_B(label);
  return bytes < 14 ? 11 : bytes <= 16 ? 9 : 8;
}

class ElementSheets {
 public:
  ElementSheets(SheetJob& job, csv::TotalsRun& run, std::string base) : job_(job), run_(run), base_(std::move(base)) {}

  void block(const csv::TotalBlock& b) {
    const auto& cols = b.columns;
    const int count = static_cast<int>(cols.size());
    const int pages = count == 0 ? 1 : (count - 1) / kColumnsPerPage + 1;
    int elements = 0;
    for (const TableLine& l : b.lines) elements += l.kind == TableLine::Kind::Row;
    PageRows pr{std::max(0, elements - kElementRows)};
    const std::string name = base_ + "(" + std::to_string(made_ + 1) + ")";
    if (static_cast<long>(pr.rows()) * pages > kRowLimit) {
      job_.prompt.show({"", rowLimitText(name), shell::PromptIcon::None});
      throw RowLimitReached{};
    }
    xl::Sheet& s = job_.book.copySheet(base_);
    job_.book.renameSheet(s.name(), name);
    if (made_ > 0) job_.book.moveSheetAfter(name, base_ + "(" + std::to_string(made_) + ")");
    ++made_;
    layOut(s, b, pr, pages);
    headings(s, b, pr);
    values(s, b, pr);
    job_.pageNo += pages;
  }

  int made() const { return made_; }

 private:
  void layOut(xl::Sheet& s, const csv::TotalBlock& b, const PageRows& pr, int pages) {
    if (pr.extra > 0) {
      s.copyRows(23, 27, 23 + pr.extra);
      for (int r = 23; r <= pr.lastElement(); ++r) s.copyRows(22, 22, r);
    }
    HeadCells& h = job_.head;
    h = templateSheet(base_)->head;
    h.fileNameRow = h.bottomRightRow = h.bottomCentreRow = pr.rows();
    job_.setSheetHeader(s);
    if (job_.state.ruledLines == 0) {
      s.setBorder({8, 1, pr.lastElement(), kLastColumn}, xl::Edge::InsideHorizontal, xl::Line::None);
      s.setBorder({pr.loss(), 1, pr.required(), kLastColumn}, xl::Edge::InsideHorizontal, xl::Line::None);
    }
    s.setText(3, 1, queries::Kbn_Title(b.division.name, -1, run_.divisionCount));
    s.setText(4, 1, b.hasPcRows ? "分類:" + queries::PcKbn_Name(b.pc, -1) : std::string());
    std::vector<int> breaks;
    for (int p = 1; p < pages; ++p) {
      s.copyRows(1, pr.rows(), p * pr.rows() + 1);
      breaks.push_back(p * pr.rows());
    }
    s.setPageBreaks(breaks);
    const int count = static_cast<int>(b.columns.size());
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
    const int p = static_cast<int>(j) / kColumnsPerPage;
    return {p * pr.rows(), 2 + static_cast<int>(j) % kColumnsPerPage};
  }

  const char* columnFormat(const MaterialColumn& c) const {
    if (c.group == 3 && run_.threeDecimals()) return "0.000_ ";
    if (c.group == 4 || c.group == 5 || c.group == 7 || c.group == 9) return "0.0_ ";
    return nullptr;  // the template's
  }

  void headings(xl::Sheet& s, const csv::TotalBlock& b, const PageRows& pr) {
    const auto& cols = b.columns;
    const MaterialColumn* shown = nullptr;
    for (std::size_t j = 0; j < cols.size(); ++j) {
      const MaterialColumn& c = cols[j];
      const auto [top, col] = place(j, pr);
      const bool pageStart = j % kColumnsPerPage == 0;
      const bool newKind = j == 0 || c.kind != cols[j - 1].kind;
      if (pageStart || newKind) {
        const std::string caption = reports::kindCaption(c.kind, run_.rebarUnit);
        if (!caption.empty()) s.setText(top + 5, col, caption);
      }
      if (pageStart || !shown || c.kind != shown->kind || c.materialLabel != shown->materialLabel ||
          firstCharacter(c.size) != firstCharacter(shown->size)) {
        if (!c.materialLabel.empty()) {
          s.setText(top + 6, col, c.materialLabel);
          s.setFontSize(xl::Range::cell(top + 6, col), fontSizeFor(c.materialLabel));
        }
        shown = &c;
      }
      s.setText(top + 7, col, c.size);
      if (c.kind == kSubtotalKind) s.setAlignment(xl::Range::cell(top + 7, col), xl::Align::Center);
      if (j > 0 && c.kind != kSubtotalKind && newKind)
        s.setBorder({top + 5, col, top + pr.required(), col}, xl::Edge::Left, xl::Line::Thin);
      if (const char* f = columnFormat(c)) {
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
        const double required = shell::Marume(total.values[j] * (100 + c.loss) * 0.01, digits, shell::kRoundHalfUp);
        s.setText(top + pr.required(), col, reports::fmt(required, format));
        requiredRun += required;
      } else if (c.kind == kSubtotalKind) {
        if (c.group == 3) s.setText(top + pr.required(), col, reports::fmt(requiredRun, format));
        requiredRun = 0;
      }
    }
  }

  SheetJob& job_;
  csv::TotalsRun& run_;
  std::string base_;
  int made_ = 0;
};

}  // namespace

SheetResult writeElementTotals(SheetJob& job, int variant) {
  const std::string base = variant == 1 ? "部位別集計表（定尺）" : "部位別集計表";
  std::unique_ptr<ElementSheets> sheets;
  try {
    csv::TotalsRun run(job.project, job.names, reports::querySettings(job.state.settings), csv::TotalsOf::Elements, variant);
    sheets = std::make_unique<ElementSheets>(job, run, base);
    const bool walked = csv::eachTotalBlock(run, [&](const csv::TotalBlock& b) { sheets->block(b); });
    if (!walked) return {true, 0};  // no division: the template sheet stays as it is
    if (sheets->made() == 0) return {false, 0};
    job.book.deleteSheet(base);
    return {true, sheets->made()};
  } catch (const RowLimitReached&) {
  } catch (const std::exception& e) {
    job.prompt.show({"", "「" + base + "」を作成できませんでした。\n" + e.what(), shell::PromptIcon::Critical});
  }
  // the report is dropped whole: every sheet it made goes
  for (int n = sheets ? sheets->made() : 0; n >= 1; --n) {
    const std::string name = base + "(" + std::to_string(n) + ")";
    if (job.book.hasSheet(name)) job.book.deleteSheet(name);
  }
  return {false, 0};
}

}  // namespace estimator::output::excel
