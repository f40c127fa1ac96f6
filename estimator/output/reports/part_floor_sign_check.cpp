/*
 * Prints a matrix of floors by marks for one division and element after another, pulling the next
 * matrix when the pages of the current one are used up. prepare loads the divisions and names and
 * makes the first matrix; reportStart, pageHeader and detail then share page_ and row_ as the
 * print position. nextMatrix searches the combinations, and buildMatrix runs the queries, formats
 * the cells and cuts the matrix into pages_. pageHeader reads the position without moving it;
 * detail advances it after each printed row.
 */
#include "estimator/output/reports/part_floor_sign_check.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/reports/layout_text.h"
#include "estimator/output/reports/report_steps.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// The layout text, built once; the columns across repeat at a fixed step.
const std::string& partFloorSignCheckText() {
  // The columns step by 1559 from x 2764, where the total column ends. The eighth rule lands at
  // 4323 + 7 × 1559 = 15236, the right end of the horizontal rules; changing the step or the count
  // means changing those and the widths computed in pageHeader and detail.
  static const std::string text = R"(# 部位階記号別チェック表: floors down, the marks of one element across, with totals
layout 部位階記号別チェック表
paper A4 landscape
width 15421
lines 19
margin bottom 907
margin left 1134
margin right 283
margin top 411
)" +
    pageHeaderSection(1480) +
    R"(text PH_fld区分 30 480 8000 225 size=9
text PH_fld変更名称 30 720 8000 225 size=9
line PH_LH_Top 0 1000 15236 1000 style=solid weight=1
line PH_LH_Bottom 0 1470 15236 1470 style=solid weight=1
line Line1 0 1000 0 1470 style=solid weight=1
line Line2 1205 1000 1205 1470 style=solid weight=1
line Line3 2764 1000 2764 1470 style=solid weight=1
text Label1 30 1120 1145 225 size=9 align=center text=階
text PH_fldNameSUM 1235 1120 1499 225 size=9 align=center
)" +
    repeatColumns(R"(text PH_fldName{n} {+2794} 1120 1499 225 size=9 align=center
line lneHeadCol{n} {+4323} 1000 {+4323} 1470 style=solid weight=1 hidden
)", 8, 1559) +
    R"(section Detail 454
text PH_fldFloor 30 127 1145 200 size=9 align=center
text DT_fldDatTotal_1 1235 20 1499 200 size=9 align=right
text DT_fldDatTotal_2 1235 234 1499 200 size=9 align=right
line Line16 0 0 0 454 style=solid weight=1
line Line17 1205 0 1205 454 style=solid weight=1
line Line18 2764 0 2764 454 style=solid weight=1
)" +
    repeatColumns(R"(text DT_fldDat{n}_1 {+2794} 20 1499 200 size=9 align=right
text DT_fldDat{n}_2 {+2794} 234 1499 200 size=9 align=right
line lneDetailCol{n} {+4323} 0 {+4323} 454 style=solid weight=1 hidden
)", 8, 1559) +
    R"(line DT_LH_Bottom 0 452 15236 452 style=solid weight=1
)" +
    pageFooterSection();
  return text;
}

// The elements the report takes up, each its own matrix.
bool checked(int code) { return (code >= 2 && code <= 10) || code == 13; }
// Lengths for the linear elements, areas for the others.
bool linear(int code) { return code == 3 || code == 4 || code == 6 || code == 7 || code == 8; }
// The girders and beams name their beam width in the heading.
bool withWidth(int code) { return code == 3 || code == 4 || code == 7 || code == 8; }

}  // namespace

// Rounding to whole hundredths comes first, so a carry reaches the integer part: 999.999 becomes
// 100000 hundredths and prints "1,000.00". Commas go in from the right, which keeps the positions
// still to come valid: 1234567.8 gives "1,234,567.80". A value that rounds to zero loses its sign,
// so -0.001 prints ".00".
std::string thousandsWithTwoDecimals(double v) {
  const bool negative = v < 0;
  const long long cents = std::llround(std::fabs(v) * 100.0);
  std::string whole = cents / 100 == 0 ? "" : std::to_string(cents / 100);
  for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3) whole.insert(static_cast<std::size_t>(i), ",");
  char decimals[8];
  std::snprintf(decimals, sizeof decimals, ".%02lld", cents % 100);
  return (negative && cents != 0 ? "-" : "") + whole + decimals;
}

// The pointer stays valid for the rest of the program because the text is a function-local static.
const char* partFloorSignCheckLayout() { return partFloorSignCheckText().c_str(); }

PartFloorSignCheckReport::PartFloorSignCheckReport() : BuilderBase(core::parseLayout(partFloorSignCheckText(), "部位階記号別チェック表")) {}

std::string PartFloorSignCheckReport::reportName() const { return "部位階記号別チェック表"; }

