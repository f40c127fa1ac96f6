/*
 * Turns two query results into printed pages, one page per pull. For both reports, prepare opens
 * the rows and keeps the job, reportStart rewinds and makes the first page, and each further pull
 * replaces blocks_ with the next page. show then copies one slot into the named text controls.
 * Storeys need nothing but a row per line, while the error list also carries its line position,
 * heading code, counts and tail state from one pull to the next.
 */
#include "estimator/output/reports/list_reports.h"

#include "estimator/output/queries/list_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::output::reports {

using queries::NullToStr;

StoreyCompositionReport::StoreyCompositionReport()
    : SlotPagesReport("階構成表", layouts::storeyComposition(), Frame{kDataLines + 1, "Line_Bottom", false}) {}

const std::array<const char*, 15>& StoreyCompositionReport::controls() {
  static const std::array<const char*, 15> names{"fld階",     "fld基礎IN",  "fld基礎拾い", "fld柱IN",     "fld柱拾い",
                                                 "fld大梁IN", "fld大梁拾い", "fld大梁台数", "fld小梁IN",   "fld小梁拾い",
                                                 "fld小梁台数", "fldスラブIN", "fldスラブ拾い", "fld壁IN", "fld壁拾い"};
  return names;
}

// Must run before reportStart, which reads the project through the job pointer kept here; the job
// therefore has to outlive the run.
bool StoreyCompositionReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  return rows_.open(job.project, queries::SQL_KaiKousei("階構成表"));
}

void StoreyCompositionReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  rows_.restart(job_->project);
  pull();
}

// A page: 35 storeys, then the closing line.
bool StoreyCompositionReport::pull() {
  // Matched by index with controls(): column c fills texts[c], which show writes to control c, so
  // a change to one list needs the same change in the other.
  static const std::array<const char*, 15> columns{"階垂直",     "基礎台数ＩＮ", "基礎台数拾い", "柱台数ＩＮ",   "柱台数拾い",
                                                   "大梁延長ＩＮ", "大梁延長拾い", "大梁台数",     "小梁延長ＩＮ", "小梁延長拾い",
                                                   "小梁台数",   "スラブ面積ＩＮ", "スラブ面積拾い", "壁延長ＩＮ", "壁延長拾い"};
  blocks_.clear();
  // The row is advanced only after its slot is filled, so a page that ends leaves the next storey
  // waiting for the following pull.
  for (; rows_.atRow() && !pageEnds(0, kDataLines); rows_->advance()) {
    const auto row = rows_->row();
    StoreySlot& s = nextSlot(0, "", kDataLines);
    for (std::size_t c = 0; c < columns.size(); ++c) s.texts[c] = NullToStr(row[columns[c]]);
  }
  // With exactly 35 storeys the second pull makes no slot and returns false, so no blank page
  // follows; with 36 it makes a page of one storey.
  return !blocks_.empty();
}

void StoreyCompositionReport::show(core::ReportRun& run, const StoreySlot& slot) {
  for (std::size_t c = 0; c < slot.texts.size(); ++c) run.text(controls()[c]).text = slot.texts[c];
}

// Pairs match in either order: B1 after B2 gives false, but W3 after W2 gives true, since W1/W2
// and W3/W4 are separate pairs. An empty last, as at the start, differs from any non-empty code.
bool errorTableChanges(const std::string& code, const std::string& last) {
  static const std::array<std::pair<const char*, const char*>, 8> pairs{
      {{"B1", "B2"}, {"C1", "C2"}, {"G1", "G2"}, {"S1", "S2"}, {"W1", "W2"}, {"W3", "W4"}, {"X1", "X2"}, {"R1", "R2"}}};
  if (last == code) return false;
  for (const auto& [a, b] : pairs)
    if ((code == a && last == b) || (code == b && last == a)) return false;
  return true;
}

std::string errorCountText(const char* label, long count) {
  // For 12 the padded string has 12 characters and the last ten are kept: eight spaces and "12".
  const std::string number = "          " + std::to_string(count);
  return label + number.substr(number.size() - 10);
}

ErrorListReport::ErrorListReport() : SlotPagesReport("エラーリスト", layouts::errorList(), Frame{kPositions + 1, "Line_Bottom", false}) {}

