#pragma once
// Width folding between full-width and half-width forms, on UTF-8 text.
// Full-width ASCII is U+FF01..U+FF5E (plus U+3000 for the blank); half-width katakana is
// U+FF61..U+FF9F. Voiced and semi-voiced marks that follow a half-width kana combine into
// one full-width kana, as the keyboard input of the original screens produced them.
#include <string>
#include <string_view>

namespace platform::text {

// U+FF01..U+FF5E to ASCII 0x21..0x7E; everything else unchanged. Used for identifiers, where
// ＳＥＱ and SEQ must name one column.
std::string fullAsciiToHalf(std::string_view utf8);

// Every half-width character to its full-width counterpart: ASCII 0x21..0x7E to U+FF01..U+FF5E,
// the blank to U+3000, half-width katakana to full-width katakana (marks combined).
std::string toFullWidth(std::string_view utf8);

// Every full-width character that has a half-width counterpart to that counterpart (the reverse
// of toFullWidth; a combined kana becomes kana plus mark).
std::string toHalfWidth(std::string_view utf8);

// The comparison key of the text collation: case-insensitive (ASCII and full-width Latin),
// width-insensitive (full-width ASCII as ASCII, half-width katakana as full-width), trailing
// blanks (U+0020) ignored. Not a full NFKC: circled digits and the like stay as they are.
std::string collationKey(std::string_view utf8);

// Upper-cases ASCII letters only.
std::string asciiUpper(std::string_view s);

}  // namespace platform::text
