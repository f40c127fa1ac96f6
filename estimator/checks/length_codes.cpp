/*
 * Tests bar lengths and joint counts written in fixed-width fields, where a character's place
 * decides its meaning, so blanks are matched and not trimmed.
 */
#include "estimator/checks/length_codes.h"

#include "estimator/checks/validators.h"

namespace estimator::checks {

namespace {

bool typeDigit(char c) { return c >= '1' && c <= '4'; }

}  // namespace

bool lengthCode3Valid(std::string_view f) {
  if (Fld_NumChk(f, 3) || f == "  0") return true;
  // The size test has to come before f[1] and f[2] are read.
  if (f.size() != 3) return false;
  if (f[1] == 'S' && typeDigit(f[2]) && (f[0] == ' ' || Fld_NumChk(f.substr(0, 1), 1))) return true;
  return f[2] == 'D' && Fld_NumChk(f.substr(0, 2), 2);
}

bool lengthCode4Valid(std::string_view f, bool diameterDigit) {
  if (Fld_NumChk(f, 4) || f == "   0") return true;
  if (f.size() != 4) return false;
  if (f[2] == 'S' && typeDigit(f[3]) && (f.substr(0, 2) == "  " || Fld_NumChk(f.substr(0, 2), 2))) return true;
  if (f[3] == 'D' && Fld_NumChk(f.substr(0, 3), 3)) return true;
  return diameterDigit && f[2] == 'D' && f[3] >= '1' && f[3] <= '9' && Fld_NumChk(f.substr(0, 2), 2);
}

std::optional<long long> jointTenths(std::string_view f) {
  const bool whole = f.size() == 3 && f[2] == ' ';
  const std::string_view digits = f.substr(0, whole ? 2 : 3);
  if (!Fld_NumChk(digits, whole ? 2 : 3) || (!whole && f.size() != 3)) return std::nullopt;
  long long v = 0;
  // Blanks are skipped while digits are gathered: " 1 " uses its first two characters, gives 1 and
  // returns 10, while " 15" gives 15 and returns it unchanged.
  for (char c : digits)
    if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
  return whole ? v * 10 : v;
}

}  // namespace estimator::checks
