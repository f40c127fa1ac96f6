/*
 * Turns clicks, Backspace and text messages into placed beams, walls, continuous footings and
 * parapets through one click-driven state machine. A click reaches onClick, which chooses a step
 * by placement type, such as putInArea, putOnLine or putBetweenSparts; these find a line and its
 * supports and have makeSpanSpart build the members. A step's result and its beep value tell
 * onClick whether to warn, and cmdEnd then resets the state for the next placement or ends the
 * command. clicks_, ends_ and members_ carry a placement from one click to the next, while placed_
 * outlives restarts so that undoLast can take members back.
 */
#include "planeditor/commands/place/line_member_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/place/layer_visibility.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::place {

namespace m = model::member;
namespace geom = platform::cad::geom;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
using platform::cad::Rect;

// The initialisers follow LineCommandKind's field order. A kind without a case falls through to
// the parapet settings, so a new kind needs its own case or it places under the parapet's title
// and rules.
LineCommandKind lineCommandKind(int kind) {
  switch (kind) {
    case m::kBeam: return {m::kBeam, "梁", true, {1, 5, 6, 7}, true, true, 4};
    case m::kWall: return {m::kWall, "壁", true, {1, 5, 6, 8}, false, false, 6};
    case m::kAreaFoundation: return {m::kAreaFoundation, "連続基礎", false, {}, false, true, 10};
    default: return {m::kParapet, "パラペット", false, {}, false, false, 11};
  }
}

std::pair<double, double> GetFaceOffsetOnAxis(int option, double mw, double a, double b, double x, double y,
                                              m::I2 lineKind) {
  double dx = x, dy = y;
  if (m::isConstantY(lineKind)) {
    // Top lies towards +Y and left towards -X, so option 0 adds here and subtracts in the other
    // branch. With b = 600, y = 0 and a member 200 wide, option 0 gives 0 + 300 - 100 = 200 and
    // option 1 gives -200. Other options return the column's own offsets unchanged.
    if (option == 0) dy = y + b / 2 - mw / 2;
    if (option == 1) dy = y - b / 2 + mw / 2;
  } else {
    if (option == 0) dx = x - a / 2 + mw / 2;
    if (option == 1) dx = x + a / 2 - mw / 2;
  }
  return {dx, dy};
}

LineMemberCommand::LineMemberCommand(CommandManager& manager, PlaceServices& services, int kind)
    : manager_(manager), s_(services), p_(lineCommandKind(kind)) {
  manager_.setComName(p_.title + "配置");
}

std::vector<std::string> LineMemberCommand::placed() const {
  std::vector<std::string> out;
  for (const auto& e : placed_) out.push_back(e.group);
  return out;
}

LineMemberCommand::Type LineMemberCommand::type() const {
  // The same putType_ number means different things in the two families: 1 is a free chain for
  // footings and parapets, but area placement for beams and walls.
  if (!p_.sevenTypes) return putType_ == 0 ? Type::Single : putType_ == 1 ? Type::Free : Type::Other;
  switch (putType_) {
    case 0: return Type::AreaX;
    case 1: return Type::AreaY;
    case 2: return Type::Single;
    case 3: return Type::TwoMembers;
    case 4: return Type::Free;
    case 5: return p_.kind == m::kBeam ? Type::Cantilever : Type::Other;
    case 6: return Type::Parallel;
    default: return Type::Other;
  }
}

std::string LineMemberCommand::readyGuide() const {
  const std::string& t = p_.title;
  switch (type()) {
    case Type::AreaX:
    case Type::AreaY: return t + "配置領域の1点目を指定してください";
    case Type::Single: return t + "を配置する通り芯を指定してください";
    case Type::TwoMembers:
    case Type::Cantilever:
    case Type::Parallel: return t + "の始点側となる接続部位を指定してください";
    case Type::Free: return t + "の始点側となる通り芯交点を指定してください";
    default: return {};
  }
}

