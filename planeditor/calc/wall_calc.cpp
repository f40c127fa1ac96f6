/*
 * Turns completed wall entries into the tab-ended lines of the wall result, with a line for each
 * opening after its wall's. The run method hands walkKind three steps: completeWall fills in the
 * neighbours and slabs of an entry, wallLine writes the wall, and openingLine writes its openings.
 * wallLine relies on the indices completeWall stored, so an entry must be completed first. It
 * settles the levels, then the members above, below and at the ends, then length and formwork, and
 * last adds the fields, whose order is the file format. The lookup helper remembers the connection
 * settings of the last wall it read, so the order of lookups affects two id fields near the end of
 * the line.
 */
#include "planeditor/calc/wall_calc.h"

#include "planeditor/calc/span_slabs.h"

#include <algorithm>
#include <array>
#include <vector>

#include "planeditor/calc/beam_supports.h"
#include "planeditor/calc/pillar_calc.h"
#include "planeditor/calc/wall_reader.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

namespace geom = platform::cad::geom;
using model::plan_files::leadingNumber;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

// Connection settings: ConSpUD[0] the top, [1] the bottom; ConSpLR[0] the first end, [1] the second.
constexpr int kTop = 0, kBottom = 1;
// Index 5 is the empty text in upDownLetter, so a side with this setting is written as an empty
// field.
constexpr int kNoConnectionUD = 5;

// A setting outside the list gives an empty text instead of an error: endLetter(1) is "C", while
// endLetter(7) and endLetter(-1) are empty.
std::string letter(int v, std::initializer_list<const char*> letters) {
  if (v < 0 || v >= static_cast<int>(letters.size())) return {};
  return *(letters.begin() + v);
}
std::string upDownLetter(int v) { return letter(v, {"A", "G", "B", "W", "S", ""}); }
std::string endLetter(int v) { return letter(v, {"A", "C", "W", ""}); }
// Three-way settings: 1 "1", 2 "0", automatic empty.
std::string threeWay(int v) { return v == 1 ? "1" : v == 2 ? "0" : ""; }

// Only type 1 takes the mean of two levels, so texts "100" and "200" give 150; other types read
// the single level text.
double slabLevel(const model::member::SpFloorInf& r) {
  // A sloped slab's two end levels are kept in the second and third level texts.
  return r.FlrTyp == 1 ? (leadingNumber(r.SlopeSL[0]) + leadingNumber(r.SlopeSL[1])) / 2 : leadingNumber(r.SL);
}

// A default Member stands for "none": its code and symbol are empty and can be written without a
// test. The id needs the found flag, because 0 would otherwise be written as a number.
struct Member {
  bool found = false;
  std::string code, symbol;
  std::int32_t id = 0;
};

// The wall's surroundings, as the line reads them.
struct Around {
  // The run and the entry are held by reference and must outlive this object. The three storey
  // tables are initialised from run and floor, so those two have to stay declared ahead of them.
  const CalcRun& run;
  int floor;
  const tbl::WallCalcEntry& e;
  const tbl::FloorSpartTable* here = run.tables.floor(floor);
  const tbl::FloorSpartTable* below = run.tables.floor(floor - 1);
  const tbl::FloorSpartTable* above = run.tables.floor(floor + 1);
  // The connection settings of the wall read last for the line (none: automatic).
  std::array<int, 2> lastWallUD{0, 0};

  // A null table or a negative index means no beam and gives null; an index past the end throws
  // through at().
  const tbl::BeamCalcEntry* beam(const tbl::FloorSpartTable* t, int i) const {
    return t && i >= 0 ? &t->beams.at(static_cast<std::size_t>(i)) : nullptr;
  }
  // Not const, because a successful lookup also replaces lastWallUD. A lookup that finds nothing
  // leaves the settings of the previous wall in place, so an added or moved call can change the id
  // fields of the line.
  const tbl::WallCalcEntry* wall(const tbl::FloorSpartTable* t, int i) {
    if (!t || i < 0) return nullptr;
    const tbl::WallCalcEntry* w = &t->walls.at(static_cast<std::size_t>(i));
    lastWallUD = {w->rec.ConSpUD[0], w->rec.ConSpUD[1]};
    return w;
  }
  // Floors and base floors share one entry type, so the caller passes the list the side's index
  // was made for; t serves only as the null test.
  const tbl::SlabCalcEntry* slab(const tbl::FloorSpartTable* t, const std::vector<tbl::SlabCalcEntry>& list,
                                 const tbl::SlabSide& s) const {
    return t && s.slab >= 0 ? &list.at(static_cast<std::size_t>(s.slab)) : nullptr;
  }
};

