#pragma once
// The number and text forms every row of the earthwork import writes: sizes as two- and
// three-decimal texts, the memo and formula fitted to what the import stores.
#include <string>
#include <string_view>

namespace estimator::earthwork::plan_import {

// Two decimals: 1.5 → "1.50", -0.25 → "-0.25" (half up, as Marume mode 0).
std::string twoDecimals(double v);
// Three decimals with one trailing zero dropped: 1.5 → "1.50", 1.234 → "1.234".
std::string threeDecimals(double v);
// "0.00" of a thickness key (the same text as twoDecimals).
inline std::string thicknessText(double v) { return twoDecimals(v); }

inline constexpr int kImportMemoBytes = 30;
inline constexpr int kImportFormulaChars = 70;
inline constexpr std::string_view kFormulaOverflow = "***** ｵｰﾊﾞｰﾌﾛｰ *****";

// The memo's first 30 Shift-JIS bytes (a double-byte character cut as Mid_B cuts it).
std::string importMemo(std::string_view memo);
// The formula, or the overflow text when it is longer than 70 characters, so the sheet shows
// the overflow instead of a cut formula that gives a wrong result.
std::string importFormula(std::string_view formula);

}  // namespace estimator::earthwork::plan_import
