#include "planeditor/calc/earthwork/soil_calc_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>
#include <unordered_map>

#include "planeditor/model/earthwork/soil_linear.h"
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

bool SoilCalcModel::holdsWalk() const {
  return soil && soil->identity() == shapesIdentity && soil->editSerial() == shapesSerial;
}

SoilShapes SoilCalcModel::shapesOf(const SoilShapeRef& ref, const std::string& group) const {
  if (ref.known && holdsWalk() && static_cast<std::size_t>(ref.first) + ref.count <= shapes.size())
    return SoilShapes(std::span<const platform::cad::Element* const>(shapes).subspan(ref.first, ref.count));
  std::vector<const platform::cad::Element*> read;
  if (soil)
    for (const ElementNo no : soil->groupElements(group))
      if (const platform::cad::Element* e = soil->element(no);
          e && (e->type == ElementType::Line || e->type == ElementType::Arc || e->type == ElementType::Polygon))
        read.push_back(e);
  return SoilShapes(std::move(read));
}

namespace {

// A group's lines, arcs and polylines in number order chained end to end: the points, how many
// figures the chain took and whether the first figure is a polyline.
struct ShapeChain {
  Polygon chain;
  int count = 0;
  bool none = true;  // no figure at all
  bool polygon = false;
};

ShapeChain chainShapes(std::span<const platform::cad::Element* const> elements) {
  using platform::cad::Element;
  namespace geom = platform::cad::geom;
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
  // Each element's points made once, when first asked for.
  std::vector<std::optional<std::vector<Point>>> made(elements.size());
  const auto points = [&](std::size_t i) -> const std::vector<Point>& {
    if (!made[i]) made[i] = pointsOf(*elements[i]);
    return *made[i];
  };
  Polygon chain;
  std::vector<bool> taken(elements.size(), false);
  int count = 0;
  for (std::size_t attempt = 0; attempt < elements.size(); ++attempt) {
    if (chain.empty()) {
      taken[0] = true;
      chain = points(0);
      count = 1;
      continue;
    }
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Element& e = *elements[i];
      if (taken[i] || e.type == ElementType::Polygon || e.points.empty()) continue;
      const std::vector<Point>& p = points(i);
      if (p.size() < 2) continue;
      const double toStart = geom::dist(p.front(), chain.back()), toEnd = geom::dist(p.back(), chain.back());
      if (toStart > 1 && toEnd > 1) continue;
      if (toEnd < toStart) chain.insert(chain.end(), p.rbegin() + 1, p.rend());
      else chain.insert(chain.end(), p.begin() + 1, p.end());
      taken[i] = true;
      ++count;
      break;
    }
  }
  if (elements.empty()) return {};
  return {std::move(chain), count, false, elements[0]->type == ElementType::Polygon};
}

