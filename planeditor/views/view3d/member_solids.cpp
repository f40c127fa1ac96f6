// The solids of each member kind: levels from the storey table and the member's record, the
// outline from its figures, then the shared solid builder.
#include <algorithm>
#include <cmath>

#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/views/view3d/scene_build.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::views::view3d {

namespace cg = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

// A polygon figure as a closed outline, every edge labelled.
Outline polygonOutline(const Element& e) {
  // Closes the figure only when its last point differs from its first, so a polygon already stored
  // closed is not given a zero-length edge. A figure without points gives an empty outline.
  Outline o;
  for (const Point& p : e.points) o.push(p.x, p.y, 1);
  if (o.count() > 0 && (o.x.front() != o.x.back() || o.y.front() != o.y.back())) o.push(o.x.front(), o.y.front(), 1);
  return o;
}

// A round section: eight points evenly round the circle, closed; the label on the first edge.
Outline circleOutline(Point centre, double radius, int points = 8, int labelled = 1) {
  // With the default 8 the points stand 45 degrees apart and the outline holds nine, the ninth
  // repeating the first. Thickening callers pass 0 for labelled, so that no edge carries the
  // member's text.
  Outline o;
  for (int i = 0; i < points; ++i) {
    const Point p = cg::angPos(centre, 360.0 / points * i, radius);
    o.push(p.x, p.y, i == 0 ? labelled : 0);
  }
  // The closing point is copied from the first rather than computed at 360 degrees, so the two are
  // exactly equal.
  o.push(o.x.front(), o.y.front(), 0);
  return o;
}

// There is no range check: i must lie in 0 to count() - 1. Loops over edges use i and i + 1, which
// works because the outlines are closed.
Point at(const Outline& o, int i) { return {o.x[static_cast<std::size_t>(i)], o.y[static_cast<std::size_t>(i)]}; }

// A shift along the x and y axes, used for the end offsets kept in the members' records; shifts by
// angle and length go through cg::angPos instead.
Point offsetPoint(Point p, double dx, double dy) { return {p.x + dx, p.y + dy}; }

// The closed outline with every edge moved outward by d, each point where its two moved edges
// meet; points and flags keep their places.
Outline grownOutline(const Outline& o, double d) {
  // The last point repeats the first, so there is one edge fewer than points. Fewer than three
  // edges enclose nothing, and the outline comes back as it was.
  const int m = o.count() - 1;
  if (m < 3) return o;
  double area = 0;
  // Twice the signed area, positive when the points run counter-clockwise. The read at i + 1 stays
  // in range because of the closing point.
  for (int i = 0; i < m; ++i) area += at(o, i).x * at(o, i + 1).y - at(o, i + 1).x * at(o, i).y;
  // The sign makes the growth go outwards whichever way the outline runs. For a counter-clockwise
  // edge from (0,0) to (10,0) and d = 5, the shift worked out in moved is (0,-5), which is below
  // the edge and so outside.
  const double side = area >= 0 ? d : -d;  // outward is right of a counter-clockwise edge
  // The double modulo wraps negative indexes too: with m = 4, edge -1 becomes edge 3, the one that
  // ends at point 0.
  auto edge = [&](int i) { return std::pair{at(o, ((i % m) + m) % m), at(o, (((i + 1) % m) + m) % m)}; };
  struct Moved {
    Point a, b;
    double nx = 0, ny = 0;
  };
  // The edge i moved out, or the nearest edge of some length before (step -1) or after (+1) it.
  auto moved = [&](int i, int step) {
    // An edge of no length has no direction to move along, so the search goes on to the next edge
    // in the given direction, and after m tries it has seen them all.
    for (int k = 0; k < m; ++k, i += step) {
      const auto [a, b] = edge(i);
      const double len = cg::dist(a, b);
      if (len <= 0) continue;
      const double nx = (b.y - a.y) / len * side, ny = -(b.x - a.x) / len * side;
      return Moved{offsetPoint(a, nx, ny), offsetPoint(b, nx, ny), nx, ny};
    }
    // Reached only when every edge has no length; the edge is returned unmoved, with a zero shift.
    return Moved{edge(i).first, edge(i).second};
  };
  // Results go into a copy, because each point is worked out from the unmoved neighbours in o.
  // Writing into o itself would move later edges twice.
  Outline out = o;
  for (int i = 0; i < m; ++i) {
    // Point i lies between edge i - 1 and edge i. For a counter-clockwise square from 0 to 10 and
    // d = 5, corner (0,0) has its edges moved to x = -5 and y = -5, and they meet at (-5,-5).
    const Moved before = moved(i - 1, -1), after = moved(i, +1);
    // Edges in line: the point moves straight out.
    const Point p = cg::lineIntersection(before.a, before.b, after.a, after.b).value_or(offsetPoint(at(o, i), after.nx, after.ny));
    out.x[static_cast<std::size_t>(i)] = p.x, out.y[static_cast<std::size_t>(i)] = p.y;
  }
  // The loop stops before the closing point, so it is set here from the moved first point to keep
  // the outline closed.
  out.x.back() = out.x.front(), out.y.back() = out.y.front();
  return out;
}

// Does not close the outline: callers repeat the first point at the end of the list themselves.
Outline unlabelled(std::initializer_list<Point> pts) {
  Outline o;
  for (const Point& p : pts) o.push(p.x, p.y, 0);
  return o;
}

}  // namespace

// Three sources in rising priority: minus the soil height (or the storey height when no soil
// height is supplied), then the level in the record, then a tied bottom. With a soil height of
// 1500, no other source and a size 4 of 500, the result is -1500 to -1000. No storey base is
// added, unlike in the plan scene.
Levels SolidBuilder::GetSoilFootingLevel(const FrameSpInf& footing) const {
  const EarthworkForm* w = source_.earthwork;
  const auto* r = footing.as<mm::SpFoundationInf>();
  double bottom = -(w && w->soilHeight ? w->soilHeight(footing.floor) : storeyHeight(footing.floor));
  if (r && !r->Point.SL.empty()) bottom = textValue(r->Point.SL);
  // Asked last, so that a tied bottom wins over the record's own level; without a value the bottom
  // found so far stands.
  if (w && w->tiedBottom)
    if (const auto tied = w->tiedBottom(footing)) bottom = *tied;
  return {bottom, bottom + sizeOf(footing, 4)};
}

// Returns false, with nothing added, when the frame has no foundation record or does not have
// exactly one polygon.
bool SolidBuilder::MakeFoundationPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpFoundationInf>();
  if (!r) return false;
  const double base = GetFloorBaseLevel(f.floor);
  const auto polys = figures(f, {ElementType::Polygon});
  if (polys.size() != 1) return false;
  // An empty level puts the footing on the storey's base; a written one counts from the storey's
  // top. With base 0, storey height 3000 and a level of -3500, the bottom is at -500.
  double bottom = r->Point.SL.empty() ? base : base + storeyHeight(f.floor) + textValue(r->Point.SL);
  double top = bottom + sizeOf(f, 4);
  // In the earthwork scene both levels are replaced, not adjusted, by those of
  // GetSoilFootingLevel, which the columns also use, so that footing and column agree.
  if (source_.earthwork) {
    const Levels l = GetSoilFootingLevel(f);
    bottom = l.bottom, top = l.top;
    // A running minimum in the shared earthwork data, also lowered by MakeSoilPillarPlanes; it is
    // complete only once the footings and columns have been built.
    source_.earthwork->lowest = std::min(source_.earthwork->lowest, bottom);
  }
  SolidForm form;
  form.levels1 = form.levels2 = {bottom, top};
  MakeSpSolid(f, polygonOutline(*polys[0]), form);
  return true;
}