// Works for any entry with a section and a header id. Null gives the empty Member, so a lookup can
// be passed straight in.
template <class E>
Member memberOf(const E* m) {
  if (!m) return {};
  return {true, m->rec.Sect.KindCode, m->rec.Sect.Symbol, m->h.id};
}

// The first slab of the list whose side is one of those given.
const tbl::SlabSide* firstSide(const std::vector<tbl::SlabSide>& slabs, std::initializer_list<int> sides) {
  // The order of the list decides, not the order of the sides given: with {0, 3}, a slab of side 3
  // that stands earlier in the list wins over a later one of side 0.
  for (const tbl::SlabSide& s : slabs)
    if (s.slab >= 0 && std::find(sides.begin(), sides.end(), s.side) != sides.end()) return &s;
  return nullptr;
}

// The first slab of the list of any side. A slab found first as entered and then along an edge
// leaves its first answer withdrawn (-1), and that may sort before the slab's own.
const tbl::SlabSide* firstSlab(const std::vector<tbl::SlabSide>& slabs) { return firstSide(slabs, {0, 1, 2, 3}); }

// Whether a wall of the storey looked at continues this one along its line: one of its walls on
// the same line, not cut off at the side facing this storey, sharing two of its intersections.
// "1" also when the line cannot be scanned.
std::string continuation(const CalcRun& run, const tbl::WallCalcEntry& e, int floor, int facing) {
  const auto& line = run.tables.blines.at(static_cast<std::size_t>(e.h.line));
  const auto a = std::find(line.points.begin(), line.points.end(), e.h.crosp1);
  const auto b = std::find(line.points.begin(), line.points.end(), e.h.crosp2);
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  if (line.points.size() <= 1 || a == line.points.end() || b == line.points.end() || !t) return "1";
  // The wall's two ends may stand in either order on the line, so the iterators are sorted first,
  // and the + 1 takes in the far end. On points 4, 7, 9 a wall from 9 to 4 gives the span 4, 7, 9.
  const std::vector<int> span(std::min(a, b), std::max(a, b) + 1);
  for (const int i : membersOnLine(run.tables, model::member::kWall, floor, e.h.line)) {
    const tbl::WallCalcEntry& w = t->walls[static_cast<std::size_t>(i)];
    // The facing side is the other wall's bottom when the storey above is looked at, and its top
    // when it is the storey below.
    if (w.rec.ConSpUD[static_cast<std::size_t>(facing)] == kNoConnectionUD) continue;
    // Two shared intersections mean the walls overlap over a stretch, not just touch. Against the
    // span 4, 7, 9, a wall on 9, 12 shares one and does not count, while one on 7, 9, 12 shares
    // two and does.
    const std::vector<int> own = run.tables.spanCrosp(w.h.line, w.h.crosp1, w.h.crosp2);
    int shared = 0;
    for (const int p : span) shared += std::find(own.begin(), own.end(), p) != own.end() ? 1 : 0;
    if (shared >= 2) return "1";
  }
  return "0";
}

