/*
 * Converts shapes of the reference drawing into plan members, either walls from picked lines and
 * arcs or several kinds from one rectangle. The wall command goes from its settings form,
 * optionally by way of sample shapes, to the picks and then to convert. The rectangle command
 * shows no form: two clicks give the region, and its stages run with the settings stored per kind.
 * Both work through the reference drawing's single element mask and selection, so a stage sets its
 * mask before it selects and clears the selection afterwards.
 */
#include "planeditor/commands/reference/line_member_commands.h"

#include <algorithm>
#include <optional>

#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/commands/select_query.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/reference/column_outlines.h"
#include "planeditor/model/reference/line_member_pick.h"
#include "planeditor/model/reference/member_convert.h"
#include "planeditor/model/reference/member_pick.h"
#include "planeditor/model/reference/pair_outlines.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
namespace mm = model::member;
namespace pf = model::plan_files;
using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;

// The order matches the stages. A kind whose stage stopped early still has its part, made from an
// empty tally.
std::string allMemberMessage(const AllMemberTally& t) {
  return mr::tallyMessage("独立基礎", t.footings) + "\n" + mr::tallyMessage("柱", t.columns) + "\n" +
         mr::tallyMessage("梁", t.beams) + "\n" + mr::tallyMessage("壁", t.walls);
}

namespace {

// Lines are needed in both directions: three in x and none in y count as no grid.
bool planHasGrid(CommandContext& c) {
  const auto& grid = model::grid::planGrid(c.editor).model;
  return !grid.x.empty() && !grid.y.empty();
}

// The section a stored pattern gives through the floor section table: the entry at the stored
// line for "断面リスト選択", none otherwise (or when the line is not one of the table's).
int storedChoice(int pattern, int line, const std::vector<int>& floorSections) {
  if (pattern != 1 || line < 0 || line >= static_cast<int>(floorSections.size())) return -1;
  return floorSections[static_cast<std::size_t>(line)];
}

// 105: walls from pairs of face lines and of concentric arcs.
class SpPickWallCommand : public RefPickCommand {
 public:
  explicit SpPickWallCommand(CommandContext& c) : RefPickCommand(c, mr::kWallPick) { c.manager.setComName2("拾い変換（壁）"); }

  // True ends the command, hence the negated result of startSettings. The grid is checked before
  // the form opens, so no settings are asked for a plan that cannot take walls.
  bool execute() override {
    c_.manager.setGuide2(kPickGuideSettings);
    if (!planHasGrid(c_)) {
      c_.messages.warn(kNoGridLines);
      endPick();
      return true;
    }
    return !startSettings();
  }

 protected:
  // Returns true while the command goes on, for sample picking or for the run, and false when it
  // is to end. settingsMode_ records the state: -1 before the first form, 0 while samples are
  // picked, 1 for the run and 2 after leaving.
  bool showSettingForm() override {
    const auto& show = referenceHooks(c_).pickWall;
    mr::LineMemberPickForm form = mr::newLineMemberForm(c_.editor, mr::kWallMembers);
    // Coming back from sample picking, the form is filled from settings_, which by now holds the
    // sampled values. Reading the stored record here would lose them.
    if (settingsMode_ == 0) {
      if (!mr::fillLineMemberForm(form, settings_)) c_.messages.warn(kReadFailed);
      c_.manager.setGuide2(kPickGuideSettings);
    } else if (settingsMode_ == -1) {
      pf::PickSetting stored;
      if (pf::readPickSetting(c_.editor.dataFolder(), mm::kWall, 0, stored)) {
        settings_ = mr::settingsFromStored(stored);
        mr::fillLineMemberForm(form, settings_);
      }
    }
    // With no form hook set the result is a cancel, which ends the command.
    const int result = show ? show(form) : kScreenCancel;
    // Read back before the result is looked at, so what was typed survives the detour through
    // sample picking.
    if (!mr::readLineMemberForm(c_.editor, form, settings_)) c_.messages.warn(mr::kKeepFailed);
    switch (result) {
      case kScreenRefSet:
        settingsMode_ = 0;
        refElements_.clear();
        refPicked_ = 0;
        c_.messages.inform(kSampleTwo);
        c_.manager.setGuide2(kSampleGuide);
        return true;
      case kScreenOk: {
        settingsMode_ = 1;
        pf::PickSetting s;
        // The settings are stored as typed. The widened range goes only into run_ below; storing
        // that one would widen the range again with each later run.
        mr::storeSettings(settings_, s);
        pf::savePickSetting(c_.editor.dataFolder(), mm::kWall, 0, s);
        mr::applyLineMemberMask(c_.editor, settings_);
        c_.manager.setGuide2(kPickGuideStart);
        step_ = 0;
        tables_ = mr::prepareConvert(c_.editor, mm::kWall);
        // Without conversion tables no run can follow, so the command ends although the settings
        // are already stored.
        if (!tables_) return false;
        run_ = mr::runSettings(settings_);
        return true;
      }
      default: settingsMode_ = 2; return false;
    }
  }

