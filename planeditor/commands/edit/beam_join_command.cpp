/*
 * Turns two clicks into one joined beam: the first fills first_, the second is checked by pick
 * against the first and handed to join. join works out the outer ends, rewrites the first beam's
 * record over them and stores the result in first_, so the next click joins onto the beam just
 * made. A right click drops the first beam and starts over. A refused join gives a warning and
 * ends the command through finish, while a click that finds no fitting beam leaves the state as it
 * was.
 */
#include "planeditor/commands/edit/beam_join_command.h"

#include <algorithm>
#include <cmath>

#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/model/member/placement.h"
#include "platform/cad/geom.h"

namespace planeditor::commands::edit {

namespace m = model::member;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

namespace {

constexpr const char* kJoinFailed = "梁部材結合に失敗しました";

std::optional<m::I4> idOf(const platform::cad::Document& d, const std::string& group) {
  int kind = 0;
  m::I4 id = 0;
  if (!m::SplitSpGroupName(d, group, kind, id)) return std::nullopt;
  return id;
}

}  // namespace

// Only the first polygon of the group counts; the loop returns from it whether or not an edge
// fits. A polygon of fewer than two points gives nullopt, and one of exactly two needs no base
// line.
std::optional<double> measuredBeamWidth(const platform::cad::Document& plan, const std::string& group,
                                        ElementNo baseLine) {
  const auto* line = plan.element(baseLine);
  for (const ElementNo no : plan.groupElements(group)) {
    const auto* e = plan.element(no);
    if (!e || e->type != ElementType::Polygon) continue;
    const auto& p = e->points;
    if (p.size() <= 2) return p.size() == 2 ? std::optional<double>(platform::cad::geom::dist(p[0], p[1])) : std::nullopt;
    if (!line || line->points.size() < 2) return std::nullopt;
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      // The base line counts endless: the beam's end edges cross it wherever it was drawn.
      const Point a = line->points[0], b = line->points[1];
      // d1 and d2 are cross products telling the side of the line each edge point lies on;
      // opposite signs, or a zero, mean the edge meets it. With the line (0,0)-(10,0) and the edge
      // (2,-150)-(2,150), d1 is -1500 and d2 is 1500, so the width is 300.
      const double d1 = (b.x - a.x) * (p[i].y - a.y) - (b.y - a.y) * (p[i].x - a.x);
      const double d2 = (b.x - a.x) * (p[i + 1].y - a.y) - (b.y - a.y) * (p[i + 1].x - a.x);
      if ((d1 <= 0 && d2 >= 0) || (d1 >= 0 && d2 <= 0)) return platform::cad::geom::dist(p[i], p[i + 1]);
    }
    return std::nullopt;
  }
  return std::nullopt;
}

BeamJoinCommand::BeamJoinCommand(CommandManager& manager, place::PlaceServices& services)
    : manager_(manager), s_(services) {
  manager_.setComName("梁 部材結合");
}

bool BeamJoinCommand::execute() {
  manager_.setGuide(kJoinGuide);
  return false;
}

// Only the picked branch touches the selection. The other just resets the display, so callers
// clear the selection themselves.
void BeamJoinCommand::show(const std::string& group, bool picked) {
  auto& plan = s_.context.plan;
  for (const ElementNo no : plan.groupElements(group)) {
    const auto* e = plan.element(no);
    if (!e || e->type == ElementType::Fill || e->type == ElementType::Group) continue;
    if (picked) {
      plan.addSelect(no);
      plan.dispElement(no, 2, -1, 15);
    } else {
      plan.dispElement(no, -1, -1, -1);
    }
  }
}

std::optional<BeamJoinCommand::Picked> BeamJoinCommand::pick(double x, double y) {
  auto c = s_.pick(manager_);
  if (first_) c.passedOver = first_->group;
  m::SpPickInf picked;
  if (!m::PickSpElm(c, {m::kBeam}, x, y, picked) || picked.cGroup.empty()) return std::nullopt;
  // Refuses the first beam itself, should the search return it despite passedOver.
  if (first_ && sameGroupName(first_->group, picked.cGroup)) return std::nullopt;
  auto build = s_.build();
  m::SpEditInf edit;
  if (!m::ReadSpEdit(build, m::kBeam, recordFigure(s_.context.plan, picked.cGroup), s_.context.curFlr, edit))
    return std::nullopt;
  Picked p{picked.cGroup, edit.BeamEdit, edit.ListIdx, std::nullopt};
  // The joined record keeps a single line, so both beams must name the same line number and line
  // kind.
  if (first_ && (p.record.Line.LineNo != first_->record.Line.LineNo ||
                 p.record.Line.LineKind != first_->record.Line.LineKind))
    return std::nullopt;
  // -999 marks a beam without a section entry, which is accepted if its outline gives a width;
  // other negative indexes are refused. A measured 349.6 is kept as 350. The index becomes 0
  // because join then supplies the section itself.
  if (edit.ListIdx == -999) {
    const auto line = m::FindBline(s_.context.plan, p.record.Line.LineKind, p.record.Line.LineNo);
    const auto width = line ? measuredBeamWidth(s_.context.plan, p.group, line->ElmNo) : std::nullopt;
    if (!width) return std::nullopt;
    p.measuredWidth = std::nearbyint(*width);
    p.listIdx = 0;
  } else if (edit.ListIdx < 0) {
    return std::nullopt;
  }
  return p;
}

