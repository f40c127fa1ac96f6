#pragma once
// A length a one-mark dialog takes in metres ("1.50") and the sheet keeps in three cells: the
// units digit of the metres (a blank for 0) and two digits of hundredths. The value is rounded
// to hundredths first, so 0.999 is "100" and never loses its units; a value above 9.99 m does
// not fit, and the dialogs refuse it rather than store its last metre digit only.
#include <optional>
#include <string>
#include <string_view>

namespace estimator::lists::common {

// The three cells of a number of metres ("1.5" → "150", "0.05" → " 05"); `zero` is what 0 is
// stored as (lists differ: "  0", "   "). nullopt for a negative value or a text that is no
// number.
std::optional<std::string> metreCells(std::string_view metres, std::string_view zero);
// The three cells as the box shows them: "" for blanks, a number of hundredths as metres
// ("150" → "1.50"), anything else as stored.
std::string metreText(std::string_view cells);
// A number of metres the three cells cannot hold: above 9.99 once rounded to hundredths.
bool metreTooLong(std::string_view metres);
// The box's text when it loses the focus: a number as "0.00", anything else as typed.
std::string metreBoxText(std::string_view text);

}  // namespace estimator::lists::common
