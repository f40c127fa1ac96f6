/*
 * Edits one column, or an area of columns merged into one working record. readMore collects each
 * column's plan sizes and whether it is turned, and for a single column also the level of the
 * footing beneath it. That level waits in footingLevel_ until takeFootingLevel turns it into the
 * storey height. For an area, the merge steps mark what differs as mixed, and lay then works out
 * each column's new centre from its own sizes, turn and distances.
 */
#include "planeditor/properties/column_form.h"

#include <cmath>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/thickening.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/properties/column_takeoff.h"
#include "planeditor/properties/footing_form.h"
#include "planeditor/properties/misc_takeoff.h"

namespace planeditor::properties {

using namespace model::member;

ColumnForm::ColumnForm(FormContext& c) : PointMemberForm(c, kPillar, {kPillar}) { nameItems(columnItemText); }

bool ColumnForm::readMore(MemberRead& r) {
  FormContext& c = context();
  const SpPillarInf& col = r.edit.PillarEdit;
  Sizes s;
  if (r.edit.ListIdx == -999) {
    // A column without a section has no entry to take sizes from, so they come from its drawn
    // outline; without an outline the reading fails. The extra combo item lets the screen show
    // this state.
    const auto outline = outlineSizes(c.drawing, r.edit.GroupName);
    if (!outline) return false;
    s = *outline;
    addUndefinedItem();
    undefined = true;
  } else {
    const model::start::SectionEntry* e = sectionEntry(c.data, kPillar, r.edit.ListIdx);
    if (!e) return false;
    s = columnSizes(*e);
  }
  r.turned = isTurned(col.Point.Angle);
  // A 600 by 800 section on a column turned by a quarter counts as 800 by 600 in plan.
  r.sizes = planSizes(s.x, s.y, r.turned);
  // An area edit never takes a footing's level, so it reads no footing.
  if (readingArea()) return true;
  // The footing under the column gives "基礎SL設定" its level: an isolated footing, else a
  // continuous footing passing through the intersection, else one ending there.
  const auto cross = GetCrospInf(c.drawing, 0, col.Point.PointNo);
  // A missing intersection or floor fails the whole reading, whereas a missing footing only leaves
  // footingLevel_ empty and "基礎SL設定" disabled.
  if (!cross || c.floor < 0 || c.floor >= static_cast<int>(c.data.floors.size())) return false;
  const auto& floor = c.data.floors[static_cast<std::size_t>(c.floor)];
  ConnectSpartList here;
  if (!GetBlnPointSpart(c.drawing, c.property, cross->ElmNo, {floor.markLayerNo}, here, true)) return false;
  // Drops the level of an earlier reading, in case no footing is found this time.
  footingLevel_.reset();
  int kind = 0;
  platform::cad::ElementNo footing = 0;
  if (!here.FndElm.empty()) kind = kFoundation, footing = here.FndElm.front();
  else if (!here.AFndElm[1].empty()) kind = kAreaFoundation, footing = here.AFndElm[1].front();
  else if (!here.AFndElm[0].empty()) kind = kAreaFoundation, footing = here.AFndElm[0].front();
  if (footing) {
    I4 id = 0;
    // Has to come first: it loads the footing into c.property, from which both branches below take
    // the level.
    if (ReadSpUserArea(c.drawing, c.property, footing, kind, id) != 0) return false;
    std::string level;
    if (kind == kFoundation) {
      SpFoundationInf f;
      c.property.GetSetFoundationInf(kTrue, f);
      level = f.Point.SL;
    } else {
      // The first end is enough, as the footing's form writes the same level to both.
      level = c.property.current<SpAreaFoundationInf>().Line.SL[0];
    }
    // A footing without a numeric level counts as lying at the negated storey height: 3000 gives
    // -3000, the same default as the footing's own screen shows.
    footingLevel_ = boxNumber(level).value_or(-floor.height);
  }
  return true;
}

namespace {

// A choice that is not mixed (0 or more) becomes mixed (-1) when another member's differs.
void mergeChoice(I2& mine, I2 theirs) {
  if (mine >= 0 && mine != theirs) mine = -1;
}

}  // namespace

std::string ColumnForm::storeyHeight() const {
  const auto& floors = context().data.floors;
  const int f = context().floor;
  return f >= 0 && f < static_cast<int>(floors.size()) ? plainNumber(floors[static_cast<std::size_t>(f)].height)
                                                       : std::string();
}

bool ColumnForm::SetInitialSpart() {
  if (!setInitialPoint()) return false;
  if (working.PillarEdit.PType < 0 || working.PillarEdit.PType > 2) working.PillarEdit.PType = 0;
  return true;
}

void ColumnForm::takeFootingLevel() {
  if (!footingLevel_) return;
  // The sign is dropped because the level becomes a height: -1500 is stored as "1500".
  working.PillarEdit.Point.FlrHigh = wholeText(std::fabs(*footingLevel_));
}

std::optional<FormRefusal> ColumnForm::confirmChecks() {
  // Both offset boxes are treated as left before any check, in area mode too, so the last typed
  // text counts.
  leaveOffset(true, x.lastEntered);
  leaveOffset(false, y.lastEntered);
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.PillarEdit.Zatu)) return r;
  std::string text;
  // An undefined column must be given a section before it can be confirmed. This refusal and the
  // one for the offsets are gathered into one message.
  if (undefined && chosen() == undefinedItem) addRefusal(text, kUndefinedKept);
  if (!offsetBoxesValid(x, y)) addRefusal(text, kOffsetRefused);
  if (!text.empty()) return FormRefusal{text, true};
  return std::nullopt;
}

