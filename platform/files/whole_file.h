#pragma once
// A file written whole or not at all, for the files a user hands on (exported drawings): the
// bytes go into a temporary file beside the target, made exclusively under a name of this
// process and never through a link planted there, are flushed to the disk, and only then is
// the file renamed over the target. A failure leaves the target as it was and no temporary
// file behind.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::files {

// False when the file could not be written; error, when given, says why in the user's words
// ("「図面」が見つかりません。" for a folder that is not there).
bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace platform::files
