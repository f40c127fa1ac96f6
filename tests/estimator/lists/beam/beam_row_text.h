#pragma once
// Beam sheet rows as single-byte texts for the engine tests: a blank row that starts with a
// code, and a row with a text put into its cells (cells from 1).
#include <string>
#include <string_view>

namespace tests::beam_rows {

inline std::string blankRow(const char* code) { return std::string(code) + std::string(149, ' '); }
inline std::string put(std::string row, int cell, std::string_view t) {
  row.replace(std::size_t(cell - 1), t.size(), t);
  return row;
}

}  // namespace tests::beam_rows
