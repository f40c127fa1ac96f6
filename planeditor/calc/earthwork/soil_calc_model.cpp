#include "planeditor/calc/earthwork/soil_calc_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <unordered_map>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/record_codec.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/sections.h"
#include "planeditor/calc/kind_calculation.h"
#include "planeditor/calc/prepare.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Polygon;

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
  // The group heads of every floor's layer, by number, from one look at the drawing's heads (a
  // layer holds far more figures than heads).
  std::vector<std::vector<std::pair<ElementNo, const platform::cad::Element*>>> heads(static_cast<std::size_t>(n));
  std::vector<int> floorOfLayer(platform::cad::kLayerCount, -1);
  for (int i = 0; i < n; ++i)
    if (const auto layer = soil.layerInfo(soilCalcLayerName(i)); layer && floorOfLayer[static_cast<std::size_t>(layer->number)] < 0)
      floorOfLayer[static_cast<std::size_t>(layer->number)] = i;
  for (const ElementNo no : soil.groupHeads("")) {
    const platform::cad::Element* e = soil.element(no);
    if (e && e->layer >= 0 && e->layer < platform::cad::kLayerCount && floorOfLayer[static_cast<std::size_t>(e->layer)] >= 0)
      heads[static_cast<std::size_t>(floorOfLayer[static_cast<std::size_t>(e->layer)])].push_back({no, e});
  }
  for (int i = 0; i < n; ++i) {
    SoilCalcFloor floor;
    floor.index = i;
    floor.name = floors[static_cast<std::size_t>(i)].floorName;
    floor.vertName = floors[static_cast<std::size_t>(i)].vertName;
    floor.entries.reserve(heads[static_cast<std::size_t>(i)].size());
    for (const auto& [no, e] : heads[static_cast<std::size_t>(i)]) {
      SoilCalcEntry entry;
      entry.head = no;
      entry.group = e->heads;
      entry.kind = ew::soilKindOfName(entry.group);
      entry.id = ew::soilIdOfName(entry.group);
      if (entry.kind <= 0) continue;  // not an earthwork part or member copy
      if (ew::isSoilCopyKind(entry.kind)) {
        entry.link = ew::readSoilHeadCopyLink(soil, no, *e);
      } else {
        // Read where it is kept.
        auto record = std::make_shared<ew::SoilSpartInf>();
        if (ew::readSoilHeadRecord(soil, no, *e, *record)) entry.record = HeldRecord<ew::SoilSpartInf>(std::move(record));
      }
      floor.entries.push_back(std::move(entry));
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

void lineOf(const SoilGridLists& grid, const mm::SpLineInf& line, SoilMemberEntry& m) {
  m.crosp1 = crospById(grid, line.PointNo[0]);
  m.crosp2 = crospById(grid, line.PointNo[1]);
  for (std::size_t i = 0; i < grid.blines.size(); ++i)
    if (grid.blines[i].kind == line.LineKind && grid.blines[i].id == line.LineNo) {
      m.line = static_cast<int>(i);
      break;
    }
}

// The excavation depth of a root's outline: the footing's root depth with its groundwork; for a
// beam its depth below the root's level with its groundwork and bottom thickening.
double rootDepth(const SoilCalcSource& source, int floor, const SoilMemberEntry& m) {
  const ew::SoilSpartInf& r = *m.root;
  if (m.kind == mm::kFoundation) return r.foot.depth + r.foot.thick.concThk + r.foot.thick.grvThk;
  if (m.kind == mm::kAreaFoundation) return r.areaFoot.depth + r.areaFoot.thick.concThk + r.areaFoot.thick.grvThk;
  const model::start::SectionEntry* s = sectionAt(source.data, model::start::kBmList, m.sectionIndex);
  double d = (s ? sizeAt(*s, 1) : 0) - r.beam.depth + r.beam.thick.concThk + r.beam.thick.grvThk;
  if (m.beam->MStrike[2] == 1) d += model::plan_files::leadingNumber(m.beam->MStrikeThk[2]);
  (void)floor;
  return d;
}

// The parts of the model's floors by their head element, and by their group name (the first of
// a name kept). Sorted lists: tens of thousands of entries, made and dropped once per run.
class EntriesByHead {
 public:
  explicit EntriesByHead(const std::vector<SoilCalcFloor>& floors) {
    for (const SoilCalcFloor& floor : floors)
      for (const SoilCalcEntry& e : floor.entries) {
        byHead_.push_back({e.head, &e});
        byName_.push_back({e.group, &e});
      }
    std::stable_sort(byHead_.begin(), byHead_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::stable_sort(byName_.begin(), byName_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  }
  const SoilCalcEntry* head(ElementNo no) const { return first(byHead_, no); }
  const SoilCalcEntry* name(std::string_view group) const { return first(byName_, group); }

 private:
  template <class K>
  static const SoilCalcEntry* first(const std::vector<std::pair<K, const SoilCalcEntry*>>& list, const K& key) {
    const auto it = std::lower_bound(list.begin(), list.end(), key, [](const auto& a, const K& k) { return a.first < k; });
    return it != list.end() && it->first == key ? it->second : nullptr;
  }
  std::vector<std::pair<ElementNo, const SoilCalcEntry*>> byHead_;
  std::vector<std::pair<std::string_view, const SoilCalcEntry*>> byName_;
};

// The member's record of its kind read straight from the copy's figure into held; false (held
// empty) when the figure holds no readable record of that kind.
template <class R>
bool readMember(const platform::cad::Document& soil, const SoilCalcEntry& e, HeldRecord<R>& held) {
  const platform::cad::Element* head = soil.element(e.head);
  const platform::cad::Element* figure = head ? mm::recordFigure(soil, *head) : nullptr;
  if (figure == nullptr) return false;
  mm::I4 id = 0;
  if (mm::decodeFreshSpRecord(std::span<const std::uint8_t>(figure->userArea.bytes()), e.kind, id, held.emplace()) == 0)
    return true;
  held = std::optional<R>();
  return false;
}

// The member's plan record, section and grid points; nullopt with the reason when it cannot be
// taken into the model. A root that is a part of the model's floors shares that part's record.
std::optional<SoilMemberEntry> memberEntry(const SoilCalcSource& source, const SoilGridLists& grid, int floor,
                                           const SoilCalcEntry& e, const EntriesByHead& parts, std::string& reason) {
  SoilMemberEntry m;
  m.kind = e.kind;
  m.id = e.id;
  m.group = e.group;
  m.head = e.head;
  bool read = false;
  if (e.kind == mm::kFoundation) {
    if ((read = readMember(source.soil, e, m.footing))) {
      m.sect = m.footing->Sect;
      m.crosp1 = crospById(grid, m.footing->Point.PointNo);
    }
  } else if (e.kind == mm::kPillar) {
    if ((read = readMember(source.soil, e, m.pillar))) {
      m.sect = m.pillar->Sect;
      m.crosp1 = crospById(grid, m.pillar->Point.PointNo);
    }
  } else if (e.kind == mm::kAreaFoundation) {
    if ((read = readMember(source.soil, e, m.areaFooting))) {
      m.sect = m.areaFooting->Sect;
      lineOf(grid, m.areaFooting->Line, m);
    }
  } else if (e.kind == mm::kBeam) {
    if ((read = readMember(source.soil, e, m.beam))) {
      m.sect = m.beam->Sect;
      lineOf(grid, m.beam->Line, m);
    }
  } else if (e.kind == mm::kBaseFloor || e.kind == mm::kFloor) {
    if ((read = readMember(source.soil, e, m.slab))) m.sect = m.slab->Sect;
  } else if ((read = readMember(source.soil, e, m.sbPillar))) {
    m.sect = m.sbPillar->Sect;
    m.crosp1 = crospById(grid, m.sbPillar->Point[0].PointNo);
    m.crosp2 = crospById(grid, m.sbPillar->Point[1].PointNo);
  }
  if (!read) {
    reason = "部材情報読込不可";
    return std::nullopt;
  }
  const auto section = model::spListSearch(source.data, e.kind, floor, m.sect.KindCode, m.sect.Symbol);
  if (!section || *section == -999) {
    reason = "断面未登録";
    return std::nullopt;
  }
  m.sectionIndex = *section;
  if (e.link && e.link->flag == 1 && e.link->id != 0) {
    const int rootKind = e.link->kind != 0 ? static_cast<int>(e.link->kind) : static_cast<int>(ew::kSoilFootRoot);
    // A root among the model's parts is taken by its name: its group has a figure and the part's
    // head is the group's.
    const SoilCalcEntry* known = nullptr;
    std::string rootName;
    if (rootKind > 7) {
      rootName = ew::soilGroupName(rootKind, e.link->id);
      const SoilCalcEntry* part = parts.name(rootName);
      if (part && source.soil.firstGroupElement(rootName) != 0 && source.soil.groupElement(rootName) == part->head)
        known = part;
    }
    const platform::cad::ElementNo rootNo = known ? 0 : ew::searchSoilElmNo(source.soil, e.link->id, rootKind);
    if (known || rootNo != 0) {
      if (known) {
        m.root = known->record;
      } else {
        if (const SoilCalcEntry* part = parts.head(ew::soilHeadOf(source.soil, rootNo))) m.root = part->record;
        else m.root = ew::getSoilSpartInf(source.soil, rootNo, 0, 0);
      }
      if (m.root) {
        m.hasRoot = true;
        m.rootId = e.link->id;
        m.rootGroup = known ? std::move(rootName) : platform::cad::groupNameOf(*source.soil.element(rootNo));
        const SoilMemberEntry& held = m;
        m.outline = chainRootOutline(source.soil, m.rootGroup, held.root->kind);
        if (!m.outline.empty()) m.depth = rootDepth(source, floor, m);
      }
    }
  }
  return m;
}

// The list rewritten in that order of its positions; each entry moved once (they are large).
void reorder(std::vector<SoilMemberEntry>& list, const std::vector<std::size_t>& order) {
  std::vector<SoilMemberEntry> out;
  out.reserve(order.size());
  for (const std::size_t i : order) out.push_back(std::move(list[i]));
  list = std::move(out);
}

// By first grid point; a member without one, or two on one point, leave the list as collected
// and unlabelled.
void orderByPoint(std::vector<SoilMemberEntry>& list, const SoilGridLists& grid) {
  std::vector<bool> seen(grid.crosps.size(), false);
  for (const SoilMemberEntry& m : list) {
    if (m.crosp1 < 0 || static_cast<std::size_t>(m.crosp1) >= seen.size() || seen[static_cast<std::size_t>(m.crosp1)])
      return;
    seen[static_cast<std::size_t>(m.crosp1)] = true;
  }
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&list](std::size_t a, std::size_t b) { return list[a].crosp1 < list[b].crosp1; });
  reorder(list, order);
  for (SoilMemberEntry& m : list) {
    m.xLabel = grid.crosps[static_cast<std::size_t>(m.crosp1)].xLabel;
    m.yLabel = grid.crosps[static_cast<std::size_t>(m.crosp1)].yLabel;
  }
}

// Along the line list: on each line, at each of its intersections in turn, the first member
// (as collected) lying on that line and starting there; a member never met leaves the list as
// collected and unlabelled.
void orderAlongLines(std::vector<SoilMemberEntry>& list, const SoilGridLists& grid) {
  std::vector<std::size_t> order;
  std::vector<bool> placed(list.size(), false);
  // The members of each line, as collected.
  std::vector<std::vector<std::size_t>> onLine(grid.blines.size());
  for (std::size_t k = 0; k < list.size(); ++k)
    if (list[k].line >= 0 && static_cast<std::size_t>(list[k].line) < onLine.size())
      onLine[static_cast<std::size_t>(list[k].line)].push_back(k);
  for (std::size_t li = 0; li < grid.blines.size(); ++li)
    for (const int point : grid.blines[li].points)
      for (const std::size_t k : onLine[li])
        if (!placed[k] && list[k].crosp1 == point && point >= 0) {
          placed[k] = true;
          order.push_back(k);
          break;
        }
  if (order.size() != list.size()) return;
  reorder(list, order);
  for (SoilMemberEntry& m : list) {
    if (m.crosp2 < 0) continue;
    const SoilLabels l = lineMemberLabels(grid.crosps[static_cast<std::size_t>(m.crosp1)],
                                          grid.crosps[static_cast<std::size_t>(m.crosp2)],
                                          grid.blines[static_cast<std::size_t>(m.line)].kind, grid.xNames, grid.yNames);
    m.xLabel = l.x;
    m.yLabel = l.y;
    m.positionType = l.positionType;
  }
}

// By the centre of the box of the group's lines and arcs: ascending Y, X for Y within 0.1.
void orderByCentre(const platform::cad::Document& soil, std::vector<SoilMemberEntry>& list) {
  std::vector<Point> centres;
  for (const SoilMemberEntry& m : list) {
    std::optional<platform::cad::Rect> box;
    for (const ElementNo no : soil.groupElements(m.group)) {
      const platform::cad::Element* e = soil.element(no);
      if (!e || (e->type != ElementType::Line && e->type != ElementType::Arc)) continue;
      const auto ext = platform::cad::extentOf(*e);
      if (!ext) continue;
      if (!box) box = *ext;
      box->x1 = std::min(box->x1, ext->x1), box->y1 = std::min(box->y1, ext->y1);
      box->x2 = std::max(box->x2, ext->x2), box->y2 = std::max(box->y2, ext->y2);
    }
    if (!box) return;  // no outline: the list stays as collected
    centres.push_back({(box->x1 + box->x2) / 2, (box->y1 + box->y2) / 2});
  }
  std::vector<std::size_t> order(list.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&centres](std::size_t a, std::size_t b) {
    if (std::abs(centres[a].y - centres[b].y) > 0.1) return centres[a].y < centres[b].y;
    return centres[a].x < centres[b].x;
  });
  reorder(list, order);
}

// The area labels of each entry's box of lines and arcs; empty labels and type 2 when none.
void labelByBox(const platform::cad::Document& soil, std::vector<SoilMemberEntry>& list, const SoilGridLists& grid) {
  for (SoilMemberEntry& m : list) {
    std::optional<platform::cad::Rect> box;
    for (const ElementNo no : soil.groupElements(m.group)) {
      const platform::cad::Element* e = soil.element(no);
      if (!e || (e->type != ElementType::Line && e->type != ElementType::Arc)) continue;
      if (const auto ext = platform::cad::extentOf(*e)) {
        if (!box) box = *ext;
        box->x1 = std::min(box->x1, ext->x1), box->y1 = std::min(box->y1, ext->y1);
        box->x2 = std::max(box->x2, ext->x2), box->y2 = std::max(box->y2, ext->y2);
      }
    }
    const auto l = box ? areaLabels(box->x1, box->y1, box->x2, box->y2, grid.blines) : std::nullopt;
    m.xLabel = l ? l->x : "";
    m.yLabel = l ? l->y : "";
    m.positionType = l ? l->positionType : 2;
  }
}

}  // namespace

