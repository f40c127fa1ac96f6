#include "platform/files/bad_file.h"

#include "platform/text/utf8.h"
#include "platform/text/utf8_path.h"

namespace platform::files {

std::string FilePlace::text() const {
  switch (kind) {
    case Kind::None:
      return {};
    case Kind::Line:
      return (name.empty() ? std::string() : text::visibleText(name) + ", ") + std::to_string(number) + " 行目";
    case Kind::Member:
    case Kind::Table:
      return "「" + text::visibleText(name) + "」";
    case Kind::Offset:
      return std::to_string(number) + " バイト目";
  }
  return {};
}

// Names and values from the file may hold a NUL or other control character: shown as \xNN, they
// neither cut the message short (a NUL ends it for every reader of what()) nor hide.
std::string badFileMessage(const std::filesystem::path& file, const FilePlace& place, std::string_view reason) {
  std::string where = file.empty() ? std::string() : text::visibleText(text::utf8Text(file.filename()));
  if (place.known()) where += (where.empty() ? "" : ", ") + place.text();
  std::string message = text::visibleText(reason, true);
  if (!where.empty()) message += " (" + where + ")";
  return message;
}

BadFileError::BadFileError(std::filesystem::path file, FilePlace place, std::string reason, Wording wording)
    : std::runtime_error(wording == Wording::Shaped ? badFileMessage(file, place, reason) : reason),
      file_(std::move(file)),
      place_(std::move(place)),
      reason_(std::move(reason)),
      wording_(wording) {}

}  // namespace platform::files
