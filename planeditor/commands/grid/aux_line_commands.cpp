// Commands 33 (an auxiliary line between two crossing points, or from one at a typed angle), 43
// and 110 (the line or arc half way between two elements of the plan or of the reference
// drawing).
#include <cmath>
#include <memory>

#include "planeditor/commands/grid/grid_command_support.h"
#include "planeditor/model/grid/grid_geometry.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::grid::support {

namespace {

using model::EditorContext;
using model::grid::BlineRecord;
using model::grid::GridOps;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace mg = model::grid;
namespace geom = platform::cad::geom;

// --- Command 33 ---------------------------------------------------------------------------------

class TwoPointCommand : public GridCommand {
  // The steps, in order.
  enum Step { kStart, kEnd };

 public:
  TwoPointCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {
    m_.setComName("2点補助線作成");
  }
  ~TwoPointCommand() override {
    if (keep_) hidden_.end(plan(), mg::currentFloor(c_));
  }
  bool execute() override {
    angle_ = 0;
    // Layer switches, the grid check and hidden lines belong to the plan and are left out in mode
    // 1. keep_ then stays null, and the destructor and reset() go by that.
    if (c_.sysMode != 1) {
      keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
      if (!gridShown(c_.plan)) {
        ui_.informTitled("補助線作成 確認", kHiddenGrid);
        reset(true);
        return true;
      }
      hidden_.begin(plan(), mg::currentFloor(c_));
    }
    m_.setGuide(kGuide);
    return false;
  }

 protected:
  bool onClick(short button, double x, double y, const std::string&) override {
    if (button != 1) return false;
    const Point at{x, y};
    GridOps& g = ops();
    if (step_ == kStart) {
      // The mode is tested again because hidden_ was begun only outside mode 1.
      if (c_.sysMode != 1 && hidden_.restoreAt(plan(), control_.pickAperture(), at, mg::currentFloor(c_))) {
        reset(false);
        return false;
      }
      const auto start = pickCrosp(m_, c_, g, control_.pickAperture(), at, 0);
      control_.redraw();
      if (!start) return ui_.beep(), false;
      record_ = {};
      record_.endX[0] = start->x;
      record_.endY[0] = start->y;
      record_.endPoints[0] = start->id;
      control_.setFixedPoint(1, {start->x, start->y});
      control_.setRubber(platform::cad::kRubberLine);
      m_.setGuide(kEndGuide);
      step_ = kEnd;
      return false;
    }
    // A crossing point under the click wins even while an angle is in force. Without one, the
    // click counts only in angle mode; otherwise it beeps and the command goes on waiting for the
    // end.
    if (const auto end = pickCrosp(m_, c_, g, control_.pickAperture(), at, record_.endPoints[0])) {
      record_.endX[1] = end->x;
      record_.endY[1] = end->y;
      record_.endPoints[1] = end->id;
    } else if (!control_.angleMode()) {
      control_.redraw();
      return ui_.beep(), false;
    } else {
      const Point end = snapOnAngle(at);
      record_.endX[1] = end.x;
      record_.endY[1] = end.y;
      // The end now has no grid point, and the start's id is cleared along with it, so the record
      // carries both ends by their coordinates alone.
      record_.endPoints = {0, 0};
    }
    if (!g.makeBline(mg::kAuxTwoPoint, record_).ok) ui_.warnTitled("補助線作成 不正", kMakeFailed);
    reset(false);
    return false;
  }
  bool onText(const std::string& text, short) override {
    if (text == kEnter && step_ == kEnd) askAngle();
    return false;
  }
  bool stepBack() override {
    if (step_ != kEnd) return false;
    reset(false);
    return true;
  }
  void finish() override { reset(true); }

