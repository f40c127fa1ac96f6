#pragma once
// Grouped sums whose groups hold texts, grouped in two stages. The query groups by the texts'
// bytes (each text key cast to plain text, which both engines group natively) and orders its rows
// by the key with the texts under the text collation, then by each group's first row; this merges
// the neighbours whose keys are equal under the collation. So the server sorts and groups no row
// through its text type's comparison (a function of its own language, a call for every pair
// compared), and both engines give the groups, the sums and the order the text collation's
// grouping gives, each merged group's texts as its first row wrote them.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::calc::passes {

// rows: the key in columns [0, keyCount), its texts compared folded and every other value as it
// is; sums: the columns to add (whole numbers or Null). Every other column is the first row's.
std::vector<std::vector<platform::db::Value>> mergeFoldedGroups(const platform::db::Rows& rows, std::size_t keyCount,
                                                                const std::vector<std::size_t>& sums);

// The columns of a list written "a, b, c".
std::vector<std::string> columnList(const std::string& list);

// The GROUP BY and ORDER BY lists of columns, the texts among them (text(column)) cast to plain
// text: ordered under the text collation, or bytewise (COLLATE BINARY) where the texts are to stay
// apart by their bytes.
struct FoldedKeys {
  std::string grouped, ordered;
};
FoldedKeys foldedKeys(const std::vector<std::string>& columns, const std::function<bool(const std::string&)>& text,
                      bool bytewise = false);

}  // namespace estimator::calc::passes