const std::vector<SoilMemberEntry>* SoilCalcFloor::members(int kind) const {
  return const_cast<SoilCalcFloor*>(this)->members(kind);
}

std::vector<SoilMemberEntry>* SoilCalcFloor::members(int kind) {
  switch (kind) {
    case mm::kFoundation: return &footings;
    case mm::kAreaFoundation: return &areaFootings;
    case mm::kPillar: return &pillars;
    case mm::kSBPillar: return &sbPillars;
    case mm::kBeam: return &beams;
    case mm::kBaseFloor: return &baseFloors;
    case mm::kFloor: return &slabFloors;
    default: return nullptr;
  }
}

void numberBeamRuns(std::vector<SoilMemberEntry>& beams) {
  const SoilMemberEntry* previous = nullptr;
  int run = 0, position = 0;
  for (SoilMemberEntry& b : beams) {
    const bool continues = previous && previous->beam && b.beam && b.line == previous->line &&
                           b.crosp1 == previous->crosp2 && b.beam->EndSpType[0] != 2 &&
                           previous->beam->EndSpType[1] != 2;
    if (continues) {
      ++position;
    } else {
      ++run;
      position = 1;
    }
    b.run = run;
    b.runPosition = position;
    previous = &b;
  }
}

Polygon chainRootOutline(const platform::cad::Document& soil, const std::string& group, int rootKind) {
  using platform::cad::Element;
  namespace geom = platform::cad::geom;
  std::vector<const Element*> elements;
  soil.firstGroupElement(group, [&elements](ElementNo, const Element& e) {
    if (e.type == ElementType::Line || e.type == ElementType::Arc || e.type == ElementType::Polygon)
      elements.push_back(&e);
    return false;  // every one of the group
  });
  const auto pointsOf = [](const Element& e) {
    std::vector<Point> p;
    if (e.type != ElementType::Arc) return e.points;
    const auto at = [&e](double a) {
      const double r = a * 3.14159265 / 180;
      return Point{e.points[0].x + e.radius * std::cos(r), e.points[0].y + e.radius * std::sin(r)};
    };
    double end = e.endAngle;
    while (end <= e.startAngle) end += 360;
    p.push_back(at(e.startAngle));
    for (double a = e.startAngle + 1; a < end && p.size() < 360; a += 1) p.push_back(at(a));
    p.push_back(at(end));
    return p;
  };
  Polygon chain;
  std::vector<bool> taken(elements.size(), false);
  int count = 0;
  for (std::size_t attempt = 0; attempt < elements.size(); ++attempt) {
    if (chain.empty()) {
      taken[0] = true;
      chain = pointsOf(*elements[0]);
      count = 1;
      continue;
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Element& e = *elements[i];
      if (taken[i] || e.type == ElementType::Polygon || e.points.empty()) continue;
      std::vector<Point> p = pointsOf(e);
      if (p.size() < 2) continue;
      const double toStart = geom::dist(p.front(), chain.back()), toEnd = geom::dist(p.back(), chain.back());
      if (toStart > 1 && toEnd > 1) continue;
      if (toEnd < toStart) std::reverse(p.begin(), p.end());
      chain.insert(chain.end(), p.begin() + 1, p.end());
      taken[i] = true;
      ++count;
      break;
    }
  }
  if (elements.empty()) return {};
  const bool polygon = elements[0]->type == ElementType::Polygon;
  if (rootKind == ew::kSoilFootRoot) {
    if (count != 1 || !polygon || chain.size() != 5) return {};
  } else if (rootKind == ew::kSoilAreaFootRoot || rootKind == ew::kSoilGirderRoot || rootKind == ew::kSoilSmallBeamRoot) {
    if (count != 4 || polygon) return {};
  } else if (rootKind != ew::kSoilPlow) {
    return {};
  }
  if (chain.size() < 3) return {};
  if (geom::dist(chain.front(), chain.back()) > 0.1) chain.push_back(chain.front());
  return chain;
}

