#pragma once
// The member rows of one group in a bedding pass (blinding concrete or gravel): each row tagged
// with its thickness key while the group has 1 to 25 thicknesses of its own in the pass.
#include <string>

#include "estimator/earthwork/plan_import/earthwork_import.h"

namespace estimator::earthwork::plan_import {

class GroupRows {
 public:
  GroupRows(EarthworkImport& run, int group);
  // Writes a member row, which marks the group written and may be its first row (a deduction
  // from a member too); false when the step is to end here (a plain group has no rows in the
  // gravel pass).
  bool member(std::string memo, std::string formula, double thickness);
  // The pass's value of the two.
  double thickness(double concrete, double gravel) const;
  double standard(int k) const;

 private:
  EarthworkImport& run_;
  int group_;
  bool graded_ = false;
};

}  // namespace estimator::earthwork::plan_import
