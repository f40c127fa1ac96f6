#pragma once
// What a box, a cell or a coding-sheet field takes, in words, so that a refused character is
// answered with what to type instead: "「Ｇ」は入力できません。\nこの欄には数字・空白を入力して下さい。"
//
// The words are found by asking the field's own rule about every single-byte character (and a
// double-byte one), so they are right for any filter: "数字・空白", "「F」「G」・空白", "1～9の数字",
// "半角文字". Plain C++, no Qt.
#include <functional>
#include <string>
#include <string_view>

namespace ui::keys {

// The characters a rule accepts, in words (UTF-8); empty when it accepts none.
std::string acceptedCharacters(const std::function<bool(char32_t)>& accepts);
// The same for a coding-sheet class (Key_Input).
std::string keyClassCharacters(int keyClass);

// The refusal of a typed character: its first line names the character, the second says where
// and what to type ("<where>には<what>を入力して下さい。"; where empty: "この欄").
std::string refusalText(char32_t refused, std::string_view where, std::string_view what);
// The refusal with a second line of the field's own ("部位が「寸法」の時は、…").
std::string refusalText(char32_t refused, std::string_view reason);

}  // namespace ui::keys
