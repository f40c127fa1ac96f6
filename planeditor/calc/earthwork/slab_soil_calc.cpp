/*
 * Writes slab records as tab-separated lines ended by CR LF, floor by floor in the model's order.
 * Each slab must first pass the grid line check, which names it in skipped when it fails. A
 * footing slab then has its sizes looked up in the model's CSV text, and trouble there is reported
 * without dropping the line. The text is cleared at the start, while skipped is only added to.
 */
#include "planeditor/calc/earthwork/slab_soil_calc.h"

#include <cfenv>
#include <algorithm>
#include <cmath>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/soil_outline_check.h"

namespace planeditor::calc::earthwork {

std::string blankLed(double v) {
  const std::string text = plainNumber(v);
  return text.front() == '-' ? text : " " + text;
}

double roundHalfEven(double v) {
  // nearbyint follows the current rounding mode, so the mode is set for this call and then put
  // back for the caller.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(mode);
  return r;
}

namespace {

std::string tabbed(std::initializer_list<std::string> fields) {
  std::string line;
  // The last field gets its tab too, so five fields give five tabs.
  for (const std::string& f : fields) line += f + '\t';
  return line;
}

}  // namespace

std::string floorSoilLine(model::earthwork::I4 id, const SoilSlabFacts& slab) {
  return tabbed({blankLed(id), slab.Sect.Symbol, blankLed(slab.GL), blankLed(slab.Soil.ConThick),
                 blankLed(slab.Soil.GrvThick)});
}

std::string baseFloorSoilLine(model::earthwork::I4 id, const SoilSlabFacts& slab,
                              const model::earthwork::BaseFloorSizes& sizes) {
  // Rounded once, so that the level and its negative agree: 150.5 gives 150 and -150. Zero is not
  // negated, as that would make a negative zero.
  const double gl = roundHalfEven(slab.BGL);
  return tabbed({blankLed(id), slab.Sect.KindCode + slab.Sect.Symbol, blankLed(gl), blankLed(slab.Soil.ConThick),
                 blankLed(slab.Soil.GrvThick), blankLed(slab.Soil.Over), blankLed(sizes.values[0]),
                 blankLed(sizes.values[1]), blankLed(gl == 0 ? 0 : -gl), blankLed(sizes.values[2]), "", "1", "",
                 plainNumber(sizes.values[3])});
}

namespace {

// The slab's outline on its grid lines; false (named in skipped) when it has left them.
bool slabOnGridLines(const SoilCalcModel& model, const SoilCalcFloor& floor, const SoilMemberEntry& m,
                     std::vector<SoilSkip>& skipped) {
  std::vector<ew::SoilGridRef> edges;
  // The stored count may differ from the list's length; the smaller bounds the loop, and a count
  // of zero or less gives no edges.
  const int count = std::min<int>(m.slab->VtxCount, static_cast<int>(m.slab->Vertex.size()));
  for (int i = 0; i < count; ++i)
    edges.push_back({m.slab->Vertex[static_cast<std::size_t>(i)].VtxKind, m.slab->Vertex[static_cast<std::size_t>(i)].VtxNo});
  SoilOutlineWork work;
  // Only the yes or no is used here; what the check puts in work is dropped.
  if (outlineOnGridLines(model, m, m.slab->SlabType, edges, OutlineVariant::Slab, work)) return true;
  skipped.push_back({m.kind, m.id, floor.name, "外形が通り芯上にありません"});
  return false;
}

}  // namespace

bool floorSoilText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& m : floor.slabFloors)
      if (m.slab && slabOnGridLines(model, floor, m, skipped)) text += floorSoilLine(m.id, *m.slab) + "\r\n";
  return true;
}

bool baseFloorSoilText(const SoilCalcModel& model, std::string& text, std::vector<SoilSkip>& skipped) {
  text.clear();
  for (const SoilCalcFloor& floor : model.floors)
    for (const SoilMemberEntry& m : floor.baseFloors) {
      if (!m.slab || !slabOnGridLines(model, floor, m, skipped)) continue;
      model::earthwork::BaseFloorSizes sizes;
      if (!model::earthwork::readBaseFloorCsv(model.baseFloorCsv, m.id, m.slab->Sect.Symbol, sizes)) {
        // Whatever a failed read left behind is cleared before the line is written.
        sizes = {};
        // The closing true marks entries whose line is still written, unlike those from the grid
        // check. The branches exclude each other, so a slab gets at most one of them.
        skipped.push_back({m.kind, m.id, floor.name, "礎版ファイルの行が不正です", true});
      } else if (!sizes.found) {
        skipped.push_back({m.kind, m.id, floor.name, "平面計算未実行", true});
      } else if (!sizes.badFields.empty()) {
        skipped.push_back({m.kind, m.id, floor.name, "礎版ファイルの " + sizes.badFields + " が数値ではありません", true});
      }
      text += baseFloorSoilLine(m.id, *m.slab, sizes) + "\r\n";
    }
  return true;
}

}  // namespace planeditor::calc::earthwork