// The closed outline of a root of that kind from the chain of its figures (see chainRootOutline).
Polygon chainOutline(ShapeChain shapes, int rootKind) {
  namespace geom = platform::cad::geom;
  if (shapes.none) return {};
  const int count = shapes.count;
  const bool polygon = shapes.polygon;
  Polygon chain = std::move(shapes.chain);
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

Polygon chainOutline(std::span<const platform::cad::Element* const> elements, int rootKind) {
  return chainOutline(chainShapes(elements), rootKind);
}

// A root's outline as soilPartOutline takes it (for its layer's roots) and the chain of its
// figures (for its member's outline), made when the walk leaves the group while its figures are
// at hand: asked for later, in the members' order, they lie far apart. Each was made of the
// first outlineOf or chainOf figures of the group (SIZE_MAX: not made, or taken).
struct RootFigures {
  std::size_t outlineOf = SIZE_MAX, chainOf = SIZE_MAX;
  Polygon outline;
  ShapeChain chain;
};

// What the model asks of the drawing's groups, gathered in one walk of its elements by number
// (the drawing does not change while the model is built): a look-up of each answer by name or
// number costs more than the walk.
struct GroupFacts {
  platform::cad::ElementNo head = 0;        // the group's head (its first, by number); 0 none
  platform::cad::ElementNo first = 0;       // the group's first element; 0 none
  const platform::cad::Element* figure = nullptr;  // its first element that holds a record
  std::vector<const platform::cad::Element*> shape;  // its lines, arcs and polylines
  // The first of the model's parts of that name, in floor and element order; set once the parts
  // are read.
  mutable const SoilCalcEntry* part = nullptr;
  // A root's group (by its name) and what its figures give the model: see RootFigures.
  bool root = false;
  mutable std::unique_ptr<RootFigures> figures;
  // Each made of all the group's figures (again when more came since), and taken by its one user.
  Polygon takeOutline() const;
  ShapeChain takeChain() const;
  void makeFigures() const;
};

void GroupFacts::makeFigures() const {
  if (!figures) figures = std::make_unique<RootFigures>();
  if (figures->outlineOf != shape.size()) {
    figures->outline = ew::soilPartOutline(shape);
    figures->outlineOf = shape.size();
  }
  if (figures->chainOf != shape.size()) {
    figures->chain = chainShapes(shape);
    figures->chainOf = shape.size();
  }
}

Polygon GroupFacts::takeOutline() const {
  if (!figures || figures->outlineOf != shape.size()) return ew::soilPartOutline(shape);
  figures->outlineOf = SIZE_MAX;
  return std::move(figures->outline);
}

ShapeChain GroupFacts::takeChain() const {
  if (!figures || figures->chainOf != shape.size()) return chainShapes(shape);
  figures->chainOf = SIZE_MAX;
  return std::move(figures->chain);
}

class GroupTable {
 public:
  // roots: where given, the gathering of the roots of each layer (by number) that has one.
  explicit GroupTable(const platform::cad::Document& soil, std::span<ew::SoilLayerRoots::Gathering* const> roots = {}) {
    const auto& elements = soil.elementMap();
    facts_.reserve(elements.size() / 3 + 16);
    // The last two groups met: a group's elements mostly come together, or between another's.
    std::array<std::pair<std::string_view, GroupFacts*>, 2> recent{};
    const auto factsOf = [&](const std::string& name) -> GroupFacts& {
      if (recent[0].second && recent[0].first == name) return *recent[0].second;
      std::swap(recent[0], recent[1]);
      if (!recent[0].second || recent[0].first != name) {
        const auto [it, fresh] = facts_.try_emplace(name);
        if (fresh) it->second.root = ew::isSoilRoot(ew::soilKindOfName(name));
        recent[0] = {name, &it->second};
      }
      return *recent[0].second;
    };
    const GroupFacts* current = nullptr;  // the group of the elements just met
    // A root's group left for the first time: its figures are made while at hand (a group met
    // again later is made again when asked for).
    const auto leave = [](const GroupFacts* g) {
      if (g && g->root && !g->figures) g->makeFigures();
    };
    for (const auto& [no, e] : elements) {
      if (e.layer >= 0 && static_cast<std::size_t>(e.layer) < roots.size() && roots[static_cast<std::size_t>(e.layer)])
        roots[static_cast<std::size_t>(e.layer)]->add(e);
      if (e.type == ElementType::Group && !e.heads.empty()) {
        GroupFacts& g = factsOf(e.heads);
        heads_.push_back({no, &e, &g});
        if (g.head == 0) g.head = no;
      }
      if (e.group.empty()) continue;
      GroupFacts& g = factsOf(e.group);
      if (&g != current) {
        leave(current);
        current = &g;
      }
      if (g.first == 0) g.first = no;
      if (g.figure == nullptr && !model::member::standsForGroup(e.type)) g.figure = &e;
      if (e.type == ElementType::Line || e.type == ElementType::Arc || e.type == ElementType::Polygon) {
        if (g.shape.empty()) g.shape.reserve(4);  // an outline of four edges at most, mostly
        g.shape.push_back(&e);
      }
    }
    leave(current);
  }
  // Every group head, by number, with its group's facts.
  struct Head {
    platform::cad::ElementNo no = 0;
    const platform::cad::Element* element = nullptr;
    const GroupFacts* group = nullptr;
  };
  const std::vector<Head>& heads() const { return heads_; }
  const GroupFacts* of(std::string_view name) const {
    const auto it = facts_.find(name);
    return it == facts_.end() ? nullptr : &it->second;
  }
  // The figure holding the record of the group a head stands for (as member::recordFigure).
  const platform::cad::Element* recordFigure(const Head& head) const {
    const platform::cad::Element& e = *head.element;
    if (!model::member::standsForGroup(e.type)) return &e;
    const GroupFacts* g = !e.group.empty() ? of(e.group) : head.group;
    return g ? g->figure : nullptr;
  }

 private:
  std::unordered_map<std::string_view, GroupFacts> facts_;
  std::vector<Head> heads_;
};

// The group's lines, arcs and polylines put on the model's list; a group the walk did not meet
// has none.
SoilShapeRef keepShapes(SoilCalcModel& model, const GroupFacts* group) {
  SoilShapeRef ref{static_cast<std::uint32_t>(model.shapes.size()), 0, true};
  if (group) {
    model.shapes.insert(model.shapes.end(), group->shape.begin(), group->shape.end());
    ref.count = static_cast<std::uint32_t>(group->shape.size());
  }
  return ref;
}

// The parts of the first floors' earthwork layers from the table's heads; heads gets each
// entry's head element, floor by floor.
SoilCalcModel readSoilParts(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors,
                            const GroupTable& groups, std::vector<std::vector<GroupTable::Head>>* headsOfEntries) {
  SoilCalcModel model;
  model.soil = &soil;
  const int n = std::min(static_cast<int>(floors.size()), kSoilCalcFloors);
  // The group heads of every floor's layer, by number (a layer holds far more figures than heads).
  std::vector<std::vector<GroupTable::Head>> heads(static_cast<std::size_t>(n));
  std::vector<int> floorOfLayer(platform::cad::kLayerCount, -1);
  for (int i = 0; i < n; ++i)
    if (const auto layer = soil.layerInfo(soilCalcLayerName(i)); layer && floorOfLayer[static_cast<std::size_t>(layer->number)] < 0)
      floorOfLayer[static_cast<std::size_t>(layer->number)] = i;
  for (const GroupTable::Head& h : groups.heads())
    if (const int layer = h.element->layer;
        layer >= 0 && layer < platform::cad::kLayerCount && floorOfLayer[static_cast<std::size_t>(layer)] >= 0)
      heads[static_cast<std::size_t>(floorOfLayer[static_cast<std::size_t>(layer)])].push_back(h);
  if (headsOfEntries) headsOfEntries->assign(static_cast<std::size_t>(n), {});
  for (int i = 0; i < n; ++i) {
    SoilCalcFloor floor;
    floor.index = i;
    floor.name = floors[static_cast<std::size_t>(i)].floorName;
    floor.vertName = floors[static_cast<std::size_t>(i)].vertName;
    floor.entries.reserve(heads[static_cast<std::size_t>(i)].size());
    for (const GroupTable::Head& h : heads[static_cast<std::size_t>(i)]) {
      const ElementNo no = h.no;
      const platform::cad::Element* e = h.element;
      const int kind = ew::soilKindOfName(e->heads);
      if (kind <= 0) continue;  // not an earthwork part or member copy
      SoilCalcEntry entry;
      entry.head = no;
      entry.group = e->heads;
      entry.kind = kind;
      entry.id = ew::soilIdOfName(entry.group);
      if (ew::isSoilCopyKind(entry.kind)) {
        entry.link = ew::readSoilHeadCopyLink(soil, no, *e);
      } else {
        // Read where it is kept.
        auto record = std::make_shared<ew::SoilSpartInf>();
        if (ew::readSoilHeadRecord(soil, no, *e, *record)) entry.record = HeldRecord<ew::SoilSpartInf>(std::move(record));
      }
      floor.entries.push_back(std::move(entry));
      if (headsOfEntries) (*headsOfEntries)[static_cast<std::size_t>(i)].push_back(h);
    }
    model.floors.push_back(std::move(floor));
  }
  return model;
}

}  // namespace

