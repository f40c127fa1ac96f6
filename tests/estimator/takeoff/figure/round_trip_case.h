#pragma once
// One case of a take-off's pass through its figure work tables (split, then rebuild): the
// records stored (their fields by column name, the rest left Null), the column read back in
// キー order and what it holds then.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tests {

struct RoundTripCase {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  const char* name;
  std::vector<Fields> records;
  const char* column;
  std::vector<std::string> expected;
  friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

}  // namespace tests
