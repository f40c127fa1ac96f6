#pragma once
// The formats a list sheet's save gives the fields it cuts out of a record before they go into
// the table: marks left-aligned, code fields upper-cased, storey names in the storey format.
// Widths count characters; texts are UTF-8.
#include <string>
#include <string_view>

namespace estimator::lists::common {

// The text trimmed of spaces, left-aligned in n characters (padded with spaces on the right);
// n spaces for a blank text. A longer text is cut to n.
std::string Fmt_Left(std::string_view text, int n);

// As Fmt_Left, the letters a-z upper-cased first.
std::string Fmt_LeftUpper(std::string_view text, int n);

// The storey format of a storey field: a text holding "." unchanged; a blank one as it is (as
// many spaces as it has characters); else upper-cased, a number right-aligned in two
// characters ("1", " 1" and "01" give " 1"), any other name trimmed and left-aligned in two
// ("r" gives "R ", "b1" gives "B1").
std::string Kai_Format(std::string_view text);

// The main-bar text of an overview's card: "D10,13-@200"; "D10   -@200" without the second
// diameter; "" without the first.
std::string barText(std::string_view d1, std::string_view d2, std::string_view pitch);

}  // namespace estimator::lists::common
