/*
 * Keeps two kinds of settings for the manager window: its layout in an INI section and one user's
 * project folder in the ログイン table. Layout entries are read leniently, one by one, so a bad entry
 * costs that entry alone, and they are written back as plain decimal text. The folder functions
 * show a database error through the prompt instead of passing it on.
 */
#include "estimator/project/manager/manager_settings.h"

#include <cstdio>
#include <sstream>

#include "estimator/project/project_list.h"
#include "estimator/shell/field_text.h"

namespace estimator::project::manager {

using platform::db::Value;

namespace {

// An empty entry counts as a missing one, and so does a read that throws, so callers need a single
// test.
std::optional<std::string> value(const platform::config::IniFile& ini, std::string_view key) {
  try {
    auto v = ini.find(kMainMenuSection, key);
    if (v && !v->empty()) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

// Rounds to four places, then strips the tail: 12.5 goes "12.5000" to "12.5", and 3 goes "3.0000",
// "3.", "3". A tiny negative such as -0.00001 ends as "-0" and is turned into "0".
std::string decimalText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

ManagerLayout readManagerLayout(const platform::config::IniFile& ini) {
  ManagerLayout layout;
  if (auto sep = value(ini, "SEP")) layout.splitterTwips = shell::parseNumericText(*sep);
  if (auto widths = value(ini, "COLWIDTH")) {
    std::size_t start = 0;
    // Fewer than four fields leave the rest empty. With "40" tab "10", the second field ends at
    // the text's end, start moves one past the size and the loop stops, so widths[2] and widths[3]
    // keep no value.
    for (int i = 0; i < 4 && start <= widths->size(); ++i) {
      std::size_t end = widths->find('\t', start);
      if (end == std::string::npos) end = widths->size();
      layout.widths[i] = shell::parseNumericText(widths->substr(start, end - start));
      start = end + 1;
    }
  }
  layout.switchMode = value(ini, "SWITCH").value_or("") == "1";
  return layout;
}

bool writeManagerLayout(const platform::config::IniFile& ini, double splitterTwips, const std::array<double, 4>& widths) {
  try {
    ini.write(kMainMenuSection, "SEP", decimalText(splitterTwips));
    ini.write(kMainMenuSection, "COLWIDTH",
              decimalText(widths[0]) + "\t" + decimalText(widths[1]) + "\t" + decimalText(widths[2]) + "\t" +
                  decimalText(widths[3]));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string UserFolderRead(platform::db::Connection& basic, std::string_view user, std::string_view dataDir,
                           shell::UserPrompt& prompt) {
  try {
    const auto rows = basic.query("SELECT 物件フォルダ FROM ログイン WHERE ユーザー名 = ?1",
                                  {Value(shell::trimSpaces(user))});
    if (rows.empty()) return std::string(dataDir);
    return platform::db::asText(rows[0][0]);
  } catch (const std::exception& e) {
    prompt.dbError(e.what(), true);
    return std::string(dataDir);
  }
}

void UserFolderSave(platform::db::Connection& basic, std::string_view user, std::string_view folder,
                    shell::UserPrompt& prompt) {
  try {
    basic.exec("UPDATE ログイン SET 物件フォルダ = ?1 WHERE ユーザー名 = ?2",
               {Value(std::string(folder)), Value(shell::trimSpaces(user))});
  } catch (const std::exception& e) {
    prompt.dbError(e.what(), true);
  }
}

}  // namespace estimator::project::manager
