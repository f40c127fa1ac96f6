#include "planeditor/views/view3d/scene_build.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::views::view3d {

namespace cg = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

// Outlines longer than this are no member figure: the build refuses them.
constexpr int kMaxOutlinePoints = 20000;

struct StepRow {
  const char* text;
  std::initializer_list<int> kinds;
};
const StepRow kSteps[kStepCount] = {
    {"...基礎情報生成...", {1}},        {"...柱情報生成...", {5}},         {"...SB柱情報生成...", {6}},
    {"...連続基礎情報生成...", {2}},    {"...梁情報生成...", {7}},         {"...壁情報生成...", {8}},
    {"...パラペット情報生成...", {9}},  {"...床情報生成...", {4}},         {"...礎版情報生成...", {3}},
    {"...開口情報生成...", {11, 12}},   {"...開口情報生成...", {13, 14}},
};

bool samePoint(Point a, Point b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; }

// The arc's eight points from its start to its end angle.
std::vector<Point> arcPoints(const Element& arc) {
  double s = arc.startAngle, e = arc.endAngle;
  if (e < s) e += 360;
  const double step = (e - s) / 7;
  std::vector<Point> out;
  for (int i = 0; i < 8; ++i) out.push_back(cg::angPos(arc.points[0], s + step * i, arc.radius));
  return out;
}

// Where two figures of an outline meet: a crossing as drawn; else, when two of their ends lie
// within 1 of each other, where their extensions meet (or that end, for figures in line).
// A joint already used (the outline's last point) is passed over while another crossing remains.
std::optional<Point> meeting(const Element& a, const Element& b, std::optional<Point> used = std::nullopt,
                             bool fallBack = true) {
  const cg::Crossings c = cg::intersectElements(a, b);
  const auto ea = cg::elementEndPoints(a), eb = cg::elementEndPoints(b);
  if (!ea || !eb) return std::nullopt;
  const Point ends[2][2] = {{ea->first, ea->second}, {eb->first, eb->second}};
  // The nearest pair of ends picks among several crossings.
  double best = 1e300;
  Point near{};
  for (const Point& p : ends[0])
    for (const Point& q : ends[1])
      if (cg::dist(p, q) < best) best = cg::dist(p, q), near = q;
  auto closest = [&](const std::vector<Point>& pts) {
    Point out = pts.front();
    for (const Point& p : pts)
      if (cg::dist(p, near) < cg::dist(out, near)) out = p;
    return out;
  };
  if (!c.drawn.empty()) {
    std::vector<Point> fresh;
    for (const Point& p : c.drawn)
      if (!used || !samePoint(p, *used)) fresh.push_back(p);
    return closest(fresh.empty() ? c.drawn : fresh);
  }
  if (best >= 1 || !fallBack) return std::nullopt;
  if (!c.extended.empty()) return closest(c.extended);
  return near;
}

template <class R>
MemberRecord copyOut(const mm::SpProperty& p) {
  return p.current<R>();
}

}  // namespace

const char* stepText(int step) { return step >= 0 && step < kStepCount ? kSteps[step].text : ""; }

std::optional<int> stepOfKind(int kind) {
  for (int s = 0; s < kStepCount; ++s)
    for (const int k : kSteps[s].kinds)
      if (k == kind) return s;
  return std::nullopt;
}

double textValue(const std::string& text) {
  const double v = model::plan_files::leadingNumber(text);
  return std::isfinite(v) ? v : 0;
}