// Returns true only after a refused join, once finish has run; otherwise the command goes on.
bool BeamJoinCommand::onClick(short button, double x, double y, const std::string&) {
  auto& plan = s_.context.plan;
  if (!first_) {
    if (button == 2) return false;
    first_ = pick(x, y);
    if (!first_) return false;
    show(first_->group, true);
    s_.control.redraw();
    manager_.setGuide(kJoinSecondGuide);
    return false;
  }
  if (button == 2) {
    m::MemberSelection::unshow(plan);
    show(first_->group, false);
    first_.reset();
    s_.control.redraw();
    manager_.setGuide(kJoinGuide);
    return false;
  }
  const auto second = pick(x, y);
  if (!second) {
    show(first_->group, true);
    return false;
  }
  // The second beam shows picked beside the first while they are joined, or the join refused.
  show(second->group, true);
  s_.control.redraw();
  // join returns from many places, so the lock is set and released here around the whole call.
  s_.control.setDrawLock(true);
  const bool joined = join(*second);
  s_.control.setDrawLock(false);
  s_.control.redraw();
  if (joined) return false;
  s_.messages.warn(kJoinFailed);
  // finish resets the display of first_ only, so the second beam is reset here. A failed join has
  // not replaced first_.
  show(second->group, false);
  finish();
  return true;
}

