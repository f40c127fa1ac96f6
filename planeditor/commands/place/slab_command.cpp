/*
 * Places floor slabs in the bays enclosed by grid lines, or on an outline the user gives. execute
 * prepares the network of bays in net_, and onClick then follows putType_: one bay, the bays in a
 * rectangle, a chain of picked lines, or a free rectangle. Each way reduces its input to a list of
 * bound lines for makeFlrSpart, which builds the slab. cmdEnd(false) resets the clicks but keeps
 * net_ for the next round, while cmdEnd(true) releases it, so execute must run before further
 * placing.
 */
#include "planeditor/commands/place/slab_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/place/layer_visibility.h"
#include "planeditor/commands/place/point_input.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/element_geom.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

namespace m = model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace geom = platform::cad::geom;

namespace {

// Within the drawn part of the element and less than `tolerance` from it.
bool liesOn(const Element& e, Point p, double tolerance) {
  // A where of 0 is required as well as the distance, so a point near the line's extension beyond
  // its ends does not count.
  const auto on = geom::nearestOnElement(e, p);
  return on && on->where == 0 && geom::dist(on->point, p) < tolerance;
}

// The editor's progress window as the bay preparation drives it: the bar in percent, the cancel
// button's flag, the button out of use once the search has begun (it reads no cancel then).
class StatusProgress : public platform::progress::ProgressSink {
 public:
  explicit StatusProgress(model::StatusWindow& w) : w_(w) {}
  void begin(const std::string& title, int, bool cancellable) override {
    flag_ = 0;
    w_.open(title, cancellable);
    open_ = true;
  }
  void setCancellable(bool on) override {
    if (open_) w_.setCancellable(on);
  }
  void item(const std::string&) override {}
  void detail(const std::string&) override {}
  void step() override {}
  void setValue(int count) override { setPercent(count); }
  void setPercent(int percent) override {
    if (open_) w_.update(percent, std::string(), std::string());
  }
  void end() override {
    if (open_) w_.close();
    open_ = false;
  }
  // While the window is open its cancel button counts as flag 1; otherwise the value last set
  // through setCancelFlag holds, and begin resets that to 0.
  int cancelFlag() const override { return open_ && w_.cancelled() ? 1 : flag_; }
  void setCancelFlag(int flag) override { flag_ = flag; }

 private:
  model::StatusWindow& w_;
  bool open_ = false;
  int flag_ = 0;
};

}  // namespace

std::unique_ptr<platform::progress::ProgressSink> statusProgress(model::StatusWindow& window) {
  return std::make_unique<StatusProgress>(window);
}

// The type follows from the number and kinds of the bounding lines: three give 2, or 3 with an
// arc; four give 0 or 1, or 3 with a two-point line or an arc; other counts give 3.
m::I2 slabTypeOf(const std::vector<BoundLine>& lines) {
  if (lines.size() == 3) {
    for (const BoundLine& l : lines)
      if (l.LineKind == m::kAuxArc) return 3;
    return 2;
  }
  if (lines.size() == 4) {
    m::I2 type = 0;
    for (const BoundLine& l : lines) {
      if (l.LineKind == m::kAuxAlongY || l.LineKind == m::kAuxAlongX) type = 1;
      // Returning at once lets this kind outrank type 1 wherever it stands in the list: two lines
      // along Y, one along X and one two-point line give 3.
      if (l.LineKind == m::kAuxTwoPoint || l.LineKind == m::kAuxArc) return 3;
    }
    return type;
  }
  return 3;
}

std::vector<BoundLine> loopBoundLines(const m::SlabNetwork& net, int bay) {
  std::vector<BoundLine> out;
  for (const int src : net.loops[static_cast<std::size_t>(bay)].SrcIdx) {
    if (src < 0 || static_cast<std::size_t>(src) >= net.lines.size()) continue;
    const m::SlabBline& l = net.lines[static_cast<std::size_t>(src)];
    // Neighbouring segments on one grid line become a single entry, because slabTypeOf counts
    // lines, not segments. A repeat between the first and last entries is left for makeFlrSpart to
    // drop.
    if (!out.empty() && out.back().ElmNo == l.ElmNo) continue;
    out.push_back({l.ElmNo, l.LineKind, l.ElmType});
  }
  return out;
}

