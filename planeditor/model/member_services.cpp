/*
 * Answers questions about members and auxiliary lines from the plan itself and hands storey copies
 * to the member model. readSpUserArea finds the element that carries a member's data, then fills a
 * MemberRecord from the stored record or, failing that, from the group name. The auxiliary line
 * methods share hidden_, keyed by storey and line, with one flag for the line and one for its
 * name. copyFloorSpart builds a copy context from the editor's data, runs the copy and turns the
 * result into counts and readable names.
 */
#include "planeditor/model/member_services.h"

#include <algorithm>
#include <optional>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/floor_copy.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/members.h"

namespace planeditor::model {

using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

// The element a member's record is read from: for a group head, a fill or a text, the group's
// first figure.
ElementNo figureOf(const Document& plan, ElementNo element) {
  const Element* e = plan.element(element);
  if (!e) return 0;
  const bool figure = e->type != ElementType::Group && e->type != ElementType::Fill && e->type != ElementType::Text;
  // An element without a group has no other figure to offer, so it is returned as it is, even when
  // it is a text or a fill.
  if (figure || groupNameOf(*e).empty()) return element;
  for (const ElementNo no : plan.groupElements(groupNameOf(*e))) {
    const Element* part = plan.element(no);
    if (part && part->type != ElementType::Group && part->type != ElementType::Fill && part->type != ElementType::Text)
      return no;
  }
  return element;
}

bool isAuxLine(const Element& e) { return e.type == ElementType::Line || e.type == ElementType::Arc; }

template <class A, class B>
void fromLine(MemberRecord& r, const A& line, const B& sect) {
  r.kindCode = sect.KindCode;
  r.symbol = sect.Symbol;
  r.startPoint = line.PointNo[0];
  r.endPoint = line.PointNo[1];
  r.startOffsetX = line.EndX[0];
  r.startOffsetY = line.EndY[0];
  r.endOffsetX = line.EndX[1];
  r.endOffsetY = line.EndY[1];
  r.lineCode = line.LineKind;
  r.lineNo = line.LineNo;
}

// rows must not exceed the four entries of plus. Entries past it keep their defaults: a wall
// passes 2, so plus[2] and plus[3] stay empty. Any nonzero side becomes 1.
template <class Thickening>
void fromThickening(MemberRecord& r, const Thickening& t, int rows) {
  for (int i = 0; i < rows; ++i) {
    const auto k = static_cast<std::size_t>(i);
    r.plus[k] = PlusSide{t.MStrike[k], t.MStrikeThk[k], t.MStrikeSide[k] != 0 ? 1 : 0, t.MStrikeVal1[k],
                         t.MStrikeVal2[k]};
  }
}

// The summary fields of the member's full record, when the figure holds one that reads.
bool fromStoredRecord(const Document& plan, ElementNo figure, int kind, MemberRecord& r) {
  namespace m = member;
  // The record is read into a scratch property, so the editor's own current records are not
  // overwritten.
  m::SpProperty scratch;
  m::I4 id = 0;
  // r is written only after this test, so on failure the caller still has a blank record to fill
  // from the group name.
  if (m::ReadSpUserArea(plan, scratch, figure, kind, id) != 0) return false;
  r.kind = kind;
  r.id = id;
  // The record type follows from the kind at run time. Inside, the constexpr tests discard the
  // branches that name fields the type does not have, which would otherwise not compile.
  m::withRecordType(kind, [&]<class R>(std::type_identity<R>) {
    const R& x = scratch.current<R>();
    if constexpr (requires { x.Sect; }) {
      r.kindCode = x.Sect.KindCode;
      r.symbol = x.Sect.Symbol;
    }
    if constexpr (std::is_same_v<R, m::SpFoundationInf> || std::is_same_v<R, m::SpPillarInf>) {
      r.pointNo = x.Point.PointNo;
      r.offsetX = x.Point.PosX;
      r.offsetY = x.Point.PosY;
      r.angle = x.Point.Angle;
      if constexpr (std::is_same_v<R, m::SpFoundationInf>) r.level = x.Point.SL;
      if constexpr (std::is_same_v<R, m::SpPillarInf>) fromThickening(r, x.Reinf, 4);
    } else if constexpr (std::is_same_v<R, m::SpSBPillarInf>) {
      r.startPoint = x.Point[0].PointNo;
      r.endPoint = x.Point[1].PointNo;
      r.startOffsetX = x.Point[0].PosX;
      r.startOffsetY = x.Point[0].PosY;
      r.endOffsetX = x.Point[1].PosX;
      r.endOffsetY = x.Point[1].PosY;
      r.angle = x.Point[0].Angle;
      fromThickening(r, x.Reinf, 4);
    } else if constexpr (std::is_same_v<R, m::SpBeamInf>) {
      fromLine(r, x.Line, x.Sect);
      r.startLevel = x.Line.SL[0];
      r.endLevel = x.Line.SL[1];
      r.listDirection = x.ListPtn;
      // A beam record holds the thickening arrays itself, not in a Reinf part as columns and walls
      // do.
      fromThickening(r, x, 4);
    } else if constexpr (std::is_same_v<R, m::SpWallInf>) {
      fromLine(r, x.Line, x.Sect);
      fromThickening(r, x.Reinf, 2);
      for (std::size_t i = 0; i < 3; ++i) {
        r.slitFlags[i] = x.Slit[i];
        r.slitTexts[i] = x.SlitLen[i];
      }
    } else if constexpr (std::is_same_v<R, m::SpAreaFoundationInf>) {
      fromLine(r, x.Line, x.Sect);
      r.level = x.Line.SL[0];
    } else if constexpr (std::is_same_v<R, m::SpParapetInf>) {
      fromLine(r, x.Line, x.Sect);
    } else if constexpr (std::is_same_v<R, m::SpFloorInf>) {
      r.twoLevels = x.FlrTyp == 1;
      r.singleLevel = x.SL;
      r.level1 = x.SlopeSL[0];  // the slope window's two levels; the third is carried unchanged
      r.level2 = x.SlopeSL[1];
      r.shapeCode = x.SlabType;
      r.boundaryLines.clear();
      // The stored count is bounded by the array size too, so a count larger than the array cannot
      // read past its end.
      for (int i = 0; i < x.VtxCount && i < static_cast<int>(x.Vertex.size()); ++i)
        r.boundaryLines.emplace_back(x.Vertex[static_cast<std::size_t>(i)].VtxKind,
                                     x.Vertex[static_cast<std::size_t>(i)].VtxNo);
    }
  });
  return true;
}

}  // namespace

