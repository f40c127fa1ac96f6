/*
 * Turns the streamed query rows into blocks of lines, one per division, element, floor and mark,
 * and a block into the texts of its fields. next() collects consecutive rows of one key into
 * group_, sorts them into four lists that print side by side, and looks at the following row to
 * tell whether the element is finished. Floor subtotals also add their bars into page_, which
 * pcLineTexts() consults for the element total. This relies on rows arriving grouped by key, with
 * an element's subtotals ahead of its total.
 */
#include "estimator/output/reports/pc_line_groups.h"

#include <algorithm>

#include "estimator/output/queries/pc_queries.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/output/reports/report_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::output::reports {

using queries::NullToStr;
using queries::NullToVal;

namespace {

bool sameBar(const PcEntry& a, const PcEntry& b) {
  return a.materialCode == b.materialCode && a.barType == b.barType && a.size == b.size;
}

}  // namespace

bool PcLineGroups::open(platform::db::Connection& project, const queries::PrintSettings& settings,
                        const shell::element_names::ElementNames& names, const queries::MaterialNames& materials,
                        bool international, int rebarUnit) {
  // Only the addresses are kept, so the caller's names and materials must outlive the calls to
  // next().
  names_ = &names;
  materials_ = &materials;
  international_ = international;
  rebarUnit_ = rebarUnit;
  return rows_.open(project, queries::SQL_PcCalculate("ＰＣ集計表", settings));
}

void PcLineGroups::restart(platform::db::Connection& project) {
  rows_.restart(project);
  elementEnds_ = true;
  division_ = element_ = -1;
}

bool PcLineGroups::next() {
  group_ = PcLineGroup{};
  hasGroup_ = rows_.atRow();  // its statements closed once the last line is made
  if (!hasGroup_) return false;
  queries::RowStream& rows = *rows_;
  const auto code = [](const platform::db::Rows::Row& r, const char* column) { return static_cast<int>(NullToVal(r[column])); };
  // The key is taken from the first row without advancing, so the loop below meets that row again
  // and its material is counted.
  const int floorCode = code(rows.row(), "階コード");
  const std::string mark = NullToStr(rows.row()["記号"]);
  {
    const auto r = rows.row();
    const int d = code(r, "躯体区分コード"), e = code(r, "部位コード");
    // A new PcPageGroup also empties barSummary, which keeps one element's bar weights out of the
    // next element's total.
    if (elementEnds_ || d != division_ || e != element_) {
      page_ = PcPageGroup{NullToStr(r["躯体区分名称"]), NullToStr(r["部位名称"]), {}};
      division_ = d;
      element_ = e;
    }
    group_.recordType = static_cast<int>(NullToVal(r["レコードタイプ"]));
    group_.floor = NullToStr(r["階垂直"]);
    group_.mark = storedMarkLabel(*names_, e, mark);
    group_.units = static_cast<long>(NullToVal(r["台数"]));
  }
  // The record type is not part of the key: blocks are told apart by their codes and mark, and the
  // first row's type holds for the whole block.
  const auto sameGroup = [&](const platform::db::Rows::Row& r) {
    return code(r, "躯体区分コード") == division_ && code(r, "部位コード") == element_ && code(r, "階コード") == floorCode && NullToStr(r["記号"]) == mark;
  };
  const queries::MaterialNames& materials = *materials_;
  PcLineGroup& g = group_;
  for (; rows.atRow() && sameGroup(rows.row()); rows.advance()) {
    const auto r = rows.row();
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    PcEntry entry;
    std::vector<PcEntry>* list = nullptr;
    switch (kind) {
      case 1:
        entry.text = concreteGrade(materials, r);
        entry.quantity = queries::money(r["コンクリート数量"]).toDouble();
        list = &g.concrete;
        break;
      case 2:
        entry.text = formworkGrade(materials, r);
        entry.quantity = queries::money(r["型枠数量"]).toDouble();
        list = &g.formwork;
        break;
      case 3: {
        entry.grade = barGrade(materials, r);
        entry.size = barSize(r, international_);
        entry.quantity = queries::money(r["鉄筋数量"]).toDouble();
        // Rounding happens per row, before anything is added: 1234 kg becomes 1.234 and then 1.23
        // t, so two such floors total 2.46, not the 2.47 that 2.468 would give.
        const double weight = NullToVal(r["鉄筋重量"]);
        // tonnes at two decimals, as the subtotals add them
        entry.weight = shell::Marume(rebarUnit_ == 0 ? weight * 0.001 : weight, 2, shell::kRoundHalfUp);
        entry.materialCode = NullToStr(r["材種コード"]);
        entry.barType = static_cast<int>(NullToVal(r["鉄筋タイプ"]));
        list = &g.bars;
        break;
      }
      case 4:
      case 7:
      case 9: {
        JointName j = jointName(kind, materials, r, international_);
        entry.text = std::move(j.kind);
        entry.grade = std::move(j.grade);
        entry.size = std::move(j.size);
        entry.quantity = queries::money(r[jointCountColumn(kind)]).toDouble();
        list = &g.joints;
        break;
      }
      default:
        break;
    }
    if (!list) continue;
    list->push_back(entry);
    // The longest list sets the height: with 2 concrete and 3 bar entries a mark takes 3 lines,
    // and a subtotal 4 because of its sum line.
    g.lines = std::max(g.lines, list->size());
    if (kind == 3 && g.recordType != 0) {
      g.lines = std::max(g.lines, g.bars.size() + 1);  // the weight-sum line
      if (g.recordType == 1) {
        auto it = std::find_if(page_.barSummary.begin(), page_.barSummary.end(), [&](const PcEntry& s) { return sameBar(s, entry); });
        if (it == page_.barSummary.end()) {
          page_.barSummary.push_back(entry);
        } else {
          it->weight += entry.weight;
          it->quantity += entry.quantity;
        }
      }
    }
  }
  // rows already stands on the row after the block, so this answers for the block just made;
  // running out of rows ends the element too.
  elementEnds_ = !rows.atRow() || code(rows.row(), "躯体区分コード") != division_ || code(rows.row(), "部位コード") != element_;
  return true;
}

