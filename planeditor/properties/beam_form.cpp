/*
 * Moves a beam's end levels, end types and haunches between the record and the screen, for one
 * beam or for an area merged into one record. The levels exist as box texts in `levels` and as
 * stored texts in Line.SL, and leaveLevel carries the first into the second. An empty stored level
 * means 0 in a beam but a difference in a merged record, so the two modes treat it differently.
 * The wider settings join through mergeBeamSettings and applyBeamSettings.
 */
#include "planeditor/properties/beam_form.h"

#include <cmath>

#include "planeditor/properties/beam_settings.h"
#include "planeditor/properties/formwork_items.h"
#include "planeditor/properties/misc_takeoff.h"
#include "platform/cad/geom.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;
using platform::cad::Element;
using platform::cad::ElementType;

namespace {

bool sameBeamText(const std::string& a, const std::string& b) {
  return platform::text::collationKey(a) == platform::text::collationKey(b);
}

// A choice differing between beams becomes -1 (none); a negative one stays.
void mergeBeamChoice(I2& merged, I2 other) {
  if (merged >= 0 && merged != other) merged = -1;
}
void mergeLevelText(std::string& merged, const std::string& other) {
  // An empty merged text is a difference already found, so a later beam cannot fill it again.
  if (!merged.empty() && !sameBeamText(merged, other)) merged.clear();
}
void applyBeamChoice(I2& member, I2 edited) {
  if (edited >= 0) member = edited;
}
void applyEdited(std::string& member, const std::string& edited) {
  if (!edited.empty()) member = edited;
}

// A haunch's choices and texts, walked alike by the area merge and the apply.
template <class Choice, class Text>
void eachHaunchValue(SpHaunchInf& to, const SpHaunchInf& from, Choice choice, Text text) {
  choice(to.HncVType, from.HncVType);
  choice(to.HncHType, from.HncHType);
  for (auto field : {&SpHaunchInf::HncV, &SpHaunchInf::HncVLen, &SpHaunchInf::HncH, &SpHaunchInf::HncHLen,
                     &SpHaunchInf::Bsbm})
    text(to.*field, from.*field);
}

std::string levelShown(const std::string& stored) { return stored.empty() ? "0" : stored; }

}  // namespace

std::optional<std::string> beamLevel(const std::string& text, bool areaMode) {
  const auto v = boxNumber(text);
  if (!v) return std::nullopt;
  // A "0.4" rounds to 0 and is stored empty for a single beam. An area keeps the text, since an
  // empty level there would leave every beam its own.
  if (roundHalfEven(*v) == 0 && !areaMode) return std::string();
  return text;
}

BeamForm::BeamForm(FormContext& c) : LineForm(c, kBeam, EmptyBox::KeepAll, 1) {}

bool BeamForm::SetInitialSpart() {
  if (!LineForm::SetInitialSpart()) return false;
  const auto& sl = working.BeamEdit.Line.SL;
  levels = {levelShown(sl[0]), levelShown(sl[1])};
  for (auto& k : working.BeamEdit.PModel) readNoFormwork(k);
  return true;
}

void BeamForm::setLevel(int index, const std::string& text) {
  levels[index == 0 ? 0 : 1] = text;
  if (index == 0 && !posting()) levels[1] = text;
}

void BeamForm::leaveLevel(int index) {
  // Leaving the first box commits the second too, because setLevel may have copied the text there.
  for (int i = index == 0 ? 0 : 1; i < 2; ++i) {
    auto& stored = working.BeamEdit.Line.SL[static_cast<std::size_t>(i)];
    auto& box = levels[static_cast<std::size_t>(i)];
    // Cleared first, so a box without a number leaves no old level in the record.
    stored.clear();
    if (const auto v = beamLevel(box, areaMode())) stored = *v;
    else box.clear();
  }
}

std::optional<FormRefusal> BeamForm::confirmChecks() {
  // Commits both boxes before anything is checked, so a level typed but not yet left is included.
  leaveLevel(0);
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.BeamEdit.Zatu)) return r;
  std::string text;
  refuseOffsets(text);
  if (!text.empty()) return FormRefusal{text, true};
  applyOffsets();
  return std::nullopt;
}

void BeamForm::mergeFirst(const MemberRead& first) {
  // assign(1, '0'), not = "0": GCC 12 warns falsely of an overlapping copy there (-Wrestrict).
  for (auto& sl : working.BeamEdit.Line.SL)
    if (sl.empty()) sl.assign(1, '0');
  LineForm::mergeFirst(first);
}

void BeamForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  LineForm::mergeMore(other, r);
  auto& w = working.BeamEdit;
  const auto& o = other.BeamEdit;
  for (std::size_t i = 0; i < 2; ++i) {
    mergeBeamChoice(w.EndSpType[i], o.EndSpType[i]);
    // The other beam's empty level is read as 0 as well: "0" against an empty one stays "0", "100"
    // against it empties.
    mergeLevelText(w.Line.SL[i], o.Line.SL[i].empty() ? std::string("0") : o.Line.SL[i]);
    eachHaunchValue(w.Haunch[i], o.Haunch[i], mergeBeamChoice, mergeLevelText);
  }
  mergeBeamSettings(w, o);
  mergeTotals(w, o);
}

void BeamForm::mergeDone() {
  LineForm::mergeDone();
  // Copied without levelShown: an empty level here means that the beams differ, and showing "0"
  // would later lay 0 over all of them.
  levels = {working.BeamEdit.Line.SL[0], working.BeamEdit.Line.SL[1]};
  for (auto& k : working.BeamEdit.PModel) readNoFormwork(k);
}

bool BeamForm::lay(SpEditInf& member, int index) {
  if (!LineForm::lay(member, index)) return false;
  auto& m = member.BeamEdit;
  const auto& w = working.BeamEdit;
  for (std::size_t i = 0; i < 2; ++i) {
    // A level of 0 typed for the area arrives as "0", not empty, and so does reach each beam.
    applyEdited(m.Line.SL[i], w.Line.SL[i]);
    applyBeamChoice(m.EndSpType[i], w.EndSpType[i]);
    eachHaunchValue(m.Haunch[i], w.Haunch[i], applyBeamChoice, applyEdited);
  }
  applyBeamSettings(m, w, areaCount() == 1);
  applyTotals(m, w, areaCount() == 1);
  return true;
}

}  // namespace planeditor::properties
