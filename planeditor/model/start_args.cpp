#include "planeditor/model/start_args.h"

#include <system_error>

#include "platform/files/file_error.h"
#include "platform/files/file_set.h"

namespace planeditor::model {

std::optional<std::string> planNameOf(std::string_view dataPath) {
  const auto cut = dataPath.find_last_of("\\/");
  if (cut == std::string_view::npos || cut + 1 == dataPath.size()) return std::nullopt;
  return std::string(dataPath.substr(cut + 1));
}

std::optional<std::string> settleDataSet(const std::filesystem::path& folder, const std::string& planName) {
  return settleDataSetFor(folder, planName, "開けません");
}

std::optional<std::string> settleDataSetFor(const std::filesystem::path& folder, const std::string& planName,
                                            const std::string& cannot) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  try {
    if (platform::files::settleForReading(folder)) return std::nullopt;
  } catch (const std::filesystem::filesystem_error& e) {
    return "伏図データ「" + planName + "」を開けませんでした。\n" + platform::files::fileErrorText(e.code(), e.path1());
  }
  if (platform::files::fileSetRecordDamaged(folder))
    return "伏図データ「" + planName + "」は" + cannot + "。" + platform::files::damagedRecordText(folder);
  return "伏図データ「" + planName + "」は書き込み中のため" + cannot + "。書き込みが終わってから、もう一度実行してください。";
}

std::variant<StartInfo, std::string> checkStart(std::string_view argument,
                                                const std::function<bool(const std::filesystem::path&)>& exists,
                                                const SettleDataSet& settle) {
  const auto comma = argument.find(',');
  if (comma == std::string_view::npos) return std::string(kBadArguments);
  std::string_view data = argument.substr(comma + 1);
  if (const auto second = data.find(','); second != std::string_view::npos) data = data.substr(0, second);
  StartInfo info{std::string(argument.substr(0, comma)), std::string(data), {}};
  const auto name = planNameOf(info.dataPath);
  if (!name) return std::string(kMissingStartFiles);
  info.planName = *name;
  const std::filesystem::path folder(info.dataPath);
  if (settle)
    if (auto refusal = settle(folder, info.planName)) return *std::move(refusal);
  if (!exists(folder / kSectionListFile) || !exists(folder / kStoreyFile)) return std::string(kMissingStartFiles);
  return info;
}

std::string windowCaption(const std::string& planName) { return "ZAVシステム　" + planName; }

}  // namespace planeditor::model
