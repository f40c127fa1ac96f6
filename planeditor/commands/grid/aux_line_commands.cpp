// Commands 33 (an auxiliary line between two crossing points, or from one at a typed angle), 43
// and 110 (the line or arc half way between two elements of the plan or of the reference
// drawing) and 35 and 36 (an arc between two points by its radius or its rise).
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
using platform::cad::ElementType;
using platform::cad::Point;
namespace mg = model::grid;
namespace geom = platform::cad::geom;

constexpr const char* kHiddenGrid = "通り芯非表示の状態で補助線を作成することは出来ません";
constexpr const char* kMakeFailed = "補助線作成に失敗しました";

// Adds temporary figures in the selection colour, line type 1 and width 0; the drawing's own
// attributes come back afterwards.
template <class F>
ElementNo addGuide(Document& doc, const DrawingControl& control, F&& add) {
  auto& attr = doc.attributes();
  const auto saved = attr;
  attr.lineColor = static_cast<std::int16_t>(control.selectColor());
  attr.lineType = 1;
  attr.lineWidth = 0;
  const ElementNo no = add(doc);
  attr = saved;
  return no;
}

void removeElement(Document& doc, ElementNo& no) {
  if (no && doc.exists(no)) doc.remove({no});
  no = 0;
}

// A grid point at the click: the only one, or the one chosen from several, which stays selected.
// except: the id no candidate may have (the line's other end).
std::optional<mg::CrospInfo> pickCrosp(CommandManager& m, EditorContext& c, GridOps& ops, double pickUnit, Point at,
                                       int except) {
  Document& doc = ops.active();
  std::vector<ElementNo> candidates;
  for (const ElementNo no : elementsAt(doc, pickUnit, at, layerNumbers(doc, {model::kCrossLayer}), {1}))
    if (const auto info = ops.getCrospInf(no); info && !(except != 0 && info->id == except))
      candidates.push_back(no);
  const ElementNo chosen = chooseOne(m, c, doc, candidates);
  const auto info = chosen ? ops.getCrospInf(chosen) : std::nullopt;
  if (info) doc.addSelect(chosen);
  return info;
}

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
      if (c_.sysMode != 1 && hidden_.restoreAt(plan(), control_.pickUnit(), at, mg::currentFloor(c_))) {
        reset(false);
        return false;
      }
      const auto start = pickCrosp(m_, c_, g, control_.pickUnit(), at, 0);
      control_.redraw();
      if (!start) return ui_.beep(), false;
      record_ = {};
      record_.endX[0] = start->x;
      record_.endY[0] = start->y;
      record_.endPoints[0] = start->id;
      control_.setFixedPoint(1, {start->x, start->y});
      control_.setRubber(1);
      m_.setGuide(kEndGuide);
      step_ = kEnd;
      return false;
    }
    if (const auto end = pickCrosp(m_, c_, g, control_.pickUnit(), at, record_.endPoints[0])) {
      record_.endX[1] = end->x;
      record_.endY[1] = end->y;
      record_.endPoints[1] = end->id;
    } else if (!angleMode_) {
      control_.redraw();
      return ui_.beep(), false;
    } else {
      const Point end = snapOnAngle(at);
      record_.endX[1] = end.x;
      record_.endY[1] = end.y;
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
      angle_ = angle;
      angleMode_ = confirmed;
    }
    m_.setGuide(kEndGuide);
  }
  // With an angle typed the end lies on the line through the start in that direction: where it
  // crosses a grid or auxiliary line under the click, else at the click's foot on it.
  Point snapOnAngle(Point at) {
    const Point a{record_.endX[0], record_.endY[0]};
    const Point b = geom::angPos(a, angle_, 1000);
    const auto foot = geom::footOnLine(a, b, at);
    const Point p = foot ? foot->point : at;
    Document& doc = ops().active();
    const double reach = 10 * control_.pickUnit();
    std::optional<Point> best;
    const auto consider = [&](Point q) {
      if (geom::dist(q, p) <= reach && (!best || geom::dist(q, p) < geom::dist(*best, p))) best = q;
    };
    for (const ElementNo no : elementsAt(doc, control_.pickUnit(), p,
                                         layerNumbers(doc, {model::kGridLayer, model::kAuxLayer}), {2, 4}))
      if (const Element* e = doc.element(no))
        for (const Point q : mg::crossingsOfLine(a, b, *e)) consider(q);
    control_.redraw();
    return best.value_or(p);
  }
  void reset(bool ending) {
    Document& doc = ops().active();
    control_.resetDrag();
    control_.resetRubber();
    doc.clearSelect();
    record_ = {};
    angleMode_ = false;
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
  bool angleMode_ = false;
};