std::array<std::string, 18> pcLineTexts(const PcPageGroup& p, const PcLineGroup& g, std::size_t l, bool heading,
                                        bool threeDecimals, int rebarUnit) {
  // Index 0 stays empty so that an index equals the number in the DT_fldDat field name.
  std::array<std::string, 18> t;
  if (l == 0 || heading) {
    if (g.recordType == 0) {
      t[1] = g.floor;
      t[2] = g.mark;
    } else {
      t[16] = g.recordType == 1 ? "** " + trimmed(g.floor) + "階計 **" : "** 合計 **";
    }
    t[3] = std::to_string(g.units);
  }
  if (l < g.concrete.size()) {
    t[4] = g.concrete[l].text;
    t[5] = fmt(g.concrete[l].quantity, "0.00;-0.00;");
  }
  if (l < g.formwork.size()) {
    t[6] = g.formwork[l].text;
    t[7] = fmt(g.formwork[l].quantity, "0.00;-0.00;");
  }
  const bool weights = rebarUnit == 0 || rebarUnit == 1;
  const int digits = threeDecimals ? 3 : 2;
  const char* weightFormat = threeDecimals ? "0.000;-0.000;" : "0.00;-0.00;";
  // For an element total, p must be the page the group belongs to. A bar missing from its summary
  // keeps the weight of its own row.
  const auto shownWeight = [&](const PcEntry& b) {
    double w = b.weight;
    if (g.recordType == 2) {
      // the element total shows what its floor subtotals show, added up
      const auto it = std::find_if(p.barSummary.begin(), p.barSummary.end(), [&](const PcEntry& s) { return sameBar(s, b); });
      if (it != p.barSummary.end()) w = it->weight;
    }
    return shell::Marume(w, digits, shell::kRoundHalfUp);
  };
  const std::size_t n = g.bars.size();
  if (l < n) {
    const PcEntry& b = g.bars[l];
    t[8] = b.grade;
    t[9] = b.size;
    t[10] = fmt(shell::Marume(b.quantity, 2, shell::kRoundHalfUp), "0.00;-0.00;");
    if (weights) t[11] = fmt(shownWeight(b), weightFormat);
  } else if (l == n && n > 0 && g.recordType != 0) {
    // The line after the last bar, index 3 for 3 bars, even when another list runs on longer. With
    // rebarUnit 2 only the caption appears.
    t[17] = "** 計 **";
    if (weights) {
      double sum = 0;
      // Adding the rounded weights makes the sum agree with the figures printed above it.
      for (const PcEntry& b : g.bars) sum += shownWeight(b);
      t[11] = fmt(sum, weightFormat);
    }
  }
  if (l < g.joints.size()) {
    const PcEntry& j = g.joints[l];
    t[12] = j.text;
    t[13] = j.grade;
    t[14] = j.size;
    t[15] = fmt(j.quantity, "0.0;-0.0;");
  }
  return t;
}

}  // namespace estimator::output::reports
