/*
 * Checks a new data set's name against text rules first and the disk last, returning the first
 * refusal met. The typing and pasting filters work apart from that check and let some refused
 * characters through, so the full check is still needed on the finished name.
 */
#include "estimator/plan_link/new_set_name.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "estimator/shell/sjis_text.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::plan_link {

using shell::PromptIcon;

NameRefusal newSetNameRefusal(const std::filesystem::path& root, std::string_view name) {
  const std::string trimmed = shell::trimSpaces(name);
  if (trimmed.empty()) return {"データ名を入力して下さい.", PromptIcon::Exclamation};
  // A name of exactly 80 by Len_B passes; 81 is refused.
  if (shell::Len_B(trimmed) > 80) return {"データ名は８０バイト以内の文字数で入力して下さい.", PromptIcon::Exclamation};
  if (trimmed.find_first_of("\\/:;,*?<>|_\"") != std::string::npos)
    return {"名前に次の文字は使用できません.\r\\/:,;*?\"<>|_", PromptIcon::Critical};
  if (trimmed.find(' ') != std::string::npos || trimmed.find("　") != std::string::npos)
    return {"名前にｽﾍﾟｰｽは使用できません.", PromptIcon::Critical};
  if (platform::text::holdsControl(trimmed)) return {std::string(kControlInSetName), PromptIcon::Critical};
  // An existing entry in any letter case: the folder would be the same one on the server.
  std::error_code ec;
  const std::string want = platform::text::asciiUpper(trimmed);
  // Files count as well as folders. Both sides are upper-cased, so "plan1" collides with "PLAN1".
  for (const auto& e : std::filesystem::directory_iterator(root, ec))
    if (platform::text::asciiUpper(e.path().filename().string()) == want)
      return {"入力したデータ名は既に存在します.\r違うデータ名を入力してください.", PromptIcon::Exclamation};
  if (const std::string most = shell::plan_sets::setNameTooLong(root, trimmed); !most.empty())
    return {tooLongSetNameText(most), PromptIcon::Exclamation};
  return {};
}

std::string tooLongSetNameText(const std::string& most) { return "伏図データ名が長すぎます。" + most + "以内で入力してください。"; }

bool droppedNameKey(char32_t c) {
  switch (c) {
    case 32: case 34: case 39: case 42: case 44: case 46: case 47: case 58: case 59: case 60: case 62: case 63: case 92:
    case 124: case 160:
      return true;
    default:
      return false;
  }
}

// Going byte by byte cannot split a UTF-8 character, as its multi-byte sequences hold no ASCII
// bytes. Blanks and "_" stay in and are left to newSetNameRefusal.
std::string cleanedNameText(std::string_view text) {
  std::string out;
  for (char c : text)
    if (std::string_view("\\/:,;*?<>|'.[]\"").find(c) == std::string_view::npos) out += c;
  return out;
}

}  // namespace estimator::plan_link