// --- Commands 43 and 110 ---------------------------------------------------------------------------

// The reference drawing's layer of the current storey: the storey part of its mark layer's name
// (before the first "_"); nullopt when there is none.
std::optional<int> referenceLayer(const EditorContext& c) {
  const model::FloorInf* floor = c.currentFloor();
  const auto mark = floor ? c.plan.layerInfo(floor->markLayerNo) : std::nullopt;
  if (!mark) return std::nullopt;
  const auto cut = mark->name.find('_');
  if (cut == std::string::npos || cut == 0) return std::nullopt;
  const auto layer = c.reference.layerInfo(mark->name.substr(0, cut));
  if (!layer) return std::nullopt;
  return layer->number;
}

class TwoElementCommand : public Command {
  // The steps, in order.
  enum Step { kFirstElement, kSecondElement, kStart, kEnd };

 public:
  TwoElementCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                    const GridDialogs& d, bool reference)
      : m_(m), c_(c), plan_(control), ui_(ui), ref_(reference) {
    if (reference && d.referenceControl) ownRef_ = d.referenceControl();
    work_ = ownRef_ ? ownRef_.get() : &control;
    setComName("2要素間補助線作成");
  }
  ~TwoElementCommand() override {
    removeElement(doc(), guide_);
    if (keep_) hidden_.end(planOps(), mg::currentFloor(c_));
  }
  bool execute() override {
    if (!ref_) keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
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
        removeElement(doc(), guide_);
        doc().removeSelect(second_);
        second_ = 0;
        work_->redraw();
        setGuide(secondGuide());
        step_ = kSecondElement;
        break;
      default:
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
        if (!ref_ && hidden_.restoreAt(planOps(), plan_.pickUnit(), at, mg::currentFloor(c_))) return reset(false);
        first_ = pickElement(at, {2, 4}, 0);
        reselect();
        if (!first_) return ui_.beep();
        kind_ = doc().element(first_)->type == ElementType::Arc ? mg::kAuxArc : mg::kAuxTwoPoint;
        setGuide(secondGuide());
        step_ = kSecondElement;
        return;
      }
      case kSecondElement: {
        second_ = pickElement(at, {kind_ == mg::kAuxArc ? 4 : 2}, first_);
        if (second_ && makeGuide()) {
          reselect();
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
          work_->setFixedPoint(1, centre_);
          work_->setFixedPoint(2, start_);
          work_->setRubber(4);
        } else {
          work_->setFixedPoint(1, start_);
          work_->setRubber(1);
        }
        setGuide("補助線の終点を指定してください");
        step_ = kEnd;
        return;
      }
      default: {
        const Point end = onGuide(at);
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
    for (const ElementNo no : elementsAt(doc(), work_->pickUnit(), at, layers, std::move(types)))
      if (!first || pairs(first, no)) candidates.push_back(no);
    return chooseOne(m_, c_, doc(), candidates, ref_ ? PickMode::ReferenceElements : PickMode::Elements);
  }
  // Parallel lines not on one line, or concentric arcs of different radii.
  bool pairs(ElementNo a, ElementNo b) const {
    const Document& d = ref_ ? c_.reference : c_.plan;
    const Element* p = d.element(a);
    const Element* q = d.element(b);
    if (a == b || !p || !q || p->type != q->type) return false;
    if (p->type == ElementType::Arc)
      return std::abs(p->radius - q->radius) >= 1 && geom::dist(p->points[0], q->points[0]) <= 1;
    if (p->type != ElementType::Line || p->points.size() < 2 || q->points.size() < 2) return false;
    const double l1 = geom::dist(p->points[0], p->points[1]), l2 = geom::dist(q->points[0], q->points[1]);
    if (l1 <= 0 || l2 <= 0) return false;
    const double dot = ((p->points[1].x - p->points[0].x) * (q->points[1].x - q->points[0].x) +
                        (p->points[1].y - p->points[0].y) * (q->points[1].y - q->points[0].y)) /
                       (l1 * l2);
    if (std::abs(std::abs(dot) - 1) >= 0.0001) return false;
    const auto foot = geom::footOnLine(q->points[0], q->points[1], p->points[0]);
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
      radius_ = r2 >= r1 ? r1 + std::abs(r2 - r1) / 2 : r1 - std::abs(r2 - r1) / 2;
      centre_ = p->points[0];
      const double a1 = p->startAngle, a2 = p->endAngle;
      guide_ = addGuide(doc(), *work_, [&](Document& d) { return d.addArc(centre_, radius_, a1, a2); });
    } else {
      const Point s = p->points[0], e = p->points[1];
      const auto foot = geom::footOnLine(q->points[0], q->points[1], s);
      if (!foot) return false;
      const double d = geom::dist(s, foot->point);
      const double theta = geom::getVectAngle(s, foot->point);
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
      if (geom::dist(at, centre_) <= 0) return at;
      return geom::angPos(centre_, geom::getVectAngle(centre_, at), radius_);
    }
    const auto foot = geom::footOnLine(guideStart_, geom::angPos(guideStart_, direction_, 1000), at);
    return foot ? foot->point : at;
  }
  bool create(Point end) {
    BlineRecord r;
    r.endX = {start_.x, end.x};
    r.endY = {start_.y, end.y};
    int kind = kind_;
    if (kind == mg::kAuxArc) {
      // The arc runs counter-clockwise over the part of the circle the rubber arc was drawn
      // across; the rubber arc runs counter-clockwise from the start to the pointer.
      const double fs = geom::getVectAngle(centre_, start_), fe = geom::getVectAngle(centre_, end);
      const double h = (fe < fs ? fe - fs + 360 : fe - fs) / 2;
      const double fm = geom::normalizeDeg(fs + h);
      const double mid = geom::normalizeDeg(fe - h);
      double apart = std::abs(fm - mid);
      if (apart > 180) apart = 360 - apart;
      if (apart > 90) {
        std::swap(r.endX[0], r.endX[1]);
        std::swap(r.endY[0], r.endY[1]);
      }
      r.centreX = centre_.x;
      r.centreY = centre_.y;
      r.radius = radius_;
    } else if (std::abs(start_.x - end.x) < 1) {
      r.endX[1] = r.endX[0];
      kind = mg::kAuxAlongY;
    } else if (std::abs(start_.y - end.y) < 1) {
      r.endY[1] = r.endY[0];
      kind = mg::kAuxAlongX;
    }
    // Removed first: the guide lies where the new line goes.
    removeElement(doc(), guide_);
    return mg::activeGridOps(c_, m_.currentCommand()).makeBline(kind, r).ok;
  }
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
    doc().clearSelect();
    step_ = kFirstElement;
    first_ = second_ = 0;
    kind_ = 0;
    removeElement(doc(), guide_);
    if (final) {
      if (keep_) hidden_.end(planOps(), mg::currentFloor(c_));
      keep_.reset();
    } else {
      doc().beginCmd();
      setGuide(firstGuide());
    }
    work_->redraw();
    if (ref_) plan_.redraw();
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
  int kind_ = 0;
  ElementNo first_ = 0, second_ = 0, guide_ = 0;
  Point guideStart_, start_, centre_;
  double direction_ = 0, radius_ = 0;
};

