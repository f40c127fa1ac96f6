#include "planeditor/calc/earthwork/area_root_calc.h"

#include "planeditor/calc/area_foundation_calc.h"
#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/plan_files/file_io.h"

namespace planeditor::calc::earthwork {

namespace {

struct NoQuestions : CalcQuestions {
  bool stopAfterBadPlacement(int, int, const std::string&, const std::string&) override { return false; }
};

}  // namespace

std::array<std::string, 2> areaFootingBeam(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                           const SoilMemberEntry& footing) {
  std::array<std::string, 2> out;
  if (!model.data || !model.planTables || !model.plan || !model.gridModel) return out;
  const model::SectionEntry* s = sectionAt(*model.data, model::kContFootingList, footing.sectionIndex);
  if (!s || !(model::plan_files::sameText(s->text, "I") || model::plan_files::sameText(s->text, "J"))) return out;
  const tbl::FloorSpartTable* t = model.planTables->floor(floor.index);
  if (!t) return out;
  for (const tbl::AreaFoundationCalcEntry& e : t->areaFoundations) {
    if (e.h.id != footing.id) continue;
    NoQuestions questions;
    const CalcRun run{*model.planTables, *model.data, *model.gridModel, *model.plan, questions, {}};
    const auto [id, width] = areaFoundationBeam(run, floor.index, e);
    out = {id, width};
    if (sizeAt(*s, 1) != 0) out[1].clear();
    break;
  }
  return out;
}

std::string delAreaFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing,
                               const std::array<std::string, 2>& beam) {
  const model::plan_files::RootStandRow* row = model::earthwork::soilStandRow(model.stand, ew::kSoilAreaFootRoot);
  const model::plan_files::RootStandRow none;
  const model::plan_files::RootStandRow& r = row ? *row : none;
  std::string line = std::to_string(footing.id) + '\t';
  for (int i = 1; i <= 8; ++i) line += "0\t";
  line += plainNumber(r.concThk) + '\t' + plainNumber(r.grvThk) + '\t' + plainNumber(r.oSizeThk) + '\t';
  for (int i = 12; i <= 22; ++i) line += "0\t";
  line += beam[0] + '\t' + beam[1] + '\t';
  return line;
}

bool delAreaFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  (void)skipped;
  text.clear();
  if (!model.grid) return false;
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& f : floor.areaFootings)
      if (!f.hasRoot) text += delAreaFootingLine(model, f, areaFootingBeam(model, floor, f)) + "\r\n";
  return true;
}

}  // namespace planeditor::calc::earthwork
