#pragma once
// The pile sheet: from checked pile input, the rows of one hand take-off sheet for cast-in-place
// piles (per take-off line the concrete of its parts, the head chipping, the bars, the spacers
// and the excavation as formulas; then the loss rates and the totals by concrete strength, bar
// kind and item). Only formulas are written: the sheet editor calculates them.
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/earthwork/piles/pile_input.h"
#include "estimator/earthwork/sheets/sheet_row.h"

namespace estimator::earthwork::piles {

inline constexpr const char* kFormulaOverflow = "***** ｵｰﾊﾞｰﾌﾛｰ *****";

// The sheet cannot be made as asked (more kinds than letters, a bar kind without a unit weight, a
// pitch of 0): the message names the mark and the field. No row is written.
class PileSheetStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LossRates {
  int concrete = 0, rebar = 0;  // whole percentages
};

// The sheet's rows in order (blank rows included). The input must have passed the check (the
// lines' list positions set). Throws PileSheetStop.
std::vector<sheets::SheetRow> pileSheetRows(const PileInput& in, LossRates rates);

// Number texts of the sheet's formulas, named by their patterns: at least one decimal and at most
// two ("0.0#"), three ("0.0##"), two exactly ("0.00").
std::string format0_0h(double v);
std::string format0_0hh(double v);
std::string format0_00(double v);

}  // namespace estimator::earthwork::piles
