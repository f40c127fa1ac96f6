/*
 * Builds the one argument the plan editor is started with and picks the program to start. Nothing
 * here starts a process, and findPlanEditor can return a path that failed its own test, so a
 * caller still has to find out whether the result can be run.
 */
#include "estimator/plan_link/editor_start.h"
#include <unistd.h>

namespace estimator::plan_link {

std::optional<std::string> planEditorArgument(std::string_view systemDir, std::string_view dataSetFolder) {
  if (systemDir.empty() || dataSetFolder.empty()) return std::nullopt;
  if (systemDir.find(',') != std::string_view::npos || dataSetFolder.find(',') != std::string_view::npos)
    return std::nullopt;
  return std::string(systemDir) + "," + std::string(dataSetFolder);
}

}  // namespace estimator::plan_link

namespace estimator::plan_link {

namespace {

bool runnable(const std::filesystem::path& p) {
  std::error_code ec;
  return !p.empty() && std::filesystem::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0;
}

}  // namespace

std::filesystem::path findPlanEditor(const std::optional<std::filesystem::path>& setting, const std::filesystem::path& programFolder) {
  const std::filesystem::path name{std::string(kPlanEditorProgram)};
  const std::filesystem::path own = programFolder / name;
  // For the program folder /b/estimator this is /b/planeditor/dozedod. The folder must come
  // without a trailing slash, or parent_path() would take off only that slash.
  const std::filesystem::path built = programFolder.parent_path() / "planeditor" / name;
  for (const std::filesystem::path& p : {setting.value_or(std::filesystem::path()), own, built})
    if (runnable(p)) return p;
  return setting && !setting->empty() ? *setting : own;
}

}  // namespace estimator::plan_link