int MemberServices::readSpUserArea(const Document& plan, ElementNo element, int kind, MemberRecord& out) const {
  ElementNo figure = figureOf(plan, element);
  const Element* e = plan.element(figure);
  if (!e) return -1;
  // A figure without the record: the member holds it in another element of its group.
  if (plan.userArea(figure).i2(kMemberKindOffset) == 0 && !groupNameOf(*e).empty())
    for (const ElementNo no : plan.groupElements(groupNameOf(*e)))
      if (plan.userArea(no).i2(kMemberKindOffset) != 0) {
        figure = no;
        break;
      }
  const auto& area = plan.userArea(figure);
  const int storedKind = area.i2(kMemberKindOffset);
  // Asked for a beam, a stored wall gives 1, while a stored 0 or a number that is no member kind
  // gives -1. out is not written in either case.
  if (storedKind != kind) return member::isSpKind(storedKind) ? 1 : -1;
  const int id = area.i4(kMemberIdOffset);
  if (id == 0) return -1;
  MemberRecord r;
  if (fromStoredRecord(plan, figure, kind, r)) {
    out = std::move(r);
    return 0;
  }
  // Kind and id are known from the user area even without a readable record. Code and symbol come
  // from the group name and stay empty if it does not split; the result is still 0.
  r.kind = kind;
  r.id = id;
  if (const auto member = getSpartInf(plan, figure)) {
    r.kindCode = member->kindCode;
    r.symbol = member->symbol;
  }
  out = std::move(r);
  return 0;
}

std::optional<platform::cad::Point> MemberServices::crospPoint(const Document&, int) const { return std::nullopt; }

bool MemberServices::crospValid(const Document& plan, ElementNo point) const { return plan.exists(point); }

bool MemberServices::blineValid(const Document& plan, ElementNo line) const { return plan.exists(line); }

