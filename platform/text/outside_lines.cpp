/*
 * Checks the file's size, loads it whole into memory, then cuts the bytes at their line ends and
 * decodes each piece to UTF-8. Each bound is tested before the work it limits: the file size
 * before the buffer is allocated, the line length before the decoding. The first failure throws,
 * so a caller gets the complete list or none of it.
 */
#include "platform/text/outside_lines.h"

#include <fstream>
#include <system_error>

#include "platform/text/cp932.h"

namespace platform::text {

std::vector<std::string> readOutsideLines(const std::filesystem::path& file, const OutsideLinesBounds& bounds) {
  using Kind = OutsideLinesError::Kind;
  const std::string name = file.filename().string();
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec))
    throw OutsideLinesError(Kind::Unreadable, 0, "ファイル「" + name + "」が開けません。");
  if (bounds.maxFileBytes != 0 && size > bounds.maxFileBytes)
    throw OutsideLinesError(Kind::TooLarge, 0, "ファイル「" + name + "」が大きすぎます。");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw OutsideLinesError(Kind::Unreadable, 0, "ファイル「" + name + "」が開けません。");
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since its size was taken; without this the unread tail would be
  // decoded as NULs.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw OutsideLinesError(Kind::Unreadable, 0, "ファイル「" + name + "」が読めません。");

  std::vector<std::string> lines;
  std::size_t start = 0;
  // Cutting before decoding is sound because the second byte of a CP932 character is 0x40 or
  // above, never CR or LF.
  while (start < bytes.size()) {
    // A plain scan: find_first_of looks each byte up in the set of ends, several times the work.
    std::size_t stop = start;
    while (stop < bytes.size() && bytes[stop] != '\r' && bytes[stop] != '\n') ++stop;
    const std::size_t end = stop == bytes.size() ? std::string::npos : stop;
    const std::size_t n = lines.size() + 1;
    if (bounds.maxLineBytes != 0 && stop - start > bounds.maxLineBytes)
      throw OutsideLinesError(Kind::LineTooLong, n, std::to_string(n) + "行目が長すぎます。");
    try {
      lines.push_back(cp932ToUtf8(std::string_view(bytes).substr(start, stop - start)));
    } catch (const MalformedText&) {
      throw OutsideLinesError(Kind::Malformed, n, std::to_string(n) + "行目の文字コードが不正です。");
    }
    if (end == std::string::npos) break;
    start = end + 1;
    // CR LF counts as one end: "A\r\n\r\n" moves start from 0 to 3 to 5 and gives "A" and "".
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

}  // namespace platform::text
