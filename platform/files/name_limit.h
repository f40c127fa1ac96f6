#pragma once
// The longest name a folder's file system takes for one of its entries.
#include <cstddef>
#include <filesystem>

namespace platform::files {

// The file-name limit (bytes) of the file system holding `folder` (or its nearest existing
// parent); 255 when it cannot be asked.
std::size_t fileNameLimit(const std::filesystem::path& folder);

}  // namespace platform::files
