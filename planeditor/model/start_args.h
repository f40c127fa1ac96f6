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

// The data folder's files made one whole set before the editor reads them (platform/files/
// set_reading.h checkSetForReading): what a killed plan data output or earthwork calculation
// left in it finished first once its writer has ended; the refusal's message while its writer is
// still at work (or is of another computer, or its record is no whole one), where a link stands
// in it (no file of the set, named), or when a file cannot be moved. Nothing for a folder that is
// not there (the start files are missing then).
std::optional<std::string> settleDataSet(const std::filesystem::path& folder, const std::string& planName);
// The same for another reader of a data set, whose refusal says what it cannot do there
// (`cannot`, "伏図加算できません"): "伏図データ「N」は書き込み中のため" + cannot + "。…".
std::optional<std::string> settleDataSetFor(const std::filesystem::path& folder, const std::string& planName,
                                            const std::string& cannot);
// The data folder read as one save whole (platform/files/set_reading.h readSetWhole): `read`
// reads it through the folder as held (`through`, whatever another user puts at its name), and
// is called again from its start where another save of the set came as it read; the refusal's
// message as settleDataSetFor words it, or nothing once it was read whole.
std::optional<std::string> readDataSet(const std::filesystem::path& folder, const std::string& planName, const std::string& cannot,
                                       const std::function<void(const std::filesystem::path& through)>& read);

using SettleDataSet = std::function<std::optional<std::string>(const std::filesystem::path&, const std::string&)>;

// The start folders from the argument, or the refusal's message. A third comma-separated part
// is ignored. The data folder is settled (settleDataSet) before its start files are looked for,
// so that a set a killed writer left part-way opens whole.
std::variant<StartInfo, std::string> checkStart(
    std::string_view argument,
    const std::function<bool(const std::filesystem::path&)>& exists =
        [](const std::filesystem::path& p) { return std::filesystem::is_regular_file(p); },
    const SettleDataSet& settle = settleDataSet);

// The main window's caption.
std::string windowCaption(const std::string& planName);

}  // namespace planeditor::model
