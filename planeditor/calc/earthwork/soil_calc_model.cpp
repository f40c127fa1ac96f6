#include "planeditor/calc/earthwork/soil_calc_model.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <deque>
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

SoilPartRecord::SoilPartRecord(ew::SoilSpartInf&& read) : kind(read.kind), id(read.id) {
  // The blocks each kind's stored layout reads (soil_record_layout.cpp); the others stay default.
  switch (read.kind) {
    case ew::kSoilFootRoot: block_ = std::move(read.foot); break;
    case ew::kSoilAreaFootRoot: block_ = std::move(read.areaFoot); break;
    case ew::kSoilGirderRoot:
    case ew::kSoilSmallBeamRoot: block_ = std::move(read.beam); break;
    case ew::kSoilPlow: block_ = std::move(read.plow); break;
    case ew::kSoilAllRoot: block_ = std::move(read.allRoot); break;
    default: break;
  }
}

model::member::SpLineInf SoilLineFacts::placement() const {
  model::member::SpLineInf line;
  line.LineKind = LineKind;
  line.LineNo = LineNo;
  line.PointNo = PointNo;
  line.EndX = EndX;
  line.EndY = EndY;
  return line;
}

void SoilBeamFacts::setStrikeTexts(std::size_t k, std::string thk, std::string val1, std::string val2) {
  if (!strikeTexts_.held() && thk.empty() && val1.empty() && val2.empty()) return;
  strikeTexts_[0][k] = std::move(thk);
  strikeTexts_[1][k] = std::move(val1);
  strikeTexts_[2][k] = std::move(val2);
}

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

inline constexpr std::uint32_t kNoIndex = UINT32_MAX;

// What the model asks of the drawing's groups, gathered in one walk of its elements by number
// (the drawing does not change while the model is built): a look-up of each answer by name or
// number costs more than the walk.
struct GroupFacts {
  std::string_view name;               // the drawing's own text: the drawing outlives the table
  platform::cad::ElementNo head = 0;   // the group's head (its first, by number); 0 none
  platform::cad::ElementNo first = 0;  // the group's first element; 0 none
  bool firstIsHead = false;            // that first element heads a group of its own
  const platform::cad::Element* figure = nullptr;  // its first element that holds a record
  // Its lines, arcs and polylines: a chain through the table's list of them, in number order.
  std::uint32_t firstShape = kNoIndex, lastShape = kNoIndex, shapeCount = 0;
  // A root's group (by its name), whose figures are made on the walk (see RootFigures).
  bool root = false;
  // The first of the model's parts of that name, in floor and element order; set once the parts
  // are read.
  mutable const SoilCalcEntry* part = nullptr;
  mutable std::uint32_t figures = kNoIndex;  // its RootFigures in the table
};