std::optional<Outline> ChainElmOutline(const std::vector<const Element*>& elements, bool fallBack) {
  const std::size_t m = elements.size();
  if (m == 0) return std::nullopt;
  for (const Element* e : elements)
    if (!e || (e->type != ElementType::Line && e->type != ElementType::Arc) || e->points.size() < (e->type == ElementType::Line ? 2u : 1u))
      return std::nullopt;
  Outline out;
  std::vector<std::size_t> chain{m > 1 && elements[0]->type == ElementType::Arc ? 1u : 0u};
  std::vector<bool> used(m, false);
  used[chain[0]] = true;
  auto appendPoint = [&](Point p, int flag) {
    if (out.count() > 0 && samePoint({out.x.back(), out.y.back()}, p)) return;
    out.push(p.x, p.y, flag);
  };
  while (chain.size() < m) {
    const Element& last = *elements[chain.back()];
    bool joined = false;
    for (std::size_t k = 0; k < m && !joined; ++k) {
      if (used[k]) continue;
      const auto at = meeting(last, *elements[k], out.count() > 0 ? std::optional<Point>(Point{out.x.back(), out.y.back()}) : std::nullopt,
                              fallBack);
      if (!at) continue;
      joined = true;
      used[k] = true;
      chain.push_back(k);
      if (elements[k]->type == ElementType::Arc) {
        std::vector<Point> pts = arcPoints(*elements[k]);
        if (!samePoint(*at, pts.front())) std::reverse(pts.begin(), pts.end());
        for (std::size_t i = 0; i < pts.size(); ++i) out.push(pts[i].x, pts[i].y, i == 3 ? 1 : 0);
      } else {
        appendPoint(*at, 1);
      }
    }
    if (!joined) return std::nullopt;  // open: nothing more meets the last figure
  }
  if (elements[chain.back()]->type == ElementType::Line && chain.size() > 1) {
    if (const auto at = meeting(*elements[chain.front()], *elements[chain.back()], std::nullopt, fallBack)) appendPoint(*at, 0);
  }
  if (out.count() < 3) return std::nullopt;
  out.push(out.x.front(), out.y.front(), 0);
  return out;
}

void OrientOutline(Outline& o) {
  const int n = o.count();
  double sum = 0;
  for (int i = 0; i + 2 < n; ++i) {
    const double ux = o.x[i] - o.x[i + 1], uy = o.y[i] - o.y[i + 1];
    const double vx = o.x[i + 2] - o.x[i + 1], vy = o.y[i + 2] - o.y[i + 1];
    sum += ux * vy - uy * vx;
  }
  if (cg::roundHalfEven(sum) > 0) {
    std::reverse(o.x.begin(), o.x.end());
    std::reverse(o.y.begin(), o.y.end());
  }
}

SpPlaneInf MakeSideFace(const Levels& l, Point a, Point b) {
  SpPlaneInf p;
  p.push({a.x, a.y, l.bottom});
  p.push({b.x, b.y, l.bottom});
  p.push({b.x, b.y, l.top});
  p.push({a.x, a.y, l.top});
  p.push({a.x, a.y, l.bottom});
  return p;
}

SolidBuilder::SolidBuilder(const SceneSource& source, PlaneStore& store, const FrameData& frames)
    : source_(source), store_(store), frames_(frames) {}

double SolidBuilder::GetFloorBaseLevel(int floor) const {
  if (source_.base) return source_.base(floor);
  double sum = 0;
  for (int i = 0; i < floor && i < static_cast<int>(source_.data.floors.size()); ++i) sum += source_.data.floors[i].height;
  return sum;
}

double SolidBuilder::storeyHeight(int floor) const {
  if (source_.height) return source_.height(floor);
  return floor >= 0 && floor < static_cast<int>(source_.data.floors.size()) ? source_.data.floors[floor].height : 0;
}

std::string SolidBuilder::GetSpMarkText(int floor, int kind, const std::string& code, const std::string& symbol) const {
  int idx = -1;
  const bool found = mm::SpListSearch(source_.data, kind, floor, code, symbol, idx);
  const auto list = mm::spSectionList(kind);
  const ms::SectionEntry* e = found && list && idx >= 0 && idx < static_cast<int>(source_.data.sections[*list].size())
                                  ? &source_.data.sections[*list][idx]
                                  : nullptr;
  if ((kind >= mm::kFoundation && kind <= mm::kParapet) || kind == mm::kSleeve) {
    if (!e) throw BuildFault{"断面リストに該当がありません"};
    return e->kindCode + e->mark;
  }
  if (mm::isWallOpening(kind)) return e ? e->mark : "開口";
  return "";
}

