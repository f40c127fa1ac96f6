#include "planeditor/calc/earthwork/soil_calc_model.h"

#include <algorithm>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/sections.h"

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

SoilCalcModel prepareSoilCalculation(const platform::cad::Document& soil, const std::vector<model::FloorInf>& floors) {
  SoilCalcModel model;
  model.soil = &soil;
  const int n = std::min(static_cast<int>(floors.size()), kSoilCalcFloors);
  for (int i = 0; i < n; ++i) {
    SoilCalcFloor floor;
    floor.index = i;
    floor.name = floors[static_cast<std::size_t>(i)].floorName;
    floor.vertName = floors[static_cast<std::size_t>(i)].vertName;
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

namespace {

namespace mm = model::member;

int crospById(const SoilGridLists& grid, mm::I4 id) {
  if (id == 0) return -1;
  for (std::size_t i = 0; i < grid.crosps.size(); ++i)
    if (grid.crosps[i].id == id) return static_cast<int>(i);
  return -1;
}

// The member's plan record, section and grid points; nullopt with the reason when it cannot be
// taken into the model.
std::optional<SoilMemberEntry> memberEntry(const SoilCalcSource& source, const SoilGridLists& grid, int floor,
                                           const SoilCalcEntry& e, std::string& reason) {
  SoilMemberEntry m;
  m.kind = e.kind;
  m.id = e.id;
  m.group = e.group;
  m.head = e.head;
  mm::SpProperty property;
  mm::I4 id = 0;
  if (mm::ReadSpUserArea(source.soil, property, e.head, e.kind, id) != 0) {
    reason = "部材情報読込不可";
    return std::nullopt;
  }
  if (e.kind == mm::kFoundation) {
    m.footing.emplace();
    property.GetSetFoundationInf(1, *m.footing);
    m.sect = m.footing->Sect;
    m.crosp1 = crospById(grid, m.footing->Point.PointNo);
  } else if (e.kind == mm::kPillar) {
    m.pillar.emplace();
    property.GetSetPillarInf(1, *m.pillar);
    m.sect = m.pillar->Sect;
    m.crosp1 = crospById(grid, m.pillar->Point.PointNo);
  } else {
    m.sbPillar.emplace();
    property.GetSetSBPillarInf(1, *m.sbPillar);
    m.sect = m.sbPillar->Sect;
    m.crosp1 = crospById(grid, m.sbPillar->Point[0].PointNo);
    m.crosp2 = crospById(grid, m.sbPillar->Point[1].PointNo);
  }
  const auto section = model::spListSearch(source.data, e.kind, floor, m.sect.KindCode, m.sect.Symbol);
  if (!section || *section == -999) {
    reason = "断面未登録";
    return std::nullopt;
  }
  m.sectionIndex = *section;
  if (e.record && e.record->linkFlag == 1 && e.record->linkedId != 0) {
    const int rootKind = e.record->linkedKind != 0 ? static_cast<int>(e.record->linkedKind) : static_cast<int>(ew::kSoilFootRoot);
    const platform::cad::ElementNo rootNo = ew::searchSoilElmNo(source.soil, e.record->linkedId, rootKind);
    if (rootNo != 0) {
      if (const auto root = ew::getSoilSpartInf(source.soil, rootNo, 0, 0)) {
        m.hasRoot = true;
        m.rootId = e.record->linkedId;
        m.rootGroup = platform::cad::groupNameOf(*source.soil.element(rootNo));
        m.root = root;
      }
    }
  }
  return m;
}

// By first grid point; a member without one, or two on one point, leave the list as collected
// and unlabelled.
void orderByPoint(std::vector<SoilMemberEntry>& list, const SoilGridLists& grid) {
  std::vector<int> seen;
  for (const SoilMemberEntry& m : list) {
    if (m.crosp1 < 0 || std::find(seen.begin(), seen.end(), m.crosp1) != seen.end()) return;
    seen.push_back(m.crosp1);
  }
  std::stable_sort(list.begin(), list.end(),
                   [](const SoilMemberEntry& a, const SoilMemberEntry& b) { return a.crosp1 < b.crosp1; });
  for (SoilMemberEntry& m : list) {
    m.xLabel = grid.crosps[static_cast<std::size_t>(m.crosp1)].xLabel;
    m.yLabel = grid.crosps[static_cast<std::size_t>(m.crosp1)].yLabel;
  }
}

}  // namespace

bool prepareSoilCalculation(const SoilCalcSource& source, SoilCalcModel& model, std::string* reason) {
  model = prepareSoilCalculation(source.soil, source.data.floors);
  model.data = &source.data;
  model.stand = source.stand;
  model.grid = makeSoilGridLists(source.soil, source.gridOps, source.grid, reason);
  if (!model.grid) return false;
  for (SoilCalcFloor& floor : model.floors) {
    for (const SoilCalcEntry& e : floor.entries) {
      if (e.kind != mm::kFoundation && e.kind != mm::kPillar && e.kind != mm::kSBPillar) continue;
      std::string why;
      auto m = memberEntry(source, *model.grid, floor.index, e, why);
      if (!m) {
        model.skipped.push_back({e.kind, e.id, floor.name, why});
        continue;
      }
      auto& list = e.kind == mm::kFoundation ? floor.footings : e.kind == mm::kPillar ? floor.pillars : floor.sbPillars;
      list.push_back(std::move(*m));
    }
    orderByPoint(floor.footings, *model.grid);
    orderByPoint(floor.pillars, *model.grid);
    orderByPoint(floor.sbPillars, *model.grid);
  }
  return true;
}

}  // namespace planeditor::calc::earthwork
