#pragma once
// The quantity, unit and decimals flag of a totals row in the cost-estimating file, by its
// material kind: formwork and wire mesh rounded by the dialog's rounding choice (0-6), rebar with
// loss or net, joints flagged by whether they have a fractional part.
#include <string>

#include "estimator/output/meridan/records.h"

namespace estimator::output::meridan {

struct TotalsRounding {
  int formwork = 0;  // 0 .. 6
  int mesh = 0;      // 0 .. 6
  bool rebarThreeDecimals = false;
};

// item: what a FieldOverflow names.
QuantityText totalsQuantity(Version v, int kind, double value, const std::string& unit, const TotalsRounding& rounding,
                            const std::string& item);
// The four-byte unit of a totals row (UTF-8; "" when the rebar unit is none of 0, 1, 2).
std::string totalsUnit(int kind, const std::string& unit, int rebarUnit);

}  // namespace estimator::output::meridan