bool LineMemberCommand::execute() {
  placed_.clear();
  s_.frame.setPutFrame(p_.kind);
  // Section and placement type are read once here and cached; later changes in the frame arrive as
  // messages in onText.
  listIdx_ = s_.frame.listIdx(p_.kind);
  putType_ = s_.frame.putType(p_.kind);
  // Both the grid lines and the intersections are needed as click targets. False leaves the
  // command waiting for its first click; true, as in onClick, means it has already ended.
  if (layerShownOrUnknown(plan(), m::kGridLineLayer) && layerShownOrUnknown(plan(), m::kCrossPointLayer)) {
    manager_.setGuide(readyGuide());
    return false;
  }
  s_.messages.informTitled(infoTitle(), kGridHidden);
  cmdEnd(true);
  return true;
}

void LineMemberCommand::fillPlaced() {
  bool any = false;
  for (const auto& e : placed_)
    if (!e.group.empty()) {
      model::drawSpFill(s_.context, e.group);
      any = true;
    }
  // The drawing order is set once after the last fill, and not at all when no record holds a
  // group.
  if (any) model::setSpZOrder(plan());
}

void LineMemberCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  plan().clearSelect();
  clicks_ = 0;
  previous_ = 0;
  s_.keyOn = false;
  // Beam and wall chains snap under Shift; an end or restart with Shift still held must not
  // leave the snap on, as the window switches it off on release only while a chain runs.
  if (p_.sevenTypes) s_.control.setAngleMode(false);
  // Ending draws the fills before placed_ is cleared, because fillPlaced reads its group names
  // from there. A restart keeps placed_, so Backspace can still take back members from earlier
  // placements.
  if (end) {
    if (p_.sevenTypes) fillPlaced();
    placed_.clear();
    s_.frame.setPutFrame(-1);
  } else {
    plan().beginCmd();
    manager_.setGuide(readyGuide());
  }
  s_.control.redraw();
}

void LineMemberCommand::undoLast() {
  if (placed_.empty()) return;
  // Copied rather than referenced, since pop_back destroys the record that the rest of the method
  // works from.
  const Placed last = placed_.back();
  placed_.pop_back();
  Document& d = plan();
  // The group is empty when the attempt made no member. The record is still worth undoing, because
  // it may name an auxiliary line or a free point created for that attempt.
  if (!last.group.empty()) {
    std::vector<ElementNo> gone = d.groupElements(last.group);
    if (const ElementNo head = d.groupElement(last.group)) gone.push_back(head);
    d.remove(gone);
  }
  // Restored only while the earlier member's group is still in the plan; otherwise there is
  // nothing to write the old ends back to.
  if (last.linkedKind != 0 && !last.linkedBefore.GroupName.empty() &&
      d.groupElement(last.linkedBefore.GroupName) != 0) {
    // The member it was joined to goes back to its ends from before the join.
    m::SpEditInf before = last.linkedBefore;
    auto ctx = s_.build();
    m::PutSpart(ctx, last.linkedKind, before, 1, 0);
  }
  auto& grid = model::grid::planGridOps(s_.context);
  if (last.auxLine != 0)
    if (const auto bl = m::GetBlineInf(d, last.auxLine)) grid.deleteBline(bl->LineNo, bl->LineKind);
  // Existence is checked after the line has been deleted, so a point that is already gone is
  // passed over.
  if (last.freePoint != 0 && d.exists(last.freePoint))
    if (const auto c = m::GetCrospInf(d, last.freePoint)) grid.deleteBline(c->PointNo, 1);
}