  int showScreen(mr::PickFrameForm&) override { return kScreenCancel; }
  bool applyMask() override { return mr::applyLineMemberMask(c_.editor, run_); }
  std::vector<ElementNo> candidatesOf(const std::vector<ElementNo>& found) override {
    return mr::keepRuleLayers(ref(), found, run_);
  }
  // Filters the area's shapes as a set, because a face line is judged together with its possible
  // partners.
  std::vector<ElementNo> keepArea(std::vector<ElementNo> kept) override {
    return mr::filterCandidates(ref(), kept, mr::pairSettingsOf(run_));
  }
  // A single pick has no partner at hand, so its elements are tested one by one. Numbers that no
  // longer exist in the drawing are dropped.
  std::vector<ElementNo> keepSingle(std::vector<ElementNo> found) override {
    std::vector<ElementNo> out;
    const mr::PairSettings pairs = mr::pairSettingsOf(run_);
    for (const ElementNo no : found)
      if (const auto* e = ref().element(no); e && mr::pairPickAccepts(*e, pairs)) out.push_back(no);
    return out;
  }

  void convert() override {
    // Held until the function returns, so it also spans the closing messages.
    const ConvertLock lock(*this);
    unhighlightSelection();
    const std::vector<ElementNo> picked = ref().selectElements();
    if (!tables_) return;
    const mr::PairRun run = mr::convertPairs(c_.editor, mr::kWallPairs, picked, *tables_, mr::pairSettingsOf(run_));
    model::redrawSpFill(c_.editor);
    // Too few shapes for a pair: two warnings and no counts.
    if (run.tooFew) {
      c_.messages.warn(kWrongSelection);
      c_.messages.warn(kConvertFailed);
      return;
    }
    // Nothing reached the placement, or members were refused or left out: said with the counts.
    std::string text = mr::tallyMessage(mr::kWallPairs.memberName, run.tally);
    // Partly successful runs also get the failure line: with five members reaching the placement
    // and one skipped, it stands above the counts. The request to place again is added only when
    // members were refused.
    if (run.reached == 0 || run.tally.skipped() > 0) text = std::string(kConvertFailed) + "\n" + text;
    if (run.refused() > 0) text += std::string("\n") + kPlaceAgain;
    c_.messages.inform(text);
  }

  // The reference setting: two shapes in turn, a right click back to the screen.
  bool onReferenceClick(short button, double x, double y) override {
    if (settingsMode_ != 0) return RefPickCommand::onReferenceClick(button, x, y);
    // Any button but the left one leaves sample picking. The samples get their display back and a
    // half-finished pair is dropped before the form opens again.
    if (button != 1) {
      restoreSamples();
      refPicked_ = 0;
      if (showSettingForm()) return false;
      endPick();
      return true;
    }
    const bool ok = pickRefShape({x, y});
    // refPicked_ is 1 while the second shape is awaited. A hit on the first shape sets it to 1, a
    // hit on the second back to 0 for another pair. A miss on the second leaves it at 1, so the
    // first shape stays chosen and only the second is asked for again.
    if (refPicked_ == 1) {
      ref().clearSelect();
      refPicked_ = ok ? 0 : 1;
    } else if (ok) {
      refPicked_ = 1;
    } else {
      ref().clearSelect();
    }
    return false;
  }

  // One shape at the point: the first of any wall kind, the second of the first's kind along it.
  bool pickRefShape(Point p) {
    auto& r = ref();
    // The mask of the previous pick would otherwise still narrow this one.
    r.clearElementMask();
    // The second shape must be of the first's element type: after a line only lines can be hit.
    r.setElementMask(platform::cad::MaskKind::Types, refPicked_ == 1 && refShapes_[0]
                                                         ? std::vector<int>{static_cast<int>(r.element(refShapes_[0])->type)}
                                                         : mr::kWallPick.elementKinds);
    if (!model::reference::setRefSearchLayer(c_.editor)) return false;
    // The box has no size; the pick tolerance alone gives it reach.
    r.maskedSelect({p.x, p.y, p.x, p.y}, pickTolerance(), false);
    std::vector<ElementNo> found = r.selectElements();
    if (refPicked_ == 1) found = mr::secondShapeCandidates(r, refShapes_[0], found);
    if (found.empty()) {
      refControl().redraw();
      return false;
    }
    ElementNo chosen = found.front();
    // Several shapes under the pointer are put to the user. An answer of 0 or a number no longer
    // in the drawing counts as a miss.
    if (found.size() > 1) {
      r.clearSelect();
      refControl().redraw();
      chosen = selectQuery(c_.manager, c_.editor.plan, r, PickMode::ReferenceElements, found);
      if (chosen == 0 || !r.exists(chosen)) return false;
    }
    const int at = refPicked_ == 1 ? 1 : 0;
    refShapes_[static_cast<std::size_t>(at)] = chosen;
    r.dispElement(chosen, kSampleColor, 0, kSampleWidth);
    // The second shape completes the pair: its measures go into settings_, and both numbers move
    // to refElements_ so that restoreSamples still finds them after refShapes_ is emptied for the
    // next pair.
    if (at == 1) {
      mr::takeSampleShapes(r, refShapes_[0], refShapes_[1], settings_);
      for (const ElementNo no : refShapes_) {
        refElements_.push_back(no);
        r.dispElement(no, mr::kPickHighlightColor, 0, mr::kPickHighlightWidth);
      }
      refShapes_ = {};
    }
    refControl().redraw();
    return true;
  }

