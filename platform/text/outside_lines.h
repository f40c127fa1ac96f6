#pragma once
// Reading a CP932 text file that another product wrote (OCR text, section-list files): its
// lines decoded one by one, so that a bad byte is named by its line, and bounded, so that a
// damaged or foreign file cannot make the reader hold more than the format ever needs.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::text {

struct OutsideLinesError : std::runtime_error {
  enum class Kind {
    Unreadable,   // missing, or not readable (line 0)
    TooLarge,     // the file is larger than its bound (line 0)
    LineTooLong,  // a line holds more bytes than its bound
    Malformed,    // a line holds bytes that are not CP932
  };
  OutsideLinesError(Kind kind, std::size_t line, const std::string& what)
      : std::runtime_error(what), kind(kind), line(line) {}
  Kind kind;
  std::size_t line;  // 1-based; 0 for the whole file
};

struct OutsideLinesBounds {
  std::uintmax_t maxFileBytes = 0;  // 0: none
  std::size_t maxLineBytes = 0;     // 0: none
};

// The lines of the file in UTF-8, without their ends: CR LF, LF and a lone CR each end a line;
// a last line without an end counts, an empty text after the last end does not.
std::vector<std::string> readOutsideLines(const std::filesystem::path& file, const OutsideLinesBounds& bounds);

}  // namespace platform::text