// A figure of one polygon is a straight footing and gets its stem as a rectangle between two end
// points. Any other figure is chained from lines and arcs and built as a strip, with the stem as a
// ring-shaped band. In both, the base slab comes first and the stem only for shapes g and h.
bool SolidBuilder::MakeAreaFoundationPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpAreaFoundationInf>();
  if (!r) return false;
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor);
  const double level = textValue(r->Line.SL[0]);
  // The test is on the value, not on the text: a level written as 0 puts the footing on the
  // storey's base just as an empty one would, not at the storey's top.
  const double bottom = level != 0 ? base + h + level : base;
  const double baseWidth = sizeOf(f, 0), stemWidth = sizeOf(f, 1), total = sizeOf(f, 2), stem = sizeOf(f, 3),
               haunch = sizeOf(f, 4);
  // The stem's height is taken off the total to get the slab: a total of 800 with a stem of 500
  // leaves a slab 300 thick.
  const double slabTop = bottom + (total - stem);
  std::string shape = entryOf(f)->text;
  // Lower case lets the shape match in either case. The parameter is unsigned char because
  // std::tolower is undefined for negative values other than EOF.
  std::transform(shape.begin(), shape.end(), shape.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool withStem = shape == "g" || shape == "h";
  const auto polys = figures(f, {ElementType::Polygon});
  if (polys.size() == 1) {
    const Outline figure = polygonOutline(*polys[0]);
    SolidForm form;
    form.levels1 = form.levels2 = {bottom, slabTop};
    MakeSpSolid(f, figure, form);
    if (!withStem) return true;
    Point e1{}, e2{};
    if (source_.earthwork) {
      // Where the footing's figure crosses its grid line; fewer than two crossings: the base only.
      const auto bline = mm::FindBline(source_.plan, r->Line.LineKind, r->Line.LineNo);
      const Element* lineElement = bline ? source_.plan.element(bline->ElmNo) : nullptr;
      const auto crossings = lineElement ? cg::intersectElements(*polys[0], *lineElement) : cg::Crossings{};
      if (crossings.drawn.size() < 2) return true;
      e1 = crossings.drawn[0], e2 = crossings.drawn[1];
    } else {
      // In the plan scene the ends do not come from the figure but from the two grid crossings,
      // each moved by the record's end offset.
      const auto c0 = crosp(r->Line.PointNo[0]), c1 = crosp(r->Line.PointNo[1]);
      if (!c0 || !c1) throw BuildFault{"通り芯交点が見つかりません"};
      e1 = offsetPoint(*c0, r->Line.EndX[0], r->Line.EndY[0]);
      e2 = offsetPoint(*c1, r->Line.EndX[1], r->Line.EndY[1]);
    }
    // The stem's four corners lie half its width to either side of the line from e1 to e2; p0 is
    // repeated to close the outline.
    const double a = cg::getVectAngle(e1, e2);
    const Point p0 = cg::angPos(e1, a - 90, stemWidth / 2), p1 = cg::angPos(e2, a - 90, stemWidth / 2);
    const Point p2 = cg::angPos(e2, a + 90, stemWidth / 2), p3 = cg::angPos(e1, a + 90, stemWidth / 2);
    Outline stemOutline;
    for (const Point& p : {p0, p1, p2, p3, p0}) stemOutline.push(p.x, p.y, 1);
    SolidForm stemSpec;
    // The stem starts at the slab's bottom, not at its top, so it passes through the slab and ends
    // at the full height.
    stemSpec.levels1 = stemSpec.levels2 = {bottom, bottom + total};
    MakeSpSolid(f, stemOutline, stemSpec);
    if (shape != "h") return true;
    // The haunches: side faces only, rising from the base slab's outer edge to the stem.
    for (const double s : {-90.0, 90.0}) {
      // q0 and q1 lie on the stem's face, q2 and q3 on the base slab's edge. The pass with -90
      // covers one side of the stem, the pass with 90 the other.
      const Point q0 = cg::angPos(e1, a + s, stemWidth / 2), q1 = cg::angPos(e2, a + s, stemWidth / 2);
      const Point q2 = cg::angPos(e2, a + s, baseWidth / 2), q3 = cg::angPos(e1, a + s, baseWidth / 2);
      Outline quad = unlabelled({q0, q1, q2, q3, q0});
      // Orienting may change the order of the points, which is why the loop below finds the stem's
      // corners by distance and not by index.
      OrientOutline(quad);
      for (int i = 0; i + 1 < quad.count(); ++i) {
        SpPlaneInf face = MakeSideFace({bottom, slabTop}, at(quad, i), at(quad, i + 1));
        for (int j = 0; j < face.count(); ++j) {
          const Point p{face.x[j], face.y[j]};
          const bool onStem = cg::dist(p, q0) <= 1 || cg::dist(p, q1) <= 1;
          // Only the upper points at the stem are lifted. With the slab's top at 300 and a haunch
          // of 150 they go to 450, while those at the outer edge stay at 300, which makes the
          // slope. The loop covers the closing point too, so the face stays closed.
          if (onStem && std::abs(face.z[j] - slabTop) <= 1) face.z[j] = slabTop + haunch;
        }
        // MakeSideFace's label is cleared, so the haunches do not repeat the member's text beside
        // the slab and stem.
        face.label = "";
        add(std::move(face), f, f.listIdx);
      }
    }
    return true;
  }
  const auto chained = ChainElmOutline(figures(f, {ElementType::Line, ElementType::Arc}, true));
  if (!chained) throw BuildFault{"外形が閉じていません"};
  SolidForm form;
  form.levels1 = form.levels2 = {bottom, slabTop};
  form.strip = true;
  MakeSpSolid(f, *chained, form);
  if (!withStem) return true;
  const auto arcs = figures(f, {ElementType::Arc}, true);
  // The band below needs a centre and angles from an arc; with none, the base strip is all that is
  // drawn.
  if (arcs.empty()) return true;
  // The smallest radius is the strip's inner edge. With 5000, a base width of 600 and a stem width
  // of 200, the centre line is at 5300 and the stem runs from 5200 to 5400.
  double r0 = arcs.front()->radius;
  for (const Element* e : arcs) r0 = std::min(r0, e->radius);
  const Element& last = *arcs.back();
  const double centreLine = r0 + baseWidth / 2;
  const double inner = centreLine - stemWidth / 2, outer = inner + stemWidth;
  double s = last.startAngle, e = last.endAngle;
  // An arc that passes 0 degrees has its end below its start: 300 to 30 becomes 300 to 390, so
  // that the steps run over 90 degrees and not backwards.
  if (s > e) e += 360;
  // Seven steps give eight points, with both ends of the arc among them.
  const double step = (e - s) / 7;
  Outline band;
  for (int i = 0; i < 8; ++i) {
    const Point p = cg::angPos(last.points[0], s + step * i, inner);
    band.push(p.x, p.y, 0);
  }
  // The outer edge is walked back from the end angle, so that the band runs round without crossing
  // itself: eight points out, eight back and the closing one, 17 in all.
  for (int i = 0; i < 8; ++i) {
    const Point p = cg::angPos(last.points[0], e - step * i, outer);
    band.push(p.x, p.y, 0);
  }
  band.push(band.x.front(), band.y.front(), 0);
  // The band's edges take their label flags from the base strip's edges at the same index, as far
  // as the shorter of the two outlines goes.
  for (int i = 0; i < band.count() && i < chained->count(); ++i) band.flags[static_cast<std::size_t>(i)] = chained->flags[static_cast<std::size_t>(i)];
  SolidForm stemSpec;
  stemSpec.levels1 = stemSpec.levels2 = {bottom, bottom + total};
  stemSpec.strip = true;
  MakeSpSolid(f, band, stemSpec);
  return true;
}

namespace {

// The section of a column or set-back column figure.
struct Section {
  // The outline is filled for round sections too. The radius counts only when circle is set; the
  // centre of a polygon section is filled for set-back columns but not for plain ones.
  Outline outline;
  bool circle = false;
  Point centre;
  double radius = 0;
};

}  // namespace

