// The auxiliary lines parallel to a line (34), moved parallel (39) or perpendicular to it (47).
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "planeditor/commands/grid/grid_command_support.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/free_point.h"
#include "planeditor/model/grid/grid_join.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/grid/kubun_area.h"
#include "planeditor/model/plan_layers.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::grid {

using model::EditorContext;
using model::grid::BlineRecord;
using model::grid::GridOps;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Point;
namespace mg = model::grid;
using support::GridCommand;
using support::LayerSwitches;
using support::endStep;
using support::measureFigures;
using support::measureRequest;
using support::pickAt;

namespace {

// Command 34: an auxiliary line parallel to a grid or auxiliary line at a typed distance,
// between two points the user gives on the parallel.
class ParallelCommand : public GridCommand {
  // The steps, in order.
  enum Step { kBase, kStart, kEnd };

 public:
  ParallelCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui, const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d), keep_(c.plan, model::kAuxLayer) {
    m_.setComName("平行補助線作成");
  }
  ~ParallelCommand() override {
    if (c_.sysMode != 1) hidden_.end(mg::planGridOps(c_, m_.currentCommand()), mg::currentFloor(c_));
  }
  bool execute() override {
    if (c_.sysMode != 1 && !gridShown(c_.plan)) {
      ui_.informTitled("補助線作成 確認", "通り芯非表示の状態で補助線を作成することは出来ません");
      endStep(m_, control_, c_.plan);
      return true;
    }
    // The auxiliary lines hidden on the storey show highlighted; a click brings one back.
    if (c_.sysMode != 1) hidden_.begin(mg::planGridOps(c_, m_.currentCommand()), mg::currentFloor(c_));
    restart();
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    if (step_ == kBase) {
      if (c_.sysMode != 1 && hidden_.restoreAt(mg::planGridOps(c_, m_.currentCommand()), control_.pickAperture(), {x, y},
                                               mg::currentFloor(c_))) {
        restart();
        return false;
      }
      if (!pickBase({x, y})) {
        ui_.beep();
        return false;
      }
      m_.setGuide("ダイアログにて情報を設定してください");
      const auto d = dialogs_.parallel ? dialogs_.parallel(kind_) : std::nullopt;
      if (!d || std::abs(*d) <= 1 || !preview(*d)) {
        restart();
        return false;
      }
      // The pointer is held on the parallel from the foot of the pick.
      control_.setAngleInfo(onParallel(pickedAt_), direction_, 180);
      control_.setAngleMode(true);
      m_.setGuide("平行芯の始点を指定してください");
      step_ = kStart;
    } else if (step_ == kStart) {
      start_ = onParallel({x, y});
      control_.setFixedPoint(1, start_);
      control_.setRubber(platform::cad::kRubberLine);
      m_.setGuide("平行芯の終点を指定してください");
      step_ = kEnd;
    } else {
      const Point end = onParallel({x, y});
      if (platform::cad::geom::dist(start_, end) < 1) {
        ui_.beep();
        return false;
      }
      BlineRecord r;
      r.endX = {start_.x, end.x};
      r.endY = {start_.y, end.y};
      // The preview lies where the new line goes: it must not count as a line already there.
      removePreview();
      if (!ops().makeBline(kind_, r).ok) ui_.warnTitled("補助線作成 不正", "補助線作成に失敗しました");
      restart();
    }
    return false;
  }
  bool stepBack() override {
    if (step_ == kStart) {
      restart();
    } else if (step_ == kEnd) {
      control_.resetRubber();
      control_.setAngleInfo(start_, direction_, 180);
      m_.setGuide("平行芯の始点を指定してください");
      step_ = kStart;
    } else {
      return false;
    }
    return true;
  }
  void finish() override {
    removePreview();
    control_.setAngleMode(false);
    if (c_.sysMode != 1) hidden_.end(mg::planGridOps(c_, m_.currentCommand()), mg::currentFloor(c_));
    endStep(m_, control_, c_.plan);
  }

