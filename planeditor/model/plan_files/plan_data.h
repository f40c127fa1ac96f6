#pragma once
// The plan's settings and grid as the editor opens and saves them: the two settings instances
// kept beside the editor's state, their values applied to the display settings and the grid
// operations, and the grid header read from and written into the plan drawing.
#include <optional>
#include <string>

#include "planeditor/model/display_settings.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::model::plan_files {

// The settings of the editor state (built-in values until read).
SettingsPair& planSettings(const model::EditorContext& context);
void forgetPlanSettings(const model::EditorContext& context);

// The grid values of a settings instance, distances scaled by its drawing scale.
model::grid::GridSettings gridSettingsOf(const PlanSettings& settings);
// The plan settings as the display routines read them (colour entry 0, the view's background,
// is left as it is).
void applyToDispSet(const PlanSettings& settings, model::DispSet& disp);
// After a change of the plan settings: the display settings and the grid take them.
void applyPlanSettings(model::EditorContext& context);

// At start: the built-in values, then the master file, then the plan file; the grid takes them.
// The message
// of a file that could not be written (reading goes on with what is there).
std::optional<std::string> readPlanSettings(model::EditorContext& context);
// Writes the plan (false: the master) instance to its file; the message when that failed.
std::optional<std::string> savePlanSettings(const model::EditorContext& context, bool plan);

// Reads the grid header of the opened plan drawing into the grid. "伏図の通り芯情報が不正です"
// when the header is damaged: the grid is left empty.
std::optional<std::string> readPlanGrid(model::EditorContext& context);
// Writes the grid header into the plan drawing's document area; false when it could not.
bool savePlanGrid(model::EditorContext& context);
// Saves the plan: the grid header, then the drawing file. The message when either failed (a
// header that cannot be written stops the save, the file stays as it was).
std::optional<std::string> savePlan(model::EditorContext& context);
// Opens the plan's settings and grid after the drawing was read; the message of a damaged grid
// header (the editor then ends, the files untouched).
std::optional<std::string> openPlanData(model::EditorContext& context);

}  // namespace planeditor::model::plan_files