// Needs first_ set and b on the same line, which pick has checked. Nothing is removed from the
// drawing before beginBatch, so the earlier returns leave both beams in place.
bool BeamJoinCommand::join(const Picked& b) {
  auto& plan = s_.context.plan;
  const Picked& a = *first_;
  const auto line = m::FindBline(plan, a.record.Line.LineKind, a.record.Line.LineNo);
  if (!line) return false;
  const auto cross = [&](m::I4 id) { return m::GetCrospInf(plan, 0, id); };
  const auto a0 = cross(a.record.Line.PointNo[0]), a1 = cross(a.record.Line.PointNo[1]);
  const auto b0 = cross(b.record.Line.PointNo[0]), b1 = cross(b.record.Line.PointNo[1]);
  if (!a0 || !a1 || !b0 || !b1) return false;
  const auto at = [](const m::CrospInf& p) { return Point{p.X, p.Y}; };
  const auto dist = [&](const m::CrospInf& p, const m::CrospInf& q) { return platform::cad::geom::dist(at(p), at(q)); };
  // The outer ends: A's farther from B's start, B's farther from A's start; a beam within the
  // other's span gives the longer one's own ends.
  std::array<m::CrospInf, 2> ends{dist(*b0, *a1) < dist(*b0, *a0) ? *a0 : *a1,
                                   dist(*a0, *b0) < dist(*a0, *b1) ? *b1 : *b0};
  // With A from 0 to 5 and B from 5 to 9 the ends are 0 and 9, and neither test changes them. With
  // A from 0 to 10 and B from 2 to 6 the choice above gives 10 and 6, only 4 apart, so A's own
  // ends 0 and 10 are taken.
  if (dist(ends[0], ends[1]) < dist(*a0, *a1)) ends = {*a0, *a1};
  if (dist(ends[0], ends[1]) < dist(*b0, *b1)) ends = {*b0, *b1};

  const std::vector<ElementNo> onLine = m::GetCrospOnBline(plan, line->ElmNo);
  if (onLine.size() < 2) return false;
  // Ends are matched by element number in the line's list of intersections. Either may come first,
  // hence the min and max in the loop below.
  const auto i0 = std::find(onLine.begin(), onLine.end(), ends[0].ElmNo);
  const auto i1 = std::find(onLine.begin(), onLine.end(), ends[1].ElmNo);
  if (i0 == onLine.end() || i1 == onLine.end()) return false;
  const auto aId = idOf(plan, a.group), bId = idOf(plan, b.group);
  if (!aId || !bId) return false;
  const std::vector<int> marks{s_.markLayer()};
  // A beam of its own on the line between the two ends: the join would swallow it.
  for (auto it = std::min(i0, i1) + 1; it < std::max(i0, i1); ++it) {
    m::ConnectSpartList list;
    if (!m::GetBlnPointSpart(plan, s_.property, *it, marks, list, true)) continue;
    for (const ElementNo beam : list.BmElm[0]) {
      m::SpartInf s;
      if (!m::GetSpartInf(plan, s_.property, beam, 0, 0, s, &s_.index)) continue;
      // Beams of another line may meet this one between the ends; only a third beam on the same
      // line blocks the join.
      if (s.SpId != *aId && s.SpId != *bId && s.LineKind == a.record.Line.LineKind && s.LineNo == a.record.Line.LineNo) {
        s_.messages.warn(kJoinCrossed);
        return false;
      }
    }
  }
  // Ends are put in rising Y, or in rising X when their Y differs by less than 1. Ends (5000,0)
  // and (0,0.4) are thus ordered by X and swapped.
  const bool byY = std::abs(ends[0].Y - ends[1].Y) >= 1;
  if (byY ? ends[1].Y < ends[0].Y : ends[1].X < ends[0].X) std::swap(ends[0], ends[1]);

  m::SpEditInf edit;
  edit.BeamEdit = a.record;
  auto& l = edit.BeamEdit.Line;
  l.PointNo = {ends[0].PointNo, ends[1].PointNo};
  l.Reverse = 0;
  edit.BeamEdit.EndSpType = {0, 0};
  // Supports are looked up anew, since an end may have come from the other beam. A column is taken
  // before a footing, and an end with neither keeps kind and id 0.
  for (std::size_t e = 0; e < 2; ++e) {
    l.EndSpKind[e] = 0;
    l.EndSpId[e] = 0;
    m::ConnectSpartList list;
    if (!m::GetBlnPointSpart(plan, s_.property, ends[e].ElmNo, marks, list, true)) continue;
    for (const auto* found : {&list.PlrElm, &list.FndElm}) {
      m::SpartInf s;
      if (found->empty() || !m::GetSpartInf(plan, s_.property, found->front(), 0, 0, s, &s_.index)) continue;
      l.EndSpKind[e] = s.SpKind;
      l.EndSpId[e] = s.SpId;
      break;
    }
  }
  edit.GroupName = edit.NewGroupName = a.group;
  edit.ListIdx = static_cast<m::I2>(a.listIdx);
  show(a.group, false);
  show(b.group, false);
  m::MemberSelection::unshow(plan);

  std::optional<model::start::SectionEntry> undefined;
  // A copy of the list's first entry carries the measured width as its first size, so the
  // project's section list stays unchanged. An empty list gives nothing to copy and refuses the
  // join.
  if (a.measuredWidth) {
    const auto& list = s_.context.data.sections[model::start::kBmList];
    if (list.empty()) return false;
    undefined = list.front();
    undefined->kindCode = "FG";
    undefined->mark = "未";
    if (undefined->sizes.empty()) undefined->sizes.resize(1);
    undefined->sizes[0] = *a.measuredWidth;
  }
  auto c = s_.build();
  // The override points to a local, so c must not be used beyond this call.
  c.sectionOverride = undefined ? &*undefined : nullptr;
  // Both beams go and the joined one is written in one batch: a refused write takes the
  // removal back.
  plan.beginBatch();
  const std::vector<ElementNo> gone = memberElements(plan, {a.group, b.group});
  // Removing only some of the elements counts as a failure, and the rewrite is then skipped. No
  // return may come between beginBatch and endBatch.
  bool written = plan.remove(gone) == static_cast<int>(gone.size());
  if (written && !rewriteMember(s_.context, c, m::kBeam, edit)) {
    written = false;
    s_.messages.warn("梁の作成に失敗しました");
  }
  plan.endBatch(written);
  if (!written) return false;
  // a refers into first_, so the new value is built in full from it before first_ is replaced.
  first_ = Picked{edit.NewGroupName, edit.BeamEdit, a.listIdx, a.measuredWidth};
  show(first_->group, true);
  return true;
}

void BeamJoinCommand::finish() {
  auto& plan = s_.context.plan;
  if (first_) show(first_->group, false);
  first_.reset();
  m::MemberSelection::unshow(plan);
  plan.clearSelect();
  s_.control.redraw();
}

}  // namespace planeditor::commands::edit
