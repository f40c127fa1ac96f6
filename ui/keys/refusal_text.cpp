#include "ui/keys/refusal_text.h"

#include <vector>

#include "platform/text/utf8.h"
#include "ui/keys/key_filter.h"

namespace ui::keys {

namespace {

using platform::text::appendUtf8;

std::string quoted(char32_t c) {
  std::string s = "「";
  appendUtf8(s, c);
  s += "」";
  return s;
}

constexpr char32_t kKanaFirst = 0xFF61, kKanaLast = 0xFF9F;

}  // namespace

std::string acceptedCharacters(const std::function<bool(char32_t)>& accepts) {
  if (!accepts) return "半角文字";
  const auto all = [&](char32_t a, char32_t b) {
    for (char32_t c = a; c <= b; ++c)
      if (!accepts(c)) return false;
    return true;
  };
  const auto any = [&](char32_t a, char32_t b) {
    for (char32_t c = a; c <= b; ++c)
      if (accepts(c)) return true;
    return false;
  };
  const bool kana = all(kKanaFirst, kKanaLast);
  const std::string halfWidth = kana ? "半角文字" : "半角の英数字・記号";
  if (all(0x21, 0x7E)) return halfWidth;
  // Nearly every sign and letter (a name): the few left out say it shorter.
  std::string left;
  int taken = 0;
  for (char32_t c = 0x21; c <= 0x7E; ++c) {
    if (accepts(c)) ++taken;
    else left += quoted(c);
  }
  if (taken >= 80) return left + "以外の" + halfWidth;
  std::vector<std::string> parts;
  // Digits: all of them, a run of three or more, or each one.
  if (all(U'0', U'9')) {
    parts.push_back("数字");
  } else {
    std::string singles;
    for (char32_t c = U'0'; c <= U'9';) {
      if (!accepts(c)) {
        ++c;
        continue;
      }
      char32_t end = c;
      while (end + 1 <= U'9' && accepts(end + 1)) ++end;
      if (end - c >= 2) {
        std::string run;
        appendUtf8(run, c);
        run += "～";
        appendUtf8(run, end);
        run += "の数字";
        parts.push_back(run);
      } else {
        for (char32_t d = c; d <= end; ++d) singles += quoted(d);
      }
      c = end + 1;
    }
    if (!singles.empty()) parts.push_back(singles);
  }
  if (all(U'A', U'Z')) {
    parts.push_back("英字");
  } else {
    std::string taken, left;
    int takenCount = 0;
    for (char32_t c = U'A'; c <= U'Z'; ++c) {
      if (accepts(c)) {
        taken += quoted(c);
        ++takenCount;
      } else {
        left += quoted(c);
      }
    }
    // Most of the alphabet: the few letters left out say it shorter.
    if (takenCount > 13) parts.push_back(left + "以外の英字");
    else if (!taken.empty()) parts.push_back(taken);
    std::string lower;
    for (char32_t c = U'a'; c <= U'z'; ++c)
      if (accepts(c) && !accepts(c - 32)) lower += quoted(c);
    if (!lower.empty()) parts.push_back(lower);
  }
  std::string signs;
  for (char32_t c = 0x21; c <= 0x7E; ++c) {
    const bool alnum = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
    if (!alnum && accepts(c)) signs += quoted(c);
  }
  if (!signs.empty()) parts.push_back(signs);
  if (kana) parts.push_back("半角カナ");
  else if (any(kKanaFirst, kKanaLast)) parts.push_back("一部の半角カナ");
  if (accepts(U' ')) parts.push_back("空白");
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += "・";
    out += p;
  }
  return out;
}

std::string keyClassCharacters(int keyClass) {
  return acceptedCharacters([keyClass](char32_t c) { return !Key_Input(keyClass, c).refused(); });
}

std::string refusalText(char32_t refused, std::string_view reason) {
  std::string out = (refused == U' ' ? std::string("空白") : quoted(refused)) + "は入力できません。";
  if (!reason.empty()) out += "\n" + std::string(reason);
  return out;
}

std::string refusalText(char32_t refused, std::string_view where, std::string_view what) {
  const std::string place = where.empty() ? std::string("この欄") : std::string(where);
  if (what.empty()) return refusalText(refused, place + "には何も入力できません。");
  return refusalText(refused, place + "には" + std::string(what) + "を入力して下さい。");
}

}  // namespace ui::keys
