/*
 * Works out how a continuous footing meets the others of its storey at its two ends, and writes it
 * as one row of tab-ended values. Completion compares it with the other placed footings and stores
 * neighbour indexes and a joint code for each end back in the table. The row is built from those
 * stored values, so an entry has to be completed before its row is asked for. A missing section or
 * length gives no row at all instead of a partial one.
 */
#include "planeditor/calc/area_foundation_calc.h"

#include <algorithm>

#include "planeditor/calc/span_length.h"
#include "planeditor/model/plan_files/file_io.h"

namespace planeditor::calc {

using model::member::kAreaFoundation;


// Works on a copy that is stored back only at the end, so a false return (no such storey, index
// out of range, entry not placed) leaves the table as it was.
bool completeAreaFoundation(CalcRun& run, int floor, int index) {
  tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t || index < 0 || index >= static_cast<int>(t->areaFoundations.size())) return false;
  tbl::AreaFoundationCalcEntry e = t->areaFoundations[static_cast<std::size_t>(index)];
  if (!e.h.placed) return false;
  // A neighbour recorded by id counts only when its kind is a continuous footing; another kind or
  // an id that is not found gives -1, which the later steps read as none.
  for (std::size_t end = 0; end < 2; ++end)
    e.endNeighbour[end] = e.rec.Line.EndSpKind[end] == kAreaFoundation
                              ? run.tables.spartIndexById(floor, kAreaFoundation, e.rec.Line.EndSpId[end]).value_or(-1)
                              : -1;
  e.continuing = {-1, -1};
  std::array<int, 2> corners{}, tees{};
  for (std::size_t i = 0; i < t->areaFoundations.size(); ++i) {
    const tbl::SpartCalcHeader& o = t->areaFoundations[i].h;
    if (o.id == e.h.id || !o.placed) continue;
    // Each footing on another line is counted at most once, by the first test that holds. Shared
    // end intersections come before the span tests, so a corner is not also taken for a tee. With
    // this footing from 3 to 9, one from 3 to 7 adds to corners[0], while one whose span passes
    // over 3 without ending there adds to tees[0].
    if (o.line != e.h.line) {
      if (e.h.crosp1 == o.crosp1 || e.h.crosp1 == o.crosp2) ++corners[0];
      else if (e.h.crosp2 == o.crosp1 || e.h.crosp2 == o.crosp2) ++corners[1];
      else if (run.tables.isCrospOnSpan(o.line, o.crosp1, o.crosp2, e.h.crosp1)) ++tees[0];
      else if (run.tables.isCrospOnSpan(o.line, o.crosp1, o.crosp2, e.h.crosp2)) ++tees[1];
    } else if (o.crosp1 == e.h.crosp2) {
      // In line, a footing continues this one only where its opposite end stands on the same
      // intersection: 3 to 9 is continued at its second end by 9 to 12. If several match, the last
      // in the table is kept.
      e.continuing[1] = static_cast<int>(i);
    } else if (o.crosp2 == e.h.crosp1) {
      e.continuing[0] = static_cast<int>(i);
    }
  }
  for (std::size_t end = 0; end < 2; ++end) {
    // The recorded neighbour comes first and the footing in line only fills a gap. The joint code
    // below goes by the footing in line alone, so a recorded neighbour does not by itself give
    // "C".
    if (e.endNeighbour[end] < 0) e.endNeighbour[end] = e.continuing[end];
    const bool continued = e.continuing[end] >= 0;
    if (continued) e.jointCode[end] = "C";
    else if (corners[end] > 0) e.jointCode[end] = "E";
    else if (tees[end] > 0) e.jointCode[end] = "D";
    else e.jointCode[end] = "F";
  }
  t->areaFoundations[static_cast<std::size_t>(index)] = std::move(e);
  return true;
}

