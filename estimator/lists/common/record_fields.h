#pragma once
// What the lists' record maps are written with: the typing classes of the sheet's cells and the
// makers of the common kinds of field. A record map's file takes them in with
// `using namespace common::record_fields;` inside its own unnamed namespace.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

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

// A steel grade, a concrete or a formwork code: one cell of digits and letters.
inline shell::records::RecordField grade(const std::string& column, int at) { return f(column, at, 1, kCode); }
// Digits: right-justified on Enter when wider than one cell.
inline shell::records::RecordField digits(const std::string& column, int at, int width) {
  return f(column, at, width, kDigits, width > 1 ? shell::records::Justify::Always : shell::records::Justify::Never);
}

// The bar groups the lists share, each named by its prefix:
// two bars and a pitch: grade 1, diameter 1, grade 2, diameter 2, pitch (9 cells);
inline void twoBarsAndPitch(std::vector<shell::records::RecordField>& out, const std::string& name, int at) {
  out.push_back(grade(name + "材種１", at));
  out.push_back(digits(name + "径１", at + 1, 2));
  out.push_back(grade(name + "材種２", at + 3));
  out.push_back(digits(name + "径２", at + 4, 2));
  out.push_back(digits(name + "ピッチ", at + 6, 3));
}
// a bar and a count: grade, diameter, count (4 cells);
inline void barAndCount(std::vector<shell::records::RecordField>& out, const std::string& name, int at) {
  out.push_back(grade(name + "材種", at));
  out.push_back(digits(name + "径", at + 1, 2));
  out.push_back(digits(name + "本数", at + 3, 1));
}
// a bar and a pitch: grade, diameter, pitch (6 cells).
inline void barAndPitch(std::vector<shell::records::RecordField>& out, const std::string& name, int at) {
  out.push_back(grade(name + "材種", at));
  out.push_back(digits(name + "径", at + 1, 2));
  out.push_back(digits(name + "ピッチ", at + 3, 3));
}

// The sequence number: Enter and Shift+Enter in it go back to the line's first field.
inline shell::records::RecordField seq(int at) {
  return shell::records::RecordField{"ＳＥＱ", at, 4, 0, shell::records::Justify::Never, {0, 3}, {0, 3}};
}

// The cells of some ranges, in order (a line's black cells).
inline std::vector<int> cells(std::initializer_list<std::pair<int, int>> ranges) {
  std::vector<int> out;
  for (auto [a, b] : ranges)
    for (int c = a; c <= b; ++c) out.push_back(c);
  return out;
}

}  // namespace estimator::lists::common::record_fields