// --- Commands 35 and 36 ----------------------------------------------------------------------------

// The circle through three points; nullopt when they lie on one line.
std::optional<std::pair<Point, double>> circleThrough(Point a, Point b, Point c) {
  const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  if (std::abs(d) < 1e-12) return std::nullopt;
  const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  const Point o{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
  return std::make_pair(o, geom::dist(o, a));
}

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
      if (hidden_.restoreAt(ops(), control_.pickUnit(), at, mg::currentFloor(c_))) return restart(), false;
      const auto p = pickCrosp(m_, c_, ops(), control_.pickUnit(), at, 0);
      control_.redraw();
      if (!p) return ui_.beep(), false;
      record_ = {};
      record_.endX[0] = p->x;
      record_.endY[0] = p->y;
      record_.endPoints[0] = p->id;
      firstPoint_ = p->element;
      m_.setGuide(kSecondGuide);
      step_ = kSecondEnd;
    } else if (step_ == kSecondEnd) {
      const auto p = pickCrosp(m_, c_, ops(), control_.pickUnit(), at, record_.endPoints[0]);
      control_.redraw();
      if (!p) return ui_.beep(), false;
      record_.endX[1] = p->x;
      record_.endY[1] = p->y;
      record_.endPoints[1] = p->id;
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
    if (std::abs(d) < 1 || !dialogs_.arc) return false;
    const auto value = dialogs_.arc(rise_ ? 2 : 1, d);
    if (!value) return false;
    return makeCandidates(p1, p2, *value);
  }
  bool makeCandidates(Point p1, Point p2, double value) {
    removeCandidates();
    const double d = geom::dist(p1, p2);
    const Point mid{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const Point n{-(p2.y - p1.y) / d, (p2.x - p1.x) / d};
    Document& doc = c_.plan;
    const auto arcAbout = [&](Point centre, Point from, Point to) {
      return addGuide(doc, control_, [&](Document& dd) {
        return dd.addArc(centre, geom::dist(centre, from), geom::getVectAngle(centre, from),
                         geom::getVectAngle(centre, to));
      });
    };
    if (!rise_) {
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
        const double turn = (q.x - a.x) * (b.y - a.y) - (q.y - a.y) * (b.x - a.x);
        return turn < 0 ? arcAbout(circle->first, b, a) : arcAbout(circle->first, a, b);
      };
      candidates_[0] = through(p1, {mid.x + value * n.x, mid.y + value * n.y}, p2);
      candidates_[1] = through(p2, {mid.x - value * n.x, mid.y - value * n.y}, p1);
    }
    control_.redraw();
    if (candidates_[0] && candidates_[1]) return true;
    removeCandidates();
    return false;
  }
  void chooseSide(Point at) {
    Document& doc = c_.plan;
    doc.clearElementMask();
    doc.setElementMask(platform::cad::MaskKind::Types, {4});
    doc.maskedSelect({at.x, at.y, at.x, at.y}, control_.pickUnit(), false);
    ElementNo chosen = 0;
    for (const ElementNo no : doc.selectElements())
      if (no == candidates_[0] || no == candidates_[1]) {
        chosen = no;
        break;
      }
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
    if (first && geom::dist(start, {first->x, first->y}) > 1) {
      std::swap(record_.endPoints[0], record_.endPoints[1]);
      std::swap(record_.endX[0], record_.endX[1]);
      std::swap(record_.endY[0], record_.endY[1]);
    }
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
  std::array<ElementNo, 2> candidates_{};
};

}  // namespace

namespace {

constexpr CommandRow kRows[] = {{33, make<TwoPointCommand>},         {43, make<TwoElementCommand, false>},
                                {110, make<TwoElementCommand, true>}, {35, make<ArcCommand, false>},
                                {36, make<ArcCommand, true>}};

}  // namespace

std::span<const CommandRow> auxLineRows() { return kRows; }

}  // namespace planeditor::commands::grid::support
