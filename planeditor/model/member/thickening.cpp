/*
 * Works out which face an outline edge belongs to and how thick a face must be made to come level
 * with its neighbours. The edge lookup finds the edge's index on the group's outline, reads the
 * figure's record into the scratch block and picks out the face's data. The column routine runs
 * that lookup over the edges of nearby beams and the beam end routine over those of nearby
 * columns, while the third compares the beam's level with its slabs. All three keep the largest
 * value. The scratch block is shared, so each record read may replace the one before it.
 */
#include "planeditor/model/member/thickening.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/shape_searches.h"
#include "planeditor/model/member/user_area.h"
#include "platform/cad/geom.h"

namespace planeditor::model::member {

namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

double angleOf(Point p, Point q) { return geom::getVectAngle(p, q); }
// The direction of a line: its angle folded below 180.
double dirOf(Point p, Point q) {
  // A line has no sense of travel here: 270 becomes 90, so an edge drawn downwards and one drawn
  // upwards compare equal.
  const double a = angleOf(p, q);
  return a >= 180 ? a - 180 : a;
}
// Degrees, compared by plain difference: 89.5 and 90.2 agree, 89 and 90 do not.
bool agree(double a, double b) { return std::abs(a - b) < 1; }
bool coincide(Point a, Point b) { return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1; }

// The points of an outline, the first repeated at the end when the figure is closed without it.
std::vector<Point> outlinePoints(const Element& e) {
  std::vector<Point> pts = e.points;
  // A closed rectangle stored with four corners becomes five points, so edge k runs from point k
  // to k + 1 and the closing edge gets index 3.
  if (e.closed && pts.size() >= 2 && pts.front() != pts.back()) pts.push_back(pts.front());
  return pts;
}

struct GroupFigures {
  std::vector<ElementNo> polygons;
  std::vector<ElementNo> circles;
};

GroupFigures figuresOf(const Document& d, const std::string& group) {
  GroupFigures out;
  for (const ElementNo no : d.groupElements(group)) {
    const Element* e = d.element(no);
    // Numbers without an element are left out, so callers can dereference the listed figures
    // without a test of their own.
    if (!e) continue;
    if (e->type == ElementType::Polygon) out.polygons.push_back(no);
    if (e->type == ElementType::Circle) out.circles.push_back(no);
  }
  return out;
}

// The points of the group's one outline polygon; nullopt when it has none or several.
std::optional<std::vector<Point>> soleOutline(const Document& d, const std::string& group) {
  const auto figures = figuresOf(d, group);
  if (figures.polygons.size() != 1) return std::nullopt;
  return outlinePoints(*d.element(figures.polygons.front()));
}

// The section entry of a code and symbol on a storey. nullptr when the kind has no section list,
// nothing matches or the index lies outside the list; the pointer is into the start data and lives
// no longer than it.
const start::SectionEntry* sectionOf(const start::StartData& data, int kind, int floor, const std::string& code,
                              const std::string& symbol) {
  int idx = -1;
  const auto list = spSectionList(kind);
  if (!list || !SpListSearch(data, kind, floor, code, symbol, idx) || idx < 0) return nullptr;
  const auto& entries = data.sections[static_cast<std::size_t>(*list)];
  return static_cast<std::size_t>(idx) < entries.size() ? &entries[static_cast<std::size_t>(idx)] : nullptr;
}

// A size the entry does not hold counts as 0. Callers here take size 0 as a beam's or wall's width
// or a footing slab's thickness, and size 1 as a beam's depth.
double sizeOf(const start::SectionEntry& e, std::size_t i) { return i < e.sizes.size() ? e.sizes[i] : 0; }

// A grid intersection's point.
std::optional<Point> crossPoint(const Document& d, I4 pointId) {
  if (pointId == 0) return std::nullopt;
  const auto cross = GetCrospInf(d, 0, pointId);
  if (!cross) return std::nullopt;
  return Point{cross->X, cross->Y};
}

// The ends of a line member's axis from its summary: grid points plus end offsets.
bool axisOf(const Document& d, const SpartInf& s, Point& start, Point& end) {
  const auto p0 = crossPoint(d, s.PointNo[0]);
  const auto p1 = crossPoint(d, s.PointNo[1]);
  if (!p0 || !p1) return false;
  start = {p0->x + s.PosX[0], p0->y + s.PosY[0]};
  end = {p1->x + s.PosX[1], p1->y + s.PosY[1]};
  return true;
}

const std::string& groupOfElement(const Document& d, ElementNo no) {
  // Gives the returned reference something lasting to refer to when the element is missing.
  static const std::string none;
  const Element* e = d.element(no);
  return e ? platform::cad::groupNameOf(*e) : none;
}

AutoPlus found(double best) {
  // The searches start from -1 or 0, so a value that is not positive means that no neighbour
  // stands out, and the answer stays NothingFound with an empty text.
  if (best > 0) return {AutoPlus::State::Found, plusText(best)};
  return {};
}
AutoPlus failed() { return {AutoPlus::State::Failed, {}}; }

// Puts the drawing's selection back however the search leaves it.
struct SelectionKept {
  Document& d;
  std::vector<ElementNo> kept;
  // Copies the selection when it is built, so it has to be made before the search runs.
  explicit SelectionKept(Document& doc) : d(doc), kept(doc.selectElements()) {}
  ~SelectionKept() {
    d.clearSelect();
    for (const ElementNo no : kept) d.addSelect(no);
  }
};

}  // namespace

double plusNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  // from_chars takes no leading plus, so the sign is consumed here: "+50" gives 50 and "-12.5abc"
  // gives -12.5.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  double v = 0;
  // The fixed format keeps an exponent out of the number: "1e3" reads as 1.
  const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v, std::chars_format::fixed);
  if (ec != std::errc() || end == text.data() + i) return 0;
  return negative ? -v : v;
}

std::string plusText(double value) {
  char buffer[32];
  // Fifteen digits hide binary noise (0.1 + 0.2 prints as 0.3), and the test for 0 turns a
  // negative zero into a plain one, so "-0" is not stored.
  std::snprintf(buffer, sizeof buffer, "%.15g", value == 0 ? 0.0 : value);
  return buffer;
}

std::optional<PlusEdgeInf> GetPlusDispInf(const Document& d, SpProperty& scratch, const start::StartData& data, int floor,
                                          const std::string& group, Point a, Point b) {
  const auto members = d.groupElements(group);
  if (members.empty()) return std::nullopt;
  SpartInf s;
  if (!GetSpartInf(d, scratch, members.front(), 0, 0, s)) return std::nullopt;
  const auto figures = figuresOf(d, group);
  ElementNo outline = 0;
  if (figures.polygons.size() == 1) {
    outline = figures.polygons.front();
  } else if (s.SpKind == kPillar && figures.circles.size() >= 2) {
    // A round column: face 1 stands for the whole of it.
    I4 id = 0;
    if (ReadSpUserArea(d, scratch, figures.circles.front(), kPillar, id) != 0) return std::nullopt;
    const auto& r = scratch.current<SpPillarInf>();
    // Without thickening a round column gives nullopt, while a polygonal one gives its side with
    // an empty thickness.
    if (r.Reinf.MStrike[0] != 1) return std::nullopt;
    PlusEdgeInf out;
    out.side = 0;
    out.thickness = r.Reinf.MStrikeThk[0];
    return out;
  } else if (s.SpKind == kPillar && figures.circles.size() == 1) {
    // A lone circle goes through the same edge match, using the points its element holds.
    outline = figures.circles.front();
  } else {
    return std::nullopt;
  }

  const auto pts = outlinePoints(*d.element(outline));
  // Stays -1 until the first match, whose index selects the face, so the stored order of the
  // outline's points matters.
  int edge = -1;
  for (std::size_t k = 0; k + 1 < pts.size() && edge < 0; ++k)
    if ((coincide(pts[k], a) && coincide(pts[k + 1], b)) || (coincide(pts[k], b) && coincide(pts[k + 1], a)))
      edge = static_cast<int>(k);
  if (edge < 0) return std::nullopt;
  I4 id = 0;
  // Overwrites the scratch block's current record of this kind; a reference taken to it earlier
  // then shows this member.
  if (ReadSpUserArea(d, scratch, outline, s.SpKind, id) != 0) return std::nullopt;

  PlusEdgeInf out;
  const auto k = static_cast<std::size_t>(edge);
  if (s.SpKind == kPillar) {
    out.side = static_cast<I2>(edge);
    const auto& t = scratch.current<SpPillarInf>().Reinf;
    // The outline may have more edges than the record has faces, hence the range test. A face not
    // marked 1 keeps an empty thickness.
    if (k < t.MStrike.size() && t.MStrike[k] == 1) out.thickness = t.MStrikeThk[k];
    return out;
  }
  if (s.SpKind != kBeam && s.SpKind != kWall) return out;
  const start::SectionEntry* entry = sectionOf(data, s.SpKind, floor, s.KindCode, s.Symbol);
  if (!entry) return std::nullopt;
  // An edge as long as the section is wide is an end: no side.
  if (std::abs(geom::dist(pts[k], pts[k + 1]) - sizeOf(*entry, 0)) < 1) return out;
  // Edges 1 and 3 are the long sides: edge 1 is side 1 and edge 3 is side 0.
  const std::size_t side = edge == 1 ? 1 : 0;
  if (edge == 1 || edge == 3) out.side = static_cast<I2>(side);
  // Generic because a beam's record holds these fields itself while a wall's holds them in Reinf.
  // A side not marked 1 leaves them empty.
  const auto fill = [&](const auto& t) {
    if (t.MStrike[side] != 1) return;
    out.thickness = t.MStrikeThk[side];
    out.distance = t.MStrikeVal1[side];
    out.length = t.MStrikeVal2[side];
    out.fromRight = t.MStrikeSide[side];
  };
  if (s.SpKind == kBeam) fill(scratch.current<SpBeamInf>());
  else fill(scratch.current<SpWallInf>().Reinf);
  return out;
}

