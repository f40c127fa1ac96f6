#pragma once
// The bar diameters (mm) offered by the diameter choices of the list detail and standards
// screens.
#include <array>
#include <string>
#include <vector>

namespace estimator::shell::lookups {

inline constexpr std::array<int, 26> kBarDiameters{6,  8,  9,  10, 12, 13, 14, 16, 18, 19, 20, 22, 25,
                                                   28, 29, 30, 32, 35, 36, 38, 40, 41, 43, 50, 51, 57};

// The entries of a diameter choice: kind 1 an empty entry followed by the 26 diameters as
// two-character texts right-aligned (" 6" ... "57"), 27 entries; any other kind the 26
// diameters as plain numbers ("6" ... "57"). The screens add them to their list in this order.
std::vector<std::string> Kei_AryFill(int kind);

}  // namespace estimator::shell::lookups
