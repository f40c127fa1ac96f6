/*
 * Turns typed text into a candidate project name and says what keeps it from being used. Both
 * cleaning functions share one loop over code points and differ only in whether blanks go too.
 * nameProblem reports the first rule a name breaks, and nameProblemText turns that result into the
 * message. Blanks and the removable characters are not among its rules, so a caller needs
 * holdsBlank and the cleaning functions as well.
 */
#include "estimator/project/project_name.h"

#include "estimator/data/schema.h"
#include "estimator/shell/sjis_text.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::project {

namespace {

constexpr std::u32string_view kRemoved = U"\\/:,;*?\"<>|'.[]";

std::string filtered(std::string_view text, bool blanksToo) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = platform::text::nextCodePoint(text, pos);
    if (kRemoved.find(c) != std::u32string_view::npos) continue;
    if (blanksToo && c == U' ') continue;
    platform::text::appendUtf8(out, c);
  }
  return out;
}

}  // namespace

// Differs from kRemoved on purpose-built sets: a blank and U+00A0 are refused here but survive
// removeRefusedNameCharacters, while [ and ] are removed there but not refused here.
bool refusedNameKey(char32_t c) {
  return std::u32string_view(U" \"'*,./:;<>?\\|\u00A0").find(c) != std::u32string_view::npos;
}

std::string removeRefusedNameCharacters(std::string_view text) { return filtered(text, false); }

std::string Name_Strip(std::string_view text) { return filtered(text, true); }

std::string projectNameOf(std::string_view typed) {
  std::size_t i = 0;
  while (i < typed.size() && typed[i] == ' ') ++i;
  // "  A B " gives "A B ": inner and trailing blanks stay for holdsBlank to find, and a text of
  // blanks alone gives "".
  return std::string(typed.substr(i));
}

bool holdsBlank(std::string_view name) {
  return name.find(' ') != std::string_view::npos || name.find("\u3000") != std::string_view::npos;
}

NameProblem nameProblem(std::string_view name, std::size_t fileNameMax) {
  if (holdsControl(name)) return NameProblem::Control;
  // Two different lengths count: this one is the register's width, the next the UTF-8 bytes of the
  // file name. "Q80_" and ".mdf-journal" take 16 bytes, so a limit of 255 leaves 239 for the name.
  if (shell::Len_B(name) > kRegisterNameBytes) return NameProblem::TooWide;
  // The longest name a project's files take: the data file with its journal.
  if (std::string("Q80_").size() + name.size() + std::string(".mdf-journal").size() > fileNameMax)
    return NameProblem::TooLongForFile;
  if (platform::text::collationKey(name) == platform::text::collationKey(data::templateName()))
    return NameProblem::TemplateName;
  return NameProblem::None;
}

std::string nameProblemText(NameProblem problem) {
  switch (problem) {
    case NameProblem::None: return "";
    case NameProblem::Control: return "物件名称に制御文字（タブ、改行など）は使えません。";
    case NameProblem::TooWide: return "物件名称が長すぎます。全角40文字（半角80文字）以内で入力してください。";
    case NameProblem::TooLongForFile:
      return "物件名称が長すぎてファイル名にできません。短い名前を指定してください。";
    case NameProblem::TemplateName:
      return "「" + std::string(data::templateName()) + "」は新規物件の元になるデータベースの名前のため使えません。別の名前を指定してください。";
  }
  return "";
}

}  // namespace estimator::project