 private:
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  bool pickBase(Point at) {
    Document& doc = ops().active();
    const bool earthwork = c_.sysMode == 1;
    std::vector<const char*> layers{model::kGridLayer, model::kAuxLayer};
    // In earthwork mode the outlines on the storey's own layer may be the base too.
    const auto* floor = earthwork ? c_.currentFloor() : nullptr;
    if (floor) layers.push_back(floor->floorName.c_str());
    std::vector<int> types{static_cast<int>(platform::cad::ElementType::Line)};
    if (earthwork) types.push_back(static_cast<int>(platform::cad::ElementType::Polygon));
    const std::vector<ElementNo> picked =
        support::elementsAt(doc, control_.pickAperture(), at, support::layerNumbers(doc, layers), types);
    std::vector<ElementNo> candidates;
    for (const ElementNo no : picked)
      if (const auto info = ops().getBlineInf(no); info && info->kind != mg::kAuxArc) candidates.push_back(no);
    const bool outline = candidates.empty() && earthwork;
    if (outline) candidates = picked;
    base_ = support::chooseOne(m_, c_, doc, candidates);
    if (!base_) return false;
    if (outline) {
      if (!outlineBase(at)) return base_ = 0, false;
    } else {
      const int kind = ops().getBlineInf(base_)->kind;
      kind_ = kind == mg::kXLine ? mg::kAuxAlongY : kind == mg::kYLine ? mg::kAuxAlongX : kind;
    }
    doc.addSelect(base_);
    pickedAt_ = at;
    control_.redraw();
    return true;
  }
  // An outline picked as the base: a polyline's segment nearest the click (its foot within the
  // segment) drawn as a line of its own; the kind from the base's direction.
  bool outlineBase(Point at) {
    Document& doc = ops().active();
    const Element* e = doc.element(base_);
    if (!e) return false;
    if (e->type == platform::cad::ElementType::Polygon) {
      std::optional<std::pair<Point, Point>> best;
      double nearest = 0;
      const std::size_t n = e->points.size();
      // A closed outline's last segment runs back to its first vertex.
      for (std::size_t i = 0; i + 1 < n + (e->closed && n > 2 ? 1 : 0); ++i) {
        const Point p = e->points[i], q = e->points[(i + 1) % n];
        const auto foot = platform::cad::geom::footOnLine(p, q, at);
        if (!foot || !foot->onSegment) continue;
        const double d = platform::cad::geom::dist(foot->point, at);
        if (!best || d < nearest) best = std::make_pair(p, q), nearest = d;
      }
      if (!best) return false;
      removePreview();
      base_ = preview_ = doc.addLine(best->first, best->second);
      if (!base_) return false;
    }
    const Element* b = doc.element(base_);
    if (!b || b->points.size() < 2) return false;
    double u = platform::cad::geom::getVectAngle(b->points[0], b->points[1]);
    if (u >= 180) u -= 180;
    kind_ = std::abs(u) < 1 ? mg::kAuxAlongX : std::abs(u - 90) < 1 ? mg::kAuxAlongY : mg::kAuxTwoPoint;
    return true;
  }
  bool preview(double distance) {
    Document& doc = ops().active();
    const Element* b = doc.element(base_);
    if (!b || b->points.size() != 2) return false;
    double offset = 0;
    if (kind_ == mg::kAuxAlongY) {
      direction_ = 90, offset = 0;
    } else if (kind_ == mg::kAuxAlongX) {
      direction_ = 0, offset = 90;
    } else {
      direction_ = platform::cad::geom::getVectAngle(b->points[0], b->points[1]);
      offset = direction_ + 90;
      const auto near = [&](double v) { return std::abs(offset - v) <= 0.1; };
      if (near(270)) offset = 90;
      else if (near(180) || near(360) || near(0)) offset = 0;
    }
    a_ = platform::cad::geom::angPos(b->points[0], offset, distance);
    b_ = platform::cad::geom::angPos(b->points[1], offset, distance);
    removePreview();
    auto& attr = doc.attributes();
    const auto saved = attr;
    attr.lineColor = static_cast<std::int16_t>(control_.selectColor());
    attr.lineType = 1;
    attr.lineWidth = 0;
    preview_ = doc.addLine(a_, b_);
    attr = saved;
    control_.redraw();
    return preview_ != 0;
  }
  // The foot of the point on the parallel's line: both ends of the new line lie on it.
  Point onParallel(Point p) const {
    const auto foot = platform::cad::geom::footOnLine(a_, b_, p);
    return foot ? foot->point : p;
  }
  void removePreview() {
    if (preview_) ops().active().remove({preview_});
    preview_ = 0;
  }
  void restart() {
    removePreview();
    step_ = kBase;
    base_ = 0;
    control_.resetDrag();
    control_.resetRubber();
    control_.setAngleMode(false);
    ops().active().clearSelect();
    c_.plan.beginCmd();
    m_.setGuide("補助線の基準となる通り芯または表示復帰する通り芯を指定してください");
    control_.redraw();
  }
  GridDialogs dialogs_;
  LayerSwitches keep_;
  support::HiddenLines hidden_;
  ElementNo base_ = 0, preview_ = 0;  // preview_: the figure the command drew (an outline's segment, the parallel)
  int kind_ = mg::kAuxTwoPoint;
  double direction_ = 0;
  Point a_, b_, start_, pickedAt_;
};