 private:
  static constexpr const char* kGuide = "補助線の始点となる交点または表示復帰する通り芯を指定してください";
  static constexpr const char* kEndGuide = "補助線の終点となる交点を指定してください（右ﾎﾞﾀﾝ(ENTER)：角度入力)";
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  GridOps& plan() { return mg::planGridOps(c_, m_.currentCommand()); }
  void askAngle() {
    m_.setGuide("角度を入力してください");
    if (dialogs_.angle) {
      const auto [confirmed, angle] = dialogs_.angle(angle_);
      // The angle is kept even if the dialog was not confirmed, and reset() leaves it alone. It is
      // offered again for the next line until execute() sets it to 0.
      angle_ = angle;
      // Confirmed, the pointer is held to the typed direction from the start point.
      if (confirmed) control_.setAngleInfo({record_.endX[0], record_.endY[0]}, angle_, 180);
      // Also switches an earlier angle off: leaving the dialog without confirming returns the
      // command to picking a crossing point as the end.
      control_.setAngleMode(confirmed);
    }
    m_.setGuide(kEndGuide);
  }
  // With an angle typed the end lies on the line through the start in that direction: where it
  // crosses a grid or auxiliary line under the click, else at the click's foot on it.
  Point snapOnAngle(Point at) {
    const Point a{record_.endX[0], record_.endY[0]};
    // The distance of 1000 merely gives the line a direction; the foot may lie beyond it.
    const Point b = geom::angPos(a, angle_, 1000);
    const auto foot = geom::footOnLine(a, b, at);
    const Point p = foot ? foot->point : at;
    Document& doc = ops().active();
    // Limits how far a crossing may pull the end along the line. With a start at (0,0), angle 0, a
    // click at (500,30) and a pick unit of 2, the foot is (500,0) and the reach 20: a crossing at
    // (512,0) is taken, one at (530,0) is not.
    const double reach = 10 * control_.pickUnit();
    std::optional<Point> best;
    const auto consider = [&](Point q) {
      if (geom::dist(q, p) <= reach && (!best || geom::dist(q, p) < geom::dist(*best, p))) best = q;
    };
    // The search is made around the foot on the angled line, not around the click, which may lie
    // well away from it.
    for (const ElementNo no : elementsAt(doc, control_.pickAperture(), p,
                                         layerNumbers(doc, {model::kGridLayer, model::kAuxLayer}), {2, 4}))
      if (const Element* e = doc.element(no))
        for (const Point q : mg::crossingsOfLine(a, b, *e)) consider(q);
    control_.redraw();
    return best.value_or(p);
  }
  // Between two lines (ending false) the layer switches and hidden lines stay in force and the
  // start is asked for again. At the end both are given up, hidden lines first, before endStep.
  void reset(bool ending) {
    Document& doc = ops().active();
    control_.resetDrag();
    control_.resetRubber();
    doc.clearSelect();
    record_ = {};
    control_.setAngleMode(false);
    step_ = kStart;
    if (!ending) {
      doc.beginCmd();
      m_.setGuide(kGuide);
    } else if (keep_) {
      hidden_.end(plan(), mg::currentFloor(c_));
      keep_.reset();
    }
    if (ending) endStep(m_, control_, doc);
    control_.redraw();
  }
  GridDialogs dialogs_;
  std::unique_ptr<LayerSwitches> keep_;
  HiddenLines hidden_;
  BlineRecord record_;
  double angle_ = 0;
};

// --- Commands 43 and 110 ---------------------------------------------------------------------------

// The reference drawing's layer of the current storey; nullopt when there is none.
std::optional<int> referenceLayer(const EditorContext& c) {
  const auto layer = model::reference::currentRefLayer(c);
  if (!layer) return std::nullopt;
  return layer->number;
}

// Runs the same steps on the plan or on the reference drawing: doc() gives the drawing, work_ the
// control, and setGuide and setComName the matching text area. Two picked elements yield a
// temporary guide half way between them; two more clicks on the guide give the ends of the line or
// arc that is made.
class TwoElementCommand : public Command {
  // The steps, in order.
  enum Step { kFirstElement, kSecondElement, kStart, kEnd };

