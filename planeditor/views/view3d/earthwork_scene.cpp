#include "planeditor/views/view3d/earthwork_scene.h"

#include <algorithm>
#include <cmath>

#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/views/view3d/handover.h"

namespace planeditor::views::view3d {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr const char* kSoilLayerSuffix = "_soil層";

std::string soilLayerOf(int floor) { return std::to_string(floor + 1) + kSoilLayerSuffix; }

// The first element of the group that tells its floor and holds its record: a text, else a
// polygon or a line.
const Element* firstFigure(const Document& d, const std::string& group) {
  const Element* figure = nullptr;
  for (const ElementNo no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e) continue;
    if (e->type == ElementType::Text) return e;
    if (!figure && (e->type == ElementType::Polygon || e->type == ElementType::Line)) figure = e;
  }
  return figure;
}

// A root as the earthwork names it to the user: its storey and the kind its part choice names,
// as the excavation it is ("F階/1G 基礎大梁根切り"); a part of another kind by its group.
std::string partText(const ms::StartData& data, const SoilSceneInf& part) {
  std::string kind = part.group;
  if (part.part.kind == ew::kSoilFootRoot) kind = "独立基礎根切り";
  if (part.part.kind == ew::kSoilGirderRoot) kind = "基礎大梁根切り";
  if (part.part.kind == ew::kSoilSmallBeamRoot) kind = "基礎小梁根切り";
  return storeyText(data, part.floor) + " " + kind;
}

// Whether the face has an area: a wall of some height over an edge of some length, or a cap
// whose outline encloses some area.
bool hasArea(const SpPlaneInf& p) {
  double ax = 0, ay = 0, az = 0;
  const int n = p.count();
  for (int i = 0; i + 1 < n; ++i) {
    ax += p.y[i] * p.z[i + 1] - p.z[i] * p.y[i + 1];
    ay += p.z[i] * p.x[i + 1] - p.x[i] * p.z[i + 1];
    az += p.x[i] * p.y[i + 1] - p.y[i] * p.x[i + 1];
  }
  return std::abs(ax) + std::abs(ay) + std::abs(az) > 1e-6;
}

// Adds the plane with the template's fields. A face of no area (a wall of no height, the flat
// ground block's walls) draws nothing and is left out quietly; one the store refuses is counted.
bool addPlane(PlaneStore& store, const SpPlaneInf& like, SpPlaneInf p, int& skippedFaces) {
  p.kind = like.kind;
  p.id = like.id;
  p.listIdx = like.listIdx;
  p.floor = like.floor;
  p.colour = like.colour;
  p.label = " ";
  p.planeNo = store.PlaneCount(p.floor) + 1;
  if (!hasArea(p)) return false;
  if (!store.AddSpPlane(p)) {
    ++skippedFaces;
    return false;
  }
  return true;
}

// The colour the part is painted in on the earthwork drawing, as the view takes it
// (0x00BBGGRR): its fill's, else its record's 色設定 value; both hold 0xRRGGBB.
std::uint32_t partColour(const Document& soil, const std::string& group, ew::I4 recordColour) {
  for (const ElementNo no : soil.groupElements(group))
    if (const Element* e = soil.element(no); e && e->type == ElementType::Fill && e->tag == ew::kSoilFillTag && e->fillRgb >= 0)
      return toViewColour(static_cast<std::uint32_t>(e->fillRgb));
  return toViewColour(static_cast<std::uint32_t>(recordColour) & 0xFFFFFF);
}

Outline closedOutline(const std::vector<Point>& pts) {
  Outline o;
  for (const Point& p : pts) o.push(p.x, p.y, 0);
  if (o.count() > 0 && (o.x.front() != o.x.back() || o.y.front() != o.y.back())) o.push(o.x.front(), o.y.front(), 0);
  return o;
}

}  // namespace

std::optional<int> GetFlrIdxByLayer(const ms::StartData& data, const std::string& layerName) {
  const auto suffix = layerName.rfind(kSoilLayerSuffix);
  if (suffix != std::string::npos && suffix + std::string(kSoilLayerSuffix).size() == layerName.size()) {
    try {
      std::size_t used = 0;
      const int n = std::stoi(layerName.substr(0, suffix), &used);
      if (used == suffix && n >= 1) return n - 1;
    } catch (const std::exception&) {
    }
  }
  for (std::size_t i = 0; i < data.floors.size(); ++i) {
    const std::string& name = data.floors[i].floorName;
    if (layerName == name || layerName.rfind(name + "_", 0) == 0) return static_cast<int>(i);
  }
  return std::nullopt;
}

