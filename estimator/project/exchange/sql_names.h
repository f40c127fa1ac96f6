#pragma once
// Table and column names as the exchange code puts them into statements (always the database's
// own names, quoted), and the folded form names are matched in.
#include <string>
#include <string_view>

#include "platform/text/width.h"

namespace estimator::project::exchange::names {

inline std::string quoted(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

inline std::string folded(std::string_view name) { return platform::text::fullAsciiToHalf(name); }

}  // namespace estimator::project::exchange::names