// Keeps a pointer to job, which must therefore outlive the run, since later matrices are queried
// through it. Returns false when no division has rows for a checked element.
bool PartFloorSignCheckReport::prepare(print::PrintJob& job) {
  job_ = &job;
  divisions_ = loadDivisions(job.project, job.state.settings);
  // The element totals are named as the names master names the elements now: a project keeps
  // the names it was made with. Where the run has no master to ask, or the master no name for an
  // element, the project's name serves; a master that cannot be read fails the report.
  masterNames_.clear();
  if (job.openNameMaster) {
    platform::db::Connection master = job.openNameMaster();
    for (const auto row : master.query("SELECT 部位コード, 変更名称 FROM 部位名称"))
      if (!platform::db::isNull(row[0]) && !platform::db::isNull(row[1]))
        masterNames_[static_cast<int>(platform::db::asInt(row[0]))] = platform::db::asText(row[1]);
  }
  next_ = 0;
  fresh_ = nextMatrix();
  return fresh_;
}

// next_ counts through divisions and elements as one number: with 14 elements, 16 means division
// index 1 and element index 2. It is advanced before the matrix is built, so the following call
// goes on behind the one found. buildMatrix adds at least one page when it succeeds, which is why
// an empty pages_ means that nothing is left.
bool PartFloorSignCheckReport::nextMatrix() {
  pages_.clear();
  const ElementRows elements(job_->names);
  const std::size_t count = static_cast<std::size_t>(elements.count());
  while (next_ < divisions_.size() * count) {
    const std::size_t at = next_++;
    const int code = elements.codes[at % count];
    if (checked(code) && buildMatrix(divisions_[at / count], static_cast<int>(at % count))) break;
  }
  if (pages_.empty()) matrix_ = Matrix{};
  return !pages_.empty();
}

// e is the index of the element in the names table, not its code. Four queries feed the matrix:
// details fill the cells, marks give the columns and the total row, floors the rows and the total
// column, whole the corner and the element name.
bool PartFloorSignCheckReport::buildMatrix(const Division& d, int e) {
  auto& db = job_->project;
  const auto settings = querySettings(job_->state.settings);
  const ElementRows elements(job_->names);
  const queries::ReportFilter filter{d.code, queries::kPcTotal};
  const int code = elements.codes[static_cast<std::size_t>(e)];
  const auto master = masterNames_.find(code);
  const queries::CheckTableInput in{{code}, master != masterNames_.end() ? master->second : elements.names[static_cast<std::size_t>(e)]};
  const auto open = [&](const char* name) { return queries::open(db, queries::SQL_PartFloorSignCheck(name, settings, in, filter)); };
  const auto details = open("部位階記号別チェック_明細");
  // Leaves before the other three queries run and before matrix_ is touched, so an element without
  // members costs one query.
  if (details.empty()) return false;
  const auto marks = open("部位階記号別チェック_記号合計");
  const auto floors = open("部位階記号別チェック_階合計");
  const auto whole = open("部位階記号別チェック_部位合計");
  const std::string unit = linear(code) ? "ｍ" : "㎡";
  // A count of zero blanks the amount as well, unless evenEmpty is set, as it is for the total
  // column, where the amount then reads ".00" with its unit.
  const auto cell = [&](double count, double amount, bool evenEmpty) {
    Cell c;
    if (count != 0 || evenEmpty) {
      c.count = plainNumber(count) + " 台";
      c.amount = thousandsWithTwoDecimals(amount) + " " + unit;
    }
    return c;
  };
  Matrix& m = matrix_;
  m = Matrix{};
  m.division = queries::Kbn_Title(d.name, -1, job_->state.divisionCount);
  m.element = whole.empty() ? std::string() : NullToStr(whole[0]["部位名称"]);
  const std::string letters = trimmed(job_->names.Bui_MojiByCode(static_cast<std::int16_t>(code)));
  for (const auto r : marks) {
    std::string heading = letters + trimmed(NullToStr(r["記号"]));
    if (withWidth(code)) heading += " (" + plainNumber(queries::money(r["梁巾"]).toDouble()) + ")";
    m.marks.push_back(std::move(heading));
  }
  // The detail rows of each floor, mark and beam width in their order: a cell takes the first
  // one not taken yet (a lookup, not a scan of every detail row for every cell).
  std::map<std::array<std::string, 3>, std::deque<std::size_t>> byCell;
  for (std::size_t i = 0; i < details.size(); ++i) {
    const auto dr = details[i];
    // The key uses the strings untrimmed, and the lookup below builds it the same way; trimming is
    // for the printed floor and heading. Trimming on one side alone would leave cells empty.
    byCell[{NullToStr(dr["階"]), NullToStr(dr["記号"]), NullToStr(dr["梁巾"])}].push_back(i);
  }
  for (const auto f : floors) {
    Row row;
    row.floor = trimmed(NullToStr(f["階"]));
    row.total = cell(NullToVal(f["台数"]), queries::money(f["長さ／面積"]).toDouble(), true);
    for (const auto mk : marks) {
      Cell c;
      const auto it = byCell.find({NullToStr(f["階"]), NullToStr(mk["記号"]), NullToStr(mk["梁巾"])});
      if (it != byCell.end() && !it->second.empty()) {
        const auto dr = details[it->second.front()];
        // Taking the row out of the queue lets a second column with the same mark and width get
        // the next detail row instead of repeating this one.
        it->second.pop_front();
        c = cell(NullToVal(dr["台数"]), queries::money(dr["長さ／面積"]).toDouble(), false);
      }
      // Pushed even when blank, so cells stays parallel to marks; detail indexes it by mark.
      row.cells.push_back(std::move(c));
    }
    m.rows.push_back(std::move(row));
  }
  Row total;
  total.floor = "合計";
  if (!whole.empty()) total.total = cell(NullToVal(whole[0]["台数"]), queries::money(whole[0]["長さ／面積"]).toDouble(), true);
  for (const auto mk : marks) total.cells.push_back(cell(NullToVal(mk["台数"]), queries::money(mk["長さ／面積"]).toDouble(), false));
  // The total row takes part in the paging like a floor: 19 floors and the total are 20 rows, so a
  // second band holds the total alone. With 10 marks a band takes two pages, of 8 and 2 marks,
  // which makes four pages here. Without marks there is still one page per band, for the total
  // column.
  m.rows.push_back(std::move(total));
  // Across the marks of a band of rows, then the next band.
  for (std::size_t r = 0; r < m.rows.size(); r += kRowsPerPage)
    for (std::size_t k = 0; k < std::max<std::size_t>(m.marks.size(), 1); k += kMarksPerPage)
      pages_.push_back({r, std::min<std::size_t>(kRowsPerPage, m.rows.size() - r), k,
                        std::min<std::size_t>(kMarksPerPage, m.marks.size() - std::min(k, m.marks.size())), k == 0});
  return true;
}