SoilFrameData CollectSoilFrameData(const SoilSceneSource& source, std::vector<std::string>& skipped) {
  SoilFrameData out;
  const Document& soil = source.soil;
  const SceneSource members{soil, source.data, {}, {}};
  mm::SpProperty scratch;
  for (const auto& [no, head] : soil.elementMap()) {
    if (head.type != ElementType::Group) continue;
    const Element* first = firstFigure(soil, head.heads);
    if (!first) continue;
    const auto layer = soil.layerInfo(first->layer);
    const auto floor = layer ? GetFlrIdxByLayer(source.data, layer->name) : std::nullopt;
    if (!floor || *floor != source.floor) continue;
    const int named = ew::soilKindOfName(head.heads);
    // Member copies keep their plan kind in their name and their plan record in their figures;
    // of their earthwork record only a footing's link to its root is needed.
    if (ew::isSoilCopyKind(named) && stepOfKind(named)) {
      std::optional<ew::SoilCopyLink> link;
      if (named == mm::kFoundation && !(link = ew::readSoilHeadCopyLink(soil, no, head))) {
        skipped.push_back(memberText(source.data, *floor, head.heads) + ": 部位情報を読めません");
        continue;
      }
      std::vector<std::string> unread;
      auto frame = readMemberFrame(members, head, scratch, unread);
      if (!frame) {
        if (!unread.empty()) skipped.push_back(memberText(source.data, *floor, head.heads) + ": 部位情報を読めません");
        continue;
      }
      frame->floor = *floor;
      if (link) out.memberLinks[head.heads] = *link;
      out.members.lists[static_cast<std::size_t>(*stepOfKind(frame->summary.SpKind))].push_back(std::move(*frame));
      continue;
    }
    auto part = ew::readSoilUserArea(soil, first->no);
    if (!part) {
      if (stepOfKind(named)) skipped.push_back(memberText(source.data, *floor, head.heads) + ": 部位情報を読めません");
      continue;
    }
    const int kind = part->kind;
    if (kind >= kSoilTableFirst && kind < kSoilTableFirst + kSoilTableCount)
      out.parts[static_cast<std::size_t>(kind - kSoilTableFirst)].push_back({head.heads, *floor, std::move(*part)});
  }
  return out;
}

void MakeExcavationPrism(PlaneStore& store, const SpPlaneInf& like, Outline o, const Levels& levels, int& skippedFaces) {
  OrientOutline(o);
  const int n = o.count();
  for (int i = 0; i + 1 < n; ++i) {
    const Point a{o.x[i], o.y[i]}, b{o.x[i + 1], o.y[i + 1]};
    addPlane(store, like, MakeSideFace(levels, a, b), skippedFaces);
    addPlane(store, like, MakeSideFace(levels, b, a), skippedFaces);
  }
  SpPlaneInf bottom, under;
  for (int j = 0; j < n; ++j) bottom.push({o.x[j], o.y[j], levels.bottom});
  for (int j = n - 1; j >= 0; --j) under.push({o.x[j], o.y[j], levels.bottom});
  addPlane(store, like, std::move(bottom), skippedFaces);
  addPlane(store, like, std::move(under), skippedFaces);
}

