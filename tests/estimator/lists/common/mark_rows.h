#pragma once
// A list's coding sheet as the record codec reads it: marks of two lines, each line a row image
// of one character a cell, blank but for its line code, and text written into it at
// (mark, line, cell).
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/utf8.h"

namespace tests {

// The UTF-8 text as code points, a cell each.
inline std::u32string u32(std::string_view s) {
  std::u32string out;
  for (std::size_t p = 0; p < s.size();) out.push_back(platform::text::nextCodePoint(s, p));
  return out;
}

// One row image: its code, blanks to `cells` cells, and texts at their cells (from 1).
inline std::u32string rowImage(std::string_view code, int cells,
                               std::initializer_list<std::pair<int, const char*>> at = {}) {
  std::u32string r = u32(code);
  r.resize(std::size_t(cells), U' ');
  for (auto [cell, text] : at) {
    const std::u32string t = u32(text);
    for (std::size_t i = 0; i < t.size(); ++i) r[std::size_t(cell - 1) + i] = t[i];
  }
  return r;
}
// Cells first..last of a row image as UTF-8.
inline std::string cellText(const std::u32string& row, int first, int last) {
  std::string out;
  for (int c = first; c <= last; ++c) platform::text::appendUtf8(out, row.at(std::size_t(c - 1)));
  return out;
}

class MarkRows {
 public:
  // `marks` blank marks of `cells` cells a line, the lines starting with their codes.
  MarkRows(int marks, std::u32string_view code1, std::u32string_view code2, int cells) {
    for (int k = 0; k < marks; ++k) {
      rows_.push_back(std::u32string(code1) + std::u32string(std::size_t(cells) - code1.size(), U' '));
      rows_.push_back(std::u32string(code2) + std::u32string(std::size_t(cells) - code2.size(), U' '));
    }
  }
  // Marks and lines count from 1, cells too.
  MarkRows& put(int mark, int line, int cell, std::string_view text) {
    const std::u32string t = u32(text);
    std::u32string& row = rows_[std::size_t((mark - 1) * 2 + line - 1)];
    for (std::size_t i = 0; i < t.size(); ++i) row[std::size_t(cell - 1) + i] = t[i];
    return *this;
  }
  const std::vector<std::u32string>& rows() const { return rows_; }

 private:
  std::vector<std::u32string> rows_;
};

}  // namespace tests
