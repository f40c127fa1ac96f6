#pragma once
// What the lists' record maps are written with: the typing classes of the sheet's cells and the
// makers of the common kinds of field. A record map's file takes them in with
// `using namespace common::record_fields;` inside its own unnamed namespace.
#include <string>
#include <utility>

#include "estimator/shell/records/record_layout.h"

namespace estimator::lists::common::record_fields {

// Typing classes of the fields (the sheet's key classes).
inline constexpr int kDigits = 1;      // digits and space
inline constexpr int kName = 2;        // digits, letters (upper-cased), space: storeys
inline constexpr int kLetters = 3;     // letters (upper-cased), space: shapes, member kinds, instructions, types
inline constexpr int kCode = 13;       // digits, letters (upper-cased), space: grades, concrete, formwork, codes
inline constexpr int kPrintMark = 17;  // space and "1"
inline constexpr int kCutOff = 18;     // digits, "/" and space
inline constexpr int kAnchorage = 20;  // digits, "/", letters and space
inline constexpr int kMark = 100;      // any single-byte character, case kept

// A field: its column, first cell, width, typing class and what Enter does to its text.
inline shell::records::RecordField f(std::string column, int first, int width, int keyClass,
                                     shell::records::Justify justify = shell::records::Justify::Never) {
  return shell::records::RecordField{std::move(column), first, width, keyClass, justify, {}, {}};
}
// A number of digits, right-justified on Enter.
inline shell::records::RecordField n(std::string column, int first, int width) {
  return f(std::move(column), first, width, kDigits, shell::records::Justify::Always);
}

}  // namespace estimator::lists::common::record_fields