bool LineMemberCommand::onClick(short button, double x, double y, const std::string&) {
  bool end = false, reset = false, ok = true;
  // The steps share this flag: -1 means nobody has told the user about a failure yet, another
  // value means the step already gave its message or needs none. The warning at the end appears
  // only for a failure that still has -1.
  int beep = -1;
  const Point at{x, y};
  auto beepIf = [&](int flag) {
    if (flag == -1) s_.messages.beep();
  };
  auto startRubber = [&](Point p, const std::string& guide) {
    s_.control.setFixedPoint(1, p);
    s_.control.setRubber(platform::cad::kRubberLine);
    manager_.setGuide(guide);
    clicks_ = 1;
  };
  const std::string& t = p_.title;
  switch (type()) {
    case Type::AreaX:
    case Type::AreaY:
      if (clicks_ == 0) {
        first_ = at;
        s_.control.setFixedPoint(1, at);
        s_.control.setRubber(platform::cad::kRubberRect);
        manager_.setGuide(t + "配置領域の2点目(対角点)を指定してください");
        clicks_ = 1;
      } else if (clicks_ == 1) {
        // The command restarts whether or not the area gave members, so the next click is a first
        // corner again.
        if (!putInArea(first_, at, beep) && beep == -1) ok = false;
        reset = true;
      } else {
        s_.messages.beep();
        reset = true;
      }
      break;
    case Type::Single:
      if (!putOnLine(at, beep) && beep == -1) ok = false;
      reset = true;
      break;
    case Type::TwoMembers:
    case Type::Cantilever:
      if (clicks_ == 0) {
        Point p = at;
        ElementNo elm = 0;
        if (pickPutTarget(true, 4, p, elm, ends_[0], members_[0], beep)) {
          startRubber(ends_[0].point(), type() == Type::TwoMembers ? t + "の終点側となる接続部位を指定してください"
                                                                   : "梁の終点側となる交点またはXY離れ量を指定してください");
        } else {
          beepIf(beep);
        }
      } else if (clicks_ == 1) {
        const bool done = type() == Type::TwoMembers ? putBetweenSparts(at, beep) : putCantilever(at, beep);
        if (!done && beep == -1) ok = false;
        reset = true;
      } else {
        s_.messages.beep();
        reset = true;
      }
      break;
    case Type::Free:
      if (clicks_ == 0) {
        // In a beam or wall chain only button 1 sets the start; with no chain running, another
        // button is ignored without a sound.
        if (button != 1 && p_.sevenTypes) break;
        Point p = at;
        ElementNo elm = 0;
        EndMember none;
        if (pickPutTarget(true, 3, p, elm, ends_[0], none, beep) && elm != 0) {
          start_ = ends_[0].point();
          // Beam and wall chains take the arrow keys' distance input from their start; the
          // other chains leave the arrow keys to scrolling the view.
          s_.keyStart = start_;
          s_.keyOn = p_.sevenTypes;
          startRubber(start_, p_.sevenTypes && p_.kind == m::kWall ? "壁の終点側となる交点またはXY離れ量を指定してください"
                                                                   : t + "の終点側となる通り芯交点を指定してください");
        } else {
          beepIf(beep);
        }
      } else if (clicks_ == 1 && button == 2) {
        // The restart below draws no fills, and makeSpanSpart leaves them out for beam and wall
        // chains, so they are drawn here.
        if (p_.sevenTypes) {
          fillPlaced();
          // The chain's members are filled now; Backspace still takes them back one by one.
        }
        reset = true;
      } else if (clicks_ == 1) {
        // A failure that was already reported keeps the chain alive, and the user can click
        // another end; an unreported one gives the warning and restarts the command.
        if (!putFreeNext(at, beep) && beep == -1) {
          ok = false;
          reset = true;
        }
      } else {
        s_.messages.beep();
        reset = true;
      }
      break;
    case Type::Parallel:
      if (clicks_ == 0) {
        Point p = at;
        ElementNo elm = 0;
        // A first member on an auxiliary arc is picked successfully but still refused. By then the
        // pick has highlighted it, hence the clearSelect in the other branch.
        if (pickPutTarget(true, 4, p, elm, ends_[0], members_[0], beep) && members_[0].lineKind != m::kAuxArc) {
          manager_.setGuide(t + "の終点側となる接続部位を指定してください");
          clicks_ = 1;
        } else {
          plan().clearSelect();
          beepIf(beep);
        }
      } else {
        // The result means "go back to the start" here, not "placed". A true result with beep
        // still at -1 is reported as a failure, so putParallel has to change beep when it
        // succeeds.
        if (putParallel(at, beep)) {
          if (beep == -1) ok = false;
          reset = true;
        }
      }
      break;
    case Type::Other:
      s_.messages.beep();
      ok = false;
      // A placement type with no meaning for this kind ends the whole command instead of
      // restarting it.
      reset = end = true;
      break;
  }
  if (!ok) s_.messages.warnTitled(t + "配置 不正", t + "配置に失敗しました");
  if (reset) cmdEnd(end);
  return end;
}