AutoPlus AutoPlusPillar(PlusContext& c, const std::string& group, const SpPillarInf& record, int face) {
  const Document& d = c.drawing;
  if (face < 1 || face > 4) return {};
  const auto p = soleOutline(d, group);
  if (!p || p->size() < 5) return {};
  const auto& P = *p;
  SpProperty scratch;
  const auto cross = GetCrospInf(d, 0, record.Point.PointNo);
  if (!cross) return failed();
  const Point C{cross->X, cross->Y};
  ConnectSpartList list;
  if (!GetBlnPointSpart(d, scratch, cross->ElmNo, {c.markLayer}, list, true)) return failed();
  const auto& beams = list.BmElm[0];
  if (beams.empty()) return {};

  // The face F, the edge A running across the column to the face's corner (its angle is the
  // face's outward direction) and the direction a beam along the face takes.
  struct FaceGeometry {
    Point f0, f1, a0, a1;
    double along;
  };
  // Faces 1 and 3 share one beam direction, 2 and 4 the other. Edge A ends at a corner of its
  // face, so the distance past the face is measured from a1.
  const FaceGeometry g = face == 1   ? FaceGeometry{P[0], P[1], P[3], P[0], dirOf(P[0], P[1])}
                         : face == 2 ? FaceGeometry{P[1], P[2], P[0], P[1], dirOf(P[1], P[2])}
                         : face == 3 ? FaceGeometry{P[2], P[3], P[0], P[3], dirOf(P[0], P[1])}
                                     : FaceGeometry{P[3], P[0], P[1], P[0], dirOf(P[1], P[2])};
  const double outward = angleOf(g.a0, g.a1);
  // Points away from the column. Face 2 of an unturned column runs down at 270; plus 90 is 360,
  // brought back to 0, so a beam leaving to the right meets it.
  double normal = angleOf(g.f0, g.f1) + 90;
  if (normal >= 360) normal -= 360;

  std::vector<ElementNo> alongFace;
  for (const ElementNo beam : beams) {
    SpartInf s;
    Point start, end;
    if (!GetSpartInf(d, scratch, beam, 0, 0, s) || !axisOf(d, s, start, end)) return failed();
    if (agree(dirOf(start, end), g.along)) alongFace.push_back(beam);
    // The beam's angle pointing away from this column: a beam that ends at the column's
    // intersection is read backwards.
    const double leaving = s.PointNo[1] == record.Point.PointNo ? angleOf(end, start) : angleOf(start, end);
    if (agree(leaving, normal)) return {AutoPlus::State::Refused, kPlusConnectedRefusal};
  }

  double best = -1;
  for (const ElementNo beam : alongFace) {
    const std::string& beamGroup = groupOfElement(d, beam);
    const auto e = soleOutline(d, beamGroup);
    if (!e) continue;
    for (std::size_t k = 0; k + 1 < e->size(); ++k) {
      const Point e0 = (*e)[k], e1 = (*e)[k + 1];
      // Asks for the beam's own face at this edge; its ends and unthickened sides come back with
      // an empty thickness and are passed over.
      const auto inf = GetPlusDispInf(d, scratch, c.data, c.floor, beamGroup, e0, e1);
      if (!inf || inf->thickness.empty()) continue;
      const double t = plusNumber(inf->thickness);
      const double a = angleOf(e0, e1);
      // Moves the edge out by its thickness, to the right of its run: an edge at 0 with thickness
      // 50 shifts 50 downwards.
      const Point m0 = geom::angPos(e0, a - 90, t), m1 = geom::angPos(e1, a - 90, t);
      if (!inf->distance.empty()) {
        // A partial range starting away from the column's end does not reach it.
        const bool byX = std::abs(e0.y - e1.y) < 1;
        // fromRight 0 stands for the end with the smaller x (smaller y when the edge is not along
        // X), other values for the larger. With an edge from x 0 to 6000 and the column at x 0, a
        // range with fromRight 0 is passed over and one with 1 is kept.
        const bool firstSmaller = byX ? e0.x <= e1.x : e0.y <= e1.y;
        const double toFirst = geom::dist(C, e0), toSecond = geom::dist(C, e1);
        const double toSmaller = firstSmaller ? toFirst : toSecond;
        const double toLarger = firstSmaller ? toSecond : toFirst;
        if (inf->fromRight == 0 ? toSmaller < toLarger : toLarger < toSmaller) continue;
      }
      const auto x = geom::lineIntersection(g.a0, g.a1, m0, m1);
      if (!x) continue;
      // With the face at y 300 and a beam side at 200 thickened by 150, the crossing lies at 350
      // and reach is 50. A crossing at 250 is also 50 away but points inwards, so the angle test
      // drops it.
      const double reach = geom::dist(g.a1, *x);
      if (agree(angleOf(g.a1, *x), outward) && reach > best) best = reach;
    }
  }
  return found(best);
}

