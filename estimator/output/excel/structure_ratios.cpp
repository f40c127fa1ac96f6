// The structure ratio sheets in the workbook. 総合構造比率表（総合） and 総合構造比率表（階別）: one sheet of pages of 45 rows, per
// division the lines the printed report makes (the elements of each storey group, or of each
// storey of a group, with their ratios and quantities, the subtotals "(計)", 土間 and 外構 with
// their quantities only, a blank line after 総合). Every division starts on a new page under its
// heading; the first line on a page names its group (and storey) again. 総合構造比率表（PC歩掛）: per
// division the elements' material lines with their RC and PC parts. A sizing pass first.
#include "estimator/output/excel/sheet_writers.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/output/reports/structure_pc_ratio.h"
#include "estimator/output/reports/structure_ratio.h"

namespace estimator::output::excel {

namespace xl = platform::office;

using reports::RatioLine;
using reports::RatioRule;

namespace {

constexpr int kRatioPageRows = 45;

// A value of the ratio sheets written with its number format: the report gives each value its
// decimals (three for the rebar ratios, by the project's setting for rebar quantities), and the
// cell's format keeps them and the thousands separators on screen. An exact zero stays blank.
void putNumber(xl::Sheet& s, int row, int col, const std::string& text) {
  const std::size_t point = text.find('.');
  const bool three = point != std::string::npos && text.size() - point - 1 == 3;
  s.setNumberFormat(xl::Range::cell(row, col), three ? "#,##0.000;-#,##0.000;" : "#,##0.00;-#,##0.00;");
  s.setText(row, col, text);
}

class RatioSheet {
 public:
  RatioSheet(SheetJob& job, bool byFloor)
      : job_(job), byFloor_(byFloor), name_(byFloor ? "総合構造比率表（階別）" : "総合構造比率表（総合）"), last_(byFloor ? 12 : 11) {}

  bool write() {
    return writePages(
        job_, name_, kRatioPageRows, {},
        [&]() -> std::optional<int> {
          walk();
          if (!any_) return std::nullopt;
          return pagesTo(row_, kRatioPageRows, 6);
        },
        [&](xl::Sheet& s) {
          sheet_ = &s;
          walk();
        });
  }

 private:
  void walk() {
    reports::RatioDivisions divisions;
    auto& db = job_.project;
    if (!divisions.open(db, reports::querySettings(job_.state.settings), byFloor_, job_.state.divisionCount,
                        reports::rebarDecimals(db) == 1))
      return;
    any_ = true;
    row_ = 6;
    reports::RatioDivision d;
    while (divisions.next(d)) {
      heading_ = names_ = true;
      for (const RatioLine& l : d.lines) {
        if ((row_ % kRatioPageRows) + 1 > 43) pageBreak();
        const bool firstOnPage = heading_;
        if (heading_ && sheet_) sheet_->setText((row_ - 1) / kRatioPageRows * kRatioPageRows + 3, 1, d.caption);
        heading_ = false;
        if (sheet_) line(l, firstOnPage);
        if (l.kind == RatioLine::Kind::Data) names_ = false;
        ++row_;
      }
      pageBreak();
    }
  }

  void pageBreak() {
    if (sheet_) sheet_->setBorder({row_, 1, row_, last_}, xl::Edge::Top, xl::Line::Thin);
    row_ = (row_ - 1) / kRatioPageRows * kRatioPageRows + 51;
    heading_ = names_ = true;
  }

  // The sheet column of a report field: the by-storey form puts the storey in B.
  int column(int field) const {
    if (!byFloor_) return field;
    return field == 12 ? 2 : field == 1 ? 1 : field + 1;
  }

  void rule(xl::Edge e, RatioRule r) {
    if (r != RatioRule::None) sheet_->setBorder({row_, 1, row_, last_}, e, r == RatioRule::Solid ? xl::Line::Thin : xl::Line::Dotted);
  }

