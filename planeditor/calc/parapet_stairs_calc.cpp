#include "planeditor/calc/parapet_stairs_calc.h"

#include "planeditor/calc/span_length.h"

namespace planeditor::calc {


bool completeParapet(CalcRun& run, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->parapets.size())) return false;
  tbl::ParapetCalcEntry e = t->parapets[static_cast<std::size_t>(index)];
  if (!e.h.placed) return false;
  for (std::size_t end = 0; end < 2; ++end) {
    // Only a parapet named at the end is a neighbour of a parapet.
    e.endNeighbour[end] = e.rec.Line.EndSpKind[end] == model::member::kParapet
                              ? run.tables.spartIndexById(floor, model::member::kParapet, e.rec.Line.EndSpId[end]).value_or(-1)
                              : -1;
  }
  t->parapets[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

std::optional<std::string> parapetLine(const CalcRun& run, const platform::cad::Document& drawing, int floor,
                                       const tbl::ParapetCalcEntry& e) {
  const auto length =
      spartSpanLength(drawing, run.tables, e.h.groupName, e.h.crosp1, e.h.crosp2, e.rec.Line.EndX, e.rec.Line.EndY);
  if (!length) return std::nullopt;
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const tbl::SpartCalcHeader* ends[2] = {t->header(model::member::kParapet, e.endNeighbour[0]),
                                         t->header(model::member::kParapet, e.endNeighbour[1])};
  const tbl::ParapetCalcEntry* neighbours[2] = {
      e.endNeighbour[0] >= 0 ? &t->parapets[static_cast<std::size_t>(e.endNeighbour[0])] : nullptr,
      e.endNeighbour[1] >= 0 ? &t->parapets[static_cast<std::size_t>(e.endNeighbour[1])] : nullptr};
  LineFields f;
  lineMemberHead(f, run, floor, e.h, "PR", e.rec.Sect.Symbol, *length);
  for (const auto* n : neighbours) f.add(n ? n->rec.Sect.Symbol : std::string());
  f.add(e.rec.ConSp[0]);
  f.add(e.rec.ConSp[1]);
  f.add(e.rec.Corner);
  f.add(e.rec.AfrmNum);
  f.add(e.rec.SumKai);
  f.add(e.rec.Kubun);
  for (const auto* h : ends) f.add(h && h->id > 0 ? std::to_string(h->id) : std::string());
  return f.text;
}

std::string stairsLine(const CalcRun& run, int floor, const tbl::StairsCalcEntry& e) {
  const auto& r = e.rec;
  LineFields f;
  memberHead(f, run, floor, e.h.id, "K", r.Sect.Symbol);
  f.add(e.h.xLabel);
  f.add(e.h.yLabel);
  for (std::size_t i = 0; i < 4; ++i) {
    if (r.StepCon[i] < 0) {
      f.empty(5);
      continue;
    }
    f.add(std::to_string(r.StepCon[i]));
    for (const std::string* v : {&r.StepVal1[i], &r.StepVal2[i], &r.StepVal3[i], &r.StepVal4[i]}) f.add(*v);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    if (r.LandCon[i] < 0) {
      f.empty(6);
      continue;
    }
    f.add(std::to_string(r.LandCon[i]));
    f.add(r.LandVal1[i]);
    f.add(r.LandSide[i] < 0 ? std::string() : std::to_string(r.LandSide[i]));
    f.add(r.LandVal2[i]);
    f.add(r.LandVal3[i]);
    f.add(r.LandVal4[i]);
  }
  f.add(r.SumKai);
  f.add(r.Kubun);
  return f.text;
}

bool ParapetCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, model::member::kParapet, &tbl::FloorSpartTable::parapets,
      [&](int f, int i) { return completeParapet(run, f, i); },
      [&](int f, const auto& e) { return parapetLine(run, run.drawing, f, e); }, result, misc);
}

bool StairsCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  // Stairs have nothing to complete: one that is not placed is a record that could not be read.
  return walkKind(
      run, model::member::kStairs, &tbl::FloorSpartTable::stairs,
      [&](int f, int i) { return run.tables.floor(f)->stairs[static_cast<std::size_t>(i)].h.placed; },
      [&](int f, const auto& e) { return std::optional<std::string>(stairsLine(run, f, e)); }, result, misc);
}

}  // namespace planeditor::calc
