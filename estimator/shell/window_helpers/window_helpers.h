#pragma once
// Helpers every screen uses around its windows and message boxes: the mouse pointer, topmost
// windows, the error list's window order, the check and the making of a picture file and the
// free-disk check.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "estimator/shell/user_prompt.h"

class QImage;
class QPixmap;
class QWidget;

namespace ui {
class ScreenRegistry;
}

namespace estimator::shell::window_helpers {

// Moves the mouse pointer to (x, y) in pixels; (0, 0) is the centre of the screen. Without a
// real screen (offscreen, some desktops) nothing moves.
void Mouse_Set(int x, int y);

// Mode 1 keeps the window above the others, mode 0 lets it go behind them again; the window
// keeps its size and position (left and top are not applied) and is shown. Non-zero when the
// window was changed; 0 for any other mode.
int Form_TopMost(QWidget* form, int left, int top, int mode);

// Every loaded error list ("Frm_ErrorList"): mode 1 no longer topmost, any other mode topmost.
void ErrList_ZOrder(const ui::ScreenRegistry& screens, int mode);

// 0 when a file exists at path; otherwise the path followed by " ファイルが存在しないため図表示
// できません。正しくインストールしてください。" (critical, the program's title) and 1.
int Zu_FileChk(const std::filesystem::path& path, UserPrompt& prompt);
// Zu_FileChk's message alone, for a picture file that is there but does not load.
void Zu_FileMissing(const std::filesystem::path& path, UserPrompt& prompt);
// The picture file to show: null after Zu_FileChk's message when it is missing, and likewise when
// it is there but does not load (the screen keeps the picture it shows).
QPixmap Zu_PictureLoad(const std::filesystem::path& path, UserPrompt& prompt);
// One of a screen's own pictures of its folder made ready: a regular file of the folder that
// loads stays (the user's own picture of the name, say); a name that is free, a link or a file
// that does not load gets the drawn picture as PNG data (read by its content, whatever the name
// says), written whole, never through the link. Anything else of the name (a folder) is left,
// and said missing when shown.
void Zu_PictureReady(const std::filesystem::path& file, const std::function<QImage()>& draw);

// The free space of the file system holding a folder, in bytes; nothing when it cannot be
// asked.
using FreeSpaceQuery = std::function<std::optional<std::uintmax_t>(const std::filesystem::path&)>;
std::optional<std::uintmax_t> freeSpaceOf(const std::filesystem::path& folder);

// Tells the user when the file system of `folder` has less than requiredMB megabytes free (one
// megabyte counted as 1,024,000 bytes): folder + "ﾄﾞﾗｲﾌﾞに" + requiredMB + "MB以上のﾃﾞｨｽｸ空領域が
// 必要です" (critical). A query that fails shows "ﾃﾞｨｽｸ領域ﾁｪｯｸｴﾗｰ". No result: the caller goes on.
void Disk_FreeChk(const std::filesystem::path& folder, std::int32_t requiredMB, UserPrompt& prompt,
                  const FreeSpaceQuery& query = freeSpaceOf);

}  // namespace estimator::shell::window_helpers
