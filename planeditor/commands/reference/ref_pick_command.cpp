/*
 * Runs the dialogue that the conversions of the reference drawing share, on two levels of state.
 * settingsMode_ tells whether a sample pick is pending or the settings are confirmed, and step_,
 * shared with the gathering loop, tells how far the pick itself has come. Confirmed conditions
 * become the mask and the filter of selectArea and toggleSelectAt. What is gathered lives in the
 * reference document's own selection, so convert must read it before endPick clears it.
 */
#include "planeditor/commands/reference/ref_pick_command.h"

#include <algorithm>
#include <unordered_set>

#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/member_fills.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
namespace pf = model::plan_files;
using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;


mr::PickConditions storedConditions(const pf::PickSetting& s) {
  mr::PickConditions c;
  c.use = s.ck;
  c.color = s.color;
  c.lineType = s.type;
  c.width = s.width + 1;  // position 0 is width "1"; -1 (a width the list lacks) gives 0
  c.layerPos = s.layer;
  c.layerName = s.layerName;
  return c;
}

// Width 5 is stored as position 4 and read back as 5. A width outside the list is stored as -1 and
// comes back as 0, that is, none.
void storeConditions(const mr::PickConditions& c, pf::PickSetting& s) {
  s.ck = c.use;
  s.color = c.color;
  s.type = static_cast<std::int16_t>(c.lineType);
  // The width's line in the list "1" to "20"; a typed width the list lacks has none.
  s.width = static_cast<std::int16_t>(c.width >= 1 && c.width <= mr::kPickWidthCount ? c.width - 1 : -1);
  s.layer = static_cast<std::int16_t>(c.layerPos);
  s.layerName = c.layerName;
}

RefPickCommand::RefPickCommand(CommandContext& c, const mr::PickKind& kind) : c_(c), kind_(kind) {}

// To be asked before refControl, which dereferences both pointers unchecked.
bool RefPickCommand::hasControl() const { return c_.reference && c_.reference->control; }

DrawingControl& RefPickCommand::refControl() { return *c_.reference->control; }

double RefPickCommand::pickTolerance() { return refControl().pickAperture(); }

void RefPickCommand::showConverting(bool on) {
  if (c_.reference && c_.reference->busy) c_.reference->busy(on);
}

// The old lock states are read in the initialiser list, before the body sets the locks, so a
// drawing that was already locked stays locked afterwards.
RefPickCommand::ConvertLock::ConvertLock(RefPickCommand& command)
    : c_(command), refLock_(command.refControl().drawLock()), planLock_(command.c_.plan.drawLock()) {
  c_.refControl().setDrawLock(true);
  c_.c_.plan.setDrawLock(true);
  c_.showConverting(true);
}

RefPickCommand::ConvertLock::~ConvertLock() {
  c_.refControl().setDrawLock(refLock_);
  c_.c_.plan.setDrawLock(planLock_);
  c_.showConverting(false);
}

// Called while a ConvertLock is alive: the plan is unlocked early for this redraw, and the lock's
// destructor still puts the earlier state back.
void RefPickCommand::refillPlan() {
  model::redrawSpFill(c_.editor);
  c_.plan.setDrawLock(false);
  c_.plan.redraw();
}

bool RefPickCommand::startSettings() {
  settingsMode_ = -1;
  // Leaves without endPick, which would do nothing without a control anyway.
  if (!hasControl()) return false;
  if (showSettingForm()) return true;
  endPick();
  return false;
}

bool RefPickCommand::showSettingForm() {
  mr::PickFrameForm frame = mr::newPickFrame(c_.editor, kind_);
  if (settingsMode_ == -1) {
    pf::PickSetting stored;
    if (pf::readPickSetting(c_.editor.dataFolder(), kind_.memberKind, kind_.lineKind, stored) &&
        storedUsable(stored)) {
      // whole tells loadExtras whether the frame took all the stored values, so a conversion can
      // make its own fields depend on that.
      const bool whole = mr::fillPickFrameStored(frame, storedConditions(stored));
      loadExtras(stored, whole);
    }
  } else if (settingsMode_ == 0) {
    mr::fillPickFrame(frame, conditions_);
  }
  const int result = showScreen(frame);
  // Read back whatever closed the screen, so that a sample pick changes the values just entered
  // and not older ones.
  conditions_ = mr::readPickFrame(frame);
  switch (result) {
    case kScreenRefSet: settingsMode_ = 0; return true;
    case kScreenOk: {
      settingsMode_ = 1;
      pf::PickSetting s;
      // s starts as a new record: the frame's fields go in first, then saveExtras adds the
      // conversion's own before the save.
      storeConditions(conditions_, s);
      saveExtras(s);
      pf::savePickSetting(c_.editor.dataFolder(), kind_.memberKind, kind_.lineKind, s);
      mr::applyPickMask(c_.editor, conditions_, kind_);
      c_.manager.setGuide2(kPickGuideStart);
      step_ = kFirstCorner;
      // Comes last, so the settings are already saved when a conversion that cannot start ends the
      // command.
      return prepareConvert();
    }
    default: settingsMode_ = 2; return false;
  }
}

