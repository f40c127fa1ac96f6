#pragma once
// A floor mark's two sheet rows ("S1"/"S2", 136 cells) with texts placed from their cells
// (line 0 or 1, first cell, text).
#include <string>
#include <tuple>
#include <vector>

#include "estimator/shell/records/record_layout.h"

namespace tests {

using FloorCells = std::vector<std::tuple<int, int, const char*>>;

inline std::vector<std::u32string> floorMark(const FloorCells& at) {
  std::vector<std::u32string> rows{U"S1" + std::u32string(134, U' '), U"S2" + std::u32string(134, U' ')};
  for (auto [line, cell, text] : at) {
    const std::u32string t = estimator::shell::records::codePoints(text);
    for (std::size_t i = 0; i < t.size(); ++i) rows[std::size_t(line)][std::size_t(cell - 1) + i] = t[i];
  }
  return rows;
}

}  // namespace tests