// The drawing's groups as one walk of its elements finds them. Tens of thousands of groups: the
// facts lie in one list found through an open table of their names' hashes, their figures in one
// list chained group by group, so that the table is made and given back without an allocation
// per group.
class GroupTable {
 public:
  struct Head;
  // roots: where given, the gathering of the roots of each layer (by number) that has one;
  // onHead, where given, is told each group head as the walk meets it.
  explicit GroupTable(const platform::cad::Document& soil, std::span<ew::SoilLayerRoots::Gathering* const> roots = {},
                      const std::function<void(const Head&)>& onHead = {}) {
    const auto& elements = soil.elementMap();
    facts_.reserve(elements.size() / 3 + 16);
    heads_.reserve(facts_.capacity());
    shapes_.reserve(elements.size());
    slots_.assign(std::bit_ceil(2 * facts_.capacity()), Slot{});
    // The last two groups met: a group's elements mostly come together, or between another's.
    std::array<std::pair<std::string_view, std::uint32_t>, 2> recent{{{{}, kNoIndex}, {{}, kNoIndex}}};
    const auto factsOf = [&](const std::string& name) -> std::uint32_t {
      if (recent[0].second != kNoIndex && recent[0].first == name) return recent[0].second;
      std::swap(recent[0], recent[1]);
      if (recent[0].second == kNoIndex || recent[0].first != name) recent[0] = {name, add(name)};
      return recent[0].second;
    };
    std::uint32_t current = kNoIndex;  // the group of the elements just met
    // A root's group left for the first time: its figures are made while at hand (a group met
    // again later is made again when asked for).
    const auto leave = [this](std::uint32_t g) {
      if (g != kNoIndex && facts_[g].root && facts_[g].figures == kNoIndex) makeFigures(facts_[g]);
    };
    for (const auto& [no, e] : elements) {
      if (e.layer >= 0 && static_cast<std::size_t>(e.layer) < roots.size() && roots[static_cast<std::size_t>(e.layer)])
        roots[static_cast<std::size_t>(e.layer)]->add(e);
      if (e.type == ElementType::Group && !e.heads.empty()) {
        const std::uint32_t g = factsOf(e.heads);
        heads_.push_back({no, &e, g});
        if (facts_[g].head == 0) facts_[g].head = no;
        if (onHead) onHead(heads_.back());
      }
      if (e.group.empty()) continue;
      const std::uint32_t g = factsOf(e.group);
      if (g != current) {
        leave(current);
        current = g;
      }
      GroupFacts& facts = facts_[g];
      if (facts.first == 0) {
        facts.first = no;
        facts.firstIsHead = e.type == ElementType::Group;
      }
      if (facts.figure == nullptr && !model::member::standsForGroup(e.type)) facts.figure = &e;
      if (e.type == ElementType::Line || e.type == ElementType::Arc || e.type == ElementType::Polygon) {
        const auto at = static_cast<std::uint32_t>(shapes_.size());
        shapes_.push_back({&e, kNoIndex});
        (facts.lastShape == kNoIndex ? facts.firstShape : shapes_[facts.lastShape].next) = at;
        facts.lastShape = at;
        ++facts.shapeCount;
      }
    }
    leave(current);
  }
  // Every group head, by number, with its group's facts.
  struct Head {
    platform::cad::ElementNo no = 0;
    const platform::cad::Element* element = nullptr;
    std::uint32_t groupIndex = kNoIndex;
  };
  const std::vector<Head>& heads() const { return heads_; }
  const GroupFacts* group(const Head& head) const { return &facts_[head.groupIndex]; }
  const GroupFacts* of(std::string_view name) const {
    const std::uint32_t i = find(name, hashOf(name));
    return i == kNoIndex ? nullptr : &facts_[i];
  }
  // The figure holding the record of the group a head stands for (as member::recordFigure).
  const platform::cad::Element* recordFigure(const Head& head) const {
    const platform::cad::Element& e = *head.element;
    if (!model::member::standsForGroup(e.type)) return &e;
    const GroupFacts* g = !e.group.empty() ? of(e.group) : group(head);
    return g ? g->figure : nullptr;
  }
  // The group's lines, arcs and polylines in number order, put after what the list holds.
  void appendShapes(const GroupFacts& g, std::vector<const platform::cad::Element*>& out) const {
    for (std::uint32_t i = g.firstShape; i != kNoIndex; i = shapes_[i].next) out.push_back(shapes_[i].element);
  }
  // Each made of all the group's figures (again when more came since), and taken by its one user.
  Polygon takeOutline(const GroupFacts& g) const;
  ShapeChain takeChain(const GroupFacts& g) const;