std::vector<int> loopsInPolygon(const m::SlabNetwork& net, const std::vector<Point>& polygon) {
  auto inside = [&](int node) {
    const auto& n = net.nodes[static_cast<std::size_t>(node)];
    return geom::pointInPoly({n.X, n.Y}, polygon);
  };
  std::vector<int> bays;
  for (std::size_t i = 0; i < net.loops.size(); ++i) {
    const m::LoopArea& bay = net.loops[i];
    // Used is -1 for a bay that is already taken; such bays are left out of the result.
    if (bay.Used == -1) continue;
    bool all = true;
    for (const int s : bay.SegIdx) {
      const m::LoopSeg& seg = net.segs[static_cast<std::size_t>(s)];
      if (seg.Node.empty()) continue;
      all = all && inside(seg.Node.front()) && inside(seg.Node.back());
      // For element type 4 the second node is tested too, so a segment with both ends inside still
      // excludes the bay when that node lies outside.
      if (seg.ElmType == 4 && seg.Node.size() > 1) all = all && inside(seg.Node[1]);
    }
    if (all) bays.push_back(static_cast<int>(i));
  }
  return bays;
}

SlabCommand::SlabCommand(CommandManager& manager, PlaceServices& services, int kind, SlabCommandHooks hooks)
    : manager_(manager), s_(services), kind_(kind), hooks_(std::move(hooks)) {
  net_.kind = kind;
  manager_.setComName(name() + "配置");
}

// After cmdEnd(true) this releases the same net_ a second time, so ReleaseSlabNetwork has to
// accept a repeated call.
SlabCommand::~SlabCommand() {
  // A command dropped without its end still takes its temporary elements with it.
  m::ReleaseSlabNetwork(s_.context.plan, net_);
}

std::string SlabCommand::readyGuide() const {
  if (putType_ == 0) return name() + "の配置位置を指定してください";
  if (putType_ == 2) return name() + "を配置する通り芯を指定してください(右ボタン:指定終了)";
  return name() + "配置領域の1点目を指定してください";
}

void SlabCommand::failed() { s_.messages.warnTitled(name() + "配置 不正", name() + "配置に失敗しました"); }

void SlabCommand::informExists() { s_.messages.informTitled(infoTitle(), "指定位置には既に" + name() + "が存在します"); }

bool SlabCommand::execute() {
  clicks_ = 0;
  bound_.clear();
  Document& d = s_.context.plan;
  if (!layerShownOrUnknown(d, "通り芯層") || !layerShownOrUnknown(d, m::kCrossPointLayer)) {
    s_.messages.informTitled(infoTitle(), kGridHidden);
    cmdEnd(true);
    return true;
  }
  const auto mark = d.layerInfo(s_.markLayer());
  std::optional<StatusProgress> status;
  if (!hooks_.progress && s_.context.status) status.emplace(*s_.context.status);
  // The hook's sink comes first, then the status window, then the silent noProgress_. The status
  // wrapper is local to execute and must outlive ctx, which holds a reference to it.
  platform::progress::ProgressSink& progress =
      hooks_.progress ? hooks_.progress() : status ? static_cast<platform::progress::ProgressSink&>(*status)
                                                   : noProgress_;
  m::SlabAreaContext ctx{d, s_.property, mark ? mark->name : std::string(), progress, &s_.index, {}};
  if (!mark || !m::PrepareAreas(ctx, kind_, net_)) {
    cmdEnd(true);
    return true;
  }
  s_.frame.setPutFrame(kind_);
  listIdx_ = s_.frame.listIdx(kind_);
  // g_nPutType of 1 forces placing by single bay whatever the frame says; onText applies the same
  // rule when the type changes.
  putType_ = g_nPutType == 1 ? 0 : s_.frame.putType(kind_);
  manager_.setGuide(readyGuide());
  s_.control.redraw();
  return false;
}

