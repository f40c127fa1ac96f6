#pragma once
// The field rules every check applies to coding-sheet fields. A field is fixed-width text,
// read position by position from 1 to the width; a position beyond the end of the text is an
// empty character, neither a blank nor a digit. Comparisons are exact: case, width and blanks
// count.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::checks {

using TextSet = std::vector<std::string>;

// A right-aligned whole number: blanks, then digits running to the last position; a lone "0"
// after blanks is refused, "00" is not. Width 0 is valid.
bool Fld_NumChk(std::string_view field, int width);
// Fld_NumChk and at least one position other than "0" and blank. Width 0 is invalid.
bool Fld_NumChkNonZero(std::string_view field, int width);
// A right-aligned non-zero whole number, or a span divisor written "S/n" or "L/n" after blanks
// (n not starting with 0).
bool Fld_PitchChk(std::string_view field, int width);
// A whole number, or a proper fraction "a/b" whose slash is the second or third character.
// True when the field is INVALID (the sense its callers test).
bool Fld_FractionChk(std::string_view field);

// Whether the text is an element of the set.
bool Ary_Exists(const TextSet& set, std::string_view text);
// The 1-based position of the first element equal to the text, 0 when none.
int Ary_Index(const TextSet& set, std::string_view text);

// A field is blank when it holds only blanks (an empty text included).
bool isBlank(std::string_view field);
// The text without blanks at either end.
std::string_view trimmed(std::string_view text);

}  // namespace estimator::checks