const ms::SectionEntry* SolidBuilder::entryOf(const FrameSpInf& f) const {
  const auto list = mm::spSectionList(f.summary.SpKind);
  if (!list || f.listIdx < 0 || f.listIdx >= static_cast<int>(source_.data.sections[*list].size())) return nullptr;
  return &source_.data.sections[*list][f.listIdx];
}

double SolidBuilder::sizeOf(const FrameSpInf& f, std::size_t i) const {
  const ms::SectionEntry* e = entryOf(f);
  if (!e) throw BuildFault{"断面リストに該当がありません"};
  return i < e->sizes.size() ? e->sizes[i] : 0;
}

std::optional<Point> SolidBuilder::crosp(mm::I4 pointId) const {
  // The grid intersections read once: members ask for them by id many times.
  if (!crosps_) {
    crosps_.emplace();
    for (const auto& [no, e] : source_.plan.elementMap())
      if (e.type == ElementType::Point)
        if (const auto c = mm::GetCrospInf(source_.plan, no)) crosps_->emplace(c->PointNo, Point{c->X, c->Y});
  }
  const auto it = crosps_->find(pointId);
  if (it == crosps_->end()) return std::nullopt;
  return it->second;
}

std::string GetSpLayerName(int kind, int variant, int floor) {
  const char* base = "";
  switch (kind) {
    case mm::kFoundation: base = "LAY_FND"; break;
    case mm::kAreaFoundation: base = "LAY_AFND"; break;
    case mm::kBaseFloor: base = "LAY_BFLR"; break;
    case mm::kFloor: base = "LAY_FLR"; break;
    case mm::kPillar: base = "LAY_PLR"; break;
    case mm::kSBPillar: base = "LAY_SBPLR"; break;
    case mm::kBeam: base = "LAY_BM"; break;
    case mm::kWall: base = "LAY_WAL"; break;
    case mm::kParapet: base = "LAY_PARA"; break;
    case mm::kOpenWallSize:
    case mm::kOpenWallFits: base = "LAY_WOPEN"; break;
    case mm::kOpenBaseFloor: base = "LAY_BFOPEN"; break;
    case mm::kOpenFloor: base = "LAY_FOPEN"; break;
    default: break;
  }
  return std::string(base) + (variant == 1 ? "_TEXT" : variant == 2 ? "_PAINT" : "") + std::to_string(floor);
}

std::vector<const Element*> SolidBuilder::figures(const FrameSpInf& f, std::initializer_list<ElementType> types,
                                                  bool visibleOnly) const {
  std::vector<const Element*> out;
  const int floor = f.floor;
  const int elementLayer = source_.earthwork && source_.earthwork->figureLayer ? source_.earthwork->figureLayer(floor)
                           : floor >= 0 && floor < static_cast<int>(source_.data.floors.size())
                               ? source_.data.floors[floor].markLayerNo + 1
                               : -1;
  for (const ElementNo no : source_.plan.groupElements(f.group)) {
    const Element* e = source_.plan.element(no);
    if (!e || std::find(types.begin(), types.end(), e->type) == types.end()) continue;
    if (visibleOnly && !e->visible) continue;
    // Circles stand for round sections only on the storey's element layer (the mark layer
    // holds the member's grid marker).
    if (e->type == ElementType::Circle && e->layer != elementLayer) continue;
    out.push_back(e);
  }
  return out;
}

void SolidBuilder::add(SpPlaneInf plane, const FrameSpInf& f, int listIdx) {
  plane.kind = f.summary.SpKind;
  plane.id = f.summary.SpId;
  plane.listIdx = listIdx;
  plane.floor = f.floor;
  plane.planeNo = store_.PlaneCount(f.floor) + 1;
  SpPlaneInf probe = plane;
  SetPlaneGeometry(probe);
  const Point3& n = probe.normal;
  if (n.x == 0 && n.y == 0 && n.z == 0) {
    ++skippedFaces;
    return;
  }
  if (!store_.AddSpPlane(plane))
    ++skippedFaces;
  else
    ++addedFaces;
}

