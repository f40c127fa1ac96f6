#pragma once
// The user area of a drawing element or of the document: bytes that the plan commands fill with
// their own records, read and written as 16- and 32-bit integers, 64-bit reals and texts at byte
// offsets (little-endian, as the records were laid out).
//
// A write past the end grows the area with zero bytes; a read past the end gives 0 or an empty
// text, as the bytes that were never written are zero. A text slot of n characters takes 2n + 1
// bytes: the CP932 bytes of the text, a NUL, and zero bytes up to the slot's end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::cad {

class ByteArea {
 public:
  // The largest area a write may grow to; a write beyond it is refused.
  static constexpr std::size_t kMaxSize = 1 << 20;

  ByteArea() = default;
  explicit ByteArea(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  bool setI2(int offset, std::int16_t value);
  bool setI4(int offset, std::int32_t value);
  bool setR8(int offset, double value);
  // Writes the text as CP932 and a NUL in a slot of 2n + 1 bytes. A character without a CP932
  // form refuses the write and leaves the area as it was.
  bool setText(int offset, std::string_view utf8);

  std::int16_t i2(int offset) const;
  std::int32_t i4(int offset) const;
  double r8(int offset) const;
  // The text from the offset up to the first NUL (or the end), as UTF-8. Bytes that are not
  // CP932 give an empty text.
  std::string text(int offset) const;

  std::size_t size() const { return bytes_.size(); }
  bool empty() const { return bytes_.empty(); }
  void clear() { bytes_.clear(); }
  // Grows or cuts the area to the size (new bytes zero).
  bool resize(std::size_t size);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  friend bool operator==(const ByteArea&, const ByteArea&) = default;

 private:
  bool writeBytes(int offset, const void* data, std::size_t count);
  void readBytes(int offset, void* data, std::size_t count) const;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace platform::cad
