#include "estimator/shell/plan_sets/data_set_chooser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "estimator/shell/field_text.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/text/width.h"

namespace estimator::shell::plan_sets {

namespace fs = std::filesystem;

ChooserMode chooserMode(int mode) {
  switch (mode) {
    case 0: return {"伏図データ取込", "取込元"};
    case 1: return {"伏図データ選択", "複写元"};
    case 2: return {"伏図データ削除", "削除するデータを選択してください"};
    case 3: return {"伏図データ選択", "保存するデータを選択してください"};
    case 4: return {"断面リストデータ出力", "出力先"};
    case 5: return {"伏図データ選択", "変更元"};
    default: return {"伏図データ入力", "取込元"};
  }
}

std::vector<std::string> chooserEntries(const fs::path& root) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root, ec)) {
    const std::string name = e.path().filename().string();
    if (name == "." || name == ".." || name == kPlanEditorSettingsFile || isWorkEntry(root, name)) continue;
    // A link (another user's, to a folder of theirs perhaps) is no set: a write into it would go
    // through the link.
    std::error_code one;
    if (e.is_symlink(one)) continue;
    out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::size_t> chooserPreselect(const std::vector<std::string>& entries, int mode,
                                            std::string_view lastDataSet, std::string_view projectDbName) {
  auto find = [&](std::string_view name) -> std::optional<std::size_t> {
    if (name.empty()) return std::nullopt;
    const std::string key = platform::text::asciiUpper(name);
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (!entries[i].empty() && platform::text::asciiUpper(entries[i]) == key) return i;
    return std::nullopt;
  };
  if ((mode == 0 || mode == 4) && !lastDataSet.empty())
    if (auto hit = find(lastDataSet)) return hit;
  if (projectDbName.size() > 4) return find(projectDbName.substr(4));
  return std::nullopt;
}

std::string fileDateText(const fs::path& file) {
  std::error_code ec;
  const auto t = fs::last_write_time(file, ec);
  if (ec) return "";
  // Converted exactly: a distance from "now" read on two clocks, one after the other, puts a
  // time on the second (every extracted file's) a moment before it, into the day before.
  const std::time_t tt = std::chrono::system_clock::to_time_t(
      std::chrono::floor<std::chrono::seconds>(std::chrono::file_clock::to_sys(t)));
  std::tm tm{};
  localtime_r(&tt, &tm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  return buf;
}

fs::path findNoCase(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  const std::string want = platform::text::asciiUpper(name);
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (platform::text::asciiUpper(e.path().filename().string()) == want) return e.path();
  return {};
}

std::string dataSetDate(const fs::path& root, const std::string& name) {
  std::error_code ec;
  for (const std::string& file : {name + ".dav", std::string("断面リスト.csv")})
    // Dated by a file of the set itself: a link in it (another user's, to a file of theirs) is none.
    if (const fs::path found = findNoCase(root / name, file); !found.empty() && fs::is_regular_file(fs::symlink_status(found, ec)))
      return fileDateText(found);
  return "";
}

std::string chooserRefusal(const fs::path& root, int mode, std::string_view chosen) {
  const std::string name = shell::trimSpaces(chosen);
  if (name.empty()) return "データを選択してください.";
  if (mode == 4 && !findNoCase(root / name, "追加リスト.csv").empty())
    return "追加リスト.CSVが存在するため、リスト出力できません。伏図を終了してください。";
  return "";
}

}  // namespace estimator::shell::plan_sets
