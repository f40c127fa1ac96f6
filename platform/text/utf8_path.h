#pragma once
// Paths and UTF-8 text: file names are kept as UTF-8 std::string everywhere; these convert at the
// file system's edge whatever the process's locale.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform::text {

inline std::string utf8Text(const std::filesystem::path& p) {
  const std::u8string u = p.u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

inline std::filesystem::path utf8Path(std::string_view s) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

}  // namespace platform::text
