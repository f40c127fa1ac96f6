// 外構集計表 in the workbook: one sheet of pages of 45 rows, per page group (division, and PC
// division unless RC and PC are mixed) every exterior item storey by storey as the printed report
// makes it: concrete, formwork, rebar and joints side by side, "(計)" after each storey, a blank
// line and "合計" after each item. Every page group starts on a new page under its heading; the
// first line on a page names its item and storey again. A sizing pass first.
#include <map>

#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/exterior_total.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using reports::ExteriorLine;

namespace {

constexpr int kExteriorPageRows = 45;
constexpr int kExteriorLast = 15;  // O
constexpr const char* kExteriorSheet = "外構集計表";

class ExteriorSheet {
 public:
  explicit ExteriorSheet(SheetJob& job) : job_(job) {
    auto& db = job.project;
    reports::loadMaterialNames(db, materials_);
    international_ = reports::internationalRebar(db);
    rebarUnit_ = reports::rebarTotalUnit(db);
    threeDecimals_ = reports::rebarDecimals(db) == 1;
    mixed_ = job.state.settings.pcOption == 1;
  }

  bool write() {
    return writePages(
        job_, kExteriorSheet, kExteriorPageRows,
        {6,
         {{1, "部位"}, {2, "階"}, {4, "コンクリート（m3）"}, {6, "型枠（㎡）"}, {8, "鉄筋"}, {10, "長さ（ｍ）"},
          {11, reports::weightHeading(rebarUnit_)}, {12, "継手（か所）"}},
         threeDecimals_ ? "0.000_ " : nullptr,
         {7, 11, 43, 11}},
        [&]() -> std::optional<int> {
          walk();
          if (!any_) return std::nullopt;
          return pagesTo(row_, kExteriorPageRows, 7);
        },
        [&](xl::Sheet& s) {
          sheet_ = &s;
          walk();
        });
  }

 private:
  void walk() {
    reports::ExteriorItems items;
    if (!items.open(job_.project, reports::querySettings(job_.state.settings), mixed_, materials_, international_, rebarUnit_,
                    threeDecimals_))
      return;
    any_ = true;
    row_ = 7;
    heading_ = names_ = true;
    while (items.next()) {
      for (const ExteriorLine& l : items.lines()) {
        if ((row_ % kExteriorPageRows) + 1 > 44) pageBreak();
        const bool firstOnPage = heading_;
        if (heading_) head(items.group());
        heading_ = false;
        if (sheet_) line(l, firstOnPage);
        if (l.kind == ExteriorLine::Kind::Entry) names_ = false;
        ++row_;
      }
      if (items.groupEnds()) pageBreak();
    }
  }

  void head(const reports::ExteriorGroup& g) {
    if (!sheet_) return;
    const int pc = !mixed_ && pcRows(g.division) != 0 ? g.pc : -1;
    sheet_->setText((row_ - 1) / kExteriorPageRows * kExteriorPageRows + 3, 1,
                    queries::Kbn_Title(g.divisionName, pc, job_.state.divisionCount));
  }

  long pcRows(int division) {
    const auto known = pcRows_.find(division);
    if (known != pcRows_.end()) return known->second;
    return pcRows_[division] = reports::pcRowCount(job_.project, "外構部位階別集計", division);
  }

  void pageBreak() {
    if (sheet_) sheet_->setBorder({row_, 1, row_, kExteriorLast}, xl::Edge::Top, xl::Line::Thin);
    row_ = (row_ - 1) / kExteriorPageRows * kExteriorPageRows + 52;
    heading_ = names_ = true;
  }

  void line(const ExteriorLine& l, bool firstOnPage) {
    for (int k = 2; k <= 14; ++k)
      if (const std::string& t = l.dat[static_cast<std::size_t>(k)]; !reports::trimmed(t).empty()) sheet_->setText(row_, k + 1, t);
    using Kind = ExteriorLine::Kind;
    if (l.kind == Kind::Entry) {
      // A new page names the item again while its first floor runs on; a floor is named on its
      // first line only.
      if (l.elementFirst || (names_ && l.firstFloor)) sheet_->setText(row_, 1, l.element);
      if (l.floorFirst) sheet_->setText(row_, 2, l.floor);
      if (!l.pcName.empty()) sheet_->setText(row_, 3, l.pcName);
    } else if (l.kind == Kind::Subtotal) {
      sheet_->setBorder({row_, 1, row_, kExteriorLast}, xl::Edge::Top, firstOnPage ? xl::Line::Thin : xl::Line::Dotted);
      sheet_->setBorder({row_, 1, row_, kExteriorLast}, xl::Edge::Bottom, xl::Line::Dotted);
    } else if (l.kind == Kind::Total) {
      sheet_->setBorder({row_, 1, row_, kExteriorLast}, xl::Edge::Top, xl::Line::Thin);
      sheet_->setBorder({row_, 1, row_, kExteriorLast}, xl::Edge::Bottom, xl::Line::Thin);
    }
  }

  SheetJob& job_;
  queries::MaterialNames materials_;
  bool international_ = false, threeDecimals_ = false, mixed_ = false;
  int rebarUnit_ = 0;
  xl::Sheet* sheet_ = nullptr;
  int row_ = 7;
  bool any_ = false, heading_ = true, names_ = true;
  std::map<int, long> pcRows_;
};

}  // namespace

SheetResult writeExteriorTotals(SheetJob& job) {
  return oneSheet(job, kExteriorSheet, [&] { return ExteriorSheet(job).write(); });
}

}  // namespace estimator::output::excel
