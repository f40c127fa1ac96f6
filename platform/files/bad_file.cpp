#include "platform/files/bad_file.h"

namespace platform::files {

namespace {

// The file's name as UTF-8 whatever the process's locale (the text layer stands above this one).
std::string utf8Name(const std::filesystem::path& file) {
  const std::u8string u = file.filename().u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

}  // namespace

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
  std::string where = file.empty() ? std::string() : utf8Name(file);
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
