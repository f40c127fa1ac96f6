/*
 * Prints prepared rows through a common base, RowPagesReport. A derived report's prepare turns its
 * tables into rows of control names and texts, and pads them to whole pages. The base then places
 * one row for each call of detail, lets decorate adjust the line, and closes the page in
 * pageFooter. next_ runs through all rows while counters_ follows the line on the page, so the two
 * advance together but only the line restarts with a page. prepare must run first, because it sets
 * job_ and rows_.
 */
#include "estimator/output/reports/self_run_sheets.h"

#include <map>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::output::reports {

using platform::db::Value;
using queries::Fmt_Val;
using queries::NullToStr;
using queries::NullToVal;

namespace self_run {

// Cuts or pads to a width counted in UTF-8 characters, not bytes, so a kanji counts as one. The
// lead byte tells a character's length, which keeps the cut from splitting one. "杭1" at width 4 is
// two characters in four bytes and gains two blanks. The loop stops at width, so the padding is
// not negative for a width of zero or more.
std::string fixed(const std::string& text, int width) {
  std::string out;
  int chars = 0;
  for (std::size_t i = 0; i < text.size() && chars < width;) {
    std::size_t len = 1;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    out += text.substr(i, len);
    i += len;
    ++chars;
  }
  return out + std::string(static_cast<std::size_t>(width - chars), ' ');
}

std::string fromTo(const Value& from, const Value& to) {
  const std::string f = NullToStr(from), t = NullToStr(to);
  // Only a pair with both ends empty prints nothing; with one end given, the dash and the blank
  // end still show.
  if (f.empty() && t.empty()) return "";
  const auto four = [](const std::string& s) { return Fmt_Val(Value{s}, "@@@@"); };
  return four(f) + "-" + four(t);
}

std::string elementLetters(int code) {
  static const char* const letters[] = {"", "F", "FG", "FB", "FS", "S", "Z"};
  // The range is tested before the lookup, so a code outside the table gives no letters instead of
  // reading beyond it.
  return code >= 1 && code <= 6 ? letters[code] : "";
}

}  // namespace self_run

namespace {
std::string projectName(print::PrintJob& job) {
  const auto outline = queries::open(job.project, queries::SQL_ACT("物件概要１", querySettings(job.state.settings)));
  return outline.empty() ? "" : NullToStr(outline[0]["工事名称"]);
}
}  // namespace

RowPagesReport::RowPagesReport(const char* layoutText, const char* name, int linesPerPage)
    : layout_(core::parseLayout(layoutText, name)), linesPerPage_(linesPerPage) {}

// The thousands separator is put in before the padding and takes up a place: page 1234 becomes
// "1,234" and fills five.
std::string RowPagesReport::pageText(long page, int places) {
  const std::string number = Fmt_Val(Value{static_cast<double>(page)}, "#,##0");
  return "PAGE-" + queries::Str_Pad(Value{number}, places, 1);
}

void RowPagesReport::reportStart(core::ReportRun&) {
  counters_.start();
  // The rows are kept from prepare, so a further run only needs to start again at the first.
  next_ = 0;
}

void RowPagesReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || next_ >= rows_.size()) return;
  const int line = ++counters_.lineNo;
  // A row names just the controls it fills. The others stay blank from clearTexts, and an empty
  // filler row prints as a blank line.
  for (const auto& [control, text] : rows_[next_]) run.text(control).text = text;
  // Runs before placeLine so that its changes reach this line, and before next_ moves so that it
  // gets the index of the row being printed.
  decorate(run, next_, line);
  run.placeLine();
  // The end of the rows is tested before the page's last line. When the last row also fills its
  // page, the data ends and no empty page follows.
  if (++next_ >= rows_.size())
    counters_.end();
  else if (line == linesPerPage_)
    section.newPage = core::kNewPageAfter;
}

// closePage puts lineNo back to 0, without which the comparison with linesPerPage_ in detail would
// fail on the second page.
void RowPagesReport::pageFooter(core::ReportRun& run) { closePage(run, job_->state, counters_); }

PileProofListReport::PileProofListReport(int kind, ReportDate date)
    : RowPagesReport(layouts::pileProofList(), "プルーフリスト", kLines), kind_(kind), date_(std::move(date)) {}