bool RefPickCommand::pickRefAttr(double x, double y) {
  auto& r = ref();
  r.clearSelect();
  // Masks by kind only. The current conditions must not narrow the search, because the sample is
  // there to replace them.
  if (!mr::applyKindMask(c_.editor, kind_)) return false;
  r.maskedSelect({x, y, x, y}, pickTolerance(), false);
  const std::vector<ElementNo> found = r.selectElements();
  if (found.empty()) {
    if (kind_.missTold) c_.messages.informNotice(kPickNoSample);
    // A miss can also give true: with missReopens the screen opens again with the conditions
    // unchanged.
    return kind_.missReopens;
  }
  std::vector<ElementNo> candidates;
  for (const ElementNo no : found)
    if (!kind_.axisOnly || mr::axisDirection(*r.element(no))) candidates.push_back(no);
  r.clearSelect();
  refControl().redraw();
  if (candidates.empty()) return false;
  ElementNo chosen = candidates.front();
  if (candidates.size() > 1) {
    chosen = selectQuery(c_.manager, c_.editor.plan, r, PickMode::ReferenceElements, candidates);
    if (chosen == 0 || !r.exists(chosen)) return false;
  }
  // An unusable sample leaves the conditions alone but still returns true, so the screen opens
  // again.
  if (sampleUsable(chosen)) {
    conditions_ = mr::sampleConditions(r, chosen, conditions_, kind_.samplePivot);
    sampleTaken(chosen);
  }
  refControl().redraw();
  return true;
}

bool RefPickCommand::selectArea(Point a, Point b) {
  auto& r = ref();
  if (!applyMask()) {
    r.clearSelect();
    return false;
  }
  // The corners may come in any order: (5, 9) and (2, 3) give the box from (2, 3) to (5, 9).
  const Rect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  r.maskedSelect(box, pickTolerance(), false);
  const auto kept = keepArea(mr::pickCandidates(r, r.selectElements(), conditions_, kind_));
  // The raw hits sit in the same selection, so it is emptied and rebuilt from the elements that
  // passed the filters.
  r.clearSelect();
  for (const ElementNo no : kept) {
    r.addSelect(no);
    r.dispElement(no, kind_.areaHighlight, kind_.highlightLineType, mr::kPickHighlightWidth);
  }
  refControl().redraw();
  return true;
}

bool RefPickCommand::toggleSelectAt(Point p) {
  auto& r = ref();
  // The search below works in the document's selection, so the elements gathered so far are copied
  // out first and put back at the end.
  const std::vector<ElementNo> remembered = r.selectElements();
  ElementNo chosen = 0;
  if (applyMask()) {
    r.maskedSelect({p.x, p.y, p.x, p.y}, pickTolerance(), false);
    const auto candidates = keepSingle(mr::pickCandidates(r, r.selectElements(), conditions_, kind_));
    if (candidates.size() == 1) {
      chosen = candidates.front();
    } else if (candidates.size() > 1) {
      r.clearSelect();
      refControl().redraw();
      chosen = selectQuery(c_.manager, c_.editor.plan, r, PickMode::ReferenceElements, candidates);
      if (!r.exists(chosen)) chosen = 0;
    }
  }
  r.clearSelect();
  if (chosen) {
    r.addSelect(chosen);
    r.dispElement(chosen, kind_.singleHighlight, kind_.highlightLineType, mr::kPickHighlightWidth);
  }
  bool tookOut = false;
  // With 4 and 7 selected, picking 7 leaves 4, and picking 9 gives 4, 7 and 9. A pick that hits
  // nothing restores the old set.
  for (const ElementNo no : remembered) {
    if (no == chosen) {
      r.removeSelect(no);
      r.dispElement(no, -1, -1, -1);
      tookOut = true;
    } else {
      r.addSelect(no);
      r.dispElement(no, kind_.singleHighlight, kind_.highlightLineType, mr::kPickHighlightWidth);
    }
  }
  // Companions join only when the element was added; taking one out leaves its companions
  // selected.
  if (chosen && !tookOut)
    for (const ElementNo no : companionsOf(chosen)) {
      r.addSelect(no);
      r.dispElement(no, kind_.singleHighlight, kind_.highlightLineType, mr::kPickHighlightWidth);
    }
  refControl().redraw();
  return true;
}

