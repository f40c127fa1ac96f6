/*
 * Keeps the offset boxes, sizes and centre of a point member in step while its section or offsets
 * are edited. In single mode a box change is followed by moveCentre, so working holds the new
 * centre at once. In area mode mergeFirstPoint sets the starting values, mergeMorePoint narrows
 * them member by member, and mergeDone fills the boxes; merged_ remains for leaveOffset to
 * consult.
 */
#include "planeditor/properties/point_member_form.h"

#include <cmath>
#include <tuple>

namespace planeditor::properties {

using namespace model::member;

FaceDistances PointMemberForm::distancesOf(const SpEditInf& e, Sizes s, bool t) const {
  const SpPointInf& p = pointOf(e);
  return faceDistances({p.PosX, p.PosY}, s, memberAxes(p.Angle, t));
}

void PointMemberForm::moveCentre() {
  SpPointInf& p = pointOf(working);
  // While box 0 of either pair holds no number, the previous centre stays.
  if (const auto c = centreFromBoxes(x, y, sizes, memberAxes(p.Angle, turned))) p.PosX = c->x, p.PosY = c->y;
}

bool PointMemberForm::setInitialPoint() {
  working = initial;
  sizes = read().sizes;
  turned = read().turned;
  const SpSectionRef* s = sectionOf(working, kind());
  if (!s) return false;
  const int item = undefined ? undefinedItem : lastItemOf(s->KindCode, s->Symbol);
  if (item < 0) return false;
  if (undefined) setChosen(item);
  else if (!choose(item)) return false;
  const FaceDistances d = distancesOf(working, sizes, turned);
  // show rounds the distances and moveCentre stores the centre they give, so working can differ
  // slightly from initial: a size of 600 with its centre at 100.4 shows "200" and moves to 100.
  x.show(d.x, sizes.x);
  y.show(d.y, sizes.y);
  moveCentre();
  return true;
}

void PointMemberForm::leaveOffset(bool xPair, int index) {
  OffsetPair& p = xPair ? x : y;
  const double size = xPair ? sizes.x : sizes.y;
  const int i = index == 0 ? 0 : 1;
  if (!areaMode()) {
    p.leave(i, size);
    moveCentre();
    return;
  }
  // Area mode: the centres are worked out per member when posted.
  p.lastEntered = i;
  if (p.box[static_cast<std::size_t>(i)].empty()) return;
  bool fill = false;
  // With a shared entry the partner is filled when all members are turned, or when the section is
  // nearly square and swapping its sizes hardly matters. A single unturned member sets
  // notAllTurned.
  if (working.ListIdx >= 0) fill = !notAllTurned || std::fabs(sizes.x - sizes.y) <= kSquareSection;
  else {
    // Without a shared entry, two distances common to all members imply a common size. X has
    // merged_ 0 and 1, Y has 2 and 3.
    const std::size_t at = xPair ? 0 : 2;
    fill = !merged_[at].empty() && !merged_[at + 1].empty();
  }
  if (fill) p.leave(i, size);
  else p.box[static_cast<std::size_t>(1 - i)].clear();
}

bool PointMemberForm::chooseSection(int item, std::string* refusal) {
  // "*未定義部位*" has no entry: going back to it is refused, picking it again changes nothing.
  if (undefined && item == undefinedItem) {
    if (refusal && chosen() != undefinedItem) *refusal = kUndefinedChosen;
    return false;
  }
  return choose(item);
}

void PointMemberForm::chosenMore(int) {
  const model::start::SectionEntry* e = entry();
  if (!e) return;
  const Sizes raw = entrySizes(*e);
  const Sizes n = planSizes(raw.x, raw.y, turned);
  if (areaMode()) {
    // A pair with both boxes filled fits one size only, so it is emptied when the size changes; a
    // single filled box is valid for any size and stays.
    for (auto [p, before, now] : {std::tuple{&x, sizes.x, n.x}, std::tuple{&y, sizes.y, n.y}})
      if (!p->box[0].empty() && !p->box[1].empty() && (std::fabs(now - before) > 1 || notAllTurned))
        p->box[0].clear(), p->box[1].clear();
    sizes = n;
    return;
  }
  // The comparison needs the old sizes, and leaveOffset below reads the new ones, so the
  // assignment stands between them. X going from 600 to 800 puts "400" in both boxes; a change of
  // 1 or less keeps the distances.
  const bool moveX = std::fabs(n.x - sizes.x) > 1, moveY = std::fabs(n.y - sizes.y) > 1;
  sizes = n;
  // A new size centres the member on its intersection along that axis.
  if (moveX) x.box[0] = wholeText(n.x / 2), leaveOffset(true, 0);
  if (moveY) y.box[0] = wholeText(n.y / 2), leaveOffset(false, 0);
}

void PointMemberForm::mergeFirstPoint(const MemberRead& first) {
  sizes = first.sizes;
  turned = first.turned;
  notAllTurned = false;
  for (const MemberRead& r : areaReads()) notAllTurned = notAllTurned || !r.turned;
  merged_ = boxTexts(distancesOf(working, sizes, turned), sizes);
}

void PointMemberForm::mergeMorePoint(const SpEditInf& other, const MemberRead& r) {
  // Each member is measured with its own sizes and turn, since its distances depend on both.
  mergeAreaBoxes(sizes, merged_, r.sizes, boxTexts(distancesOf(other, r.sizes, r.turned), r.sizes));
}

void PointMemberForm::mergeDone() {
  if (working.ListIdx == -999) setChosen(undefinedItem);
  x.box = {merged_[0], merged_[1]};
  y.box = {merged_[2], merged_[3]};
}

}  // namespace planeditor::properties