bool LineMemberCommand::stepBack() {
  // Beams and walls undo a finished member and then restart, which also drops a running chain's
  // start. The other kinds keep no undo records, so for them a step back only abandons a placement
  // already begun.
  if (p_.sevenTypes) {
    // Nothing placed yet: nothing to take back, and a free chain keeps its start.
    if ((type() == Type::Single || type() == Type::Free) && !placed_.empty()) {
      undoLast();
      cmdEnd(false);
    }
  } else if (clicks_ > 0) {
    cmdEnd(false);
  }
  return true;
}

bool LineMemberCommand::onText(const std::string& text, short) {
  if (text == kEnter) {
    // Enter closes a running free chain of footings or parapets; beams and walls do not react to
    // it.
    if (!p_.sevenTypes && type() == Type::Free && clicks_ > 0) cmdEnd(false);
  } else if (text == model::kPtTypeChange) {
    putType_ = s_.frame.putType(p_.kind);
    cmdEnd(false);
  } else if (text == model::kLindexChange) {
    // Only the section changes: clicks_ and the ends stay, so a running chain goes on with the new
    // section.
    listIdx_ = s_.frame.listIdx(p_.kind);
  }
  return false;
}

void LineMemberCommand::finish() { cmdEnd(true); }

// --- Placement steps -------------------------------------------------------------------------------

bool LineMemberCommand::putInArea(Point a, Point b, int& beep) {
  beep = -1;
  if (geom::dist(a, b) < 1) return false;
  auto found = gridLinesInArea(a, b);
  if (!found) return false;
  std::vector<ElementNo> lines = std::move(*found);
  // Only lines of the one direction belonging to the placement type stay, so an X area never
  // builds along Y lines.
  const m::I2 wanted = type() == Type::AreaX ? -2 : -1;
  std::erase_if(lines, [&](ElementNo no) {
    const auto bl = m::GetBlineInf(plan(), no);
    return !bl || bl->LineKind != wanted;
  });
  auto pick = s_.pick(manager_);
  std::vector<m::SpPickInf> inside;
  if (!m::SelectSpElm(pick, {m::kPickPoints}, {a.x, b.x}, {a.y, b.y}, inside) || inside.size() < 2) return false;
  std::vector<ElementNo> points;
  for (const auto& r : inside) points.push_back(r.lElmNo);
  std::erase_if(points, [&](ElementNo no) {
    const auto c = m::GetCrospInf(plan(), no);
    return !c || c->LineRelation < 1 || c->LineRelation > 3;
  });
  bool made = false, failed = false;
  for (const ElementNo line : lines) {
    std::vector<Support> supports;
    // The points inside the rectangle bound the search on each line. A line with fewer than two
    // supports has no span and counts neither as made nor as failed.
    if (!getSupportsOnLine(line, true, points, supports) || supports.size() < 2) continue;
    int b2 = -1;
    const int r = makeSpansOnLine(line, supports, b2);
    if (r == -1 && b2 == -1) failed = true;
    if (r == 0) made = true;
  }
  const std::string& t = p_.title;
  // When one line succeeds and another fails, what was made stays and this message replaces the
  // general one; beep = 0 keeps onClick from warning a second time.
  if (made && failed) {
    s_.messages.warnTitled(infoTitle(), "領域内で" + t + "配置に失敗した個所があります");
    beep = 0;
    return false;
  }
  if (made) return true;
  if (!failed) {
    s_.messages.informTitled(infoTitle(), kNoPlace);
    beep = 0;
  }
  return false;
}