void ColumnForm::mergeFirst(const MemberRead& first) {
  firstAreaLevel(working.PillarEdit.Point.FlrHigh, storeyHeight());
  mergeFirstPoint(first);
}

void ColumnForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  SpPillarInf& w = working.PillarEdit;
  const SpPillarInf& o = other.PillarEdit;
  mergeAreaLevel(w.Point.FlrHigh, o.Point.FlrHigh, storeyHeight());
  mergeColumnTakeoff(w, o);
  mergeChoice(w.Point.SCopy, o.Point.SCopy);
  mergeMorePoint(other, r);
  mergeMiscTakeoff(w.Zatu, o.Zatu);
  // 2 stands for mixed, and lay skips that value.
  if (w.OffsetFlr != o.OffsetFlr) w.OffsetFlr = 2;
}

void ColumnForm::mergeDone() {
  // Columns turned apart disagree on their plan sizes even for one shared section: the window's
  // sizes come from that section's entry, as a choice of it would give them.
  if (working.ListIdx >= 0 && chosen() >= 0) chosenMore(chosen());
  PointMemberForm::mergeDone();
  // The level of one column's footing must not be offered for a whole area.
  footingLevel_.reset();
}

bool ColumnForm::lay(SpEditInf& member, int index) {
  const MemberRead& r = areaReads()[static_cast<std::size_t>(index)];
  Sizes s = r.sizes;
  if (working.ListIdx >= 0) {
    member.ListIdx = working.ListIdx;
    member.PillarEdit.Sect = working.PillarEdit.Sect;
    // The window's sizes follow its own turn, so a column turned the other way takes them swapped:
    // 600 by 800 becomes 800 by 600. Without a section chosen for the area, each column keeps the
    // sizes it was read with.
    s = turned == r.turned ? sizes : Sizes{sizes.y, sizes.x};
  }
  SpPillarInf& m = member.PillarEdit;
  const SpPillarInf& w = working.PillarEdit;
  if (!w.Point.FlrHigh.empty()) m.Point.FlrHigh = w.Point.FlrHigh;
  if (w.Point.SCopy >= 0) m.Point.SCopy = w.Point.SCopy;
  // The present distances are worked out with the sizes as read, while the new centre uses s.
  // Mixing the two up would shift a column whose section changes.
  const auto c = areaCentre(areaDistanceText(x, s.x), areaDistanceText(y, s.y), distancesOf(member, r.sizes, r.turned),
                            s, memberAxes(m.Point.Angle, r.turned));
  if (!c) return false;
  m.Point.PosX = c->x, m.Point.PosY = c->y;
  applyMiscTakeoff(m.Zatu, w.Zatu);
  if (w.OffsetFlr != 2) m.OffsetFlr = w.OffsetFlr;
  applyColumnTakeoff(m, w, areaCount() == 1);
  return true;
}

void ColumnForm::setThickening(int face, const std::string& text) {
  // The qualifier is needed, since the bare name would find this method and not the free function.
  properties::setThickening(working.PillarEdit.Reinf, face, text);
}

std::string ColumnForm::thickeningText(int face) const {
  return properties::thickeningText(working.PillarEdit.Reinf, face);
}

ColumnForm::AutoThickening ColumnForm::autoThickening(int face) {
  FormContext& c = context();
  const auto& floors = c.data.floors;
  if (face < 0 || face > 3 || c.floor < 0 || c.floor >= static_cast<int>(floors.size())) return {};
  PlusContext plus{c.drawing, c.data, c.floor, floors[static_cast<std::size_t>(c.floor)].markLayerNo};
  // Faces count from 0 here and from 1 in the routine, so face 0 is passed as 1. It works on the
  // column as read, not on edits still in the working record.
  const AutoPlus found = AutoPlusPillar(plus, initial.GroupName, initial.PillarEdit, face + 1);
  if (!found.ok()) return {};
  AutoThickening out;
  out.cell = found.thickness();
  if (found.state == AutoPlus::State::Refused) out.refusal = found.text;
  // Stored as if typed, so an empty result takes the face's thickening off. The early returns
  // leave the record untouched.
  setThickening(face, *out.cell);
  return out;
}

bool ColumnForm::roundSection() const {
  const model::start::SectionEntry* e = entry();
  // A column without a section entry counts as not round.
  return e && e->type == 2;
}

}  // namespace planeditor::properties
