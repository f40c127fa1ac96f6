/*
 * Turns shapes picked two by two in the reference drawing into members, steered by a record of
 * rules instead of the base's single conditions. The settings round fills record_; confirming it
 * derives tables_ and settings_, which the picks and the conversion then depend on. While a sample
 * pick is pending, left clicks go in turn to pickFirstShape and pickSecondShape, which teach
 * record_, and another button opens the screen again with what was learned. The closing right
 * click hands the reference drawing's selection to convertPairs, reports, and ends the pick.
 */
#include "planeditor/commands/reference/pair_pick_commands.h"

#include <algorithm>
#include <optional>

#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/pair_outlines.h"
#include "planeditor/model/reference/pair_pick.h"
#include "planeditor/model/plan_files/pair_pick_store.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
namespace mm = model::member;
namespace pf = model::plan_files;
using platform::cad::ElementNo;

// kind, pair and texts are kept as references, so a derived command must pass rows that outlive
// it, such as namespace constants.
PairPickCommand::PairPickCommand(CommandContext& c, const mr::PickKind& kind, const mr::PairKind& pair,
                               const mr::PairPickTexts& texts, const char* title)
    : RefPickCommand(c, kind), pair_(pair), texts_(texts) {
  c.manager.setComName2(title);
  // The rules are lists of the record; the base's single-value conditions take no part.
  conditions_.use = {0, 0, 0, 0};
}

bool PairPickCommand::execute() {
  c_.manager.setGuide2(kPickGuideSettings);
  // Grid lines in one direction are enough; only a plan with none in either direction is turned
  // away.
  const auto& grid = model::grid::planGrid(c_.editor).model;
  if (grid.x.empty() && grid.y.empty()) {
    c_.messages.warn(kNoGridLines);
    endPick();
    return true;
  }
  return !startSettings();
}

// The form starts with new values. Mode -1 tries the stored file over them, mode 0 refills it from
// record_ with what the samples taught.
bool PairPickCommand::showSettingForm() {
  mr::PairPickForm form = mr::newPairPickForm(c_.editor, pair_.memberKind);
  if (settingsMode_ == 0) {
    if (!mr::formFromRecord(form, record_)) c_.messages.warn(mr::kReadFailed);
    c_.manager.setGuide2(kPickGuideSettings);
  } else if (settingsMode_ == -1) {
    pf::PickSetting stored;
    mr::PairPickRecord r;
    // A damaged or incomplete file leaves the screen's defaults.
    if (pf::readPickSetting(c_.editor.dataFolder(), pair_.memberKind, 0, stored) && pf::recordFromStored(stored, r)) {
      // Filled on a copy, so a record that is refused part way cannot leave the form half changed.
      mr::PairPickForm filled = form;
      if (mr::formFromRecord(filled, r)) form = std::move(filled);
    }
  }
  const int result = show(form);
  // Read back before the result is looked at: the samples then add to what the user had already
  // entered, and the next showing starts from it.
  record_ = mr::recordFromForm(c_.editor, form);
  switch (result) {
    case kScreenRefSet:
      clearSamples();
      settingsMode_ = 0;
      c_.messages.informNotice(kPairSampleInfo);
      c_.manager.setGuide2(kPairSampleGuide);
      return true;
    case kScreenOk: {
      settingsMode_ = 1;
      pf::PickSetting s;
      // A failed save is only told; the conversion goes on with record_ in memory.
      if (!pf::storedFromRecord(record_, s) ||
          !pf::savePickSetting(c_.editor.dataFolder(), pair_.memberKind, 0, s))
        c_.messages.warn(mr::kHoldFailed);
      // Without tables the round gives false and the caller ends the command, although the screen
      // was confirmed.
      tables_ = mr::prepareConvert(c_.editor, pair_.memberKind);
      if (!tables_) return false;
      // Must be derived before the first pick, because keepArea and keepSingle both filter by
      // settings_.
      settings_ = mr::pairSettingsOf(record_);
      applyMask();
      c_.manager.setGuide2(kPickGuideStart);
      step_ = kFirstCorner;
      return true;
    }
    default: settingsMode_ = 2; return false;
  }
}

bool PairPickCommand::applyMask() { return mr::applyPairMask(c_.editor, record_); }

// The layer rules thin the set first, then filterCandidates judges what is left as a whole, unlike
// keepSingle, which tests each element alone.
std::vector<ElementNo> PairPickCommand::keepArea(std::vector<ElementNo> kept) {
  return mr::filterCandidates(ref(), mr::layerRuleKeeps(ref(), record_, kept), settings_);
}

std::vector<ElementNo> PairPickCommand::keepSingle(std::vector<ElementNo> found) {
  std::vector<ElementNo> out;
  for (const ElementNo no : mr::layerRuleKeeps(ref(), record_, found))
    if (const auto* e = ref().element(no); e && mr::pairPickAccepts(*e, settings_)) out.push_back(no);
  return out;
}

RefPickCommand::SampleStep PairPickCommand::sampleClick(short button, double x, double y) {
  auto& r = ref();
  if (button != 1) {
    clearSamples();
    refControl().redraw();
    if (showSettingForm()) return SampleStep::Stay;
    endPick();
    return SampleStep::End;
  }
  // shape_ goes 0, 1, 0: a taken first shape gives 1, a taken second gives 0. A miss leaves it
  // unchanged, so after a missed second shape only the second is asked for again.
  const bool taken = shape_ == 0 ? pickFirstShape(x, y) : pickSecondShape(x, y);
  r.clearSelect();
  if (shape_ == 0) shape_ = taken ? 1 : 0;
  else shape_ = taken ? 0 : 1;
  return SampleStep::Stay;
}

