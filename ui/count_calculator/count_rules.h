#pragma once
// The rules of the count calculator (Frm_HCShinsuKeisan, count_calculator.h): a division such as a length over a pitch ("6000/200") gives the number of pieces,
// the quotient rounded up plus one (31); a plain number of up to three characters stands for itself.
#include <string>
#include <string_view>

namespace ui::count_calculator {

struct CountResult {
  bool ok = false;
  std::string value;    // what goes into the sheet's cell ("" clears it)
  std::string refusal;  // the message of a refused input (critical, "入力ｴﾗｰ")
};

// The input as typed (blanks around it do not count).
CountResult shinsuKeisan(std::string_view input);

// Whether a typed character is taken by the calculator's box: digits and "/".
bool countKeyAccepted(char c);

}  // namespace ui::count_calculator
