// The bedding totals: the blinding-concrete total SZ and the gravel totals JF and JD, either
// per thickness symbol (a group graded in the pass) or by the groups' standard thicknesses.
#include <algorithm>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/row_texts.h"

namespace estimator::earthwork::plan_import {

namespace {

struct GroupText {
  Written flag;
  const char* name;     // of the volume rows, after "(捨ｺﾝ)" / "(砂利)"
  const char* perClass;
  int element;
  int standard;         // index of the standard values
};

// Slot 0 is a filler. The standard index differs from the group number from the second entry on:
// continuous footings use 6, and the groups after them use one less than their number.
constexpr GroupText kGroups[kGroupCount + 1] = {
    {Written::A, "", "", 0, 0},
    {Written::A, "独立基礎", "（基礎計）", 1, 1},
    {Written::AR, "連続基礎", "（連続基礎計）", 1, 6},
    {Written::B, "基礎大梁", "（基礎大梁計）", 2, 2},
    {Written::C, "基礎小梁", "（基礎小梁計）", 3, 3},
    {Written::D, "礎版", "（礎版計）", 4, 4},
    {Written::E, "土間", "（土間計）", 5, 5},
};

// A from of 0 means that the group wrote no rows; span and totalRow rely on this.
struct Range {
  int from = 0, to = 0;
};

SheetRow volumeRow(std::string memo, std::string formula) {
  SheetRow r;
  r.memo = std::move(memo);
  r.formula = std::move(formula);
  r.unit = "m3";
  return r;
}

// A total is given either as a formula or as a range of rows. A zero end of the range is left
// unset, so the summary form can pass an empty one.
SheetRow totalRow(const char* memo, const char* symbol, std::string formula, Range range) {
  SheetRow r;
  r.memo = std::string("    ") + memo;
  r.formula = std::move(formula);
  r.symbol = symbol;
  r.unit = "m3";
  if (range.from) r.from = std::to_string(range.from);
  if (range.to) r.to = std::to_string(range.to);
  r.account = 30;
  return r;
}

}  // namespace

// Both passes' totals share their shapes; concrete selects the texts, counts, standards and
// symbols of the pass.
static std::array<Range, kGroupCount + 1> detailedVolumes(EarthworkImport& run, bool concrete) {
  std::array<Range, kGroupCount + 1> ranges{};
  const char* prefix = concrete ? "(捨ｺﾝ)" : "(砂利)";
  run.blankRow();
  for (int g = 1; g <= kGroupCount; ++g) {
    const GroupText& t = kGroups[g];
    if (!run.written(t.flag)) continue;
    const std::string memo = std::string("    ") + prefix + t.name;
    const int c = concrete ? run.concreteCount(g) : run.gravelCount(g);
    const double standard = concrete ? run.standardConcrete(t.standard) : run.standardGravel(t.standard);
    const std::string area(groupSymbol(g));
    // A group that is not graded needs one row, its area times the standard thickness, so its
    // range starts and ends at the same key.
    if (c < 1 || c > 25) {
      const int k = run.write(volumeRow(memo, area + "*" + thicknessText(standard)));
      ranges[g] = {k, k};
      continue;
    }
    const int start = run.lastKey() + 1;
    bool any = false;
    // Each possible symbol is looked up and the ones never recorded are passed over. If none is
    // found by the last turn, a row with thickness 0.00 is written, so that the range starting at
    // lastKey + 1 is not empty.
    for (int i = 0; i <= c && i < 26; ++i) {
      const std::string sym = concrete ? EarthworkImport::concreteSymbol(i, g) : EarthworkImport::gravelSymbol(i, g);
      const auto it = run.thicknessSymbols().find(sym);
      if (it != run.thicknessSymbols().end()) {
        run.write(volumeRow(memo, sym + "*" + it->second));
        any = true;
      }
      if (i == c && !any) run.write(volumeRow(memo, area + "*0.00"));
    }
    ranges[g] = {start, run.lastKey()};
  }
  if (run.options().beddingByPart == 1) {
    run.blankRow();
    for (int g = 1; g <= kGroupCount; ++g) {
      if (!run.written(kGroups[g].flag)) continue;
      SheetRow r;
      r.memo = std::string("    ") + kGroups[g].perClass;
      r.unit = "m3";
      r.from = std::to_string(ranges[g].from);
      r.to = std::to_string(ranges[g].to);
      r.element = kGroups[g].element;
      run.write(std::move(r));
    }
  }
  return ranges;
}

// Joins the groups' ranges from the first start to the last end, ignoring groups without rows.
// Ranges 10 to 12, none, and 15 to 15 give 10 to 15. This works because detailedVolumes writes the
// groups in ascending order.
static Range span(const std::array<Range, kGroupCount + 1>& ranges, int first, int last) {
  Range r;
  for (int g = first; g <= last; ++g) {
    if (ranges[g].from == 0) continue;
    if (r.from == 0) r.from = ranges[g].from;
    r.to = ranges[g].to;
  }
  return r;
}

// The summary form's per-class rows and its formula over groups first..last.
static std::string summaryFormula(EarthworkImport& run, bool concrete, int first, int last) {
  auto standard = [&](int g) {
    const int k = kGroups[g].standard;
    return concrete ? run.standardConcrete(k) : run.standardGravel(k);
  };
  bool allEqual = true;
  // The standards are compared as text, so values that print alike count as equal. All groups take
  // part, even those outside first to last or not written. With equal standards of 0.05, symbols X
  // and Y give (X+Y)*0.05; otherwise each symbol carries its own thickness.
  for (int g = 2; g <= kGroupCount; ++g)
    allEqual = allEqual && thicknessText(standard(g)) == thicknessText(standard(1));
  std::string symbols, terms;
  for (int g = first; g <= last; ++g) {
    if (!run.written(kGroups[g].flag)) continue;
    const std::string area(groupSymbol(g));
    symbols += (symbols.empty() ? "" : "+") + area;
    terms += (terms.empty() ? "" : "+") + area + "*" + thicknessText(standard(g));
  }
  // With no group written the total row still appears, with an empty formula.
  if (symbols.empty()) return "";
  // The first standard is that of the isolated footings.
  return allEqual ? "(" + symbols + ")*" + thicknessText(concrete ? run.standardConcrete(1) : run.standardGravel(1))
                  : terms;
}

// Gives each written group its own volume row ahead of the total, closed by a blank row; with the
// option at 0 not even the blank row is written.
static void perClassSummary(EarthworkImport& run, bool concrete) {
  if (run.options().beddingByPart == 0) return;
  for (int g = 1; g <= kGroupCount; ++g) {
    if (!run.written(kGroups[g].flag)) continue;
    const int k = kGroups[g].standard;
    SheetRow r;
    r.memo = std::string("    ") + kGroups[g].perClass;
    r.formula = std::string(groupSymbol(g)) + "*" + thicknessText(concrete ? run.standardConcrete(k) : run.standardGravel(k));
    r.unit = "m3";
    r.element = kGroups[g].element;
    run.write(std::move(r));
  }
  run.blankRow();
}

// One graded group is enough to choose the detailed form for all; there the total refers to a
// range of volume rows, otherwise it is a formula over area symbols.
void EarthworkImport::concreteTotals() {
  if (hasConcreteGroups()) {
    const auto ranges = detailedVolumes(*this, true);
    blankRow();
    write(totalRow("（捨コンクリート合計）", "=SZ", "", span(ranges, 1, kGroupCount)));
    // Cleared only after detailedVolumes has used the thickness symbols, so that they do not carry
    // over into later totals.
    symThick_.clear();
  } else {
    blankRow();
    perClassSummary(*this, true);
    write(totalRow("（捨コンクリート合計）", "=SZ", summaryFormula(*this, true, 1, kGroupCount), {}));
  }
  setTotalDone(Total::SZ);
}

void EarthworkImport::gravelTotals() {
  if (hasGravelGroups()) {
    const auto ranges = detailedVolumes(*this, false);
    blankRow();
    // Gravel is split in two totals: groups 1 to 5 go under JF, and group 6, the slabs on ground,
    // goes under JD alone.
    write(totalRow("（基礎下合計）", "=JF", "", span(ranges, 1, 5)));
    write(totalRow("（土間下合計）", "=JD", "", span(ranges, 6, 6)));
    symThick_.clear();
  } else {
    blankRow();
    headingRow("砂利地業");
    perClassSummary(*this, false);
    write(totalRow("（基礎下合計）", "=JF", summaryFormula(*this, false, 1, 5), {}));
    // Index 5 is the standard thickness of group 6; without such slabs the formula stays empty.
    write(totalRow("（土間下合計）", "=JD", written(Written::E) ? "E*" + thicknessText(stdGravel_[5]) : "", {}));
  }
  setTotalDone(Total::JF);
  setTotalDone(Total::JD);
}

}  // namespace estimator::earthwork::plan_import
