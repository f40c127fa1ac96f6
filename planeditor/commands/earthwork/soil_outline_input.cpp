/*
 * Collects the vertices of an excavation or retaining outline, from clicked points or from lines
 * drawn parallel to picked ones. The free functions do the plane geometry; the class applies them
 * to the soil drawing and keeps the numbers of the elements it leaves there. On the point route
 * pointClick appends a vertex or marks a rough point, which referenceClick turns into an exact
 * one. On the line route pickBase finds the base, askOffsetAndDraw draws two candidates, and
 * directionPick takes one and trims it against its predecessor.
 */
#include "planeditor/commands/earthwork/soil_outline_input.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/measure_commands.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::earthwork {

using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
using platform::cad::Rect;
namespace geom = platform::cad::geom;

namespace {

constexpr double kExtension = 5000;

}  // namespace

// The ends are stretched along the base before the sideways shift. For (0,0) to (1000,0) and d =
// 300 both results run between x = -5000 and 6000, the first at y = 300 and the second at y =
// -300.
std::array<OffsetSegment, 2> offsetCandidates(Point p0, Point p1, double d) {
  const double a = geom::getVectAngle(p0, p1);
  const Point e0 = geom::angPos(p0, a + 180, kExtension);
  const Point e1 = geom::angPos(p1, a, kExtension);
  return {OffsetSegment{geom::angPos(e0, a + 90, d), geom::angPos(e1, a + 90, d)},
          OffsetSegment{geom::angPos(e0, a - 90, d), geom::angPos(e1, a - 90, d)}};
}

// Folding makes a line's two directions equal: 30 and 210 both become 30. One subtraction is
// enough only for angles below 360.
bool offsetParallel(double angle1, double angle2) {
  auto fold = [](double a) { return a >= 180 ? a - 180 : a; };
  return std::fabs(fold(angle1) - fold(angle2)) < 1;
}

std::optional<Point> offsetVertex(const OffsetSegment& newest, const OffsetSegment& previous) {
  if (const auto drawn = geom::segmentIntersection(newest.a, newest.b, previous.a, previous.b)) return drawn;
  return geom::lineIntersection(newest.a, newest.b, previous.a, previous.b);
}

OffsetSegment trimNewestOffset(const OffsetSegment& line, Point vertex, Point click) {
  OffsetSegment out = line;
  // The foot is sought between b and the vertex, so a hit means the click lies on b's side. With a
  // line from x = 0 to 100 and the vertex at 40, a click at 70 keeps 40 to 100 and a click at 20
  // keeps 0 to 40.
  const auto foot = geom::footOnLine(line.b, vertex, click);
  if (foot && foot->onSegment) out.a = vertex;
  else out.b = vertex;
  return out;
}

OffsetSegment trimPreviousOffset(const OffsetSegment& line, Point vertex, bool joined0, bool joined1) {
  OffsetSegment out = line;
  // With a line from x = 0 to 100 and both ends free, a vertex at 80 moves b and leaves 0 to 80; a
  // vertex at 130 also moves b and lengthens the line.
  if (!joined0 && !joined1) {
    if (geom::dist(line.a, vertex) < geom::dist(line.b, vertex)) out.a = vertex;
    else out.b = vertex;
  } else if (joined0 && !joined1) {
    out.b = vertex;
  } else if (!joined0 && joined1) {
    out.a = vertex;
  }
  return out;
}

