// 計算書 and 外構計算書 in the workbook: the calculation-sheet producer's lines, 38 a page of 45
// rows, each page laid down from the template page as the lines reach it; a new page where the
// producer breaks it (a new element or division, a block that does not fit) or a page is full; the
// rule under every block and every full page, the rules of a page's empty lines taken away. 1,456
// pages a continuation sheet; one sheet only takes the template's name. Every page done leaves
// memory (Sheet::finishRows), so a sheet of any length holds the page being written.
#include "estimator/output/calcsheet/calc_sheet.h"
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/calc_sheet_report.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using calcsheet::CalcSheetLine;
using calcsheet::Cell;

namespace {

constexpr int kCalcPageRows = 45;
constexpr int kCalcPagesPerSheet = kRowLimit / kCalcPageRows;  // 1,456
constexpr int kSheetLimit = 253;

std::string withoutTrailingBlanks(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}
bool blank(const std::string& s) { return reports::trimmed(s).empty(); }

class CalcSheets {
 public:
  CalcSheets(SheetJob& job, bool exterior)
      : job_(job),
        exterior_(exterior),
        formula_(job.state.settings.rebarFormula == 1),
        names_(exterior ? std::pair{"外構計算書", "外構計算書（鉄筋計算式印刷）"} : std::pair{"計算書", "計算書（鉄筋計算式印刷）"}),
        base_(formula_ ? names_.second : names_.first),
        last_(formula_ ? 12 : 11),
        sheets_(job.book, base_) {}

  SheetResult write() {
    queries::MaterialNames materials;
    // the workbook takes the formula form's lines whatever 鉄筋明細式 says; only its breakdown column
    // follows the setting
    reports::CalcSheetSource source = reports::openCalcSheet(job_.project, job_.state, job_.names, materials, exterior_, true);
    calcsheet::CalcSheetProducer& producer = *source.producer;
    auto current = producer.next(0);
    if (current.end) return {false, 0};
    if (job_.book.sheetNames().size() > kSheetLimit) {
      job_.prompt.show({"", "EXCELの最大シート数を超えたため処理を中止します。", shell::PromptIcon::None});
      return {false, 0};
    }
    firstPage_ = source.firstPage;
    prepareTemplate(producer.options().classification);
    try {
      newSheet();
      int lines = 0;
      for (;;) {
        // A cancel is seen at the next line, not only when the whole sheet is done.
        if (job_.goingOn && !job_.goingOn()) {
          sheets_.dropAll();
          job_.cancelled = true;
          return {false, 0};
        }
        line(current.line, lines);
        ++lines;
        const bool full = lines >= calcsheet::kLinesPerPage;
        if (current.blockEnd || full) sheet_->setBorder({row(lines - 1), 1, row(lines - 1), last_}, xl::Edge::Bottom, xl::Line::Thin);
        const bool breaks = current.pageBreak || full;
        auto next = producer.next(breaks ? 0 : lines);
        if (next.end) break;
        if (breaks) {
          closePage(lines);
          newPage();
          lines = 0;
        }
        current = std::move(next);
      }
      closePage(lines);
      pageBreaks();
    } catch (...) {
      sheets_.dropAll();
      throw;
    }
    for (const char* n : {names_.first, names_.second})
      if (job_.book.hasSheet(n)) job_.book.deleteSheet(n);
    if (sheets_.made() == 1) job_.book.renameSheet(sheets_.base() + "(1)", base_);
    job_.pageNo += pagesWritten_;
    return {true, sheets_.made()};
  }

 private:
  // The template page as every page starts: the headings, the size caption with classes, no
  // element or division yet.
  void prepareTemplate(bool classification) {
    xl::Sheet& t = job_.book.sheet(base_);
    job_.head = templateSheet(base_)->head;
    job_.setSheetHeader(t);
    if (classification) t.setText(5, 8, std::string(exterior_ ? "鉄筋" : "名称") + std::string(11, ' ') + "径");
    t.setText(3, 1, "");
    t.setText(4, 1, "");
    template_ = &t;
  }

  int row(int lineOnPage) const { return (page_ - 1) * kCalcPageRows + 6 + lineOnPage; }

