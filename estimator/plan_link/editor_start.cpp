#include "estimator/plan_link/editor_start.h"

namespace estimator::plan_link {

std::optional<std::string> planEditorArgument(std::string_view systemDir, std::string_view dataSetFolder) {
  if (systemDir.empty() || dataSetFolder.empty()) return std::nullopt;
  if (systemDir.find(',') != std::string_view::npos || dataSetFolder.find(',') != std::string_view::npos)
    return std::nullopt;
  return std::string(systemDir) + "," + std::string(dataSetFolder);
}

}  // namespace estimator::plan_link