std::optional<std::size_t> nearestFootSegment(const platform::cad::Element& poly, Point p) {
  std::optional<std::size_t> best;
  double bestDistance = 0;
  const std::size_t n = poly.points.size();
  const std::size_t segments = poly.closed ? n : (n > 0 ? n - 1 : 0);
  // A closed polyline of one point would count one segment, from the point to itself; the n > 1
  // test keeps it out.
  for (std::size_t i = 0; i < segments && n > 1; ++i) {
    const auto seg = polySegment(poly, i);
    const auto foot = geom::footOnLine(seg.a, seg.b, p);
    if (!foot || !foot->onSegment) continue;
    const double d = geom::dist(foot->point, p);
    if (!best || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

OffsetSegment polySegment(const platform::cad::Element& poly, std::size_t index) {
  const std::size_t n = poly.points.size();
  // With four points, index 3 gives points 3 and 0. The polyline must have at least one point,
  // since n is the divisor.
  return OffsetSegment{poly.points[index % n], poly.points[(index + 1) % n]};
}

bool offsetBoxNumber(const std::string& text, double& value) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return true;
  const std::size_t last = text.find_last_not_of(" \t");
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  // from_chars accepts a leading minus but no plus, so the plus is skipped by hand and +250 gives
  // 250.
  if (*begin == '+') ++begin;
  double v = 0;
  const auto r = std::from_chars(begin, end, v);
  // The number must fill the trimmed text, so 12mm is refused. from_chars also reads inf and nan,
  // which the finite test refuses.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

SoilOutlineInput::SoilOutlineInput(CommandContext& c, bool retain) : c_(c), retain_(retain) {}

// Looks for a grid intersection by a temporary selection on the cross layer, then puts the earlier
// selection back. The element mask is not restored but left cleared, so a caller that needs one
// must set it again. Without the layer it returns before touching the selection.
std::optional<Point> SoilOutlineInput::gridPoint(Point p) {
  auto& soil = c_.editor.soil;
  const auto layer = soil.layerInfo(std::string(model::kCrossLayer));
  if (!layer) return std::nullopt;
  const std::vector<ElementNo> kept = soil.selectElements();
  soil.clearSelect();
  soil.clearElementMask();
  soil.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Point)});
  soil.setElementMask(MaskKind::Layers, {layer->number});
  soil.maskedSelect(Rect{p.x, p.y, p.x, p.y}, std::max(c_.soil.pickAperture(), 1.0), false);
  std::optional<Point> found;
  for (const ElementNo no : soil.selectElements())
    if (const auto cross = model::member::GetCrospInf(soil, no)) {
      found = Point{cross->X, cross->Y};
      break;
    }
  soil.clearElementMask();
  soil.clearSelect();
  for (const ElementNo no : kept) soil.addSelect(no);
  return found;
}

Point SoilOutlineInput::snapped(Point p) {
  if (!c_.soil.autoSnap()) return p;
  const auto snap = c_.soil.snapPoint(p, false);
  // A snap point outside the pick box around the click is dropped, and the click stands as it is.
  if (snap && geom::pointInPickBox(p, *snap, c_.soil.pickUnit())) return *snap;
  return p;
}

void SoilOutlineInput::pointGuide() {
  c_.manager.setGuide(std::string(retain_ ? "山留線の構成点(" : "総掘の構成点(") + std::to_string(points.size() + 1) +
                      "点目)を指定してください(右ｸﾘｯｸ：確定)");
}

void SoilOutlineInput::remember(std::optional<Point> p) {
  const auto& d = earthworkDialogs(c_);
  if (p) c_.soil.setAngleInfo(*p, 0, 45);
  else c_.soil.setAngleInfo(Point{0, 0}, 0, 45);
  if (d.lastPoint) d.lastPoint(p ? std::optional(std::array<double, 2>{p->x, p->y}) : std::nullopt);
}

// directionPick adds its vertices to points directly, so a vertex from an offset line changes
// neither the rubber band nor the guidance.
void SoilOutlineInput::append(Point p, bool rubber) {
  points.push_back(p);
  if (rubber) {
    c_.soil.resetRubber();
    for (std::size_t i = 0; i < points.size(); ++i) c_.soil.setFixedPoint(static_cast<int>(i) + 1, points[i]);
    c_.soil.setRubber(points.size() == 1 ? platform::cad::kRubberLine : platform::cad::kRubberPolyline);
  }
  pointGuide();
}

void SoilOutlineInput::removeLast() {
  if (points.empty()) return;
  points.pop_back();
  c_.soil.resetRubber();
  for (std::size_t i = 0; i < points.size(); ++i) c_.soil.setFixedPoint(static_cast<int>(i) + 1, points[i]);
  if (!points.empty())
    c_.soil.setRubber(points.size() == 1 ? platform::cad::kRubberLine : platform::cad::kRubberPolyline);
  pointGuide();
}

