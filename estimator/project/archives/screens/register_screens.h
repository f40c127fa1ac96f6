#pragma once
// The project manager's items of the compressed save and restore.
#include <string_view>

#include "estimator/project/manager/screens/manager_commands.h"

namespace estimator::project::archives::screens {

// 圧縮保存 of a project, a plan data set or both (menu, pop-up menu and tool buttons) and
// 圧縮ﾌｧｲﾙ読込 of project saves; 一括圧縮保存; ﾏｽﾀｰ管理's 圧縮保存.
void registerManagerCommands(manager::screens::ManagerCommands& commands);

// The start of the folder boxes: the folder last used, kept in the user's settings.
inline constexpr std::string_view kArchiveSection = "Archive";
inline constexpr std::string_view kArchiveFolderKey = "Folder";

}  // namespace estimator::project::archives::screens
