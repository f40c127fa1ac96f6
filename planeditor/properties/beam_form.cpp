#include "planeditor/properties/beam_form.h"

#include <cmath>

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
  if (!merged.empty() && !sameBeamText(merged, other)) merged.clear();
}
void applyBeamChoice(I2& member, I2 edited) {
  if (edited >= 0) member = edited;
}
void applyEdited(std::string& member, const std::string& edited) {
  if (!edited.empty()) member = edited;
}

std::string levelShown(const std::string& stored) { return stored.empty() ? "0" : stored; }

}  // namespace

std::optional<double> measuredBeamWidth(const platform::cad::Document& d, const std::string& group) {
  std::optional<double> firstArc;
  for (const auto no : d.groupElements(group)) {
    const Element* e = d.element(no);
    if (!e) continue;
    if (e->type == ElementType::Polygon) {
      if (e->points.size() != 5) return std::nullopt;
      return platform::cad::geom::dist(e->points[0], e->points[1]);
    }
    if (e->type == ElementType::Arc) {
      if (!firstArc) firstArc = e->radius;
      else return std::fabs(*firstArc - e->radius);
    }
  }
  return std::nullopt;
}

std::optional<std::string> beamLevel(const std::string& text, bool areaMode) {
  const auto v = boxNumber(text);
  if (!v) return std::nullopt;
  if (roundHalfEven(*v) == 0 && !areaMode) return std::string();
  return text;
}

BeamForm::BeamForm(FormContext& c) : PropertyForm(c, kBeam, {kBeam}) {
  // The beam's items show both sizes: "G1 300×600".
  const auto& entries = c.data.sections[static_cast<std::size_t>(sectionList_)];
  std::size_t i = 0;
  for (const auto& e : entries) {
    if (e.floorIdx != c.floor || i >= items_.size()) continue;
    items_[i++].text = e.kindCode + e.mark + " " + plainNumber(sizeOf(e, 0)) + "×" + plainNumber(sizeOf(e, 1));
  }
}

bool BeamForm::readMore(MemberRead& r) {
  if (r.edit.ListIdx == -999) {
    const auto w = measuredBeamWidth(context().drawing, r.edit.GroupName);
    if (!w) return false;
    r.sizes.x = *w;
    undecided_ = true;
    addUndefinedItem();
    return true;
  }
  const model::SectionEntry* e = sectionEntry(context().data, kBeam, r.edit.ListIdx);
  if (!e) return false;
  r.sizes.x = sizeOf(*e, 0);
  return true;
}

void BeamForm::chosenMore(int) {
  if (const model::SectionEntry* e = entry()) width = sizeOf(*e, 0);
}

std::optional<std::string> BeamForm::pick(int item) {
  if (undecided_ && item == undefinedItem) {
    if (item != chosen()) return std::string(kUndefinedChosen);
    return std::nullopt;
  }
  choose(item);
  return std::nullopt;
}

bool BeamForm::SetInitialSpart() {
  width = read().sizes.x;
  if (initial.ListIdx == -999) {
    working = initial;
    setChosen(undefinedItem);
  } else if (!PropertyForm::SetInitialSpart()) {
    return false;
  }
  auto& line = working.BeamEdit.Line;
  const auto f = ToFaceOffsets(context().drawing, line, width);
  if (!f) return false;
  offsets = {wholeText(f->value[0]), wholeText(f->value[1])};
  length = f->length;
  if (line.OffDirect != 0 && line.OffDirect != 1) line.OffDirect = 0;
  levels = {levelShown(line.SL[0]), levelShown(line.SL[1])};
  return true;
}

void BeamForm::setOffset(int index, const std::string& text) {
  offsets[index == 0 ? 0 : 1] = text;
  if (index == 0 && !posting_) offsets[1] = text;
}

void BeamForm::setLevel(int index, const std::string& text) {
  levels[index == 0 ? 0 : 1] = text;
  if (index == 0 && !posting_) levels[1] = text;
}

void BeamForm::leaveLevel(int index) {
  for (int i = index == 0 ? 0 : 1; i < 2; ++i) {
    auto& stored = working.BeamEdit.Line.SL[static_cast<std::size_t>(i)];
    auto& box = levels[static_cast<std::size_t>(i)];
    stored.clear();
    if (const auto v = beamLevel(box, areaMode())) stored = *v;
    else box.clear();
  }
}

