// The members of the picked line for one storey: its intersections, the lines crossing it,
// the members on or meeting the whole line and the member of each slot of every intersection.
#include <algorithm>
#include <cmath>
#include <set>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/views/elevation/elevation.h"
#include "platform/cad/geom.h"

namespace planeditor::views::elevation {

namespace mm = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;

namespace {

bool contains(const std::vector<ElementNo>& list, ElementNo no) {
  return std::find(list.begin(), list.end(), no) != list.end();
}

// Returns at most the first cap entries. Taking the smaller of cap and the list's size keeps the
// end iterator inside the list: with a cap of 5 and 3 entries, all 3 come back.
std::vector<ElementNo> capped(const std::vector<ElementNo>& list, std::size_t cap) {
  return {list.begin(), list.begin() + static_cast<std::ptrdiff_t>(std::min(cap, list.size()))};
}

}  // namespace

Elevation::Elevation(model::EditorContext& editor, platform::cad::Document& drawing) : e_(editor), d_(drawing) {}

// Gives -1 when curFlr is outside the floor list. SetOnblnSpart and GetBeamLevelAtCrosp both stop
// on a negative layer before they search the plan with it.
int Elevation::markLayer() const {
  const auto& floors = e_.data.floors;
  if (e_.curFlr < 0 || e_.curFlr >= static_cast<int>(floors.size())) return -1;
  return floors[static_cast<std::size_t>(e_.curFlr)].markLayerNo;
}

std::optional<Point> Elevation::crospPoint(ElementNo crosp) const {
  const auto c = mm::GetCrospInf(e_.plan, crosp);
  if (!c) return std::nullopt;
  return Point{c->X, c->Y};
}

// Looks an intersection up by its id, where crospPoint takes the element number. An id of 0 means
// no point and is answered without a search, so a member with an unset end gives an empty result.
std::optional<Point> Elevation::crospPointById(mm::I4 id) const {
  if (id == 0) return std::nullopt;
  const auto c = mm::GetCrospInf(e_.plan, 0, id);
  if (!c) return std::nullopt;
  return Point{c->X, c->Y};
}

// Two lookups have to succeed: the index of the code and symbol for the current storey, then the
// section list of the kind. The index is checked against that list as well, and any failure gives
// null, which the drawing steps take as a reason to leave the member out. The pointer leads into
// e_.data.sections, so it must not be kept across a change to those lists.
const model::start::SectionEntry* Elevation::section(int kind, const std::string& code,
                                                     const std::string& symbol) const {
  int idx = -1;
  if (!mm::SpListSearch(e_.data, kind, e_.curFlr, code, symbol, idx)) return nullptr;
  const auto list = mm::spSectionList(kind);
  if (!list) return nullptr;
  const auto& entries = e_.data.sections[static_cast<std::size_t>(*list)];
  if (idx < 0 || idx >= static_cast<int>(entries.size())) return nullptr;
  return &entries[static_cast<std::size_t>(idx)];
}

// Cached lookup of a group head's main figure and its layer. The cache is emptied on the first
// call after the plan's edit serial has changed, so a returned reference must not be held across
// an edit. A head that fails the lookup is cached too, with its fields at their defaults. The key
// is the head alone, not the kind, so a given head has to be asked for with one and the same kind.
const Elevation::HeadFigure& Elevation::headFigure(ElementNo head, int kind) {
  if (headsSerial_ != e_.plan.editSerial()) {
    heads_.clear();
    headsSerial_ = e_.plan.editSerial();
  }
  const auto found = heads_.find(head);
  if (found != heads_.end()) return found->second;
  HeadFigure f;
  const Element* h = e_.plan.element(head);
  int k = 0;
  mm::I4 id = 0;
  ElementNo main = 0;
  if (h && mm::SplitSpGroupName(e_.plan, h->heads, k, id) && k == kind &&
      mm::SearchSpElmNo(e_.plan, id, kind, main, &e_.spIndex) && main != 0) {
    f.main = main;
    f.layer = e_.plan.element(main)->layer;
  }
  return heads_.emplace(head, f).first->second;
}

// A picked line running 5000 in x and 200 in y gives Up, one running 200 in x and 5000 in y gives
// Right, and equal runs give Up. An arc, a missing element or a line with fewer than two points
// falls back to Right.
mm::SlabRay Elevation::slabRay() const {
  // Across the picked line: along it the ray would meet every member standing on the line.
  const Element* l = e_.plan.element(tDispBln.lBlnElmNo);
  if (!l || l->type != ElementType::Line || l->points.size() < 2) return mm::SlabRay::Right;
  const double dx = std::abs(l->points[1].x - l->points[0].x), dy = std::abs(l->points[1].y - l->points[0].y);
  return dx >= dy ? mm::SlabRay::Up : mm::SlabRay::Right;
}

// Fills the tables of one storey in three passes: the intersections and crossing lines, the
// members of the whole line, then the member of each slot at each intersection. The third pass
// depends on the second, because SearchUseSpart tells a member along the line from a crossing one
// by the whole-line lists. The tables are emptied first, so an early false leaves no members of
// the previous storey behind. exist turns true as soon as one slot is filled; true is also
// returned when none is.
bool Elevation::SetOnblnSpart(ElementNo line, bool& exist) {
  nCrospCnt = 0;
  exist = false;
  tCrossBln.clear();
  tCrospSp.clear();
  tLineSpList = {};
  auto& ops = model::grid::planGridOps(e_);
  const auto info = ops.getBlineInf(line);
  if (!info) return false;
  const auto points = ops.getCrospOnBline(line, true);
  if (!points || points->size() < 2) return false;
  // Intersections beyond kMaxCrosp are dropped here, and the tables below are sized by n, so one
  // index j addresses the same intersection in lCrospNo, dCrospPos, tCrossBln and tCrospSp.
  const int n = std::min(static_cast<int>(points->size()), kMaxCrosp);
  tDispBln = {};
  tDispBln.nBlnType = info->kind;
  tDispBln.lBlnElmNo = line;
  tDispBln.lBlnIdx = info->id;
  tDispBln.cBlnName = info->name;
  tDispBln.nCrospNum = n;
  for (int j = 0; j < n; ++j) tDispBln.lCrospNo.push_back((*points)[static_cast<std::size_t>(j)].point);
  tDispBln.dCrospPos.assign(static_cast<std::size_t>(n), 0);
  nCrospCnt = n;
  tCrossBln.assign(static_cast<std::size_t>(n), {});
  tCrospSp.assign(static_cast<std::size_t>(n), {});
  for (int j = 0; j < n; ++j) {
    const ElementNo crossing = (*points)[static_cast<std::size_t>(j)].crossing;
    // An intersection without a crossing line keeps its default entry in tCrossBln, so the index
    // still matches the other tables.
    if (crossing <= 0) continue;
    if (const auto c = ops.getBlineInf(crossing)) {
      auto& t = tCrossBln[static_cast<std::size_t>(j)];
      t.nBlnType = c->kind;
      t.lBlnIdx = c->id;
      t.cBlnName = c->name;
    }
  }
  // The line and the crossing names are already stored when this fails, so only the members are
  // absent from the tables.
  const int mark = markLayer();
  if (mark < 0) return false;

  // The members of the storey on or meeting the whole line.
  std::set<mm::I4> pointIds;
  for (const ElementNo no : tDispBln.lCrospNo)
    if (const auto c = mm::GetCrospInf(e_.plan, no)) pointIds.insert(c->PointNo);
  for (const int kind : {mm::kFoundation, mm::kPillar, mm::kSBPillar, mm::kBeam, mm::kWall, mm::kAreaFoundation,
                         mm::kParapet}) {
    for (const ElementNo head : e_.spIndex.kindHeads(e_.plan, kind)) {
      const auto& hf = headFigure(head, kind);
      const ElementNo main = hf.main;
      // A member belongs to the storey when its main figure lies on the storey's mark layer or on
      // the layer numbered one higher. The cached layer is tested before GetSpartInf, so members
      // of other storeys cost no read of their data.
      if (main == 0 || (hf.layer != mark && hf.layer != mark + 1)) continue;
      mm::SpartInf s;
      if (!mm::GetSpartInf(e_.plan, e_.spProperty, main, 0, 0, s, &e_.spIndex)) continue;
      const bool p0 = pointIds.count(s.PointNo[0]) != 0, p1 = pointIds.count(s.PointNo[1]) != 0;
      // List 0 takes the members placed on the picked line itself, list 1 those that only share
      // one of its intersections. A member on the line goes to list 0 whatever its end points are,
      // and SearchUseSpart relies on that to keep it out of the crossing slots.
      auto pair = [&](std::array<std::vector<ElementNo>, 2>& lists) {
        if (s.LineKind == info->kind && s.LineNo == info->id) {
          lists[0].push_back(main);
        } else if (p0 || p1) {
          lists[1].push_back(main);
        }
      };
      switch (kind) {
        case mm::kFoundation:
          if (p0) tLineSpList.lFtgNo.push_back(main);
          break;
        case mm::kPillar:
          if (p0) tLineSpList.lPlrNo.push_back(main);
          break;
        case mm::kSBPillar:
          // The first list is filled by the column's first point and the second by its other
          // point, so a column with both points on the line stands in both lists. The choice of a
          // crossing column below asks for one that stands in exactly one of them.
          if (p0) tLineSpList.lSbpNo.push_back(main);
          if (p1) tLineSpList.lSbp2No.push_back(main);
          break;
        case mm::kBeam: pair(tLineSpList.lBmNo); break;
        case mm::kWall: pair(tLineSpList.lWlNo); break;
        case mm::kAreaFoundation: pair(tLineSpList.lCftNo); break;
        case mm::kParapet: pair(tLineSpList.lPptNo); break;
        default: break;
      }
    }
  }
  for (auto* list : {&tLineSpList.lFtgNo, &tLineSpList.lPlrNo, &tLineSpList.lSbpNo, &tLineSpList.lSbp2No}) {
    if (list->size() > kLineListMax) list->resize(kLineListMax);
  }

  // Slabs: their main figures through the ids their mark texts hold.
  auto slabMains = [&](const std::vector<ElementNo>& marks, int kind) {
    std::vector<ElementNo> out;
    for (const ElementNo no : marks) {
      ElementNo main = 0;
      if (mm::SearchSpElmNo(e_.plan, e_.plan.userArea(no).i4(2), kind, main, &e_.spIndex) && main != 0)
        out.push_back(main);
    }
    return out;
  };
  // MakeCrossSection leaves out its two slab steps on the same value of jikuDisp, so the slabs are
  // neither collected nor drawn when it is 1.
  const bool slabs = e_.jikuDisp != 1;
  if (slabs) {
    // The slabs met along the line from its first intersection to its last: a footing slab over
    // any of its bays, not only one holding the line's middle, may fill a span below.
    const auto a = crospPoint(tDispBln.lCrospNo.front());
    const auto b = crospPoint(tDispBln.lCrospNo.back());
    const Element* l = e_.plan.element(line);
    if (a && b && l) {
      const bool arc = l->type == ElementType::Arc;
      // Every storey of the range is collected while one is shown.
      mm::ShapeSearchDrawing mode{&e_.plan, false, {}, {}, true};
      mm::SpOnShapeInf found;
      // The search works through the plan's selection; the user's stays as it was.
      const std::vector<ElementNo> selected = e_.plan.selectElements();
      const bool searched =
          mm::SearchSpartOnShape(mode, e_.plan, e_.spProperty, e_.data, e_.curFlr, arc ? 4 : 2,
                                 arc ? l->points[0] : Point{}, *a, *b, found, 0, 0);
      // The selection is put back before the result is tested, so a failed search restores it as
      // well.
      e_.plan.clearSelect();
      for (const ElementNo no : selected) e_.plan.addSelect(no);
      auto mains = [&](const std::vector<mm::I4>& ids, int kind) {
        std::vector<ElementNo> out;
        for (const mm::I4 id : ids) {
          ElementNo main = 0;
          if (mm::SearchSpElmNo(e_.plan, id, kind, main, &e_.spIndex) && main != 0) out.push_back(main);
        }
        return out;
      };
      if (searched) {
        tLineSpList.lFlrNo = mains(found.FlrId, mm::kFloor);
        tLineSpList.lBslNo = mains(found.BflrId, mm::kBaseFloor);
      }
    }
  }

  // The slabs found at the current intersection. Each bay hands the result for its far end on to
  // the next bay, so that point is not searched a second time.
  std::vector<ElementNo> flrAtJ, bflrAtJ;
  for (int j = 0; j < nCrospCnt; ++j) {
    auto& c = tCrospSp[static_cast<std::size_t>(j)];
    auto put = [&](int slot, ElementNo no) {
      if (no == 0) return;
      c.bSpSet[static_cast<std::size_t>(slot)] = true;
      c.lSpElmNo[static_cast<std::size_t>(slot)] = no;
      const Element* e = e_.plan.element(no);
      c.cSpGroup[static_cast<std::size_t>(slot)] = e ? e->group : std::string();
      exist = true;
    };
    auto clear = [&](int slot) {
      c.bSpSet[static_cast<std::size_t>(slot)] = false;
      c.lSpElmNo[static_cast<std::size_t>(slot)] = 0;
      c.cSpGroup[static_cast<std::size_t>(slot)].clear();
    };
    // Fills the slot only when the search both succeeds and names a member, and returns that
    // member or 0. A slot filled earlier keeps its member when nothing is chosen now, which lets a
    // second list serve as a fallback.
    auto choose = [&](int slot, const std::vector<ElementNo>& candidates) {
      ElementNo chosen = 0;
      if (SearchUseSpart(j, slot, candidates, chosen) && chosen != 0) put(slot, chosen);
      return chosen;
    };
    auto set = [&](int slot) { return c.bSpSet[static_cast<std::size_t>(slot)]; };

    mm::ConnectSpartList p;
    if (!mm::GetBlnPointSpart(e_.plan, e_.spProperty, tDispBln.lCrospNo[static_cast<std::size_t>(j)], {mark}, p,
                              true))
      continue;
    // The point search gives the figures found at the point; the member's main figure stands for
    // it, as in the lists of the whole line.
    auto cap = [&](const std::vector<ElementNo>& l) {
      std::vector<ElementNo> out;
      for (const ElementNo no : capped(l, kPointListMax)) {
        const Element* e = e_.plan.element(no);
        int kind = 0;
        mm::I4 id = 0;
        ElementNo main = 0;
        if (e && mm::SplitSpGroupName(e_.plan, e->group, kind, id) &&
            mm::SearchSpElmNo(e_.plan, id, kind, main, &e_.spIndex) && main != 0)
          out.push_back(main);
      }
      return out;
    };

    if (slabs && j + 1 < nCrospCnt) {
      const auto a = crospPoint(tDispBln.lCrospNo[static_cast<std::size_t>(j)]);
      const auto b = crospPoint(tDispBln.lCrospNo[static_cast<std::size_t>(j + 1)]);
      if (a && b) {
        if (j == 0) mm::SearchSlabAtPoint(e_.plan, mark, a->x, a->y, flrAtJ, bflrAtJ, true, true, slabRay());
        std::vector<ElementNo> flrNext, bflrNext;
        mm::SearchSlabAtPoint(e_.plan, mark, b->x, b->y, flrNext, bflrNext, true, true, slabRay());
        // A slab fills the bay only when it is found at both ends. With slabs 7 and 9 at this
        // point and 7 and 12 at the next, only 7 remains a candidate.
        std::vector<ElementNo> flrBoth, bflrBoth;
        for (const ElementNo no : flrAtJ)
          if (contains(flrNext, no)) flrBoth.push_back(no);
        for (const ElementNo no : bflrAtJ)
          if (contains(bflrNext, no)) bflrBoth.push_back(no);
        choose(kSlotFloor, slabMains(flrBoth, mm::kFloor));
        choose(kSlotBaseFloor, slabMains(bflrBoth, mm::kBaseFloor));
        flrAtJ = std::move(flrNext);
        bflrAtJ = std::move(bflrNext);
      }
    }
    if (const auto f = cap(p.FndElm); !f.empty()) put(kSlotFoundation, f.front());
    if (const auto c0 = cap(p.PlrElm); !c0.empty()) put(kSlotPillar, c0.front());
    choose(kSlotSBAlong, cap(p.SBPlrElm));
    choose(kSlotSBCross, cap(p.SBPlrElm));
    // The columns of the second list are tried only when the first gave no crossing column, so
    // they cannot replace one already chosen.
    if (!set(kSlotSBCross)) choose(kSlotSBCross, cap(p.SBPlr2Elm));

    const auto afEnds = cap(p.AFndElm[0]);
    if (choose(kSlotAreaFndAlong, afEnds) != 0 && afEnds.size() > 1) {
      ElementNo other = 0;
      if (SearchUseSpart(j, kSlotAreaFndCross, afEnds, other) && other != 0) {
        const ElementNo first = c.lSpElmNo[kSlotAreaFndAlong];
        // Two continuous footings end here, and the one chosen first may itself be the crossing
        // one. Its direction decides: if it runs with the line it keeps the along slot and the
        // other takes the crossing slot, otherwise the two change places.
        if (IsParallelToBline(line, first)) {
          put(kSlotAreaFndCross, other);
        } else {
          clear(kSlotAreaFndAlong);
          put(kSlotAreaFndAlong, other);
          put(kSlotAreaFndCross, first);
        }
      }
    }
    // a footing through the point is the crossing one shown, over one that only ends there
    choose(kSlotAreaFndCross, cap(p.AFndElm[1]));
    if (!set(kSlotBeamAlong) && !set(kSlotAreaFndCross)) choose(kSlotAreaFndCross, afEnds);

    // A crossing member is looked for among those ending at the point only while nothing of the
    // line's own beams stands there.
    struct Pair {
      int along, cross;
      const std::array<std::vector<ElementNo>, 2>* lists;
    };
    // Beams have to come first: the wall and parapet rounds test kSlotBeamAlong, which the beam
    // round has just settled for this intersection.
    for (const Pair pr : {Pair{kSlotBeamAlong, kSlotBeamCross, &p.BmElm}, Pair{kSlotWallAlong, kSlotWallCross, &p.WlElm},
                          Pair{kSlotParapetAlong, kSlotParapetCross, &p.ParaElm}}) {
      choose(pr.along, cap((*pr.lists)[0]));
      choose(pr.cross, cap((*pr.lists)[1]));
      if (!set(kSlotBeamAlong) && !set(pr.cross)) choose(pr.cross, cap((*pr.lists)[0]));
    }
  }
  return true;
}

// Picks one candidate for a slot of intersection j. True with chosen still 0 means that no
// candidate fits; false means an unknown slot or a floor without candidates, so callers test both
// values. It reads the slots of the intersections before j, which is why SetOnblnSpart must work
// through them in rising order.
bool Elevation::SearchUseSpart(int j, int slot, const std::vector<ElementNo>& candidates, ElementNo& chosen) {
  chosen = 0;
  auto usedEarlier = [&](int s, ElementNo no) {
    for (int k = 0; k < j && k < nCrospCnt; ++k)
      if (tCrospSp[static_cast<std::size_t>(k)].lSpElmNo[static_cast<std::size_t>(s)] == no) return true;
    return false;
  };
  auto firstList = [&](int s) -> const std::vector<ElementNo>& {
    switch (s) {
      case kSlotAreaFndAlong:
      case kSlotAreaFndCross: return tLineSpList.lCftNo[0];
      case kSlotBeamAlong:
      case kSlotBeamCross: return tLineSpList.lBmNo[0];
      case kSlotWallAlong:
      case kSlotWallCross: return tLineSpList.lWlNo[0];
      default: return tLineSpList.lPptNo[0];
    }
  };
  switch (slot) {
    // Among several floors in a bay the one with the smallest outline wins, so a small slab inside
    // a large one is shown: of areas 40 and 12 the second is taken. Equal areas keep the first
    // candidate.
    case kSlotFloor: {
      if (candidates.empty()) return false;
      double best = 0;
      for (const ElementNo no : candidates) {
        const double a = GetSpOutlineArea(no);
        if (chosen == 0 || a < best) chosen = no, best = a;
      }
      return true;
    }
    // A base slab is accepted if it was shown at an earlier intersection or was met by the search
    // along the whole line.
    case kSlotBaseFloor:
      for (const ElementNo no : candidates)
        if (usedEarlier(kSlotBaseFloor, no) || contains(tLineSpList.lBslNo, no)) return chosen = no, true;
      return true;
    case kSlotSBAlong:
    case kSlotSBCross:
      for (const ElementNo no : candidates) {
        mm::SpartInf s;
        if (!mm::GetSpartInf(e_.plan, e_.spProperty, no, 0, 0, s, &e_.spIndex)) continue;
        // Counts how many of the column's points are intersections of the picked line. With both
        // on it the column leans along the line; with fewer it can only be a crossing one.
        int onLine = 0;
        for (const mm::I4 id : s.PointNo) {
          const auto c = id != 0 ? mm::GetCrospInf(e_.plan, 0, id) : std::nullopt;
          if (c && contains(tDispBln.lCrospNo, c->ElmNo)) ++onLine;
        }
        if (usedEarlier(kSlotSBAlong, no)) continue;
        if (slot == kSlotSBAlong && onLine == 2) return chosen = no, true;
        if (slot == kSlotSBCross && onLine < 2 &&
            contains(tLineSpList.lSbpNo, no) != contains(tLineSpList.lSbp2No, no))
          return chosen = no, true;
      }
      return true;
    case kSlotAreaFndAlong:
    case kSlotBeamAlong:
    case kSlotWallAlong:
    case kSlotParapetAlong:
      for (const ElementNo no : candidates) {
        if (!contains(firstList(slot), no)) continue;
        // A member already shown is passed over, except at the last intersection. With three
        // intersections, a beam between the second and the third is taken at the second and again
        // at the third; DrawBeam then recognises the repeat and does not draw it twice.
        if (usedEarlier(slot, no) && j + 1 != nCrospCnt) continue;
        return chosen = no, true;
      }
      return true;
    case kSlotAreaFndCross:
    case kSlotBeamCross:
    case kSlotWallCross:
    case kSlotParapetCross:
      for (const ElementNo no : candidates) {
        // slot - 1 is the along slot of the same kind, so the slot numbers must keep every
        // crossing slot directly after its along slot. A member that runs on the line, or was
        // shown along it earlier, is not offered as a crossing one.
        if (contains(firstList(slot), no) || usedEarlier(slot - 1, no)) continue;
        return chosen = no, true;
      }
      return true;
    default: return false;
  }
}

// Prefers the loop formed by the group's lines and arcs and falls back to its first polygon with
// at least three points. A group with neither, or an element without a group, gives 0.
double Elevation::GetSpOutlineArea(ElementNo element) const {
  const Element* e = e_.plan.element(element);
  if (!e || e->group.empty()) return 0;
  std::vector<ElementNo> edges;
  const Element* poly = nullptr;
  for (const ElementNo no : e_.plan.groupElements(e->group)) {
    const Element* g = e_.plan.element(no);
    if (g->type == ElementType::Line || g->type == ElementType::Arc) edges.push_back(no);
    if (!poly && g->type == ElementType::Polygon && g->points.size() >= 3) poly = g;
  }
  if (!edges.empty())
    if (const auto loop = e_.plan.outlineOf(edges, 1)) return geom::polyArea(*loop);
  return poly ? geom::polyArea(poly->points) : 0;
}

// Compares the picked line with the straight line between the member's two end intersections. An
// arc as the picked line, or an end that cannot be found, gives false, so the caller then treats
// the member as crossing.
bool Elevation::IsParallelToBline(ElementNo line, ElementNo member) {
  const Element* l = e_.plan.element(line);
  if (!l || l->type != ElementType::Line || l->points.size() < 2) return false;
  mm::SpartInf s;
  if (!mm::GetSpartInf(e_.plan, e_.spProperty, member, 0, 0, s, &e_.spIndex)) return false;
  const auto a = crospPointById(s.PointNo[0]), b = crospPointById(s.PointNo[1]);
  if (!a || !b) return false;
  // Directions compared with their sense ignored, so 179.5 and 0.5 count as one direction.
  return geom::foldedAngleDifference(geom::getVectAngle(l->points[0], l->points[1]), geom::getVectAngle(*a, *b)) < 1;
}

}  // namespace planeditor::views::elevation
