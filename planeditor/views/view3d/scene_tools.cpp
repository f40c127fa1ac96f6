/*
 * Gathers the group names of the members near the outer ends of a plan's grid and auxiliary lines,
 * and defines storey layers and edits outlines on the side. The walk finds a storey's members
 * through its mark layer, collects element numbers intersection by intersection, and only then
 * turns them into group names, where repeats drop out. The plan is only read; layers are written
 * solely to the drawing handed to MakeSpLayers.
 */
#include "planeditor/views/view3d/scene_tools.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/views/view3d/scene_build.h"

namespace planeditor::views::view3d {

namespace mm = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

// Compares byte by byte; the unsigned char parameters keep bytes above 127 from reaching tolower
// as negative values, which is undefined.
bool sameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// The kinds of a storey's layer set in their order, each with its layer base name's kind.
constexpr int kLayerKinds[] = {mm::kFoundation, mm::kAreaFoundation, mm::kPillar, mm::kSBPillar, mm::kWall, mm::kBeam,
                               mm::kFloor, mm::kBaseFloor, mm::kOpenWallSize, mm::kOpenBaseFloor, mm::kOpenFloor,
                               mm::kParapet};

// The storey's mark layer when it holds elements.
std::optional<int> occupiedMarkLayer(const Document& plan, const model::start::FloorInf& floor) {
  const auto layer = plan.layerInfo(floor.floorName + "_mark層");
  // A missing layer and an empty one count alike. The result is an optional so that a layer
  // numbered 0 still counts as found.
  if (!layer || plan.layerElements(layer->number).empty()) return std::nullopt;
  return layer->number;
}

// The figures of every member attached at the intersection on the storey (its mark layer):
// footings, columns, set-back columns, line members, floor and footing slabs. True when a beam,
// wall, parapet or continuous footing is among them.
bool membersAt(const Document& plan, mm::SpProperty& scratch, ElementNo cross, int markLayer,
               std::vector<ElementNo>& out) {
  // Appends to out without clearing it, so one list can serve a whole walk; an element met at
  // several intersections may stand in it repeatedly.
  mm::ConnectSpartList at;
  if (!mm::GetBlnPointSpart(plan, scratch, cross, {markLayer}, at, true)) return false;
  bool line = false;
  for (const auto* list : {&at.FndElm, &at.PlrElm, &at.SBPlrElm, &at.SBPlr2Elm}) out.insert(out.end(), list->begin(), list->end());
  for (const auto* pair : {&at.BmElm, &at.WlElm, &at.AFndElm, &at.ParaElm})
    for (const auto& list : *pair) {
      // Only these paired lists decide the result: columns, footings and slabs are collected but
      // never end the walk.
      line = line || !list.empty();
      out.insert(out.end(), list.begin(), list.end());
    }
  if (const auto c = mm::GetCrospInf(plan, cross)) {
    std::vector<ElementNo> floors, footingSlabs;
    mm::SearchSlabAtPoint(plan, markLayer, c->X, c->Y, floors, footingSlabs, true, true);
    out.insert(out.end(), floors.begin(), floors.end());
    out.insert(out.end(), footingSlabs.begin(), footingSlabs.end());
  }
  return line;
}

}  // namespace

int AddElmGroupNames(const Document& drawing, const std::vector<ElementNo>& elements, std::vector<std::string>& names) {
  int added = 0;
  for (const ElementNo no : elements) {
    const Element* e = drawing.element(no);
    if (e == nullptr || e->group.empty()) continue;
    // Searches the names added by this same call too, so the first spelling met is the one kept.
    if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, e->group); })) continue;
    names.push_back(e->group);
    ++added;
  }
  return added;
}

bool MakeSpLayers(Document& drawing, const std::vector<model::start::FloorInf>& floors) {
  // Runs on across storeys, so the order of kLayerKinds fixes the numbers: storey 1, beam (index
  // 5), variant 2 gives 36 + 15 + 2 = 53, named LAY_BM_PAINT1.
  int number = 0;
  for (std::size_t i = 0; i < floors.size(); ++i)
    for (const int kind : kLayerKinds)
      for (int variant = 0; variant < 3; ++variant)
        if (!drawing.setLayerInfo(number++, GetSpLayerName(kind, variant, static_cast<int>(i)), true, true, true))
          return false;
  return true;
}

bool InsertOutlinePoint(std::vector<Point>& outline, int p, Point q) {
  if (p < 0 || p >= static_cast<int>(outline.size())) return false;
  const Point at = outline[static_cast<std::size_t>(p)];
  // Measured per axis and against point p alone: from (0, 0), a q of (1, 1) is refused and (1.5,
  // 0) goes in. The point after p is not compared.
  if (std::abs(q.x - at.x) <= 1 && std::abs(q.y - at.y) <= 1) return false;
  outline.insert(outline.begin() + p + 1, q);
  return true;
}

std::vector<std::string> CollectEdgeSpGroups(const Document& plan, const model::start::StartData& data,
                                             mm::SpProperty& scratch) {
  // The shown grid and auxiliary lines with their intersections in order along them.
  std::vector<std::vector<ElementNo>> lines;
  for (const char* name : {mm::kGridLineLayer, mm::kAuxLineLayer}) {
    const auto layer = plan.layerInfo(std::string(name));
    if (!layer) continue;
    for (const ElementNo no : plan.layerElements(layer->number)) {
      const Element* e = plan.element(no);
      if (e == nullptr || !e->visible || (e->type != ElementType::Line && e->type != ElementType::Arc)) continue;
      // Read once before the storeys are walked, as the lines are the same for each; a line
      // without intersections is dropped.
      auto crosses = mm::GetCrospOnBline(plan, no);
      if (!crosses.empty()) lines.push_back(std::move(crosses));
    }
  }
  std::vector<std::string> names;
  const auto& floors = data.floors;
  std::size_t above = 0;
  // Written as j + 1 so that an empty storey list does not wrap the unsigned size. With storeys 0
  // to 3 all occupied, 0 to 2 are walked and the layer of 3 is taken whole below.
  for (std::size_t j = 0; j + 1 < floors.size(); ++j) {
    const auto mark = occupiedMarkLayer(plan, floors[j]);
    if (!mark) continue;
    above = j + 1;
    if (!occupiedMarkLayer(plan, floors[above])) break;
    for (const auto& crosses : lines) {
      std::vector<ElementNo> figures;
      // Keeps the full count when nothing ends the walk; every intersection was then visited and
      // the way back is left out. With 6 intersections and a stop at 1, the way back tries 5 down
      // to 2, so none is visited twice.
      std::size_t stop = crosses.size();
      for (std::size_t k = 0; k < crosses.size(); ++k)
        if (membersAt(plan, scratch, crosses[k], *mark, figures)) {
          stop = k;
          break;
        }
      // Back from the far end to the first such intersection from there.
      if (stop < crosses.size())
        for (std::size_t k = crosses.size(); k-- > stop + 1;)
          if (membersAt(plan, scratch, crosses[k], *mark, figures)) break;
      AddElmGroupNames(plan, figures, names);
    }
  }
  if (above < floors.size())
    if (const auto layer = plan.layerInfo(floors[above].floorName + "_mark層"))
      AddElmGroupNames(plan, plan.layerElements(layer->number), names);
  return names;
}

}  // namespace planeditor::views::view3d
