/*
 * Replaces two elements by one auxiliary line or arc spanning their outermost ends. joinable
 * screens a second pick, joinEnds finds the ends, and joinBlines does the replacement. It gathers
 * everything it needs from the old elements before removing them, makes the new one through
 * GridOps::makeBline, and then moves the member references over. Removal, making and relinking
 * share one batch, which is kept only if each of them succeeds.
 */
#include "planeditor/model/grid/grid_join.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::model::grid {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

std::optional<std::pair<Point, Point>> endsOf(const Element& e) {
  if (e.type == ElementType::Line && e.points.size() == 2) return std::make_pair(e.points[0], e.points[1]);
  if (e.type == ElementType::Arc && !e.points.empty())
    return std::make_pair(geom::angPos(e.points[0], e.startAngle, e.radius), geom::angPos(e.points[0], e.endAngle, e.radius));
  return std::nullopt;
}

}  // namespace

bool joinable(const Document& doc, ElementNo first, ElementNo candidate) {
  if (first == candidate) return false;
  const Element* a = doc.element(first);
  const Element* b = doc.element(candidate);
  if (!a || !b || a->type != ElementType::Line || b->type != ElementType::Line) return false;
  const double la = geom::dist(a->points[0], a->points[1]), lb = geom::dist(b->points[0], b->points[1]);
  if (la <= 0 || lb <= 0) return false;
  const double dot = ((a->points[1].x - a->points[0].x) * (b->points[1].x - b->points[0].x) +
                      (a->points[1].y - a->points[0].y) * (b->points[1].y - b->points[0].y)) /
                     (la * lb);
  // The absolute value lets lines drawn in opposite directions pass. The limit of 0.0001 on the
  // cosine allows a deviation of about 0.8 degrees.
  if (std::abs(std::abs(dot) - 1) >= 0.0001) return false;
  // The first's start lies on the candidate's line (its foot may fall beyond the candidate).
  const auto foot = geom::footOnLine(b->points[0], b->points[1], a->points[0]);
  return foot && geom::dist(foot->point, a->points[0]) <= 1;
}

std::optional<std::pair<Point, Point>> joinEnds(const Document& doc, ElementNo first, ElementNo second) {
  const Element* a = doc.element(first);
  const Element* b = doc.element(second);
  if (!a || !b) return std::nullopt;
  const auto ea = endsOf(*a), eb = endsOf(*b);
  if (!ea || !eb) return std::nullopt;
  const std::array<Point, 4> p{ea->first, ea->second, eb->first, eb->second};
  auto farthest = [&](Point from) {
    Point best = p[0];
    double d = -1;
    for (const Point q : p)
      if (geom::dist(from, q) > d) d = geom::dist(from, q), best = q;
    return best;
  };
  // For a first line from 0 to 10 and a second from 20 to 30 on the x axis, e1 is 30 and e2 is 0,
  // so the gap between them is bridged. The strict comparison in farthest keeps the earlier point
  // on a tie.
  const Point e1 = farthest(p[0]);
  return std::make_pair(e1, farthest(e1));
}

JoinResult joinBlines(GridOps& ops, ElementNo first, ElementNo second, bool checkBetween, ElementNo* made) {
  Document& doc = ops.active();
  const auto ends = joinEnds(doc, first, second);
  if (!ends) return JoinResult::Failed;
  auto [e1, e2] = *ends;
  if (checkBetween)
    for (const ElementNo no : ops.getBlineOnSeg(e1, e2, false))
      if (no != first && no != second) return JoinResult::LineBetween;
  const Element* second_ = doc.element(second);
  // Only the second element decides whether the result is an arc, and its centre and radius are
  // copied now because the element is removed below.
  const bool arc = second_->type == ElementType::Arc;
  BlineRecord record;
  if (arc) {
    record.centreX = second_->points[0].x;
    record.centreY = second_->points[0].y;
    record.radius = second_->radius;
  }
  // The lines the members refer to, and the names that go with the lines.
  std::vector<std::pair<int, int>> old;
  std::vector<ElementNo> gone{first, second};
  for (const ElementNo no : {first, second})
    if (const auto info = ops.getBlineInf(no)) {
      // Kind and id can only be read while the old line exists, and relinkLine needs them after it
      // is gone.
      old.emplace_back(info->kind, info->id);
      if (info->kind >= kAuxAlongY && info->kind <= kAuxArc)
        for (const ElementNo t : ops.getBlineNameElm(info->id, info->kind).texts) gone.push_back(t);
    }
  // Horizontal ends run from the smaller x, others from the smaller y.
  if (std::abs(e1.y - e2.y) < 1 ? e2.x < e1.x : e2.y < e1.y) std::swap(e1, e2);
  record.endX = {e1.x, e2.x};
  record.endY = {e1.y, e2.y};
  // Ends less than 1 apart in one coordinate count as running along the other axis. This is a
  // first choice only: makeHline may still turn a two-point line into an axis line, so the kind
  // for relinking is read back from the new element.
  const int kind = arc                         ? kAuxArc
                   : std::abs(e1.y - e2.y) < 1 ? kAuxAlongX
                   : std::abs(e1.x - e2.x) < 1 ? kAuxAlongY
                                               : kAuxTwoPoint;
  doc.beginBatch();
  bool keep = false;
  ElementNo line = 0;
  if (doc.remove(gone) >= 2) {
    const Made m = ops.makeBline(kind, record);
    line = m.ok ? m.elements[0] : 0;
    if (const auto info = line ? ops.getBlineInf(line) : std::nullopt) {
      keep = true;
      for (const auto& [k, id] : old)
        keep = ops.memberLink().relinkLine(doc, k, id, info->kind, info->id) && keep;
    }
  }
  doc.endBatch(keep);
  if (!keep) return JoinResult::Failed;
  if (made) *made = line;
  return JoinResult::Joined;
}

}  // namespace planeditor::model::grid
