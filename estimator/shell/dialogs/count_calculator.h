#pragma once
// The count calculator of the miscellaneous take-off sheets (Frm_HCShinsuKeisan), without its
// window: a division such as a length over a pitch ("6000/200") gives the number of pieces,
// the quotient rounded up plus one (31); a plain number of up to three digits stands for itself.
#include <string>
#include <string_view>

namespace estimator::shell::dialogs {

struct CountResult {
  bool ok = false;
  std::string value;    // what goes into the sheet's cell ("" clears it)
  std::string refusal;  // the message of a refused input (critical, "入力ｴﾗｰ")
};

// The input as typed (blanks around it do not count).
CountResult shinsuKeisan(std::string_view input);

// Whether a typed character is taken by the calculator's box: digits and "/".
bool countKeyAccepted(char c);

}  // namespace estimator::shell::dialogs