const FrameSpInf* SolidBuilder::findFrame(int step, int floor, mm::I4 id) const {
  for (const FrameSpInf& f : frames_.lists[step])
    if (f.floor == floor && f.summary.SpId == id) return &f;
  return nullptr;
}

std::int32_t SolidBuilder::FindHostPlane(const SpPlaneInf& plane, int hostKind, mm::I4 hostId) const {
  if (plane.count() == 0) return 0;
  for (const SpPlaneInf& p : store_.GetFloorPlanes(plane.floor)) {
    if (p.id != hostId || p.kind != hostKind) continue;
    if (mm::isSlabKind(hostKind)) {
      bool level = true;
      for (const double z : p.z) level = level && std::abs(z - plane.z[0]) < 1e-6;
      if (level) return p.planeNo;
    } else {
      for (int i = 0; i + 1 < p.count(); ++i) {
        const Point a{p.x[i], p.y[i]}, b{p.x[i + 1], p.y[i + 1]};
        if (samePoint(a, b)) continue;
        int on = 0;
        for (int j = 0; j < plane.count(); ++j) {
          const Point q{plane.x[j], plane.y[j]};
          const auto foot = cg::footOnLine(a, b, q);
          if (foot && (foot->onSegment || cg::segmentDistance(a, b, q) < 1) && samePoint(foot->point, q)) ++on;
        }
        if (on >= 2) return p.planeNo;
      }
    }
  }
  return 0;
}

namespace {

// The thickening flag of the beam face: 1 top (side 3), 2 bottom (side 2).
bool beamFacePlus(const FrameSpInf& f, int face) {
  const auto* b = f.as<mm::SpBeamInf>();
  if (!b) return false;
  return b->MStrike[face == 1 ? 3 : 2] == 1;
}

}  // namespace

