/*
 * Two picks are turned into one distance. pick masks the layers, finds the element under the click
 * and fills a slot; measure works on both slots and the two click positions, and onClick shows the
 * result and clears everything for the next pair. Lines drawn on the way are real plan elements,
 * so their numbers are kept until deleteTemporaries removes them, after the dialog or on cancel.
 */
#include "planeditor/commands/parallel_distance.h"

#include <cstdio>
#include <limits>

#include "planeditor/commands/measure_commands.h"
#include "planeditor/commands/select_query.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::commands {

using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::MaskKind;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// Ten vertices make nine sides; a polyline's later sides are not considered by a pick.
constexpr int kMaxPolylineVertices = 10;

}  // namespace

ParallelDistanceCommand::ParallelDistanceCommand(CommandManager& manager, platform::cad::Document& plan,
                                                 platform::cad::Document& reference, DrawingControl& control,
                                                 MessageBox& ui, const std::vector<model::Storey>& storeys,
                                                 const int& currentStorey)
    : manager_(manager), plan_(plan), reference_(reference), control_(control), ui_(ui), storeys_(storeys),
      currentStorey_(currentStorey) {
  step_ = kFirstElement;
  manager_.setGuide("１つ目の要素を選択して下さい");
  manager_.setComName("平行線距離計測");
}

bool ParallelDistanceCommand::pick(int slot, Point click) {
  plan_.pushAttr();
  plan_.clearElementMask();
  // The first pick may take crossing points or lines. After a point the second is limited to the
  // crossing layer; after a line that layer is left out.
  const bool afterPoint = slot == 1 && has_[0] && picked_[0].type == ElementType::Point;
  model::LayerChoice layers;
  layers.crossing = slot == 0 || afterPoint;
  layers.grid = layers.aux = layers.element = !afterPoint;
  plan_.setElementMask(MaskKind::Layers, model::maskLayers(plan_, storeys_, currentStorey_, layers));
  plan_.setElementMask(MaskKind::Types, {1, 2, 5});
  const double tolerance = control_.pickAperture();
  const int hits = plan_.maskedSelect({click.x, click.y, click.x, click.y}, tolerance, false);
  std::vector<ElementNo> candidates = plan_.selectElements();
  plan_.clearElementMask();
  ElementNo chosen = 0;
  if (hits == 1)
    chosen = candidates.front();
  else if (hits > 1)
    chosen = selectQuery(manager_, plan_, reference_, PickMode::Elements, candidates);
  bool ok = false;
  if (const auto* e = chosen ? plan_.element(chosen) : nullptr) {
    // The pick is built in a local and stored only when it passes, so a rejected click leaves the
    // slot as it was.
    Picked p;
    p.no = chosen;
    p.type = e->type;
    ok = true;
    if (e->type == ElementType::Point) {
      p.a = e->points[0];
    } else if (e->type == ElementType::Line) {
      p.a = e->points[0], p.b = e->points[1];
    } else {
      // The side of the polyline nearest the click.
      const std::size_t n = std::min<std::size_t>(e->points.size(), kMaxPolylineVertices);
      // Infinity also marks that no side had a foot for the click, in which case the pick fails.
      // On a tie the earlier side wins.
      double best = std::numeric_limits<double>::infinity();
      for (std::size_t i = 1; i < n; ++i) {
        const auto foot = geom::footOnLine(e->points[i - 1], e->points[i], click);
        if (foot && geom::dist(foot->point, click) < best)
          best = geom::dist(foot->point, click), p.a = e->points[i - 1], p.b = e->points[i];
      }
      ok = best < std::numeric_limits<double>::infinity();
      // A line is laid along the chosen side, while the slot keeps the polyline's own number for
      // the selection.
      if (ok) segmentLines_[slot] = plan_.addLine(p.a, p.b);
    }
    if (p.type != ElementType::Point) p.angle = geom::vectAngleDeg(p.a.x - p.b.x, p.a.y - p.b.y);
    // Directions of 0.4 and 179.8 degrees fold to a difference of 0.6 and pass; a full degree is
    // refused.
    if (ok && slot == 1 && p.type != ElementType::Point && picked_[0].type != ElementType::Point &&
        geom::foldedAngleDifference(p.angle, picked_[0].angle) >= 1) {
      // The refused side's line must go now, or the next pick would overwrite its number and leave
      // it on the plan.
      if (segmentLines_[1]) plan_.remove({segmentLines_[1]}), segmentLines_[1] = 0;
      ok = false;
    }
    if (ok) picked_[slot] = p, has_[slot] = true;
  }
  plan_.clearSelect();
  // The search used the selection for its hits, so it is rebuilt from the filled slots. After a
  // failed second pick the first element stays highlighted.
  for (int i = 0; i < 2; ++i)
    if (has_[i]) plan_.addSelect(picked_[i].no);
  control_.redraw();
  plan_.popAttr();
  return ok;
}