// The face (0 first) of the column's outline (its first polygon) the wall's line meets; a round column meets it with
// its first face. nullopt when no face is crossed.
std::optional<int> columnFace(const CalcRun& run, const tbl::PillarCalcEntry& c, const model::start::SectionEntry& section,
                              Point a, Point b) {
  if (section.type == 2) return 0;
  // The wall's line is moved by the column's own offset before it is tested against the drawn
  // outline.
  const Point shift{c.rec.Point.PosX, c.rec.Point.PosY};
  a = {a.x + shift.x, a.y + shift.y};
  b = {b.x + shift.x, b.y + shift.y};
  for (const auto no : run.drawing.groupElements(c.h.groupName)) {
    const Element* el = run.drawing.element(no);
    if (!el || el->type != ElementType::Polygon) continue;
    const auto& p = el->points;
    // Face i runs from point i to point i + 1. A line passing right through the column crosses two
    // faces, and the lower-numbered one is returned. If this polygon is not crossed, no later
    // polygon of the group is tried.
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
      if (geom::segmentIntersection(p[i], p[i + 1], a, b)) return static_cast<int>(i);
    return std::nullopt;
  }
  return std::nullopt;
}

// The arc length along the axis arc between two points on it, from the one nearer its start
// angle.
double arcBetween(const Element& axis, Point p, Point q) {
  const Point centre = axis.points[0];
  auto fromStart = [&](Point x) {
    const double a = geom::getVectAngle(centre, x);
    return std::abs(a - axis.startAngle) < std::abs(a - axis.endAngle);
  };
  // The points change places only when q alone is the one nearer the start. On an arc from 0 to 90
  // with p at 80 and q at 10 they are swapped; if both lie nearer the same end, the given order
  // stays.
  if (!fromStart(p) && fromStart(q)) std::swap(p, q);
  return geom::arcLength(centre, p, q);
}

}  // namespace

// The outline is either one polygon or two separate lines, whichever the group's order completes
// first. An arc on the layer marks the wall as curved, and the axis is then bent to match before
// it is crossed with the outline.
std::optional<double> wallLength(const platform::cad::Document& drawing, const std::string& group, int elementLayer,
                                 Point a1, Point a2) {
  const Element* polygon = nullptr;
  const Element* arc = nullptr;
  std::vector<const Element*> lines;
  for (const auto no : drawing.groupElements(group)) {
    const Element* el = drawing.element(no);
    if (!el || el->layer != elementLayer) continue;
    // A polygon ends the search and wins over a single line found earlier, but it is ignored once
    // two lines are held. An arc that comes after the polygon in the group is therefore not seen.
    if (el->type == ElementType::Polygon && lines.size() < 2) {
      polygon = el;
      break;
    }
    if (el->type == ElementType::Line && lines.size() < 2) lines.push_back(el);
    else if (el->type == ElementType::Arc && !arc) arc = el;
  }
  if (!polygon && lines.size() < 2) return std::nullopt;
  Element axis = lineValue(a1, a2);
  // The axis becomes an arc about the drawn arc's centre with its angles, but with the radius that
  // passes through a1, so the length is taken on the axis and not on the drawn arc.
  if (arc) {
    axis.type = ElementType::Arc;
    axis.points = {arc->points[0]};
    axis.radius = geom::dist(arc->points[0], a1);
    axis.startAngle = arc->startAngle;
    axis.endAngle = arc->endAngle;
  }
  std::vector<Point> hits;
  // The drawn crossings go in first, so the extended ones count only when fewer than two were
  // drawn.
  if (polygon) {
    const auto c = geom::intersectElements(axis, *polygon);
    hits = c.drawn;
    hits.insert(hits.end(), c.extended.begin(), c.extended.end());
  } else {
    // Each line gives at most one crossing, which keeps the two hits on different lines.
    for (const Element* l : lines) {
      const auto c = geom::intersectElements(axis, *l);
      if (!c.drawn.empty()) hits.push_back(c.drawn.front());
      else if (!c.extended.empty()) hits.push_back(c.extended.front());
    }
  }
  if (hits.size() < 2) return std::nullopt;
  if (!arc) return geom::dist(hits[0], hits[1]);
  return arcBetween(axis, hits[0], hits[1]);
}

