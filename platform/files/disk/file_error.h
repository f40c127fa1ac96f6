#pragma once
// What a failed file operation tells the user: the file's own name (never its full path) and
// the cause in plain words, for the second line of a message box under the message of the
// command that failed.
#include <filesystem>
#include <string>
#include <system_error>

namespace platform::files::disk {

// "「Q80_x.mdf」を操作する権限がありません。" and the like; a path that ends in a separator
// gives the name of its last folder.
std::string fileErrorText(const std::error_code& ec, const std::filesystem::path& file);

}  // namespace platform::files::disk
