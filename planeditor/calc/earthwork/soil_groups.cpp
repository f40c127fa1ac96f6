/*
 * Runs the ten earthwork calculations one after another and turns their results into file bodies
 * and one warning text. A static table ties each procedure to its file and its captions. The run
 * walks that table by index, and a row's index is also the index of its body and its failure mark.
 * The warning text reads the marks back by the same index, so it must be given the table the run
 * used.
 */
#include "planeditor/calc/earthwork/soil_groups.h"

#include <exception>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/area_root_calc.h"
#include "planeditor/calc/earthwork/beam_root_calc.h"
#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "planeditor/calc/earthwork/plow_calc.h"
#include "planeditor/calc/earthwork/slab_soil_calc.h"

namespace planeditor::calc::earthwork {

const std::array<SoilGroupRow, kSoilGroupCount>& soilGroups() {
  static const std::array<SoilGroupRow, kSoilGroupCount> rows{{
      {"DK001.CSV", "独立基礎", "独立基礎根切り(DK001.CSV)", footRootText},
      {"DK002.CSV", "梁", "梁根切り(DK002.CSV)", beamRootText},
      {"DK003.CSV", "すきとり", "すきとり(DK003.CSV)", plowText},
      {"DK004.CSV", "床", "床(DK004.CSV)", floorSoilText},
      {"DK005.CSV", "礎版", "礎版(DK005.CSV)", baseFloorSoilText},
      {"DK006.CSV", "その他", "連続基礎根切り(DK006.CSV)", areaRootText},
      {"DK007.CSV", "その他", "根切り無し独立基礎(DK007.CSV)", delFootingText},
      {"DK008.CSV", "その他", "根切り無し連続基礎(DK008.CSV)", delAreaFootingText},
      {"DK010.CSV", "その他", "総掘り(DK010.CSV)", allRootText},
      {"DK009.CSV", "その他", "根切り無し梁(DK009.CSV)", delBeamText},
  }};
  return rows;
}

SoilRunOutput runSoilGroups(const SoilCalcModel& model, const std::function<void(int, const std::string&)>& progress,
                            const std::array<SoilGroupRow, kSoilGroupCount>& groups) {
  SoilRunOutput out;
  for (int i = 0; i < kSoilGroupCount; ++i) {
    const SoilGroupRow& g = groups[static_cast<std::size_t>(i)];
    if (progress) progress((i + 1) * 10, g.caption);
    std::string text;
    bool ok = false;
    if (g.proc) {
      std::vector<SoilSkip> skipped;
      // A throw fails this group alone and the loop goes on with the next one. Exceptions not
      // derived from std::exception still leave the run.
      try {
        ok = g.proc(model, text, skipped);
      } catch (const std::exception&) {
        ok = false;
      }
      // Half-made text is dropped, but the parts the group listed as skipped before it failed are
      // still reported.
      if (!ok) text.clear();
      out.skipped.insert(out.skipped.end(), skipped.begin(), skipped.end());
    }
    out.failed[static_cast<std::size_t>(i)] = !ok;
    // The group's lines already end in CR LF, so a filled file closes with an empty line and a
    // failed group's file holds CR LF alone.
    out.bodies[static_cast<std::size_t>(i)] = text + "\r\n";
  }
  return out;
}

std::string soilWarningText(const SoilRunOutput& out, const std::array<SoilGroupRow, kSoilGroupCount>& groups) {
  std::string text;
  const auto add = [&text](const std::string& line) {
    if (!text.empty()) text += "\r\n";
    text += line;
  };
  for (int i = 0; i < kSoilGroupCount; ++i)
    if (out.failed[static_cast<std::size_t>(i)]) add(std::string(groups[static_cast<std::size_t>(i)].name) + "　失敗しました。");
  for (const SoilSkip& s : out.skipped)
    add("種別 " + std::to_string(s.kind) + " ID " + std::to_string(s.id) + " " + s.floor + " : " + s.reason +
        (s.written ? " 寸法0で出力します。" : " 出力しません。"));
  return text;
}

}  // namespace planeditor::calc::earthwork