 private:
  struct Shape {
    const platform::cad::Element* element = nullptr;
    std::uint32_t next = kNoIndex;
  };
  struct Slot {
    std::uint32_t hash = 0;  // the name's hash, cut to 32 bits
    std::uint32_t index = kNoIndex;
  };
  static std::uint32_t hashOf(std::string_view name) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(name));
  }
  std::uint32_t find(std::string_view name, std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      const Slot& slot = slots_[at];
      if (slot.index == kNoIndex) return kNoIndex;
      if (slot.hash == hash && facts_[slot.index].name == name) return slot.index;
    }
  }
  // The group of that name, added when new.
  std::uint32_t add(const std::string& name) {
    const std::uint32_t hash = hashOf(name);
    if (const std::uint32_t i = find(name, hash); i != kNoIndex) return i;
    if (2 * (facts_.size() + 1) > slots_.size()) {
      // Half full: twice the room, every name put again.
      slots_.assign(2 * slots_.size(), Slot{});
      for (std::uint32_t i = 0; i < facts_.size(); ++i) place(hashOf(facts_[i].name), i);
    }
    const auto i = static_cast<std::uint32_t>(facts_.size());
    GroupFacts& g = facts_.emplace_back();
    g.name = name;
    g.root = ew::isSoilRoot(ew::soilKindOfName(name));
    place(hash, i);
    return i;
  }
  void place(std::uint32_t hash, std::uint32_t index) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].index != kNoIndex) at = (at + 1) & mask;
    slots_[at] = {hash, index};
  }
  void makeFigures(const GroupFacts& g) const;
  RootFigures& figuresOf(const GroupFacts& g) const {
    if (g.figures == kNoIndex) {
      g.figures = static_cast<std::uint32_t>(figures_.size());
      figures_.emplace_back();
    }
    return figures_[g.figures];
  }
  // The group's figures in one list (a reused one: read once per root group).
  std::span<const platform::cad::Element* const> shapesOf(const GroupFacts& g) const {
    scratch_.clear();
    appendShapes(g, scratch_);
    return scratch_;
  }

  std::vector<GroupFacts> facts_;
  std::vector<Slot> slots_;
  std::vector<Shape> shapes_;
  std::vector<Head> heads_;
  mutable std::deque<RootFigures> figures_;
  mutable std::vector<const platform::cad::Element*> scratch_;
};

void GroupTable::makeFigures(const GroupFacts& g) const {
  RootFigures& f = figuresOf(g);
  if (f.outlineOf != g.shapeCount) {
    f.outline = ew::soilPartOutline(shapesOf(g));
    f.outlineOf = g.shapeCount;
  }
  if (f.chainOf != g.shapeCount) {
    f.chain = chainShapes(shapesOf(g));
    f.chainOf = g.shapeCount;
  }
}

Polygon GroupTable::takeOutline(const GroupFacts& g) const {
  if (g.figures == kNoIndex || figures_[g.figures].outlineOf != g.shapeCount) return ew::soilPartOutline(shapesOf(g));
  RootFigures& f = figures_[g.figures];
  f.outlineOf = SIZE_MAX;
  return std::move(f.outline);
}

ShapeChain GroupTable::takeChain(const GroupFacts& g) const {
  if (g.figures == kNoIndex || figures_[g.figures].chainOf != g.shapeCount) return chainShapes(shapesOf(g));
  RootFigures& f = figures_[g.figures];
  f.chainOf = SIZE_MAX;
  return std::move(f.chain);
}

// The group's lines, arcs and polylines put on the model's list; a group the walk did not meet
// has none.
SoilShapeRef keepShapes(SoilCalcModel& model, const GroupTable& groups, const GroupFacts* group) {
  SoilShapeRef ref{static_cast<std::uint32_t>(model.shapes.size()), 0, true};
  if (group) {
    groups.appendShapes(*group, model.shapes);
    ref.count = group->shapeCount;
  }
  return ref;
}