// A round column gets one larger solid round it, a polygonal one a separate slab on each thickened
// edge. The levels are those of the column part being thickened.
void SolidBuilder::MakePillarPlusPlanes(const FrameSpInf& f, const Outline& section, bool circle, Point centre,
                                        double radius, const mm::SpReinfInf& plus, const Levels& levels) {
  // Returns -1 for a side that is unknown or not thickened, so that this case stays apart from a
  // thickened side whose value is 0; callers test for less than 0.
  auto thickness = [&](int side) { return side >= 0 && side < 4 && plus.MStrike[side] == 1 ? textValue(plus.MStrikeThk[side]) : -1; };
  SolidForm form;
  form.levels1 = form.levels2 = levels;
  form.plusSolid = 1;
  if (circle) {
    // A round section has no sides, so only the first flag and its thickness count, applied all
    // round.
    if (plus.MStrike[0] != 1) return;
    MakeSpSolid(f, circleOutline(centre, radius + textValue(plus.MStrikeThk[0]), 8, 0), form);
    return;
  }
  const int edges = section.count() - 1;
  if (edges < 3) return;
  // Each edge's side as the member model tells it (the unturned top, right, bottom, left).
  std::vector<int> side(static_cast<std::size_t>(edges), -1);
  // The mean of the corners without the closing point, which would count the first corner twice.
  // It serves only to tell outside from inside.
  Point mid{};
  for (int i = 0; i < edges; ++i) {
    const auto face = mm::GetPlusDispInf(source_.plan, scratch_, source_.data, f.floor, f.group, at(section, i), at(section, i + 1));
    // Without an answer from the member model, a four-edged section is taken to run left, bottom,
    // right, top: edges 0 to 3 become sides 3, 2, 1, 0. Edges of other sections keep -1 and get no
    // thickening.
    if (face && face->side) side[static_cast<std::size_t>(i)] = *face->side;
    else if (edges == 4) side[static_cast<std::size_t>(i)] = 3 - i;
    mid.x += section.x[static_cast<std::size_t>(i)] / edges, mid.y += section.y[static_cast<std::size_t>(i)] / edges;
  }
  // Outwards: the side of the edge away from the section's middle.
  auto outward = [&](int i) {
    // A probe one unit off the edge's midpoint tells which normal leads away from the middle, so
    // the result does not depend on which way the outline runs.
    const Point a = at(section, i), b = at(section, i + 1);
    const double d = cg::getVectAngle(a, b);
    const Point probe = cg::angPos({(a.x + b.x) / 2, (a.y + b.y) / 2}, d + 90, 1);
    return cg::dist(probe, mid) > cg::dist({(a.x + b.x) / 2, (a.y + b.y) / 2}, mid) ? d + 90 : d - 90;
  };
  for (int i = 0; i < edges; ++i) {
    const double t = thickness(side[static_cast<std::size_t>(i)]);
    if (t < 0) continue;
    Point a = at(section, i), b = at(section, i + 1);
    // The unmoved ends are kept because both neighbours must be intersected with the original edge
    // line, while a and b change along the way.
    const Point sa = a, sb = b;
    // Where a neighbour is thickened as well, the slab is lengthened to the neighbour's outer
    // face, or the corner between them would stay open. On a section from 0 to 600 with 50 on the
    // top and the right, the top slab's right end goes from 600 to 650.
    for (const int j : {(i + edges - 1) % edges, (i + 1) % edges}) {
      const double tj = thickness(side[static_cast<std::size_t>(j)]);
      if (tj < 0) continue;
      const double dir = outward(j);
      const Point c = cg::angPos(at(section, j), dir, tj), d = cg::angPos(at(section, j + 1), dir, tj);
      const auto m = cg::lineIntersection(sa, sb, c, d);
      if (!m) continue;
      // The meeting point replaces whichever end is nearer, so each neighbour moves the end it
      // touches.
      if (cg::dist(a, *m) < cg::dist(b, *m)) a = *m;
      else b = *m;
    }
    const double dir = outward(i);
    MakeSpSolid(f, unlabelled({a, b, cg::angPos(b, dir, t), cg::angPos(a, dir, t), a}), form);
  }
}

// Needs exactly one polygon or, failing that, exactly one circle; with anything else it returns
// false and adds nothing.
bool SolidBuilder::MakePillarPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpPillarInf>();
  if (!r) return false;
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor);
  Section s;
  const auto polys = figures(f, {ElementType::Polygon});
  const auto circles = figures(f, {ElementType::Circle});
  if (polys.size() == 1) {
    s.outline = polygonOutline(*polys[0]);
  } else if (circles.size() == 1) {
    s.circle = true, s.centre = circles[0]->points[0], s.radius = circles[0]->radius;
    s.outline = circleOutline(s.centre, s.radius);
  } else {
    return false;
  }
  // Must come before the levels below are worked out, as the earthwork scene has its own rules for
  // them and no thickening.
  if (source_.earthwork) return MakeSoilPillarPlanes(f, *r, s.outline);
  double bottom = base + textValue(r->Point.SL);
  // A footing on the same storey and grid point raises the column's foot to the footing's top,
  // whatever level the column's record gives. Only the first match counts. With base 0, storey
  // height 3000, a footing level of -3500 and a depth of 800, the column starts at 300.
  for (const FrameSpInf& ft : frames_.lists[kStepFoundation]) {
    const auto* fr = ft.as<mm::SpFoundationInf>();
    if (!fr || ft.floor != f.floor || fr->Point.PointNo != r->Point.PointNo) continue;
    const ms::SectionEntry* e = entryOf(ft);
    if (!e) break;
    const double fb = fr->Point.SL.empty() ? base : base + h + textValue(fr->Point.SL);
    const double top = fb + (e->sizes.size() > 4 ? e->sizes[4] : 0);
    if (top > base + h) return true;  // the footing fills the storey
    bottom = top;
    break;
  }
  const double level2 = textValue(r->Point.FlrHigh);
  // A height of 0 means the full storey; any other value counts up from the storey's base.
  double top = base + (level2 == 0 ? h : level2);
  // A record can give a top below the foot, for instance with a raised footing; the solid is still
  // built from the lower level to the higher.
  if (bottom > top) std::swap(bottom, top);
  SolidForm form;
  form.levels1 = form.levels2 = {bottom, top};
  MakeSpSolid(f, s.outline, form);
  if (std::any_of(r->Reinf.MStrike.begin(), r->Reinf.MStrike.end(), [](mm::I2 v) { return v == 1; }))
    MakePillarPlusPlanes(f, s.outline, s.circle, s.centre, s.radius, r->Reinf, form.levels1);
  return true;
}

// Over a footing the column runs from the footing's bottom up to level 0. Without one it starts at
// its own level, and with no height given it reaches one storey down from the base rather than up.
bool SolidBuilder::MakeSoilPillarPlanes(const FrameSpInf& f, const mm::SpPillarInf& r, const Outline& section) {
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor);
  Levels l;
  if (const FrameSpInf* ft = FindFoundationFrameInf(f.floor, r.Point.PointNo)) {
    const Levels footing = GetSoilFootingLevel(*ft);
    const double soilH = source_.earthwork->soilHeight ? source_.earthwork->soilHeight(f.floor) : h;
    if (soilH < footing.bottom) return false;
    l = {footing.bottom, 0};
  } else {
    const double level2 = textValue(r.Point.FlrHigh);
    l = {base + textValue(r.Point.SL), level2 == 0 ? base - h : base + level2};
  }
  // Needed for the downward case: with base 0, storey height 3000 and no levels given, the pair is
  // 0 and -3000 before the swap. The running minimum below relies on bottom being the lower one.
  if (l.bottom > l.top) std::swap(l.bottom, l.top);
  source_.earthwork->lowest = std::min(source_.earthwork->lowest, l.bottom);
  SolidForm form;
  form.levels1 = form.levels2 = l;
  MakeSpSolid(f, section, form);
  return true;
}

// Gives the first footing on that storey and grid point, or null. The pointer leads into
// frames_.lists, so it holds only while that list is not changed.
const FrameSpInf* SolidBuilder::FindFoundationFrameInf(int floor, mm::I4 pointId) const {
  for (const FrameSpInf& ft : frames_.lists[kStepFoundation])
    if (const auto* fr = ft.as<mm::SpFoundationInf>(); fr && ft.floor == floor && fr->Point.PointNo == pointId) return &ft;
  return nullptr;
}

