// 階別部位別集計表 in the workbook: one sheet of pages of 45 rows, a group of pages per division
// and storey (and PC division, unless RC and PC are mixed) as the printed report makes them, its
// elements' lines with their concrete, formwork, rebar and joints side by side and the storey's
// "合計" line. Every group starts on a new page; an element whose lines cross a page names itself
// again there. A sizing pass over the same groups finds the pages first.
#include <map>

#include "estimator/output/csv/total_tables.h"
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/floor_part_groups.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using reports::FloorPartGroup;
using reports::FloorPartLine;

namespace {

constexpr int kGroupPageRows = 45;
constexpr int kLastListColumn = 14;  // N
constexpr const char* kFloorPartSheet = "階別部位別集計表";

class FloorPartSheet {
 public:
  FloorPartSheet(SheetJob& job, csv::TotalsRun& run) : job_(job), run_(run) {}

  bool write() {
    return writePages(
        job_, kFloorPartSheet, kGroupPageRows,
        {6,
         {{1, "部位"}, {3, "コンクリート（m3）"}, {5, "型枠（㎡）"}, {7, "鉄筋"}, {9, "長さ（ｍ）"},
          {10, reports::weightHeading(run_.rebarUnit)}, {11, "継手（か所）"}},
         run_.threeDecimals() ? "0.000_ " : nullptr,
         {7, 10, 43, 10}},
        [&] { return countPages(); },
        [&](xl::Sheet& s) {
          sheet_ = &s;
          walk();
        });
  }

 private:
  static bool fits(int row) { return (row % kGroupPageRows) + 1 <= 44; }

  // Every group's lines through the cursor; with no sheet only the cursor moves.
  void walk() {
    reports::FloorPartGroups groups;
    if (!groups.open(run_.project, run_.settings, run_.materials, run_.international)) return;
    mixed_ = groups.mixed();
    row_ = 7;
    FloorPartGroup g;
    std::vector<FloorPartLine> lines;
    while (groups.next(g, lines)) {
      any_ = true;
      headPending_ = nameAgain_ = true;
      for (const FloorPartLine& l : lines) {
        if (!fits(row_)) {
          if (l.kind == FloorPartLine::Kind::Separator) continue;  // no blank line at a page's end
          pageBreak();
        }
        if (headPending_) pageHead(g);
        headPending_ = false;
        line(g, l);
        ++row_;
      }
      pageBreak();
    }
  }

  std::optional<int> countPages() {
    sheet_ = nullptr;
    walk();
    if (!any_) return std::nullopt;
    const int pages = pagesTo(row_, kGroupPageRows, 7);
    return pages == 0 ? std::nullopt : std::optional<int>(pages);
  }

  long pcRows(int division) {
    const auto known = pcRows_.find(division);
    if (known != pcRows_.end()) return known->second;
    return pcRows_[division] = reports::pcRowCount(run_.project, "部位階別集計", division);
  }

  void pageHead(const FloorPartGroup& g) {
    if (!sheet_) return;
    const int top = row_ / kGroupPageRows * kGroupPageRows;
    sheet_->setText(top + 3, 1, queries::Kbn_Title(g.divisionName, -1, job_.state.divisionCount));
    if (!mixed_ && pcRows(g.division) > 0) sheet_->setText(top + 4, 1, "分類:" + reports::trimmed(g.pcLabel));
    sheet_->setText(top + 5, 1, "階:" + reports::trimmed(g.floorName));
  }

  void pageBreak() {
    if (sheet_) sheet_->setBorder({row_, 1, row_, kLastListColumn}, xl::Edge::Top, xl::Line::Thin);
    row_ = (row_ - 1) / kGroupPageRows * kGroupPageRows + 52;
    headPending_ = nameAgain_ = true;
  }

  void line(const FloorPartGroup& g, const FloorPartLine& l) {
    const bool element = l.kind == FloorPartLine::Kind::Element;
    if (!sheet_) {
      if (element) nameAgain_ = false;
      return;
    }
    // a zero value (a total without formwork) is left empty; one that only rounds to zero shows
    auto texts = reports::floorPartTexts(g, l, nameAgain_, mixed_, run_.threeDecimals(), run_.rebarUnit);
    // Where the element before has the same name: in mixed mode its PC part, a blank in place of
    // the name; otherwise another element, named all the same.
    if (element && (l.index == 0 || nameAgain_) && texts[1].empty()) texts[1] = mixed_ ? " " : g.elements[l.element].name;
    if (element) nameAgain_ = false;
    const bool total = l.kind == FloorPartLine::Kind::Total;
    for (int c = 1; c <= kLastListColumn; ++c)
      if (const auto& t = texts[static_cast<std::size_t>(c)]; !t.empty()) sheet_->setText(row_, c, t);
    if (total) {
      sheet_->setBorder({row_, 1, row_, kLastListColumn}, xl::Edge::Top, xl::Line::Thin);
      sheet_->setBorder({row_, 1, row_, kLastListColumn}, xl::Edge::Bottom, xl::Line::Thin);
    }
  }

  SheetJob& job_;
  csv::TotalsRun& run_;
  xl::Sheet* sheet_ = nullptr;
  int row_ = 7;
  bool mixed_ = false, any_ = false, headPending_ = true, nameAgain_ = true;
  std::map<int, long> pcRows_;
};

}  // namespace

SheetResult writeFloorPartTotals(SheetJob& job) {
  return oneSheet(job, kFloorPartSheet, [&] {
    csv::TotalsRun run(job.project, job.names, reports::querySettings(job.state.settings), csv::TotalsOf::Storeys, 0);
    return FloorPartSheet(job, run).write();
  });
}

}  // namespace estimator::output::excel
