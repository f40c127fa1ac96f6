#pragma once
// Character filters of the coding sheets.
//
// Every column of a coding sheet takes only the characters of its field: digits in a number
// column, a few code letters in a code column, and so on. The sheets' key-press handlers call
// these filters with the character class of the active column. A class is an 8-bit number:
// 100 and above is the same class with lower-case letters kept; below 100 the letters a to z
// are turned into capitals first.
//
// The filters judge a character by its single-byte code of the Japanese code page: ASCII
// 32..126 and the half-width katakana 161..223 are single-byte, "¥" counts as "\" and "‾" as
// "~" (the code page gives them the codes of those two); everything else is double-byte and
// is always refused. Plain C++, no Qt, so the engine can check texts with the same rules.
#include <string_view>

namespace ui::keys {

// The single-byte code page code of a character, or -1 when the character is double-byte
// (kanji, full-width forms) or has no form in the code page.
int singleByteCode(char32_t ch);

// Backspace 8, tab 9, line feed 10, enter 13 and escape 27: they pass every class unchanged
// and are never written into a cell.
bool isControlKey(char32_t ch);

// What a filter made of a typed key.
struct KeyOutcome {
  char32_t key = 0;    // the key after filtering (upper-cased where the class says); 0 = refused
  bool write = false;  // Key_Input writes this key into the active cell
  bool refused() const { return key == 0; }
};

// The filter of the coding sheets' key-press handlers. A key the class accepts comes back
// (upper-cased for classes below 100) with write set: the caller writes it into the active
// cell. A control key comes back unchanged without write. Any other key comes back as 0.
// For a class outside the table the key comes back after upper-casing, and nothing is written.
KeyOutcome Key_Input(int keyClass, char32_t typed);

// The filter of the miscellaneous take-off sheets: as Key_Input, but it never writes, class 0
// and the classes outside the table accept everything single-byte, a space always passes, and
// class 30 also takes digits.
KeyOutcome Key_Chk(int keyClass, char32_t typed);

// Checks a whole text (UTF-8) against a class: lower-case letters count as capitals whatever
// the class; classes 0 to 18 and 30 accept the sets of Key_Input, every other class any
// single-byte character; a double-byte character fails. A flag of -1 checks against class 0.
bool Key_TextChk(int keyClass, std::string_view utf8Text, int flag = 0);
bool Key_TextChk(int keyClass, std::u32string_view text, int flag = 0);

// True for the virtual key codes that type a character: digits and letters (48-57, 65-90), the
// number pad (96-111) and the punctuation keys (186-192, 219-222, 226).
bool Key_CharChk(int virtualKey);

}  // namespace ui::keys