bool SlabCommand::onClick(short button, double x, double y, const std::string&) {
  bool restart = false, end = false, fail = false;
  auto report = [&](const Outcome& o) {
    // A beep of -1 marks a failure the user has not been told about yet and leads to failed().
    // Refusals that showed their own message return 0, so no second message appears.
    if (!o.ok && o.beep == -1) fail = true;
  };
  if (putType_ == 0) {
    const Outcome o = putInOneArea(x, y);
    report(o);
    // A placed or refused bay needs no reset, since this mode keeps no click state; only a failure
    // goes through cmdEnd.
    restart = fail;
  } else if (putType_ == 1) {
    if (clicks_ == 0) {
      first_ = {x, y};
      s_.control.setFixedPoint(1, first_);
      s_.control.setRubber(platform::cad::kRubberRect);
      manager_.setGuide(name() + "配置領域の2点目(対角点)を指定してください");
      clicks_ = 1;
    } else if (clicks_ == 1) {
      report(putInArea(x, y));
      restart = true;
    } else {
      s_.messages.beep();
      restart = true;
    }
  } else if (putType_ == 2) {
    if (button == 2 && bound_.size() > 1) {
      report(putOnLines());
      restart = true;
    } else if (!pickBline(x, y)) {
      s_.messages.beep();
    }
  } else if (putType_ == 3 && kind_ == m::kFloor) {
    if (button != 1) return false;
    if (clicks_ == 0) {
      auto pick = s_.pick(manager_);
      m::SpPickInf hit;
      if (!m::PickSpElm(pick, {m::kPickPoints}, x, y, hit)) return false;
      const auto c = m::GetCrospInf(s_.context.plan, hit.lElmNo);
      if (!c) return false;
      first_ = {c->X, c->Y};
      s_.control.setFixedPoint(1, first_);
      s_.control.setRubber(platform::cad::kRubberRect);
      manager_.setGuide(name() + "配置領域の2点目(対角点)を指定してください");
      clicks_ = 1;
    } else if (clicks_ == 1) {
      const auto corner = freeSecondCorner(x, y);
      if (!corner) return false;  // the distance dialog was cancelled: the first corner stays
      report(putFreeArea(first_, *corner));
      restart = true;
    } else {
      s_.messages.beep();
      restart = true;
    }
  } else {
    s_.messages.beep();
    // An unsupported type reports the failure and ends the whole command, so onClick returns true
    // here.
    fail = restart = end = true;
  }
  if (fail) failed();
  if (restart) cmdEnd(end);
  return end;
}

bool SlabCommand::stepBack() {
  if (putType_ == 2 && !bound_.empty()) {
    const BoundLine last = bound_.back();
    bound_.pop_back();
    // One line can stand in the chain twice, for instance when the first is picked again to close
    // the outline. It loses its highlight only when its last entry is gone.
    if (std::find(bound_.begin(), bound_.end(), last) == bound_.end()) {
      s_.context.plan.removeSelect(last.ElmNo);
      s_.control.redraw();
    }
  } else if (putType_ != 2 && clicks_ > 0) {
    cmdEnd(false);
  }
  return true;
}

bool SlabCommand::onText(const std::string& text, short) {
  if (text == model::kPtTypeChange) {
    putType_ = g_nPutType == 1 ? 0 : s_.frame.putType(kind_);
    // The rectangle clicks and the picked lines of the old type mean nothing to the new one, so
    // the round restarts; a change of list index keeps them.
    cmdEnd(false);
  } else if (text == model::kLindexChange) {
    listIdx_ = s_.frame.listIdx(kind_);
  }
  return false;
}

void SlabCommand::finish() {
  // The work copies are found through net_, so they are deleted before cmdEnd(true) releases it.
  m::DeleteWorkCopies(s_.context.plan, net_);
  cmdEnd(true);
}

void SlabCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  s_.context.plan.clearSelect();
  clicks_ = 0;
  bound_.clear();
  if (end) {
    m::ReleaseSlabNetwork(s_.context.plan, net_);
    s_.frame.setPutFrame(-1);
  } else {
    // net_ stays as it is, so bays marked Used in earlier rounds are still refused in the next
    // one.
    s_.context.plan.beginCmd();
    manager_.setGuide(readyGuide());
  }
  s_.control.redraw();
}

