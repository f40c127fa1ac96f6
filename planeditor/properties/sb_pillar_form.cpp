/*
 * Keeps the positions of a column's foot and head both as box texts and as centre offsets in the
 * working record. leave() ties the two together: the first box of a pair holds half the size minus
 * the offset, and first showing, a changed section and the final check all go through it. For an
 * area, the merge blanks each text the members do not share, and lay() writes onto a member just
 * what is not blank. `sizes` must match the working section before a text is turned into an
 * offset.
 */
#include "planeditor/properties/sb_pillar_form.h"

#include <cmath>

#include "planeditor/properties/column_takeoff.h"
#include "planeditor/properties/misc_takeoff.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

SBPillarForm::SBPillarForm(FormContext& c) : PropertyForm(c, kSBPillar, {kSBPillar}) { nameItems(columnItemText); }

// Point[0] is the foot and Point[1] the head. The reference serves reading and writing alike,
// which is why the record cannot be const.
double& SBPillarForm::offsetOf(SpEditInf& e, int pair) const {
  auto& p = e.SBPillarEdit.Point[pair == kHeadX || pair == kHeadY ? 1 : 0];
  return pair == kFootX || pair == kHeadX ? p.PosX : p.PosY;
}

bool SBPillarForm::readMore(MemberRead& r) {
  if (r.edit.ListIdx < 0) {  // "未" has no entry to size it by, alone or in an area
    refuseWholeArea();
    return false;
  }
  const model::start::SectionEntry* e = sectionEntry(context().data, kSBPillar, r.edit.ListIdx);
  // A missing entry drops just this member from an area, unlike the case above, which refuses the
  // area as a whole.
  if (!e) return false;
  r.sizes = columnSizes(*e);
  return true;
}

bool SBPillarForm::SetInitialSpart() {
  // Set before the base call, which chooses the section and so runs chosenMore. That compares the
  // entry with `sizes`; stale values would look like a changed section and centre the column.
  sizes = read().sizes;
  if (!PropertyForm::SetInitialSpart()) return false;
  for (int p = 0; p < 4; ++p) {
    // With size 600 and offset 50 the first box gets 300 - 50 = 250. leave() then fills the
    // partner and works the offset back out of the text.
    pairs[static_cast<std::size_t>(p)].box[0] = wholeText(sizeOfPair(p) / 2 - offsetOf(working, p));
    leave(p, 0);
  }
  footHeight = working.SBPillarEdit.PlegHigh;
  storeyHeight = working.SBPillarEdit.Point[0].FlrHigh;
  auto& type = working.SBPillarEdit.PType;
  // `type` is a reference, so a value outside 0 to 2 is replaced in the working record itself.
  if (type < 0 || type > 2) type = 0;
  return true;
}

void SBPillarForm::leave(int pair, int index) {
  OffsetPair& p = pairs[static_cast<std::size_t>(pair)];
  const int i = index == 0 ? 0 : 1;
  p.lastEntered = i;
  if (areaMode()) {
    if (p.box[static_cast<std::size_t>(i)].empty()) return;
    const auto at = static_cast<std::size_t>(pair) * 2;
    // With different sections and no fully shared pair of distances, no partner fits every member.
    // It is emptied, and lay() finds each centre from the one box left and that member's own size.
    if (working.ListIdx < 0 && (merged_[at].empty() || merged_[at + 1].empty())) {
      p.box[static_cast<std::size_t>(1 - i)].clear();
      return;
    }
  }
  const double s = sizeOfPair(pair);
  p.leave(i, s);
  const auto v = boxNumber(p.box[0]);
  // Text that is not a number puts the centre on the intersection, offset 0.
  offsetOf(working, pair) = v ? s / 2 - *v : 0;
}

// The typed text stays in footHeight so that confirmChecks can refuse it, while the record gets a
// blank, which lay() takes as "keep the member's own".
void SBPillarForm::setFootHeight(const std::string& text) {
  footHeight = text;
  working.SBPillarEdit.PlegHigh = !text.empty() && boxNumber(text) ? text : std::string();
}

void SBPillarForm::chosenMore(int) {
  const model::start::SectionEntry* e = entry();
  if (!e) return;
  const Sizes n = columnSizes(*e);
  // Compared before `sizes` is replaced. From 600×600 to 600×800 only the Y pairs move, to 400
  // from the centre. After a merge of differing sizes `sizes` holds 0, so a real size counts as
  // changed.
  const bool moveX = std::fabs(n.x - sizes.x) > 1, moveY = std::fabs(n.y - sizes.y) > 1;
  sizes = n;
  for (int p = 0; p < 4; ++p) {
    const bool xPair = p == kFootX || p == kHeadX;
    if (!(xPair ? moveX : moveY)) continue;
    OffsetPair& pair = pairs[static_cast<std::size_t>(p)];
    if (areaMode()) {
      // Two distances add up to the old size and no longer fit. A pair with just one box filled is
      // kept, as one distance works with any size.
      if (!pair.box[0].empty() && !pair.box[1].empty()) pair.box = {"", ""};
      continue;
    }
    // A new size centres foot and head on the intersection along that axis.
    pair.box[0] = wholeText((xPair ? n.x : n.y) / 2);
    leave(p, 0);
  }
}

