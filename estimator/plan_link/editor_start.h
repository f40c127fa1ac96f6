#pragma once
// What the plan editor is started with: one argument "<SystemDir>,<plan data folder>" (the
// editor splits it at the comma), given to the process as an argument of its own, never through
// a shell. A path that holds a comma could not be split back and is refused.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace estimator::plan_link {

// The editor's program name, beside the estimating program.
inline constexpr std::string_view kPlanEditorProgram = "dozedod";

// Where the plan editor's program is found, the first of these that is a file this user may run:
// the program the per-user setting names (kPlanEditorSection / kPlanEditorKey; an install that
// keeps the editor elsewhere), "dozedod" in the estimating program's own folder (an install of
// both in one folder), and "dozedod" in the build's layout (<build>/planeditor beside
// <build>/estimator). None: the setting's program when one is set, else the own folder's, so the
// refusal names where it was looked for.
inline constexpr std::string_view kPlanEditorSection = "PlanEditor";
inline constexpr std::string_view kPlanEditorKey = "Program";
std::filesystem::path findPlanEditor(const std::optional<std::filesystem::path>& setting, const std::filesystem::path& programFolder);

// The argument for a system folder and a data set's folder; nothing when either holds a comma
// or is empty.
std::optional<std::string> planEditorArgument(std::string_view systemDir, std::string_view dataSetFolder);

// The refusal of a folder that holds a comma.
inline constexpr std::string_view kCommaInPathText = "フォルダ名に「,」が含まれているため、伏図編集を起動できません。";

}  // namespace estimator::plan_link