std::vector<BoundLine> SlabCommand::bayLines(int bay) const {
  // Base floors take their lines directly from the loop's segments; floors have an area polygon,
  // whose edges must first be matched to lines.
  if (kind_ == m::kBaseFloor) return loopBoundLines(net_, bay);
  return getPolyBlines(m::floorAreaPolygon(net_, net_.floorAreas[static_cast<std::size_t>(bay)]));
}

std::vector<BoundLine> SlabCommand::getPolyBlines(const std::vector<Point>& polygon) const {
  const Document& d = s_.context.plan;
  std::vector<BoundLine> out;
  for (std::size_t c = 0; c + 1 < polygon.size(); ++c) {
    const Point a = polygon[c], b = polygon[c + 1];
    // Edges shorter than 10 are skipped, as their two ends are too close together to tell which
    // line they follow.
    if (geom::dist(a, b) < 10) continue;
    for (const m::SlabBline& l : net_.lines) {
      const Element* e = d.element(l.ElmNo);
      if (!e || !liesOn(*e, a, 1) || !liesOn(*e, b, 1)) continue;
      // An edge on the same or a collinear line as the previous one adds nothing: a rectangle with
      // one side split into two edges on one line has five edges but gives four lines. An edge
      // that matches no line is passed over.
      if (out.empty() || (out.back().ElmNo != l.ElmNo && !isSameBline(out.back().ElmNo, l.ElmNo)))
        out.push_back({l.ElmNo, l.LineKind, l.ElmType});
      break;
    }
  }
  return out;
}

bool SlabCommand::isSameBline(ElementNo a, ElementNo b) const {
  const Document& d = s_.context.plan;
  const Element* ea = d.element(a);
  const Element* eb = d.element(b);
  if (!ea || !eb || ea->type != ElementType::Line || eb->type != ElementType::Line) return false;
  if (ea->points.size() != 2 || eb->points.size() != 2) return false;
  // Nearly parallel is not enough; the ends counted below must also show that the two lines
  // overlap.
  if (geom::foldedAngleDifference(geom::lineAngle(ea), geom::lineAngle(eb)) > 1) return false;
  int on = 0;
  for (const Point& p : eb->points)
    if (liesOn(*ea, p, 10)) ++on;
  // The ends of a are tried when b does not lie wholly on a. For collinear lines from 0 to 100 and
  // from 60 to 200, the end at 60 lies on a and the end at 100 on b, which makes two.
  if (on < 2)
    for (const Point& p : ea->points)
      if (liesOn(*eb, p, 10)) ++on;
  return on >= 2;
}

// Returns 0 when the slab was built, a positive value when the place is taken and a negative one
// on failure. beep is -1 after success as well, so callers must look at the result first. lines is
// taken by value because the closing entry is cut off here.
int SlabCommand::makeFlrSpart(std::vector<BoundLine> lines, int& beep) {
  // A closed chain names its first line again at the end. Picks A, B, C, D, A become four lines,
  // and slabTypeOf would otherwise see five and return 3.
  if (lines.size() >= 2 && lines.front().ElmNo == lines.back().ElmNo) lines.pop_back();
  if (lines.size() < 2) {
    beep = -1;
    return -1;
  }
  m::SpPutInf put;
  m::ClearMakeSpInf(put);
  put.ListIdx = static_cast<m::I2>(listIdx_);
  put.SlabType = slabTypeOf(lines);
  put.VtxCount = static_cast<m::I2>(lines.size());
  for (const BoundLine& l : lines) put.VtxElm.push_back(l.ElmNo);
  put.Point.SL = s_.frame.levelText();
  // Overlapping another slab is allowed just for floors outlined by picked lines.
  put.OverlapOk = kind_ == m::kFloor && putType_ == 2 ? 1 : 0;
  auto ctx = s_.build();
  const int r = hooks_.make ? hooks_.make(ctx, kind_, put) : m::MakeSpart(ctx, kind_, put);
  if (r == 0) {
    s_.placed(kind_ == m::kBaseFloor ? 2 : 5);
    newGroup = put.GroupName;
    model::drawSpFill(s_.context, put.GroupName);
  }
  beep = r > 0 ? 0 : -1;
  model::setSpZOrder(s_.context.plan);
  return r;
}