void SolidBuilder::MakeSpSolid(const FrameSpInf& f, Outline o, const SolidForm& form) {
  const int n = o.count();
  if (n < 4) throw BuildFault{"外形が閉じていません"};
  if (n > kMaxOutlinePoints) throw BuildFault{"外形の点が多すぎます"};
  o.flags.resize(static_cast<std::size_t>(n), 0);
  const int kind = f.summary.SpKind;
  bool slope = form.slope || form.explicitEnds;
  if (flat(form.levels1) && (!slope || flat(form.levels2))) {
    ++flatSolids;
    return;
  }
  Point e1{}, e2{};
  if (form.explicitEnds) {
    e1 = form.end1, e2 = form.end2;
  } else if (slope) {
    const auto a = crosp(f.summary.PointNo[0]), b = crosp(f.summary.PointNo[1]);
    if (!a || !b) throw BuildFault{"通り芯交点が見つかりません"};
    e1 = *a, e2 = *b;
  }
  // Strictly nearer the second end than the first.
  auto second = [&](double x, double y) { return slope && cg::dist({x, y}, e2) < cg::dist({x, y}, e1); };
  OrientOutline(o);
  const int listIdx = f.listIdx;
  const Levels& l1 = form.levels1;
  const Levels& l2 = form.levels2;
  const bool opening = mm::isWallOpening(kind);
  auto label = [&] { return GetSpMarkText(f.floor, kind, f.summary.KindCode, f.summary.Symbol); };
  const ms::SectionEntry* entry = entryOf(f);
  // A side shows thickening only where its flag is set: a member with none needs no look-up.
  auto flagged = [](const auto& flags) { return std::any_of(flags.begin(), flags.end(), [](mm::I2 v) { return v == 1; }); };
  bool anyThickened = false;
  if (const auto* b = f.as<mm::SpBeamInf>()) anyThickened = flagged(b->MStrike);
  else if (const auto* c = f.as<mm::SpPillarInf>()) anyThickened = flagged(c->Reinf.MStrike);
  else if (const auto* sb = f.as<mm::SpSBPillarInf>()) anyThickened = flagged(sb->Reinf.MStrike);
  else if (const auto* w = f.as<mm::SpWallInf>()) anyThickened = flagged(w->Reinf.MStrike);

  for (int i = 0; i + 1 < n; ++i) {
    const Point a{o.x[i], o.y[i]}, b{o.x[i + 1], o.y[i + 1]};
    SpPlaneInf face = MakeSideFace(l1, a, b);
    if ((kind == mm::kBeam || kind == mm::kWall) && form.strip) {
      face.plusMarker = arcSidePlus(f, a) ? 1 : 0;
    } else if (kind == mm::kPillar || kind == mm::kSBPillar || (source_.earthwork && anyThickened)) {
      const auto side = mm::GetPlusDispInf(source_.plan, scratch_, source_.data, f.floor, f.group, a, b);
      face.plusMarker = side && side->side && textValue(side->thickness) > 0 ? 1 : 0;
    }
    face.label = o.flags[i] == 1 ? label() : " ";
    if (slope)
      for (int j = 0; j < face.count(); ++j)
        if (!(cg::dist({face.x[j], face.y[j]}, e1) < cg::dist({face.x[j], face.y[j]}, e2)))
          face.z[j] = std::abs(face.z[j] - l1.top) < std::abs(face.z[j] - l1.bottom) ? l2.top : l2.bottom;
    if (opening && entry && !entry->sizes.empty() && std::abs(cg::dist(a, b) - entry->sizes[0]) < 1)
      face.linkPlane = FindHostPlane(withFloor(face, f.floor), mm::kWall, form.hostId);
    face.plusSolid = source_.earthwork ? 0 : form.plusSolid;
    add(std::move(face), f, listIdx);
  }
  const std::string capLabel = opening ? std::string(" ") : label();
  if (!form.strip) {
    SpPlaneInf top, bottom;
    for (int j = 0; j < n; ++j) top.push({o.x[j], o.y[j], second(o.x[j], o.y[j]) ? l2.top : l1.top});
    for (int j = n - 1; j >= 0; --j) bottom.push({o.x[j], o.y[j], second(o.x[j], o.y[j]) ? l2.bottom : l1.bottom});
    top.plusMarker = beamFacePlus(f, 1) ? 1 : 0;
    bottom.plusMarker = beamFacePlus(f, 2) ? 1 : 0;
    for (SpPlaneInf* p : {&top, &bottom}) {
      p->label = capLabel;
      p->plusSolid = source_.earthwork ? 0 : form.plusSolid;
      if (kind == mm::kOpenFloor) p->linkPlane = FindHostPlane(withFloor(*p, f.floor), mm::kFloor, form.hostId);
      if (kind == mm::kOpenBaseFloor) p->linkPlane = FindHostPlane(withFloor(*p, f.floor), mm::kBaseFloor, form.hostId);
    }
    add(std::move(top), f, listIdx);
    add(std::move(bottom), f, listIdx);
    return;
  }
  // A band: quads across it, point m against point u - 1, until the two sides meet.
  const int labelAt = static_cast<int>(cg::roundHalfEven(n / 4.0)) - 1;
  for (int m = 0, u = n - 1; m + 1 < u - 2; ++m, --u) {
    SpPlaneInf top, bottom;
    for (const int j : {m, m + 1, u - 2, u - 1, m}) top.push({o.x[j], o.y[j], l1.top});
    for (const int j : {m + 1, m, u - 1, u - 2, m + 1}) bottom.push({o.x[j], o.y[j], l1.bottom});
    top.plusMarker = beamFacePlus(f, 1) ? 1 : 0;
    bottom.plusMarker = beamFacePlus(f, 2) ? 1 : 0;
    const std::string text = !opening && m == labelAt ? label() : std::string(" ");
    for (SpPlaneInf* p : {&top, &bottom}) p->label = text, p->plusSolid = source_.earthwork ? 0 : form.plusSolid;
    add(std::move(top), f, listIdx);
    add(std::move(bottom), f, listIdx);
  }
}