ElementNo ParallelDistanceCommand::addResultLine(Point a, Point b) {
  const ElementNo n = plan_.addLine(a, b);
  if (n) resultLines_.push_back(n);
  return n;
}

std::optional<double> ParallelDistanceCommand::measure() {
  // The colour and line settings are for the result line alone. Every branch runs on to popAttr,
  // which brings the earlier ones back.
  plan_.pushAttr();
  plan_.attributes().lineColor = 15;
  plan_.attributes().lineType = 1;
  plan_.attributes().lineWidth = 1;
  std::optional<double> out;
  const Picked& first = picked_[0];
  const Picked& second = picked_[1];
  if (first.type == ElementType::Point && second.type == ElementType::Point) {
    out = geom::dist(first.a, second.a);
    addResultLine(first.a, second.a);
  } else if (first.type == ElementType::Point || second.type == ElementType::Point) {
    // A point and a line: the distance from the point to the line.
    const Picked& line = first.type == ElementType::Point ? second : first;
    const Point p = first.type == ElementType::Point ? first.a : second.a;
    if (const auto foot = geom::footOnLine(line.a, line.b, p)) {
      out = geom::dist(p, foot->point);
      addResultLine(p, foot->point);
    }
  } else if (geom::foldedAngleDifference(first.angle, second.angle) >= 1) {
    ui_.warn("平行線を選択して下さい。");
  } else {
    // The lines may still be slightly out of parallel, so the distance depends on where it is
    // taken; the middle of the first line is used.
    const Point middle{(first.a.x + first.b.x) / 2, (first.a.y + first.b.y) / 2};
    const auto foot = geom::footOnLine(second.a, second.b, middle);
    const auto c = geom::footOnLine(first.a, first.b, clicks_[1]);
    if (foot && c) {
      out = geom::dist(middle, foot->point);
      // The result line stands between the two clicks.
      const double h2 = geom::dist(c->point, clicks_[0]) / 2;
      // With lines at y = 0 and y = 1000 and clicks at (1000, 0) and (3000, 1000), c is (3000, 0)
      // and h2 is 1000. The result line must stand at x = 2000, where it crosses the segment
      // between the clicks. The sense that meets it depends on the first line's direction, so the
      // second is taken untested when the first misses.
      for (double sense : {1.0, -1.0}) {
        const Point q = geom::angPos(c->point, first.angle, sense * h2);
        const auto r = geom::footOnLine(second.a, second.b, q);
        // Without a foot no line is drawn, but the distance found above still counts.
        if (!r) break;
        if (sense < 0 || geom::segmentIntersection(q, r->point, clicks_[0], clicks_[1])) {
          addResultLine(q, r->point);
          break;
        }
      }
    }
  }
  plan_.popAttr();
  return out;
}

void ParallelDistanceCommand::deleteTemporaries() {
  std::vector<ElementNo> gone = resultLines_;
  // The numbers are zeroed as they are collected, so a later call cannot remove an element twice.
  for (ElementNo& n : segmentLines_)
    if (n) gone.push_back(n), n = 0;
  plan_.remove(gone);
  resultLines_.clear();
}

bool ParallelDistanceCommand::onClick(short, double x, double y, const std::string&) {
  const Point click{x, y};
  if (step_ == kFirstElement) {
    if (pick(0, click)) {
      clicks_[0] = click;
      step_ = kSecondElement;
      manager_.setGuide("2つ目の要素を選択して下さい");
    }
    return false;
  }
  if (!pick(1, click)) {
    ui_.beep();
    return false;
  }
  // measure reads both clicks to place its line, so this one must be stored first.
  clicks_[1] = click;
  const auto d = measure();
  if (!d) {
    // The step stays at the second element, so only that pick is repeated.
    has_[1] = false;
    return false;
  }
  control_.redraw();
  // The clipboard gets the finer value, the dialog whole millimetres: 1234.5678 is copied as it is
  // and shown as 1235.
  ui_.setClipboardText(decimalText(*d));
  ui_.showDistanceDialog(plainNumber(geom::roundHalfEven(*d)));
  // The lines go only after the dialog call, so the redraw before it can show them with the
  // result.
  deleteTemporaries();
  step_ = kFirstElement;
  has_[0] = has_[1] = false;
  plan_.clearSelect();
  control_.redraw();
  manager_.setGuide("1つ目の要素を選択して下さい");
  return false;
}

bool ParallelDistanceCommand::onCancel() {
  // A cancel can come between the two picks, when a polyline side's line is already on the plan.
  deleteTemporaries();
  plan_.clearSelect();
  control_.redraw();
  return true;
}

}  // namespace planeditor::commands