AutoPlus AutoPlusBeamEnd(PlusContext& c, const std::string& group, const SpBeamInf& record, int side) {
  const Document& d = c.drawing;
  if (side != 0 && side != 1) return {};
  const auto figures = figuresOf(d, group);
  if (figures.polygons.size() != 1) return {};
  const auto pts = outlinePoints(*d.element(figures.polygons.front()));
  SpProperty scratch;
  SpartInf s;
  if (!GetSpartInf(d, scratch, figures.polygons.front(), 0, 0, s)) return failed();

  // The column at the start and, when it has exactly one, the column at the end.
  std::vector<ElementNo> columns;
  for (std::size_t i = 0; i < 2; ++i) {
    const auto cross = GetCrospInf(d, 0, record.Line.PointNo[i]);
    if (!cross) return failed();
    ConnectSpartList list;
    if (!GetBlnPointSpart(d, scratch, cross->ElmNo, {c.markLayer}, list, true)) return failed();
    if (list.PlrElm.empty()) continue;
    if (i == 0 || list.PlrCnt == 1) columns.push_back(list.PlrElm.front());
  }
  if (columns.empty()) return {};
  const start::SectionEntry* entry = sectionOf(c.data, kBeam, c.floor, s.KindCode, s.Symbol);
  if (!entry) return failed();
  const double width = sizeOf(*entry, 0);

  double best = -1;
  for (std::size_t k = 0; k + 1 < pts.size(); ++k) {
    const Point q0 = pts[k], q1 = pts[k + 1];
    // Edges as long as the section is wide, within 1, are taken as the beam's ends.
    if (std::abs(geom::dist(q0, q1) - width) >= 1) continue;
    // The end's corner on the asked side: left is up (or left on an edge along X), right down.
    Point corner = q0;
    // An end from (0, -200) to (0, 200) has its left corner at (0, 200) and its right one at (0,
    // -200).
    if (std::abs(q0.x - q1.x) < 1) {
      if (side == 0 ? q1.y > q0.y : q1.y < q0.y) corner = q1;
    } else if (side == 0 ? q1.x < q0.x : q1.x > q0.x) {
      corner = q1;
    }
    const Point other = corner == q0 ? q1 : q0;
    const double v = dirOf(corner, other);
    for (const ElementNo column : columns) {
      const std::string& columnGroup = groupOfElement(d, column);
      const auto outline = soleOutline(d, columnGroup);
      if (!outline) continue;
      for (std::size_t j = 0; j + 1 < outline->size(); ++j) {
        const Point g0 = (*outline)[j], g1 = (*outline)[j + 1];
        // The end's line is extended to the column's edges, so the gap is measured across the
        // beam. Corner (0, 200) and a column face at y 300 meet at (0, 300): gap 100, or 150 in
        // all when that face is thickened by 50.
        const auto x = geom::lineIntersection(corner, other, g0, g1);
        if (!x) continue;
        const double u = dirOf(g0, g1);
        const double gap = std::min(geom::dist(corner, *x), geom::dist(other, *x));
        // A column face that cannot be looked up still counts, with its plain gap.
        const auto inf = GetPlusDispInf(d, scratch, c.data, c.floor, columnGroup, g0, g1);
        const double total = gap + (inf ? plusNumber(inf->thickness) : 0);
        const double toward = angleOf(corner, *x);
        // Keeps crossings on the asked side of the corner. Since the gap is taken from the nearer
        // corner, the column's opposite face would otherwise bring in the gap of the beam's other
        // side.
        const bool facing = side == 0 ? agree(toward, 90) || agree(toward, 180) : agree(toward, 270) || toward < 1;
        if (std::abs(u - v) < 91 && total > best && facing) best = total;
      }
    }
  }
  return found(best);
}

