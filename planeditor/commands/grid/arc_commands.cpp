// Commands 35 and 36: an arc between two grid points by its radius or its rise.
#include <cmath>
#include <memory>

#include "planeditor/commands/grid/grid_command_support.h"
#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::grid::support {

namespace {

using model::EditorContext;
using model::grid::BlineRecord;
using model::grid::GridOps;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;
namespace mg = model::grid;
namespace geom = platform::cad::geom;

// The circle through three points; nullopt when they lie on one line.
std::optional<std::pair<Point, double>> circleThrough(Point a, Point b, Point c) {
  // Twice the cross product of the triangle's sides, which is 0 for points in a row. For (0,0),
  // (50,25) and (100,0) it is -5000, the centre comes out at (50,-37.5) and the radius at 62.5.
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::abs(d) < 1e-12) return std::nullopt;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  const Point o{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  return std::make_pair(o, geom::dist(o, a));
}

// Two clicks fill the ends of record_, a dialog gives the radius or rise, and two trial arcs are
// drawn into the plan. The third click chooses one of them, and its geometry completes the record
// for makeBline. The trial arcs are real elements of the plan, so each way out has to remove them.
class ArcCommand : public GridCommand {
  // The steps, in order.
  enum Step { kFirstEnd, kSecondEnd, kSide };

