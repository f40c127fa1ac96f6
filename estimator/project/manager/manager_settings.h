#pragma once
// The project manager's own settings: its layout in "ZOVEZIZAZ.ini" / "MAINMENU" ("SEP" the
// splitter's left edge in twips, "COLWIDTH" the widths of the list columns 2, 1, 3 and 4 in
// characters, tab-separated, "SWITCH" the switch mode), and the folder stored for the user in
// ログイン, where the next login starts.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/shell/user_prompt.h"
#include "platform/config/ini_file.h"
#include "platform/db/connection.h"

namespace estimator::project::manager {

// Screen distances of the layout are kept in twips, as the settings file has always held them.
inline constexpr int kTwipsPerPixel = 15;
inline constexpr int twips(int pixels) { return pixels * kTwipsPerPixel; }
inline constexpr int pixels(double twipsValue) { return static_cast<int>(twipsValue / kTwipsPerPixel + 0.5); }

struct ManagerLayout {
  std::optional<double> splitterTwips;              // "SEP"
  std::array<std::optional<double>, 4> widths;      // "COLWIDTH": columns 2, 1, 3, 4
  bool switchMode = false;                          // "SWITCH" is exactly "1"
};

// A missing or unreadable key leaves its part empty (the window keeps its own layout).
ManagerLayout readManagerLayout(const platform::config::IniFile& ini);
// Writes "SEP" and "COLWIDTH"; false when the file cannot be written.
bool writeManagerLayout(const platform::config::IniFile& ini, double splitterTwips,
                        const std::array<double, 4>& widths);
// A decimal number as the file holds it: no trailing zeros ("12.5", "3").
std::string decimalText(double v);

// UserFolderRead: 物件フォルダ of the user's ログイン row ("" when Null); dataDir when the user
// has no row or after an error, which is shown ("ｴﾗｰﾒｯｾｰｼﾞ").
std::string UserFolderRead(platform::db::Connection& basicInfo, std::string_view user, std::string_view dataDir,
                           shell::UserPrompt& prompt);
// UserFolderSave: stores the folder for the user; an error is shown ("ｴﾗｰﾒｯｾｰｼﾞ").
void UserFolderSave(platform::db::Connection& basicInfo, std::string_view user, std::string_view folder,
                    shell::UserPrompt& prompt);

}  // namespace estimator::project::manager
