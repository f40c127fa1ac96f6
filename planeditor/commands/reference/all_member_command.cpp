#include "planeditor/commands/reference/all_member_command.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "planeditor/commands/reference/member_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/member/records.h"
#include "planeditor/model/reference/column_outlines.h"
#include "planeditor/model/reference/member_convert.h"
#include "planeditor/model/reference/member_pick.h"
#include "planeditor/model/reference/pair_outlines.h"
#include "planeditor/model/reference/pair_pick.h"
#include "planeditor/model/plan_files/pair_pick_store.h"

namespace planeditor::commands::reference {

namespace mr = model::reference;
namespace mm = model::member;
namespace pf = model::plan_files;
using platform::cad::ElementNo;
using platform::cad::Point;
using platform::cad::Rect;

std::string allMemberMessage(const AllMemberTally& t) {
  return mr::tallyMessage("独立基礎", t.footings) + "\n" + mr::tallyMessage("柱", t.columns) + "\n" +
         mr::tallyMessage("梁", t.beams) + "\n" + mr::tallyMessage("壁", t.walls);
}

namespace {

// The section a stored pattern gives through the floor section table: the entry at the stored
// line for "断面リスト選択", none otherwise (or when the line is not one of the table's).
int storedChoice(int pattern, int line, const std::vector<int>& floorSections) {
  if (pattern != 1 || line < 0 || line >= static_cast<int>(floorSections.size())) return -1;
  return floorSections[static_cast<std::size_t>(line)];
}

// The palette entry whose complement admits its colour in the beam and wall stages.
constexpr int kStagePivot = 12;

// 106: footings, columns, beams and walls of one rectangle with the stored settings.
class SpPickAllSpartCommand : public RefPickCommand {
 public:
  explicit SpPickAllSpartCommand(CommandContext& c) : RefPickCommand(c, mr::kFootingPick) {
    c.manager.setComName2("全部材拾い変換");
  }

  bool execute() override {
    if (!hasControl()) return true;
    if (!c_.messages.askOkCancelNotice(kAllMemberQuestion)) {
      c_.manager.setComName2("");
      return true;
    }
    settingsMode_ = 1;
    step_ = kFirstCorner;
    c_.manager.setGuide2(kAllMemberFirst);
    return false;
  }

 protected:
  int showScreen(mr::PickFrameForm&) override { return kScreenCancel; }
  void convert() override {}

  bool onReferenceClick(short button, double x, double y) override {
    (void)button;
    if (step_ == kFirstCorner) {
      first_ = {x, y};
      step_ = kSecondCorner;
      refControl().setFixedPoint(1, first_);
      refControl().setRubber(platform::cad::kRubberRect);
      c_.manager.setGuide2(kAllMemberSecond);
      return false;
    }
    c_.manager.setGuide2(kAllMemberRunning);
    refControl().resetRubber();
    c_.manager.paintPending();
    step_ = kFirstCorner;
    const AllMemberTally tally = runStages(first_, {x, y});
    endPick();
    c_.messages.inform(allMemberMessage(tally));
    return true;
  }

  bool stepBack() override { return true; }