// Builds an upright part under the foot section, two caps, and leaning faces from the head section
// down to the upright's top. Returns false when there are neither two polygons nor two circles.
bool SolidBuilder::MakeSoilSBPillarPlanes(const FrameSpInf& f, const mm::SpSBPillarInf& r) {
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor);
  const auto polys = figures(f, {ElementType::Polygon});
  const auto circles = figures(f, {ElementType::Circle});
  const bool round = polys.size() != 2;
  if (round && circles.size() != 2) return false;
  // The bare grid points are used to tell the sections apart here; the plan scene first adds the
  // record's offsets to them.
  const auto g0 = crosp(f.summary.PointNo[0]), g1 = crosp(f.summary.PointNo[1]);
  if (!g0 || !g1) throw BuildFault{"通り芯交点が見つかりません"};
  // Each section as drawn; the one at least as far from the first grid point as from the
  // second is the head.
  std::optional<Section> foot, head;
  for (std::size_t k = 0; k < 2; ++k) {
    Section s;
    if (!round) {
      s.outline = polygonOutline(*polys[k]);
      s.centre = cg::gravityPoint(polys[k]->points);
    } else {
      s.circle = true, s.centre = circles[k]->points[0], s.radius = circles[k]->radius;
      // Ten points at steps of 40 degrees make nine edges, the last point coming back to the
      // first. The label goes on the first edge only.
      for (int i = 0; i <= 9; ++i) {
        const Point p = cg::angPos(s.centre, 40.0 * i, s.radius);
        s.outline.push(p.x, p.y, i == 0 ? 1 : 0);
      }
    }
    std::optional<Section>& slot = cg::dist(s.centre, *g0) >= cg::dist(s.centre, *g1) ? head : foot;
    // Two sections that fall on the same side stop the build. After two passes without a throw
    // both slots are therefore filled, which the dereferences below rely on.
    if (slot) throw BuildFault{"柱脚と柱頭の断面が見分けられません"};
    slot = s;
  }
  // From the head section towards the foot section, by the distance between their centres.
  const double shift = cg::getVectAngle(head->centre, foot->centre), run = cg::dist(head->centre, foot->centre);
  double bottom = base + textValue(r.Point[0].SL);
  // The footing's top replaces the level from the record, by the same rule as for a plain column.
  // The record pointer needs no test, as the search returns only frames that have one.
  if (const FrameSpInf* ft = FindFoundationFrameInf(f.floor, r.Point[0].PointNo)) {
    const auto* fr = ft->as<mm::SpFoundationInf>();
    bottom = (fr->Point.SL.empty() ? base : base + h + textValue(fr->Point.SL)) + sizeOf(*ft, 4);
  }
  const double footTop = bottom + textValue(r.PlegHigh);
  SolidForm upright;
  upright.levels1 = upright.levels2 = {bottom, footTop};
  MakeSpSolid(f, foot->outline, upright);
  // Here the text is tested for being empty, not for the value 0 as with plain columns: a written
  // 0 puts the top on the storey's base.
  const double top = r.Point[0].FlrHigh.empty() ? base + h : base + textValue(r.Point[0].FlrHigh);
  const std::string text = GetSpMarkText(f.floor, f.summary.SpKind, f.summary.KindCode, f.summary.Symbol);
  SpPlaneInf footCap, headCap;
  footCap.label = headCap.label = "";
  for (int j = 0; j < foot->outline.count(); ++j) footCap.push({foot->outline.x[j], foot->outline.y[j], footTop});
  // The head cap is walked backwards, so that it faces the opposite way to the foot cap.
  for (int j = head->outline.count() - 1; j >= 0; --j) headCap.push({head->outline.x[j], head->outline.y[j], top});
  add(std::move(footCap), f, f.listIdx);
  add(std::move(headCap), f, f.listIdx);
  for (int i = 0; i + 1 < head->outline.count(); ++i) {
    const Point a = at(head->outline, i), b = at(head->outline, i + 1);
    // The lower edge is the head's own outline moved over the foot's centre, not the foot's
    // outline, so the leaning part keeps the head's shape and size all the way down.
    const Point a2 = cg::angPos(a, shift, run), b2 = cg::angPos(b, shift, run);
    SpPlaneInf face;
    face.label = text;
    face.push({a.x, a.y, top});
    face.push({b.x, b.y, top});
    face.push({b2.x, b2.y, footTop});
    face.push({a2.x, a2.y, footTop});
    // The first corner again: planes are stored closed, so a four-cornered face has five points.
    face.push({a.x, a.y, top});
    add(std::move(face), f, f.listIdx);
  }
  return true;
}

bool SolidBuilder::MakeSBPillarPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpSBPillarInf>();
  if (!r) return false;
  if (source_.earthwork) return MakeSoilSBPillarPlanes(f, *r);
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor);
  auto polys = figures(f, {ElementType::Polygon});
  const auto circles = figures(f, {ElementType::Circle});
  const bool round = polys.size() != 2;
  if (round && circles.size() != 2) return false;
  const auto g1 = crosp(f.summary.PointNo[0]), g2 = crosp(f.summary.PointNo[1]);
  if (!g1 || !g2) throw BuildFault{"通り芯交点が見つかりません"};
  // Each grid point moved by the record's offset, which gives the places the two drawn sections
  // are compared with.
  const Point footAt = offsetPoint(*g1, r->Point[0].PosX, r->Point[0].PosY);
  const Point headAt = offsetPoint(*g2, r->Point[1].PosX, r->Point[1].PosY);
  struct Rect {
    double x1, y1, x2, y2;
  };
  std::optional<Section> foot, head;
  Rect footBox{}, headBox{};
  for (std::size_t k = 0; k < 2; ++k) {
    Section s;
    Rect box{};
    if (!round) {
      const Element& e = *polys[k];
      // An inverted box: any real point is smaller than 1e300 and larger than -1e300, so the first
      // corner replaces all four limits.
      box = {1e300, 1e300, -1e300, -1e300};
      for (const Point& p : e.points) box = {std::min(box.x1, p.x), std::min(box.y1, p.y), std::max(box.x2, p.x), std::max(box.y2, p.y)};
      s.centre = cg::gravityPoint(e.points);
      // The section is replaced by its bounding rectangle, starting at the top left and running
      // down the left side. That order gives edges left, bottom, right, top, which the fallback
      // for four edges in MakePillarPlusPlanes expects.
      for (const Point& p : {Point{box.x1, box.y2}, Point{box.x1, box.y1}, Point{box.x2, box.y1}, Point{box.x2, box.y2}, Point{box.x1, box.y2}})
        s.outline.push(p.x, p.y, 1);
    } else {
      s.circle = true, s.centre = circles[k]->points[0], s.radius = circles[k]->radius;
      for (int i = 0; i <= 9; ++i) {
        const Point p = cg::angPos(s.centre, 40.0 * i, s.radius);
        s.outline.push(p.x, p.y, i == 0 ? 1 : 0);
      }
    }
    // The first section nearer the foot's place becomes the foot and the other the head. If both
    // are nearer the foot, the second still becomes the head; if neither is, foot stays empty and
    // the check below throws.
    if (!foot && cg::dist(s.centre, footAt) < cg::dist(s.centre, headAt)) foot = s, footBox = box;
    else head = s, headBox = box;
  }
  if (!foot || !head) throw BuildFault{"柱脚と柱頭の断面が見分けられません"};
  // The shift from head to foot in plan; the lower edge of each leaning face is the head's edge
  // moved by it.
  const double dx = foot->centre.x - head->centre.x, dy = foot->centre.y - head->centre.y;

  double bottom = base + textValue(r->Point[0].SL);
  for (const FrameSpInf& ft : frames_.lists[kStepFoundation]) {
    const auto* fr = ft.as<mm::SpFoundationInf>();
    if (!fr || ft.floor != f.floor || fr->Point.PointNo != r->Point[0].PointNo) continue;
    if (const ms::SectionEntry* e = entryOf(ft)) {
      const double fb = fr->Point.SL.empty() ? base : base + h + textValue(fr->Point.SL);
      bottom = fb + (e->sizes.size() > 4 ? e->sizes[4] : 0);
    }
    // The first matching footing ends the search even when it has no section entry; the level from
    // the column's record then stands.
    break;
  }
  // The upright part below the lean has the height PlegHigh; an additional thickening here covers
  // only that part, from bottom to footTop.
  const double footTop = bottom + textValue(r->PlegHigh);
  SolidForm upright;
  upright.levels1 = upright.levels2 = {bottom, footTop};
  MakeSpSolid(f, foot->outline, upright);
  if (!source_.earthwork && std::any_of(r->Reinf.MStrike.begin(), r->Reinf.MStrike.end(), [](mm::I2 v) { return v == 1; }))
    MakePillarPlusPlanes(f, foot->outline, foot->circle, foot->centre, foot->radius, r->Reinf, upright.levels1);

  // Not const, as the thickening below starts 10 lower.
  double top = r->Point[0].FlrHigh.empty() ? base + h : base + textValue(r->Point[0].FlrHigh);
  const std::string text = GetSpMarkText(f.floor, f.summary.SpKind, f.summary.KindCode, f.summary.Symbol);
  // The leaning part: from the head section at the top down to it moved over the foot.
  auto lean = [&](const Outline& headOutline, double level, const std::string& label, int plusSolid, bool caps) {
    // Each plane starts from the same label and thickening mark, so the lambda can draw both the
    // column and its thickening.
    auto plane = [&] {
      SpPlaneInf p;
      p.label = label;
      p.plusSolid = plusSolid;
      return p;
    };
    // Only the foot cap depends on caps; the head cap is drawn in both uses.
    if (caps) {
      SpPlaneInf footCap = plane();
      for (int j = 0; j < foot->outline.count(); ++j) footCap.push({foot->outline.x[j], foot->outline.y[j], footTop});
      add(std::move(footCap), f, f.listIdx);
    }
    SpPlaneInf headCap = plane();
    for (int j = 0; j < headOutline.count(); ++j) headCap.push({headOutline.x[j], headOutline.y[j], level});
    add(std::move(headCap), f, f.listIdx);
    // The points go b, a, then down to a and b moved over the foot, and back to b, so that each
    // leaning face is closed.
    for (int d = 0; d + 1 < headOutline.count(); ++d) {
      const Point a = at(headOutline, d), b = at(headOutline, d + 1);
      SpPlaneInf face = plane();
      face.push({b.x, b.y, level});
      face.push({a.x, a.y, level});
      face.push({a.x + dx, a.y + dy, footTop});
      face.push({b.x + dx, b.y + dy, footTop});
      face.push({b.x, b.y, level});
      add(std::move(face), f, f.listIdx);
    }
  };
  lean(head->outline, top, text, 0, true);
  // Thickening of the leaning part: the head section grown on its thickened sides, 10 below the top.
  const auto& p = r->Reinf;
  const bool any = std::any_of(p.MStrike.begin(), p.MStrike.end(), [](mm::I2 v) { return v == 1; });
  if (!any || source_.earthwork) return true;
  Outline grown;
  if (head->circle) {
    if (p.MStrike[0] != 1) return true;
    grown = circleOutline(head->centre, head->radius + textValue(p.MStrikeThk[0]), 8, 0);
  } else {
    // An unthickened side counts as 0 here, not -1, because the values are added straight to the
    // box: with 50 on side 0 alone, a box from 0 to 600 grows to 650 at the top and stays put
    // elsewhere.
    auto t = [&](int side) { return p.MStrike[side] == 1 ? textValue(p.MStrikeThk[side]) : 0; };
    const Rect b{headBox.x1 - t(3), headBox.y1 - t(2), headBox.x2 + t(1), headBox.y2 + t(0)};
    grown = unlabelled({{b.x1, b.y2}, {b.x1, b.y1}, {b.x2, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}});
  }
  // Only after the column itself has been drawn, so that the thickening's cap lies 10 below the
  // head cap and not in the same plane.
  top -= 10;
  lean(grown, top, " ", 1, false);
  (void)footBox;
  return true;
}

