#include "planeditor/model/start_args.h"

namespace planeditor::model {

std::optional<std::string> planNameOf(std::string_view dataPath) {
  const auto cut = dataPath.find_last_of("\\/");
  if (cut == std::string_view::npos || cut + 1 == dataPath.size()) return std::nullopt;
  return std::string(dataPath.substr(cut + 1));
}

std::variant<StartInfo, std::string> checkStart(std::string_view argument,
                                                const std::function<bool(const std::filesystem::path&)>& exists) {
  const auto comma = argument.find(',');
  if (comma == std::string_view::npos) return std::string(kBadArguments);
  std::string_view data = argument.substr(comma + 1);
  if (const auto second = data.find(','); second != std::string_view::npos) data = data.substr(0, second);
  StartInfo info{std::string(argument.substr(0, comma)), std::string(data), {}};
  const auto name = planNameOf(info.dataPath);
  if (!name) return std::string(kMissingStartFiles);
  info.planName = *name;
  const std::filesystem::path folder(info.dataPath);
  if (!exists(folder / kSectionListFile) || !exists(folder / kStoreyFile)) return std::string(kMissingStartFiles);
  return info;
}

std::string windowCaption(const std::string& planName) { return "ZAVシステム　" + planName; }

}  // namespace planeditor::model