  // Covers both the pair in progress, where 0 marks an empty slot, and the completed pairs.
  // Elements that have since gone are skipped.
  void restoreSamples() {
    for (const ElementNo no : refShapes_)
      if (no && ref().exists(no)) ref().dispElement(no, -1, -1, -1);
    for (const ElementNo no : refElements_)
      if (ref().exists(no)) ref().dispElement(no, -1, -1, -1);
    refShapes_ = {};
    refElements_.clear();
    refControl().redraw();
  }

  void endPick() override {
    // Samples are marked only in mode 0, and restoring them needs the reference control, so both
    // are checked before the base ends the pick.
    if (settingsMode_ == 0 && hasControl()) restoreSamples();
    tables_.reset();
    RefPickCommand::endPick();
  }

  static constexpr const char* kSampleTwo = "参照設定を行う図形を指定してください(2図形連続選択)";
  static constexpr const char* kSampleGuide = "参照設定を行う図形を指定してください(左ボタン:選択／右ボタン:終了)";
  static constexpr int kSampleColor = 14;
  static constexpr int kSampleWidth = 3;
  int refPicked_ = 0;
  std::array<ElementNo, 2> refShapes_{};
  std::vector<ElementNo> refElements_;
  mr::LineMemberSettings settings_;  // as typed and stored
  mr::LineMemberSettings run_;       // for the run: the length range widened by 1
  // Filled when the form is confirmed and dropped by endPick; convert does nothing without them.
  std::optional<mr::ConvertTables> tables_;
};

// 106: footings, columns, beams and walls of one rectangle with the stored settings.
class SpPickAllSpartCommand : public RefPickCommand {
 public:
  explicit SpPickAllSpartCommand(CommandContext& c) : RefPickCommand(c, mr::kFootingPick) {
    c.manager.setComName2("全部材拾い変換");
  }

  bool execute() override {
    if (!hasControl()) return true;
    if (!c_.messages.askOkCancel(kAllMemberQuestion)) {
      c_.manager.setComName2("");
      return true;
    }
    // The same mode the wall command has after its OK, set directly because no form is shown here.
    settingsMode_ = 1;
    step_ = 0;
    c_.manager.setGuide2(kAllMemberFirst);
    return false;
  }

 protected:
  // The base requires these two, but onReferenceClick below does the whole work itself.
  int showScreen(mr::PickFrameForm&) override { return kScreenCancel; }
  void convert() override {}

  bool onReferenceClick(short button, double x, double y) override {
    (void)button;
    // The button is ignored, so a right click sets a corner as well.
    if (step_ == 0) {
      first_ = {x, y};
      step_ = 1;
      refControl().setFixedPoint(1, first_);
      refControl().setRubber(7);
      c_.manager.setGuide2(kAllMemberSecond);
      return false;
    }
    c_.manager.setGuide2(kAllMemberRunning);
    refControl().resetRubber();
    // Back to the first corner before the stages run, and the pick is ended before the message
    // appears.
    step_ = 0;
    const AllMemberTally tally = runStages(first_, {x, y});
    endPick();
    c_.messages.inform(allMemberMessage(tally));
    return true;
  }

  bool stepBack() override { return true; }

