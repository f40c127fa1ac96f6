/*
 * Writes each footing slab as one row, followed by a row for each of its openings and then one for
 * each footing piece recorded in it. The slab row shares its head and tail with the slab helpers
 * and adds only volumes and formwork between them. Field positions carry the meaning, so places
 * without a value are still written.
 */
#include "planeditor/calc/base_floor_calc.h"

#include "planeditor/calc/floor_calc.h"
#include "planeditor/calc/pillar_calc.h"
#include "planeditor/calc/slab_reader.h"

namespace planeditor::calc {

std::optional<std::string> baseFloorLine(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  const auto& r = e.rec;
  LineFields f;
  slabLineHead(f, run, floor, e, "FS", t->baseFloors);
  f.add(numberText(e.footingVolume));
  f.add(numberText(e.areaFootingVolume));
  // Only the side formwork writes "none" as 999; bottom and top write their names.
  f.add(r.PModelTxt[0]);
  f.add(r.PModelTxt[1]);
  f.add(r.PModel[2] == 999 ? std::string("999") : r.PModelTxt[2]);
  slabLineTail(f, *t, e, t->baseFloors);
  return f.text;
}

std::string baseFloorOpeningLine(const CalcRun& run, const model::member::SpOpenFlrInf& o) {
  LineFields f;
  slabOpeningHead(f, run, o);
  f.add({});
  return f.text;
}

// The second dimension is written before the first, as fields 58 and 59. The closing "0" is joined
// on directly because add would put a tab after it.
std::string overlapPieceLine(std::int32_t slabId, double dim1, double dim2) {
  LineFields f;
  f.add(std::to_string(slabId));
  f.add("1");
  f.empty(55);  // 3 to 57
  f.add(blankLedNumber(dim2));
  f.add(blankLedNumber(dim1));
  f.add("0");
  return f.text + "0";
}

bool BaseFloorCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, model::member::kBaseFloor, &tbl::FloorSpartTable::baseFloors,
      [&](int f, int i) { return completeSlab(run, model::member::kBaseFloor, f, i); },
      [&](int f, const auto& e) {
        // Called before the row is built, with the same completed entry, so it does not depend on
        // the row.
        nameOpenSize(run, model::member::kBaseFloor, f, e);
        return baseFloorLine(run, f, e);
      },
      result, misc,
      [&](int, const tbl::SlabCalcEntry& e) {
        // Openings come before pieces and each row brings its own line end; a slab with neither
        // adds nothing.
        std::string out;
        for (const auto& o : e.openings) out += baseFloorOpeningLine(run, o) + "\r\n";
        for (const auto& [d1, d2] : e.pieces) out += overlapPieceLine(e.h.id, d1, d2) + "\r\n";
        return out;
      });
}

}  // namespace planeditor::calc
