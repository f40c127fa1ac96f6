#include "planeditor/calc/earthwork/beam_root_calc.h"

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/plan_files/file_io.h"

namespace planeditor::calc::earthwork {

int beamRootKind(const std::string& kindCode) {
  using model::plan_files::sameText;
  if (sameText(kindCode, "FG") || sameText(kindCode, "G")) return ew::kSoilGirderRoot;
  if (sameText(kindCode, "FB") || sameText(kindCode, "B")) return ew::kSoilSmallBeamRoot;
  return 0;
}

std::string delBeamLine(const SoilCalcModel& model, const SoilMemberEntry& beam) {
  std::string line = std::to_string(beam.id);
  for (int i = 1; i <= 24; ++i) line += "\t0";
  if (const int kind = beamRootKind(beam.sect.KindCode))
    if (const model::plan_files::RootStandRow* r = model::earthwork::soilStandRow(model.stand, kind))
      line += '\t' + plainNumber(r->concThk) + '\t' + plainNumber(r->grvThk) + '\t' + plainNumber(r->oSizeThk);
  for (int i = 28; i <= 39; ++i) line += "\t0";
  return line;
}

bool delBeamText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  (void)skipped;
  text.clear();
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& b : floor.beams)
      if (!b.hasRoot) text += delBeamLine(model, b) + "\r\n";
  return true;
}

}  // namespace planeditor::calc::earthwork