SlabCommand::Outcome SlabCommand::putInOneArea(double x, double y) {
  const Point at{x, y};
  int chosen = -1;
  if (kind_ == m::kBaseFloor) {
    // Every bay holding the click is taken; the last one is built.
    for (std::size_t i = 0; i < net_.loops.size(); ++i) {
      m::LoopArea& bay = net_.loops[i];
      if (!geom::pointInPoly(at, bay.Outline)) continue;
      if (bay.Used == -1) {
        informExists();
        return {false, 0};
      }
      // The bay is marked before the build, so a later click in it is answered with the "already
      // exists" message.
      bay.Used = -1;
      chosen = static_cast<int>(i);
    }
  } else {
    for (std::size_t i = 0; i < net_.floorAreas.size(); ++i) {
      m::SlabFloorArea& bay = net_.floorAreas[i];
      if (!geom::pointInPoly(at, m::floorAreaPolygon(net_, bay))) continue;
      if (bay.Used == -1) {
        informExists();
        return {false, 0};
      }
      bay.Used = -1;
      chosen = static_cast<int>(i);
      // Floor areas stop at the first bay holding the click, unlike the loops above, where the
      // search runs on.
      break;
    }
  }
  if (chosen < 0) {
    s_.messages.informTitled(infoTitle(), "指定位置には" + name() + "を配置できません");
    return {false, 0};
  }
  int beep = -1;
  const int r = makeFlrSpart(bayLines(chosen), beep);
  if (r == 0) {
    s_.control.redraw();
    return {};
  }
  if (r > 0) {
    informExists();
    return {false, 0};
  }
  return {false, beep};
}

SlabCommand::Outcome SlabCommand::putInArea(double x, double y) {
  // The rectangle is closed by repeating first_, and its corners stay in order round the outline
  // whichever diagonal the two clicks span.
  const std::vector<Point> rect{first_, {first_.x, y}, {x, y}, {x, first_.y}, first_};
  auto inside = [&](int node) {
    const auto& n = net_.nodes[static_cast<std::size_t>(node)];
    return geom::pointInPoly({n.X, n.Y}, rect);
  };
  std::vector<int> bays;
  if (kind_ == m::kBaseFloor) {
    bays = loopsInPolygon(net_, rect);
    for (const int i : bays) net_.loops[static_cast<std::size_t>(i)].Used = -1;
  } else {
    for (std::size_t i = 0; i < net_.floorAreas.size(); ++i) {
      m::SlabFloorArea& bay = net_.floorAreas[i];
      if (bay.Used == -1 || !std::all_of(bay.Nodes.begin(), bay.Nodes.end(), inside)) continue;
      bay.Used = -1;
      bays.push_back(static_cast<int>(i));
    }
  }
  if (bays.empty()) {
    s_.messages.informTitled(infoTitle(), kNoSlabPlace);
    return {false, 0};
  }
  int made = 0;
  bool broken = false;
  for (const int bay : bays) {
    int beep = -1;
    const int r = makeFlrSpart(bayLines(bay), beep);
    if (r == 0) ++made;
    // A positive result counts neither as made nor as broken. Results 0, 1, 0 therefore pass as
    // success, 1, 1 give the "already exists" message, and a single negative one reports failure
    // even though other bays were built.
    if (r < 0) broken = true;
  }
  if (broken) return {false, -1};
  if (made == 0) {
    informExists();
    return {false, 0};
  }
  return {};
}