// Unlike wallLength, this measures between the axis ends themselves and needs no crossing with an
// outline. A polygon met before the arc ends the search without a result.
std::optional<double> curvedAxisLength(const platform::cad::Document& drawing, const std::string& group,
                                       int elementLayer, Point a1, Point a2) {
  for (const auto no : drawing.groupElements(group)) {
    const Element* el = drawing.element(no);
    if (!el || el->layer != elementLayer) continue;
    if (el->type == ElementType::Polygon) return std::nullopt;
    if (el->type != ElementType::Arc || el->points.empty()) continue;
    Element axis = *el;
    axis.radius = geom::dist(el->points[0], a1);
    return arcBetween(axis, a1, a2);
  }
  return std::nullopt;
}

// Each column takes a triangle of d by Hs off the wall's area. Length 5000, clear height 2500 and
// one column with d 500 and Hs 3000 leave 12,500,000 - 750,000 = 11,750,000, which over 2500 is
// 4700.
std::optional<double> sbWallLength(double length, double clearHeight, const std::vector<std::array<double, 2>>& columns) {
  if (clearHeight == 0) return std::nullopt;
  double area = length * clearHeight;
  for (const auto& [d, hs] : columns) area -= d * hs / 2;
  if (area / clearHeight < 1) return std::nullopt;
  return geom::roundHalfEven(area / clearHeight);
}

