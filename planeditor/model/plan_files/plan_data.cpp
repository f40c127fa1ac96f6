#include "planeditor/model/plan_files/plan_data.h"

#include <map>
#include <memory>

#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/level_labels.h"
#include "planeditor/model/paper.h"
#include "planeditor/model/plan_files/plan_drawing.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "platform/cad/line_styles.h"

namespace planeditor::model::plan_files {

using model::EditorContext;

namespace {

std::map<const EditorContext*, std::unique_ptr<SettingsPair>>& all() {
  static std::map<const EditorContext*, std::unique_ptr<SettingsPair>> settings;
  return settings;
}

constexpr const char* kFillKeys[24] = {
    "PColFoundation", "PColAreaFoundation", "PColRPressureFlr", "PColFloor", "PColPillar", "PColBeam",
    "PColWall",       "PColParapet",        "PColStair",        "PColWall_Op", "PColSleeve", "PColP_FPC",
    "PColP_HPC",      "PColP_SRC",          "PColP_S",          "PColB_FPC",   "PColB_HPC",  "PColB_SRC",
    "PColB_S",        "PColF_FPC",          "PColF_HPC",        "PColF_DEKKI", "PColW_FPC",  "PColW_HPC"};
constexpr const char* kSwitchKeys[11] = {"PdispFoundation", "PdispAreaFoundation", "PdispRPressureFlr", "PdispFloor",
                                         "PdispPillar",     "PdispBeam",           "PdispWall",         "PdispParapet",
                                         "PdispStair",      "PdispWall_Op",        "PdispSleeve"};

}  // namespace

SettingsPair& planSettings(const EditorContext& context) {
  auto& slot = all()[&context];
  if (!slot) {
    slot = std::make_unique<SettingsPair>();
    slot->master = builtInPlanSettings(platform::cad::initialPlanPalette());
    slot->plan = slot->master;
  }
  return *slot;
}

void forgetPlanSettings(const EditorContext& context) { all().erase(&context); }

model::grid::GridSettings gridSettingsOf(const PlanSettings& s) {
  model::grid::GridSettings g;
  g.blineType = s.bline.lineType[0];
  g.subBlineType = s.bline.lineType[1];
  g.dimOut = s.bline.dimOut;
  g.dimDist = s.bline.dimDist;
  g.allDist = s.bline.allDist;
  const double scale = model::scaleValue(s.draw.scale);
  g.scale = scale > 0 ? scale : 100;
  return g;
}

void applyToDispSet(const PlanSettings& s, model::DispSet& d) {
  d.paperSize = s.draw.size;
  d.scale = s.draw.scale;
  d.pointSize = s.bline.pointSize;
  // Entry 0 is the footings' colour; the window paints the background with entry 12.
  for (std::size_t i = 0; i < d.colors.size(); ++i) d.colors[i] = rgbOfSetting(s.draw.col[i]);
  for (std::size_t i = 0; i < 24; ++i) {
    // The fill slots are stored in member-slot order; the keys name them.
    d.fillColors[kFillKeys[i]] = rgbOfSetting(s.draw.pCol[i]);
  }
  for (std::size_t i = 0; i < 11; ++i) d.fillSwitches[kSwitchKeys[i]] = s.draw.pDisp[i] != 0;
  d.fsLevel = s.draw.fsLevel;
  d.enterKey = s.draw.enterKey;
}

void applyPlanSettings(EditorContext& context) {
  const PlanSettings& s = planSettings(context).plan;
  applyToDispSet(s, context.dispSet);
  model::grid::setGridSettings(context, gridSettingsOf(s));
}

std::optional<std::string> readPlanSettings(EditorContext& context) {
  SettingsPair& pair = planSettings(context);
  pair.master = builtInPlanSettings(platform::cad::initialPlanPalette());
  pair.plan = pair.master;
  const std::filesystem::path sys = std::filesystem::u8path(context.start.sysPath);
  auto failed = readSysSetting(sys, pair.master);
  if (auto plan = readCurSetting(sys, context.dataFolder(), context.start.planName, pair.plan)) failed = plan;
  // The plan opens as it was last set up: colours, fills, paper, scale, footing-slab level and
  // the property screens' confirm key all come from the plan's file.
  applyPlanSettings(context);
  return failed;
}

std::optional<std::string> savePlanSettings(const EditorContext& context, bool plan) {
  const SettingsPair& pair = planSettings(context);
  if (plan) return saveSettingsFile(planSettingsPath(context.dataFolder(), context.start.planName), pair.plan, false);
  return saveSettingsFile(masterSettingsPath(std::filesystem::u8path(context.start.sysPath)), pair.master, true);
}

std::optional<std::string> readPlanGrid(EditorContext& context) {
  auto& grid = model::grid::planGrid(context);
  const auto read = model::grid::readBlineData(context.plan, model::grid::floorKeys(context), grid.model);
  if (read == model::grid::HeaderRead::Invalid) return std::string(model::grid::kInvalidGridHeader);
  return std::nullopt;
}

bool savePlanGrid(EditorContext& context) {
  return model::grid::saveBlineData(context.plan, model::grid::planGrid(context).model);
}

std::optional<std::string> savePlan(EditorContext& context) {
  if (!savePlanGrid(context)) return std::string("作業物件の図面の保存に失敗しました");
  // The codes go with the plan, so the estimating program reads the member's choices by code.
  refreshSpartNames(context.plan, context.data.masters);
  // The level labels stay off (as the drawing's save leaves them) until both files are saved.
  const bool labels = context.levelDisp;
  if (labels) {
    context.levelDisp = false;
    model::drawLevelText(context);
  }
  if (auto failed = model::savePlanFile(context)) return failed;
  // The reference drawing belongs to the plan: the save is done only when both files are.
  if (auto failed = reference::saveRefDrawing(context)) return "参照図面の保存に失敗しました\n" + *failed;
  if (labels) {
    context.levelDisp = true;
    model::drawLevelText(context);
  }
  return std::nullopt;
}

std::optional<std::string> openPlanData(EditorContext& context) {
  readPlanSettings(context);
  auto grid = readPlanGrid(context);
  if (!grid) reference::initRefDrawing(context);
  return grid;
}

}  // namespace planeditor::model::plan_files