bool SolidBuilder::flat(const Levels& l) { return std::abs(l.top - l.bottom) < 1e-6; }

SpPlaneInf SolidBuilder::withFloor(SpPlaneInf p, int floor) {
  p.floor = floor;
  return p;
}

bool SolidBuilder::arcSidePlus(const FrameSpInf& f, Point at) const {
  const int kind = f.summary.SpKind;
  if (kind != mm::kBeam && kind != mm::kWall) return false;
  const int elementLayer = source_.earthwork && source_.earthwork->figureLayer ? source_.earthwork->figureLayer(f.floor)
                           : f.floor >= 0 && f.floor < static_cast<int>(source_.data.floors.size())
                               ? source_.data.floors[f.floor].markLayerNo + 1
                               : -1;
  std::vector<const Element*> arcs;
  for (const Element* e : figures(f, {ElementType::Arc}))
    if (e->layer == elementLayer) arcs.push_back(e);
  if (arcs.size() != 2) return false;
  const Element* lastRead = arcs[1];
  auto middle = [](const Element* a) {
    double s = a->startAngle, e = a->endAngle;
    if (e < s) e += 360;
    return cg::angPos(a->points[0], s + (e - s) / 2, a->radius);
  };
  const Point m0 = middle(arcs[0]), m1 = middle(arcs[1]);
  const bool swap = std::abs(m0.y - m1.y) < 1 ? m1.x < m0.x : m1.y < m0.y;
  if (swap) std::swap(arcs[0], arcs[1]);
  const double d = cg::dist(lastRead->points[0], at);
  const int side = std::abs(d - arcs[1]->radius) < std::abs(d - arcs[0]->radius) ? 1 : 0;
  if (const auto* b = f.as<mm::SpBeamInf>()) return b->MStrike[side] == 1;
  if (const auto* w = f.as<mm::SpWallInf>()) return w->Reinf.MStrike[side] == 1;
  return false;
}

bool SolidBuilder::build(int step, const FrameSpInf& f) {
  switch (step) {
    case kStepFoundation: return MakeFoundationPlanes(f);
    case kStepPillar: return MakePillarPlanes(f);
    case kStepSBPillar: return MakeSBPillarPlanes(f);
    case kStepAreaFoundation: return MakeAreaFoundationPlanes(f);
    case kStepBeam: return MakeBeamPlanes(f);
    case kStepWall: return MakeWallPlanes(f);
    case kStepParapet: return MakeParapetPlanes(f);
    case kStepFloor:
    case kStepBaseFloor: return MakeSlabPlanes(f);
    case kStepOpenWall: return MakeOpenWallPlanes(f);
    case kStepOpenFlr: return MakeOpenFlrPlanes(f);
    default: return false;
  }
}