// The lock covers the whole run, yet refillPlan unlocks the plan before report, so the messages
// stand over the redrawn plan. The selection itself stays until endPick clears it.
void PairPickCommand::convert() {
  const ConvertLock lock(*this);
  const std::vector<ElementNo> picked = ref().selectElements();
  unhighlightSelection();
  if (!tables_ || picked.empty()) return;
  const mr::PairRun run = mr::convertPairs(c_.editor, pair_, picked, *tables_, settings_);
  refillPlan();
  report(run);
}

bool PairPickCommand::confirmGathering() {
  if (ref().selectElements().empty()) return false;
  convert();
  endPick();
  return true;
}

void PairPickCommand::report(const mr::PairRun& run) {
  if (run.tooFew) {
    c_.messages.warn(kPairTooFew);
    c_.messages.warn(kPairRunFailed);
    return;
  }
  if (run.failedPlaces(pair_) > 0) c_.messages.informNotice(kPairFailedPlaces);
}

void PairPickCommand::endPick() {
  clearSamples();
  tables_.reset();
  RefPickCommand::endPick();
}

// Samples are not part of the selection, so the base's endPick would not restore their look.
// Without a control only the state is emptied.
void PairPickCommand::clearSamples() {
  if (hasControl()) {
    for (const ElementNo no : samples_)
      if (ref().exists(no)) ref().dispElement(no, -1, -1, -1);
    if (firstShape_ && ref().exists(firstShape_)) ref().dispElement(firstShape_, -1, -1, -1);
  }
  samples_.clear();
  firstShape_ = 0;
  shape_ = 0;
}

// Gives 0 for no candidate or an abandoned query; the user is asked only when two or more remain.
ElementNo PairPickCommand::chooseOne(const std::vector<ElementNo>& candidates) {
  if (candidates.empty()) return 0;
  if (candidates.size() == 1) return candidates.front();
  ref().clearSelect();
  refControl().redraw();
  const ElementNo chosen = selectQuery(c_.manager, c_.editor.plan, ref(), PickMode::ReferenceElements, candidates);
  return ref().exists(chosen) ? chosen : 0;
}

// No rule of record_ narrows this search, since the samples are what the rules are learned from.
bool PairPickCommand::pickFirstShape(double x, double y) {
  auto& r = ref();
  if (!mr::applyKindMask(c_.editor, mr::kBeamPick)) return false;
  r.maskedSelect({x, y, x, y}, pickTolerance(), false);
  const ElementNo chosen = chooseOne(r.selectElements());
  if (chosen == 0) return false;
  firstShape_ = chosen;
  r.dispElement(chosen, kSampleColour, 0, kSampleWidth);
  refControl().redraw();
  return true;
}

bool PairPickCommand::pickSecondShape(double x, double y) {
  auto& r = ref();
  const auto* first = r.element(firstShape_);
  if (!first) return false;
  // The second shape must have the type of the first: after a line, only lines can be hit.
  const mr::PickKind only{{static_cast<int>(first->type)}, false, pair_.memberKind};
  if (!mr::applyKindMask(c_.editor, only)) return false;
  r.maskedSelect({x, y, x, y}, pickTolerance(), false);
  const auto candidates = mr::sampleSecondCandidates(r, firstShape_, r.selectElements());
  if (candidates.empty()) {
    refControl().redraw();
    return false;
  }
  const ElementNo second = chooseOne(candidates);
  if (second == 0 || second == firstShape_) return false;
  // On refusal firstShape_ stays set, so another second shape can be tried against the same first
  // one.
  if (!mr::learnFromSamples(r, firstShape_, second, record_)) return false;
  // The pair moves to samples_, which may hold several pairs, and stays highlighted until
  // clearSamples.
  for (const ElementNo no : {firstShape_, second}) {
    samples_.push_back(no);
    r.dispElement(no, mr::kPickHighlightColor, 0, mr::kPickHighlightWidth);
  }
  firstShape_ = 0;
  refControl().redraw();
  return true;
}

namespace {

// 104: beams from parallel lines and concentric arcs.
class SpPickBeamCommand : public PairPickCommand {
 public:
  explicit SpPickBeamCommand(CommandContext& c)
      : PairPickCommand(c, mr::kBeamPick, mr::kBeamPairs, mr::kBeamPickTexts, "拾い変換（梁）") {}

 protected:
  int show(mr::PairPickForm& form) override {
    const auto& hooks = referenceHooks(c_);
    // Without a screen hook the result is a cancel, which ends the command.
    return hooks.pickBeam ? hooks.pickBeam(form) : kScreenCancel;
  }
};

template <class C>
std::shared_ptr<Command> makePairPick(CommandContext& c) {
  return std::make_shared<C>(c);
}

constexpr CommandRow kPairPickRows[] = {{104, makePairPick<SpPickBeamCommand>}};

}  // namespace

void registerPairPickCommands(CommandContext& context) { registerRows(context, kPairPickRows); }

}  // namespace planeditor::commands::reference