std::optional<bool> MemberServices::hlineHidden(const Document& plan, int floor, ElementNo line, bool names) const {
  if (!plan.exists(line)) return std::nullopt;
  const auto it = hidden_.find({floor, line});
  // A line without an entry has had no state set on this storey and counts as shown.
  return it != hidden_.end() && it->second[names ? 1 : 0];
}

bool MemberServices::setHlineDisp(Document& plan, int floor, const std::vector<ElementNo>& lines, bool hidden,
                                  bool names) {
  // All lines are checked before the first is changed, so false means that nothing was altered.
  for (const ElementNo no : lines)
    if (!plan.exists(no)) return false;
  for (const ElementNo no : lines) {
    hidden_[{floor, no}][names ? 1 : 0] = hidden;
    // The state of a name is only remembered; visibility in the plan follows the flag of the line
    // itself.
    if (!names) plan.setVisible(no, !hidden);
  }
  return true;
}

bool MemberServices::setHlineState(Document& plan, int floor, bool hidden, const std::vector<ElementNo>& lines) {
  // If a line is missing, the first call fails and the second is skipped, so neither state
  // changes.
  return setHlineDisp(plan, floor, lines, hidden, true) && setHlineDisp(plan, floor, lines, hidden, false);
}

std::vector<ElementNo> MemberServices::listHlineElm(Document& plan, int floor, bool& someHidden) {
  std::vector<ElementNo> out;
  const auto aux = plan.layerInfo(kAuxLayer);
  if (!aux) return out;
  for (const ElementNo no : plan.layerElements(aux->number)) {
    const Element* e = plan.element(no);
    if (!e || !isAuxLine(*e)) continue;
    if (!e->visible) {
      // The line's entry in hidden_ stays as it was; only the plan changes.
      plan.setVisible(no, true);
      plan.dispElement(no, 11, -1, 2);
      out.push_back(no);
    } else if (hlineHidden(plan, floor, no, false).value_or(false)) {
      // someHidden is set to true but not reset, so the caller must start it at false.
      someHidden = true;
    }
  }
  return out;
}

std::optional<int> MemberServices::connectedMembers(const Document&, ElementNo) const { return 0; }

// The kind in the group name decides alone; no property screen is asked.
bool MemberServices::chkSpartByForm(int kind, const std::string& group) const {
  const auto name = splitSpGroupName(group);
  return name && name->kind == kind;
}

FloorCopy MemberServices::copyFloorSpart(EditorContext& context, int source, const std::vector<int>& targets,
                                         bool columnsOnly, const FloorCopyHooks& hooks) {
  FloorCopy out;
  const auto& floors = context.data.floors;
  if (source < 0 || source >= static_cast<int>(floors.size())) return out;
  member::FloorCopyContext c{context.plan, context.data, context.spProperty,
                              hooks.counters ? *hooks.counters : context.spCounters, &context.spIndex};
  c.stairTextSize = hooks.stairTextSize;
  c.progress = hooks.progress;
  // Without a hook of its own the copy shows the editor's progress window, which stays open
  // until the copy is over (also when it stops).
  std::optional<StatusShown> shown;
  if (!c.progress && context.status) {
    shown.emplace(context.status.get());
    c.progress = shown->reporter();
  }
  c.slabAt = hooks.slabAt;
  // The source is dropped so that no storey is copied onto itself: with source 2 and targets 1, 2
  // and 3, the copy gets 1 and 3.
  std::vector<int> others;
  for (const int t : targets)
    if (t != source) others.push_back(t);
  const auto result = member::CopyFloorSpart(c, source, others, columnsOnly ? 1 : 0);
  out.done = result.done;
  out.stopped = result.stopped;
  out.copied = static_cast<int>(result.made.size());
  for (const auto& s : result.skipped) {
    // A storey outside the list is reported under the source, whose index was checked above: with
    // 5 storeys, both -1 and 5 fall back to it.
    const int f = s.floor >= 0 && s.floor < static_cast<int>(floors.size()) ? s.floor : source;
    const auto& floor = floors[static_cast<std::size_t>(f)];
    out.skipped.push_back(floor.vertName + "階/" + floor.floorName + "G : " + s.group);
  }
  return out;
}

// Each call makes a new object with its own hidden_ map, so hidden states are not shared between
// results.
std::shared_ptr<MemberServices> standInMemberServices() { return std::make_shared<MemberServices>(); }

}  // namespace planeditor::model