// Each printed row is one string of columns at fixed widths, so columns line up only if every
// value is brought to its width. Kind 2 takes its columns from the table's declaration; any other
// kind uses the fixed list, 2 + 4 + 4 + 4 + 3 = 17 characters.
bool PileProofListReport::prepare(print::PrintJob& job) {
  job_ = &job;
  rows_.clear();
  project_ = projectName(job);
  // the coding-sheet columns of a row at their widths in characters
  static const std::vector<std::pair<const char*, int>> takeoff{{"区分Ｐ９", 2}, {"杭名", 4}, {"ＧＬ下", 4}, {"基礎深さ", 4}, {"本数", 3}};
  const auto rows = queries::open(job.project, queries::SQL_PileProof(kind_));
  const bool list = kind_ == 2;
  std::vector<std::pair<std::string, int>> columns;
  if (list) {
    // the list's sheet columns as the table declares them, from its code letters on, the pile's
    // mark (which the table keeps before them) right after the code letters, so that a line says
    // which pile it is (names compared as the database folds them)
    const int first = rows.columnIndex("区分Ｐ１"), colour = rows.columnIndex("行色属性"), mark = rows.columnIndex("記号");
    const auto types = queries::declaredTypesOf(job.project, rows, "杭リスト");
    auto add = [&](int c) {
      const std::string& t = static_cast<std::size_t>(c) < types.size() ? types[static_cast<std::size_t>(c)] : "";
      // The width is the number after the bracket in the declared type: "CHAR(4)" gives 4, as stoi
      // stops at the closing bracket. A column declared without a bracket has no width and is left
      // out, as is the row colour.
      const auto open = t.find('(');
      if (c == colour || open == std::string::npos) return;
      columns.emplace_back(rows.columns()[static_cast<std::size_t>(c)], std::stoi(t.substr(open + 1)));
    };
    // Without the first code column the loop starts at the column count and adds nothing.
    for (int c = first < 0 ? static_cast<int>(rows.columns().size()) : first; c < static_cast<int>(rows.columns().size()); ++c) {
      add(c);
      // The mark is pulled in only when it lies before the first column; further on, the loop
      // reaches it by itself and it would appear twice.
      if (c == first && mark >= 0 && mark < first) add(mark);
    }
  } else {
    for (const auto& [c, w] : takeoff) columns.emplace_back(c, w);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    std::string line;
    for (const auto& [c, w] : columns) line += self_run::fixed(NullToStr(rows[r][c]), w);
    Row row{{"fldSEQ", std::to_string(r + 1)}, {"fldData", line}};
    // The section's code and name go on the first row of each page only.
    if (r % kLines == 0) {
      row.push_back({"fld区分", list ? "P1" : "P9"});
      row.push_back({"fld区分名", list ? "杭リスト" : "杭拾い"});
    }
    rows_.push_back(std::move(row));
  }
  // the last page filled with empty rows; an empty table prints one empty page
  rows_.resize((rows_.size() + kLines - 1) / kLines * kLines + (rows_.empty() ? kLines : 0));
  return true;
}

void PileProofListReport::pageHeader(core::ReportRun& run) {
  if (cancelRun(run, job_->state)) return;
  run.text("ActHead").text = "（ＲＣ　プルーフリスト）";
  run.text("ActTitle").text = "*** " + project_ + " ***";
  run.text("ActToday").text = date_.text();
  run.text("ActPage").text = pageText(counters_.pageNo, 4);
  // The page number where the dialog put it from the first page on (the footer sets it again).
  print::Set_Footer(run, job_->state);
}

HandTakeoffSheetReport::HandTakeoffSheetReport(int sheet, ReportDate date, std::string title)
    : RowPagesReport(layouts::handTakeoffSheet(), "手拾い計算書", kLines), sheet_(sheet), date_(std::move(date)), title_(std::move(title)) {}

// Reads the sheet's rows and joins each to its subject through a map, so the subjects are queried
// once and not for every row. underlined_ runs parallel to rows_: both get one entry in each pass
// and are padded to the same length.
bool HandTakeoffSheetReport::prepare(print::PrintJob& job) {
  job_ = &job;
  rows_.clear();
  underlined_.clear();
  const auto rows = queries::open(job.project, queries::SQL_HandTakeoffRows(sheet_));
  project_ = projectName(job);
  std::map<long, std::string> subjects;
  for (const auto r : queries::open(job.project, queries::SQL_EarthworkSubjects())) {
    const long code = static_cast<long>(NullToVal(r["科目コード"]));
    // emplace leaves an existing entry alone, so a repeated code keeps its first name.
    subjects.emplace(code, NullToStr(r["科目名称"]));  // the first of a code
  }
  for (const auto r : rows) {
    const auto subject = subjects.find(static_cast<long>(NullToVal(r["科目コード"])));
    // Null is tested by itself, because NullToVal turns it into a number that could match a real
    // subject.
    const bool noSubject = platform::db::isNull(r["科目コード"]) || subject == subjects.end();
    rows_.push_back({{"Memo", NullToStr(r["メモ"])},
                     {"Zokusei", NullToStr(r["属性"])},
                     {"kigo", NullToStr(r["メモリ記号"])},
                     {"Keisanshiki", NullToStr(r["計算式"])},
                     {"Keisankekka", Fmt_Val(r["計算結果"], "0.00")},
                     {"Tanni", NullToStr(r["単位"])},
                     {"Gyokei", Fmt_Val(r["行計"], "0.00")},
                     {"FROMTO", self_run::fromTo(r["合計指示Ｓ"], r["合計指示Ｅ"])},
                     {"BUI", self_run::elementLetters(static_cast<int>(NullToVal(r["部位コード"])))},
                     {"KAMOKU", noSubject ? "" : shell::Mid_B(subject->second, 1, 4)},
                     {"SEQ", NullToStr(r["キー"])}});
    underlined_.push_back(NullToVal(r["下罫線指示"]) == 1);
  }
  // Rounds up to whole pages: kLines rows need one page, kLines + 1 need two. An empty sheet still
  // gets one page of blank lines.
  const std::size_t pages = rows_.empty() ? 1 : (rows_.size() + kLines - 1) / kLines;
  rows_.resize(pages * kLines);
  // Filler rows get no underline of their own. The equal length lets decorate index the list with
  // any row number detail passes.
  underlined_.resize(rows_.size());
  return true;
}

void HandTakeoffSheetReport::pageHeader(core::ReportRun& run) {
  if (cancelRun(run, job_->state)) return;
  run.text("Label20").text = title_;
  run.text("KojiMei").text = "*** " + project_ + " ***";
  run.text("Label6").text = date_.text();
  run.text("ActPage").text = pageText(counters_.pageNo, 5);
  // The page number where the dialog put it from the first page on (the footer sets it again).
  print::Set_Footer(run, job_->state);
}

void HandTakeoffSheetReport::decorate(core::ReportRun& run, std::size_t row, int lineOnPage) {
  // The page's last line always gets the rule, which closes the grid; other lines get it when
  // their row asks for it. Visibility is set both ways, so a rule shown on one line does not carry
  // over to the next.
  run.line("Line55").visible = lineOnPage == kLines || underlined_[row];
}

}  // namespace estimator::output::reports
