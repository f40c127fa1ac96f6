/*
 * Shared steps for filling report sheets in the workbook. A totals report goes through
 * writeTotalsSheets, which hands each block a ContinuationSheets to take copies of the template
 * sheet from, and deletes the template sheet once the walk has succeeded. A one-sheet report goes
 * through writePages, which sizes first, then has startPages prepare and multiply the first page,
 * and only then fills the lines. Failures derived from std::exception become a message and a false
 * result in writeTotalsSheets and oneSheet.
 */
#include "estimator/output/excel/sheet_writers.h"

#include "estimator/output/reports/report_support.h"
#include "estimator/shell/sjis_text.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using reports::kSubtotalKind;
using reports::MaterialColumn;

// made_ goes up last, so nextName() gives the new sheet's name while name(made_) still means the
// one before it. With two made, the copy becomes "(3)" and moves behind "(2)".
xl::Sheet& ContinuationSheets::next() {
  xl::Sheet& s = book_.copySheet(base_);
  const std::string n = nextName();
  book_.renameSheet(s.name(), n);
  if (made_ > 0) book_.moveSheetAfter(n, name(made_));
  ++made_;
  return s;
}

// Counts made_ back to 0, so numbering would start at "(1)" again. A sheet that was counted but is
// no longer in the book is passed over.
void ContinuationSheets::dropAll() {
  for (; made_ >= 1; --made_)
    if (book_.hasSheet(name(made_))) book_.deleteSheet(name(made_));
}

SheetResult writeTotalsSheets(SheetJob& job, const std::string& base, csv::TotalsOf of, int variant,
                              const std::function<void(csv::TotalsRun&, ContinuationSheets&, const csv::TotalBlock&)>& block) {
  ContinuationSheets sheets(job.book, base);
  try {
    csv::TotalsRun run(job.project, job.names, reports::querySettings(job.state.settings), of, variant);
    const bool walked = csv::eachTotalBlock(run, [&](const csv::TotalBlock& b) { block(run, sheets, b); });
    if (!walked) return {true, 0};  // no division: the template sheet stays as it is
    if (sheets.made() == 0) return {false, 0};
    // Only now can the template sheet go, as every next() copies it.
    job.book.deleteSheet(base);
    return {true, sheets.made()};
  } catch (const RowLimitReached&) {
  } catch (const std::exception& e) {
    job.prompt.show({"", "「" + base + "」を作成できませんでした。\n" + shell::errorText(e), shell::PromptIcon::Critical});
  }
  // the report is dropped whole, blocks already written included
  sheets.dropAll();
  return {false, 0};
}

SheetResult oneSheet(SheetJob& job, const std::string& sheet, const std::function<bool()>& write) {
  try {
    return {write(), 0};
  } catch (const std::exception& e) {
    job.prompt.show({"", "「" + sheet + "」を作成できませんでした。\n" + shell::errorText(e), shell::PromptIcon::Critical});
  }
  return {false, 0};
}

void copyPages(SheetJob& job, xl::Sheet& s, int pages, int rowsPerPage) {
  std::vector<int> breaks;
  // For 3 pages of 45 rows, page 1 is copied to rows 46 and 91, with breaks at 45 and 90.
  for (int p = 1; p < pages; ++p) {
    s.copyRows(1, rowsPerPage, p * rowsPerPage + 1);
    breaks.push_back(p * rowsPerPage);
  }
  s.setPageBreaks(breaks);
  job.setPageNo(s, pages, rowsPerPage);
}

bool pastRowLimit(SheetJob& job, const std::string& sheet, int pages, int rowsPerPage) {
  // Dividing the limit counts whole pages only and keeps a large page count from overflowing a
  // product.
  if (pages <= kRowLimit / rowsPerPage) return false;
  job.prompt.show({"", rowLimitText(sheet), shell::PromptIcon::None});
  return true;
}

xl::Sheet* startPages(SheetJob& job, const std::string& sheet, int pages, int rowsPerPage, const FirstPage& first) {
  if (pastRowLimit(job, sheet, pages, rowsPerPage)) return nullptr;
  xl::Sheet& s = job.book.sheet(sheet);
  // The name must be one of templateSheets(), because the lookup's result is dereferenced
  // unchecked.
  job.head = templateSheet(sheet)->head;
  job.setSheetHeader(s);
  for (const PageCaption& c : first.captions) s.setText(first.captionRow, c.column, c.text);
  if (first.format) s.setNumberFormat(first.formatRange, first.format);
  // Captions and format must be in place by now, since later pages are copies of page 1.
  copyPages(job, s, pages, rowsPerPage);
  return &s;
}

bool writePages(SheetJob& job, const std::string& sheet, int rowsPerPage, const FirstPage& first,
                const std::function<std::optional<int>()>& size, const std::function<void(xl::Sheet&)>& fill) {
  const std::optional<int> pages = size();
  if (!pages) return false;
  xl::Sheet* s = startPages(job, sheet, *pages, rowsPerPage, first);
  if (!s) return false;
  fill(*s);
  job.pageNo += *pages;
  return true;
}

// The row is the next free one: with 45 rows and firstLine 6, row 51 gives 1 page and row 52 gives
// 2.
int pagesTo(int row, int rowsPerPage, int firstLine) {
  return row / rowsPerPage + (row % rowsPerPage > firstLine ? 1 : 0);
}

void columnHeading(xl::Sheet& s, const std::vector<MaterialColumn>& cols, std::size_t j, int top, int col, bool pageStart,
                   const MaterialColumn*& shown, int rebarUnit, int ruleEnd) {
  const MaterialColumn& c = cols[j];
  const bool newKind = j == 0 || c.kind != cols[j - 1].kind;
  if (pageStart || newKind) {
    const std::string caption = reports::kindCaption(c.kind, rebarUnit);
    if (!caption.empty()) s.setText(top + 5, col, caption);
  }
  if (pageStart || !shown || c.kind != shown->kind || c.materialLabel != shown->materialLabel ||
      csv::firstCharacter(c.size) != csv::firstCharacter(shown->size)) {
    if (!c.materialLabel.empty()) {
      s.setText(top + 6, col, c.materialLabel);
      const int bytes = shell::Len_B(c.materialLabel);
      s.setFontSize(xl::Range::cell(top + 6, col), bytes < 14 ? 11 : bytes <= 16 ? 9 : 8);
    }
    // Moves on even when the label is empty. It points into cols, so the vector must stay
    // unchanged between calls.
    shown = &c;
  }
  s.setText(top + 7, col, c.size);
  if (c.kind == kSubtotalKind) s.setAlignment(xl::Range::cell(top + 7, col), xl::Align::Center);
  if (j > 0 && c.kind != kSubtotalKind && newKind) s.setBorder({top + 5, col, top + ruleEnd, col}, xl::Edge::Left, xl::Line::Thin);
}

const char* columnFormat(const MaterialColumn& c, bool threeDecimals) {
  if (c.group == 3 && threeDecimals) return "0.000_ ";
  if (c.group == 4 || c.group == 5 || c.group == 7 || c.group == 9) return "0.0_ ";
  return nullptr;  // the template's
}

}  // namespace estimator::output::excel
