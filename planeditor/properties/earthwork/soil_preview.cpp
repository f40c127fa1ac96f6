/*
 * Turns an excavation root into a small labelled drawing of the member it belongs to. The work is
 * split in two: the functions ending in Of look up the member copy and reduce it to a plain shape,
 * or to a group name for a curved beam, and return nullopt where that fails. The draw functions
 * then work on a sheet from that result and the margins. Each draw empties the sheet first, draws
 * the member with line type 1 and the excavation with line type 2, and empties the sheet again if
 * an element cannot be added. Sheet attributes are changed between pushAttr and popAttr, so early
 * refusals come before the push.
 */
#include "planeditor/properties/earthwork/soil_preview.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"

namespace planeditor::properties::earthwork {

using platform::cad::Point;

namespace {

// The member copy a root was made from, read into the property's current record of its kind, and
// the member's section-list entry on the current storey; nullptr when any is missing.
const model::start::SectionEntry* memberEntry(const model::EditorContext& editor, const ew::SoilSpartInf& root, int kind,
                                       model::member::SpProperty& property, platform::cad::ElementNo& copy) {
  // The root must name the same member kind as the caller expects, because kind decides below
  // which record type is taken from the property.
  if (root.memberKind != kind || root.memberId <= 0) return nullptr;
  // The root holds the member's id, not an element number, so its copy has to be searched for on
  // the earthwork drawing; 0 means there is none.
  copy = ew::searchSoilElmNo(editor.soil, root.memberId, root.memberKind);
  if (copy == 0) return nullptr;
  model::member::I4 id = 0;
  // A result other than 0 means the record could not be read, and the property must then not be
  // used. On success the caller goes on reading placement data from the same property, which is
  // why it is passed in.
  if (model::member::ReadSpUserArea(editor.soil, property, model::member::recordFigure(editor.soil, copy), kind, id) != 0)
    return nullptr;
  // Each kind keeps its section mark in its own record type; a kind that is neither beam nor
  // continuous footing is read as an isolated footing.
  const auto& sect = kind == model::member::kBeam             ? property.current<model::member::SpBeamInf>().Sect
                    : kind == model::member::kAreaFoundation ? property.current<model::member::SpAreaFoundationInf>().Sect
                                                             : property.current<model::member::SpFoundationInf>().Sect;
  // Starts at −1 so that a search which leaves the index alone is still refused by the test for a
  // negative index, before the cast to size_t could turn it into a huge number.
  int index = -1;
  const auto list = model::member::spSectionList(kind);
  if (!list || !model::member::SpListSearch(editor.data, kind, editor.curFlr, sect.KindCode, sect.Symbol, index) ||
      index < 0)
    return nullptr;
  // The result points into editor.data, so it holds only while those section lists stay unchanged.
  // The callers copy what they need from it.
  const auto& entries = editor.data.sections[static_cast<std::size_t>(*list)];
  return static_cast<std::size_t>(index) < entries.size() ? &entries[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace

// Checks the root's own kind first, then lets memberEntry check the member kind stored in the
// root; the two are separate numbers and both must fit.
std::optional<SoilFootingShape> soilFootingOf(const model::EditorContext& editor, const ew::SoilSpartInf& root) {
  if (root.kind != ew::kSoilFootRoot) return std::nullopt;
  model::member::SpProperty property;
  platform::cad::ElementNo copy = 0;
  const auto* entry = memberEntry(editor, root, model::member::kFoundation, property, copy);
  if (entry == nullptr) return std::nullopt;
  const auto& footing = property.current<model::member::SpFoundationInf>();
  // The entry is copied into the shape, so the shape does not depend on the section lists
  // afterwards. Mirroring is flagged by Reverse being 1 here, whereas a curved continuous footing
  // marks running back with −1.
  return SoilFootingShape{*entry, footing.Point.Angle, footing.Point.Reverse == 1};
}

bool drawFootRootPreview(platform::cad::Document& sheet, const SoilFootingShape& footing, const ew::SoilMargins& margins,
                         double textOffset) {
  sheet.remove(sheet.elements());
  const auto& s = footing.entry.sizes;
  // An entry with a short size list gives 0 for the sizes it lacks instead of reading past the
  // end.
  auto at = [&](std::size_t i) { return i < s.size() ? s[i] : 0.0; };
  // Footing entries keep A, D, B, E in that order.
  const double x = at(0), y = at(2);
  // The outline is built about the origin, unturned; x and y are the first and third sizes, the
  // second and fourth go in as the last two arguments.
  auto outline = model::member::footingOutline(footing.entry.type, {0, 0}, x, y, at(1), at(3));
  if (!outline || outline->size() < 3) return false;
  // Margins 0 and 1 belong to the left and right sides, 2 and 3 to the top and bottom. With x =
  // 1200 and margins[0] = 500, left is −(600 + 500) = −1100.
  const double left = -(x / 2 + margins[0]), right = x / 2 + margins[1];
  const double bottom = -(y / 2 + margins[3]), top = y / 2 + margins[2];
  // The first corner is repeated at the end to close the rectangle.
  std::vector<Point> root{{left, bottom}, {left, top}, {right, top}, {right, bottom}, {left, bottom}};
  struct Label {
    Point at;
    const char* text;
  };
  // Only the anchor points are computed here, still unturned; they pass through the same placing
  // as the outlines when the texts are added.
  std::vector<Label> labels{{{left - textOffset, 0}, "①"},
                            {{0, top + textOffset}, "③"},
                            {{right + textOffset, 0}, "②"},
                            {{0, bottom - textOffset}, "④"}};
  // Placed as the footing is: mirrored first, then turned about the origin.
  const bool turn = std::fabs(footing.angle) > 1 || footing.reversed;
  // The stored angle is in degrees, the library functions take radians.
  const double a = footing.angle * std::numbers::pi / 180, c = std::cos(a), sn = std::sin(a);
  // A footing turned by 1 degree or less and not mirrored is left exactly level. The order
  // matters: reversed at 90 degrees, the point (−1100, 0) becomes (1100, 0) and then (0, 1100),
  // while turning first and mirroring afterwards would give (0, −1100).
  auto place = [&](Point p) {
    if (!turn) return p;
    if (footing.reversed) p.x = -p.x;
    return Point{p.x * c - p.y * sn, p.x * sn + p.y * c};
  };
  for (auto& p : *outline) p = place(p);
  for (auto& p : root) p = place(p);
  // The saved attributes are restored by popAttr below, which is reached whether or not the
  // drawing succeeds.
  sheet.pushAttr();
  auto& attr = sheet.attributes();
  attr.lineType = 1;
  // From here each step runs only while ok is still true, so one failure stops the rest and leads
  // to the clearing at the end.
  bool ok = sheet.addPoly(*outline, true) != 0;
  attr.lineType = 2;
  ok = ok && sheet.addPoly(root, true) != 0;
  // The text angle stays 0 even for a turned footing: the anchor moves with it, but the numbers
  // remain upright.
  attr.textAngle = 0;
  attr.textHeight = attr.textWidth = 2 * textOffset;
  attr.textPosition = 4;
  for (const auto& l : labels) ok = ok && sheet.addText(place(l.at), l.text) != 0;
  sheet.popAttr();
  if (!ok) sheet.remove(sheet.elements());
  return ok;
}

namespace {

// The line of a beam or continuous footing read into the property.
const model::member::SpLineInf& memberLine(const model::member::SpProperty& property, int kind) {
  // The reference leads into the property, which must outlive it, and kind must be the one the
  // property was read with.
  return kind == model::member::kBeam ? property.current<model::member::SpBeamInf>().Line
                                      : property.current<model::member::SpAreaFoundationInf>().Line;
}

// The member kind a root along a member is made from; 0 for another root.
int linearMemberKind(const ew::SoilSpartInf& root) {
  // Girders and small beams are separate root kinds but share one member kind and record.
  if (root.kind == ew::kSoilGirderRoot || root.kind == ew::kSoilSmallBeamRoot) return model::member::kBeam;
  return root.kind == ew::kSoilAreaFootRoot ? model::member::kAreaFoundation : 0;
}

}  // namespace

std::optional<SoilBeamShape> soilBeamOf(const model::EditorContext& editor, const ew::SoilSpartInf& root) {
  const int kind = linearMemberKind(root);
  if (kind == 0) return std::nullopt;
  model::member::SpProperty property;
  platform::cad::ElementNo copy = 0;
  const auto* entry = memberEntry(editor, root, kind, property, copy);
  // A member laid on an arc has no straight figure.
  if (entry == nullptr || memberLine(property, kind).LineKind == model::member::kAuxArc) return std::nullopt;
  SoilBeamShape out;
  // The first size is the width. An empty size list gives 0, which the next test refuses along
  // with negative widths.
  out.width = entry->sizes.empty() ? 0 : entry->sizes[0];
  // The axis is asked for only after the width has passed; soilMemberAxis takes out.start and
  // out.end to fill in, and its failure makes the whole result nullopt.
  if (out.width <= 0 || !ew::soilMemberAxis(editor.soil, copy, out.start, out.end)) return std::nullopt;
  return out;
}

bool drawBeamRootPreview(platform::cad::Document& sheet, const SoilBeamShape& beam, const ew::SoilMargins& margins,
                         double textOffset) {
  sheet.remove(sheet.elements());
  Point s = beam.start, e = beam.end;
  // Direction from one point to the other in degrees, from 0 up to 360; straight down is −90 from
  // atan2 and comes back as 270.
  const auto degrees = [](Point from, Point to) {
    double a = std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
  };
  double a = degrees(s, e);
  // A shorter axis has no dependable direction. Refused here, the sheet is already empty and its
  // attributes untouched.
  if (std::hypot(e.x - s.x, e.y - s.y) < 1) return false;
  // The cross direction keeps ① on the upper (left) side whichever way the beam was drawn.
  double p = a + 90;
  if (p >= 360) p -= 360;
  // Turns the cross direction round for a beam drawn at more than 89 and less than 180 degrees.
  // Drawn at 135, p is 225 and becomes 45, the same as for that beam drawn the other way at 315,
  // where 405 is wrapped to 45.
  if (a > 89 && a < 180) p -= 180;
  if (p < 0) p += 360;
  // A difference of up to 1 in y counts as level and keeps the ends as drawn. Otherwise the ends
  // are exchanged and a is turned by 180 so that it still points from s to e: 90 becomes −90,
  // wrapped to 270. The cross direction p is left alone, so the sides of ① and ② do not change
  // with the swap.
  if (std::fabs(s.y - e.y) > 1) {
    std::swap(s, e);
    a -= 180;
    if (a < 0) a += 360;
  }
  // Moves a point by d in the direction theta, in degrees; a negative d goes the opposite way.
  const auto at = [](Point x, double d, double theta) {
    const double r = theta * std::numbers::pi / 180;
    return Point{x.x + d * std::cos(r), x.y + d * std::sin(r)};
  };
  const double h = beam.width / 2;
  const std::vector<Point> outline{at(s, h, p), at(e, h, p), at(e, -h, p), at(s, -h, p), at(s, h, p)};
  // The end margins run along the axis, margins[2] back from s and margins[3] on from e. For an
  // axis from x = 0 to 6000 with margins 500 and 300, ra is at −500 and rb at 6300.
  const Point ra = at(s, -margins[2], a), rb = at(e, margins[3], a);
  // Side margins are counted from the member's face, not its axis: with width 400 and margins[0] =
  // 500 the side lies 200 + 500 = 700 from the axis. The corner order matters, since the labels
  // below use root[1] and root[3].
  const std::vector<Point> root{at(ra, h + margins[0], p), at(rb, h + margins[0], p), at(rb, -(h + margins[1]), p),
                                at(ra, -(h + margins[1]), p), at(ra, h + margins[0], p)};
  const double len = std::hypot(rb.x - ra.x, rb.y - ra.y);
  sheet.pushAttr();
  auto& attr = sheet.attributes();
  attr.lineType = 1;
  bool ok = sheet.addPoly(outline, true) != 0;
  attr.lineType = 2;
  ok = ok && sheet.addPoly(root, true) != 0;
  attr.textAngle = 0;
  attr.textHeight = attr.textWidth = 2 * textOffset;
  attr.textPosition = 4;
  // Starts from the corner at rb on the ① side, goes back half the length to the middle of that
  // side, then textOffset outwards. ② does the same from the opposite corner at ra.
  ok = ok && sheet.addText(at(at(root[1], -len / 2, a), textOffset, p), "①") != 0;
  ok = ok && sheet.addText(at(rb, textOffset, a), "④") != 0;
  ok = ok && sheet.addText(at(at(root[3], len / 2, a), -textOffset, p), "②") != 0;
  ok = ok && sheet.addText(at(ra, -textOffset, a), "③") != 0;
  sheet.popAttr();
  if (!ok) sheet.remove(sheet.elements());
  return ok;
}

std::optional<SoilCurvedFootingShape> soilCurvedFootingOf(const model::EditorContext& editor, const ew::SoilSpartInf& root) {
  if (root.kind != ew::kSoilAreaFootRoot) return std::nullopt;
  model::member::SpProperty property;
  platform::cad::ElementNo copy = 0;
  const auto* entry = memberEntry(editor, root, model::member::kAreaFoundation, property, copy);
  if (entry == nullptr) return std::nullopt;
  const auto& line = memberLine(property, model::member::kAreaFoundation);
  // The counterpart of soilBeamOf for the same root kind: one takes straight members, the other
  // those on an arc, so a continuous-footing root is not drawn by both.
  if (line.LineKind != model::member::kAuxArc) return std::nullopt;
  // The footing's two arcs about its line's centre, drawn from its start round to its end.
  std::vector<const platform::cad::Element*> arcs;
  const auto* e = editor.soil.element(copy);
  if (e == nullptr) return std::nullopt;
  // An element without a group of its own is looked up by its heads instead. Hidden elements and
  // arcs without a centre point are passed over.
  for (const auto no : editor.soil.groupElements(e->group.empty() ? e->heads : e->group))
    if (const auto* a = editor.soil.element(no); a && a->visible && a->type == platform::cad::ElementType::Arc &&
                                                 !a->points.empty())
      arcs.push_back(a);
  // The first two arcs found are taken as the two faces, so they must share a centre to within 1;
  // otherwise their radii could not be averaged into a centre line.
  if (arcs.size() < 2 || std::hypot(arcs[0]->points[0].x - arcs[1]->points[0].x, arcs[0]->points[0].y - arcs[1]->points[0].y) > 1)
    return std::nullopt;
  SoilCurvedFootingShape out;
  out.centre = arcs[0]->points[0];
  // Midway between the faces: radii 4800 and 5200 give 5000.
  out.radius = (arcs[0]->radius + arcs[1]->radius) / 2;
  out.start = arcs[0]->startAngle;
  out.end = arcs[0]->endAngle;
  out.reversed = line.Reverse == -1;
  out.width = entry->sizes.empty() ? 0 : entry->sizes[0];
  // Half the width must fit inside the radius, or the inner face would have a radius of 0 or less.
  if (out.width <= 0 || out.radius <= out.width / 2) return std::nullopt;
  return out;
}

bool drawCurvedFootingRootPreview(platform::cad::Document& sheet, const SoilCurvedFootingShape& footing,
                                  const ew::SoilMargins& margins, double textOffset) {
  sheet.remove(sheet.elements());
  const Point c = footing.centre;
  const double r = footing.radius, w = footing.width / 2;
  // Point at a radius and an angle in degrees about the footing's centre; angles outside 0 to 360
  // do no harm here.
  const auto at = [c](double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return Point{c.x + radius * std::cos(a), c.y + radius * std::sin(a)};
  };
  // Brings an angle into 0 up to but not including 360, as the arcs below are given it; adding a
  // margin can push an end past either limit.
  const auto norm = [](double a) {
    while (a < 0) a += 360;
    while (a >= 360) a -= 360;
    return a;
  };
  // An end margin taken along the centre line, as an angle.
  const auto along = [r](double length) { return 360 * length / (2 * std::numbers::pi * r); };
  const double alpha = footing.start, beta = footing.end;
  const Point s = at(r, alpha), e = at(r, beta);
  // Which end ③ lies at: the start when the ends are level and the footing runs forward, or
  // not level and it runs back.
  const double rise = std::fabs(s.y - e.y);
  const bool startIsThree = (rise < 1 && !footing.reversed) || (rise > 1 && footing.reversed);
  // The start moves back and the end moves on, each by its own margin. At radius 5000 a margin of
  // 500 is about 5.73 degrees, so a start at 30 becomes about 24.27.
  const double a1 = alpha - along(startIsThree ? margins[2] : margins[3]);
  const double b1 = beta + along(startIsThree ? margins[3] : margins[2]);
  // ② outside and ① inside, the other way round for a footing running back.
  const double outer = r + w + (footing.reversed ? margins[0] : margins[1]);
  // With r = 5000, w = 200 and margins[0] = 500, a forward footing has its inner excavation arc at
  // 4300. A margin that reaches the centre leaves no arc to draw, hence the refusal that follows.
  const double inner = r - w - (footing.reversed ? margins[1] : margins[0]);
  if (inner <= 0) return false;
  sheet.pushAttr();
  auto& attr = sheet.attributes();
  attr.lineType = 1;
  bool ok = sheet.addArc(c, r + w, norm(alpha), norm(beta)) != 0 && sheet.addArc(c, r - w, norm(alpha), norm(beta)) != 0 &&
            sheet.addLine(at(r - w, alpha), at(r + w, alpha)) != 0 && sheet.addLine(at(r - w, beta), at(r + w, beta)) != 0;
  attr.lineType = 2;
  ok = ok && sheet.addArc(c, outer, norm(a1), norm(b1)) != 0 && sheet.addArc(c, inner, norm(a1), norm(b1)) != 0 &&
       sheet.addLine(at(inner, a1), at(outer, a1)) != 0 && sheet.addLine(at(inner, b1), at(outer, b1)) != 0;
  attr.textAngle = 0;
  attr.textHeight = attr.textWidth = 2 * textOffset;
  attr.textPosition = 4;
  // The sweep may cross 0 degrees. From 350 to 20 the difference is −330, made 30, and the middle
  // is 365, brought to 5; a plain average would give 185, on the far side of the circle.
  double span = norm(b1) - norm(a1);
  if (span < 0) span += 360;
  const double mid = norm(norm(a1) + span / 2);
  // The numbers swap with the margins chosen above, so each arc carries the number of the margin
  // that placed it.
  ok = ok && sheet.addText(at(outer + textOffset, mid), footing.reversed ? "①" : "②") != 0;
  ok = ok && sheet.addText(at(inner - textOffset, mid), footing.reversed ? "②" : "①") != 0;
  ok = ok && sheet.addText(at(r, a1 - along(textOffset)), startIsThree ? "③" : "④") != 0;
  ok = ok && sheet.addText(at(r, b1 + along(textOffset)), startIsThree ? "④" : "③") != 0;
  sheet.popAttr();
  if (!ok) sheet.remove(sheet.elements());
  return ok;
}

// Returns the drawn group instead of a shape, and does without memberEntry because no section-list
// entry is needed: the figure is copied as it stands.
std::optional<std::string> soilCurvedBeamOf(const model::EditorContext& editor, const ew::SoilSpartInf& root) {
  if (root.kind != ew::kSoilGirderRoot && root.kind != ew::kSoilSmallBeamRoot) return std::nullopt;
  if (root.memberKind != model::member::kBeam || root.memberId <= 0) return std::nullopt;
  const auto copy = ew::searchSoilElmNo(editor.soil, root.memberId, root.memberKind);
  model::member::SpProperty property;
  model::member::I4 id = 0;
  // The order of the tests matters: the record is read only for a copy that was found, and its
  // line looked at only after a successful read.
  if (copy == 0 || model::member::ReadSpUserArea(editor.soil, property, model::member::recordFigure(editor.soil, copy),
                                                 model::member::kBeam, id) != 0 ||
      property.current<model::member::SpBeamInf>().Line.LineKind != model::member::kAuxArc)
    return std::nullopt;
  const auto* e = editor.soil.element(copy);
  if (!e) return std::nullopt;
  const std::string& group = e->group.empty() ? e->heads : e->group;
  if (group.empty()) return std::nullopt;
  return group;
}

bool drawCurvedBeamRootPreview(platform::cad::Document& sheet, const platform::cad::Document& soil,
                               const std::string& beamGroup, const std::string& rootGroup) {
  using platform::cad::Element;
  using platform::cad::ElementType;
  sheet.remove(sheet.elements());
  // Kept for the root's arcs to place ① and ②; middleAngle is in radians, unlike the element's own
  // angles.
  struct Arc {
    Point centre;
    double radius;
    Point middle;
    double middleAngle;
  };
  struct Line {
    Point middle;
    double angle;
  };
  std::vector<Arc> arcs;
  std::vector<Line> lines;
  // Start values beyond any real coordinate, so the first point drawn replaces both.
  double x1 = 1e300, x2 = -1e300;
  sheet.pushAttr();
  bool ok = true;
  // Beam first, root second. Both count towards the width of the drawing, but only the root's own
  // lines and arcs are collected for the numbers.
  for (const auto& [group, own] : {std::pair{beamGroup, false}, std::pair{rootGroup, true}}) {
    sheet.attributes().lineType = own ? 2 : 1;
    for (const auto no : soil.groupElements(group)) {
      const Element* e = soil.element(no);
      if (!e || !e->visible || e->points.empty()) continue;
      if (e->type == ElementType::Line && e->points.size() >= 2) {
        ok = ok && sheet.addLine(e->points[0], e->points[1]) != 0;
        for (const Point& p : {e->points[0], e->points[1]}) x1 = std::min(x1, p.x), x2 = std::max(x2, p.x);
        if (own)
          lines.push_back({{(e->points[0].x + e->points[1].x) / 2, (e->points[0].y + e->points[1].y) / 2},
                           std::atan2(e->points[1].y - e->points[0].y, e->points[1].x - e->points[0].x)});
      } else if (e->type == ElementType::Arc) {
        ok = ok && sheet.addArc(e->points[0], e->radius, e->startAngle, e->endAngle) != 0;
        // An arc crossing 0 degrees gets its end raised by a turn: 350 to 20 is treated as 350 to
        // 380, with its middle at 365.
        double end = e->endAngle;
        if (end < e->startAngle) end += 360;
        const double mid = (e->startAngle + std::fabs(end - e->startAngle) / 2) * std::numbers::pi / 180;
        const Point m{e->points[0].x + e->radius * std::cos(mid), e->points[0].y + e->radius * std::sin(mid)};
        // Nine points along the arc estimate how wide it is. Using centre and radius instead would
        // make a short arc of large radius look far too wide and the text too big.
        for (int k = 0; k <= 8; ++k) {
          const double t = (e->startAngle + (end - e->startAngle) * k / 8) * std::numbers::pi / 180;
          const double x = e->points[0].x + e->radius * std::cos(t);
          x1 = std::min(x1, x), x2 = std::max(x2, x);
        }
        if (own) arcs.push_back({e->points[0], e->radius, m, mid});
      }
    }
  }
  // The side numbers need two root arcs. Missing end lines are no failure; then ③ and ④ are simply
  // left out.
  ok = ok && arcs.size() >= 2;
  if (ok) {
    // Readable in the small preview: a fifteenth of the drawing's width.
    const double height = std::max((x2 - x1) / 15, 1.0);
    const double o = 1.2 * height;
    auto& attr = sheet.attributes();
    attr.textAngle = 0;
    attr.textHeight = attr.textWidth = height;
    attr.textPosition = 4;
    // The upper first, or the left one when level.
    const auto before = [](Point a, Point b) { return std::fabs(a.y - b.y) >= 1 ? a.y > b.y : a.x < b.x; };
    const Arc* a0 = &arcs[0];
    const Arc* a1 = &arcs[1];
    if (!before(a0->middle, a1->middle)) std::swap(a0, a1);
    // Pushes both numbers away from the band between the arcs. If the first arc has radius 4000,
    // the second 6000 and o is 1200, sign is −1: ① goes to 2800 and ② to 7200.
    const double sign = a0->radius < a1->radius ? -1 : 1;
    const auto onArc = [](const Arc& a, double r) {
      return Point{a.centre.x + r * std::cos(a.middleAngle), a.centre.y + r * std::sin(a.middleAngle)};
    };
    ok = sheet.addText(onArc(*a0, a0->radius + o * sign), "①") != 0 &&
         sheet.addText(onArc(*a1, a1->radius - o * sign), "②") != 0;
    if (ok && lines.size() >= 2) {
      const Line* l0 = &lines[0];
      const Line* l1 = &lines[1];
      if (!before(l0->middle, l1->middle)) std::swap(l0, l1);
      // Beside each end line, on the side away from the root's middle.
      const Point middle{(a0->middle.x + a1->middle.x) / 2, (a0->middle.y + a1->middle.y) / 2};
      const auto beside = [o, middle](const Line& l) {
        // One of the two normals of the line. A negative dot product with the vector from the
        // root's middle means it points inwards, and it is then reversed.
        const double n = l.angle + std::numbers::pi / 2;
        double dx = std::cos(n), dy = std::sin(n);
        if (dx * (l.middle.x - middle.x) + dy * (l.middle.y - middle.y) < 0) dx = -dx, dy = -dy;
        return Point{l.middle.x + o * dx, l.middle.y + o * dy};
      };
      ok = sheet.addText(beside(*l0), "③") != 0 && sheet.addText(beside(*l1), "④") != 0;
    }
  }
  sheet.popAttr();
  if (!ok) sheet.remove(sheet.elements());
  return ok;
}

}  // namespace planeditor::properties::earthwork
