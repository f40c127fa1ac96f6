#pragma once
// How the standards copy carries one master value into a project column. Every copied column
// has one of four classes:
//   Number      the value read as text, then Num_Str: a numeric text as it stands, any other
//               text "0"; a Null is an error (the master row is incomplete);
//   Text        Blank_Sp: " " for Null or the empty text, else the value as text;
//   TextIfNull  Null_Sp: " " for Null, else the value as text (the empty text stays empty);
//   AsStored    the value unchanged, Null included.
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace estimator::project::standards_copy {

enum class Conv { Number, Text, TextIfNull, AsStored };

// What a copy step raises when it cannot go on. what() is the text the user is shown; title is
// the box's title ("エラーメッセージ", or "ｴﾗｰﾒｯｾｰｼﾞ" for the seeding steps that use it).
class CopyError : public std::runtime_error {
 public:
  explicit CopyError(const std::string& text, std::string title = "エラーメッセージ")
      : std::runtime_error(text), title_(std::move(title)) {}
  const std::string& title() const { return title_; }

 private:
  std::string title_;
};

// The project value of a master value. Throws CopyError for a Null of class Number, naming the
// table and the column.
platform::db::Value convert(const platform::db::Value& master, Conv conv, std::string_view table,
                            std::string_view column);

}  // namespace estimator::project::standards_copy
