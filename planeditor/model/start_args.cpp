/*
 * Turns the one start argument into the two folders and the plan name, or into a message for the
 * user. checkStart drives this: it splits the argument, takes the plan name from the data folder,
 * lets the settle callback put the folder in order and then looks for the start files. The
 * settling and reading functions share one convention: nullopt means go on, a string is the
 * refusal, and a filesystem_error from the set calls is turned into such a string.
 */
#include "planeditor/model/start_args.h"

#include <system_error>

#include "platform/files/file_error.h"
#include "platform/files/set_reading.h"

namespace planeditor::model {

std::optional<std::string> planNameOf(std::string_view dataPath) {
  const auto cut = dataPath.find_last_of("\\/");
  // For "D:\data\P1" the cut is 7 and the name starts at 8. With a trailing separator the cut is
  // 10 in a text of 11, so no name is left.
  if (cut == std::string_view::npos || cut + 1 == dataPath.size()) return std::nullopt;
  return std::string(dataPath.substr(cut + 1));
}

std::optional<std::string> settleDataSet(const std::filesystem::path& folder, const std::string& planName) {
  return settleDataSetFor(folder, planName, "開けません");
}

namespace {

// The words of a reading that did not end whole, or nothing.
std::optional<std::string> refusalOf(const platform::files::SetReadEnd& end, const std::filesystem::path& folder,
                                     const std::string& planName, const std::string& cannot) {
  if (end.whole()) return std::nullopt;
  return platform::files::setRefusalText(end, folder, "伏図データ「" + planName + "」は", cannot);
}

std::string unreadableText(const std::string& planName, const std::filesystem::filesystem_error& e) {
  return "伏図データ「" + planName + "」を開けませんでした。\n" + platform::files::fileErrorText(e.code(), e.path1());
}

}  // namespace

std::optional<std::string> settleDataSetFor(const std::filesystem::path& folder, const std::string& planName,
                                            const std::string& cannot) {
  std::error_code ec;
  // The error_code form does not throw: a folder that is missing or cannot be queried counts as
  // nothing to settle, and checkStart's own test for the start files then answers for it.
  if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
  try {
    return refusalOf(platform::files::checkSetForReading(folder), folder, planName, cannot);
  } catch (const std::filesystem::filesystem_error& e) {
    return unreadableText(planName, e);
  }
}

std::optional<std::string> readDataSet(const std::filesystem::path& folder, const std::string& planName, const std::string& cannot,
                                       const std::function<void(const std::filesystem::path& through)>& read) {
  // A set that is not there is read as one without files, as its readers read a missing file.
  platform::files::SetReading reading;
  reading.absent = platform::files::SetReading::Absent::NoFiles;
  try {
    return refusalOf(platform::files::readSetWhole(folder, [&](platform::files::SetFiles& set) { read(set.folder()); }, reading),
                     folder, planName, cannot);
  } catch (const std::filesystem::filesystem_error& e) {
    return unreadableText(planName, e);
  }
}

std::variant<StartInfo, std::string> checkStart(std::string_view argument,
                                                const std::function<bool(const std::filesystem::path&)>& exists,
                                                const SettleDataSet& settle) {
  const auto comma = argument.find(',');
  if (comma == std::string_view::npos) return std::string(kBadArguments);
  std::string_view data = argument.substr(comma + 1);
  // "sys,data,x" leaves "data" here; without a second comma the whole rest is the data folder.
  if (const auto second = data.find(','); second != std::string_view::npos) data = data.substr(0, second);
  StartInfo info{std::string(argument.substr(0, comma)), std::string(data), {}};
  const auto name = planNameOf(info.dataPath);
  if (!name) return std::string(kMissingStartFiles);
  info.planName = *name;
  const std::filesystem::path folder(info.dataPath);
  // An empty callback skips settling; a refusal ends the start before any start file is looked
  // for.
  if (settle)
    if (auto refusal = settle(folder, info.planName)) return *std::move(refusal);
  if (!exists(folder / kSectionListFile) || !exists(folder / kStoreyFile)) return std::string(kMissingStartFiles);
  return info;
}

std::string windowCaption(const std::string& planName) { return "ZAVシステム　" + planName; }

}  // namespace planeditor::model
