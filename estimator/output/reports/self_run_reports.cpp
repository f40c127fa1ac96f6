/*
 * Builds two reports that load everything in prepare and then print from memory, one line for each
 * call of detail. A builder's counters_ carry the page number and the end of data from call to
 * call; detail asks for a new page after a full one and does nothing once the data has ended.
 * Pages are always filled to their last line, with empty lines where entries run out. prepare has
 * to come first, as it sets the job the other steps read.
 */
#include "estimator/output/reports/self_run_reports.h"

#include "estimator/masters/bar_names.h"
#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

// Month and day are joined as given, padding included: "2020", " 9" and " 1" make "2020. 9. 1" for
// type 1. A type outside 1 to 3 prints no date.
std::string ReportDate::text() const {
  switch (type) {
    case 1:
      return year + "." + month + "." + day;
    case 2:
      return year + "/" + month + "/" + day;
    case 3:
      return year + "年" + month + "月" + day + "日";
    default:
      return "";
  }
}

namespace {

// The header of a report a screen runs by itself.
void selfRunHeader(core::ReportRun& run, const char* title, const std::string& project, const ReportDate& date, long page) {
  run.text("Label1").text = title;
  run.text("Title").text = "*** " + project + " ***";
  run.text("Label2").text = date.text();
  const std::string number = queries::Fmt_Val(platform::db::Value{static_cast<double>(page)}, "#,##0");
  run.text("ActPage").text = "PAGE-" + queries::Str_Pad(platform::db::Value{number}, 4, 1);
}

// A project without an outline row gives an empty title rather than a failure.
std::string projectTitle(print::PrintJob& job) {
  const auto outline = queries::open(job.project, queries::SQL_ACT("物件概要１", querySettings(job.state.settings)));
  return outline.empty() ? "" : NullToStr(outline[0]["工事名称"]);
}

}  // namespace

RebarNameListReport::RebarNameListReport(ReportDate date)
    : BuilderBase(core::parseLayout(layouts::rebarNameList(), "計算書鉄筋名称")), date_(std::move(date)) {}

// Clears what an earlier run left, so a second prepare does not double the entries. One filled
// table is enough to print; false is returned only when both are empty.
bool RebarNameListReport::prepare(print::PrintJob& job) {
  job_ = &job;
  names_.clear();
  misc_.clear();
  auto& db = job.project;
  for (const auto r : queries::open(db, queries::SQL_RebarNames("計算書鉄筋名称")))
    names_.push_back({masters::barNameElement(static_cast<int>(NullToVal(r["部位コード"]))), NullToStr(r["標準名称"]),
                      masters::fitBarName(NullToStr(r["変更名称"])), NullToStr(r["旧名称"])});
  for (const auto r : queries::open(db, queries::SQL_RebarNames("計算書鉄筋名称２")))
    misc_.push_back({masters::fitBarCode(NullToStr(r["半角名称"])), masters::fitBarName(NullToStr(r["名称"]))});
  title_ = projectTitle(job);
  return !names_.empty() || !misc_.empty();
}

void RebarNameListReport::reportStart(core::ReportRun&) { counters_.start(); }

void RebarNameListReport::pageHeader(core::ReportRun& run) {
  if (cancelRun(run, job_->state)) return;
  selfRunHeader(run, "（ＲＣ 計算書鉄筋名称）", title_, date_, counters_.pageNo);
  print::Set_Footer(run, job_->state);
}

void RebarNameListReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd) return;
  const int line = ++counters_.lineNo;  // 1 to 50
  const std::size_t first = static_cast<std::size_t>((counters_.pageNo - 1) * 3 * kLines + line - 1);
  static const std::array<const char*, 4> entry{"BUI", "HYO", "HEN", "KYU"};
  for (std::size_t column = 0; column < 3; ++column) {
    const std::size_t e = first + column * kLines;
    if (e >= names_.size()) continue;
    for (std::size_t c = 0; c < entry.size(); ++c) run.text(entry[c] + std::to_string(column + 1)).text = names_[e][c];
  }
  if (counters_.pageNo == 1)
    for (std::size_t column = 0; column < 2; ++column) {
      const std::size_t m = static_cast<std::size_t>(line - 1) + column * kLines;
      if (m >= misc_.size()) continue;
      run.text("HAN" + std::to_string(column + 1)).text = misc_[m][0];
      run.text("IN" + std::to_string(column + 1)).text = misc_[m][1];
    }
  // the page's last line is taller and underlined
  const bool last = line == kLines;
  const int height = last ? 233 : 175;
  section.height() = height;
  // The vertical rules have to follow the section's height, or they would stop short on the taller
  // last line. The underline lies one unit above the bottom edge.
  for (const char* rule : {"DT_LV0", "DT_LV1", "DT_LV2", "DT_LV3", "DT_LV4", "DT_LVR"}) run.line(rule).y2 = height;
  auto& under = run.line("Under_Line");
  under.y1 = under.y2 = height - 1;
  under.visible = last;
  run.placeLine();
  if (!last) return;
  // a page takes 150 entries; the next page only while some are left
  if (static_cast<std::size_t>(counters_.pageNo) * 3 * kLines >= names_.size())
    counters_.end();
  else
    section.newPage = core::kNewPageAfter;
}

EarthworkItemTotalReport::EarthworkItemTotalReport(int sheet, ReportDate date)
    : BuilderBase(core::parseLayout(layouts::earthworkItemTotal(), "科目別集計表")), sheet_(sheet), date_(std::move(date)) {}

// Lays out all pages in advance. A change of 科目コード between neighbouring rows starts a page, so an
// item's rows must come together from the query. An item of 20 lines gets one page of 19 and a
// second with 1 line and 18 empty ones.
bool EarthworkItemTotalReport::prepare(print::PrintJob& job) {
  job_ = &job;
  pages_.clear();
  const auto rows = queries::open(job.project, queries::SQL_EarthworkItems(sheet_));
  title_ = projectTitle(job);
  double item = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto row = rows[r];
    // The test for the first row guarantees a page before pages_.back() is used, and lets an item
    // with code 0 begin properly although item starts at 0.
    const bool newItem = r == 0 || NullToVal(row["科目コード"]) != item;
    item = NullToVal(row["科目コード"]);
    if (newItem || pages_.back().lines.size() == kLines) pages_.push_back({NullToStr(row["科目名称"]), {}});
    pages_.back().lines.push_back({NullToStr(row["材料名称"]), NullToStr(row["規格名称"]), queries::Fmt_Val(row["数量"], "0.00"),
                                   NullToStr(row["単位名称"]), NullToStr(row["備考"])});
  }
  // a sheet without item lines prints one empty page
  if (pages_.empty()) pages_.emplace_back();
  // Every page gets exactly kLines lines, which is why detail can index them without a check.
  for (Page& p : pages_) p.lines.resize(kLines);
  return true;
}

void EarthworkItemTotalReport::reportStart(core::ReportRun&) {
  counters_.start();
  // The prepared pages stay as they are, so going back to the first line is enough to print them
  // again.
  page_ = line_ = 0;
}

void EarthworkItemTotalReport::pageHeader(core::ReportRun& run) {
  if (cancelRun(run, job_->state)) return;
  selfRunHeader(run, "（科目別集計表）", title_, date_, counters_.pageNo);
  print::Set_Footer(run, job_->state);
  // page_ moves on when a page's last line is placed, so after the final page it equals the page
  // count; the test keeps a header from reading beyond the list.
  run.text("KOUJI").text = page_ < pages_.size() ? pages_[page_].item : "";
}

void EarthworkItemTotalReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  section.clearTexts();
  if (cancelRun(run, job_->state)) return;
  section.newPage = core::kNewPageNone;
  if (counters_.dataEnd) return;
  static const std::array<const char*, 5> controls{"Meisyou", "Kikaku", "Suuryou", "Tanni", "Bikou"};
  const auto& l = pages_[page_].lines[line_];
  for (std::size_t c = 0; c < controls.size(); ++c) run.text(controls[c]).text = l[c];
  // line_ advances after its texts were taken, so the 19th line brings it to kLines and draws the
  // closing rule.
  const bool last = ++line_ == kLines;
  run.line("Line18").visible = last;
  ++counters_.lineNo;
  run.placeLine();
  if (!last) return;
  line_ = 0;
  // page_ moves before the next header is made, which therefore shows the new page's item.
  if (++page_ >= pages_.size())
    counters_.end();
  else
    section.newPage = core::kNewPageAfter;
}

}  // namespace estimator::output::reports
