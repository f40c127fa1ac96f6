/*
 * Keeps a growable byte array and moves typed values in and out of it at byte offsets. The setters
 * all go through writeBytes, which alone checks the size limit and grows the area for them, and
 * the number getters go through readBytes, which supplies zeros for what is not there. Texts are
 * converted to and from CP932 on the way.
 */
#include "platform/cad/byte_area.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/text/cp932.h"
#include "platform/text/utf8.h"

namespace platform::cad {

namespace {

// Values are copied in the machine's own byte order, so the stored layout holds only on a
// little-endian one.
static_assert(std::endian::native == std::endian::little, "user areas are little-endian");

std::size_t characterCount(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t pos = 0; pos < utf8.size(); ++n) text::nextCodePoint(utf8, pos);
  return n;
}

}  // namespace

bool ByteArea::writeBytes(int offset, const void* data, std::size_t count) {
  if (offset < 0) return false;
  const std::size_t end = static_cast<std::size_t>(offset) + count;
  // Refused before anything changes. Within the limit a gap is filled with zeros: setI4 at offset
  // 6 of an empty area makes it 10 bytes, the first 6 zero.
  if (end > kMaxSize) return false;
  if (end > bytes_.size()) bytes_.resize(end, 0);
  std::memcpy(bytes_.data() + offset, data, count);
  return true;
}

void ByteArea::readBytes(int offset, void* data, std::size_t count) const {
  // Zeroed first so that a value cut by the end is still defined: i4(8) on a 10-byte area takes
  // its low half from bytes 8 and 9, its high half being 0.
  std::memset(data, 0, count);
  if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return;
  const std::size_t n = std::min(count, bytes_.size() - static_cast<std::size_t>(offset));
  std::memcpy(data, bytes_.data() + offset, n);
}

bool ByteArea::setI2(int offset, std::int16_t value) { return writeBytes(offset, &value, sizeof value); }
bool ByteArea::setI4(int offset, std::int32_t value) { return writeBytes(offset, &value, sizeof value); }
bool ByteArea::setR8(int offset, double value) { return writeBytes(offset, &value, sizeof value); }

bool ByteArea::setText(int offset, std::string_view utf8) {
  std::string bytes;
  try {
    bytes = text::utf8ToCp932(utf8);
  } catch (const text::TextEncodingError&) {
    return false;
  }
  const std::size_t characters = characterCount(utf8);
  // A CP932 character takes at most two bytes, so the copy fits and a NUL remains: one ASCII
  // letter and one kanji fill 3 bytes of a 5-byte slot.
  std::string slot(2 * characters + 1, '\0');
  std::copy(bytes.begin(), bytes.end(), slot.begin());
  return writeBytes(offset, slot.data(), slot.size());
}

std::int16_t ByteArea::i2(int offset) const {
  std::int16_t v;
  readBytes(offset, &v, sizeof v);
  return v;
}

std::int32_t ByteArea::i4(int offset) const {
  std::int32_t v;
  readBytes(offset, &v, sizeof v);
  return v;
}

double ByteArea::r8(int offset) const {
  double v;
  readBytes(offset, &v, sizeof v);
  return v;
}

std::string ByteArea::text(int offset) const {
  if (offset < 0 || static_cast<std::size_t>(offset) >= bytes_.size()) return {};
  const auto begin = bytes_.begin() + offset;
  const auto end = std::find(begin, bytes_.end(), std::uint8_t{0});
  try {
    return text::cp932ToUtf8(std::string(begin, end));
  } catch (const text::TextEncodingError&) {
    return {};
  }
}

bool ByteArea::resize(std::size_t size) {
  if (size > kMaxSize) return false;
  bytes_.resize(size, 0);
  return true;
}

}  // namespace platform::cad
