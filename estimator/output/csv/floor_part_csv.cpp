/*
 * Writes the quantities per storey and, within it, per element as CSV. The query's rows are first
 * gathered into storey blocks, whose entries collect concrete, formwork, bars and joints as
 * separate lists while the block adds up its totals. A second pass prints those lists side by
 * side, so one line can hold unrelated items that merely share a position. Rows are compared only
 * with the block and entry opened last, so the query has to deliver them grouped.
 */
#include <map>

#include "estimator/output/csv/totals_csv.h"
#include "estimator/output/queries/total_queries.h"
#include "estimator/output/reports/material_columns.h"
#include "estimator/output/reports/report_text.h"

namespace estimator::output::csv {

using queries::NullToStr;
using queries::NullToVal;

namespace {

// One element within a storey block; with RC and PC mixed, one element and PC class.
struct Entry {
  int code = 0, pc = 0;
  std::string name, pcLabel;
  reports::MaterialColumns materials;
};

// One printed section with its own headings and total line. In a mixed run pc and pcLabel are
// those of its first row only, and the class line is then left out.
struct StoreyBlock {
  int division = 0, pc = 0, storey = 0;
  std::string divisionName, pcLabel, storeyName;
  std::vector<Entry> entries;
  double concrete = 0, formwork = 0, rebar = 0, joints = 0;
};

// A field as the file writes it: an empty text is one blank.
std::string field(const std::string& s) { return s.empty() ? " " : s; }

// Unlike the printout, this file writes a zero as a number ("0.00"): its formats have no zero
// section, so a zero takes the positive one.
constexpr const char* kTwo = "0.00;-0.00";
constexpr const char* kThree = "0.000;-0.000";
// For the joints, which have one decimal in both the item lines and the total.
constexpr const char* kOne = "0.0;-0.0";

}  // namespace

bool writeFloorPartCsv(TotalsRun& run, CsvFile& out) {
  const bool mixed = run.settings.pcOption == 1;
  std::vector<StoreyBlock> blocks;
  for (const auto r : queries::open(run.project, queries::SQL_FloorPartTotal(run.settings))) {
    const int division = static_cast<int>(NullToVal(r["躯体区分コード"]));
    const int storey = static_cast<int>(NullToVal(r["階コード"]));
    const int pc = static_cast<int>(NullToVal(r["PC区分コード"]));
    const int code = static_cast<int>(NullToVal(r["部位コード"]));
    // The PC class splits blocks only when the run is not mixed. For the same division and storey,
    // classes 0 and 1 give two blocks normally but one block when mixed, where the class separates
    // the entries instead.
    if (blocks.empty() || blocks.back().division != division || blocks.back().storey != storey || (!mixed && blocks.back().pc != pc))
      blocks.push_back({division, pc, storey, NullToStr(r["躯体区分名称"]), NullToStr(r["PC区分名称"]), NullToStr(r["階垂直"]), {}});
    StoreyBlock& b = blocks.back();
    if (b.entries.empty() || b.entries.back().code != code || (mixed && b.entries.back().pc != pc))
      b.entries.push_back({code, pc, NullToStr(r["部位名称"]), NullToStr(r["PC区分名称"]), {}});
    const int kind = static_cast<int>(NullToVal(r["部材コード"]));
    const double quantity = queries::money(r["数量"]).toDouble();
    auto& m = b.entries.back().materials;
    // Bars carry two figures, the length and the quantity that is printed as weight; the other
    // kinds pass the quantity alone.
    if (kind == 3)
      reports::addMaterialRow(m, kind, r, run.materials, run.international, queries::money(r["鉄筋長さ"]).toDouble(), quantity);
    else
      reports::addMaterialRow(m, kind, r, run.materials, run.international, quantity);
    if (kind == 1) b.concrete += quantity;
    if (kind == 2) b.formwork += quantity;
    if (kind == 3) b.rebar += quantity;
    // Kinds 4, 7 and 9 share one joint total. Rows of a kind not named in these tests add to no
    // total.
    if (kind == 4 || kind == 7 || kind == 9) b.joints += quantity;
  }
  // With any other rebar unit the weight cells stay blank, in the item lines and in the total.
  const bool weights = run.rebarUnit == 0 || run.rebarUnit == 1;
  const char* weightFormat = run.threeDecimals() ? kThree : kTwo;
  std::map<int, long> pcRows;
  // Keeps the count for each division, so the query is not repeated for every storey.
  const auto hasPc = [&](int division) {
    auto it = pcRows.find(division);
    if (it == pcRows.end()) it = pcRows.emplace(division, reports::pcRowCount(run.project, "部位階別集計", division)).first;
    return it->second != 0;
  };
  for (const StoreyBlock& b : blocks) {
    bool headed = false;
    for (std::size_t n = 0; n < b.entries.size(); ++n) {
      const Entry& e = b.entries[n];
      const auto& m = e.materials;
      // The four lists differ in length, so each is tested against i before it is read. Two
      // concrete items and three bars, for example, leave the concrete cells of the third line
      // blank.
      for (std::size_t i = 0; i < m.lines(); ++i) {
        // The headings go out just before the block's first item line and once per block, not once
        // per element.
        if (!headed) {
          headed = true;
          out.line({queries::Kbn_Title(b.divisionName, -1, run.divisionCount)});
          if (!mixed && hasPc(b.division)) out.line({"分類:" + reports::trimmed(b.pcLabel)});
          out.line({"階:" + field(reports::trimmed(b.storeyName))});
          out.line({"部位", " ", "ｺﾝｸﾘｰﾄ （m3）", " ", "型枠 （㎡）", " ", "鉄筋", " ", "長さ （m）",
                    run.rebarUnit == 0 ? "重量 (ｔ)" : run.rebarUnit == 1 ? "重量 (kg)" : " ", "継手 （か所）", " ", " ", " "});
        }
        std::vector<std::string> f(14, " ");
        if (i == 0) {
          // In a mixed run an element's second class follows directly under its first, so the name
          // is left blank and only the class label is shown.
          const bool repeated = mixed && n > 0 && b.entries[n - 1].name == e.name;
          f[0] = repeated ? " " : field(e.name);
          if (mixed) f[1] = field(e.pcLabel);
        }
        if (i < m.concrete.size()) f[2] = field(m.concrete[i].text), f[3] = reports::fmt(m.concrete[i].quantity, kTwo);
        if (i < m.formwork.size()) f[4] = field(m.formwork[i].text), f[5] = reports::fmt(m.formwork[i].quantity, kTwo);
        if (i < m.bars.size()) {
          f[6] = field(m.bars[i].text);
          f[7] = m.bars[i].size;
          f[8] = reports::fmt(m.bars[i].quantity, kTwo);
          f[9] = weights ? reports::fmt(m.bars[i].weight, weightFormat) : " ";
        }
        if (i < m.joints.size()) {
          f[10] = field(m.joints[i].text);
          f[11] = field(m.joints[i].grade);
          f[12] = m.joints[i].size;
          f[13] = reports::fmt(m.joints[i].quantity, kOne);
        }
        out.line(f);
      }
      // with RC and PC together, an element of one entry alone is set off from the next
      if (mixed && n + 1 < b.entries.size() && (n == 0 || b.entries[n - 1].name != e.name) && b.entries[n + 1].name != e.name)
        out.line(std::vector<std::string>(14, " "));
    }
    // The sums sit under the columns they add up: 3 concrete, 5 formwork, 9 bar weight, 13 joints.
    // The bar length in column 8 gets no total.
    std::vector<std::string> total(14, " ");
    total[0] = "合計";
    total[3] = reports::fmt(b.concrete, kTwo);
    total[5] = reports::fmt(b.formwork, kTwo);
    total[9] = weights ? reports::fmt(b.rebar, weightFormat) : " ";
    total[13] = reports::fmt(b.joints, kOne);
    out.line(total);
  }
  return true;
}

}  // namespace estimator::output::csv
