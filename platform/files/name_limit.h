#pragma once
// The longest name a folder's file system takes for one of its entries.
#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::files {

// The file-name limit (bytes) of the file system holding `folder` (or its nearest existing
// parent); 255 when it cannot be asked.
std::size_t fileNameLimit(const std::filesystem::path& folder);
// The most bytes a name may hold in `folder` when the longest name made of it puts `longestEnd`
// bytes after it and is written whole under a temporary name first (whole_file.h); 0 when none.
std::size_t nameRoom(const std::filesystem::path& folder, std::size_t longestEnd);
// That most in the user's words, as full-width characters or half-width kana (three bytes each)
// and as half-width letters and digits: "全角・半角カナ64文字（半角英数字192文字）".
std::string mostNameText(std::size_t bytes);

}  // namespace platform::files