 private:
  Rect region(Point a, Point b) const {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  // The masked elements of the region (the reference selection left empty).
  std::vector<ElementNo> regionElements(const Rect& box) {
    auto& r = ref();
    r.maskedSelect(box, pickTolerance(), false);
    std::vector<ElementNo> found = r.selectElements();
    r.clearSelect();
    return found;
  }

  AllMemberTally runStages(Point a, Point b) {
    AllMemberTally tally;
    const Rect box = region(a, b);
    for (const int kind : {mm::kFoundation, mm::kPillar, mm::kBeam, mm::kWall}) {
      switch (kind) {
        case mm::kFoundation: tally.footings = pointStage(mr::kFootingPick, kind, box); break;
        case mm::kPillar: tally.columns = pointStage(mr::kColumnPick, kind, box); break;
        case mm::kBeam: tally.beams = pairStage(kind, mr::kBeamPairs, box); break;
        default: tally.walls = pairStage(kind, mr::kWallPairs, box); break;
      }
      ref().clearSelect();
      refControl().redraw();
      c_.plan.redraw();
      c_.manager.paintPending();
    }
    ref().clearElementMask();
    refillPlan();
    return tally;
  }

  // Footings and columns as their commands convert them, but from lines only: a round column
  // drawn as a circle is left to the column command. The source layer by exact name, the stored
  // pattern with the chosen line through the floor section table, the column size window in order.
  mr::ConvertTally pointStage(const mr::PickKind& commandRow, int kind, const Rect& box) {
    mr::PickKind row = commandRow;
    row.elementKinds = {static_cast<int>(platform::cad::ElementType::Line)};
    // A fresh record for each kind: a kind never stored runs with no conditions.
    pf::PickSetting stored;
    pf::readPickSetting(c_.editor.dataFolder(), kind, 0, stored);
    mr::PickConditions conditions = storedConditions(stored);
    // A width stored as no line of the width list (one typed that the list lacks) names no width
    // the stage could take: no line passes (widths 0 and 1 are not what was asked for).
    if (conditions.use[mr::kUseWidth] && stored.width < 0) return {};
    if (kind == mm::kPillar) {
      // Columns store the layer as its line in the screen's list of the storey's source layers.
      const auto names = mr::sourceLayerNames(c_.editor, row.listEmptyLayers);
      const bool listed = conditions.layerPos >= 0 && conditions.layerPos < static_cast<int>(names.size());
      if (conditions.use[mr::kUseLayer] && !listed) return {};  // a line the list lacks: no layer passes
      if (listed) conditions.layerName = names[static_cast<std::size_t>(conditions.layerPos)];
    }
    if (!mr::applyPickMask(c_.editor, conditions, row)) return {};
    std::vector<ElementNo> picked = mr::pickCandidates(ref(), regionElements(box), conditions, row);
    const mr::SizeWindow window = mr::orderedWindow({stored.size[0], stored.size[1], stored.size[2], stored.size[3]});
    if (kind == mm::kPillar) picked = mr::columnAreaFilter(ref(), picked, window);
    if (picked.empty()) return {};
    auto tables = mr::prepareConvert(c_.editor, kind);
    if (!tables) return {};
    mr::ConvertSettings settings;
    settings.pattern = std::clamp<int>(stored.changeOption, 0, 2);
    settings.chosen = storedChoice(settings.pattern, stored.spList, tables->floorSections);
    settings.noUndefined = stored.ckDef == 1;
    settings.emptyLevel = true;
    const ConvertLock lock(*this);
    return kind == mm::kFoundation ? mr::convertFootings(c_.editor, picked, *tables, settings)
                                   : mr::convertColumns(c_.editor, picked, *tables, settings, window);
  }

  // Beams and walls as their commands convert them: the stored rule lists, a colour complementing
  // entry 12 also admitting entry 12's colour for both kinds, layers by exact name, the range as
  // stored, the stored pattern with the chosen line through the storey's section lines.
  mr::ConvertTally pairStage(int kind, const mr::PairKind& pair, const Rect& box) {
    mr::PairPickRecord record;
    const auto settings = pf::storedPairSettings(c_.editor, kind, &record);
    if (!settings) return {};
    if (!mr::applyPairMask(c_.editor, record, kStagePivot)) return {};
    std::vector<ElementNo> picked = mr::layerRuleKeeps(ref(), record, regionElements(box));
    if (picked.empty()) return {};
    const ConvertLock lock(*this);
    // The candidates become the region's selection, as the commands' area pick selects them:
    // each element once, in the order first met (the pairing lists a face with its partner and
    // again as its partner's).
    std::vector<ElementNo> candidates;
    std::unordered_set<ElementNo> seen;
    for (const ElementNo no : mr::filterCandidates(ref(), picked, *settings))
      if (seen.insert(no).second) candidates.push_back(no);
    picked = std::move(candidates);
    auto tables = mr::prepareConvert(c_.editor, kind);
    if (!tables) return {};
    return mr::convertPairs(c_.editor, pair, picked, *tables, *settings).tally;
  }
};

std::shared_ptr<Command> makeAllSpart(CommandContext& c) { return std::make_shared<SpPickAllSpartCommand>(c); }

constexpr CommandRow kAllMemberRows[] = {{106, makeAllSpart}};

}  // namespace

void registerAllMemberCommand(CommandContext& context) { registerRows(context, kAllMemberRows); }

}  // namespace planeditor::commands::reference