// The parts of the first floors' earthwork layers, each read from its head as the walk of the
// drawing meets it (while it is at hand), floor by floor in element order.
class FloorParts {
 public:
  FloorParts(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors)
      : soil_(soil), floorOfLayer_(platform::cad::kLayerCount, -1) {
    model_.soil = &soil;
    const int n = std::min(static_cast<int>(floors.size()), kSoilCalcFloors);
    for (int i = 0; i < n; ++i) {
      if (const auto layer = soil.layerInfo(soilCalcLayerName(i)); layer && floorOfLayer_[static_cast<std::size_t>(layer->number)] < 0)
        floorOfLayer_[static_cast<std::size_t>(layer->number)] = i;
      SoilCalcFloor& floor = model_.floors.emplace_back();
      floor.index = i;
      floor.name = floors[static_cast<std::size_t>(i)].floorName;
      floor.vertName = floors[static_cast<std::size_t>(i)].vertName;
    }
    heads_.assign(static_cast<std::size_t>(n), {});
  }
  // A group head of the drawing, in number order.
  void take(const GroupTable::Head& h) {
    const int layer = h.element->layer;
    if (layer < 0 || layer >= platform::cad::kLayerCount || floorOfLayer_[static_cast<std::size_t>(layer)] < 0) return;
    const platform::cad::Element* e = h.element;
    const int kind = ew::soilKindOfName(e->heads);
    if (kind <= 0) return;  // not an earthwork part or member copy
    const auto floor = static_cast<std::size_t>(floorOfLayer_[static_cast<std::size_t>(layer)]);
    SoilCalcEntry& entry = model_.floors[floor].entries.emplace_back();
    entry.head = h.no;
    entry.group = e->heads;
    entry.kind = kind;
    entry.id = ew::soilIdOfName(entry.group);
    if (ew::isSoilCopyKind(entry.kind)) {
      entry.link = ew::readSoilHeadCopyLink(soil_, h.no, *e);
    } else {
      // Read where it is kept, into a record as default-built; the model keeps its kind's block.
      ew::SoilSpartInf read;
      if (ew::readSoilHeadRecord(soil_, h.no, *e, read))
        entry.record = HeldRecord<SoilPartRecord>(std::make_shared<SoilPartRecord>(std::move(read)));
    }
    heads_[floor].push_back(h);
  }
  // The model of the parts; heads gets each entry's head element, floor by floor.
  SoilCalcModel finish(std::vector<std::vector<GroupTable::Head>>* heads) {
    // The lists grew as the walk met the heads: they keep no more room than they hold.
    for (SoilCalcFloor& floor : model_.floors) floor.entries.shrink_to_fit();
    if (heads) *heads = std::move(heads_);
    return std::move(model_);
  }

 private:
  const platform::cad::Document& soil_;
  std::vector<int> floorOfLayer_;
  SoilCalcModel model_;
  std::vector<std::vector<GroupTable::Head>> heads_;
};

}  // namespace