std::optional<FrameSpInf> readMemberFrame(const SceneSource& source, const Element& head, mm::SpProperty& scratch,
                                          std::vector<std::string>& skipped) {
  const Document& plan = source.plan;
  // The member's storey: the layer of its label, else of its outline.
  const Element* first = nullptr;
  for (const ElementType type : {ElementType::Text, ElementType::Polygon}) {
    for (const ElementNo no : plan.groupElements(head.heads))
      if (const Element* e = plan.element(no); e && e->type == type) {
        first = e;
        break;
      }
    if (first) break;
  }
  if (!first) return std::nullopt;
  int floor = 0;
  if (const auto layer = plan.layerInfo(first->layer))
    for (std::size_t i = 0; i < source.data.floors.size(); ++i)
      if (layer->name.rfind(source.data.floors[i].floorName + "_", 0) == 0) {
        floor = static_cast<int>(i);
        break;
      }
  FrameSpInf f;
  f.group = head.heads;
  f.floor = floor;
  mm::I4 id = 0;
  auto readAt = [&](ElementNo no) {
    return mm::GetSpartInf(plan, scratch, no, 0, 0, f.summary) && mm::ReadSpUserArea(plan, scratch, no, f.summary.SpKind, id) == 0;
  };
  // Read from the group's own figure: the head of a hosted member (an opening) lies in its
  // host's group and would stand for the host.
  bool read = readAt(first->no);
  // A copy on the earthwork drawing may hold its record in a later figure than its first.
  for (const ElementNo no : read ? std::vector<ElementNo>{} : plan.groupElements(head.heads)) {
    const Element* e = plan.element(no);
    if (e && e->type != ElementType::Group && e->type != ElementType::Fill && !e->userArea.empty() && (read = readAt(no))) break;
  }
  if (!read) {
    skipped.push_back(memberText(source.data, floor, head.heads) + ": 部位情報を読めません");
    return std::nullopt;
  }
  const auto at = stepOfKind(f.summary.SpKind);
  if (!at) return std::nullopt;
  switch (f.summary.SpKind) {
    case mm::kFoundation: f.record = copyOut<mm::SpFoundationInf>(scratch); break;
    case mm::kAreaFoundation: f.record = copyOut<mm::SpAreaFoundationInf>(scratch); break;
    case mm::kBaseFloor:
    case mm::kFloor: f.record = copyOut<mm::SpFloorInf>(scratch); break;
    case mm::kPillar: f.record = copyOut<mm::SpPillarInf>(scratch); break;
    case mm::kSBPillar: f.record = copyOut<mm::SpSBPillarInf>(scratch); break;
    case mm::kBeam: f.record = copyOut<mm::SpBeamInf>(scratch); break;
    case mm::kWall: f.record = copyOut<mm::SpWallInf>(scratch); break;
    case mm::kParapet: f.record = copyOut<mm::SpParapetInf>(scratch); break;
    case mm::kOpenWallSize:
    case mm::kOpenWallFits: f.record = copyOut<mm::SpOpenWallInf>(scratch); break;
    default: f.record = copyOut<mm::SpOpenFlrInf>(scratch); break;
  }
  return f;
}

std::optional<FrameData> CollectFrameData(const SceneSource& source, const std::function<bool(double)>& progress) {
  FrameData out;
  const Document& plan = source.plan;
  std::vector<const Element*> heads;
  for (const auto& [no, e] : plan.elementMap())
    if (e.type == ElementType::Group) heads.push_back(&e);
  const double step = heads.empty() ? 0 : 40.0 / static_cast<double>(heads.size());
  double percent = 0;
  mm::SpProperty scratch;
  for (const Element* head : heads) {
    percent += step;
    if (progress && !progress(percent)) return std::nullopt;
    const std::string& name = head->heads;
    const auto hash = name.find('#');
    if (hash == std::string::npos) {
      out.skipped.push_back(name + ": 部位名に#がありません");
      continue;
    }
    int kind = 0;
    try {
      kind = std::stoi(name.substr(0, hash));
    } catch (const std::exception&) {
      continue;  // not a member group
    }
    if (!stepOfKind(kind)) continue;
    std::optional<FrameSpInf> f = readMemberFrame(source, *head, scratch, out.skipped);
    if (!f) continue;
    out.lists[*stepOfKind(f->summary.SpKind)].push_back(std::move(*f));
  }
  return out;
}

std::string storeyText(const ms::StartData& data, int floor) {
  return floor >= 0 && floor < static_cast<int>(data.floors.size())
             ? data.floors[floor].vertName + "階/" + data.floors[floor].floorName + "G"
             : std::to_string(floor);
}