void RefPickCommand::unhighlightSelection() {
  auto& r = ref();
  for (const ElementNo no : r.selectElements()) r.dispElement(no, -1, -1, -1);
}

// The looks are restored before the selection is cleared, since unhighlightSelection finds its
// elements there. The mask is dropped too, so later searches are not narrowed by it.
void RefPickCommand::endPick() {
  if (!hasControl()) return;
  unhighlightSelection();
  if (step_ == kSecondCorner) refControl().resetRubber();
  refControl().resetDrag();
  ref().clearSelect();
  ref().clearElementMask();
  step_ = kFirstCorner;
  c_.plan.redraw();
  refControl().redraw();
  c_.manager.setGuide2(kIdleGuide);
  c_.manager.setComName2("");
}

RefPickCommand::SampleStep RefPickCommand::sampleClick(short button, double x, double y) {
  if (button == 1) {
    if (!pickRefAttr(x, y)) return SampleStep::Stay;
    ref().clearSelect();
    if (showSettingForm()) return SampleStep::Stay;
    endPick();
    return SampleStep::End;
  }
  // PassOn lets the click fall through to the gathering loop although the sample is still pending.
  return kind_.rightPicksWhilePending ? SampleStep::PassOn : SampleStep::Stay;
}

bool RefPickCommand::applyMask() { return mr::applyPickMask(c_.editor, conditions_, kind_); }

bool RefPickCommand::onReferenceClick(short button, double x, double y) {
  if (settingsMode_ == 0) {
    const SampleStep s = sampleClick(button, x, y);
    if (s == SampleStep::Stay) return false;
    if (s == SampleStep::End) return true;
  }
  // Mode 0 gets this far only by PassOn; before the first showing and after a cancel, clicks are
  // ignored.
  if (settingsMode_ != 1 && settingsMode_ != 0) return false;
  // Any button but the left one is the right one here.
  return loop_.click(button == 1 ? 1 : 2, {x, y});
}

bool RefPickCommand::stepBack() {
  loop_.back();
  refControl().redraw();
  return true;
}

void RefPickCommand::showBox(Point corner) {
  first_ = corner;
  refControl().setFixedPoint(1, first_);
  refControl().setRubber(platform::cad::kRubberRect);
  c_.manager.setGuide2(kPickGuideSecond);
}

void RefPickCommand::hideBox() { refControl().resetRubber(); }

bool RefPickCommand::gatherBox(Point a, Point b) {
  selectArea(a, b);
  // Judged by the selection, not by selectArea's result: a missing layer clears the selection and
  // so counts as an empty box too.
  return !ref().selectElements().empty();
}

bool RefPickCommand::togglePick(Point at) {
  toggleSelectAt(at);
  // Also false when the pick took out the last selected element.
  return !ref().selectElements().empty();
}

bool RefPickCommand::confirmGathering() {
  convert();
  endPick();
  return true;
}

void RefPickCommand::restart() {
  refControl().resetRubber();
  step_ = kFirstCorner;
  c_.manager.setGuide2(kPickGuideFirst);
}

void RefPickCommand::gatheredGuide() { c_.manager.setGuide2(kPickGuideEdit); }

bool RefPickCommand::firstPicked(GatheringLoop&) {
  // A single pick gathers without a box to take off.
  step_ = kSelected;
  gatheredGuide();
  return false;
}

void RefPickCommand::boxMissed(GatheringLoop&) {
  refControl().resetRubber();
  if (kind_.emptyAreaInformed) c_.messages.informNotice(kPickNoArea);
  else c_.messages.warn(kPickNoArea);
  step_ = kFirstCorner;
  c_.manager.setGuide2(kPickGuideFirst);
}

// Drops the whole selection at once, not just the latest pick, and starts again at the first
// corner.
bool RefPickCommand::gatheredBack(GatheringLoop&) {
  unhighlightSelection();
  ref().clearSelect();
  step_ = kFirstCorner;
  c_.manager.setGuide2(kPickGuideFirst);
  return true;
}

}  // namespace planeditor::commands::reference