// Command 39: a vertical or horizontal auxiliary line that carries no member moved to a typed
// distance from a reference line of its direction; its extent along itself stays.
class MoveParallelCommand : public GridCommand {
  // The steps, in order.
  enum Step { kMoved, kReference };

 public:
  MoveParallelCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                      const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {
    m_.setComName("平行補助線移動");
  }
  bool execute() override {
    keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
    if (!gridShown(c_.plan)) {
      ui_.informTitled("補助線移動 確認", "通り芯非表示の状態で補助線調整を行うことは出来ません");
      keep_.reset();
      endStep(m_, control_, c_.plan);
      return true;
    }
    restart(false);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    GridOps& g = ops();
    if (step_ == kMoved) {
      moved_ = pickAt(m_, c_, control_, {x, y}, model::kAuxLayer, {2}, [&](ElementNo no) {
        const auto info = g.getBlineInf(no);
        if (!info || info->id == 0 || (info->kind != mg::kAuxAlongY && info->kind != mg::kAuxAlongX)) return false;
        // A line carries a member when one stands about it or is placed on it or bounded by it;
        // a line member that only ends on it or runs beside it is carried by its own line.
        const auto on = mg::planGrid(c_).members->lineMembers(c_.plan, no, {});
        return on.points + on.setBack + on.placedOn + on.slabs == 0;
      });
      if (!moved_) {
        ui_.beep();
        return false;
      }
      kind_ = g.getBlineInf(moved_)->kind;
      c_.plan.addSelect(moved_);
      control_.redraw();
      m_.setGuide("移動距離の基準となる通り芯(又は補助線)を指定してください");
      step_ = kReference;
      return false;
    }
    const ElementNo base = pickBase({x, y});
    if (!base) {
      ui_.beep();
      c_.plan.addSelect(moved_);
      return false;
    }
    const Element* m = c_.plan.element(moved_);
    const Element* b = c_.plan.element(base);
    const auto f1 = platform::cad::geom::footOnLine(b->points[0], b->points[1], m->points[0]);
    const auto f2 = platform::cad::geom::footOnLine(b->points[0], b->points[1], m->points[1]);
    if (!f1 || !f2) {
      ui_.beep();
      return false;
    }
    // Positive on the +X side of the reference (lines along Y) or its +Y side (lines along X).
    const double h = kind_ == mg::kAuxAlongY ? 0 : 90;
    double distance = platform::cad::geom::dist(m->points[0], f1->point);
    double a = platform::cad::geom::getVectAngle(f1->point, m->points[0]);
    if (std::abs(a - 360) <= 0.1) a = 0;
    if (distance > 0 && std::abs(a - h) > 90) distance = -distance;
    c_.plan.addSelect(moved_);
    c_.plan.addSelect(base);
    control_.redraw();
    m_.setGuide("ダイアログにて情報を設定してください");
    const auto typed = dialogs_.moveParallel ? dialogs_.moveParallel(kind_, distance) : std::nullopt;
    if (typed) {
      Point e0 = platform::cad::geom::angPos(f1->point, h, *typed);
      Point e1 = platform::cad::geom::angPos(f2->point, h, *typed);
      ElementNo made = 0;
      if (ops().moveHline(moved_, e0, e1, made, false) != 0)
        ui_.warnTitled("補助線移動 不正", "補助線移動に失敗しました");
    }
    restart(true);
    return false;
  }
  bool stepBack() override {
    if (step_ != kReference) return false;
    restart(true);
    return true;
  }
  void finish() override {
    c_.plan.clearSelect();
    keep_.reset();
    endStep(m_, control_, c_.plan);
  }