bool LineMemberCommand::putOnLine(Point at, int& beep) {
  beep = -1;
  EndPoint unusedPoint;
  EndMember unusedMember;
  Point p = at;
  if (!pickPutTarget(false, 0, p, pickedLine_, unusedPoint, unusedMember, beep) || pickedLine_ == 0) {
    // A failed pick only sounds the beep. Setting beep to 0 afterwards holds back the failure
    // message in onClick.
    if (beep == -1) s_.messages.beep();
    beep = 0;
    return false;
  }
  std::array<Support, 2> around;
  if (!getSupportsAroundPoint(pickedLine_, p, around)) {
    s_.messages.informTitled(infoTitle(), kNoPlace);
    beep = 0;
    return false;
  }
  if (around[0].member.id == 0 || around[1].member.id == 0) {
    beep = -1;
    return false;
  }
  std::string group;
  const int r = makeSpanSpart(pickedLine_, around[0].point, around[1].point, around[0].member, around[1].member, group, beep);
  if (r == 0) return true;
  // A positive result is a refusal, not an error, so the user gets a notice and beep is set to 0.
  if (r > 0) {
    s_.messages.informTitled(infoTitle(), "指定位置には既に" + p_.title + "が存在します");
    beep = 0;
  }
  return false;
}

bool LineMemberCommand::putBetweenSparts(Point at, int& beep, bool pickSecond) {
  beep = -1;
  Point p = at;
  ElementNo elm = 0;
  if (pickSecond && !pickPutTarget(false, 4, p, elm, ends_[1], members_[1], beep)) {
    if (beep == -1) s_.messages.beep();
    beep = 0;
    return false;
  }
  if (ends_[0].elm == 0 || ends_[1].elm == 0 || geom::dist(ends_[0].point(), ends_[1].point()) < 1) return false;
  ElementNo line = 0;
  if (!getLineOf2Point(ends_[0], ends_[1], line, beep)) return false;
  if (!m::GetBlineInf(plan(), line)) return false;
  std::vector<Support> supports;
  // The search covers everything between the picked ends: with supports at X1, X3 and X5 and ends
  // at X1 and X5, two members result, X1 to X3 and X3 to X5.
  if (!getSupportsOnLine(line, true, {ends_[0].elm, ends_[1].elm}, supports) || supports.size() < 2) return false;
  // The ends are the members picked, whatever the search found there.
  auto pickedAt = [&](Support& s) {
    for (int i = 0; i < 2; ++i)
      if (s.point.elm == ends_[static_cast<std::size_t>(i)].elm) {
        s.member = members_[static_cast<std::size_t>(i)];
        return true;
      }
    return false;
  };
  // If either outermost support is not at a picked point, the spans would not reach the members
  // the user chose, so nothing is built.
  if (!pickedAt(supports.front()) || !pickedAt(supports.back())) return false;
  const int r = makeSpansOnLine(line, supports, beep);
  if (r == 0) return true;
  if (r == 1) {
    s_.messages.informTitled(infoTitle(), kNoPlace);
    beep = 0;
  }
  return false;
}

// Selects the first member's elements again without its fills and group element, so it stays
// highlighted while another second member is awaited.
void LineMemberCommand::reselectFirst() {
  Document& d = plan();
  d.clearSelect();
  for (const ElementNo no : d.groupElements(members_[0].group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Fill && e->type != ElementType::Group)
      d.addSelect(no);
  s_.control.redraw();
}

namespace {

template <int kind>
std::shared_ptr<Command> makeLineMember(CommandContext& c) {
  // The context's place services must be set by the time the command is created; the command holds
  // a reference to them for its whole life.
  return std::make_shared<LineMemberCommand>(c.manager, *c.place, kind);
}

// Each row pairs a command number with the member kind passed to lineCommandKind, so the two have
// to be kept in step.
constexpr CommandRow kLineMemberCommandRows[] = {
    {51, makeLineMember<2>}, {56, makeLineMember<7>}, {59, makeLineMember<8>}, {62, makeLineMember<9>}};

}  // namespace

void registerLineCommands(CommandContext& context) { registerRows(context, kLineMemberCommandRows); }

}  // namespace planeditor::commands::place
