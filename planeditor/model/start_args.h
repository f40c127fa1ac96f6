#pragma once
// The plan editor's start: one argument, the system folder and the data folder joined by a
// comma; the data folder's last name is the plan name, and the folder must hold the two start
// files the estimating program writes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace planeditor::model {

inline constexpr const char* kDuplicateStart = "システムを重複起動することは出来ません";
inline constexpr const char* kBadArguments = "コマンドライン引数が不正です。";
inline constexpr const char* kMissingStartFiles = "起動に必要なファイルが存在しません。";
inline constexpr const char* kSectionListFile = "断面リスト.csv";
inline constexpr const char* kStoreyFile = "階情報.csv";

struct StartInfo {
  std::string sysPath;
  std::string dataPath;
  std::string planName;
};

// The plan name: what follows the last "\" or "/" of the data folder; nullopt when there is
// no separator or nothing after the last one.
std::optional<std::string> planNameOf(std::string_view dataPath);

// The start folders from the argument, or the refusal's message. A third comma-separated part
// is ignored.
std::variant<StartInfo, std::string> checkStart(
    std::string_view argument,
    const std::function<bool(const std::filesystem::path&)>& exists =
        [](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p); });

// The main window's caption.
std::string windowCaption(const std::string& planName);

}  // namespace planeditor::model