 public:
  ArcCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d,
             bool rise)
      : GridCommand(m, c, control, ui), dialogs_(d), rise_(rise) {
    m_.setComName(rise ? "円弧補助線(距離)作成" : "円弧補助線(半径)作成");
  }
  ~ArcCommand() override {
    removeCandidates();
    if (keep_) hidden_.end(ops(), mg::currentFloor(c_));
  }
  bool execute() override {
    keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線作成 確認", kHiddenGrid);
      end();
      return true;
    }
    hidden_.begin(ops(), mg::currentFloor(c_));
    m_.setGuide(kFirstGuide);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    const Point at{x, y};
    if (step_ == kFirstEnd) {
      if (hidden_.restoreAt(ops(), control_.pickAperture(), at, mg::currentFloor(c_))) return restart(), false;
      const auto p = pickCrosp(m_, c_, ops(), control_.pickAperture(), at, 0);
      control_.redraw();
      if (!p) return ui_.beep(), false;
      record_ = {};
      record_.endX[0] = p->x;
      record_.endY[0] = p->y;
      record_.endPoints[0] = p->id;
      // Kept so the first point can be highlighted again after a step back or a missed third
      // click.
      firstPoint_ = p->element;
      m_.setGuide(kSecondGuide);
      step_ = kSecondEnd;
    } else if (step_ == kSecondEnd) {
      const auto p = pickCrosp(m_, c_, ops(), control_.pickAperture(), at, record_.endPoints[0]);
      control_.redraw();
      if (!p) return ui_.beep(), false;
      record_.endX[1] = p->x;
      record_.endY[1] = p->y;
      record_.endPoints[1] = p->id;
      // A cancelled dialog or a value that gives no arcs discards the first end too; the user
      // begins again with the first point.
      if (!askAndShow()) return restart(), false;
      m_.setGuide("作成する側の円弧芯仮線(----)を指定してください");
      step_ = kSide;
    } else {
      chooseSide(at);
    }
    return false;
  }
  bool stepBack() override {
    if (step_ == kFirstEnd) {
      return false;
    } else if (step_ == kSecondEnd) {
      restart();
    } else {
      // Going back from the choice of side drops the trial arcs but keeps the first end in
      // record_. The next click overwrites the second end and asks for the value again.
      removeCandidates();
      c_.plan.clearSelect();
      if (firstPoint_ && c_.plan.exists(firstPoint_)) c_.plan.addSelect(firstPoint_);
      control_.redraw();
      m_.setGuide(kSecondGuide);
      step_ = kSecondEnd;
    }
    return true;
  }
  void finish() override { end(); }

 private:
  static constexpr const char* kFirstGuide =
      "円弧補助線の端点1となる通り芯交点または表示復帰する通り芯を指定してください";
  static constexpr const char* kSecondGuide = "円弧補助線の端点2となる通り芯交点を指定してください";
  GridOps& ops() { return mg::planGridOps(c_, m_.currentCommand()); }
  // The dialog, then the two candidate arcs; false when either is not there.
  bool askAndShow() {
    m_.setGuide("ダイアログにて情報を設定してください");
    const Point p1{record_.endX[0], record_.endY[0]}, p2{record_.endX[1], record_.endY[1]};
    const double d = geom::dist(p1, p2);
    // Ends closer than 1 are refused here, which also keeps makeCandidates from dividing by a zero
    // chord length. Without a dialog function there is no value to work with.
    if (std::abs(d) < 1 || !dialogs_.arc) return false;
    // The dialog is told which value to ask for, 1 for the radius and 2 for the rise, and receives
    // the chord length.
    const auto value = dialogs_.arc(rise_ ? 2 : 1, d);
    if (!value) return false;
    return makeCandidates(p1, p2, *value);
  }
  bool makeCandidates(Point p1, Point p2, double value) {
    removeCandidates();
    const double d = geom::dist(p1, p2);
    const Point mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    // The chord's direction turned 90 degrees counter-clockwise, with length 1. One candidate uses
    // it with a plus sign and the other with a minus, which puts them on opposite sides of the
    // chord.
    const Point n{-(p2.y - p1.y) / d, (p2.x - p1.x) / d};
    Document& doc = c_.plan;
    const auto arcAbout = [&](Point centre, Point from, Point to) {
      return addGuide(doc, control_, [&](Document& dd) {
        return dd.addArc(centre, geom::dist(centre, from), geom::getVectAngle(centre, from),
                         geom::getVectAngle(centre, to));
      });
    };
    if (!rise_) {
      // By Pythagoras the centre lies h from the chord's middle. A chord from (0,0) to (80,0) with
      // radius 50 gives h2 = 900, h = 30 and centres (40,30) and (40,-30). The radius must exceed
      // half the chord: 40 gives h2 = 0 and is refused.
      const double h2 = value * value - (d / 2) * (d / 2);
      if (!(h2 > 0)) return false;
      const double h = std::sqrt(h2);
      candidates_[0] = arcAbout({mid.x + h * n.x, mid.y + h * n.y}, p1, p2);
      candidates_[1] = arcAbout({mid.x - h * n.x, mid.y - h * n.y}, p2, p1);
    } else {
      // Through the point at the rise from the chord's middle; the drawing's arcs run
      // counter-clockwise, so a clockwise run from the first point is stored from the last.
      const auto through = [&](Point a, Point q, Point b) -> ElementNo {
        const auto circle = circleThrough(a, q, b);
        if (!circle) return 0;
        // The sign tells on which side of the chord the middle point lies. For a = (0,0), q =
        // (50,25), b = (100,0) it is -2500, a clockwise run, so the arc is stored from b to a and
        // still passes through q.
        const double turn = (q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x);
        return turn < 0 ? arcAbout(circle->first, b, a) : arcAbout(circle->first, a, b);
      };
      candidates_[0] = through(p1, {mid.x + value * n.x, mid.y + value * n.y}, p2);
      candidates_[1] = through(p2, {mid.x - value * n.x, mid.y - value * n.y}, p1);
    }
    control_.redraw();
    // The choice needs both sides. If one arc is missing, as with a rise of 0 where the three
    // points lie in a row, the other is taken away again.
    if (candidates_[0] && candidates_[1]) return true;
    removeCandidates();
    return false;
  }
  void chooseSide(Point at) {
    Document& doc = c_.plan;
    doc.clearElementMask();
    doc.setElementMask(platform::cad::MaskKind::Types, {4});
    // A rectangle without extent at the click, widened by the pick aperture, selects the arcs
    // there. The loop then keeps a trial arc and passes over other arcs of the plan.
    doc.maskedSelect({at.x, at.y, at.x, at.y}, control_.pickAperture(), false);
    ElementNo chosen = 0;
    for (const ElementNo no : doc.selectElements())
      if (no == candidates_[0] || no == candidates_[1]) {
        chosen = no;
        break;
      }
    // The mask and the selection served this pick alone and are cleared before either outcome, so
    // later picks are not limited to arcs.
    doc.clearElementMask();
    doc.clearSelect();
    const Element* arc = chosen ? doc.element(chosen) : nullptr;
    if (!arc) {
      if (firstPoint_ && doc.exists(firstPoint_)) doc.addSelect(firstPoint_);
      control_.redraw();
      return ui_.beep();
    }
    record_.centreX = arc->points[0].x;
    record_.centreY = arc->points[0].y;
    record_.radius = arc->radius;
    // The record's start is the arc's start, so the arc made is the candidate clicked.
    const Point start = geom::angPos(arc->points[0], arc->startAngle, arc->radius);
    const auto first = ops().getCrospInf(0, record_.endPoints[0]);
    // The second candidate of a radius, for one, starts at the second point. Its start is then
    // more than 1 away from the first point, and ids and coordinates are swapped together so that
    // they keep matching.
    if (first && geom::dist(start, {first->x, first->y}) > 1) {
      std::swap(record_.endPoints[0], record_.endPoints[1]);
      std::swap(record_.endX[0], record_.endX[1]);
      std::swap(record_.endY[0], record_.endY[1]);
    }
    // record_ is complete by now, so arc, which belongs to one of these elements, is no longer
    // read.
    removeCandidates();
    if (!ops().makeBline(mg::kAuxArc, record_).ok) ui_.warnTitled("補助線作成 不正", kMakeFailed);
    restart();
  }
  void removeCandidates() {
    for (ElementNo& no : candidates_) removeElement(c_.plan, no);
  }
  void clear() {
    control_.resetDrag();
    control_.resetRubber();
    c_.plan.clearSelect();
    record_ = {};
    step_ = kFirstEnd;
    firstPoint_ = 0;
    removeCandidates();
  }
  void restart() {
    clear();
    c_.plan.beginCmd();
    m_.setGuide(kFirstGuide);
    control_.redraw();
  }
  void end() {
    // clear() works on the drawing first, then the hidden lines are ended and the layer switches
    // released. With keep_ null the destructor does not end the hidden lines a second time.
    clear();
    if (keep_) hidden_.end(ops(), mg::currentFloor(c_));
    keep_.reset();
    endStep(m_, control_, c_.plan);
  }
  GridDialogs dialogs_;
  bool rise_;
  std::unique_ptr<LayerSwitches> keep_;
  HiddenLines hidden_;
  BlineRecord record_;
  ElementNo firstPoint_ = 0;
  // 0 means that no arc is drawn for that side.
  std::array<ElementNo, 2> candidates_{};
};

constexpr CommandRow kArcCommandRows[] = {{35, make<ArcCommand, false>}, {36, make<ArcCommand, true>}};

}  // namespace

std::span<const CommandRow> arcRows() { return kArcCommandRows; }

}  // namespace planeditor::commands::grid::support
