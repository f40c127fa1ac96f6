/*
 * Reads and writes whole files and compares or parses the short texts kept in them. Lines are
 * converted to CP932 completely in memory before the write starts, so a text that cannot be
 * converted leaves the target untouched. Failures come back as nullopt or false.
 */
#include "planeditor/model/plan_files/file_io.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "platform/files/disk/whole_file.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/width.h"

namespace planeditor::model::plan_files {

namespace fs = std::filesystem;

bool writeBytesWhole(const fs::path& file, std::string_view bytes) { return platform::files::writeFileWhole(file, bytes); }

std::optional<std::string> readBytes(const fs::path& file) {
  // The limit passed is the largest size_t, so no smaller bound is set here.
  return platform::files::disk::readFileNoFollow(file, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> cp932LinesBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  try {
    // The conversion throws on a character it cannot map; one such line discards the whole result.
    for (const std::string& l : lines) bytes += platform::text::utf8ToCp932(l) + "\r\n";
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return bytes;
}

bool writeCp932LinesWhole(const fs::path& file, const std::vector<std::string>& lines) {
  const auto bytes = cp932LinesBytes(lines);
  return bytes && writeBytesWhole(file, *bytes);
}

double leadingNumber(std::string_view text) {
  // strtod needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string s(text);
  const char* p = s.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  const double v = std::strtod(p, &end);
  // Nothing was consumed, as for "abc" or an empty text.
  if (end == p) return 0;
  // Hex floats, infinities and NaN are no numbers of a size box.
  for (const char* q = p; q < end; ++q)
    if (*q == 'x' || *q == 'X' || *q == 'n' || *q == 'N' || *q == 'i' || *q == 'I') return 0;
  return v;
}

namespace {

// Hiragana folded to katakana, so kana type does not count.
std::string foldKana(std::string utf8) {
  // Example: あ (U+3042, E3 81 82) becomes ア (U+30A2, E3 82 A2).
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // U+3041..U+3096 are E3 81 81 .. E3 82 96; katakana lies 0x60 code points above.
    if (c == 0xE3 && i + 2 < utf8.size()) {
      const unsigned cp = ((c & 0x0F) << 12) | ((static_cast<unsigned char>(utf8[i + 1]) & 0x3F) << 6) |
                          (static_cast<unsigned char>(utf8[i + 2]) & 0x3F);
      if (cp >= 0x3041 && cp <= 0x3096) {
        const unsigned k = cp + 0x60;
        out += static_cast<char>(0xE0 | (k >> 12));
        out += static_cast<char>(0x80 | ((k >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (k & 0x3F));
        i += 3;
        continue;
      }
    }
    // Other characters are copied byte by byte. This cannot start in the middle of one, since a
    // UTF-8 continuation byte is never E3.
    out += utf8[i++];
  }
  return out;
}

}  // namespace

bool sameText(std::string_view a, std::string_view b) {
  return foldKana(platform::text::collationKey(a)) == foldKana(platform::text::collationKey(b));
}

}  // namespace planeditor::model::plan_files
