#pragma once
// Helpers of the lists' simple-mode screens, on the row images of the list's coding sheet (one
// character a cell, cells from 1): whether a mark holds data outside the field under check
// (which makes a blank required field worth a warning), and the storey names the screens offer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::lists::common {

// HiddenFieldChk: 1 when a counted cell of the mark (its lines' images, first line first)
// holds anything but a space, not counting the field under check (cells first..last of the
// first line, where the fields checked lie; the second line's same cells count); else 0.
// Throws std::invalid_argument for a kind no list has.
int HiddenFieldChk(std::string_view kind, int first, int last, const std::vector<std::u32string>& markLines);

// Kai_ListLoad: the storey names an element's simple screen offers, entry 0 the empty text. A
// vertical element ("基礎", "柱", "壁", "階段", "ﾊﾟﾗﾍﾟｯﾄ") takes 階垂直, a horizontal one ("梁",
// "床") 階水平 or, where that is blank, 階垂直. From the open storey sheet's row images (cells 3-4
// 階垂直, 5-6 階水平) when given: the rows up to the first blank one; for a horizontal element a
// row below "F" with no 階水平 gives an empty entry. Else from 階基準 in storey order. Any other
// element gives entry 0 alone.
std::vector<std::string> Kai_ListLoad(std::string_view element, const std::optional<std::vector<std::u32string>>& storeySheet,
                                      platform::db::Connection& project);

// Int_Text: a text that, trimmed, reads as a number becomes that number as a whole number
// (halves to the even neighbour: "2.5" gives "2", "007" gives "7"); any other text, an empty one
// included, is returned as it is. Throws std::out_of_range beyond the 32-bit range.
std::string Int_Text(std::string_view text);

// A storey text is valid when, trimmed, it equals a trimmed entry (the blank text always is).
bool storeyListed(const std::vector<std::string>& list, std::string_view storey);

// A finding of a simple check: the key of its question in the face's check section, and the
// box that takes the focus.
struct KaniFinding {
  std::string key;
  std::string control;
};
// The first steps every face's check shares, on the boxes 記号 (imTxt_Kigou), 最下階 and 最上階
// (imTxt_Kai(0), imTxt_Kai(1)) and the mark's rows as written back: a blank mark or lowest
// storey while the mark holds other entries ("記号", "階(1)"), a storey not in the list, a top
// storey listed before the lowest one ("階(1)").
std::optional<KaniFinding> markStoreyCheck(std::string_view kind, std::string_view mark, std::string_view low,
                                           std::string_view top, const std::vector<std::u32string>& markLines,
                                           const std::vector<std::string>& storeys);

// A key typed into a box of a simple face: Backspace, Tab and line feed always pass; a-z
// become A-Z, then the key passes when `accepted` holds it. The mark box takes every key but
// Enter and double-byte characters, its case kept.
std::optional<char32_t> faceBoxKey(char32_t typed, std::u32string_view accepted);
std::optional<char32_t> faceMarkKey(char32_t typed);

// A guidance or question text a face reads, for a guide file that lacks it.
struct FaceGuideText {
  std::string_view section, key, text;
};
inline constexpr std::u32string_view kFaceDigits = U"0123456789";
inline constexpr std::u32string_view kFaceSizes = U"0123456789\x1b";  // Esc passes too
inline constexpr std::u32string_view kFaceStoreys = U" 0123456789BFP";

}  // namespace estimator::lists::common