std::optional<FormRefusal> BeamForm::confirmChecks() {
  leaveLevel(0);
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(working.BeamEdit.Zatu)) return r;
  std::string text;
  if (undecided_ && chosen() == undefinedItem) addRefusal(text, kUndefinedKept);
  if (offsets[0].empty() || offsets[1].empty()) addRefusal(text, kOffsetRefused);
  if (!text.empty()) return FormRefusal{text, true};
  // A box holding no number keeps the ends where they are.
  FromFaceOffsets(context().drawing, working.BeamEdit.Line, width, offsets, EmptyBox::KeepAll);
  return std::nullopt;
}

void BeamForm::mergeFirst(const MemberRead& first) {
  width = first.sizes.x;
  auto& line = working.BeamEdit.Line;
  for (auto& sl : line.SL)
    if (sl.empty()) sl = "0";
  offsets = {"", ""};
  if (const auto f = ToFaceOffsets(context().drawing, line, width)) {
    offsets = {wholeText(f->value[0]), wholeText(f->value[1])};
    length = f->length;
  }
}

void BeamForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  auto& w = working.BeamEdit;
  const auto& o = other.BeamEdit;
  if (const auto f = ToFaceOffsets(context().drawing, o.Line, r.sizes.x))
    for (std::size_t i = 0; i < 2; ++i) {
      const auto v = boxNumber(offsets[i]);
      if (v && std::fabs(*v - f->value[i]) > 1) offsets[i].clear();
    }
  mergeBeamChoice(w.Line.OffDirect, o.Line.OffDirect);
  for (std::size_t i = 0; i < 2; ++i) {
    mergeBeamChoice(w.EndSpType[i], o.EndSpType[i]);
    mergeLevelText(w.Line.SL[i], o.Line.SL[i].empty() ? std::string("0") : o.Line.SL[i]);
    auto& h = w.Haunch[i];
    const auto& oh = o.Haunch[i];
    mergeBeamChoice(h.HncVType, oh.HncVType);
    mergeBeamChoice(h.HncHType, oh.HncHType);
    mergeLevelText(h.HncV, oh.HncV);
    mergeLevelText(h.HncVLen, oh.HncVLen);
    mergeLevelText(h.HncH, oh.HncH);
    mergeLevelText(h.HncHLen, oh.HncHLen);
    mergeLevelText(h.Bsbm, oh.Bsbm);
  }
  if (w.SumKai != o.SumKai) w.SumKai.clear();
  if (w.Kubun != o.Kubun) w.Kubun.clear();
  mergeMiscTakeoff(w.Zatu, o.Zatu);
}

void BeamForm::mergeDone() {
  if (working.ListIdx == -999) setChosen(undefinedItem);
  else if (const model::SectionEntry* e = entry()) width = sizeOf(*e, 0);
  levels = {working.BeamEdit.Line.SL[0], working.BeamEdit.Line.SL[1]};
}

bool BeamForm::lay(SpEditInf& member, int index) {
  posting_ = true;
  const MemberRead& r = areaReads()[static_cast<std::size_t>(index)];
  auto& m = member.BeamEdit;
  const auto& w = working.BeamEdit;
  const auto own = ToFaceOffsets(context().drawing, m.Line, r.sizes.x);
  double t = r.sizes.x;
  if (working.ListIdx >= 0) {
    member.ListIdx = working.ListIdx;
    m.Sect = w.Sect;
    t = width;
  }
  applyBeamChoice(m.Line.OffDirect, w.Line.OffDirect);
  // An empty box keeps this beam's own face; a beam whose offsets cannot be worked out keeps
  // both ends as they were.
  std::array<std::string, 2> boxes = offsets;
  for (std::size_t i = 0; i < 2; ++i)
    if (boxes[i].empty() && own) boxes[i] = wholeText(own->value[i]);
  FromFaceOffsets(context().drawing, m.Line, t, boxes, EmptyBox::KeepAll);
  for (std::size_t i = 0; i < 2; ++i) {
    applyEdited(m.Line.SL[i], w.Line.SL[i]);
    applyBeamChoice(m.EndSpType[i], w.EndSpType[i]);
    auto& h = m.Haunch[i];
    const auto& wh = w.Haunch[i];
    applyBeamChoice(h.HncVType, wh.HncVType);
    applyBeamChoice(h.HncHType, wh.HncHType);
    applyEdited(h.HncV, wh.HncV);
    applyEdited(h.HncVLen, wh.HncVLen);
    applyEdited(h.HncH, wh.HncH);
    applyEdited(h.HncHLen, wh.HncHLen);
    applyEdited(h.Bsbm, wh.Bsbm);
  }
  const bool one = areaCount() == 1;
  if (one || !w.SumKai.empty()) m.SumKai = w.SumKai;
  if (one || !w.Kubun.empty()) m.Kubun = w.Kubun;
  applyMiscTakeoff(m.Zatu, w.Zatu);
  return true;
}

}  // namespace planeditor::properties
