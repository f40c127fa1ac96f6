/*
 * Builds the formula terms and the fixed-width memos of the import's rows. Memo names are first
 * cut and trimmed, then joined, and padGrid brings the joined text to its width before the mark is
 * added. Padding counts UTF-8 characters, while a cut counts either characters or Shift-JIS bytes.
 */
#include "estimator/earthwork/plan_import/term_text.h"

#include "estimator/earthwork/plan_import/row_texts.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::earthwork::plan_import {

namespace {


std::size_t charCount(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

}  // namespace

std::string leadingChars(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  // Each turn takes a lead byte and its continuation bytes together, so no character is split; a
  // text shorter than n comes back whole.
  for (std::size_t c = 0; i < s.size() && c < n; ++c) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(s.substr(0, i));
}

std::string DK_TermText(double value, int n) { return threeDecimals(shell::Marume(value, n, 0)); }

std::string DK_TermText(double value) { return threeDecimals(value); }

// An empty term is returned as it is, since it has no first character to look at.
std::string bracketedTerm(const std::string& term) { return !term.empty() && term[0] == '-' ? "(" + term + ")" : term; }

std::string DK_PlaceMemo(std::string_view x, std::string_view y, std::string_view letter, std::string_view mark,
                         GridCut cut) {
  auto six = [cut](std::string_view s) {
    return shell::trimSpaces(cut == GridCut::Bytes ? shell::Mid_B(s, 1, 6) : leadingChars(s, 6));
  };
  return "    " + padGrid(six(x) + " " + six(y)) + "  " + std::string(letter) + std::string(mark);
}

std::string DK_HariMemo(std::string_view grid, std::string_view left, std::string_view right, std::string_view kindMark,
                        std::size_t n) {
  auto cut = [n](std::string_view s) { return shell::trimSpaces(leadingChars(s, n)); };
  return "    " + padGrid(cut(grid) + " " + cut(left) + "-" + cut(right)) + "  " + std::string(kindMark);
}

std::string padGrid(std::string g) {
  // The subtraction is reached only when n is below 12, so the unsigned difference cannot wrap.
  if (const std::size_t n = charCount(g); n < 12) g.append(12 - n, ' ');
  return g;
}

std::string gridText(std::string_view a, std::string_view b, bool rightTrimOnly) {
  auto side = [&](std::string_view s) {
    const std::string t = rightTrimOnly ? shell::trimRight(s) : shell::trimSpaces(s);
    // The blank keeps the place of an empty name through the byte cut: an empty first name uses
    // two of the 12 bytes, then the outer trim removes them.
    return t.empty() ? std::string(" ") : t;
  };
  if ((shell::trimSpaces(a) + shell::trimSpaces(b)).empty()) return std::string(12, ' ');
  return padGrid(shell::trimSpaces(shell::Mid_B(side(a) + " " + side(b), 1, 12)));
}

}  // namespace estimator::earthwork::plan_import