 public:
  TwoElementCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                    const GridDialogs& d, bool reference)
      : m_(m), c_(c), plan_(control), ui_(ui), ref_(reference) {
    // The control obtained here is shared through ownRef_, which keeps it alive while work_ points
    // to it. If none is supplied, work_ falls back to the plan's control.
    if (reference && d.referenceControl) ownRef_ = d.referenceControl();
    work_ = ownRef_ ? ownRef_.get() : &control;
    // Needs ref_, which decides where the name is shown, so it cannot come before the members are
    // set.
    setComName("2要素間補助線作成");
  }
  ~TwoElementCommand() override {
    removeElement(doc(), guide_);
    if (keep_) hidden_.end(planOps(), mg::currentFloor(c_));
  }
  bool execute() override {
    if (!ref_) keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
    // Tested on the plan in both modes, even when the elements are picked in the reference
    // drawing.
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線作成 確認", kHiddenGrid);
      reset(true);
      return true;
    }
    if (!ref_) hidden_.begin(planOps(), mg::currentFloor(c_));
    setGuide(firstGuide());
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    // Clicks arrive separately for each drawing. A run listens to one of them and ignores the
    // other, so the steps are not mixed.
    if (!ref_) click({x, y});
    return false;
  }
  bool onReferenceClick(short, double x, double y) override {
    if (ref_) click({x, y});
    return false;
  }
  void beep() override { ui_.beep(); }
  bool stepBack() override {
    switch (step_) {
      case kFirstElement: return false;
      case kSecondElement: reset(false); break;
      case kStart:
        // Back to the second element: the guide goes, the first element stays selected, and the
        // pointer is released from the middle line so that it can move freely again.
        removeElement(doc(), guide_);
        doc().removeSelect(second_);
        second_ = 0;
        work_->redraw();
        work_->setAngleMode(false);
        setGuide(secondGuide());
        step_ = kSecondElement;
        break;
      default:
        // Back from the end to the start: the guide and the hold on its direction remain, as the
        // start is picked on the same guide.
        work_->resetRubber();
        setGuide(kStartGuide);
        step_ = kStart;
        break;
    }
    return true;
  }
  void finish() override { reset(true); }

 private:
  static constexpr const char* kStartGuide = "補助線の始点を指定してください";
  GridOps& planOps() { return mg::planGridOps(c_, m_.currentCommand()); }
  Document& doc() { return ref_ ? c_.reference : c_.plan; }
  void setGuide(const std::string& text) { ref_ ? m_.setGuide2(text) : m_.setGuide(text); }
  void setComName(const std::string& text) { ref_ ? m_.setComName2(text) : m_.setComName(text); }
  const char* firstGuide() const {
    return ref_ ? "補助線の基準となる参照図1を指定してください"
                : "補助線の基準となる通り芯(又は参照図)1または表示復帰する通り芯を指定してください";
  }
  const char* secondGuide() const {
    return ref_ ? "補助線の基準となる参照図2を指定してください"
                : "補助線の基準となる通り芯(又は参照図)2を指定してください";
  }
  void click(Point at) {
    switch (step_) {
      case kFirstElement: {
        if (!ref_ && hidden_.restoreAt(planOps(), plan_.pickAperture(), at, mg::currentFloor(c_))) return reset(false);
        first_ = pickElement(at, {2, 4}, 0);
        reselect();
        if (!first_) return ui_.beep();
        // The first element fixes the kind, and with it what the second click may take: an arc
        // asks for another arc, a line for another line.
        kind_ = doc().element(first_)->type == ElementType::Arc ? mg::kAuxArc : mg::kAuxTwoPoint;
        setGuide(secondGuide());
        step_ = kSecondElement;
        return;
      }
      case kSecondElement: {
        second_ = pickElement(at, {kind_ == mg::kAuxArc ? 4 : 2}, first_);
        // second_ is set before makeGuide() because that reads both elements from the members. If
        // no guide results, second_ goes back to 0 and the first element stays chosen.
        if (second_ && makeGuide()) {
          reselect();
          if (kind_ != mg::kAuxArc) {
            // The pointer is held on the middle line for its start and end.
            work_->setFixedPoint(1, guideStart_);
            work_->setAngleInfo(guideStart_, direction_, 180);
            work_->setAngleMode(true);
          }
          setGuide(kStartGuide);
          step_ = kStart;
          return;
        }
        second_ = 0;
        reselect();
        return ui_.beep();
      }
      case kStart: {
        start_ = onGuide(at);
        if (kind_ == mg::kAuxArc) {
          // The rubber arc takes two fixed points, centre and start, where the rubber line takes
          // the start alone.
          work_->setFixedPoint(1, centre_);
          work_->setFixedPoint(2, start_);
          work_->setRubber(platform::cad::kRubberArc);
        } else {
          work_->setFixedPoint(1, start_);
          work_->setRubber(platform::cad::kRubberLine);
        }
        setGuide("補助線の終点を指定してください");
        step_ = kEnd;
        return;
      }
      default: {
        const Point end = onGuide(at);
        // An end less than 1 from the start is refused and the command waits for another, so a
        // full circle cannot be made this way.
        if (geom::dist(start_, end) < 1) return ui_.beep();
        if (!create(end)) ui_.warnTitled("補助線作成 不正", kMakeFailed);
        reset(false);
        return;
      }
    }
  }
  // An element under the click that pairs with the first one (when one is given).
  ElementNo pickElement(Point at, std::vector<int> types, ElementNo first) {
    std::vector<int> layers;
    if (ref_) {
      if (const auto layer = referenceLayer(c_)) layers.push_back(*layer);
    } else {
      layers = layerNumbers(c_.plan, {model::kGridLayer, model::kAuxLayer, model::kReferenceLayer});
    }
    std::vector<ElementNo> candidates;
    // Elements that do not pair with the first are dropped before the choice is offered. For the
    // first pick first is 0 and nothing is dropped.
    for (const ElementNo no : elementsAt(doc(), work_->pickAperture(), at, layers, std::move(types)))
      if (!first || pairs(first, no)) candidates.push_back(no);
    return chooseOne(m_, c_, doc(), candidates, ref_ ? PickMode::ReferenceElements : PickMode::Elements);
  }
  // Parallel lines not on one line, or concentric arcs of different radii.
  bool pairs(ElementNo a, ElementNo b) const {
    const Document& d = ref_ ? c_.reference : c_.plan;
    const Element* p = d.element(a);
    const Element* q = d.element(b);
    if (a == b || !p || !q || p->type != q->type) return false;
    // Centres may differ by up to 1, while the radii must differ by at least 1; otherwise the
    // middle arc would practically coincide with both.
    if (p->type == ElementType::Arc)
      return std::abs(p->radius - q->radius) >= 1 && geom::dist(p->points[0], q->points[0]) <= 1;
    if (p->type != ElementType::Line || p->points.size() < 2 || q->points.size() < 2) return false;
    const double l1 = geom::dist(p->points[0], p->points[1]), l2 = geom::dist(q->points[0], q->points[1]);
    // Keeps the division by the two lengths below from meeting a zero.
    if (l1 <= 0 || l2 <= 0) return false;
    const double dot = ((p->points[1].x - p->points[0].x) * (q->points[1].x - q->points[0].x) +
                        (p->points[1].y - p->points[0].y) * (q->points[1].y - q->points[0].y)) /
                       (l1 * l2);
    // dot is the cosine of the angle between the lines. The inner abs lets lines drawn in opposite
    // directions pair, and the margin of 0.0001 allows a deviation of about 0.8 degrees.
    if (std::abs(std::abs(dot) - 1) >= 0.0001) return false;
    const auto foot = geom::footOnLine(q->points[0], q->points[1], p->points[0]);
    // The first line's start must be at least 1 away from the second line, so two pieces of one
    // straight line do not pair.
    return foot && geom::dist(foot->point, p->points[0]) >= 1;
  }
  // The middle line (first line's extent, half way towards the second) or the arc of the mean
  // radius with the first arc's angles.
  bool makeGuide() {
    removeElement(doc(), guide_);
    const Element* p = doc().element(first_);
    const Element* q = doc().element(second_);
    if (!p || !q) return false;
    if (kind_ == mg::kAuxArc) {
      const double r1 = p->radius, r2 = q->radius;
      // The mean of the two radii whichever is larger: 3000 and 5000 give 3000 + 1000, and 5000
      // and 3000 give 5000 - 1000, both 4000.
      radius_ = r2 >= r1 ? r1 + std::abs(r2 - r1) / 2 : r1 - std::abs(r2 - r1) / 2;
      centre_ = p->points[0];
      // Copied out first, so nothing is read through p while the new arc is added to the same
      // drawing.
      const double a1 = p->startAngle, a2 = p->endAngle;
      guide_ = addGuide(doc(), *work_, [&](Document& d) { return d.addArc(centre_, radius_, a1, a2); });
    } else {
      const Point s = p->points[0], e = p->points[1];
      const auto foot = geom::footOnLine(q->points[0], q->points[1], s);
      if (!foot) return false;
      const double d = geom::dist(s, foot->point);
      const double theta = geom::getVectAngle(s, foot->point);
      // Square to the connection between the lines, hence parallel to them, and kept from going
      // negative. With a first line (0,0)-(1000,0) and the second at y = 400, theta is 90, the
      // direction 0 and the guide (0,200)-(1000,200). A theta of 45 gives 315.
      direction_ = theta - 90 < 0 ? theta - 90 + 360 : theta - 90;
      guideStart_ = geom::angPos(s, theta, d / 2);
      const Point m2 = geom::angPos(e, theta, d / 2);
      guide_ = addGuide(doc(), *work_, [&](Document& dd) { return dd.addLine(guideStart_, m2); });
    }
    work_->redraw();
    return guide_ != 0;
  }
  // Picks at the start and end lie on the guide: on its line (the cursor is held to it), or on
  // the guide arc's circle.
  Point onGuide(Point at) const {
    if (kind_ == mg::kAuxArc) {
      // A click on the centre has no angle and is returned unchanged.
      if (geom::dist(at, centre_) <= 0) return at;
      return geom::angPos(centre_, geom::getVectAngle(centre_, at), radius_);
    }
    // As with the typed angle, 1000 serves as a direction only. Points beyond the guide's drawn
    // ends are accepted, so the new line may be longer than the guide.
    const auto foot = geom::footOnLine(guideStart_, geom::angPos(guideStart_, direction_, 1000), at);
    return foot ? foot->point : at;
  }
  bool create(Point end) {
    BlineRecord r;
    r.endX = {start_.x, end.x};
    r.endY = {start_.y, end.y};
    int kind = kind_;
    if (kind == mg::kAuxArc) {
      // The arc runs counter-clockwise over the part of the circle the rubber arc was dragged
      // across: dragged clockwise, it runs from the end back to the start. A control that does
      // not follow the drag draws the rubber arc counter-clockwise from the start.
      const double fs = geom::getVectAngle(centre_, start_), fe = geom::getVectAngle(centre_, end);
      // h is half the counter-clockwise sweep from start to end, corrected when it passes 0
      // degrees: from 350 to 20 the sweep is 30 and h is 15.
      const double h = (fe < fs ? fe - fs + 360 : fe - fs) / 2;
      const auto dragged = work_->rubberArcMiddle();
      const double fm = dragged && geom::dist(*dragged, centre_) > 0 ? geom::getVectAngle(centre_, *dragged)
                                                                     : geom::normalizeDeg(fs + h);
      const double mid = geom::normalizeDeg(fe - h);
      double apart = std::abs(fm - mid);
      // The shorter way round, so 350 and 10 are 20 apart and not 340.
      if (apart > 180) apart = 360 - apart;
      // From 10 to 80 degrees the counter-clockwise middle is 45. Dragged the other way round, the
      // rubber arc's middle is at 225, which is 180 apart, so the ends are swapped and the arc
      // runs from 80 on to 10.
      if (apart > 90) {
        std::swap(r.endX[0], r.endX[1]);
        std::swap(r.endY[0], r.endY[1]);
      }
      r.centreX = centre_.x;
      r.centreY = centre_.y;
      r.radius = radius_;
    } else if (std::abs(start_.x - end.x) < 1) {
      // An offset under 1 is levelled out so that the line is exactly parallel to the axis its
      // kind names: x values of 1200 and 1200.4 both become 1200. The branch below does the same
      // for y.
      r.endX[1] = r.endX[0];
      kind = mg::kAuxAlongY;
    } else if (std::abs(start_.y - end.y) < 1) {
      r.endY[1] = r.endY[0];
      kind = mg::kAuxAlongX;
    }
    // Removed first: the guide lies where the new line goes.
    removeElement(doc(), guide_);
    // The new line goes to the active grid in both modes; the reference drawing supplies the
    // geometry and held the guide.
    return mg::activeGridOps(c_, m_.currentCommand()).makeBline(kind, r).ok;
  }
  // Rebuilds the selection from first_ and second_, so that what is highlighted matches the state
  // after a pick, whether it succeeded or not.
  void reselect() {
    Document& d = doc();
    d.clearElementMask();
    d.clearSelect();
    if (first_) d.addSelect(first_);
    if (second_) d.addSelect(second_);
    work_->redraw();
  }
  void reset(bool final) {
    work_->resetDrag();
    work_->resetRubber();
    work_->setAngleMode(false);
    doc().clearSelect();
    step_ = kFirstElement;
    first_ = second_ = 0;
    kind_ = 0;
    // Runs on every reset, including the one after create(), which has already removed the guide.
    removeElement(doc(), guide_);
    if (final) {
      if (keep_) hidden_.end(planOps(), mg::currentFloor(c_));
      keep_.reset();
    } else {
      doc().beginCmd();
      setGuide(firstGuide());
    }
    work_->redraw();
    // A run on the reference drawing changes the plan's grid as well, so the plan's view is
    // refreshed too.
    if (ref_) plan_.redraw();
    // In reference mode the end is shown in the second text area; endStep, which works on the
    // plan, is left to the other mode.
    if (final && ref_) {
      m_.setComName2("");
      m_.setGuide2(kIdleGuide);
    }
    if (final && !ref_) endStep(m_, plan_, c_.plan);
  }
  CommandManager& m_;
  EditorContext& c_;
  DrawingControl& plan_;
  std::shared_ptr<DrawingControl> ownRef_;
  DrawingControl* work_;
  MessageBox& ui_;
  bool ref_;
  std::unique_ptr<LayerSwitches> keep_;
  HiddenLines hidden_;
  // 0 before the first pick, then kAuxArc or kAuxTwoPoint. create() works on a copy, which it may
  // change to a line along an axis.
  int kind_ = 0;
  ElementNo first_ = 0, second_ = 0, guide_ = 0;
  // guideStart_ and direction_ describe the guide of two lines, centre_ and radius_ that of two
  // arcs; start_ serves both.
  Point guideStart_, start_, centre_;
  double direction_ = 0, radius_ = 0;
};

constexpr CommandRow kAuxLineCommandRows[] = {
    {33, make<TwoPointCommand>}, {43, make<TwoElementCommand, false>}, {110, make<TwoElementCommand, true>}};

}  // namespace

std::span<const CommandRow> auxLineRows() { return kAuxLineCommandRows; }

}  // namespace planeditor::commands::grid::support
