#include "platform/files/bad_file.h"

#include "platform/text/utf8_path.h"

namespace platform::files {

std::string FilePlace::text() const {
  switch (kind) {
    case Kind::None:
      return {};
    case Kind::Line:
      return (name.empty() ? std::string() : name + ", ") + std::to_string(number) + " 行目";
    case Kind::Member:
    case Kind::Table:
      return "「" + name + "」";
    case Kind::Offset:
      return std::to_string(number) + " バイト目";
  }
  return {};
}

std::string badFileMessage(const std::filesystem::path& file, const FilePlace& place, std::string_view reason) {
  std::string where = file.empty() ? std::string() : text::utf8Text(file.filename());
  if (place.known()) where += (where.empty() ? "" : ", ") + place.text();
  std::string message(reason);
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
