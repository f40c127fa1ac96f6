#include "planeditor/calc/earthwork/foot_root_calc.h"

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/kind_calculation.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/sections.h"

namespace planeditor::calc::earthwork {

namespace mm = model::member;

FootingColumn footingColumn(const SoilCalcFloor& floor, const SoilMemberEntry& footing) {
  FootingColumn out;
  if (footing.crosp1 < 0) return out;
  for (const SoilMemberEntry& c : floor.pillars)
    if (c.crosp1 == footing.crosp1) {
      out.symbol = c.sect.Symbol;
      out.id = std::to_string(c.id);
      out.member = &c;
      return out;
    }
  for (const SoilMemberEntry& c : floor.sbPillars)
    if (c.crosp1 == footing.crosp1) {
      out.id = std::to_string(c.id);
      out.member = &c;
      return out;
    }
  return out;
}

std::array<std::string, 2> footingColumnSizes(const SoilCalcModel& model, const SoilCalcFloor& floor,
                                              const SoilMemberEntry& footing, const FootingColumn& column) {
  std::array<std::string, 2> out;
  if (!model.data || !column.member || column.member->id <= 0) return out;
  // The column's key; a column entry without a kind code stands for the set-back column of that id.
  const mm::SpSectionRef* key = nullptr;
  for (const SoilMemberEntry& c : floor.pillars)
    if (c.id == column.member->id) {
      key = &c.sect;
      break;
    }
  if (!key || key->KindCode.empty()) {
    key = nullptr;
    for (const SoilMemberEntry& c : floor.sbPillars)
      if (c.id == column.member->id) {
        key = &c.sect;
        break;
      }
  }
  if (!key) return out;
  const model::SectionEntry* fs = sectionAt(*model.data, model::kFootingList, footing.sectionIndex);
  // Sizes of a footing: X, second X, Y, second Y, height 1, height 2.
  if (!fs || fs->type != 2 || sizeAt(*fs, 1) != 0 || sizeAt(*fs, 3) != 0) return out;
  const auto ci = model::spListSearch(*model.data, mm::kPillar, floor.index, key->KindCode, key->Symbol);
  if (!ci || *ci < 0) return out;
  const model::SectionEntry* cs = sectionAt(*model.data, model::kPlrList, *ci);
  if (!cs) return out;
  // Sizes of a column: X, second X, Y, second Y.
  out[0] = plainNumber(sizeAt(*cs, 0));
  if (sizeAt(*cs, 2) > 0) out[1] = plainNumber(sizeAt(*cs, 2));
  return out;
}

std::string delFootingLine(const SoilCalcModel& model, const SoilMemberEntry& footing, const FootingColumn& column,
                           const std::array<std::string, 2>& sizes) {
  const model::plan_files::RootStandRow* row = model::earthwork::soilStandRow(model.stand, ew::kSoilFootRoot);
  const model::plan_files::RootStandRow none;
  const model::plan_files::RootStandRow& r = row ? *row : none;
  std::string line = std::to_string(footing.id) + '\t';
  for (int i = 1; i <= 10; ++i) line += "0\t";
  line += plainNumber(r.concThk) + '\t' + plainNumber(r.grvThk) + '\t' + plainNumber(r.oSizeThk) + '\t';
  for (int i = 14; i <= 23; ++i) line += "0\t";
  line += column.id + '\t' + sizes[0] + '\t' + sizes[1] + '\t';
  return line;
}

bool delFootingText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  (void)skipped;
  text.clear();
  if (!model.grid) return false;  // the preparation did not read the members
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& f : floor.footings) {
      if (f.hasRoot) continue;
      const FootingColumn column = footingColumn(floor, f);
      text += delFootingLine(model, f, column, footingColumnSizes(model, floor, f, column)) + "\r\n";
    }
  return true;
}

}  // namespace planeditor::calc::earthwork
