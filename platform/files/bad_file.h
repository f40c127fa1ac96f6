#pragma once
// The one error of a file that came from outside and cannot be read: an archive, an exchange
// text, an older version's database, a drawing, a plan data set's result file. It names the
// file, where in it the reader stopped (a line, a member or table, a byte offset) and why, and
// every such reader's error is one of these, so a screen shows them all in one shape:
//
//   <reason> (<file name>, <place>)      parts that are not known are left out
//
// A message whose wording the system fixes (a row counted in an exchange text) is kept as it
// stands; the file and place still travel with it for the caller.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::files {

struct FilePlace {
  enum class Kind { None, Line, Member, Table, Offset };
  Kind kind = Kind::None;
  std::uint64_t number = 0;  // a line from 1, a byte offset from 0
  std::string name;          // the member or table; for a line, what stands on it (may be empty)

  static FilePlace line(std::uint64_t n, std::string what = {}) { return {Kind::Line, n, std::move(what)}; }
  static FilePlace member(std::string name) { return {Kind::Member, 0, std::move(name)}; }
  static FilePlace table(std::string name) { return {Kind::Table, 0, std::move(name)}; }
  static FilePlace offset(std::uint64_t at) { return {Kind::Offset, at, {}}; }

  bool known() const { return kind != Kind::None; }
  // "12 行目", "line_feature, 12 行目", "「柱リスト」", "1024 バイト目"; "" when not known.
  std::string text() const;
};

// The shape every screen shows.
std::string badFileMessage(const std::filesystem::path& file, const FilePlace& place, std::string_view reason);

class BadFileError : public std::runtime_error {
 public:
  enum class Wording { Shaped, AsItStands };

  explicit BadFileError(std::string reason) : BadFileError({}, {}, std::move(reason)) {}
  BadFileError(std::filesystem::path file, FilePlace place, std::string reason, Wording wording = Wording::Shaped);

  const std::filesystem::path& file() const { return file_; }
  const FilePlace& place() const { return place_; }
  const std::string& reason() const { return reason_; }
  Wording wording() const { return wording_; }

 private:
  std::filesystem::path file_;
  FilePlace place_;
  std::string reason_;
  Wording wording_;
};

}  // namespace platform::files