AutoPlus AutoPlusBeamSide(PlusContext& c, const std::string& group, const SpBeamInf& record, int face,
                          const std::string& startLevel, const std::string& endLevel) {
  Document& d = c.drawing;
  if (face != 2 && face != 3) return {};
  SelectionKept selection(d);
  const auto figures = figuresOf(d, group);
  if (figures.polygons.size() != 1) return {};
  SpProperty scratch;
  SpartInf s;
  if (!GetSpartInf(d, scratch, figures.polygons.front(), 0, 0, s)) return failed();
  const auto p0 = crossPoint(d, record.Line.PointNo[0]);
  const auto p1 = crossPoint(d, record.Line.PointNo[1]);
  if (!p0 || !p1) return failed();
  // The axis follows the record handed in; the section's code and symbol come from the one stored
  // in the drawing.
  const Point start{p0->x + record.Line.EndX[0], p0->y + record.Line.EndY[0]};
  const Point end{p1->x + record.Line.EndX[1], p1->y + record.Line.EndY[1]};
  ShapeSearchDrawing mode{&d, false, {}, {}};
  SpOnShapeInf slabs;
  if (!SearchSpartOnShape(mode, d, scratch, c.data, c.floor, 2, {}, start, end, slabs, 0, 0)) return failed();
  const start::SectionEntry* entry = sectionOf(c.data, kBeam, c.floor, s.KindCode, s.Symbol);
  if (!entry) return failed();
  const double depth = sizeOf(*entry, 1);
  // A sloping beam is judged by the mean of its end levels: -100 and -200 give -150.
  const double level = (plusNumber(startLevel.empty() ? record.Line.SL[0] : startLevel) +
                        plusNumber(endLevel.empty() ? record.Line.SL[1] : endLevel)) /
                       2;

  const int kind = face == 2 ? kBaseFloor : kFloor;
  // Starts at 0, so a slab that would give a negative thickness cannot win. One slab that cannot
  // be read fails the whole search.
  double best = 0;
  for (const I4 id : face == 2 ? slabs.BflrId : slabs.FlrId) {
    SpartInf slab;
    if (!GetSpartInf(d, scratch, 0, id, kind, slab)) return failed();
    I4 readId = 0;
    if (ReadSpUserArea(d, scratch, slab.ElmNo, kind, readId) != 0) return failed();
    const SpFloorInf& r = scratch.current<SpFloorInf>();
    double value = 0;
    if (face == 2) {
      // Level -100 and depth 600 put the beam's bottom at -700; a slab with SL -500 and thickness
      // 300 ends at -800, so the value is 100.
      const start::SectionEntry* slabEntry = sectionOf(c.data, kind, c.floor, slab.KindCode, slab.Symbol);
      if (!slabEntry) return failed();
      // The beam's bottom above the footing slab's bottom.
      value = (level - depth) - (plusNumber(r.SL) - sizeOf(*slabEntry, 0));
    } else {
      // A slab whose type is not 0 is taken at the mean of its two slope levels: 0 and 50 give 25,
      // which is 125 above a beam at -100.
      const double top = r.FlrTyp != 0 ? (plusNumber(r.SlopeSL[0]) + plusNumber(r.SlopeSL[1])) / 2 : plusNumber(r.SL);
      value = top - level;
    }
    best = std::max(best, value);
  }
  return found(best);
}

}  // namespace planeditor::model::member
