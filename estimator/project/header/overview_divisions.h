#pragma once
// Two name lists of page 3: the structure divisions 物件概要３躯体区分 (codes 1-99: name, total floor
// area, total volume, whether the reports print the division) and the exterior-works names
// 物件概要３外構 (codes 80-99, up to 8 characters). Both are read into a plain form by code, never
// by position, and saved whole in one transaction: a failed save leaves the table as it was.
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project::header {

inline constexpr int kStructureDivisions = 99;
inline constexpr int kDivisionNameChars = 40;

struct StructureDivision {
  bool selected = false;
  std::string name;
  std::optional<double> area = 1, volume = 1;  // m², m³; none when the cell was emptied
};
using StructureDivisions = std::array<StructureDivision, kStructureDivisions>;

// Row r shows division r: stored rows by their code, the others blank (no name, 1, 1, not
// selected). Division 1 is always selected.
StructureDivisions readStructureDivisions(platform::db::Connection& project);
// The 99 rows, in one transaction: an area or volume of 0 (or emptied) is stored as 1, the name
// trimmed and as typed (apostrophes included), division 1 selected.
// A failed delete of the old rows throws DivisionDeleteError (the inserts' failures their own).
struct DivisionDeleteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
void saveStructureDivisions(platform::db::Connection& project, const StructureDivisions& divisions);

// The viewer: the selected divisions (code, name) in code order.
struct DivisionName {
  int code = 0;
  std::string name;
};
std::vector<DivisionName> readSelectedDivisions(platform::db::Connection& project);

inline constexpr int kFirstExteriorCode = 80;
inline constexpr int kExteriorCodes = 20;  // 80 ... 99
inline constexpr int kExteriorNameChars = 8;
using ExteriorNames = std::array<std::string, kExteriorCodes>;

// Slot i holds the name of code 80 + i; rows with other codes are passed over.
ExteriorNames readExteriorNames(platform::db::Connection& project);
// Exactly the codes 80-99, empty names as empty texts, in one transaction (rows of other codes go).
void saveExteriorNames(platform::db::Connection& project, const ExteriorNames& names);

}  // namespace estimator::project::header
