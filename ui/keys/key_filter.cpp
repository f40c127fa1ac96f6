#include "ui/keys/key_filter.h"

#include <string>

namespace ui::keys {
namespace {

constexpr char32_t kBackslashYen = 0x00A5;  // "¥": the code page's 0x5C
constexpr char32_t kOverline = 0x203E;      // "‾": the code page's 0x7E
constexpr char32_t kHalfKanaFirst = 0xFF61;
constexpr char32_t kHalfKanaLast = 0xFF9F;
constexpr int kHalfKanaCodeFirst = 161;

// The character that stands for a single-byte code.
char32_t characterOf(int code) {
  if (code >= kHalfKanaCodeFirst && code <= 223) return kHalfKanaFirst + (code - kHalfKanaCodeFirst);
  return static_cast<char32_t>(code);
}

bool isDigit(int c) { return c >= '0' && c <= '9'; }
bool isUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool isLower(int c) { return c >= 'a' && c <= 'z'; }

// The class without its "lower case kept" hundred, or -1 for a class outside the table.
int baseClass(int keyClass) {
  if (keyClass < 0 || keyClass > 255) return -1;
  const int base = keyClass >= 100 ? keyClass - 100 : keyClass;
  if ((base >= 0 && base <= 20) || base == 30) return base;
  return -1;
}

// Whether a class of the table takes a code. `lowerKept` for classes of 100 and above, where
// "letters" also means a to z; `digitsIn30` for Key_Chk's wider class 30.
bool classAccepts(int base, int c, bool lowerKept, bool digitsIn30) {
  const bool space = c == ' ';
  const bool letter = isUpper(c) || (lowerKept && isLower(c));
  auto oneOf = [c](std::string_view set) { return c < 128 && set.find(static_cast<char>(c)) != std::string_view::npos; };
  switch (base) {
    case 0: return (c >= 32 && c <= 126) || (c >= 161 && c <= 223);
    case 1: return space || isDigit(c);
    case 2: return space || isDigit(c) || letter;
    case 3: return space || letter;
    case 4:
    case 12: return space || c == '-';
    case 5: return space || c == 'T';
    case 6: return space || isDigit(c) || c == 'D';
    case 7: return space || isDigit(c) || oneOf("BFP");
    case 8: return space || oneOf("LS");
    case 9: return space || oneOf("BFG");
    case 10: return space || isDigit(c) || oneOf("BFPR");
    case 11: return space || oneOf("CV");
    case 13: return space || isDigit(c) || letter;
    case 14: return space || oneOf("*T");
    case 15: return space || oneOf("01");
    case 16: return space || c == 'X';
    case 17: return space || c == '1';
    case 18: return space || c == '/' || isDigit(c);
    case 19: return space || c == '/' || isDigit(c) || oneOf("LS");
    case 20: return space || c == '/' || isDigit(c) || letter;
    case 30: return space || letter || c == '*' || (digitsIn30 && isDigit(c));
    default: return false;
  }
}

// Steps shared by the filters: a double-byte key becomes 0 (-1 here), and below class 100 a
// lower-case letter becomes its capital.
int folded(int keyClass, char32_t typed) {
  int code = singleByteCode(typed);
  if (code < 0) return -1;
  if (keyClass < 100 && isLower(code)) code -= 32;
  return code;
}

char32_t decodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else return 0xFFFD;
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

}  // namespace

int singleByteCode(char32_t ch) {
  if (ch < 0x80) return static_cast<int>(ch);
  if (ch == kBackslashYen) return 0x5C;
  if (ch == kOverline) return 0x7E;
  if (ch >= kHalfKanaFirst && ch <= kHalfKanaLast) return kHalfKanaCodeFirst + static_cast<int>(ch - kHalfKanaFirst);
  // The code page leaves 0x80 and 0xA0 as single bytes of their own; no class takes them.
  if (ch == 0x80 || ch == 0xA0) return static_cast<int>(ch);
  return -1;
}

bool isControlKey(char32_t ch) { return ch == 8 || ch == 9 || ch == 10 || ch == 13 || ch == 27; }

KeyOutcome Key_Input(int keyClass, char32_t typed) {
  const int code = folded(keyClass, typed);
  if (code < 0) return {};
  const char32_t key = characterOf(code);
  if (isControlKey(key)) return {key, false};
  const int base = baseClass(keyClass);
  if (base < 0) return {key, false};
  if (classAccepts(base, code, keyClass >= 100, false)) return {key, true};
  return {};
}

KeyOutcome Key_Chk(int keyClass, char32_t typed) {
  const int code = folded(keyClass, typed);
  if (code < 0) return {};
  const char32_t key = characterOf(code);
  if (isControlKey(key) || key == U' ') return {key, false};
  const int base = baseClass(keyClass);
  if (base <= 0) return {key, false};  // class 0 and classes outside the table: everything
  if (classAccepts(base, code, keyClass >= 100, true)) return {key, false};
  return {};
}

bool Key_TextChk(int keyClass, std::u32string_view text, int flag) {
  if (flag == -1) keyClass = 0;
  const bool checked = (keyClass >= 0 && keyClass <= 18) || keyClass == 30;
  for (char32_t ch : text) {
    int code = singleByteCode(ch);
    if (code < 0) return false;
    if (isLower(code)) code -= 32;
    if (checked && !classAccepts(keyClass, code, false, false)) return false;
  }
  return true;
}

bool Key_TextChk(int keyClass, std::string_view utf8Text, int flag) {
  std::u32string text;
  for (std::size_t i = 0; i < utf8Text.size();) text.push_back(decodeUtf8(utf8Text, i));
  return Key_TextChk(keyClass, std::u32string_view(text), flag);
}

bool Key_CharChk(int virtualKey) {
  const int k = virtualKey;
  return (k >= 48 && k <= 57) || (k >= 65 && k <= 90) || (k >= 96 && k <= 111) || (k >= 186 && k <= 192) ||
         (k >= 219 && k <= 222) || k == 226;
}

}  // namespace ui::keys
