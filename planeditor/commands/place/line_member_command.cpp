#include "planeditor/commands/place/line_member_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/place/layer_visibility.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/placement_frame.h"
#include "platform/cad/element_geom.h"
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

namespace {

constexpr const char* kNoPlace = "指定位置には部位を配置できる個所がありません";
constexpr const char* kDuplicateLine = "重複する芯が作成される可能性がある為、部位配置出来ません";

}  // namespace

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
  if (lineKind == -2 || lineKind == 3) {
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
  listIdx_ = s_.frame.listIdx(p_.kind);
  putType_ = s_.frame.putType(p_.kind);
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
  if (any) model::setSpZOrder(plan());
}

void LineMemberCommand::cmdEnd(bool end) {
  s_.control.resetDrag();
  s_.control.resetRubber();
  plan().clearSelect();
  clicks_ = 0;
  previous_ = 0;
  s_.keyOn = false;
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
  const Placed last = placed_.back();
  placed_.pop_back();
  Document& d = plan();
  if (!last.group.empty()) {
    std::vector<ElementNo> gone = d.groupElements(last.group);
    if (const ElementNo head = d.groupElement(last.group)) gone.push_back(head);
    d.remove(gone);
  }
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
  if (last.freePoint != 0 && d.exists(last.freePoint))
    if (const auto c = m::GetCrospInf(d, last.freePoint)) grid.deleteBline(c->PointNo, 1);
}

bool LineMemberCommand::onClick(short button, double x, double y, const std::string&) {
  bool end = false, reset = false, ok = true;
  int beep = -1;
  const Point at{x, y};
  auto beepIf = [&](int flag) {
    if (flag == -1) s_.messages.beep();
  };
  auto startRubber = [&](Point p, const std::string& guide) {
    s_.control.setFixedPoint(1, p);
    s_.control.setRubber(1);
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
        s_.control.setRubber(7);
        manager_.setGuide(t + "配置領域の2点目(対角点)を指定してください");
        clicks_ = 1;
      } else if (clicks_ == 1) {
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
        if (button != 1 && p_.sevenTypes) break;
        Point p = at;
        ElementNo elm = 0;
        EndMember none;
        if (pickPutTarget(true, 3, p, elm, ends_[0], none, beep) && elm != 0) {
          start_ = ends_[0].point();
          s_.keyStart = start_;
          s_.keyOn = true;
          startRubber(start_, p_.sevenTypes && p_.kind == m::kWall ? "壁の終点側となる交点またはXY離れ量を指定してください"
                                                                   : t + "の終点側となる通り芯交点を指定してください");
        } else {
          beepIf(beep);
        }
      } else if (clicks_ == 1 && button == 2) {
        if (p_.sevenTypes) {
          fillPlaced();
          // The chain's members are filled now; Backspace still takes them back one by one.
        }
        reset = true;
      } else if (clicks_ == 1) {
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
        if (pickPutTarget(true, 4, p, elm, ends_[0], members_[0], beep) && members_[0].lineKind != 5) {
          manager_.setGuide(t + "の終点側となる接続部位を指定してください");
          clicks_ = 1;
        } else {
          plan().clearSelect();
          beepIf(beep);
        }
      } else {
        if (putParallel(at, beep)) {
          if (beep == -1) ok = false;
          reset = true;
        }
      }
      break;
    case Type::Other:
      s_.messages.beep();
      ok = false;
      reset = end = true;
      break;
  }
  if (!ok) s_.messages.warnTitled(t + "配置 不正", t + "配置に失敗しました");
  if (reset) cmdEnd(end);
  return end;
}