std::string memberText(const ms::StartData& data, int floor, const std::string& group) {
  const std::string storey = storeyText(data, floor);
  // The placing buttons' captions, by member kind 1 to 14 (stairs have no solid).
  static const char* const kKinds[] = {"独立基礎", "連続基礎", "礎版", "床", "柱", "SB柱", "梁",
                                       "壁", "ﾊﾟﾗﾍﾟｯﾄ", "階段", "壁開口", "壁開口", "礎版開口", "床開口"};
  const auto first = group.find('#');
  const auto second = first == std::string::npos ? std::string::npos : group.find('#', first + 1);
  int kind = 0;
  if (second != std::string::npos && first > 0 && first <= 2 && group.find_first_not_of("0123456789") == first)
    kind = std::stoi(group.substr(0, first));
  if (kind < 1 || kind > 14) return storey + " " + group;
  // The mark as the label shows it: the element letters, then the section's mark; a wall
  // opening's mark alone ("開口" for one given by its size).
  std::string mark;
  if (mm::isWallOpening(kind))
    mark = group.substr(group.rfind('#') + 1);
  else
    for (const char c : group.substr(second + 1))
      if (c != '#') mark += c;
  return storey + " " + kKinds[kind - 1] + (mark.empty() ? "" : " " + mark);
}

namespace {

// The key of a member's section entry as its record holds it.
template <class R>
void sectionKey(const R& r, std::string& code, std::string& symbol) {
  if constexpr (requires { r.Sect; }) {
    code = r.Sect.KindCode;
    symbol = r.Sect.Symbol;
  }
}

}  // namespace

void buildMemberFrame(SolidBuilder& builder, const SceneSource& source, int step, FrameSpInf& f,
                      std::vector<std::string>& skipped) {
  if (step != kStepOpenFlr) {
    std::string code, symbol;
    std::visit([&](const auto& r) { sectionKey(r, code, symbol); }, f.record);
    int idx = -1;
    if (!mm::SpListSearch(source.data, f.summary.SpKind, f.floor, code, symbol, idx)) idx = -1;
    f.listIdx = idx;
  }
  builder.skippedFaces = builder.addedFaces = builder.flatSolids = 0;
  const std::string member = memberText(source.data, f.floor, f.group);
  bool built = false;
  try {
    built = builder.build(step, f);
    if (!built) skipped.push_back(member + ": 図形が見つかりません");
  } catch (const BuildFault& fault) {
    skipped.push_back(member + ": " + fault.why);
  }
  // Nothing drawn of it but solids of no height (a part of no height beside others is no loss).
  if (built && builder.addedFaces == 0 && builder.flatSolids > 0)
    skipped.push_back(member + ": 高さがありません");
  else if (builder.skippedFaces > 0)
    skipped.push_back(member + ": 面積のない面 " + std::to_string(builder.skippedFaces) + " 面を除きました");
}

SceneBuild InitializeFrameData(const SceneSource& source, PlaneStore& store, model::StatusWindow* status) {
  SceneBuild out;
  model::StatusShown shown(status, std::string(), true);
  shown.update(0, std::string(), "...部位情報を収集しています...");
  int shownPercent = 0;
  auto collected = CollectFrameData(source, [&](double p) {
    if (shown.cancelled()) return false;
    if (static_cast<int>(p) != shownPercent) {
      shownPercent = static_cast<int>(p);
      shown.update(shownPercent, std::string(), "...部位情報を収集しています...");
    }
    return true;
  });
  if (!collected) {
    out.cancelled = true;
    return out;
  }
  out.frames = std::move(*collected);
  store.Initialize();
  SolidBuilder builder(source, store, out.frames);
  double percent = 40;
  for (int step = 0; step < kStepCount; ++step) {
    percent += 60.0 / static_cast<double>(kStepCount);
    shown.update(static_cast<int>(percent), std::string(), stepText(step));
    if (shown.cancelled()) {
      out.cancelled = true;
      return out;
    }
    for (FrameSpInf& f : out.frames.lists[step]) buildMemberFrame(builder, source, step, f, out.frames.skipped);
  }
  shown.update(100, std::string(), "...３Ｄ図を表示しています...");
  if (shown.cancelled()) {
    out.cancelled = true;
    return out;
  }
  out.ok = true;
  return out;
}

}  // namespace planeditor::views::view3d
