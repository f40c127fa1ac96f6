/*
 * Edits a continuous footing, or an area of them merged into one working record, adding the level,
 * end types, connections and formwork to the LineForm steps. The level lives in two places: the
 * text box `level` and the pair Line.SL in the record. SetInitialSpart and mergeDone fill the box
 * from the record, and commitLevel goes the other way. In the merged record an empty text or -1
 * means that the footings differ, and lay then leaves each footing's own value.
 */
#include "planeditor/properties/area_footing_form.h"

#include <cmath>

#include "planeditor/properties/footing_form.h"
#include "platform/text/width.h"

namespace planeditor::properties {

using namespace model::member;

namespace {

// The third size: the combo shows it after the width.
constexpr std::size_t kThirdSize = 2;

bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return platform::text::asciiUpper(a) == platform::text::asciiUpper(b);
}

void readFormworkKinds(SpAreaFoundationInf& f) {
  for (std::size_t j = 0; j < 2; ++j) readNoFormwork(f.PModel[j]), readNoFormwork(f.ConPModel[j]);
}

}  // namespace

AreaFootingForm::AreaFootingForm(FormContext& c)
    : LineForm(c, kAreaFoundation, EmptyBox::KeepAll, -1),
      formwork(c.data.masters.lists[model::start::kFormList]) {
  // Counts only the sections of this floor, so the n-th of them names the n-th combo item; items_
  // must hold them in the same order. The bound keeps surplus sections from writing past the end.
  std::size_t i = 0;
  for (const auto& e : c.data.sections[static_cast<std::size_t>(sectionList_)]) {
    if (e.floorIdx != c.floor || i >= items_.size()) continue;
    items_[i++].text = e.kindCode + e.mark + " " + plainNumber(sizeOf(e, 0)) + "×" + plainNumber(sizeOf(e, kThirdSize));
  }
}

std::string AreaFootingForm::defaultLevel() const {
  const auto& floors = context().data.floors;
  const int f = context().floor;
  // A storey height of 3500 gives "-3500"; a floor outside the list gives "0".
  if (f < 0 || f >= static_cast<int>(floors.size())) return "0";
  return plainNumber(-floors[static_cast<std::size_t>(f)].height);
}

double AreaFootingForm::levelOf(const SpAreaFoundationInf& f) const {
  if (const auto v = boxNumber(f.Line.SL[0])) return *v;
  return boxNumber(defaultLevel()).value_or(0);
}

std::string AreaFootingForm::connectSize(const std::string& text) { return boxNumber(text) ? text : std::string(); }

bool AreaFootingForm::readMore(MemberRead& r) {
  if (r.edit.ListIdx == -999) {
    refuseWholeArea();
    return false;
  }
  // Neither the face nor the direction is stored with the footing. The face stays as the kind's
  // record was last written (the face last chosen); the direction, which only measures a length
  // this screen does not show, starts at 0.
  r.edit.AreaFndEdit.Line.Reverse = 0;
  return LineForm::readMore(r);
}

bool AreaFootingForm::SetInitialSpart() {
  if (!LineForm::SetInitialSpart()) return false;
  const std::string& stored = footing().Line.SL[0];
  // The default goes into the box only. The record takes it when confirmChecks commits the level,
  // so confirming a footing without a level stores one.
  level = boxNumber(stored) ? stored : defaultLevel();
  readFormworkKinds(footing());
  return true;
}

void AreaFootingForm::commitLevel() {
  auto& sl = footing().Line.SL;
  // A text that is no number empties both ends: confirmChecks then refuses it for a single
  // footing, while an area keeps each footing's own level.
  const std::string kept = boxNumber(level) ? level : std::string();
  sl = {kept, kept};
}

std::optional<FormRefusal> AreaFootingForm::confirmChecks() {
  commitLevel();
  if (areaMode()) return std::nullopt;
  if (auto r = completeMisc(footing().Zatu)) return r;
  if (footing().Line.SL[0].empty()) return FormRefusal{kFootingLevelRefused, true};
  applyOffsets();
  return std::nullopt;
}

void AreaFootingForm::mergeFirst(const MemberRead& first) {
  LineForm::mergeFirst(first);
  auto& sl = footing().Line.SL;
  // Spells out a missing level before the comparisons, because from here on an empty one means
  // that the footings differ.
  if (!boxNumber(sl[0])) sl = {defaultLevel(), defaultLevel()};
}

void AreaFootingForm::mergeMore(const SpEditInf& other, const MemberRead& r) {
  LineForm::mergeMore(other, r);
  auto& w = working.AreaFndEdit;
  const auto& o = other.AreaFndEdit;
  // Levels up to 1 apart count as equal: -1500 and -1501 keep the first text, -1500 and -1502
  // empty both ends. Once emptied the level stays so, since levelOf would read it as the default.
  if (!w.Line.SL[0].empty() && std::fabs(levelOf(w) - levelOf(o)) > 1) w.Line.SL = {"", ""};
  for (std::size_t j = 0; j < 2; ++j) {
    if (w.EndSpType[j] >= 0 && w.EndSpType[j] != o.EndSpType[j]) w.EndSpType[j] = -1;
    if (!sameIgnoringCase(w.ConnectMark[j], o.ConnectMark[j])) w.ConnectMark[j].clear();
    if (!sameIgnoringCase(w.ConnectSize[j], o.ConnectSize[j])) w.ConnectSize[j].clear();
    if (w.PModel[j] != o.PModel[j]) w.PModel[j] = -1;
    if (w.ConPModel[j] != o.ConPModel[j]) w.ConPModel[j] = -1;
    if (w.ConKubun[j] != o.ConKubun[j]) w.ConKubun[j].clear();
  }
  mergeTotals(w, o);
}

void AreaFootingForm::mergeDone() {
  LineForm::mergeDone();
  level = footing().Line.SL[0];
  readFormworkKinds(footing());
}

bool AreaFootingForm::lay(SpEditInf& member, int index) {
  if (!LineForm::lay(member, index)) return false;
  auto& m = member.AreaFndEdit;
  const auto& w = working.AreaFndEdit;
  if (!w.Line.SL[0].empty()) m.Line.SL[0] = w.Line.SL[0];
  // The second end follows the first even when the area's level was left mixed.
  m.Line.SL[1] = m.Line.SL[0];
  // With one footing there is nothing to differ from, so an empty ConKubun is an edit and is
  // written.
  const bool alone = areaCount() == 1;
  for (std::size_t j = 0; j < 2; ++j) {
    if (w.EndSpType[j] >= 0) m.EndSpType[j] = w.EndSpType[j];
    if (w.PModel[j] >= 0) m.PModel[j] = w.PModel[j];
    if (w.ConPModel[j] >= 0) m.ConPModel[j] = w.ConPModel[j];
    if (!w.ConnectMark[j].empty()) m.ConnectMark[j] = w.ConnectMark[j];
    if (!w.ConnectSize[j].empty()) m.ConnectSize[j] = w.ConnectSize[j];
    if (alone || !w.ConKubun[j].empty()) m.ConKubun[j] = w.ConKubun[j];
  }
  applyTotals(m, w, alone);
  return true;
}

}  // namespace planeditor::properties