// A grid intersection near the click wins over takeUnchanged, so even with that flag the appended
// point may differ from the click.
bool SoilOutlineInput::pointClick(Point p, bool takeUnchanged) {
  if (const auto grid = gridPoint(p)) {
    append(*grid);
    return true;
  }
  if (takeUnchanged) {
    append(p);
    return true;
  }
  auto& soil = c_.editor.soil;
  rough = snapped(p);
  // temp holds a single number, so an earlier marker or temporary base line must go before it is
  // overwritten.
  removeElement(temp);
  soil.setCurrentGroup("");
  temp = soil.addPoint(rough);
  soil.dispElement(temp, 12, -1, 3);
  // referenceClick relies on snapped, which returns the click unchanged while auto snap is off.
  c_.soil.setAutoSnap(true);
  if (retain_) c_.soil.setAngleMode(false);
  c_.manager.setGuide("基準となる交点または任意位置を指定してください(右ｸﾘｯｸ:端点/交点ｽﾅｯﾌﾟ)");
  state = Reference;
  c_.soil.redraw();
  return false;
}

// The new point is returned, not appended, and state stays Reference on success too; both steps
// are left to the caller.
std::optional<Point> SoilOutlineInput::referenceClick(Point p) {
  auto& soil = c_.editor.soil;
  Point ref = p;
  if (const auto grid = gridPoint(p)) ref = *grid;
  else ref = snapped(p);
  soil.setCurrentGroup("");
  ElementNo marker = soil.addPoint(ref);
  soil.dispElement(marker, 26, -1, 3);
  c_.soil.redraw();
  const auto& d = earthworkDialogs(c_);
  // The boxes open with the rough point's distance from the reference: rough (1250, 1900) and
  // reference (1000, 2000) show 250 and -100. Confirming 300 and -100 gives (1300, 1900). Without
  // the callback the step ends like a cancel.
  const auto texts = d.askRelativePoint
                         ? d.askRelativePoint(retain_ ? "山留線：始点XY指定" : "総掘：始点XY指定", rough.x - ref.x,
                                              rough.y - ref.y)
                         : std::nullopt;
  removeElement(marker);
  c_.soil.redraw();
  if (!texts) return std::nullopt;
  // An empty box passes the check and leaves its zero, so that coordinate equals the reference's.
  double dx = 0, dy = 0;
  if (!offsetBoxNumber((*texts)[0], dx) || !offsetBoxNumber((*texts)[1], dy)) {
    // A box that holds no number gives no point: the reference is asked for again.
    c_.messages.beep();
    return std::nullopt;
  }
  removeElement(temp);
  return Point{ref.x + dx, ref.y + dy};
}

std::vector<int> SoilOutlineInput::lineLayers() const {
  std::vector<int> layers;
  const auto& soil = c_.editor.soil;
  if (const auto own = soil.layerInfo(soilLayerName(c_.editor.curFlr))) layers.push_back(own->number);
  if (const auto* floor = c_.editor.currentFloor())
    if (const auto storey = soil.layerInfo(floor->floorName)) layers.push_back(storey->number);
  return layers;
}

ElementNo SoilOutlineInput::drawLine(Point a, Point b) {
  auto& soil = c_.editor.soil;
  soil.setCurrentGroup("");
  return soil.addLine(a, b);
}

// The caller's variable is set to 0, the mark for no element, so a second call with it does
// nothing.
void SoilOutlineInput::removeElement(ElementNo& no) {
  if (no != 0 && c_.editor.soil.exists(no)) c_.editor.soil.remove({no});
  no = 0;
}

std::optional<OffsetSegment> SoilOutlineInput::segmentOf(ElementNo line) const {
  const auto* e = c_.editor.soil.element(line);
  if (e == nullptr || e->type != ElementType::Line || e->points.size() < 2) return std::nullopt;
  return OffsetSegment{e->points[0], e->points[1]};
}

