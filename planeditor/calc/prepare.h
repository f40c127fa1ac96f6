#pragma once
// Building the calculation tables from the plan: the intersection table, the grid-line table and
// per storey the member tables, ordered and with the column stacks and beam runs numbered. The
// drawing is only read.
#include <functional>
#include <string>

#include "planeditor/calc/calc_tables.h"
#include "planeditor/model/grid/grid_model.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::calc {

struct PlanSource {
  const platform::cad::Document& drawing;
  const model::start::StartData& data;
  const model::grid::GridModel& grid;
  // The records are read through the member model's current records.
  model::member::SpProperty& property;
};

// Progress as the preparation steps on: percent and guidance text.
using Progress = std::function<void(int percent, const std::string& text)>;

// False when the intersection table could not be built (no "通り芯交点層" layer); the tables
// then hold what was built. A grid-line or member table that stops early is kept as far as it
// came, as the run always did.
bool prepareCalculation(const PlanSource& plan, tbl::CalcTables& tables, const Progress& progress = {});
void clearCalculation(tbl::CalcTables& tables);

// The steps, for tests and the bench.
bool makeCrospTable(const PlanSource& plan, tbl::CalcTables& tables);
void makeBlineTable(const PlanSource& plan, tbl::CalcTables& tables);
void makeSpartTable(const PlanSource& plan, tbl::CalcTables& tables);
// The slab's edge lines and corners from its record; false when its outline count does not fit
// its edges, or an edge's line or a corner is not in the tables. Where two edge lines cross twice
// (an arc and a line) the corner is the crossing nearer the slab's reference point (refX, refY),
// which must be set first.
bool placeSlabEdges(const platform::cad::Document& drawing, const tbl::CalcTables& tables, tbl::SlabCalcEntry& slab);
// Orders every storey's lists, then numbers the beam runs and the column stacks.
void sortAndNumber(tbl::CalcTables& tables);
void numberBeamRuns(tbl::FloorSpartTable& floor);
void numberPillars(tbl::CalcTables& tables);

}  // namespace planeditor::calc
