/*
 * Copies the leading number of a text character by character, then lets strtod convert the copy.
 */
#include "estimator/plan_link/link_text.h"

#include <cstdlib>
#include <string>

namespace estimator::plan_link {

double leadingValue(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  std::string digits;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) digits += s[i++];
  bool point = false, any = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') {
      digits += c;
      any = true;
    } else if (c == '.' && !point) {
      digits += c;
      point = true;
    } else {
      break;
    }
  }
  // Without a digit the result is 0, so "-" and "." give 0 while "1.2.3" stops at its second point
  // and gives 1.2.
  return any ? std::strtod(digits.c_str(), nullptr) : 0.0;
}

}  // namespace estimator::plan_link
