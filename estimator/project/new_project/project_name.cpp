/*
 * Cleans and tests project names held as UTF-8; the two cleaning functions share one filter and
 * differ only in whether the half-width blank goes too.
 */
#include "estimator/project/new_project/project_name.h"

#include "platform/text/utf8.h"

namespace estimator::project::new_project {

namespace {

constexpr std::u32string_view kRemoved = U"\\/:,;*?\"<>|'.[]";

std::string filtered(std::string_view text, bool blanksToo) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    // Decoding whole code points keeps or drops a multi-byte character as a unit. "A/B C" gives
    // "AB C", or "ABC" with blanksToo.
    const char32_t c = platform::text::nextCodePoint(text, pos);
    if (kRemoved.find(c) != std::u32string_view::npos) continue;
    if (blanksToo && c == U' ') continue;
    platform::text::appendUtf8(out, c);
  }
  return out;
}

}  // namespace

bool refusedNameKey(char32_t c) {
  return std::u32string_view(U" \"'*,./:;<>?\\|\u00A0").find(c) != std::u32string_view::npos;
}

std::string removeRefusedNameCharacters(std::string_view text) { return filtered(text, false); }

std::string Name_Strip(std::string_view text) { return filtered(text, true); }

std::string projectNameOf(std::string_view typed) {
  std::size_t i = 0;
  while (i < typed.size() && typed[i] == ' ') ++i;
  // For text of blanks alone i equals the size, and substr then yields an empty name.
  return std::string(typed.substr(i));
}

bool holdsBlank(std::string_view name) {
  return name.find(' ') != std::string_view::npos || name.find("\u3000") != std::string_view::npos;
}

}  // namespace estimator::project::new_project