std::optional<FormRefusal> SBPillarForm::confirmChecks() {
  // Replays the box last entered in each pair, so text typed but not yet left still reaches the
  // record.
  for (int p = 0; p < 4; ++p) leave(p, pairs[static_cast<std::size_t>(p)].lastEntered);
  setFootHeight(footHeight);
  working.SBPillarEdit.Point[0].FlrHigh = working.SBPillarEdit.Point[1].FlrHigh = storeyHeight;
  // Blank boxes are valid in an area, where they mean differing values, so the checks below are
  // for a single column.
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.SBPillarEdit.Zatu)) return r;
  std::string text;
  if (!offsetBoxesValid(pairs[0], pairs[1]) || !offsetBoxesValid(pairs[2], pairs[3])) addRefusal(text, kOffsetRefused);
  if (!boxNumber(footHeight)) addRefusal(text, kFootHeightRefused);
  if (!text.empty()) return FormRefusal{text, true};
  return std::nullopt;
}

std::string SBPillarForm::tableHeight() const {
  const auto& floors = context().data.floors;
  const int f = context().floor;
  return f >= 0 && f < static_cast<int>(floors.size()) ? plainNumber(floors[static_cast<std::size_t>(f)].height)
                                                       : std::string();
}

void SBPillarForm::mergeFirst(const MemberRead& first) {
  sizes = first.sizes;
  firstAreaLevel(working.SBPillarEdit.Point[0].FlrHigh, tableHeight());
  for (int p = 0; p < 4; ++p) {
    const double s = sizeOfPair(p), d = s / 2 - offsetOf(working, p);
    // Size 600 at offset 50 gives the texts for 250 and 350, kept at twice the pair's number and
    // the place after it.
    merged_[static_cast<std::size_t>(p) * 2] = wholeText(d);
    merged_[static_cast<std::size_t>(p) * 2 + 1] = wholeText(s - d);
  }
}

void SBPillarForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  auto& w = working.SBPillarEdit;
  const auto& o = other.SBPillarEdit;
  mergeAreaLevel(w.Point[0].FlrHigh, o.Point[0].FlrHigh, tableHeight());
  if (platform::text::collationKey(w.PlegHigh) != platform::text::collationKey(o.PlegHigh)) w.PlegHigh.clear();
  // -1 marks a mixed value and is never compared again, so a later match cannot bring the first
  // value back.
  if (w.Point[0].SCopy >= 0 && w.Point[0].SCopy != o.Point[0].SCopy) w.Point[0].SCopy = -1;
  SpEditInf copy = other;
  for (int p = 0; p < 4; ++p) {
    const double s = p == kFootX || p == kHeadX ? r.sizes.x : r.sizes.y;
    const double d = s / 2 - offsetOf(copy, p);
    auto& a = merged_[static_cast<std::size_t>(p) * 2];
    auto& b = merged_[static_cast<std::size_t>(p) * 2 + 1];
    // A size of 600 at offset 0 gives 300 and 300, one of 800 at offset 100 gives 300 and 500: the
    // first text stays and the second is blanked for good.
    if (!a.empty() && a != wholeText(d)) a.clear();
    if (!b.empty() && b != wholeText(s - d)) b.clear();
  }
  if (std::fabs(r.sizes.x - sizes.x) > 1) sizes.x = 0;
  if (std::fabs(r.sizes.y - sizes.y) > 1) sizes.y = 0;
  mergeMiscTakeoff(w.Zatu, o.Zatu);
  mergeColumnTakeoff(w, o);
}

void SBPillarForm::mergeDone() {
  // The boxes are filled directly, because leave() would fill or empty partners and change the
  // offsets.
  for (int p = 0; p < 4; ++p)
    pairs[static_cast<std::size_t>(p)].box = {merged_[static_cast<std::size_t>(p) * 2],
                                              merged_[static_cast<std::size_t>(p) * 2 + 1]};
  footHeight = working.SBPillarEdit.PlegHigh;
  storeyHeight = working.SBPillarEdit.Point[0].FlrHigh;
}

bool SBPillarForm::lay(SpEditInf& member, int index) {
  const MemberRead& r = areaReads()[static_cast<std::size_t>(index)];
  // The member's own size is used unless the area has one section, whose size then replaces it.
  Sizes s = r.sizes;
  if (working.ListIdx >= 0) {
    member.ListIdx = working.ListIdx;
    member.SBPillarEdit.Sect = working.SBPillarEdit.Sect;
    if (const model::start::SectionEntry* e = entry()) s = columnSizes(*e);
  }
  auto& m = member.SBPillarEdit;
  const auto& w = working.SBPillarEdit;
  if (!w.PlegHigh.empty()) m.PlegHigh = w.PlegHigh;
  if (!w.Point[0].FlrHigh.empty()) m.Point[0].FlrHigh = w.Point[0].FlrHigh, m.Point[1].FlrHigh = w.Point[1].FlrHigh;
  if (w.Point[0].SCopy >= 0) m.Point[0].SCopy = w.Point[0].SCopy, m.Point[1].SCopy = w.Point[1].SCopy;
  for (int p = 0; p < 4; ++p) {
    const OffsetPair& pair = pairs[static_cast<std::size_t>(p)];
    const double size = p == kFootX || p == kHeadX ? s.x : s.y;
    const auto b0 = boxNumber(pair.box[0]), b1 = boxNumber(pair.box[1]);
    double& off = offsetOf(member, p);
    // The first box wins when both are filled. From the second alone the sign turns round: 350 in
    // a size of 600 gives 350 - 300 = 50, the same centre as 250 in the first.
    if (b0 && b1) off = size / 2 - *b0;
    else if (b0) off = size / 2 - *b0;
    else if (b1) off = *b1 - size / 2;
  }
  applyMiscTakeoff(m.Zatu, w.Zatu);
  applyColumnTakeoff(m, w, areaCount() == 1);
  return true;
}

bool SBPillarForm::roundSection() const {
  const model::start::SectionEntry* e = entry();
  return e && e->type == 2;
}

}  // namespace planeditor::properties