// A picked line serves as the base itself. A polygon gives a temporary line over its nearest
// segment, since later steps read the base through segmentOf, which accepts nothing but lines. The
// first usable element in selection order wins.
bool SoilOutlineInput::pickBase(Point click) {
  auto& soil = c_.editor.soil;
  soil.clearElementMask();
  soil.setElementMask(MaskKind::Types, {static_cast<int>(ElementType::Polygon), static_cast<int>(ElementType::Line)});
  soil.setElementMask(MaskKind::Layers, lineLayers());
  const int hits = soil.maskedSelect(Rect{click.x, click.y, click.x, click.y}, std::max(c_.soil.pickAperture(), 1.0), false);
  soil.clearElementMask();
  ElementNo picked = 0;
  for (const ElementNo no : soil.selectElements()) {
    const auto* e = soil.element(no);
    if (e == nullptr) continue;
    if (e->type == ElementType::Line) {
      picked = no;
      break;
    }
    if (e->type != ElementType::Polygon) continue;
    if (const auto best = nearestFootSegment(*e, click)) {
      // The segment's ends are copied out before the next calls change the drawing, and the break
      // then leaves the loop without going further through the selection.
      const auto seg = polySegment(*e, *best);
      removeElement(temp);
      temp = drawLine(seg.a, seg.b);
      picked = temp;
      break;
    }
  }
  soil.clearSelect();
  if (picked == 0) {
    if (hits > 0) c_.messages.beep();
    return false;
  }
  base = picked;
  soil.dispElement(base, 12, -1, 3);
  // Parallel lines have no crossing, so directionPick could not form a vertex between them. The
  // first base has nothing to be compared with.
  if (!lines.empty()) {
    const auto newest = segmentOf(lines.back());
    const auto line = segmentOf(base);
    if (newest && line &&
        offsetParallel(geom::getVectAngle(line->a, line->b), geom::getVectAngle(newest->a, newest->b))) {
      c_.messages.beep();
      releaseBase();
      c_.soil.redraw();
      return false;
    }
  }
  c_.soil.redraw();
  return true;
}

bool SoilOutlineInput::askOffsetAndDraw() {
  const auto line = segmentOf(base);
  c_.manager.setGuide("オフセット量を入力してください");
  const auto& d = earthworkDialogs(c_);
  // The retaining line shows a rounded value, and confirming it unchanged makes the rounded value
  // the new offset.
  const std::string shown = retain_ ? decimalText(geom::roundOff(offset, 0)) : decimalText(offset);
  const auto [confirmed, text] = d.askOffset ? d.askOffset(shown) : std::pair<bool, std::string>{false, shown};
  // The box's number is kept whichever button closed the dialog; one that holds none keeps the last.
  double value = offset;
  if (offsetBoxNumber(text, value) && !text.empty()) offset = value;
  if (!confirmed || !line || geom::dist(line->a, line->b) < 1) {
    releaseBase();
    c_.soil.redraw();
    return false;
  }
  const auto both = offsetCandidates(line->a, line->b, offset);
  for (std::size_t i = 0; i < 2; ++i) {
    // The pair is overwritten without deleting anything, so both entries must be free on entry.
    candidates[i] = drawLine(both[i].a, both[i].b);
    c_.editor.soil.dispElement(candidates[i], 10, -1, 2);
  }
  c_.manager.setGuide("オフセット方向を指定してください");
  state = Direction;
  c_.soil.redraw();
  return true;
}

bool SoilOutlineInput::startLine(Point s) {
  const auto line = segmentOf(base);
  if (!line || geom::dist(line->a, line->b) < 1) {
    releaseBase();
    return false;
  }
  const auto foot = geom::footOnLine(line->a, line->b, s);
  if (!foot) {
    releaseBase();
    return false;
  }
  // The measured distance also becomes the offset the next dialog proposes. The foot may lie
  // outside the base segment, since the base gives just the direction here.
  offset = geom::dist(foot->point, s);
  const double direction = geom::getVectAngle(foot->point, s);
  const double a = geom::getVectAngle(line->a, line->b);
  // With a base from (0,0) to (1000,0) and s = (200,300) the shifted ends are (-5000,300) and
  // (6000,300). They lie 5200 and 5800 from s, so the nearer one becomes s and the line runs from
  // (200,300) to (6000,300).
  Point p2 = geom::angPos(geom::angPos(line->a, a + 180, kExtension), direction, offset);
  Point p3 = geom::angPos(geom::angPos(line->b, a, kExtension), direction, offset);
  if (geom::dist(p2, s) < geom::dist(p3, s)) p2 = s;
  else p3 = s;
  const ElementNo first = drawLine(p2, p3);
  lines.push_back(first);
  c_.soil.resetRubber();
  c_.editor.soil.dispElement(first, 12, -1, 2);
  releaseBase();
  c_.soil.redraw();
  return true;
}

