#pragma once
// The one writer of every take-off table the import fills: rows of fixed-width texts appended
// after the table's largest キー, each text cut to its column's CP932 width and bound, in the
// caller's transaction. Columns not named (行色属性 among them) stay Null, so imported rows
// are not protected.
#include <string>
#include <string_view>
#include <vector>

#include "estimator/plan_link/link_text.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::import {

struct FixedColumn {
  const char* name;
  int width;  // CP932 bytes
};

// A text padded with blanks to n CP932 bytes, on the left (right-aligned) or on the right; a
// longer text stays whole, the writer cuts it.
std::string rightIn(const std::string& s, int n);
std::string leftIn(const std::string& s, int n);
using plan_link::leadingValue;
// The first n characters (not bytes) of a trimmed text.
std::string firstChars(std::string_view s, std::size_t n);
// A number as plain decimal digits: no separators, no trailing zeros after the point.
std::string plainNumber(double v);

// The texts every converter writes the same way from a result field:
// a storey ("F", "R", "PR" left in 2, others right in 2, blank: two blanks);
std::string storeyText(const std::string& field);
// a summary storey (its first two bytes; blank, "0" or the row's own storey: two blanks);
std::string sumStoreyText(const std::string& field, const std::string& storey);
// a member ID (its first five bytes right in 5, blank: five blanks);
std::string idText(const std::string& field);
// a structure division (its first two bytes right in 2, blank: two blanks; with oneIsBlank the
// ordinary division "1" is written blank too).
std::string kutaiText(const std::string& field, bool oneIsBlank = true);

// Returns the number of rows written; a database error throws and the caller's transaction
// takes every row back.
int appendFixedRows(platform::db::Connection& conn, const std::string& table, const std::vector<FixedColumn>& columns,
                    const std::vector<std::vector<std::string>>& rows);

}  // namespace estimator::plan_link::import
