/*
 * Finds a sheet's sequence-number cells by a linear search of a fixed table; the table holds first
 * cells only, and the cell count is decided at the match.
 */
#include "estimator/shell/records/seq_cells.h"

#include <array>
#include <utility>

namespace estimator::shell::records {

SeqCells seqCellsOf(std::string_view code) {
  // Keep 34 equal to the rows listed: a spare element would be {"", 0} and match an empty code,
  // giving 0 instead of 80.
  static constexpr std::array<std::pair<std::string_view, int>, 34> table{{
      {"A5", 80},  {"B1", 104}, {"B2", 104}, {"B9", 105}, {"C1", 106}, {"C2", 106}, {"C9", 92},
      {"G1", 148}, {"G2", 148}, {"G9", 297}, {"S1", 133}, {"S2", 133}, {"S3", 80},  {"S4", 80},
      {"S7", 141}, {"S8", 90},  {"S9", 98},  {"W1", 97},  {"W2", 97},  {"W3", 84},  {"W4", 84},
      {"W5", 57},  {"W9", 186}, {"WZ", 110}, {"X1", 84},  {"X2", 84},  {"X9", 82},  {"Z1", 80},
      {"Z8", 82},  {"Z9", 38},  {"R1", 80},  {"R2", 80},  {"R9", 87},  {"ZA", 38},
  }};
  // The match is exact and case-sensitive: "G9" gives 297 and 4, "ZA" 38 and 1.
  for (const auto& [c, first] : table)
    if (c == code) return {first, code == "Z9" || code == "ZA" ? 1 : 4};
  // The member initializers of SeqCells supply the fallback.
  return {};
}

}  // namespace estimator::shell::records
