#pragma once
// The two texts every member row of the import's footing, beam and below-GL steps is made of:
// a formula term and the place memo.
#include <string>
#include <string_view>

namespace estimator::earthwork::plan_import {

// A formula term: the value rounded half up to n decimals first (Marume mode 0), then written
// with three decimals of which one trailing zero is dropped: 1 → "1.00", 0.125 → "0.125",
// (1.2345, 2) → "1.23". Without n the value is written as it is (three decimals, half up).
std::string DK_TermText(double value, int n);
std::string DK_TermText(double value);

// The first n characters of a text.
std::string leadingChars(std::string_view s, std::size_t n);

// A term wrapped in brackets when it starts with a minus sign, so "a*-b" never appears.
std::string bracketedTerm(const std::string& term);

// How the grid names of a place memo are cut: to six characters, or to six Shift-JIS bytes.
enum class GridCut { Characters, Bytes };

// The memo of a member row: 4 blanks, the two grid names (each cut to six and trimmed, joined
// by a blank, at least 12 characters wide), 2 blanks, the letter and the mark as given.
std::string DK_PlaceMemo(std::string_view x, std::string_view y, std::string_view letter, std::string_view mark,
                         GridCut cut = GridCut::Characters);

// The memo of a beam row: 4 blanks, the line's grid and its two end grids (each its first n
// characters, trimmed) as "a b-c" padded to 12 characters, 2 blanks and the kind and mark text.
std::string DK_HariMemo(std::string_view grid, std::string_view left, std::string_view right, std::string_view kindMark,
                        std::size_t n);

// The grid text of a plan record's two grid names: 12 blanks when both are blank, else the
// names (trimmed, or right-trimmed only; one blank for an empty one) joined by a blank, cut to
// 12 Shift-JIS bytes, trimmed and padded to 12 characters.
std::string gridText(std::string_view a, std::string_view b, bool rightTrimOnly);

// A grid text padded with blanks to 12 characters (a longer one kept whole).
std::string padGrid(std::string grid);

}  // namespace estimator::earthwork::plan_import
