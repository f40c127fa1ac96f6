#pragma once
// The sleeve screen's input panel as data: the fields in their Enter ring (the upper and lower
// vertical bars' count skipped when their pitch is given), each field's key rule, the picture
// the panel shows for a shape and a focused field, the guide key, and which question the
// simple check asks.
//
// Fields are named as on the screen, the upper and lower vertical bars' with their index in
// parentheses ("imTxt_JogePitch(0)"), the other bars' with theirs for the ring
// ("imTxt_SntaKei(2)") and without it for the key rule and the guide.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::sleeve {

// The Enter ring, in order.
const std::vector<std::string>& sleeveFieldRing();

// The field Enter (or Shift+Enter) goes to from `name`; "" for a name outside the ring.
// `upperPitch`, `lowerPitch`: the pitches of the upper and lower vertical bars as typed.
std::string nextSleeveField(std::string_view name, bool shift, std::string_view upperPitch, std::string_view lowerPitch);

// A typed character as the field takes it (letters upper-cased except in the mark), or nothing
// when the field refuses it. Control characters (Backspace, Tab, line feed, Esc) always pass.
std::optional<char32_t> sleeveKey(std::string_view name, char32_t typed);

// The panel's picture for the shape code and the focused field ("" for the shape's overview):
// "00" ... "06", "02t", "04t", "10" ... "13", "12t", "20", "21", "23".
std::string sleevePicture(std::string_view shapeCode, std::string_view field);

// Every picture name the panel can show, and the shape buttons' three.
const std::vector<std::string>& sleevePanelPictures();

// The guide key of a field (section "Gｽﾘｰﾌﾞﾘｽﾄ"); "" for none.
std::string sleeveGuideKey(std::string_view field);

// The simple check: the key of the question to ask (section "Cｽﾘｰﾌﾞﾘｽﾄ": "記号" for a blank mark,
// else "断面寸法" for a blank diameter), nothing when both are given.
std::optional<std::string> sleeveCheckQuestion(std::string_view mark, std::string_view diameter);

}  // namespace estimator::lists::sleeve