SoilCalcModel prepareSoilCalculation(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors) {
  return readSoilParts(soil, floors, GroupTable(soil), nullptr);
}

namespace {

namespace mm = model::member;

// The intersections of the list by id: the index of the first of each id.
class CrospIds {
 public:
  explicit CrospIds(const SoilGridLists& grid) {
    for (std::size_t i = 0; i < grid.crosps.size(); ++i) index_.emplace(grid.crosps[i].id, static_cast<int>(i));
  }
  // -1 for id 0 or none.
  int of(mm::I4 id) const {
    if (id == 0) return -1;
    const auto it = index_.find(id);
    return it == index_.end() ? -1 : it->second;
  }

 private:
  std::unordered_map<mm::I4, int> index_;
};

void lineOf(const SoilGridLists& grid, const CrospIds& crosps, const mm::SpLineInf& line, SoilMemberEntry& m) {
  m.crosp1 = crosps.of(line.PointNo[0]);
  m.crosp2 = crosps.of(line.PointNo[1]);
  m.line = grid.lineOf(line.LineKind, line.LineNo);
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

// The parts of the model's floors by their head element (a sorted list of tens of thousands of
// entries, made when first asked: only a root outside the model's parts needs it), and by their
// group name (the first of a name kept, on the group's facts).
class EntriesByHead {
 public:
  // A part found by name with its group's facts.
  struct Named {
    const SoilCalcEntry* entry = nullptr;
    const GroupFacts* group = nullptr;
  };
  // heads: each floor's entries' heads, as readSoilParts gives them.
  EntriesByHead(const std::vector<SoilCalcFloor>& floors, const std::vector<std::vector<GroupTable::Head>>& heads,
                const GroupTable& groups)
      : floors_(floors), groups_(groups) {
    for (const SoilCalcFloor& floor : floors)
      for (std::size_t k = 0; k < floor.entries.size(); ++k)
        if (const GroupFacts* g = heads[static_cast<std::size_t>(floor.index)][k].group; g && !g->part)
          g->part = &floor.entries[k];
  }
  const SoilCalcEntry* head(ElementNo no) const {
    if (!byHeadMade_) {
      for (const SoilCalcFloor& floor : floors_)
        for (const SoilCalcEntry& e : floor.entries) byHead_.push_back({e.head, &e});
      std::stable_sort(byHead_.begin(), byHead_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      byHeadMade_ = true;
    }
    return first<ElementNo, const SoilCalcEntry*>(byHead_, no, nullptr);
  }
  Named name(std::string_view group) const {
    const GroupFacts* g = groups_.of(group);
    return g && g->part ? Named{g->part, g} : Named{};
  }

 private:
  template <class K, class V>
  static V first(const std::vector<std::pair<K, V>>& list, const K& key, V none) {
    const auto it = std::lower_bound(list.begin(), list.end(), key, [](const auto& a, const K& k) { return a.first < k; });
    return it != list.end() && it->first == key ? it->second : none;
  }
  const std::vector<SoilCalcFloor>& floors_;
  const GroupTable& groups_;
  mutable bool byHeadMade_ = false;
  mutable std::vector<std::pair<ElementNo, const SoilCalcEntry*>> byHead_;
};

// The member's record of its kind read straight from the copy's figure into held; false (held
// empty) when the figure holds no readable record of that kind.
template <class R>
bool readMember(const platform::cad::Element* figure, const SoilCalcEntry& e, HeldRecord<R>& held) {
  if (figure == nullptr) return false;
  mm::I4 id = 0;
  if (mm::decodeFreshSpRecord(std::span<const std::uint8_t>(figure->userArea.bytes()), e.kind, id, held.makeNew()) == 0)
    return true;
  held = std::optional<R>();
  return false;
}

// The member's plan record, section and grid points; nullopt with the reason when it cannot be
// taken into the model. A root that is a part of the model's floors shares that part's record.
std::optional<SoilMemberEntry> memberEntry(const SoilCalcSource& source, const SoilGridLists& grid, int floor,
                                           const SoilCalcEntry& e, const GroupTable::Head& head,
                                           const EntriesByHead& parts, const GroupTable& groups, const CrospIds& crosps,
                                           SoilCalcModel& model, std::string& reason) {
  const platform::cad::Element* figure = groups.recordFigure(head);
  SoilMemberEntry m;
  m.kind = e.kind;
  m.id = e.id;
  m.group = e.group;
  m.head = e.head;
  bool read = false;
  if (e.kind == mm::kFoundation) {
    if ((read = readMember(figure, e, m.footing))) {
      m.sect = m.footing->Sect;
      m.crosp1 = crosps.of(m.footing->Point.PointNo);
    }
  } else if (e.kind == mm::kPillar) {
    if ((read = readMember(figure, e, m.pillar))) {
      m.sect = m.pillar->Sect;
      m.crosp1 = crosps.of(m.pillar->Point.PointNo);
    }
  } else if (e.kind == mm::kAreaFoundation) {
    if ((read = readMember(figure, e, m.areaFooting))) {
      m.sect = m.areaFooting->Sect;
      lineOf(grid, crosps, m.areaFooting->Line, m);
    }
  } else if (e.kind == mm::kBeam) {
    if ((read = readMember(figure, e, m.beam))) {
      m.sect = m.beam->Sect;
      lineOf(grid, crosps, m.beam->Line, m);
    }
  } else if (e.kind == mm::kBaseFloor || e.kind == mm::kFloor) {
    if ((read = readMember(figure, e, m.slab))) m.sect = m.slab->Sect;
  } else if ((read = readMember(figure, e, m.sbPillar))) {
    m.sect = m.sbPillar->Sect;
    m.crosp1 = crosps.of(m.sbPillar->Point[0].PointNo);
    m.crosp2 = crosps.of(m.sbPillar->Point[1].PointNo);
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
  m.shape = keepShapes(model, head.group);
  if (e.link && e.link->flag == 1 && e.link->id != 0) {
    const int rootKind = e.link->kind != 0 ? static_cast<int>(e.link->kind) : static_cast<int>(ew::kSoilFootRoot);
    // A root among the model's parts is taken by its name: its group has a figure and the part's
    // head is the group's.
    const SoilCalcEntry* known = nullptr;
    const GroupFacts* knownGroup = nullptr;
    std::string rootName;
    if (rootKind > ew::kSoilBeamCopy) {
      rootName = ew::soilGroupName(rootKind, e.link->id);
      const EntriesByHead::Named part = parts.name(rootName);
      if (part.entry && part.group && part.group->first != 0 && part.group->head == part.entry->head) {
        known = part.entry;
        knownGroup = part.group;
      }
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
        const GroupFacts* g = known ? knownGroup : groups.of(m.rootGroup);
        m.outline = g ? chainOutline(g->takeChain(), held.root->kind) : Polygon();
        m.rootShape = keepShapes(model, g);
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

// The box of the group's outline: the extents of its lines and arcs. A skimming the new
// excavation drawing drew as one polygon (its slab's lines were not on the drawing) has neither:
// with polygonToo its polygon is its outline, so that it neither upsets the order of the floor's
// other skimmings nor goes without labels.
std::optional<platform::cad::Rect> outlineBox(const SoilCalcModel& model, const SoilMemberEntry& m, bool polygonToo) {
  const SoilShapes shapes = model.shapesOf(m.shape, m.group);
  const auto boxOf = [&shapes](bool polygons) {
    std::optional<platform::cad::Rect> box;
    for (const platform::cad::Element* e : shapes) {
      if (polygons ? e->type != ElementType::Polygon : e->type != ElementType::Line && e->type != ElementType::Arc)
        continue;
      const auto ext = platform::cad::extentOf(*e);
      if (!ext) continue;
      if (!box) box = *ext;
      box->x1 = std::min(box->x1, ext->x1), box->y1 = std::min(box->y1, ext->y1);
      box->x2 = std::max(box->x2, ext->x2), box->y2 = std::max(box->y2, ext->y2);
    }
    return box;
  };
  const auto box = boxOf(false);
  return box || !polygonToo ? box : boxOf(true);
}

// By the centre of the outline's box: ascending Y, X for Y within 0.1.
void orderByCentre(const SoilCalcModel& model, std::vector<SoilMemberEntry>& list, bool polygonToo = false) {
  std::vector<Point> centres;
  for (const SoilMemberEntry& m : list) {
    const auto box = outlineBox(model, m, polygonToo);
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

// The area labels of each skimming's outline box; empty labels and type 2 when none.
void labelByBox(const SoilCalcModel& model, std::vector<SoilMemberEntry>& list, const SoilGridLists& grid) {
  for (SoilMemberEntry& m : list) {
    const auto box = outlineBox(model, m, true);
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
  std::vector<const Element*> elements;
  soil.firstGroupElement(group, [&elements](ElementNo, const Element& e) {
    if (e.type == ElementType::Line || e.type == ElementType::Arc || e.type == ElementType::Polygon)
      elements.push_back(&e);
    return false;  // every one of the group
  });
  return chainOutline(elements, rootKind);
}

Polygon chainRootOutline(const SoilCalcModel& model, const SoilShapeRef& shape, const std::string& group, int rootKind) {
  return chainOutline(model.shapesOf(shape, group).elements(), rootKind);
}

bool prepareSoilCalculation(const SoilCalcSource& source, SoilCalcModel& model, std::string* reason,
                            const std::function<void(int)>& progress) {
  const auto show = [&progress](int percent) {
    if (progress) progress(percent);
  };
  show(5);
  // The roots of each floor's layer gathered on the walk that reads the groups.
  const int floorCount = std::min(static_cast<int>(source.data.floors.size()), kSoilCalcFloors);
  std::vector<std::optional<ew::SoilLayerRoots::Gathering>> gatherings(platform::cad::kLayerCount);
  std::vector<ew::SoilLayerRoots::Gathering*> gatheringOf(platform::cad::kLayerCount, nullptr);
  std::vector<int> layerOfFloor(static_cast<std::size_t>(floorCount), -1);
  for (int i = 0; i < floorCount; ++i)
    if (const auto layer = source.soil.layerInfo(soilCalcLayerName(i))) {
      const auto at = static_cast<std::size_t>(layer->number);
      if (!gatheringOf[at]) gatheringOf[at] = &gatherings[at].emplace();
      layerOfFloor[static_cast<std::size_t>(i)] = layer->number;
    }
  const GroupTable groups(source.soil, gatheringOf);
  std::vector<std::vector<GroupTable::Head>> heads;
  model = readSoilParts(source.soil, source.data.floors, groups, &heads);
  {
    const auto outlineOf = [&groups](const std::string& group) {
      const GroupFacts* g = groups.of(group);
      return g ? g->takeOutline() : Polygon();
    };
    std::vector<std::shared_ptr<const ew::SoilLayerRoots>> made(platform::cad::kLayerCount);
    for (SoilCalcFloor& floor : model.floors) {
      const int layer = floor.index < floorCount ? layerOfFloor[static_cast<std::size_t>(floor.index)] : -1;
      if (layer < 0) continue;
      auto& roots = made[static_cast<std::size_t>(layer)];
      if (!roots) roots = std::make_shared<const ew::SoilLayerRoots>(std::move(*gatherings[static_cast<std::size_t>(layer)]), outlineOf);
      floor.layerRoots = roots;
    }
  }
  // The walk's figures serve the run while the drawing stays as walked.
  model.shapesIdentity = source.soil.identity();
  model.shapesSerial = source.soil.editSerial();
  model.data = &source.data;
  model.stand = source.stand;
  model.gridModel = &source.grid;
  model.baseFloorCsv = source.baseFloorCsv;
  model.grid = makeSoilGridLists(source.soil, source.gridOps, source.grid, reason);
  if (!model.grid) {
    show(100);
    return false;
  }
  // The intersections and the lines are made in one pass.
  show(10);
  show(15);
  int shown = 15;
  const double perFloor = model.floors.empty() ? 0 : 80.0 / static_cast<double>(model.floors.size());
  const EntriesByHead parts(model.floors, heads, groups);
  const CrospIds crosps(*model.grid);
  bool beamsAlong = false;
  for (SoilCalcFloor& floor : model.floors) {
    // Entries are large: each list gets its room once.
    std::array<std::size_t, 8> counts{};
    for (const SoilCalcEntry& e : floor.entries)
      if (ew::isSoilCopyKind(e.kind)) ++counts[static_cast<std::size_t>(e.kind)];
    for (int kind = ew::kSoilFootingCopy; kind <= ew::kSoilBeamCopy; ++kind)
      if (auto* list = floor.members(kind)) list->reserve(counts[static_cast<std::size_t>(kind)]);
    const auto& headOf = heads[static_cast<std::size_t>(floor.index)];
    for (std::size_t k = 0; k < floor.entries.size(); ++k) {
      const SoilCalcEntry& e = floor.entries[k];
      if (!floor.members(e.kind)) continue;
      std::string why;
      auto m = memberEntry(source, *model.grid, floor.index, e, headOf[k], parts, groups, crosps, model, why);
      if (!m) {
        model.skipped.push_back({e.kind, e.id, floor.name, why});
        continue;
      }
      // Only a continuous footing of shape I or J asks for the beam along it.
      if (e.kind == mm::kAreaFoundation)
        if (const model::start::SectionEntry* cs = sectionAt(source.data, model::start::kContFootingList, m->sectionIndex);
            cs && (model::plan_files::sameText(cs->text, "I") || model::plan_files::sameText(cs->text, "J")))
          beamsAlong = true;
      floor.members(e.kind)->push_back(std::move(*m));
    }
    orderByPoint(floor.footings, *model.grid);
    orderByPoint(floor.pillars, *model.grid);
    orderByPoint(floor.sbPillars, *model.grid);
    orderAlongLines(floor.areaFootings, *model.grid);
    orderAlongLines(floor.beams, *model.grid);
    numberBeamRuns(floor.beams);
    orderByCentre(model, floor.baseFloors);
    orderByCentre(model, floor.slabFloors);
    for (std::size_t k = 0; k < floor.entries.size(); ++k) {
      const SoilCalcEntry& e = floor.entries[k];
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
      p.shape = p.rootShape = keepShapes(model, headOf[k].group);
      floor.plows.push_back(std::move(p));
    }
    orderByCentre(model, floor.plows, true);
    labelByBox(model, floor.plows, *model.grid);
    if (const int now = 15 + static_cast<int>(std::nearbyint(perFloor * (floor.index + 1))); now != shown)
      show(shown = now);
  }
  // The plan calculation's tables only serve the beams along continuous footings of shape I or J.
  if (source.plan && beamsAlong) {
    model.plan = source.plan;
    model.planTables = std::make_shared<tbl::CalcTables>();
    mm::SpProperty property;
    prepareCalculation({*source.plan, source.data, source.grid, property}, *model.planTables);
  }
  show(100);
  return true;
}

}  // namespace planeditor::calc::earthwork