 private:
  Rect region(Point a, Point b) const {
    // Corners may be clicked in any order: (900, 200) and (100, 500) give the box 100, 200, 900,
    // 500.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  // The masked elements of the region (the reference selection left empty).
  std::vector<ElementNo> regionElements(const Rect& box) {
    auto& r = ref();
    // The selection serves only as a scratch list here; left filled, it would mix into the next
    // stage.
    r.maskedSelect(box, pickTolerance(), false);
    std::vector<ElementNo> found = r.selectElements();
    r.clearSelect();
    return found;
  }

  AllMemberTally runStages(Point a, Point b) {
    AllMemberTally tally;
    const Rect box = region(a, b);
    for (const int kind : {mm::kFoundation, mm::kPillar, mm::kBeam, mm::kWall}) {
      // The record is cleared before each kind: a kind never stored runs with no conditions.
      pf::PickSetting stored;
      pf::readPickSetting(c_.editor.dataFolder(), kind, 0, stored);
      switch (kind) {
        case mm::kFoundation: tally.footings = pointStage(stored, mr::kFootingPick, kind, box); break;
        case mm::kPillar: tally.columns = pointStage(stored, mr::kColumnPick, kind, box); break;
        case mm::kBeam: tally.beams = beamStage(stored, box); break;
        default: tally.walls = wallStage(stored, box); break;
      }
      // Between kinds the selection is emptied and both drawings are redrawn, so finished members
      // show before the next stage starts.
      ref().clearSelect();
      refControl().redraw();
      c_.plan.redraw();
    }
    // Lifts the mask the last stage left, which would go on restricting picks in the reference
    // drawing. The fills are redrawn once, after the last kind.
    ref().clearElementMask();
    model::redrawSpFill(c_.editor);
    return tally;
  }

  // Footings and columns as their commands convert them: their pick rows (lines and polylines;
  // columns also arcs and circles), the source layer by exact name, the stored pattern with the
  // chosen line through the floor section table, the column size window in order.
  mr::ConvertTally pointStage(const pf::PickSetting& stored, const mr::PickKind& row, int kind, const Rect& box) {
    const mr::PickConditions conditions = storedConditions(stored);
    // Each early return gives an empty tally, so a kind with no usable mask, shapes or tables does
    // not hold up the kinds after it.
    if (!mr::applyPickMask(c_.editor, conditions, row)) return {};
    std::vector<ElementNo> picked = mr::pickCandidates(ref(), regionElements(box), conditions, row);
    const mr::SizeWindow window = mr::orderedWindow({stored.size[0], stored.size[1], stored.size[2], stored.size[3]});
    // The size window filters the candidates for columns only; footings are not given it.
    if (kind == mm::kPillar) picked = mr::columnAreaFilter(ref(), picked, window);
    if (picked.empty()) return {};
    auto tables = mr::prepareConvert(c_.editor, kind);
    if (!tables) return {};
    mr::ConvertSettings settings;
    // Stored patterns outside the range are pulled to its ends: 5 becomes 2 and -1 becomes 0.
    settings.pattern = std::clamp<int>(stored.changeOption, 0, 2);
    // The stored value is a line of the floor section table, not a section, so the tables have to
    // be ready first.
    settings.chosen = storedChoice(settings.pattern, stored.spList, tables->floorSections);
    settings.noUndefined = stored.ckDef == 1;
    settings.emptyLevel = true;
    const ConvertLock lock(*this);
    return kind == mm::kFoundation ? mr::convertFootings(c_.editor, picked, *tables, settings)
                                   : mr::convertColumns(c_.editor, picked, *tables, settings, window);
  }

  mr::ConvertTally beamStage(const pf::PickSetting& stored, const Rect& box) {
    (void)stored, (void)box;
    return {};
  }

  // Walls as the wall command converts them: the range widened by 1, layers by exact name, the
  // stored pattern with the chosen line through the floor section table.
  mr::ConvertTally wallStage(const pf::PickSetting& stored, const Rect& box) {
    // Widened as run_ is in the wall command, on a local copy, so the stored range stays as it
    // was.
    mr::LineMemberSettings s = mr::runSettings(mr::settingsFromStored(stored));
    if (!mr::applyLineMemberMask(c_.editor, s)) return {};
    std::vector<ElementNo> picked = mr::keepRuleLayers(ref(), regionElements(box), s);
    if (picked.empty()) return {};
    const ConvertLock lock(*this);
    auto tables = mr::prepareConvert(c_.editor, mm::kWall);
    if (!tables) return {};
    // Must come before pairSettingsOf, which builds the pairing's settings from s; set later, the
    // chosen section would not reach the conversion.
    s.sectionIndex = storedChoice(s.pattern, s.sectionListPos, tables->floorSections);
    const mr::PairSettings pairs = mr::pairSettingsOf(s);
    picked = mr::filterCandidates(ref(), picked, pairs);
    // Only the counts are passed on; the single message at the end takes the place of the wall
    // command's own warnings.
    return mr::convertPairs(c_.editor, mr::kWallPairs, picked, *tables, pairs).tally;
  }
};

template <class C>
std::shared_ptr<Command> makeLineMember(CommandContext& c) {
  return std::make_shared<C>(c);
}

// Command numbers with their factories, read by registerRows.
constexpr CommandRow kRows[] = {{105, makeLineMember<SpPickWallCommand>}, {106, makeLineMember<SpPickAllSpartCommand>}};

}  // namespace

void registerLineMemberCommands(CommandContext& context) { registerRows(context, kRows); }

}  // namespace planeditor::commands::reference