bool MakeGroundBlock(PlaneStore& store, const Document& soil, const Levels& levels) {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (const auto layer = soil.layerInfo(model::kGridLayer))
    for (const ElementNo no : soil.layerElements(layer->number))
      if (const Element* e = soil.element(no); e && e->type == ElementType::Line)
        for (const Point& p : e->points)
          x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  if (!(x1 - x0 > 0 && y1 - y0 > 0)) return false;  // no grid to stand on
  Outline o = closedOutline({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
  OrientOutline(o);
  SpPlaneInf like;
  like.kind = kGroundKind;
  like.id = 0;
  like.listIdx = 0;
  like.floor = kGroundStorey;
  like.colour = kGroundColour;
  int skipped = 0;
  // The block is seen from inside, like its caps: each wall runs along its top edge first, so it
  // faces in and the near walls drop out of the picture, leaving the pits in view.
  const Levels topFirst{levels.top, levels.bottom};
  for (int i = 0; i + 1 < o.count(); ++i)
    addPlane(store, like, MakeSideFace(topFirst, {o.x[i], o.y[i]}, {o.x[i + 1], o.y[i + 1]}), skipped);
  SpPlaneInf bottom, top;
  for (int j = 0; j < o.count(); ++j) bottom.push({o.x[j], o.y[j], levels.bottom});
  for (int j = o.count() - 1; j >= 0; --j) top.push({o.x[j], o.y[j], levels.top});
  addPlane(store, like, std::move(bottom), skipped);
  addPlane(store, like, std::move(top), skipped);
  return true;
}

SoilSceneBuild InitializeSoilFrameData(const SoilSceneSource& source, PlaneStore& store) {
  SoilSceneBuild out;
  store.Initialize();
  out.frames = CollectSoilFrameData(source, out.skipped);
  const Document& soil = source.soil;
  const ms::StartData& data = source.data;

  EarthworkForm form;
  form.gl = source.gl;
  form.lowest = source.gl;
  form.soilHeight = [&data](int floor) {
    if (floor >= 0 && floor < static_cast<int>(data.soilFloors.size())) return data.soilFloors[floor].height;
    return floor >= 0 && floor < static_cast<int>(data.floors.size()) ? data.floors[floor].height : 0.0;
  };
  // The footing roots of the floor by id (a footing's root is on its floor; others are looked up).
  std::map<ew::I4, double> rootDepths;
  for (const SoilSceneInf& r : out.frames.table(ew::kSoilFootRoot)) rootDepths.emplace(r.part.id, r.part.foot.depth);
  // A footing copy is tied when its record names the footing root made from it and that root is
  // on the drawing; the earthwork model's "none" is a link flag of 0 and a linked id of 0.
  form.tiedBottom = [&](const FrameSpInf& footing) -> std::optional<double> {
    const auto it = out.frames.memberLinks.find(footing.group);
    if (it == out.frames.memberLinks.end()) return std::nullopt;
    const ew::SoilCopyLink& p = it->second;
    if (p.flag != 1 || p.id <= 0) return std::nullopt;
    if (const auto found = rootDepths.find(p.id); found != rootDepths.end()) return source.gl - found->second;
    const auto root = ew::getSoilSpartInf(soil, 0, p.id, ew::kSoilFootRoot);
    if (!root || root->kind != ew::kSoilFootRoot) return std::nullopt;
    return source.gl - root->foot.depth;
  };
  form.figureLayer = [&soil, &data](int floor) {
    auto layer = soil.layerInfo(soilLayerOf(floor));
    if (!layer && floor >= 0 && floor < static_cast<int>(data.floors.size()))
      layer = soil.layerInfo(data.floors[static_cast<std::size_t>(floor)].floorName + "_element層");
    return layer ? layer->number : -1;
  };
  const SceneSource members{soil, data, {}, {}, &form};
  SolidBuilder builder(members, store, out.frames.members);
  for (const int step : {kStepFoundation, kStepPillar, kStepSBPillar, kStepAreaFoundation, kStepBeam, kStepFloor})
    for (FrameSpInf& f : out.frames.members.lists[static_cast<std::size_t>(step)])
      buildMemberFrame(builder, members, step, f, out.skipped);

  auto noteFaces = [&](const SoilSceneInf& r, int faces) {
    if (faces > 0)
      out.skipped.push_back(partText(data, r) + ": 表示できない面 " + std::to_string(faces) + " 面を除きました");
  };
  // Footing roots: the group's one polygon, on storey 0.
  for (const SoilSceneInf& r : out.frames.table(ew::kSoilFootRoot)) {
    std::vector<const Element*> polys;
    for (const ElementNo no : soil.groupElements(r.group))
      if (const Element* e = soil.element(no); e && e->type == ElementType::Polygon) polys.push_back(e);
    if (polys.size() != 1) continue;
    const Levels levels{source.gl - r.part.foot.depth, source.gl};
    form.lowest = std::min(form.lowest, levels.bottom);
    SpPlaneInf like;
    like.kind = r.part.kind, like.id = r.part.id, like.listIdx = 0, like.floor = 0;
    like.colour = partColour(soil, r.group, r.part.foot.fillColor);
    int faces = 0;
    MakeExcavationPrism(store, like, closedOutline(polys[0]->points), levels, faces);
    noteFaces(r, faces);
  }
  // The depth of each beam of the floor by id, from the section entry its build found.
  std::map<mm::I4, double> beamDepths;
  for (const FrameSpInf& b : out.frames.members.lists[kStepBeam]) {
    const auto list = mm::spSectionList(b.summary.SpKind);
    if (b.floor != source.floor || !list || b.listIdx < 0 || b.listIdx >= static_cast<int>(data.sections[*list].size())) continue;
    const auto& sizes = data.sections[*list][static_cast<std::size_t>(b.listIdx)].sizes;
    beamDepths.emplace(b.summary.SpId, sizes.size() > 1 ? sizes[1] : 0);
  }
  // FG and FB roots: their shown lines and arcs chained where they meet, on their own storey. The
  // record keeps the beam's top less GL; the pit goes down to the beam's bottom.
  for (const int kind : {ew::kSoilGirderRoot, ew::kSoilSmallBeamRoot})
    for (const SoilSceneInf& r : out.frames.table(kind)) {
      std::vector<const Element*> kept;
      for (const ElementNo no : soil.groupElements(r.group))
        if (const Element* e = soil.element(no); e && (e->type == ElementType::Line || e->type == ElementType::Arc) && e->visible)
          kept.push_back(e);
      const auto outline = ChainElmOutline(kept, false);
      if (!outline) {
        out.skipped.push_back(partText(data, r) + ": 外形が閉じていません");
        continue;
      }
      const auto beam = beamDepths.find(r.part.memberId);
      const double beamDepth = r.part.memberId > 0 && beam != beamDepths.end() ? beam->second : 0;
      const Levels levels{source.gl + r.part.beam.depth - beamDepth, source.gl};
      form.lowest = std::min(form.lowest, levels.bottom);
      SpPlaneInf like;
      like.kind = r.part.kind, like.id = r.part.id, like.listIdx = 0, like.floor = r.floor;
      like.colour = partColour(soil, r.group, r.part.beam.fillColor);
      int faces = 0;
      MakeExcavationPrism(store, like, *outline, levels, faces);
      noteFaces(r, faces);
    }
  out.lowest = form.lowest;
  out.groundBlock = MakeGroundBlock(store, soil, {form.lowest, source.gl});
  return out;
}

}  // namespace planeditor::views::view3d
