/*
 * Turns the one constant diameter table into choice texts, so both kinds list the same sizes in
 * the same order.
 */
#include "estimator/shell/lookups/bar_diameters.h"

namespace estimator::shell::lookups {

std::vector<std::string> Kei_AryFill(int kind) {
  std::vector<std::string> out;
  if (kind == 1) {
    out.emplace_back();
    for (int d : kBarDiameters) out.push_back((d < 10 ? " " : "") + std::to_string(d));
  } else {
    for (int d : kBarDiameters) out.push_back(std::to_string(d));
  }
  return out;
}

}  // namespace estimator::shell::lookups
