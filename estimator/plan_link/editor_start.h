#pragma once
// What the plan editor is started with: one argument "<SystemDir>,<plan data folder>" (the
// editor splits it at the comma), given to the process as an argument of its own, never through
// a shell. A path that holds a comma could not be split back and is refused.
#include <optional>
#include <string>
#include <string_view>

namespace estimator::plan_link {

// The editor's program name, beside the estimating program.
inline constexpr std::string_view kPlanEditorProgram = "dozedod";

// The argument for a system folder and a data set's folder; nothing when either holds a comma
// or is empty.
std::optional<std::string> planEditorArgument(std::string_view systemDir, std::string_view dataSetFolder);

// The refusal of a folder that holds a comma.
inline constexpr std::string_view kCommaInPathText = "フォルダ名に「,」が含まれているため、伏図編集を起動できません。";

}  // namespace estimator::plan_link