namespace {

// The ends of a straight member's centre line where it meets the member's outline.
void endsOnOutline(const Element& outline, Point& p0, Point& p1) {
  // A line of its own is built from the two ends, so that the crossings can be found without
  // touching the plan. They are computed once, before either end moves.
  Element line;
  line.type = ElementType::Line;
  line.points = {p0, p1};
  const cg::Crossings c = cg::intersectElements(line, outline);
  for (Point* end : {&p0, &p1}) {
    // Crossings on the extended line count as well, so an end that stops short of the outline can
    // still reach it.
    const std::vector<const std::vector<Point>*> lists{&c.drawn, &c.extended};
    std::optional<Point> best;
    // Crossings at this distance or beyond are passed over; with none nearer, the end stays where
    // it was.
    double bestDist = 99999;
    for (const auto* l : lists)
      for (const Point& q : *l)
        if (cg::dist(q, *end) < bestDist) bestDist = cg::dist(q, *end), best = q;
    if (best) *end = *best;
  }
}

}  // namespace

// Thickens a straight member on up to four sides: 0 is to the left of its direction, 1 to the
// right, 2 below and 3 above. l0 and l1 are the levels at its two ends, so the thickening follows
// a sloping beam.
void SolidBuilder::MakePlusPlanes(const FrameSpInf& f, const Levels& l0, const Levels& l1, const mm::SpLineInf& line,
                                  const std::array<mm::I2, 4>& flags, const std::array<std::string, 4>& value,
                                  const std::array<mm::I2, 4>& fromEnd, const std::array<std::string, 4>& offset,
                                  const std::array<std::string, 4>& length) {
  const int kind = f.summary.SpKind;
  // Half the member's width, by which the faces lie off the centre line; for kinds other than
  // beams and walls the offset is 0.
  const double w = kind == mm::kBeam || kind == mm::kWall ? sizeOf(f, 0) / 2 : 0;
  const auto c0 = crosp(line.PointNo[0]), c1 = crosp(line.PointNo[1]);
  if (!c0 || !c1) throw BuildFault{"通り芯交点が見つかりません"};
  Point p0 = offsetPoint(*c0, line.EndX[0], line.EndY[0]), p1 = offsetPoint(*c1, line.EndX[1], line.EndY[1]);
  const double theta = cg::getVectAngle(p0, p1);
  auto t = [&](int j) { return textValue(value[static_cast<std::size_t>(j)]); };
  const auto polys = figures(f, {ElementType::Polygon});
  // No single polygon means the member is not drawn straight, and the curved version takes over
  // with the same settings.
  if (polys.size() != 1) {
    MakeArcPlusPlanes(f, l0, l1, w, flags, value, fromEnd, offset, length);
    return;
  }
  // The ends move from the grid points to the member's drawn ends, so that offsets and lengths
  // below are measured from there. The direction theta was fixed beforehand.
  endsOnOutline(*polys[0], p0, p1);
  for (int j = 0; j < 4; ++j) {
    if (flags[static_cast<std::size_t>(j)] != 1) continue;
    Point q0, q1, o0, o1;
    Levels a = l0, b = l1;
    // For a side thickening the q points lie on the member's face and the o points on the new
    // outer face.
    if (j < 2) {
      const double phi = j == 0 ? theta + 90 : theta - 90;
      q0 = cg::angPos(p0, phi, w), q1 = cg::angPos(p1, phi, w);
      o0 = cg::angPos(p0, phi, w + t(j)), o1 = cg::angPos(p1, phi, w + t(j));
    } else {
      // The lower and upper thickenings also cover those at the sides. With a half width of 200,
      // 50 on the left and nothing on the right, they reach 250 to the left and 200 to the right.
      const double tl = flags[0] == 1 ? t(0) : 0, tr = flags[1] == 1 ? t(1) : 0;
      o0 = cg::angPos(p0, theta + 90, w + tl), o1 = cg::angPos(p1, theta + 90, w + tl);
      q0 = cg::angPos(p0, theta - 90, w + tr), q1 = cg::angPos(p1, theta - 90, w + tr);
      if (j == 2) a = {l0.bottom - t(2), l0.bottom}, b = {l1.bottom - t(2), l1.bottom};
      else a = {l0.top, l0.top + t(3)}, b = {l1.top, l1.top + t(3)};
    }
    const double o = textValue(offset[static_cast<std::size_t>(j)]), l = textValue(length[static_cast<std::size_t>(j)]);
    // The offset moves the starting end first and the length is then measured from it; values of 0
    // leave the full run. On a 5000 long member, offset 1000 and length 2000 cover 1000 to 3000
    // from the first end, or 2000 to 4000 from the second.
    if (fromEnd[static_cast<std::size_t>(j)] == 0) {
      if (o > 0) o0 = cg::angPos(o0, theta, o);
      if (l > 0) o1 = cg::angPos(o0, theta, l);
    } else {
      if (o > 0) o1 = cg::angPos(o1, theta, -o);
      if (l > 0) o0 = cg::angPos(o1, theta, -l);
    }
    // Only the o points were shortened above. Dropping them square onto the q line shortens the
    // inner face to match.
    const auto f1 = cg::footOnLine(q0, q1, o1), f0 = cg::footOnLine(q0, q1, o0);
    if (!f0 || !f1) continue;
    SolidForm form;
    form.levels1 = a, form.levels2 = b;
    form.slope = true;
    form.plusSolid = 1;
    MakeSpSolid(f, unlabelled({o0, o1, f1->point, f0->point, o0}), form);
  }
}