std::pair<std::string, std::string> areaFoundationBeam(const CalcRun& run, int floor,
                                                       const tbl::AreaFoundationCalcEntry& e) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (!t) return {};
  const std::vector<int> span = run.tables.spanCrosp(e.h.line, e.h.crosp1, e.h.crosp2);
  const tbl::BeamCalcEntry* best = nullptr;
  double bestSize = 0;
  // Point by point along the footing, the beams attached there, as the members at a point are met.
  for (const int p : span) {
    for (const tbl::BeamCalcEntry& b : t->beams) {
      if (b.h.line != e.h.line || !run.tables.isCrospOnSpan(b.h.line, b.h.crosp1, b.h.crosp2, p)) continue;
      const std::vector<int> beamSpan = run.tables.spanCrosp(b.h.line, b.h.crosp1, b.h.crosp2);
      // Negative span entries are left out of the count. For a footing over 4, 5 and 6, a beam
      // over 5, 6 and 7 shares two and qualifies, while one over 6 and 7 shares one and is passed
      // over.
      const auto shared = std::count_if(beamSpan.begin(), beamSpan.end(), [&](int q) {
        return q >= 0 && std::find(span.begin(), span.end(), q) != span.end();
      });
      if (shared < 2) continue;
      const model::start::SectionEntry* s = sectionAt(run.data, model::start::kBmList, b.h.sectionIndex);
      // A beam without a section or sizes counts as 0 and so comes before one of positive size.
      const double size = s && !s->sizes.empty() ? s->sizes[0] : 0;
      if (!best || size < bestSize) {
        best = &b;
        bestSize = size;
      }
    }
  }
  if (!best) return {};
  return {std::to_string(best->h.id), numberText(bestSize)};
}

std::optional<std::string> areaFoundationLine(const CalcRun& run, int floor, const tbl::AreaFoundationCalcEntry& e) {
  const model::start::SectionEntry* section = sectionAt(run.data, model::start::kContFootingList, e.h.sectionIndex);
  if (!section) return std::nullopt;
  const auto length =
      spartSpanLength(run.drawing, run.tables, e.h.groupName, e.h.crosp1, e.h.crosp2, e.rec.Line.EndX, e.rec.Line.EndY);
  if (!length) return std::nullopt;
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  LineFields out;
  const tbl::AreaFoundationCalcEntry* n[2] = {
      e.endNeighbour[0] >= 0 ? &t->areaFoundations[static_cast<std::size_t>(e.endNeighbour[0])] : nullptr,
      e.endNeighbour[1] >= 0 ? &t->areaFoundations[static_cast<std::size_t>(e.endNeighbour[1])] : nullptr};
  lineMemberHead(out, run, floor, e.h, "F", e.rec.Sect.Symbol, *length);
  out.add(e.jointCode[0]);
  out.add(e.jointCode[1]);
  for (const auto* c : n) out.add(c ? c->rec.Sect.Symbol : std::string());
  out.add(std::to_string(e.rec.EndSpType[0]));
  out.add(std::to_string(e.rec.EndSpType[1]));
  // Type 4 is the one whose connection is written as a size; the other types write their mark in
  // the same place.
  for (std::size_t end = 0; end < 2; ++end)
    out.add(e.rec.EndSpType[end] == 4 ? e.rec.ConnectSize[end] : e.rec.ConnectMark[end]);
  out.add(formCode(run.data, e.rec.PModel[0]));
  out.add(formCode(run.data, e.rec.PModel[1]));
  out.add(formCode(run.data, e.rec.ConPModel[0]));
  out.add(formCode(run.data, e.rec.ConPModel[1]));
  out.add(e.rec.SumKai);
  out.add(e.rec.Kubun);
  for (const auto* c : n) out.add(c && c->h.id > 0 ? std::to_string(c->h.id) : std::string());
  out.add(e.rec.ConKubun[0]);
  out.add(e.rec.ConKubun[1]);
  std::string beamId, beamSize;
  if (model::plan_files::sameText(section->text, "I") || model::plan_files::sameText(section->text, "J")) {
    std::tie(beamId, beamSize) = areaFoundationBeam(run, floor, e);
    // A second section size other than 0 suppresses the beam's size but keeps its id, so the two
    // fields are not always filled together.
    if (section->sizes.size() > 1 && section->sizes[1] != 0) beamSize.clear();
  }
  out.add(beamId);
  out.add(beamSize);
  return out.text;
}

bool AreaFoundationCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, kAreaFoundation, &tbl::FloorSpartTable::areaFoundations,
      [&](int f, int i) { return completeAreaFoundation(run, f, i); },
      [&](int f, const auto& e) { return areaFoundationLine(run, f, e); }, result, misc);
}

}  // namespace planeditor::calc
