/*
 * Finds the column standing on an isolated footing and writes the footing's result line.
 * FoundationCalculation::run passes both steps to walkKind; completion must come first, since
 * foundationLine reads the column indices it stores.
 */
#include "planeditor/calc/foundation_calc.h"

#include "planeditor/model/plan_files/file_io.h"

namespace planeditor::calc {


bool completeFoundation(CalcRun& run, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->foundations.size())) return false;
  // Works on a copy that is stored back at the end, so a badly placed footing leaves the table as
  // it was.
  tbl::FoundationCalcEntry e = t->foundations[static_cast<std::size_t>(index)];
  if (!e.h.placed || e.h.crosp1 < 0) return false;
  e.pillar = run.tables.spartAtCrosp(floor, model::member::kPillar, e.h.crosp1).value_or(-1);
  // Looked for only when no kPillar member stands at the grid point, so at most one of the two
  // indices is set.
  e.sbPillar = e.pillar < 0 ? run.tables.spartAtCrosp(floor, model::member::kSBPillar, e.h.crosp1).value_or(-1) : -1;
  t->foundations[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

std::optional<std::string> foundationLine(const CalcRun& run, int floor, const tbl::FoundationCalcEntry& e) {
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const model::start::SectionEntry* section = sectionAt(run.data, model::start::kFootingList, e.h.sectionIndex);
  if (!section) return std::nullopt;
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  LineFields out;
  memberHead(out, run, floor, e.h.id, "F", e.rec.Sect.Symbol);
  out.add(e.h.xLabel);
  out.add(e.h.yLabel);
  // Without a level text the footing lies at minus the storey's height: a height of 600 gives
  // -600.
  out.add(e.rec.Point.SL.empty() ? numberText(-fl.height)
                               : numberText(model::plan_files::leadingNumber(e.rec.Point.SL)));
  for (int face = 0; face < 8; ++face) out.add(formCode(run.data, e.rec.PModel[static_cast<std::size_t>(face)]));
  out.add(e.rec.SumKai);
  out.add(e.rec.Kubun);
  const tbl::SpartCalcHeader* column = nullptr;
  if (e.pillar >= 0) column = t->header(model::member::kPillar, e.pillar);
  else if (e.sbPillar >= 0) column = t->header(model::member::kSBPillar, e.sbPillar);
  out.add(column ? std::to_string(column->id) : std::string());
  std::string size1, size2;
  // A two-tier footing whose second tier has no plan sizes of its own (X at one, Y at three) takes
  // the column's.
  if (column && section->type == 2 && sizeAt(*section, 1) == 0 && sizeAt(*section, 3) == 0) {
    // Both kinds of column are looked up in this one section list. If the column's section is
    // missing, the footing gets no line at all.
    const model::start::SectionEntry* cs = sectionAt(run.data, model::start::kPlrList, column->sectionIndex);
    if (!cs) return std::nullopt;
    size1 = numberText(sizeAt(*cs, 0));
    if (sizeAt(*cs, 2) > 0) size2 = numberText(sizeAt(*cs, 2));
  }
  // Both fields are written even when empty, which keeps the number of values constant.
  out.add(size1);
  out.add(size2);
  return out.text;
}

bool FoundationCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, model::member::kFoundation, &tbl::FloorSpartTable::foundations,
      [&](int f, int i) { return completeFoundation(run, f, i); },
      [&](int f, const auto& e) { return foundationLine(run, f, e); }, result, misc);
}

}  // namespace planeditor::calc
