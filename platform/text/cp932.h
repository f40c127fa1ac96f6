#pragma once
// Code page 932 (Japanese Shift-JIS as Windows writes it): conversion between UTF-8 and CP932
// bytes, the byte width of each character, and the text files that outside products and older
// versions of the system read, which are CP932 with CR LF line ends.
//
// A character that CP932 cannot hold is reported (UnmappableCharacter names it); nothing is
// silently dropped or replaced by "?".
//
// The yen sign U+00A5 and the overline U+203E are written as the single bytes 0x5C and 0x7E:
// on a Japanese desktop those bytes show as ¥ and ‾, so a user who types ¥ means that byte.
// Reading 0x5C and 0x7E back gives "\" and "~" (the code page has one byte for each pair), so
// the two signs count one byte, like the ASCII they share a byte with.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/disk/whole_file.h"

namespace platform::text {

// Any failure to convert text to or from CP932.
struct TextEncodingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A character of the text has no CP932 form. position is its 1-based character count in the
// converted text (in its line, when a file writer reports it); where, when not empty, names the
// file and line and starts the message.
struct UnmappableCharacter : TextEncodingError {
  UnmappableCharacter(char32_t codePoint, std::size_t position, const std::string& where = {});
  char32_t codePoint;
  std::size_t position;
};

// Bytes that are not well-formed (UTF-8 on the way in, CP932 on the way back). offset is the
// 0-based byte offset of the first bad byte.
struct MalformedText : TextEncodingError {
  MalformedText(const std::string& what, std::size_t offset);
  std::size_t offset;
};

std::string utf8ToCp932(std::string_view utf8);
std::string cp932ToUtf8(std::string_view cp932);

// True when the character has a CP932 form.
bool hasCp932Form(char32_t codePoint);

// The first character of a UTF-8 text that has no CP932 form (a stray byte counts as one): its
// 1-based character position and code point. Nullopt when the whole text can be written as CP932.
// Input screens ask this of what is typed, so that a value is refused where it is typed rather
// than by a later export.
struct Cp932Gap {
  std::size_t position;
  char32_t codePoint;
};
std::optional<Cp932Gap> firstWithoutCp932Form(std::string_view utf8);

// Bytes the character takes in CP932: 1 for ASCII, half-width katakana U+FF61..U+FF9F and the two
// signs that share ASCII's bytes (¥ U+00A5, ‾ U+203E); 2 for every other character. A character
// with no CP932 form also counts 2 (the width it takes in a fixed-width field on screen); it is
// reported when the text is converted.
inline int cp932Width(char32_t c) {
  return (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || c == 0x00A5 || c == 0x203E) ? 1 : 2;
}

// "U+XXXX" form of a code point, for messages.
std::string codePointName(char32_t codePoint);

// --- Files for outside readers -------------------------------------------------------------

// Writes text as CP932 with every line end as CR LF ("\n" and "\r\n" in the text both become
// CR LF). The whole text is converted before the file is touched, so an unmappable character
// leaves an existing file as it was; the file is written whole (platform::files::disk::
// writeFileWhole: a temporary file of its own beside it, never through a link, on the disk
// before it is renamed over the old one). Errors name the file.
void writeCp932File(const std::filesystem::path& path, std::string_view utf8Text);

// The same for a list of lines: each line followed by CR LF.
void writeCp932Lines(const std::filesystem::path& path, const std::vector<std::string>& lines);
// The bytes writeCp932Lines writes at path, for a caller that writes them itself (a set of files
// put in place as one); its errors name the file.
std::string cp932LinesFor(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Streams lines into a CP932 file for long exports, written whole (platform::files::disk::
// WholeFileWriter): nothing replaces the target until commit(); a writer destroyed without
// commit removes its temporary file and leaves the target alone.
class Cp932FileWriter {
 public:
  explicit Cp932FileWriter(std::filesystem::path path);
  ~Cp932FileWriter();
  Cp932FileWriter(const Cp932FileWriter&) = delete;
  Cp932FileWriter& operator=(const Cp932FileWriter&) = delete;

  // Writes the line and CR LF. An unmappable character throws UnmappableCharacter with the file
  // and line named in the message; the line is not written.
  void writeLine(std::string_view utf8Line);
  // Writes text as it stands (line ends converted as writeCp932File does).
  void write(std::string_view utf8Text);
  // Writes bytes already in CP932 (a fixed-width record) as they stand, then CR LF.
  void writeBytesLine(std::string_view cp932Bytes);
  // Flushes, closes and renames over the target.
  void commit();

  const std::filesystem::path& path() const { return out_.target(); }

 private:
  void put(std::string_view utf8Text);
  platform::files::disk::WholeFileWriter out_;
  std::size_t line_ = 1;
  bool committed_ = false;
};

// Reads a CP932 text file to UTF-8, its line ends as "\n" (CR LF, LF and a lone CR all count).
// Bytes that are not CP932 throw MalformedText naming the file and line.
std::string readCp932File(const std::filesystem::path& path);

// The lines of a CP932 text file, without their line ends; a last line without an end counts,
// an empty text after the last line end does not.
std::vector<std::string> readCp932Lines(const std::filesystem::path& path);
// The same of a file's bytes read by the caller (path names it in a failure).
std::string cp932TextOf(const std::string& bytes, const std::filesystem::path& path);
std::vector<std::string> cp932LinesOf(const std::string& bytes, const std::filesystem::path& path);

}  // namespace platform::text
