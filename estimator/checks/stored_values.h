#pragma once
// What the sheets can never have stored in an input table, found before any element check
// reads the table: a damaged or hand-edited file, a crash or another tool leaves such values,
// and no element rule is written for them.
//
// - A text field longer than its declared width (declared_widths.h): one row of kOverlongCode
//   per field, under the sheet's code letters and the record's ＳＥＱ, its item the field's name.
// - A キー that two records share, or none: one row of kKeyCode per such key, its item "キー".
//   (The sheets number their records 1..n on every save; a shared key would have the run read
//   one record twice.)
//
// Both are errors (level E) whatever a company's definitions say of the element checks, so the
// run calculates nothing from such a table. A Null field is not among them: it reads as the
// blanks its sheet would have stored (field_row.h), and the element rules judge it as blank.
#include "estimator/checks/check_context.h"

namespace estimator::checks {

inline constexpr const char* kOverlongCode = "A00900";
inline constexpr const char* kKeyCode = "A00910";

// The input tables of the run's scope (the lists but in the miscellaneous-take-off mode, the
// take-offs in the modes that check them, the miscellaneous take-offs in every mode).
void StoredValues_Check(CheckContext& ctx);

}  // namespace estimator::checks