bool prepareSoilCalculation(const SoilCalcSource& source, SoilCalcModel& model, std::string* reason) {
  model = prepareSoilCalculation(source.soil, source.data.floors);
  model.data = &source.data;
  model.stand = source.stand;
  model.gridModel = &source.grid;
  model.baseFloorCsv = source.baseFloorCsv;
  model.grid = makeSoilGridLists(source.soil, source.gridOps, source.grid, reason);
  if (!model.grid) return false;
  const EntriesByHead parts(model.floors);
  bool beamsAlong = false;
  for (SoilCalcFloor& floor : model.floors) {
    // Entries are large: each list gets its room once.
    std::array<std::size_t, 8> counts{};
    for (const SoilCalcEntry& e : floor.entries)
      if (e.kind >= 1 && e.kind <= 7) ++counts[static_cast<std::size_t>(e.kind)];
    for (int kind = 1; kind <= 7; ++kind)
      if (auto* list = floor.members(kind)) list->reserve(counts[static_cast<std::size_t>(kind)]);
    for (const SoilCalcEntry& e : floor.entries) {
      if (!floor.members(e.kind)) continue;
      std::string why;
      auto m = memberEntry(source, *model.grid, floor.index, e, parts, why);
      if (!m) {
        model.skipped.push_back({e.kind, e.id, floor.name, why});
        continue;
      }
      if (e.kind == mm::kAreaFoundation) beamsAlong = true;
      floor.members(e.kind)->push_back(std::move(*m));
    }
    orderByPoint(floor.footings, *model.grid);
    orderByPoint(floor.pillars, *model.grid);
    orderByPoint(floor.sbPillars, *model.grid);
    orderAlongLines(floor.areaFootings, *model.grid);
    orderAlongLines(floor.beams, *model.grid);
    numberBeamRuns(floor.beams);
    orderByCentre(source.soil, floor.baseFloors);
    orderByCentre(source.soil, floor.slabFloors);
    for (const SoilCalcEntry& e : floor.entries) {
      if (e.kind != ew::kSoilPlow) continue;
      if (!e.record || e.record->kind != ew::kSoilPlow) {
        model.skipped.push_back({e.kind, e.id, floor.name, "記録読込不可"});
        continue;
      }
      SoilMemberEntry p;
      p.kind = e.kind;
      p.id = e.id;
      p.group = e.group;
      p.head = e.head;
      p.hasRoot = true;
      p.rootId = e.id;
      p.rootGroup = e.group;
      p.root = e.record;
      floor.plows.push_back(std::move(p));
    }
    orderByCentre(source.soil, floor.plows);
    labelByBox(source.soil, floor.plows, *model.grid);
  }
  // The plan calculation's tables only serve the beams along continuous footings.
  if (source.plan && beamsAlong) {
    model.plan = source.plan;
    model.planTables = std::make_shared<tbl::CalcTables>();
    mm::SpProperty property;
    prepareCalculation({*source.plan, source.data, source.grid, property}, *model.planTables);
  }
  return true;
}

}  // namespace planeditor::calc::earthwork