std::optional<std::string> wallLine(const CalcRun& run, int floor, const tbl::WallCalcEntry& e) {
  const auto crosps = static_cast<int>(run.tables.crosps.size());
  // Checked before anything is read, since the end points and the scan of the line use these
  // numbers as indices.
  if (e.h.crosp1 < 0 || e.h.crosp1 >= crosps || e.h.crosp2 < 0 || e.h.crosp2 >= crosps || e.h.line < 0 ||
      e.h.line >= static_cast<int>(run.tables.blines.size()))
    return std::nullopt;
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const auto& r = e.rec;
  Around at{run, floor, e};
  const double h = fl.height;
  // Each index belongs to the table it was found in: beamAbove to this storey, beamBelow and
  // wallBelow to the storey below, wallAbove to the next one up. Paired with another table it
  // would name an unrelated member.
  const tbl::BeamCalcEntry* topBeam = at.beam(at.here, e.beamAbove);
  const tbl::BeamCalcEntry* bottomBeam = at.beam(at.below, e.beamBelow);
  const bool upperWall = e.wallAbove >= 0, lowerWall = e.wallBelow >= 0;

  // Height: from the storey below's level up to the top, less the bottom.
  double height = h, t0 = r.Line.FlrHigh.empty() ? h : leadingNumber(r.Line.FlrHigh), u0 = 0;
  {
    // The top is taken from the beam, else from the lowest slab of side 0 or 3, else from the wall
    // above. With a storey height of 3000 and beam end levels 50 and 150, the top is 3100.
    std::optional<double> v;
    if (topBeam) {
      v = h + (leadingNumber(topBeam->rec.Line.SL[0]) + leadingNumber(topBeam->rec.Line.SL[1])) / 2;
    } else {
      for (const tbl::SlabSide& s : e.topSlabs)
        if ((s.side == 0 || s.side == 3) && s.slab >= 0) {
          const double level = h + slabLevel(at.slab(at.here, at.here->floors, s)->rec);
          v = v ? std::min(*v, level) : level;
        }
      // The height is h already, so this matters for t0, which would otherwise keep the wall's own
      // height text.
      if (!v && upperWall) v = h;
    }
    if (v) height = t0 = *v;
  }
  {
    // The bottom follows a fixed order: beam, slabs of the storey below, wall below, base slab.
    // With none of them it stays 0. A bottom of 150 under a top of 3100 leaves a height of 2950.
    std::optional<double> v;
    if (bottomBeam) {
      const auto& b = bottomBeam->rec;
      v = (leadingNumber(b.Line.SL[0]) + leadingNumber(b.Line.SL[1])) / 2 +
          (b.MStrike[3] != 0 ? leadingNumber(b.MStrikeThk[3]) : 0);
    } else if (!e.bottomSlabs.empty()) {
      // The highest slab counts here, whereas the top took the lowest, so the wall is measured
      // over the clear gap between them.
      auto greatest = [&](bool anySide) {
        std::optional<double> g;
        for (const tbl::SlabSide& s : e.bottomSlabs)
          if ((anySide || s.side == 0 || s.side == 3) && s.slab >= 0) {
            const double level = slabLevel(at.slab(at.below, at.below->floors, s)->rec);
            g = g ? std::max(*g, level) : level;
          }
        return g;
      };
      v = greatest(false);
      // Without a usable slab on side 0 or 3, a wall below puts the bottom at 0. Only when there
      // is no such wall do slabs of any side decide, and 0 stands in if every one of them is
      // withdrawn.
      if (!v) v = lowerWall ? 0 : greatest(true).value_or(0);
    } else if (lowerWall) {
      v = 0;
    } else if (const tbl::SlabSide* s = firstSlab(e.baseSlabsBelow)) {
      v = leadingNumber(at.below->baseFloors.at(static_cast<std::size_t>(s->slab)).rec.SL);
    }
    if (v) {
      height -= *v;
      u0 = *v;
    }
  }

  // The member closing the top, and its depth.
  Member top1;
  double depth = 0;
  auto upper = [&]() -> Member {
    // The lookup records the upper wall's settings even when the next test rejects that wall as
    // cut off at its bottom.
    const tbl::WallCalcEntry* w = at.wall(at.above, e.wallAbove);
    if (!w || w->rec.ConSpUD[kBottom] == kNoConnectionUD) return {};
    return memberOf(w);
  };
  // Only side 0 closes the top. A slab of side 3 takes part in the height above, but gives neither
  // a member nor a depth.
  const tbl::SlabSide* topThrough = firstSide(e.topSlabs, {0});
  if (topBeam) {
    top1 = memberOf(topBeam);
    // A beam's depth is the second size of its section, a slab's the first. With a wall above, or
    // no section found, the depth stays 0.
    if (const auto* s = sectionAt(run.data, model::start::kBmList, topBeam->h.sectionIndex)) depth = sizeAt(*s, 1);
  } else if (topThrough) {
    const tbl::SlabCalcEntry* s = at.slab(at.here, at.here->floors, *topThrough);
    top1 = memberOf(s);
    if (const auto* sec = s ? sectionAt(run.data, model::start::kFlrList, s->h.sectionIndex) : nullptr) depth = sizeAt(*sec, 0);
  } else {
    top1 = upper();
  }
  // The top and bottom members.
  Member top2 = topBeam ? memberOf(topBeam) : topThrough ? memberOf(at.slab(at.here, at.here->floors, *topThrough)) : upper();
  Member bottom;
  auto lower = [&]() -> Member {
    const tbl::WallCalcEntry* w = at.wall(at.below, e.wallBelow);
    if (!w || w->rec.ConSpUD[kTop] == kNoConnectionUD) return {};
    return memberOf(w);
  };
  bool bottomIsSlab = false;
  if (bottomBeam) {
    bottom = memberOf(bottomBeam);
  } else if (!e.bottomSlabs.empty()) {
    // Follows the same order as the bottom level: sides 0 and 3, then the wall below, then any
    // slab. It names the first slab in the list, while the level came from the highest.
    if (const tbl::SlabSide* s = firstSide(e.bottomSlabs, {0, 3})) {
      bottom = memberOf(at.slab(at.below, at.below->floors, *s));
      bottomIsSlab = true;
    } else if (lowerWall) {
      bottom = lower();
    } else if (const tbl::SlabSide* any = firstSlab(e.bottomSlabs)) {
      bottom = memberOf(at.slab(at.below, at.below->floors, *any));
      bottomIsSlab = true;
    }
  } else if (lowerWall) {
    bottom = lower();
  } else if (const tbl::SlabSide* s = firstSlab(e.baseSlabsBelow)) {
    bottom = memberOf(at.slab(at.below, at.below->baseFloors, *s));
    bottomIsSlab = true;
  }
  // A wall cut off at its bottom names no bottom member and is not checked for continuation below.
  // Its height keeps the level found above.
  if (r.ConSpUD[kBottom] == kNoConnectionUD) bottom = {}, bottomIsSlab = false;
  bottomIsSlab = bottomIsSlab && bottom.found;
  const bool topIsSlab = !topBeam && topThrough && top2.found;

  // The members at the ends.
  std::array<Member, 2> ends;
  std::array<std::string, 2> faces;
  const tbl::FloorSpartTable* t = at.here;
  for (std::size_t end = 0; end < 2; ++end) {
    const int kind = e.endKind[end], i = e.endNeighbour[end];
    // The column's face is worked out before the connection setting is tested, so its form code is
    // written even for an end set by hand. The remainder keeps the face number inside the form
    // list: with 4 forms, face 5 takes form 1.
    if (kind == model::member::kPillar && i >= 0) {
      const auto& c = t->pillars.at(static_cast<std::size_t>(i));
      if (const auto* sec = sectionAt(run.data, model::start::kPlrList, c.h.sectionIndex))
        if (const auto face = columnFace(run, c, *sec, crospAt(run, e.h.crosp1), crospAt(run, e.h.crosp2)))
          faces[end] = formCode(run.data, c.rec.PModel[static_cast<std::size_t>(*face) % c.rec.PModel.size()]);
    }
    // Only an automatic end (0) names its neighbour; for other settings the line carries the
    // setting's letter.
    if (r.ConSpLR[end] != 0 || i < 0) continue;
    switch (kind) {
      case model::member::kFoundation: ends[end] = memberOf(&t->foundations.at(static_cast<std::size_t>(i))); break;
      case model::member::kAreaFoundation: ends[end] = memberOf(&t->areaFoundations.at(static_cast<std::size_t>(i))); break;
      case model::member::kPillar: ends[end] = memberOf(&t->pillars.at(static_cast<std::size_t>(i))); break;
      case model::member::kSBPillar: ends[end] = memberOf(&t->sbPillars.at(static_cast<std::size_t>(i))); break;
      // This lookup also replaces lastWallUD. As it runs after the ones above and below, a wall at
      // the second end has the last word.
      case model::member::kWall: ends[end] = memberOf(at.wall(t, i)); break;
      default: break;
    }
  }

  // Length, beside set-back columns the length of the same area over the clear height.
  const Point a1{crospAt(run, e.h.crosp1).x + r.Line.EndX[0], crospAt(run, e.h.crosp1).y + r.Line.EndY[0]};
  const Point a2{crospAt(run, e.h.crosp2).x + r.Line.EndX[1], crospAt(run, e.h.crosp2).y + r.Line.EndY[1]};
  // Rounded once, at the end: the length beside set-back columns is worked out from the measured one.
  const double measured = wallLength(run.drawing, e.h.groupName, fl.markLayerNo + 1, a1, a2).value_or(0);
  // A wall without a measurable outline gets length 0 and its line is still written.
  double length = geom::roundHalfEven(measured);
  std::vector<std::array<double, 2>> setBacks;
  for (std::size_t end = 0; end < 2; ++end) {
    if (e.endKind[end] != model::member::kSBPillar || e.endNeighbour[end] < 0) continue;
    const auto& c = t->sbPillars.at(static_cast<std::size_t>(e.endNeighbour[end]));
    // A column without both intersections has no plan distance to work out, so it takes nothing
    // off the area.
    if (c.h.crosp1 < 0 || c.h.crosp2 < 0) continue;
    const Point foot{crospAt(run, c.h.crosp1).x + c.rec.Point[0].PosX, crospAt(run, c.h.crosp1).y + c.rec.Point[0].PosY};
    const Point head{crospAt(run, c.h.crosp2).x + c.rec.Point[1].PosX, crospAt(run, c.h.crosp2).y + c.rec.Point[1].PosY};
    setBacks.push_back({geom::dist(foot, head), h - leadingNumber(c.rec.PlegHigh)});
  }
  // A curved wall's area beside them runs over the arc between its axis ends.
  if (!setBacks.empty())
    length = sbWallLength(curvedAxisLength(run.drawing, e.h.groupName, fl.markLayerNo + 1, a1, a2).value_or(measured),
                          height - depth, setBacks)
                 .value_or(length);

  // High formwork.
  double high = 0;
  {
    // tt and u are the top and bottom of the formed face, measured in the same way as t0 and u0.
    double tt = t0 - depth, u = u0;
    if (!r.Line.FlrHigh.empty()) {
      const double v = leadingNumber(r.Line.FlrHigh);
      // A wall with its own height that is cut off at the bottom hangs from the top; otherwise it
      // stands on its bottom level. With h 4000, depth 600 and a height of 1200, the hanging wall
      // runs from 2200 to 3400.
      if (r.ConSpUD[kBottom] == kNoConnectionUD) {
        tt = h - depth;
        u = tt - v;
      } else {
        tt = u + v;
      }
    }
    const double b = run.border();
    // Only the part above the border counts. With a border of 3500, a wall from 0 to 4200 gives
    // 700, and one from 3600 to 4200 lies wholly above it and gives 600.
    if (tt > b) high = u <= b ? tt - b : tt - u;
    high = geom::roundOff(high, 0);
  }

  LineFields f;
  f.add(std::to_string(e.h.id));
  f.add("0");
  f.add("W");
  f.add(r.Sect.Symbol);
  f.add(fl.vertName);
  f.add(fl.floorName);
  f.add(std::to_string(e.placeClass));
  for (const std::string& n : e.lineNames) f.add(n);
  f.add(e.h.xLabel);
  f.add(e.h.yLabel);
  f.add(blankLedNumber(length));
  f.add(blankLedNumber(height));
  f.add(top1.code);
  f.add(top1.symbol);
  f.add(blankLedNumber(depth));
  // A member not found still takes its two fields, which keeps the later ones in position.
  for (const Member* m : {&top2, &bottom}) {
    f.add(m->code);
    f.add(m->symbol);
  }
  for (std::size_t end = 0; end < 2; ++end) {
    if (r.ConSpLR[end] == 0) {
      f.add(ends[end].code);
      f.add(ends[end].symbol);
    } else {
      f.add(endLetter(r.ConSpLR[end]));
      // Holds the place of the symbol, so an end takes two fields in either case.
      f.add({});
    }
  }
  f.add(r.Line.FlrHigh);
  f.add(letter(r.UpStair, {"A", "G", "B", "S"}));
  f.add(r.UpStairVal);
  f.add(upDownLetter(r.ConSpUD[kTop]));
  f.add(upDownLetter(r.ConSpUD[kBottom]));
  f.add(endLetter(r.ConSpLR[0]));
  f.add(endLetter(r.ConSpLR[1]));
  f.add(letter(r.DownStair, {"A", "FG", "FB", "G", "B"}));
  f.add(r.DownStairVal);
  f.add(r.PModelTxt[0]);
  f.add(r.PModelTxt[1]);
  f.add(topBeam && topBeam->rec.PModel[2] >= 0 && topBeam->rec.PModel[2] != 999 ? formCode(run.data, topBeam->rec.PModel[2])
                                                                                 : std::string());
  f.add(faces[0]);
  f.add(faces[1]);
  for (const std::string& v : r.ConPModelTxt) f.add(v);
  // The option texts in the order of the line: corner bars, the beam haunch above, welds, the
  // first slit count.
  for (const std::string* v : {&r.Option0, &r.Option2, &r.Option3, &r.Option4, &r.Option5, &r.Option1}) f.add(*v);
  for (const std::string& v : r.SlitLen) f.add(v);
  for (const int v : r.Slit) f.add(std::to_string(v));
  f.add(std::to_string(r.Vdirect));
  f.empty(11);  // 56 to 66: the openings' values
  for (std::size_t side = 0; side < 2; ++side) {
    // The four empty fields match the four added below; both branches have to change together.
    if (r.Reinf.MStrike[side] == 0) {
      f.empty(4);
      continue;
    }
    f.add(r.Reinf.MStrikeThk[side]);
    f.add(r.Reinf.MStrikeSide[side] != 0 ? "1" : "0");
    f.add(r.Reinf.MStrikeVal1[side]);
    f.add(r.Reinf.MStrikeVal2[side]);
  }
  for (std::size_t row = 0; row < 2; ++row) {
    f.add(std::to_string(r.NoRebar[row]));
    f.add(r.Reinf.RfText[row]);
    f.add(r.Reinf.RfRadi[row]);
    f.add(r.Reinf.RfPitch[row]);
    f.add(r.Reinf.RfFix[row]);
  }
  for (const int v : r.SlHo) f.add(threeWay(v));
  f.add(r.SumKai);
  for (const std::string& v : r.SlitATU) f.add(v);
  f.add(r.Option6);
  f.add(r.Conc);
  f.add(r.Kubun);
  // Written only when the wall read last for the line is not cut off there (kept as the run has
  // always had it).
  auto memberId = [](const Member& m) { return m.found ? idText(m.id) : std::string(); };
  // lastWallUD starts at 0, so both ids are written when no wall was read. If the last wall read
  // stood at an end and has 5 for its top, the top member's id is left out although its code and
  // symbol were written earlier.
  f.add(at.lastWallUD[kTop] != kNoConnectionUD ? memberId(top2) : std::string());
  f.add(at.lastWallUD[kBottom] != kNoConnectionUD ? memberId(bottom) : std::string());
  for (std::size_t end = 0; end < 2; ++end) f.add(r.ConSpLR[end] == 0 ? memberId(ends[end]) : std::string());
  for (std::size_t i = 0; i < 3; ++i) {
    f.add(r.ToriaiType[i]);
    f.add(r.Toriai[i]);
  }
  for (const std::string& v : r.ConKubun) f.add(v);
  f.add(r.Kousyo);
  f.add(numberText(high));
  // continuation answers "1" for a storey without a table, so the storey's existence is tested
  // first and the topmost one gets "0".
  const bool hasAbove = floor + 1 < static_cast<int>(run.data.floors.size());
  f.add(topIsSlab && hasAbove ? continuation(run, e, floor + 1, kBottom) : "0");
  f.add(bottomIsSlab && floor > 0 ? continuation(run, e, floor - 1, kTop) : "0");
  f.add(threeWay(r.FlrSupport[0]));
  f.add(threeWay(r.FlrSupport[1]));
  return f.text;
}