 private:
  GridOps& ops() { return mg::planGridOps(c_, m_.currentCommand()); }
  ElementNo pickBase(Point at) {
    Document& plan = c_.plan;
    std::vector<ElementNo> candidates;
    for (const ElementNo no : support::elementsAt(plan, control_.pickAperture(), at,
                                                  support::layerNumbers(plan, {model::kGridLayer, model::kAuxLayer}), {2}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) {
        const bool along = kind_ == mg::kAuxAlongY ? info->kind == mg::kAuxAlongY || info->kind == mg::kXLine
                                                   : info->kind == mg::kAuxAlongX || info->kind == mg::kYLine;
        if (along) candidates.push_back(no);
      }
    return support::chooseOne(m_, c_, plan, candidates);
  }
  void restart(bool mark) {
    step_ = kMoved;
    moved_ = 0;
    control_.resetDrag();
    control_.resetRubber();
    c_.plan.clearSelect();
    if (mark) c_.plan.beginCmd();
    m_.setGuide("移動する平行補助線を指定してください");
    control_.redraw();
  }
  GridDialogs dialogs_;
  std::unique_ptr<LayerSwitches> keep_;
  ElementNo moved_ = 0;
  int kind_ = mg::kAuxAlongY;
};

// Command 47: an auxiliary line at right angles to a grid line or straight auxiliary line,
// through a point: an existing one, or one placed at typed distances from an existing one
// (freely, or along a line or arc). Then its start and end along the perpendicular.
class PerpendicularCommand : public GridCommand {
  // The steps: the base line, the point the line passes, the start and the end; the existing
  // point a start by distance is measured from comes between the first two.
  enum Step { kBase, kThrough, kStart, kEnd, kReference };

 public:
  PerpendicularCommand(CommandManager& m, EditorContext& c, DrawingControl& control, MessageBox& ui,
                       const GridDialogs& d)
      : GridCommand(m, c, control, ui), dialogs_(d) {
    m_.setComName("垂直補助線作成");
  }
  ~PerpendicularCommand() override {
    if (keep_) cleanUp(true);
  }
  bool execute() override {
    if (c_.sysMode != 1) {
      keep_ = std::make_unique<LayerSwitches>(c_.plan, model::kAuxLayer);
      if (!gridShown(c_.plan)) {
        ui_.informTitled("補助線作成 確認", "通り芯非表示の状態で補助線を作成することは出来ません");
        cleanUp(true);
        endStep(m_, control_, c_.plan);
        return true;
      }
      hidden_.begin(ops(), mg::currentFloor(c_));
    }
    m_.setGuide(kGuide);
    return false;
  }

 protected:
  bool onClick(short, double x, double y, const std::string&) override {
    const Point at{x, y};
    switch (step_) {
      case kBase:
        if (c_.sysMode != 1 && hidden_.restoreAt(ops(), control_.pickAperture(), at, mg::currentFloor(c_)))
          return cleanUp(false), false;
        if (!pickBase(at)) return ui_.beep(), false;
        m_.setGuide(kStartGuide);
        step_ = kThrough;
        return false;
      case kThrough:
        if (const auto point = pickPoint(at, nullptr)) {
          passing(*point);
          return false;
        }
        if (!provisional(at)) return ui_.beep(), false;
        m_.setGuide("始点位置の基準となる既存交点を指定してください");
        step_ = kReference;
        return false;
      case kReference: referenceAndDialog(at); return false;
      case kStart:
        start_ = onPerpendicular(at);
        control_.setFixedPoint(1, start_);
        control_.setRubber(platform::cad::kRubberLine);
        mark(1, start_);
        m_.setGuide("垂線芯の終点を指定してください");
        step_ = kEnd;
        return false;
      default: {
        const Point end = onPerpendicular(at);
        if (platform::cad::geom::dist(start_, end) < 1) return ui_.beep(), false;
        removeFigures();
        BlineRecord r;
        r.endX = {start_.x, end.x};
        r.endY = {start_.y, end.y};
        if (!ops().makeBline(kind_, r).ok) ui_.warnTitled("補助線作成 不正", "補助線作成に失敗しました");
        cleanUp(false);
        return false;
      }
    }
  }
  bool onText(const std::string& text, short) override {
    if (text == kEnter && step_ == kStart) {
      control_.setFixedPoint(1, start_);
      control_.setRubber(platform::cad::kRubberLine);
      m_.setGuide("垂線芯の終点を指定してください");
      step_ = kEnd;
    }
    return false;
  }
  bool stepBack() override {
    switch (step_) {
      case kBase: return false;
      case kThrough: cleanUp(false); return true;
      case kEnd:
        // Back to the start: the pointer stays held on the perpendicular.
        control_.resetRubber();
        unmark(1);
        step_ = kStart;
        m_.setGuide(kStartGuide);
        break;
      case kStart:
        control_.resetRubber();
        control_.setAngleMode(false);
        unmark(0);
        step_ = kThrough;
        m_.setGuide(kStartGuide);
        break;
      default:
        unmark(0);
        step_ = kThrough;
        m_.setGuide(kStartGuide);
        break;
    }
    // The base is highlighted on the drawing it was picked on (the earthwork one in earthwork mode).
    if (base_) doc().dispElement(base_, 15, -1, 2);
    control_.redraw();
    return true;
  }
  void finish() override {
    cleanUp(true);
    endStep(m_, control_, c_.plan);
  }