bool LineMemberCommand::stepBack() {
  if (p_.sevenTypes) {
    if (type() == Type::Single || type() == Type::Free) {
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
    if (!p_.sevenTypes && type() == Type::Free && clicks_ > 0) cmdEnd(false);
  } else if (text == model::kPtTypeChange) {
    putType_ = s_.frame.putType(p_.kind);
    cmdEnd(false);
  } else if (text == model::kLindexChange) {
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
  const m::I2 wanted = type() == Type::AreaX ? -2 : -1;
  std::erase_if(lines, [&](ElementNo no) {
    const auto bl = m::GetBlineInf(plan(), no);
    return !bl || bl->LineKind != wanted;
  });
  auto pick = s_.pick(manager_);
  std::vector<m::SpPickInf> inside;
  if (!m::SelectSpElm(pick, {-4}, {a.x, b.x}, {a.y, b.y}, inside) || inside.size() < 2) return false;
  std::vector<ElementNo> points;
  for (const auto& r : inside) points.push_back(r.lElmNo);
  std::erase_if(points, [&](ElementNo no) {
    const auto c = m::GetCrospInf(plan(), no);
    return !c || c->LineRelation < 1 || c->LineRelation > 3;
  });
  bool made = false, failed = false;
  for (const ElementNo line : lines) {
    std::vector<Support> supports;
    if (!getSupportsOnLine(line, true, points, supports) || supports.size() < 2) continue;
    int b2 = -1;
    const int r = makeSpansOnLine(line, supports, b2);
    if (r == -1 && b2 == -1) failed = true;
    if (r == 0) made = true;
  }
  const std::string& t = p_.title;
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
  if (!pickedAt(supports.front()) || !pickedAt(supports.back())) return false;
  const int r = makeSpansOnLine(line, supports, beep);
  if (r == 0) return true;
  if (r == 1) {
    s_.messages.informTitled(infoTitle(), kNoPlace);
    beep = 0;
  }
  return false;
}

void LineMemberCommand::reselectFirst() {
  Document& d = plan();
  d.clearSelect();
  for (const ElementNo no : d.groupElements(members_[0].group))
    if (const Element* e = d.element(no); e && e->type != ElementType::Fill && e->type != ElementType::Group)
      d.addSelect(no);
  s_.control.redraw();
}

bool LineMemberCommand::putParallel(Point at, int& beep) {
  beep = 0;
  Document& d = plan();
  Point p = at;
  ElementNo elm = 0;
  int picked = -1;
  const bool ok = pickPutTarget(true, 4, p, elm, ends_[1], members_[1], picked);
  auto again = [&] {
    reselectFirst();
    s_.messages.beep();
    return false;
  };
  if (!ok || members_[1].group == members_[0].group || members_[0].lineKind == 5) return again();
  // Both members as lines: their grid points plus end offsets.
  std::array<Point, 2> a{}, b{};
  std::array<double, 2> dir{};
  for (std::size_t i = 0; i < 2; ++i) {
    m::SpartInf s;
    if (!m::GetSpartInf(d, s_.property, 0, members_[i].id, members_[i].kind, s, &s_.index)) return again();
    const auto c0 = m::GetCrospInf(d, 0, s.PointNo[0]), c1 = m::GetCrospInf(d, 0, s.PointNo[1]);
    if (!c0 || !c1) return again();
    a[i] = {c0->X, c0->Y};
    b[i] = {c1->X, c1->Y};
    dir[i] = geom::getVectAngle({a[i].x + s.PosX[0], a[i].y + s.PosY[0]}, {b[i].x + s.PosX[1], b[i].y + s.PosY[1]});
  }
  if (std::abs(dir[0] - dir[1]) > 1) return again();

  ElementNo a1 = 0;
  for (const ElementNo no : d.layerElements(d.layerInfo(std::string(m::kCrossPointLayer))->number))
    if (const auto c = m::GetCrospInf(d, no); c && geom::dist({c->X, c->Y}, a[0]) < 1) a1 = no;
  if (a1) d.dispElement(a1, 15, -1, 5);
  manager_.setGuide("配置位置離れを入力してください");
  const std::optional<double> distance = s_.askParallelDistance ? s_.askParallelDistance() : std::nullopt;
  if (a1) d.dispElement(a1, -1, -1, -1);
  if (!distance) return true;

  const Point from = geom::angPos(a[0], dir[0], *distance);
  const auto foot = geom::footOnLine(a[1], b[1], from);
  if (!foot) return again();
  const Point to = foot->point;
  // A line already along the segment must carry both ends; else a new auxiliary line.
  auto& grid = model::grid::planGridOps(s_.context);
  double seg = geom::getVectAngle(from, to);
  if (seg >= 180) seg -= 180;
  bool parallelLine = false, onIt = false;
  for (const ElementNo no : grid.getBlineOnSeg(from, to, true)) {
    const Element* e = d.element(no);
    if (!e || e->type != ElementType::Line) continue;
    double la = geom::lineAngle(e);
    if (la >= 180) la -= 180;
    if (std::min(std::abs(la - seg), 180 - std::abs(la - seg)) >= 1) continue;
    parallelLine = true;
    const auto s = geom::nearestOnElement(*e, from), t = geom::nearestOnElement(*e, to);
    onIt = s && t && s->where == 0 && t->where == 0 && geom::dist(s->point, from) <= 1 && geom::dist(t->point, to) <= 1;
    break;
  }
  if (parallelLine && !onIt) {
    s_.messages.inform(kDuplicateLine);
    reselectFirst();
    return false;
  }
  pendingAux_ = pendingFree_ = 0;
  if (!parallelLine) {
    model::grid::BlineRecord rec;
    rec.endX = {from.x, to.x};
    rec.endY = {from.y, to.y};
    const auto made = grid.makeBline(4, rec);
    if (!made.ok || made.elements[0] == 0) {
      reselectFirst();
      return false;
    }
    pendingAux_ = made.elements[0];
  }
  // The ends are the intersections at both points; the member references stay those picked.
  Point at1 = from, at2 = to;
  ElementNo e1 = 0, e2 = 0;
  EndMember unused;
  int b1 = -1;
  if (!pickPutTarget(false, 3, at1, e1, ends_[0], unused, b1)) {
    beep = -1;
    return true;
  }
  start_ = from;
  if (p_.kind == m::kWall) {
    // A wall's second end is the member found at the foot, as a second pick would give it.
    beep = putBetweenSparts(to, b1) ? 0 : b1;
    return true;
  }
  if (!pickPutTarget(false, 3, at2, e2, ends_[1], unused, b1)) {
    beep = -1;
    return true;
  }
  beep = putBetweenSparts(to, b1, false) ? 0 : b1;
  return true;
}

bool LineMemberCommand::putCantilever(Point at, int& beep) {
  beep = -1;
  Point p = at;
  ElementNo elm = 0;
  EndMember unused;
  if (!pickPutTarget(false, 3, p, elm, ends_[1], unused, beep)) {
    if (beep == -1) s_.messages.beep();
    beep = 0;
    return false;
  }
  members_[1] = EndMember{};
  std::string group;
  const int r = makeSpanSpart(0, ends_[0], ends_[1], members_[0], members_[1], group, beep);
  if (r == 0) return true;
  if (r > 0) {
    s_.messages.informTitled(infoTitle(), "指定位置には既に" + p_.title + "が存在します");
    beep = 0;
  }
  return false;
}

bool LineMemberCommand::putFreeNext(Point at, int& beep) {
  beep = -1;
  Document& d = plan();
  ends_[1] = EndPoint{};
  Point p = at;
  ElementNo elm = 0;
  EndMember unused;
  pendingAux_ = pendingFree_ = 0;
  bool picked = pickPutTarget(false, 3, p, elm, ends_[1], unused, beep);
  auto fail = [&](int flag) {
    if (ends_[1].elm != 0) d.removeSelect(ends_[1].elm);
    s_.control.redraw();
    beep = flag;
    return false;
  };
  if (!p_.sevenTypes) {
    // Continuous footings and parapets run between intersections that are there already.
    if (!picked || ends_[1].elm == 0) {
      if (beep == -1) s_.messages.beep();
      return fail(0);
    }
  } else if (!picked && beep == -1) {
    // Off every intersection: the foot on a line there, else a new free point.
    Point q = at;
    ElementNo line = 0;
    EndPoint ignored;
    int b2 = -1;
    if (pickPutTarget(false, 0, q, line, ignored, unused, b2)) p = q;
    else p = at;
    Point r = p;
    if (!pickPutTarget(false, 3, r, elm, ends_[1], unused, b2)) {
      model::grid::BlineRecord rec;
      rec.endX[0] = p.x;
      rec.endY[0] = p.y;
      rec.pointLink = -1;
      rec.pointClass = -1;
      const auto made = model::grid::planGridOps(s_.context).makeBline(1, rec);
      if (!made.ok || made.elements[0] == 0) return fail(-1);
      pendingFree_ = made.elements[0];
      const auto c = m::GetCrospInf(d, pendingFree_);
      if (!c) return fail(-1);
      ends_[1] = endPointOf(*c);
    }
  } else if (!picked) {
    return fail(beep);
  }
  if (p_.sevenTypes) {
    // A line along the segment, or a new auxiliary line through both ends.
    auto& grid = model::grid::planGridOps(s_.context);
    const auto along = grid.getBlineOnSeg(ends_[0].point(), ends_[1].point(), true);
    bool found = false, onIt = false;
    double a = geom::getVectAngle(ends_[0].point(), ends_[1].point());
    if (std::abs(a - 360) < 1 || std::abs(a - 180) < 1) a = 0;
    else if (a >= 180) a -= 180;
    for (const ElementNo no : along) {
      const Element* e = d.element(no);
      if (!e) continue;
      if (e->type == ElementType::Line) {
        double la = geom::lineAngle(e);
        if (la >= 180) la -= 180;
        if (std::abs(la - a) >= 1) continue;
      } else if (e->type == ElementType::Arc) {
        const auto s = geom::nearestOnElement(*e, ends_[0].point());
        const auto t = geom::nearestOnElement(*e, ends_[1].point());
        if (!s || s->where != 0 || geom::dist(s->point, ends_[0].point()) > 1 || !t || t->where != 0) continue;
      } else {
        continue;
      }
      found = true;
      const auto s = geom::nearestOnElement(*e, ends_[0].point());
      const auto t = geom::nearestOnElement(*e, ends_[1].point());
      onIt = s && t && s->where == 0 && t->where == 0 && geom::dist(s->point, ends_[0].point()) <= 1 &&
             geom::dist(t->point, ends_[1].point()) <= 1;
      break;
    }
    if (found && !onIt) {
      s_.messages.inform(kDuplicateLine);
      return fail(-1);
    }
    if (!found) {
      model::grid::BlineRecord rec;
      rec.endX = {ends_[0].x, ends_[1].x};
      rec.endY = {ends_[0].y, ends_[1].y};
      rec.endPoints = {ends_[0].id, ends_[1].id};
      const auto made = grid.makeBline(4, rec);
      if (!made.ok || made.elements[0] == 0) return fail(-1);
      pendingAux_ = made.elements[0];
    }
  }
  std::string group;
  const int r = makeSpanSpart(0, ends_[0], ends_[1], EndMember{}, EndMember{}, group, beep);
  if (r > 0) {
    s_.messages.informTitled(infoTitle(), "指定位置には既に" + p_.title + "が存在します");
    return fail(0);
  }
  if (r < 0) return fail(beep);
  if (p_.sevenTypes) {
    // Beams and walls of one stroke join where they meet at a corner.
    ElementNo made = m::lastTextOfGroup(d, group);
    if (previous_ != 0 && made != 0 && d.exists(previous_)) {
      auto ctx = s_.build();
      m::SpEditInf before;
      const bool kept = m::ReadSpEdit(ctx, p_.kind, previous_, ctx.floor, before);
      ElementNo first = previous_;
      if (m::LinkLineSpart(ctx, p_.kind, first, made, ends_[0].point()) && kept && !placed_.empty()) {
        placed_.back().linkedKind = p_.kind;
        placed_.back().linkedBefore = before;
      }
    }
    previous_ = made;
  }
  d.removeSelect(ends_[0].elm);
  s_.control.redraw();
  start_ = ends_[1].point();
  s_.keyStart = start_;
  ends_[0] = ends_[1];
  s_.control.resetRubber();
  s_.control.setFixedPoint(1, start_);
  s_.control.setRubber(1);
  manager_.setGuide(p_.sevenTypes && p_.kind == m::kWall ? "壁の終点側となる交点またはXY離れ量を指定してください"
                                                         : p_.title + "の終点側となる通り芯交点を指定してください");
  s_.keyOn = true;
  return true;
}

namespace {

template <int kind>
std::shared_ptr<Command> makeLineMember(CommandContext& c) {
  return std::make_shared<LineMemberCommand>(c.manager, *c.place, kind);
}

constexpr CommandRow kLineMemberCommandRows[] = {
    {51, makeLineMember<2>}, {56, makeLineMember<7>}, {59, makeLineMember<8>}, {62, makeLineMember<9>}};

}  // namespace

void registerLineCommands(CommandContext& context) { registerRows(context, kLineMemberCommandRows); }

}  // namespace planeditor::commands::place
