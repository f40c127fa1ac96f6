/*
 * Turns sizes into decimal texts and fits memos and formulas to the import's limits. An overlong
 * memo is cut by Shift-JIS bytes, while an overlong formula is replaced whole by a fixed text, its
 * length counted in UTF-8 characters.
 */
#include "estimator/earthwork/plan_import/row_texts.h"

#include <cmath>
#include <cstdio>

#include "estimator/shell/rounding.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::earthwork::plan_import {

namespace {

std::string fixed(double v, int digits) {
  double r = shell::Marume(v, digits, 0);
  if (r == 0) r = 0;  // no "-0.00"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, r);
  return buf;
}

// A byte of the form 10xxxxxx continues a character and is not counted.
std::size_t utf8Chars(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

std::string twoDecimals(double v) { return fixed(v, 2); }

std::string threeDecimals(double v) {
  std::string s = fixed(v, 3);
  // Drops one zero at most, so two decimals stay: 2 is first "2.000", then "2.00".
  if (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

std::string importMemo(std::string_view memo) {
  if (shell::Len_B(memo) <= kImportMemoBytes) return std::string(memo);
  return shell::Mid_B(memo, 1, kImportMemoBytes);
}

std::string importFormula(std::string_view formula) {
  if (utf8Chars(formula) > static_cast<std::size_t>(kImportFormulaChars)) return std::string(kFormulaOverflow);
  return std::string(formula);
}

}  // namespace estimator::earthwork::plan_import