 private:
  static constexpr const char* kGuide = "補助線の基準となる通り芯または表示復帰する通り芯を指定してください";
  static constexpr const char* kStartGuide = "垂線芯の始点とする点、または位置を指定してください";
  GridOps& ops() { return mg::activeGridOps(c_, m_.currentCommand()); }
  Document& doc() { return ops().active(); }
  std::vector<ElementNo> at(Point p, const std::vector<const char*>& layers, std::vector<int> types) {
    return support::elementsAt(doc(), control_.pickAperture(), p, support::layerNumbers(doc(), layers), std::move(types));
  }
  ElementNo choose(const std::vector<ElementNo>& candidates) { return support::chooseOne(m_, c_, doc(), candidates); }
  bool pickBase(Point p) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : at(p, {model::kGridLayer, model::kAuxLayer}, {2}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) candidates.push_back(no);
    base_ = choose(candidates);
    if (!base_) return false;
    doc().dispElement(base_, 15, -1, 2);
    const int kind = ops().getBlineInf(base_)->kind;
    kind_ = kind == mg::kXLine ? mg::kAuxAlongX : kind == mg::kYLine ? mg::kAuxAlongY : mg::kAuxTwoPoint;
    const Element* e = doc().element(base_);
    direction_ = platform::cad::geom::getVectAngle(e->points[0], e->points[1]) + 90;
    doc().addSelect(base_);
    control_.redraw();
    return true;
  }
  // A grid point at the place (on the carrying line, when one is given).
  std::optional<mg::CrospInfo> pickPoint(Point p, const Element* carrying) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : at(p, {model::kCrossLayer}, {1}))
      if (const auto c = ops().getCrospInf(no); c && c->id != 0)
        if (!carrying || platform::cad::distanceTo(*carrying, {c->x, c->y}) <= 1) candidates.push_back(no);
    const ElementNo chosen = choose(candidates);
    return chosen ? ops().getCrospInf(chosen) : std::nullopt;
  }
  void passing(const mg::CrospInfo& point) { passing(Point{point.x, point.y}); }
  // The passing point taken: marked, and the pointer held on the perpendicular through it.
  void passing(Point point) {
    through_ = point;
    start_ = through_;
    mark(0, through_);
    control_.setAngleInfo(through_, direction_, 180);
    control_.setAngleMode(true);
    m_.setGuide("垂線芯の始点を指定してください(Enter:通過点を始点に決定)");
    step_ = kStart;
  }
  void mark(std::size_t which, Point at) {
    unmark(which);
    marks_[which] = control_.addPointMark(at, 15);
  }
  void unmark(std::size_t which) {
    if (marks_[which]) control_.markRemove(marks_[which]);
    marks_[which] = 0;
  }
  // Clicks at steps 2 and 3 count on the perpendicular through the passing point.
  Point onPerpendicular(Point p) const {
    const Point far = platform::cad::geom::angPos(through_, direction_, 1000);
    const auto foot = platform::cad::geom::footOnLine(through_, far, p);
    return foot ? foot->point : p;
  }
  bool provisional(Point p) {
    std::vector<ElementNo> candidates;
    for (const ElementNo no : at(p, {model::kGridLayer, model::kAuxLayer}, {2, 4}))
      if (const auto info = ops().getBlineInf(no); info && info->id != 0) candidates.push_back(no);
    carrying_ = 0;
    p_ = p;
    if (!candidates.empty()) {
      carrying_ = choose(candidates);
      const Element* e = carrying_ ? doc().element(carrying_) : nullptr;
      const auto foot = e ? mg::footOnElement(*e, p) : std::nullopt;
      if (!foot) return carrying_ = 0, false;
      p_ = *foot;
      doc().addSelect(carrying_);
    }
    doc().addSelect(base_);
    mark(0, p);
    control_.redraw();
    return true;
  }
  void referenceAndDialog(Point p) {
    const Element* carrying = carrying_ ? doc().element(carrying_) : nullptr;
    const auto ref = pickPoint(p, carrying);
    // A click without a usable point changes nothing: the measures of the last point stay.
    if (!ref) return ui_.beep();
    removeFigures();
    r_ = {ref->x, ref->y};
    if (carrying) {
      figures_ = measureFigures(doc(), control_.selectColor(), *carrying, r_, p_);
      if (!figures_[0] && !figures_[1] && !figures_[2]) return ui_.beep();
    }
    // The point measured from shows in blue, wider, while the distances are typed.
    Document& d = doc();
    const std::uint32_t saved31 = d.paletteColor(31);
    const bool showRef = d.exists(ref->element);
    if (showRef) {
      d.showPaletteColor(31, 0x0000FF);
      d.dispElement(ref->element, 31, -1, 5);
    }
    control_.redraw();
    m_.setGuide("ダイアログにて情報を設定してください");
    std::optional<Point> point;
    if (dialogs_.freePoint) {
      FreePointRequest request = measureRequest(d, control_, figures_, carrying ? 2 : 1, p_, r_);
      if (const auto values = dialogs_.freePoint(request)) {
        if (!carrying) point = Point{r_.x + values->first, r_.y + values->second};
        else if (values->measure >= 1 && values->measure <= 3)
          point = mg::pointOnLine(*carrying, r_, p_, static_cast<mg::Measure>(values->measure), values->first);
      }
    }
    if (showRef && d.exists(ref->element)) {
      d.dispElement(ref->element, -1, -1, -1);
      d.showPaletteColor(31, saved31);
    }
    // The measure stays drawn until the line is made, the command restarts or another point is
    // measured from.
    if (!point) {
      m_.setGuide("始点位置の基準となる既存交点を指定してください");
      control_.redraw();
      return;
    }
    passing(*point);
    control_.redraw();
  }
  void removeFigures() {
    std::vector<ElementNo> made;
    for (ElementNo& f : figures_)
      if (f) made.push_back(f), f = 0;
    if (!made.empty()) doc().remove(made);
  }
  // The restart, or the final clean-up after a cancel or a refused start.
  void cleanUp(bool final) {
    control_.resetDrag();
    control_.resetRubber();
    control_.setAngleMode(false);
    unmark(0);
    unmark(1);
    doc().clearSelect();
    if (base_ && doc().exists(base_)) doc().dispElement(base_, -1, -1, -1);
    base_ = carrying_ = 0;
    step_ = kBase;
    removeFigures();
    if (final) {
      if (c_.sysMode != 1) hidden_.end(ops(), mg::currentFloor(c_));
      keep_.reset();
    } else {
      c_.plan.beginCmd();
      m_.setGuide(kGuide);
    }
    control_.redraw();
  }
  GridDialogs dialogs_;
  std::unique_ptr<LayerSwitches> keep_;
  support::HiddenLines hidden_;
  ElementNo base_ = 0, carrying_ = 0;
  int kind_ = mg::kAuxTwoPoint;
  double direction_ = 90;
  Point through_, start_, p_, r_;
  std::array<ElementNo, 3> figures_{};
  std::array<int, 2> marks_{};  // the passing point's and the start's
};

constexpr CommandRow kParallelCommandRows[] = {
    {34, support::make<ParallelCommand>}, {39, support::make<MoveParallelCommand>}, {47, support::make<PerpendicularCommand>}};

}  // namespace

namespace support {

std::span<const CommandRow> parallelRows() { return kParallelCommandRows; }

}  // namespace support

}  // namespace planeditor::commands::grid