  void pageNumber() {
    const auto [r, c] = job_.pageNoCell();
    if (r > 0) sheet_->setText((page_ - 1) * kCalcPageRows + r, c, pageNoText(static_cast<int>(pagesWritten_ + job_.pageNo + firstPage_ - 2)));
  }

  // The breaks at the page ends of the sheet being finished.
  void pageBreaks() {
    std::vector<int> breaks;
    for (int p = 1; p < page_; ++p) breaks.push_back(p * kCalcPageRows);
    sheet_->setPageBreaks(breaks);
  }

  void newSheet() {
    if (sheet_) {
      pageBreaks();
      sheet_->finishRows(page_ * kCalcPageRows);
    }
    sheet_ = &sheets_.next();
    page_ = 1;
    ++pagesWritten_;
    pageNumber();
  }

  void newPage() {
    if (page_ >= kCalcPagesPerSheet) {
      newSheet();
      return;
    }
    sheet_->finishRows(page_ * kCalcPageRows);
    ++page_;
    ++pagesWritten_;
    sheet_->copyRowsFrom(*template_, 1, kCalcPageRows, (page_ - 1) * kCalcPageRows + 1);
    pageNumber();
  }

  // A page of n lines: the empty lines below lose their rules.
  void closePage(int n) {
    const int a = row(n), b = (page_ - 1) * kCalcPageRows + 43;
    if (b < a) return;
    for (int c = 1; c <= last_; ++c) sheet_->setBorder({a, c, b, c}, xl::Edge::Left, xl::Line::None);
    sheet_->setBorder({a, last_, b, last_}, xl::Edge::Right, xl::Line::None);
    sheet_->setBorder({b, 1, b, last_}, xl::Edge::Bottom, xl::Line::None);
  }

  void put(int r, int c, const std::string& text) {
    if (!blank(text)) sheet_->setText(r, c, withoutTrailingBlanks(text));
  }

  void line(const CalcSheetLine& l, int lines) {
    const int top = (page_ - 1) * kCalcPageRows;
    if (sheet_->value(top + 4, 1).empty()) {
      const std::string element = exterior_ ? l.exteriorName : job_.names.Bui_NameByCode(static_cast<std::int16_t>(l.element));
      sheet_->setText(top + 4, 1, "** " + element + " **");
    }
    if ((exterior_ || job_.state.settings.divisionSplit == 1) && !blank(l.divisionTitle))
      sheet_->setText(top + 3, 1, withoutTrailingBlanks(l.divisionTitle));
    const int r = row(lines);
    put(r, 1, l.floor);
    put(r, 2, blank(l.id) ? l.mark : l.id);
    put(r, 3, l.concreteText);
    if (!exterior_) put(r, 4, l.runCount);
    put(r, 5, blank(l.multiplier) ? l.concreteQuantity : l.multiplier);
    put(r, 6, l.formworkText);
    put(r, 7, l.formworkQuantity);
    put(r, 8, l.barName);
    put(r, 9, l.barLength);
    put(r, 10, l.barFormula);
    put(r, 11, l.barQuantity);
    if (formula_) put(r, 12, l.detailFormula);
    // the ratio labels stand right, next to their ratios
    if (l.cells[calcsheet::kFormwork] == Cell::Ratio) sheet_->setAlignment(xl::Range::cell(r, 6), xl::Align::Right);
    if (l.cells[calcsheet::kBar] == Cell::Ratio) sheet_->setAlignment(xl::Range::cell(r, 10), xl::Align::Right);
  }

  SheetJob& job_;
  bool exterior_, formula_;
  std::pair<const char*, const char*> names_;
  std::string base_;
  int last_;
  ContinuationSheets sheets_;
  xl::Sheet* template_ = nullptr;
  xl::Sheet* sheet_ = nullptr;
  int page_ = 1;
  long pagesWritten_ = 0, firstPage_ = 1;
};

}  // namespace

SheetResult writeCalcSheets(SheetJob& job, bool exterior) {
  const char* base = exterior ? "外構計算書" : "計算書";
  SheetResult r;
  const SheetResult failed = oneSheet(job, base, [&] {
    r = CalcSheets(job, exterior).write();
    return r.ok;
  });
  return failed.ok ? r : SheetResult{false, 0};
}

}  // namespace estimator::output::excel