void SolidBuilder::MakeArcPlusPlanes(const FrameSpInf& f, const Levels& l0, const Levels& l1, double w,
                                     const std::array<mm::I2, 4>& flags, const std::array<std::string, 4>& value,
                                     const std::array<mm::I2, 4>& fromEnd, const std::array<std::string, 4>& offset,
                                     const std::array<std::string, 4>& length) {
  const auto arcs = figures(f, {ElementType::Arc}, true);
  // The inner and outer face are both needed for the radius; the centre and angles come from the
  // second arc.
  if (arcs.size() < 2) return;  // fewer than two arcs: no thickening
  const Point c = arcs[1]->points[0];
  const double as = arcs[1]->startAngle, ae = arcs[1]->endAngle;
  const double r = std::min(arcs[0]->radius, arcs[1]->radius);  // the inner face is the left side
  auto t = [&](int j) { return textValue(value[static_cast<std::size_t>(j)]); };
  const double tl = flags[0] == 1 ? t(0) : 0, tr = flags[1] == 1 ? t(1) : 0;
  for (int j = 0; j < 4; ++j) {
    if (flags[static_cast<std::size_t>(j)] != 1) continue;
    // The full ring for the lower and upper thickenings, widened by those at the sides: an inner
    // radius of 5000, a half width of 100 and 30 on the inner side give 4970 to 5200. The next two
    // lines narrow it for the side thickenings.
    double ra = r - tl, rb = r + 2 * w + tr;
    if (j == 0) ra = r - t(0), rb = r;
    if (j == 1) ra = r + 2 * w, rb = r + 2 * w + t(1);
    Levels a = l0, b = l1;
    if (j == 2) a = {l0.bottom - t(2), l0.bottom}, b = {l1.bottom - t(2), l1.bottom};
    if (j == 3) a = {l0.top, l0.top + t(3)}, b = {l1.top, l1.top + t(3)};
    const double rm = j < 2 ? r - t(j) : r - tl;
    Point pa = cg::angPos(c, as, rm), pb = cg::angPos(c, ae, rm);
    const double o = textValue(offset[static_cast<std::size_t>(j)]), l = textValue(length[static_cast<std::size_t>(j)]);
    // The angles alone do not tell which end is the start, so the end that is further left or
    // lower counts as it. The comparison with fromEnd then picks the end to measure from.
    const bool forward = pa.x < pb.x || pa.y < pb.y;
    if (forward == (fromEnd[static_cast<std::size_t>(j)] != 0)) {
      // As with straight members, the offset comes before the length, which is measured from the
      // moved end. When no point is found at that length the end stays as it was.
      if (o > 0) pb = cg::arcLenPoint(c, pa, pb, false, o).value_or(pb);
      if (l > 0) pa = cg::arcLenPoint(c, pa, pb, false, l).value_or(pa);
    } else {
      if (o > 0) pa = cg::arcLenPoint(c, pa, pb, true, o).value_or(pa);
      if (l > 0) pb = cg::arcLenPoint(c, pa, pb, true, l).value_or(pb);
    }
    const double alpha = cg::getVectAngle(c, pa), beta = cg::getVectAngle(c, pb);
    // The ring between ra and rb from alpha to beta, chained from figures of its own (the plan
    // is not drawn on).
    Element inner;
    inner.type = ElementType::Arc;
    inner.points = {c};
    inner.radius = ra;
    inner.startAngle = alpha;
    inner.endAngle = beta;
    // Copies the centre and angles, so it must follow the settings of inner; only the radius
    // differs.
    Element outer = inner;
    outer.radius = rb;
    Element endB, endA;
    endB.type = endA.type = ElementType::Line;
    endB.points = {pb, cg::angPos(c, beta, rb)};
    endA.points = {pa, cg::angPos(c, alpha, rb)};
    const auto ring = ChainElmOutline({&inner, &endB, &outer, &endA});
    if (!ring) continue;
    SolidForm form;
    form.levels1 = a, form.levels2 = b;
    form.slope = true;
    form.strip = true;
    form.plusSolid = 1;
    MakeSpSolid(f, *ring, form);
  }
}

bool SolidBuilder::MakeBeamPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpBeamInf>();
  if (!r) return false;
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor), depth = sizeOf(f, 1);
  // The earthwork view hangs the beam from its storey's base; the plan from the storey's top.
  const double from = source_.earthwork ? base - depth : base + h - depth;
  // Each end has its own level. With base 0, storey height 3000, a depth of 600 and levels of -100
  // and 0, a plan beam runs from 2300 to 2900 at its start and from 2400 to 3000 at its end.
  const double sb = from + textValue(r->Line.SL[0]), eb = from + textValue(r->Line.SL[1]);
  SolidForm form;
  form.levels1 = {sb, sb + depth}, form.levels2 = {eb, eb + depth};
  form.slope = true;
  const auto polys = figures(f, {ElementType::Polygon});
  Outline outline;
  if (polys.size() == 1) {
    outline = polygonOutline(*polys[0]);
  } else {
    const auto chained = ChainElmOutline(figures(f, {ElementType::Line, ElementType::Arc}, true), !source_.earthwork);
    if (!chained) throw BuildFault{"外形が閉じていません"};
    outline = *chained;
    // Set only for outlines chained from lines and arcs; a single polygon is built without it.
    form.strip = true;
  }
  MakeSpSolid(f, outline, form);
  if (!source_.earthwork && std::any_of(r->MStrike.begin(), r->MStrike.end(), [](mm::I2 v) { return v == 1; }))
    MakePlusPlanes(f, form.levels1, form.levels2, r->Line, r->MStrike, r->MStrikeThk, r->MStrikeSide, r->MStrikeVal1,
                   r->MStrikeVal2);
  return true;
}

namespace {

// The height range of a wall: its own height from the storey bottom, or hung from the storey top.
Levels wallRange(const mm::SpWallInf& w, double base, double h) {
  // With base 0, storey height 3000 and a wall height of 1200, a standing wall covers 0 to 1200
  // and a hung one 1800 to 3000. An empty height means the full storey either way.
  Levels out{base, w.Line.FlrHigh.empty() ? base + h : base + textValue(w.Line.FlrHigh)};
  if (w.ConSpUD[1] == 5) {
    out.top = base + h;
    out.bottom = w.Line.FlrHigh.empty() ? out.top - h : out.top - textValue(w.Line.FlrHigh);
  }
  return out;
}

}  // namespace

bool SolidBuilder::MakeWallPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpWallInf>();
  if (!r) return false;
  const Levels range = wallRange(*r, GetFloorBaseLevel(f.floor), storeyHeight(f.floor));
  SolidForm form;
  form.levels1 = form.levels2 = range;
  const auto polys = figures(f, {ElementType::Polygon});
  if (polys.size() == 1) {
    Outline outline = polygonOutline(*polys[0]);
    // The wall is drawn once: MakeWallAtSBPillars adds the solids itself when an end meets a
    // set-back column, and returns false without adding anything when none does. The outline is
    // passed by value, so its cuts do not show here.
    if (!MakeWallAtSBPillars(f, *r, outline, range)) MakeSpSolid(f, outline, form);
  } else {
    const auto chained = ChainElmOutline(figures(f, {ElementType::Line, ElementType::Arc}, true), !source_.earthwork);
    if (!chained) throw BuildFault{"外形が閉じていません"};
    form.strip = true;
    MakeSpSolid(f, *chained, form);
  }
  const auto& p = r->Reinf;
  if (!source_.earthwork && std::any_of(p.MStrike.begin(), p.MStrike.end(), [](mm::I2 v) { return v == 1; }))
    MakePlusPlanes(f, range, range, r->Line, p.MStrike, p.MStrikeThk, p.MStrikeSide, p.MStrikeVal1, p.MStrikeVal2);
  return true;
}

namespace {

// Each long face of the wall ends at the perpendicular through q, at its end nearer q.
void cutWallOutline(Outline& o, Point q, double thickness) {
  const int n = o.count();
  // The first and last point are the same corner, so a change to one is written to the other to
  // keep the outline closed.
  auto setPoint = [&](int i, Point p) {
    o.x[static_cast<std::size_t>(i)] = p.x, o.y[static_cast<std::size_t>(i)] = p.y;
    if (i == 0) o.x.back() = p.x, o.y.back() = p.y;
    if (i == n - 1) o.x.front() = p.x, o.y.front() = p.y;
  };
  for (int i = 0; i + 1 < n;) {
    const Point a = at(o, i), b = at(o, i + 1);
    // Edges as long as the wall is thick, within 1, are its end faces and are left alone: in a
    // wall 200 thick and 4000 long, the 200 edges are skipped.
    if (std::abs(cg::dist(a, b) - thickness) <= 1) {
      ++i;
      continue;
    }
    if (const auto foot = cg::footOnLine(a, b, q)) setPoint(cg::dist(q, a) < cg::dist(q, b) ? i : i + 1, foot->point);
    // The edge after a long face is an end face, so it is stepped over as well.
    i += 2;
  }
}

bool inside(const Outline& o, Point p) {
  std::vector<Point> pts;
  for (int i = 0; i < o.count(); ++i) pts.push_back(at(o, i));
  return cg::pointInPoly(p, pts);
}

}  // namespace