// The values from the symbol to the second weld count are fields 56 to 66, the eleven that
// wallLine leaves empty. The empty runs before and after them must keep their lengths: 2 + 53 + 11
// + 17 = 83.
std::string openingLine(const CalcRun& run, std::int32_t wallId, const model::member::SpOpenWallInf& o) {
  LineFields f;
  f.add(std::to_string(wallId));
  f.add("9");
  f.empty(53);  // 3 to 55
  f.add(o.Sect.Symbol.empty() ? std::string("開口") : o.Sect.Symbol);
  f.add(numberText(o.SpSize[0]));
  f.add(numberText(o.SpSize[1]));
  f.add(std::to_string(o.WopPosi));
  f.add(o.OpenNum);
  const auto& meshes = run.data.masters.lists[model::start::kMeshList];
  for (std::size_t i = 0; i < 2; ++i) {
    // An index outside the mesh list leaves the code empty, but the mesh count is still written
    // beside it.
    const int m = o.Mesh[i];
    f.add(m >= 0 && m < static_cast<int>(meshes.size()) ? meshes[static_cast<std::size_t>(m)].code : std::string());
    f.add(o.MeshNum[i]);
  }
  f.add(o.WeldNum[0]);
  f.add(o.WeldNum[1]);
  f.empty(17);  // 67 to 83
  return f.text;
}

bool WallCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  // Only the result starts afresh; misc is passed on with what it already holds.
  result.clear();
  return walkKind(
      run, model::member::kWall, &tbl::FloorSpartTable::walls, [&](int f, int i) { return completeWall(run, f, i); },
      [&](int f, const auto& e) { return wallLine(run, f, e); }, result, misc,
      [&](int, const tbl::WallCalcEntry& e) {
        // The openings' lines carry their own line ends, and a wall without openings adds nothing.
        std::string out;
        for (const auto& o : e.openings) out += openingLine(run, e.h.id, o) + "\r\n";
        return out;
      });
}

}  // namespace planeditor::calc