SoilCalcModel prepareSoilCalculation(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors) {
  FloorParts parts(soil, floors);
  GroupTable(soil, {}, [&parts](const GroupTable::Head& h) { parts.take(h); });
  return parts.finish(nullptr);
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
  const SoilPartRecord& r = *m.root;
  if (m.kind == mm::kFoundation) return r.foot().depth + r.foot().thick.concThk + r.foot().thick.grvThk;
  if (m.kind == mm::kAreaFoundation)
    return r.areaFoot().depth + r.areaFoot().thick.concThk + r.areaFoot().thick.grvThk;
  const model::start::SectionEntry* s = sectionAt(source.data, model::start::kBmList, m.sectionIndex);
  double d = (s ? sizeAt(*s, 1) : 0) - r.beam().depth + r.beam().thick.concThk + r.beam().thick.grvThk;
  if (m.beam->MStrike[2] == 1) d += model::plan_files::leadingNumber(m.beam->strikeThk(2));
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
  // heads: each floor's entries' heads, as FloorParts gives them.
  EntriesByHead(const std::vector<SoilCalcFloor>& floors, const std::vector<std::vector<GroupTable::Head>>& heads,
                const GroupTable& groups)
      : floors_(floors), groups_(groups) {
    for (const SoilCalcFloor& floor : floors)
      for (std::size_t k = 0; k < floor.entries.size(); ++k)
        if (const GroupFacts* g = groups.group(heads[static_cast<std::size_t>(floor.index)][k]); !g->part)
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

// The member's record of its kind decoded from the copy's figure into record, as default-built;
// false when the figure holds no readable record of that kind.
template <class R>
bool readMember(const platform::cad::Element* figure, int kind, R& record) {
  if (figure == nullptr) return false;
  mm::I4 id = 0;
  return mm::decodeFreshSpRecord(std::span<const std::uint8_t>(figure->userArea.bytes()), kind, id, record) == 0;
}

SoilPointFacts pointFacts(const mm::SpPointInf& p) { return {p.PointNo, p.PosX, p.PosY}; }

SoilLineFacts lineFacts(const mm::SpLineInf& l) { return {l.LineKind, l.LineNo, l.PointNo, l.EndX, l.EndY}; }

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
  // Each record is decoded whole and left once its facts are taken.
  bool read = false;
  if (e.kind == mm::kFoundation) {
    mm::SpFoundationInf r;
    if ((read = readMember(figure, e.kind, r))) {
      m.sect = std::move(r.Sect);
      m.crosp1 = crosps.of(r.Point.PointNo);
    }
  } else if (e.kind == mm::kPillar) {
    mm::SpPillarInf r;
    if ((read = readMember(figure, e.kind, r))) {
      m.sect = std::move(r.Sect);
      m.crosp1 = crosps.of(r.Point.PointNo);
      m.pillar.makeNew().Point = pointFacts(r.Point);
    }
  } else if (e.kind == mm::kAreaFoundation) {
    mm::SpAreaFoundationInf r;
    if ((read = readMember(figure, e.kind, r))) {
      m.sect = std::move(r.Sect);
      lineOf(grid, crosps, r.Line, m);
      m.areaFooting.makeNew().Line = lineFacts(r.Line);
    }
  } else if (e.kind == mm::kBeam) {
    mm::SpBeamInf r;
    if ((read = readMember(figure, e.kind, r))) {
      m.sect = std::move(r.Sect);
      lineOf(grid, crosps, r.Line, m);
      SoilBeamFacts& b = m.beam.makeNew();
      b.Line = lineFacts(r.Line);
      b.EndSpType = r.EndSpType;
      b.MStrike = r.MStrike;
      b.MStrikeSide = r.MStrikeSide;
      // The files take a thickening's texts only while it is on.
      for (std::size_t k = 0; k < r.MStrike.size(); ++k)
        if (r.MStrike[k] == 1)
          b.setStrikeTexts(k, std::move(r.MStrikeThk[k]), std::move(r.MStrikeVal1[k]), std::move(r.MStrikeVal2[k]));
    }
  } else if (e.kind == mm::kBaseFloor || e.kind == mm::kFloor) {
    mm::SpFloorInf r;
    if ((read = readMember(figure, e.kind, r))) {
      SoilSlabFacts& slab = m.slab.makeNew();
      slab.SlabType = r.SlabType;
      slab.VtxCount = r.VtxCount;
      slab.Vertex = std::move(r.Vertex);
      slab.Sect = r.Sect;
      slab.GL = r.GL;
      slab.BGL = r.BGL;
      slab.Soil = {r.Soil.ConThick, r.Soil.GrvThick, r.Soil.Over};
      m.sect = std::move(r.Sect);
    }
  } else {
    mm::SpSBPillarInf r;
    if ((read = readMember(figure, e.kind, r))) {
      m.sect = std::move(r.Sect);
      m.crosp1 = crosps.of(r.Point[0].PointNo);
      m.crosp2 = crosps.of(r.Point[1].PointNo);
    }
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
  m.shape = keepShapes(model, groups, groups.group(head));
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
        else if (auto read = ew::getSoilSpartInf(source.soil, rootNo, 0, 0))
          m.root = HeldRecord<SoilPartRecord>(std::make_shared<SoilPartRecord>(std::move(*read)));
      }
      if (m.root) {
        m.hasRoot = true;
        // As the drawing's look-ups by the root's name take it: its first element no head.
        m.rootOfParts = known != nullptr && !knownGroup->firstIsHead;
        m.rootId = e.link->id;
        m.rootGroup = known ? std::move(rootName) : platform::cad::groupNameOf(*source.soil.element(rootNo));
        const SoilMemberEntry& held = m;
        const GroupFacts* g = known ? knownGroup : groups.of(m.rootGroup);
        m.outline = g ? chainOutline(groups.takeChain(*g), held.root->kind) : Polygon();
        m.rootShape = keepShapes(model, groups, g);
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
  // The parts are read as the walk meets their heads.
  FloorParts read(source.soil, source.data.floors);
  const GroupTable groups(source.soil, gatheringOf, [&read](const GroupTable::Head& h) { read.take(h); });
  std::vector<std::vector<GroupTable::Head>> heads;
  model = read.finish(&heads);
  {
    const auto outlineOf = [&groups](const std::string& group) {
      const GroupFacts* g = groups.of(group);
      return g ? groups.takeOutline(*g) : Polygon();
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
      p.shape = p.rootShape = keepShapes(model, groups, groups.group(headOf[k]));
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
