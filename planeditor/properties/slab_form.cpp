/*
 * Carries slab values between member records and the screen: setUp corrects what the form cannot
 * offer, the setters store choices, mergeMore folds in the other members of an area, and lay
 * writes the outcome into each member. A field must appear in both mergeMore and lay, with the
 * helpers that belong together, or an area would merge it without applying it. Fields used by
 * floor slabs alone stay behind floorSlab() in setUp, mergeMore and lay.
 */
#include "planeditor/properties/slab_form.h"

#include "planeditor/properties/line_form.h"
#include "planeditor/properties/area_rules.h"

namespace planeditor::properties {

using namespace model::member;

namespace {

// An index outside 0 to count - 1 becomes 0, so a list with nothing selected (-1) stores the first
// option.
I2 optionOrFirst(int i, int count) { return static_cast<I2>(i >= 0 && i < count ? i : 0); }

}  // namespace

bool slopeAllowed(const SpFloorInf& f) {
  if (f.SlabType == 0 || f.SlabType == 1) return true;
  // The count field and the actual vector must both say three, so the loop below never judges a
  // partly filled outline.
  if (f.SlabType != 2 || f.VtxCount != 3 || f.Vertex.size() != 3) return false;
  int oblique = 0;
  for (const SpFlrVertex& v : f.Vertex) {
    if (v.VtxKind == kAuxAlongY || v.VtxKind == kAuxAlongX) return false;
    if (v.VtxKind == kAuxTwoPoint) ++oblique;
  }
  // Two oblique sides would leave at most one axis-parallel edge, which is no right triangle with
  // its legs on the axes.
  return oblique <= 1;
}

SlabForm::SlabForm(FormContext& c, int kind)
    : PropertyForm(c, kind, {kind}), formwork(c.data.masters.lists[model::start::kFormList], true) {
  std::size_t i = 0;
  // Pairs the nth entry of this floor with items_[n], so items_ must hold the floor's entries in
  // the same order; entries beyond its end are skipped.
  for (const auto& e : c.data.sections[static_cast<std::size_t>(sectionList_)]) {
    if (e.floorIdx != c.floor || i >= items_.size()) continue;
    items_[i++].text = e.kindCode + e.mark + " " + plainNumber(sizeOf(e, 0));
  }
}

bool SlabForm::setUp() {
  SpFloorInf& s = slab();
  if (floorSlab()) {
    slopeAllowed_ = slopeAllowed(s);
    // Set in initial too, so the forced value does not itself make working differ from initial.
    if (!slopeAllowed_) s.FlrTyp = initial.FloorEdit.FlrTyp = 0;
  }
  if (s.Fix.Precedence != 0 && s.Fix.Precedence != 1) s.Fix.Precedence = initial.FloorEdit.Fix.Precedence = 0;
  for (auto& k : s.PModel) readNoFormwork(k);
  return true;
}

void SlabForm::setFloorType(int i) { slab().FlrTyp = optionOrFirst(i, 2); }
void SlabForm::setPutType(int i) { slab().PutType = optionOrFirst(i, 2); }
// The limit depends on the slab kind: index 2 is kept on a floor slab and becomes 0 on a footing
// slab.
void SlabForm::setWallConnect(int i) { slab().ConWl = optionOrFirst(i, wallConnects()); }

void SlabForm::takeSlope(int frame, const std::array<std::string, 2>& levels) {
  slab().SlopeFrm = static_cast<I2>(frame);
  slab().SlopeSL[0] = levels[0];
  slab().SlopeSL[1] = levels[1];
}

std::optional<FormRefusal> SlabForm::confirmChecks() {
  if (areaMode()) return std::nullopt;
  return completeMisc(slab().Zatu);
}

void SlabForm::mergeMore(const SpEditInf& other, const MemberRead&) {
  SpFloorInf& w = slab();
  const SpFloorInf& o = other.FloorEdit;
  area::mergeKeyed(w.SL, o.SL);
  if (floorSlab()) area::mergeChoice(w.FlrTyp, o.FlrTyp);
  area::mergeChoice(w.PutType, o.PutType);
  area::mergeChoice(w.ConWl, o.ConWl);
  area::mergeChoice(w.Fix.Precedence, o.Fix.Precedence);
  for (std::size_t i = 0; i < 4; ++i) {
    area::mergeChoice(w.Fix.FixTyp[i], o.Fix.FixTyp[i]);
    area::mergeChoice(w.Fix.FixSp[i], o.Fix.FixSp[i]);
    area::mergeKeyed(w.Fix.FixInf[i], o.Fix.FixInf[i]);
    if (floorSlab()) {
      // Once emptied by a difference the text stays empty: with "100", "150", "100" the second
      // member clears it and the third cannot restore it.
      if (w.Kousyo[i] != o.Kousyo[i]) w.Kousyo[i].clear();
      if (w.PCDekki[i] != o.PCDekki[i]) w.PCDekki[i].clear();
    }
  }
  for (std::size_t i = 0; i < 3; ++i) area::mergeChoice(w.PModel[i], o.PModel[i]);
  // -1 marks disagreement and survives later members, whatever they hold.
  if (w.LineRev != o.LineRev) w.LineRev = -1;
  mergeTotals(w, o);
}

void SlabForm::mergeDone() {
  for (auto& k : slab().PModel) readNoFormwork(k);
}

bool SlabForm::lay(SpEditInf& member, int index) {
  // The base goes first; if it refuses, none of the slab fields below are written.
  if (!PropertyForm::lay(member, index)) return false;
  SpFloorInf& m = member.FloorEdit;
  const SpFloorInf& w = working.FloorEdit;
  const bool alone = areaCount() == 1;
  area::applyText(m.SL, w.SL);
  if (floorSlab()) area::applyChoice(m.FlrTyp, w.FlrTyp);
  area::applyChoice(m.PutType, w.PutType);
  area::applyChoice(m.ConWl, w.ConWl);
  area::applyChoice(m.Fix.Precedence, w.Fix.Precedence);
  area::applyChoice(m.LineRev, w.LineRev);
  for (std::size_t i = 0; i < 4; ++i) {
    area::applyChoice(m.Fix.FixTyp[i], w.Fix.FixTyp[i]);
    area::applyChoice(m.Fix.FixSp[i], w.Fix.FixSp[i]);
    area::applyText(m.Fix.FixInf[i], w.Fix.FixInf[i]);
    if (floorSlab()) {
      area::applyText(m.Kousyo[i], w.Kousyo[i]);
      area::applyText(m.PCDekki[i], w.PCDekki[i]);
    }
  }
  for (std::size_t i = 0; i < 3; ++i) area::applyChoice(m.PModel[i], w.PModel[i]);
  // 集計階 of a lone slab is applied even emptied; 躯体区分 so only on a footing slab.
  if (alone || !w.SumKai.empty()) m.SumKai = w.SumKai;
  if ((alone && !floorSlab()) || !w.Kubun.empty()) m.Kubun = w.Kubun;
  applyMiscTakeoff(m.Zatu, w.Zatu);
  return true;
}

}  // namespace planeditor::properties