bool SoilOutlineInput::directionPick(Point click) {
  auto& soil = c_.editor.soil;
  soil.clearElementMask();
  soil.maskedSelect(Rect{click.x, click.y, click.x, click.y}, std::max(c_.soil.pickAperture(), 1.0), false);
  std::optional<std::size_t> hit;
  for (const ElementNo no : soil.selectElements()) {
    if (no == candidates[0]) hit = 0;
    else if (no == candidates[1]) hit = 1;
    if (hit) break;
  }
  soil.clearSelect();
  c_.soil.redraw();
  if (!hit) return false;
  lines.push_back(candidates[*hit]);
  ElementNo other = candidates[1 - *hit];
  removeElement(other);
  // The chosen candidate now belongs to lines; clearing the pair keeps dropCandidates from
  // deleting it.
  candidates = {0, 0};
  releaseBase();
  if (lines.size() >= 2) {
    const auto newest = segmentOf(lines.back());
    const auto previous = segmentOf(lines[lines.size() - 2]);
    const auto vertex = newest && previous ? offsetVertex(*newest, *previous) : std::nullopt;
    if (vertex) {
      points.push_back(*vertex);
      // The newest line keeps the side of the click.
      const auto cut = trimNewestOffset(*newest, *vertex, click);
      ElementNo old = lines.back();
      // A trimmed line is a new element: its number replaces the old one in lines before the old
      // element is deleted, so a number copied earlier no longer holds.
      lines.back() = drawLine(cut.a, cut.b);
      removeElement(old);
      // The previous line: an end joined to an older offset line stays where it is.
      const std::size_t prev = lines.size() - 2;
      // Neither the previous line itself nor the newest counts as a neighbour. With two lines in
      // the list there is no other, so both ends are free and the one nearer the vertex moves.
      auto joined = [&](Point end) {
        soil.maskedSelect(Rect{end.x, end.y, end.x, end.y}, std::max(c_.soil.pickAperture(), 1.0), false);
        bool found = false;
        for (const ElementNo no : soil.selectElements())
          for (std::size_t i = 0; i + 1 < lines.size() && !found; ++i)
            if (i != prev && lines[i] == no) found = true;
        soil.clearSelect();
        return found;
      };
      const bool j0 = joined(previous->a), j1 = joined(previous->b);
      const auto kept = trimPreviousOffset(*previous, *vertex, j0, j1);
      old = lines[prev];
      lines[prev] = drawLine(kept.a, kept.b);
      removeElement(old);
    }
  }
  showOffsetLines();
  c_.soil.redraw();
  return true;
}

void SoilOutlineInput::showOffsetLines() {
  for (const ElementNo no : lines) c_.editor.soil.dispElement(no, 12, -1, 2);
}

void SoilOutlineInput::releaseBase() {
  // A base that is the temporary line gets no look restored; it is a helper to be deleted, not
  // part of the drawing.
  if (base != 0 && base != temp && c_.editor.soil.exists(base)) c_.editor.soil.dispElement(base, -1, -1, -1);
  // The temporary line of a polyline's segment; the rough-point marker stays while it is in use.
  if (state != Reference) removeElement(temp);
  base = 0;
}

void SoilOutlineInput::dropCandidates() {
  for (auto& no : candidates) removeElement(no);
}

void SoilOutlineInput::deleteOffsetLine(std::size_t index) {
  if (index >= lines.size()) return;
  ElementNo no = lines[index];
  removeElement(no);
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(index));
}

// offset is not reset, so the last number is proposed again when the input restarts.
void SoilOutlineInput::clear() {
  state = Points;
  releaseBase();
  removeElement(temp);
  while (!lines.empty()) deleteOffsetLine(lines.size() - 1);
  dropCandidates();
  c_.soil.resetDrag();
  c_.editor.soil.clearSelect();
  c_.soil.resetRubber();
  points.clear();
  remember(std::nullopt);
  c_.soil.redraw();
}

}  // namespace planeditor::commands::earthwork
