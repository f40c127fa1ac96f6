#pragma once
// Small helpers shared by the plan data files: whole-file writes by rename, the leading number of
// a text, and the "as text" comparison of marks and codes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace planeditor::model::plan_files {

// The bytes written whole (platform::files::writeFileWhole: a temporary file of this write alone
// beside the target, never through a link, on the disk before it is renamed over the target);
// false (the target untouched) on any failure.
bool writeBytesWhole(const std::filesystem::path& file, std::string_view bytes);
// The file's bytes; nullopt when it cannot be read. A file of the data set is read as itself: a
// link at its name (another user's, in a folder the office shares) is never followed, nor what is
// no file waited on.
std::optional<std::string> readBytes(const std::filesystem::path& file);
// CP932 lines, each followed by CR LF, as bytes; nullopt when a character has no CP932 form.
std::optional<std::string> cp932LinesBytes(const std::vector<std::string>& lines);
// Those bytes written whole; false when a character has no CP932 form or the write fails.
bool writeCp932LinesWhole(const std::filesystem::path& file, const std::vector<std::string>& lines);

// The number the text begins with (after blanks): "12abc" gives 12, "abc" 0.
double leadingNumber(std::string_view text);
// Codes and marks compared as text: case, character width and kana type ignored.
bool sameText(std::string_view a, std::string_view b);

}  // namespace planeditor::model::plan_files
