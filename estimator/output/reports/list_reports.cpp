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

bool StoreyCompositionReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  const auto rows = queries::open(job.project, queries::SQL_KaiKousei("階構成表"));
  if (rows.empty()) return false;
  static const std::array<const char*, 15> columns{"階垂直",     "基礎台数ＩＮ", "基礎台数拾い", "柱台数ＩＮ",   "柱台数拾い",
                                                   "大梁延長ＩＮ", "大梁延長拾い", "大梁台数",     "小梁延長ＩＮ", "小梁延長拾い",
                                                   "小梁台数",   "スラブ面積ＩＮ", "スラブ面積拾い", "壁延長ＩＮ", "壁延長拾い"};
  Block block;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // a page: 35 storeys, then the closing line
    if (r % kDataLines == 0) block.slots.resize(block.slots.size() + kDataLines + 1);
    StoreySlot& s = block.slots[r / kDataLines * (kDataLines + 1) + r % kDataLines];
    s.used = true;
    for (std::size_t c = 0; c < columns.size(); ++c) s.texts[c] = NullToStr(rows[r][columns[c]]);
  }
  blocks_.push_back(std::move(block));
  return true;
}

void StoreyCompositionReport::show(core::ReportRun& run, const StoreySlot& slot) {
  for (std::size_t c = 0; c < slot.texts.size(); ++c) run.text(controls()[c]).text = slot.texts[c];
}

bool errorTableChanges(const std::string& code, const std::string& last) {
  static const std::array<std::pair<const char*, const char*>, 8> pairs{
      {{"B1", "B2"}, {"C1", "C2"}, {"G1", "G2"}, {"S1", "S2"}, {"W1", "W2"}, {"W3", "W4"}, {"X1", "X2"}, {"R1", "R2"}}};
  if (last == code) return false;
  for (const auto& [a, b] : pairs)
    if ((code == a && last == b) || (code == b && last == a)) return false;
  return true;
}

std::string errorCountText(const char* label, long count) {
  const std::string number = "          " + std::to_string(count);
  return label + number.substr(number.size() - 10);
}

ErrorListReport::ErrorListReport() : SlotPagesReport("エラーリスト", layouts::errorList(), Frame{kPositions + 1, "Line_Bottom", false}) {}

bool ErrorListReport::prepare(print::PrintJob& job) {
  job_ = &job;
  blocks_.clear();
  const auto rows = queries::open(job.project, queries::SQL_ErrorList("エラーリスト"));
  if (rows.empty()) return false;
  Block block;
  long errors = 0, warnings = 0;
  std::string last;
  std::size_t row = 0;
  int line = 0;
  // 0 rows or the empty line after them, 1 and 2 the counts, 3 empty lines to the page's end
  int state = 0;
  const auto place = [&]() -> ErrorSlot& {
    block.slots.emplace_back();
    block.slots.back().used = true;
    return block.slots.back();
  };
  for (;;) {
    ++line;
    if (line > kPositions) {
      block.slots.emplace_back();  // the closing line
      line = 0;
      if (state == 3) break;  // the counts are printed and the page filled
      continue;
    }
    if (row < rows.size()) {
      const auto r = rows[row];
      const std::string code = NullToStr(r["区分"]);
      if (line == 1 || errorTableChanges(code, last)) {
        ErrorSlot& s = place();
        // a heading needs a line under it on the same page; else it opens the next page
        if (line + 1 <= kPositions) {
          s.heading = shell::element_names::List_TableName(code);
          last = code;
        }
        continue;
      }
      ErrorSlot& s = place();
      const std::string level = NullToStr(r["レベル"]);
      s.texts = {code, NullToStr(r["SEQ"]), NullToStr(r["エラーNO"]), NullToStr(r["カラム"]), NullToStr(r["項目名"]), level,
                 NullToStr(r["メッセージ"]), NullToStr(r["対処"])};
      if (level == "E" || level == "e") ++errors;
      if (level == "W" || level == "w") ++warnings;
      ++row;
      continue;
    }
    ErrorSlot& s = place();
    switch (state) {
      case 0:  // the empty line after the rows; the counts follow when both fit on the page
        if (line + 2 <= kPositions) state = 1;
        break;
      case 1:
        s.count = true;
        s.texts[4] = errorCountText("ｴﾗｰ件数", errors);
        state = 2;
        break;
      case 2:
        s.count = true;
        s.texts[4] = errorCountText("ﾜｰﾆﾝｸﾞ件数", warnings);
        state = 3;
        break;
      default:
        break;
    }
    if (state == 3 && line == kPositions) {
      block.slots.emplace_back();
      break;
    }
  }
  blocks_.push_back(std::move(block));
  return true;
}

void ErrorListReport::show(core::ReportRun& run, const ErrorSlot& slot) {
  static const std::array<const char*, 8> controls{"fld区分",   "fldSEQ",    "fldエラーNO", "fldカラム",
                                                   "fld項目名", "fldレベル", "fldメッセージ", "fld対処"};
  run.text("fld区分名").text = slot.heading;
  for (std::size_t c = 0; c < controls.size(); ++c) run.text(controls[c]).text = slot.texts[c];
  run.text("fld項目名").align = slot.count ? core::Align::Right : core::Align::Left;
}

}  // namespace estimator::output::reports