bool SlabCommand::pickBline(double x, double y) {
  Document& d = s_.context.plan;
  auto pick = s_.pick(manager_);
  m::SpPickInf hit;
  const ElementNo last = bound_.empty() ? 0 : bound_.back().ElmNo;
  const ElementNo before = bound_.size() >= 2 ? bound_[bound_.size() - 2].ElmNo : 0;
  if (!m::PickSpElm(pick, {m::kPickLines}, x, y, hit, last, before)) return false;
  const Element* e = d.element(hit.lElmNo);
  if (!e) return false;
  if (last != 0) {
    const Element* l = d.element(last);
    // Each new line must meet the previous one within their drawn parts, so that neighbours in the
    // chain share a corner; picking the same line twice running is refused too.
    if (hit.lElmNo == last || !l || geom::intersectElements(*e, *l).drawn.empty()) return false;
  }
  bound_.push_back({hit.lElmNo, hit.nKind, static_cast<m::I2>(e->type)});
  // The selection is rebuilt from bound_, so the highlight shows exactly the lines of the chain.
  d.clearSelect();
  for (const BoundLine& l : bound_) d.addSelect(l.ElmNo);
  s_.control.redraw();
  return true;
}

SlabCommand::Outcome SlabCommand::putOnLines() {
  int beep = -1;
  const int r = makeFlrSpart(bound_, beep);
  bound_.clear();
  if (r == 0) return {};
  if (r > 0) {
    informExists();
    return {false, 0};
  }
  return {false, beep};
}

std::optional<ElementNo> SlabCommand::crossPointAt(Point p) {
  const Document& d = s_.context.plan;
  const auto layer = d.layerInfo(std::string(m::kCrossPointLayer));
  if (!layer) return std::nullopt;
  for (const ElementNo no : d.layerElements(layer->number)) {
    const auto c = m::GetCrospInf(d, no);
    // An intersection matches within 1 in X and in Y separately; elements without a point number
    // are passed over, since a line's end has to refer to that number.
    if (c && c->PointNo != 0 && std::abs(c->X - p.x) < 1 && std::abs(c->Y - p.y) < 1) return no;
  }
  return std::nullopt;
}

std::optional<Point> SlabCommand::freeSecondCorner(double x, double y) {
  Document& d = s_.context.plan;
  auto pick = s_.pick(manager_);
  m::SpPickInf hit;
  if (m::PickSpElm(pick, {m::kPickPoints}, x, y, hit)) {
    if (const auto c = m::GetCrospInf(d, hit.lElmNo)) return Point{c->X, c->Y};
  }
  if (!hooks_.askFreeCorner) return Point{x, y};
  // The click is marked while the dialog asks for the distances from the first corner.
  const std::string group = d.currentGroup();
  d.setCurrentGroup("");
  const ElementNo mark = d.addPoint({x, y});
  // The former group is restored as soon as the mark exists, before the dialog opens.
  d.setCurrentGroup(group);
  d.dispElement(mark, 15, -1, 2);
  s_.control.redraw();
  const auto texts = hooks_.askFreeCorner(x - first_.x, y - first_.y);
  // The mark goes before the answer is examined, so a cancelled dialog leaves none behind.
  d.remove({mark});
  s_.control.redraw();
  if (!texts) return std::nullopt;
  // Getting here means the dialog was confirmed, hence the fixed 1. The texts are distances from
  // first_, not coordinates.
  return freeFloorCorner(first_, 1, (*texts)[0], (*texts)[1]);
}