// Draws the wall as a main solid that stops at the column's lean, and for each such end a further
// piece that fills the slanted gap. Returns false when neither end meets a set-back column with a
// usable record.
bool SolidBuilder::MakeWallAtSBPillars(const FrameSpInf& f, const mm::SpWallInf& w, Outline outline, const Levels& range) {
  struct End {
    int i;
    Point base, top;
    double leg;
  };
  std::vector<End> ends;
  for (int i = 0; i < 2; ++i) {
    if (w.Line.EndSpKind[static_cast<std::size_t>(i)] != 6) continue;
    const FrameSpInf* sb = findFrame(kStepSBPillar, f.floor, w.Line.EndSpId[static_cast<std::size_t>(i)]);
    const auto* r = sb ? sb->as<mm::SpSBPillarInf>() : nullptr;
    if (!r) continue;
    const auto base = crosp(r->Point[0].PointNo), top = crosp(r->Point[1].PointNo);
    if (!base || !top) continue;
    ends.push_back({i, *base, *top, textValue(r->PlegHigh)});
  }
  if (ends.empty()) return false;
  const double thickness = sizeOf(f, 0);
  const double storeyBottom = GetFloorBaseLevel(f.floor), storeyTop = storeyBottom + storeyHeight(f.floor);
  // Taken as absolute values, since only the ratio of the two heights is used for the lean.
  const double wh = std::abs(range.top - range.bottom), sh = std::abs(storeyTop - storeyBottom);
  // The column's lean at the wall's height.
  auto scaled = [&](Point from, Point to) {
    // The lean in plan shrinks with the wall's height: 600 over a storey of 3000 gives 300 for a
    // wall of 1500. A storey of no height gives no lean, which also avoids dividing by zero.
    const double d = sh > 0 ? cg::dist(from, to) * wh / sh : 0;
    return cg::angPos(from, cg::getVectAngle(from, to), d);
  };
  for (const End& e : ends) cutWallOutline(outline, e.base, thickness);
  // Copied after the cuts at the columns' feet but before those at their heads, because the pieces
  // further down need the stretch that the main solid gives up.
  const Outline kept = outline;
  for (const End& e : ends) {
    // The main solid ends at the lean at the wall's height; the piece below scales it itself.
    Point top = e.top;
    if (std::abs(range.top - storeyTop) > 1 && inside(outline, top)) {
      top = scaled(e.base, top);
      cutWallOutline(outline, top, thickness);
    }
    if (inside(outline, top)) cutWallOutline(outline, top, thickness);
  }
  SolidForm main;
  main.levels1 = main.levels2 = range;
  MakeSpSolid(f, outline, main);
  for (const End& e : ends) {
    Outline piece = kept;
    // At the column's foot the piece covers only the height of the upright part; at the other end
    // it has the wall's full height.
    Levels leg{range.bottom, range.bottom + e.leg};
    Point u = e.base, v = e.top;
    // The head lies outside the wall, so the column leans away from it. The piece is stretched out
    // to the head, the two ends change roles, and the outer one shrinks to a single edge at the
    // wall's top.
    if (!inside(piece, v)) {
      cutWallOutline(piece, v, thickness);
      std::swap(u, v);
      leg = {range.top, range.top};
    }
    if (std::abs(range.top - storeyTop) > 1) {
      v = scaled(u, v);
    } else if (std::abs(range.bottom - storeyBottom) > 1) {
      // For a wall that stops short of the storey's bottom, the lean is measured down from the
      // head instead, and the piece ends where the column is at the wall's lower edge.
      const Point x = scaled(v, u);
      cutWallOutline(piece, x, thickness);
      u = x;
    }
    // What is left between the perpendicular through v and the wall's end at the column.
    const int n = piece.count();
    for (int j = 0; j + 1 < n; ++j) {
      const Point a = at(piece, j), b = at(piece, j + 1);
      if (std::abs(cg::dist(a, b) - thickness) <= 1) continue;
      const auto foot = cg::footOnLine(a, b, v);
      if (!foot || !foot->onSegment) continue;  // a face that ends short of v keeps its points
      // The end further from the foot point moves, the reverse of cutWallOutline, so that the
      // short stretch by the column is what remains.
      const int k = cg::dist(b, foot->point) > cg::dist(a, foot->point) ? j + 1 : j;
      piece.x[static_cast<std::size_t>(k)] = foot->point.x, piece.y[static_cast<std::size_t>(k)] = foot->point.y;
      if (k == 0) piece.x.back() = foot->point.x, piece.y.back() = foot->point.y;
      if (k == n - 1) piece.x.front() = foot->point.x, piece.y.front() = foot->point.y;
      // Steps over the end face that follows, as in cutWallOutline.
      ++j;
    }
    SolidForm slope;
    slope.explicitEnds = true;
    // levels1 belongs to end1 and levels2 to end2. At the wall's second end the column comes last,
    // so the full height is at v and the leg at u; at its first end the order is reversed.
    if (e.i == 1) slope.levels1 = range, slope.levels2 = leg, slope.end1 = v, slope.end2 = u;
    else slope.levels1 = leg, slope.levels2 = range, slope.end1 = u, slope.end2 = v;
    MakeSpSolid(f, piece, slope);
  }
  return true;
}

// A parapet stands on the storey's top, not on its base, and its height is size 3 of its section.
bool SolidBuilder::MakeParapetPlanes(const FrameSpInf& f) {
  if (!f.as<mm::SpParapetInf>()) return false;
  const double bottom = GetFloorBaseLevel(f.floor) + storeyHeight(f.floor);
  SolidForm form;
  form.levels1 = form.levels2 = {bottom, bottom + sizeOf(f, 3)};
  const auto polys = figures(f, {ElementType::Polygon});
  if (polys.size() == 1) {
    MakeSpSolid(f, polygonOutline(*polys[0]), form);
    return true;
  }
  const auto chained = ChainElmOutline(figures(f, {ElementType::Line, ElementType::Arc}, true), !source_.earthwork);
  if (!chained) throw BuildFault{"外形が閉じていません"};
  form.strip = true;
  MakeSpSolid(f, *chained, form);
  return true;
}

// A flat slab has the same levels everywhere. A sloped one is first built at level one, and the
// points marked in second are then moved to level two, in the side faces and in both large faces.
bool SolidBuilder::MakeSlabPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpFloorInf>();
  if (!r) return false;
  const int kind = f.summary.SpKind;
  const double top = GetFloorBaseLevel(f.floor) + storeyHeight(f.floor), t = sizeOf(f, 0);
  const bool sloped = kind == mm::kFloor && r->FlrTyp == 1;
  // The written levels give the upper surface, relative to the storey's top. With a top of 3000, a
  // thickness of 150 and slope levels 0 and -100, l1 is 2850 to 3000 and l2 is 2750 to 2900.
  const double v1 = textValue(sloped ? r->SlopeSL[0] : r->SL), v2 = textValue(sloped ? r->SlopeSL[1] : r->SL);
  const Levels l1{top + v1 - t, top + v1}, l2{top + v2 - t, top + v2};
  auto chained = ChainElmOutline(figures(f, {ElementType::Line, ElementType::Arc}));
  if (!chained) throw BuildFault{"外形が閉じていません"};
  // A slab of no thickness, as any solid of no height, draws nothing.
  if (flat(l1) && flat(l2)) {
    // Counted and reported as built, not as a failure. The test comes after chaining, so an open
    // outline still throws for a slab of no thickness.
    ++flatSolids;
    return true;
  }
  Outline& o = *chained;
  // Must come before the marking, since second is indexed by the order of the points after
  // orienting.
  OrientOutline(o);
  const int n = o.count();
  std::vector<bool> second(static_cast<std::size_t>(n), false);
  if (sloped) {
    auto crosses = [&](int i, int k) {
      // Brought below 180, so that an edge and its reverse count as the same direction.
      double e = cg::getVectAngle(at(o, i), at(o, k));
      if (e >= 180) e -= 180;
      // True for edges that are not near 90 degrees. The difference is rounded first, so an edge
      // at 91 gives 1 and does not count, while one at 0 gives 90 and does.
      if (r->SlopeFrm == 1) return cg::roundHalfEven(std::abs(e - 90)) > 1;
      if (r->SlopeFrm == 0) return e > 1;
      return false;
    };
    // Marks the closing point together with the first, or the large faces would have two heights
    // at one corner.
    auto mark = [&](int i) {
      second[static_cast<std::size_t>(i)] = true;
      if (i == 0) second[static_cast<std::size_t>(n - 1)] = true;
      if (i == n - 1) second[0] = true;
    };
    for (int i = 0; i + 1 < n; ++i) {
      if (!crosses(i, i + 1)) continue;
      // Four points are a triangle with its closing point. The corner to mark is the one where two
      // crossing edges meet, so the edge back to the previous corner is tested; for corner 0 that
      // is n - 2, as n - 1 repeats it.
      if (n == 4) {
        const int k = i == 0 ? n - 2 : i - 1;
        mark(crosses(i, k) ? i : i + 1);
      } else if (std::abs(o.x[i] - o.x[i + 1]) >= 1) {
        // The end with the larger x takes level two. For a rectangle of 4000 by 3000 with SlopeFrm
        // 1, the two horizontal edges count and both corners at x = 4000 are marked. Edges without
        // a difference in x take the end with the smaller y.
        mark(o.x[i] >= o.x[i + 1] ? i : i + 1);
      } else {
        mark(o.y[i] < o.y[i + 1] ? i : i + 1);
      }
    }
  }
  const std::string text = GetSpMarkText(f.floor, kind, f.summary.KindCode, f.summary.Symbol);
  // Looks points up by position within 1, so the side faces need not have their points in any
  // known order.
  auto secondAt = [&](double x, double y) {
    for (int j = 0; j < n; ++j)
      if (second[static_cast<std::size_t>(j)] && std::abs(o.x[j] - x) < 1 && std::abs(o.y[j] - y) < 1) return true;
    return false;
  };
  for (int i = 0; i + 1 < n; ++i) {
    SpPlaneInf face = MakeSideFace(l1, at(o, i), at(o, i + 1));
    face.label = o.flags[static_cast<std::size_t>(i)] == 1 ? text : " ";
    if (sloped)
      for (int j = 0; j < face.count(); ++j)
        if (secondAt(face.x[j], face.y[j])) {
          // Compared with l1 because the face was built at that level. The else matters: a point
          // moved to l2.bottom must not be tested again and moved to the top.
          if (std::abs(face.z[j] - l1.bottom) < 1) face.z[j] = l2.bottom;
          else if (std::abs(face.z[j] - l1.top) < 1) face.z[j] = l2.top;
        }
    add(std::move(face), f, f.listIdx);
  }
  SpPlaneInf topFace, bottomFace;
  for (int j = 0; j < n; ++j) topFace.push({o.x[j], o.y[j], second[static_cast<std::size_t>(j)] ? l2.top : l1.top});
  // Walked in reverse, so that the lower face looks the opposite way to the upper one.
  for (int j = n - 1; j >= 0; --j) bottomFace.push({o.x[j], o.y[j], second[static_cast<std::size_t>(j)] ? l2.bottom : l1.bottom});
  topFace.label = bottomFace.label = text;
  add(std::move(topFace), f, f.listIdx);
  add(std::move(bottomFace), f, f.listIdx);
  return true;
}