  void line(const RatioLine& l, bool firstOnPage) {
    for (int k = 2; k <= 11; ++k)
      if (const std::string& t = l.dat[static_cast<std::size_t>(k)]; !reports::trimmed(t).empty()) {
        if (k == 2)
          sheet_->setText(row_, column(k), t);
        else
          putNumber(*sheet_, row_, column(k), t);
      }
    if (l.kind == RatioLine::Kind::Data && (l.blockFirst || (names_ && !l.quantitiesOnly))) {
      sheet_->setText(row_, 1, l.group);
      if (byFloor_) sheet_->setText(row_, 2, l.floor);
    }
    if (l.kind == RatioLine::Kind::Subtotal) {
      rule(xl::Edge::Top, byFloor_ && firstOnPage ? RatioRule::Solid : RatioRule::Dotted);
      rule(xl::Edge::Bottom, RatioRule::Dotted);
    } else if (l.quantitiesOnly) {
      rule(xl::Edge::Top, firstOnPage ? RatioRule::Solid : l.above);
      if (!byFloor_) rule(xl::Edge::Bottom, RatioRule::Solid);
    }
  }

  SheetJob& job_;
  bool byFloor_;
  std::string name_;
  int last_;
  xl::Sheet* sheet_ = nullptr;
  int row_ = 6;
  bool any_ = false, heading_ = true, names_ = true;
};

}  // namespace

namespace {

constexpr int kPcRatioPageRows = 43;
constexpr const char* kPcRatioSheet = "総合構造比率表（PC歩掛）";

// 総合構造比率表（PC歩掛）: pages of 43 rows, lines in rows 5 to 40; the element named on its first
// line and on a page's first, with a rule above; every division from a new page.
class PcRatioSheet {
 public:
  explicit PcRatioSheet(SheetJob& job) : job_(job) {}

  bool write() {
    return writePages(
        job_, kPcRatioSheet, kPcRatioPageRows,
        {4,
         {{1, "部位"}, {2, "材種"}, {3, "単位"}, {4, "全体数量 (V)"}, {5, "V/延床面積"}, {6, "RC数量 (V1)"}, {7, "V1/V"},
          {8, "ﾌﾙPC数量"}, {9, "ﾊｰﾌPC数量"}, {10, "PC数量 (V2)"}, {11, "V2/V"}},
         nullptr,
         {}},
        [&]() -> std::optional<int> {
          walk();
          if (!any_) return std::nullopt;
          return pagesTo(row_, kPcRatioPageRows, 5);
        },
        [&](xl::Sheet& s) {
          sheet_ = &s;
          walk();
        });
  }

 private:
  void walk() {
    reports::PcRatioDivisions divisions;
    auto& db = job_.project;
    if (!divisions.open(db, reports::querySettings(job_.state.settings), job_.state.divisionCount, reports::rebarDecimals(db) == 1))
      return;
    any_ = true;
    row_ = 5;
    reports::PcRatioDivision d;
    while (divisions.next(d)) {
      bool heading = true;
      for (const reports::PcRatioLine& l : d.lines) {
        if ((row_ % kPcRatioPageRows) + 1 > 41) {
          pageBreak();
          heading = true;
        }
        if (sheet_) {
          if (heading) sheet_->setText((row_ - 1) / kPcRatioPageRows * kPcRatioPageRows + 3, 1, d.caption);
          line(l, heading);
        }
        heading = false;
        ++row_;
      }
      pageBreak();
    }
  }

  void pageBreak() {
    if (sheet_) sheet_->setBorder({row_, 1, row_, 11}, xl::Edge::Top, xl::Line::Thin);
    row_ = (row_ - 1) / kPcRatioPageRows * kPcRatioPageRows + 48;
  }

  void line(const reports::PcRatioLine& l, bool firstOnPage) {
    for (int k = 2; k <= 11; ++k)
      if (const std::string& t = l.dat[static_cast<std::size_t>(k)]; !reports::trimmed(t).empty()) {
        if (k <= 3)
          sheet_->setText(row_, k, t);  // material and unit
        else
          putNumber(*sheet_, row_, k, t);
      }
    if (l.elementFirst || firstOnPage) {
      sheet_->setText(row_, 1, l.element);
      sheet_->setBorder({row_, 1, row_, 11}, xl::Edge::Top, xl::Line::Thin);
    }
  }

  SheetJob& job_;
  xl::Sheet* sheet_ = nullptr;
  int row_ = 5;
  bool any_ = false;
};

}  // namespace

SheetResult writeStructurePcRatios(SheetJob& job) {
  return oneSheet(job, kPcRatioSheet, [&] { return PcRatioSheet(job).write(); });
}

SheetResult writeStructureRatios(SheetJob& job, bool byFloor) {
  return oneSheet(job, byFloor ? "総合構造比率表（階別）" : "総合構造比率表（総合）", [&] { return RatioSheet(job, byFloor).write(); });
}

}  // namespace estimator::output::excel