bool ErrorListReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  return rows_.open(job.project, queries::SQL_ErrorList("エラーリスト"));
}

void ErrorListReport::reportStart(core::ReportRun& run) {
  SlotPagesReport::reportStart(run);
  rows_.restart(job_->project);
  // Counts, heading code, position and tail state outlive a single pull, so they are reset here
  // before the first page is made; otherwise a second start would add to the old totals.
  errors_ = warnings_ = 0;
  lastTable_.clear();
  line_ = 0;
  tail_ = Tail::Rows;
  pull();
}

// The next page: its positions and the closing line.
bool ErrorListReport::pull() {
  blocks_.clear();
  if (tail_ == Tail::Done) return false;
  Block& block = blocks_.emplace_back();
  // Marks the slot as used; the closing line is added without this and keeps used false.
  const auto place = [&]() -> ErrorSlot& {
    block.slots.emplace_back();
    block.slots.back().used = true;
    return block.slots.back();
  };
  for (;;) {
    ++line_;
    if (line_ > kPositions) {
      block.slots.emplace_back();  // the closing line
      line_ = 0;
      if (tail_ == Tail::Filling) tail_ = Tail::Done;  // the counts are printed and the page filled
      return true;
    }
    if (rows_.atRow()) {
      const auto r = rows_->row();
      const std::string code = NullToStr(r["区分"]);
      if (line_ == 1 || errorTableChanges(code, lastTable_)) {
        ErrorSlot& s = place();
        // a heading needs a line under it on the same page; else it opens the next page
        if (line_ + 1 <= kPositions) {
          s.heading = shell::element_names::List_TableName(code);
          lastTable_ = code;
        }
        // The row is not advanced, so the next pass prints it under its heading. If the change
        // falls on position 37, the slot stays blank, lastTable_ is unchanged, and the heading
        // comes at position 1 of the next page.
        continue;
      }
      ErrorSlot& s = place();
      const std::string level = NullToStr(r["レベル"]);
      s.texts = {code, NullToStr(r["SEQ"]), NullToStr(r["エラーNO"]), NullToStr(r["カラム"]), NullToStr(r["項目名"]), level,
                 NullToStr(r["メッセージ"]), NullToStr(r["対処"])};
      // Counted as rows are placed, so the totals are complete only once the rows run out, which
      // is when the tail prints them. Other levels are listed but not counted.
      if (level == "E" || level == "e") ++errors_;
      if (level == "W" || level == "w") ++warnings_;
      rows_->advance();
      continue;
    }
    ErrorSlot& s = place();
    switch (tail_) {
      case Tail::Rows:  // the empty line after the rows; the counts follow when both fit on the page
        // A blank at position 35 leaves 36 and 37 for the counts. At 36 the state stays Rows, 37
        // is blank too, and the next page starts with a blank and has the counts at 2 and 3.
        if (line_ + 2 <= kPositions) tail_ = Tail::Errors;
        break;
      case Tail::Errors:
        s.count = true;
        s.texts[4] = errorCountText("ｴﾗｰ件数", errors_);
        tail_ = Tail::Warnings;
        break;
      case Tail::Warnings:
        s.count = true;
        s.texts[4] = errorCountText("ﾜｰﾆﾝｸﾞ件数", warnings_);
        tail_ = Tail::Filling;
        break;
      default:
        break;
    }
    // Closes the last page in the same pass that fills position 37, even when that is the warning
    // count itself; Done makes the next pull return false.
    if (tail_ == Tail::Filling && line_ == kPositions) {
      block.slots.emplace_back();
      tail_ = Tail::Done;
      return true;
    }
  }
}

void ErrorListReport::show(core::ReportRun& run, const ErrorSlot& slot) {
  static const std::array<const char*, 8> controls{"fld区分",   "fldSEQ",    "fldエラーNO", "fldカラム",
                                                   "fld項目名", "fldレベル", "fldメッセージ", "fld対処"};
  run.text("fld区分名").text = slot.heading;
  for (std::size_t c = 0; c < controls.size(); ++c) run.text(controls[c]).text = slot.texts[c];
  // Set for every slot because the control is reused: without the Left case, lines after a count
  // would stay right-aligned.
  run.text("fld項目名").align = slot.count ? core::Align::Right : core::Align::Left;
}

}  // namespace estimator::output::reports
