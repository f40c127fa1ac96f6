#pragma once
// Byte-wise measuring and cutting of texts as Shift-JIS (CP932) bytes. The coding-sheet records
// of the system are fixed byte columns in that form: a half-width character takes one byte,
// any other two (cp932Width). The texts stay UTF-8; only the counting is in CP932 bytes, so
// cutting never changes a character (¥ stays ¥).
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::text {

// Number of CP932 bytes of the text.
std::size_t byteLength(std::string_view utf8);

// The characters that lie within bytes start .. start + length - 1 (1-based) of the text's
// CP932 form; length -1 takes everything from start on. A double-byte character cut by either
// end of the slice is left out, so the result never holds half a character and may be one byte
// shorter at each end than asked. A start past the end gives "". Throws std::out_of_range for a
// start below 1 or a length below -1.
std::string midBytes(std::string_view utf8, int start, int length = -1);

// At most the first n bytes of the text, never ending in half a double-byte character (a
// character cut by the n-th byte is left out). Throws std::out_of_range for n below 0.
std::string leftBytes(std::string_view utf8, int n);

}  // namespace platform::text