// Finds or makes a line for each side of the rectangle and builds the floor on the four. Lines
// made on the way are noted in madeLines and deleted again if a side or the build fails; lines
// that were already there are never added to it.
SlabCommand::Outcome SlabCommand::putFreeArea(Point c1, Point c2) {
  Document& d = s_.context.plan;
  auto& grid = model::grid::planGridOps(s_.context);
  // The first corner is repeated at the end so that corners[side + 1] exists for the fourth side.
  const std::array<Point, 5> corners{c1, Point{c2.x, c1.y}, c2, Point{c1.x, c2.y}, c1};
  std::vector<std::pair<int, int>> madeLines;  // id, kind
  std::vector<BoundLine> lines;
  int result = -2;  // the build did not run
  int beep = -1;
  auto newLine = [&](model::grid::BlineRecord& rec) -> ElementNo {
    const auto made = grid.makeBline(m::kAuxTwoPoint, rec);
    if (!made.ok || made.elements[0] == 0) return 0;
    // The number and kind are read now because deleteBline takes these and not the element.
    if (const auto info = m::GetBlineInf(d, made.elements[0])) madeLines.emplace_back(info->LineNo, info->LineKind);
    return made.elements[0];
  };
  bool stopped = false;
  for (std::size_t side = 0; side < 4 && !stopped; ++side) {
    const Point a = corners[side], b = corners[side + 1];
    const auto along = grid.getBlineOnSeg(a, b, false);
    ElementNo line = 0;
    model::grid::BlineRecord rec;
    rec.endX = {a.x, b.x};
    rec.endY = {a.y, b.y};
    if (along.empty()) {
      // Each end on the intersection there, else on a new free point.
      for (std::size_t end = 0; end < 2 && !stopped; ++end) {
        const Point p = end == 0 ? a : b;
        std::optional<ElementNo> point = crossPointAt(p);
        if (!point) {
          model::grid::BlineRecord free;
          free.endX[0] = p.x;
          free.endY[0] = p.y;
          free.pointLink = -1;
          free.pointClass = -1;
          const auto made = grid.makeBline(m::kPoint, free);
          if (made.ok && made.elements[0] != 0) point = made.elements[0];
        }
        const auto c = point ? m::GetCrospInf(d, *point) : std::nullopt;
        if (!c) stopped = true;
        else rec.endPoints[end] = c->PointNo;
      }
      if (!stopped) line = newLine(rec);
      if (line == 0) stopped = true;
    } else {
      double dir = geom::getVectAngle(a, b);
      // A line has no direction, so opposite angles are folded together: a side running at 270
      // becomes 90 and matches a line at 90.
      if (dir >= 180) dir -= 180;
      const Element* parallel = nullptr;
      for (const ElementNo no : along) {
        const Element* e = d.element(no);
        if (!e || e->type != ElementType::Line) continue;
        double la = geom::lineAngle(e);
        if (la >= 180) la -= 180;
        if (geom::foldedAngleDifference(la, dir) > 1) continue;
        parallel = e;
        break;
      }
      if (parallel) {
        const auto s = geom::nearestOnElement(*parallel, a);
        const auto t = geom::nearestOnElement(*parallel, b);
        // An existing parallel line serves as the side only if its drawn part reaches both
        // corners. One that covers just part of the side stops the placement with its own message,
        // hence beep 0.
        if (!s || !t || s->where != 0 || t->where != 0) {
          s_.messages.inform(kFreeLineOverlap);
          beep = 0;
          stopped = true;
        } else {
          line = parallel->no;
        }
      } else {
        line = newLine(rec);
        if (line == 0) stopped = true;
      }
    }
    if (stopped) break;
    const auto info = m::GetBlineInf(d, line);
    if (!info) {
      stopped = true;
      break;
    }
    lines.push_back({line, info->LineKind, 2});
  }
  if (!stopped) {
    result = makeFlrSpart(lines, beep);
    if (result == 0) {
      s_.control.redraw();
      return {};
    }
  }
  if (result == 1) s_.messages.informNotice(kFreeFloorOverlap);
  // Reached on every failure, whether a side stopped the loop or the build refused, so the grid
  // does not keep lines of a floor that was not placed.
  for (const auto& [id, kind] : madeLines) grid.deleteBline(id, kind);
  s_.control.redraw();
  // A build or a line that could not be made is a failure the user is told of; the refusals
  // above have their own messages.
  return {false, result == 1 ? 0 : beep};
}

namespace {

// The kind is a template argument so that each row of the table can hold a plain function taking
// just the context. c.place must be set by the time a command is made; without c.slab, empty hooks
// are used.
template <int kind>
std::shared_ptr<Command> makeSlab(CommandContext& c) {
  return std::make_shared<SlabCommand>(c.manager, *c.place, kind, c.slab ? *c.slab : SlabCommandHooks{});
}

constexpr CommandRow kSlabCommandRows[] = {{52, makeSlab<m::kBaseFloor>}, {57, makeSlab<m::kFloor>}};

}  // namespace

void registerSlabCommands(CommandContext& context) { registerRows(context, kSlabCommandRows); }

}  // namespace planeditor::commands::place
