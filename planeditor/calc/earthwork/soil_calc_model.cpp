#include "planeditor/calc/earthwork/soil_calc_model.h"

#include <algorithm>

#include "planeditor/model/earthwork/soil_parts.h"

namespace planeditor::calc::earthwork {

using platform::cad::ElementNo;
using platform::cad::ElementType;

std::string soilCalcLayerName(int floor) { return std::to_string(floor + 1) + "_soil層"; }

std::vector<const SoilCalcEntry*> SoilCalcModel::entriesOf(int floor, int kind) const {
  std::vector<const SoilCalcEntry*> out;
  if (floor < 0 || floor >= static_cast<int>(floors.size())) return out;
  for (const SoilCalcEntry& e : floors[static_cast<std::size_t>(floor)].entries)
    if (e.kind == kind) out.push_back(&e);
  return out;
}

SoilCalcModel prepareSoilCalculation(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors) {
  SoilCalcModel model;
  model.soil = &soil;
  const int n = std::min(static_cast<int>(floors.size()), kSoilCalcFloors);
  for (int i = 0; i < n; ++i) {
    SoilCalcFloor floor;
    floor.index = i;
    floor.name = floors[static_cast<std::size_t>(i)].floorName;
    if (const auto layer = soil.layerInfo(soilCalcLayerName(i))) {
      std::vector<ElementNo> heads;
      for (const ElementNo no : soil.layerElements(layer->number)) {
        const platform::cad::Element* e = soil.element(no);
        if (e && e->type == ElementType::Group && !e->heads.empty()) heads.push_back(no);
      }
      std::sort(heads.begin(), heads.end());
      for (const ElementNo no : heads) {
        SoilCalcEntry entry;
        entry.head = no;
        entry.group = soil.element(no)->heads;
        entry.kind = ew::soilKindOfName(entry.group);
        entry.id = ew::soilIdOfName(entry.group);
        if (entry.kind <= 0) continue;  // not an earthwork part or member copy
        entry.record = ew::readSoilUserArea(soil, no);
        floor.entries.push_back(std::move(entry));
      }
    }
    model.floors.push_back(std::move(floor));
  }
  return model;
}

}  // namespace planeditor::calc::earthwork