// The opening is a solid of its own that takes its height range from the host wall. Without a host
// it uses the full storey and the thickness of the first wall section in the list, or 0 when the
// list gives none.
bool SolidBuilder::MakeOpenWallPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpOpenWallInf>();
  if (!r) return false;
  const double base = GetFloorBaseLevel(f.floor), h = storeyHeight(f.floor);
  const FrameSpInf* host = findFrame(kStepWall, f.floor, r->HostSpId);
  const auto& walls = source_.data.sections[ms::kWalList];
  double thick = 0;
  if (host) {
    if (const ms::SectionEntry* e = entryOf(*host); e && !e->sizes.empty()) thick = e->sizes[0];
  } else if (!walls.empty() && !walls.front().sizes.empty()) {
    thick = walls.front().sizes[0];
  }
  const mm::SpWallInf* wall = host ? host->as<mm::SpWallInf>() : nullptr;
  Outline outline;
  const auto polys = figures(f, {ElementType::Polygon});
  if (polys.size() == 1) {
    const Outline drawn = polygonOutline(*polys[0]);
    // The opening a millimetre larger than drawn, so that its faces lie over the wall's.
    const auto grown = cg::offsetElement(*polys[0], 1.0);
    outline = grown ? polygonOutline(*grown) : drawn;
    // The flags below are set by index from the drawn outline, so a grown outline with another
    // number of points cannot be used.
    if (outline.count() != drawn.count()) outline = drawn;
    // Only edges that differ from the wall's thickness by more than 1 are labelled, which leaves
    // the text off the short faces inside the wall.
    for (int j = 0; j + 1 < drawn.count(); ++j)
      outline.flags[static_cast<std::size_t>(j)] = std::abs(cg::dist(at(drawn, j), at(drawn, j + 1)) - thick) > 1 ? 1 : 0;
    outline.flags.back() = 0;
    if (!source_.earthwork && wall && (wall->Reinf.MStrike[0] == 1 || wall->Reinf.MStrike[1] == 1)) {
      // Through the wall's thickening: the long faces move out by the side's thickness.
      for (int j = 0; j + 1 < outline.count(); ++j) {
        // The long faces are known by the opening's width, within 5. The growth by 1 on each side
        // makes a 900 wide opening 902 long, still inside that tolerance.
        if (std::abs(cg::dist(at(outline, j), at(outline, j + 1)) - r->SpSize[0]) > 5) continue;
        const double e = cg::getVectAngle(at(outline, j), at(outline, j + 1));
        const double a = textValue(e >= 180 ? wall->Reinf.MStrikeThk[0] : wall->Reinf.MStrikeThk[1]);
        for (const int k : {j, j + 1}) {
          const Point moved = cg::angPos(at(outline, k), e - 90, a);
          outline.x[static_cast<std::size_t>(k)] = moved.x, outline.y[static_cast<std::size_t>(k)] = moved.y;
        }
      }
      outline.x.back() = outline.x.front(), outline.y.back() = outline.y.front();
    }
  } else {
    const auto edges = figures(f, {ElementType::Line, ElementType::Arc}, true);
    // A curved opening must consist of exactly four figures; otherwise nothing is drawn and the
    // result is false.
    if (edges.size() != 4) return false;
    const auto chained = ChainElmOutline(edges, !source_.earthwork);
    if (!chained) throw BuildFault{"外形が閉じていません"};
    // Drawn as lines and arcs: 5 mm beyond them, clear of the wall's faces.
    outline = grownOutline(*chained, 5.0);
  }
  const Levels range = wall ? wallRange(*wall, base, h) : Levels{base, base + h};
  double height = r->SpSize[1];
  // For this kind the height comes from the section list instead of the record: twice the first
  // size for type 13, the second size for the others.
  if (f.summary.SpKind == mm::kOpenWallFits) {
    const ms::SectionEntry* e = entryOf(f);
    if (!e) throw BuildFault{"断面リストに該当がありません"};
    const double d0 = e->sizes.size() > 0 ? e->sizes[0] : 0, d1 = e->sizes.size() > 1 ? e->sizes[1] : 0;
    height = e->type == 13 ? 2 * d0 : d1;
  }
  const int pos = r->WopPosi;
  // From here to the end of the method this variable hides the helper at() for outline points.
  Levels at;
  // WopPosi picks the alignment within the wall's range: to its top, to its bottom, or centred for
  // other values. In a range of 0 to 3000, an opening 1200 high lies at 1800 to 3000, 0 to 1200 or
  // 900 to 2100.
  if (pos < 4 || pos == 13) at = {range.top - height, range.top};
  else if (pos == 7 || pos == 8 || pos == 9 || pos == 15) at = {range.bottom, range.bottom + height};
  else {
    const double m = range.bottom + (range.top - range.bottom) / 2;
    at = {m - height / 2, m + height / 2};
  }
  SolidForm form;
  form.levels1 = form.levels2 = at;
  // Ties the opening's solid to the wall that holds it; floor openings do the same with their
  // slab.
  form.hostId = r->HostSpId;
  MakeSpSolid(f, outline, form);
  return true;
}

bool SolidBuilder::MakeOpenFlrPlanes(const FrameSpInf& f) {
  const auto* r = f.as<mm::SpOpenFlrInf>();
  if (!r) return false;
  const auto polys = figures(f, {ElementType::Polygon});
  if (polys.size() != 1) return false;
  const double top = GetFloorBaseLevel(f.floor) + storeyHeight(f.floor);
  const bool floorOpening = f.summary.SpKind == mm::kOpenFloor;
  const FrameSpInf* host = findFrame(floorOpening ? kStepFloor : kStepBaseFloor, f.floor, r->HostSpId);
  const auto& list = source_.data.sections[floorOpening ? ms::kFlrList : ms::kBsFlrList];
  // The first entry of the matching list stands in for the thickness until the host slab's own
  // section replaces it.
  double t = !list.empty() && !list.front().sizes.empty() ? list.front().sizes[0] : 0;
  double level = 0;
  if (host) {
    if (const ms::SectionEntry* e = entryOf(*host); e && !e->sizes.empty()) t = e->sizes[0];
    if (const auto* slab = host->as<mm::SpFloorInf>())
      level = textValue(floorOpening && slab->FlrTyp == 1 ? slab->SlopeSL[0] : slab->SL);
  }
  const double bottom = top + level - t;
  SolidForm form;
  // Raised by 1, so that the opening's upper face lies just above the slab's instead of in the
  // same plane. With a top of 3000, level 0 and a thickness of 150 it runs from 2851 to 3001.
  form.levels1 = form.levels2 = {bottom + 1, bottom + t + 1};
  form.hostId = r->HostSpId;
  MakeSpSolid(f, polygonOutline(*polys[0]), form);
  return true;
}

}  // namespace planeditor::views::view3d