// The first run prints the matrix prepare left behind. Later runs start again at next_ = 0, but
// keep the divisions and names loaded by prepare.
void PartFloorSignCheckReport::reportStart(core::ReportRun&) {
  counters_.start();
  page_ = row_ = 0;
  // a second run of the report (a preview, then the print) makes its matrices again
  if (!fresh_) {
    next_ = 0;
    nextMatrix();
  }
  fresh_ = false;
}

void PartFloorSignCheckReport::pageHeader(core::ReportRun& run) {
  print::PrintState& state = job_->state;
  if (cancelRun(run, state)) return;
  if (counters_.dataEnd || page_ >= pages_.size()) return;
  print::Set_Header(run, state, reportName(), counters_.shown(state));
  const PageAt& at = pages_[page_];
  const Matrix& m = matrix_;
  run.text("PH_fld区分").text = m.division;
  run.text("PH_fld変更名称").text = m.element;
  // The total column is filled on the first page of a band; on the pages further right its place
  // stays empty.
  run.text("PH_fldNameSUM").text = at.totalColumn ? "合計" : "";
  for (std::size_t k = 0; k < static_cast<std::size_t>(kMarksPerPage); ++k) {
    run.text("PH_fldName" + std::to_string(k + 1)).text = k < at.markCount ? m.marks[at.firstMark + k] : "";
    run.line("lneHeadCol" + std::to_string(k + 1)).visible = k < at.markCount;
  }
  // The ruled table is only as wide as the columns in use.
  const int right = 2764 + 1559 * static_cast<int>(at.markCount);
  // With 3 marks right is 2764 + 3 × 1559 = 7441, the x of the third lneHeadCol rule.
  run.line("PH_LH_Top").x2 = right;
  run.line("PH_LH_Bottom").x2 = right;
}

void PartFloorSignCheckReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // The section is reused for each row, so texts a shorter page would not overwrite have to be
  // cleared.
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  // Put back on each line, so that a page break set on the section earlier does not carry over to
  // this one.
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd || page_ >= pages_.size()) return;
  const PageAt& at = pages_[page_];
  const Matrix& m = matrix_;
  const Row& row = m.rows[at.firstRow + row_];
  run.text("PH_fldFloor").text = row.floor;
  if (at.totalColumn) {
    run.text("DT_fldDatTotal_1").text = row.total.count;
    run.text("DT_fldDatTotal_2").text = row.total.amount;
  }
  for (std::size_t k = 0; k < static_cast<std::size_t>(kMarksPerPage); ++k) {
    const bool shown = k < at.markCount;
    run.line("lneDetailCol" + std::to_string(k + 1)).visible = shown;
    // Going on past markCount would index beyond the end of row.cells on the last page of a band.
    if (!shown) continue;
    const Cell& c = row.cells[at.firstMark + k];
    run.text("DT_fldDat" + std::to_string(k + 1) + "_1").text = c.count;
    run.text("DT_fldDat" + std::to_string(k + 1) + "_2").text = c.amount;
  }
  run.line("DT_LH_Bottom").x2 = 2764 + 1559 * static_cast<int>(at.markCount);
  ++counters_.lineNo;
  run.placeLine();
  if (++row_ < at.rowCount) return;
  row_ = 0;
  // Has to stay last: nextMatrix replaces matrix_ and pages_, and at, m and row refer into them.
  nextPageOrGroup(section, counters_, page_, pages_.size(), [this] { return nextMatrix(); });
}

}  // namespace estimator::output::reports
