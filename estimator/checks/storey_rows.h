#pragma once
// The 階基準 rows of the vertical storey positions, for the take-off checks that read storey
// heights and the members above and below a storey.
#include <vector>

#include "estimator/checks/validators.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "platform/db/connection.h"

namespace estimator::checks {

// Storeys of the take-off rows are positions among the vertical names; the storey heights,
// girder depths and the beam and slab marks are kept per 階基準 row. A vertical position goes
// to its row through the rows that carry a vertical name, so that a row without one (only a
// horizontal name) does not shift the storeys above it.
class StoreyRows {
 public:
  explicit StoreyRows(platform::db::Connection& db) {
    int n = 0;
    for (const auto& row : shell::lookups::readStoreys(db)) {
      ++n;
      if (!isBlank(row.vertical())) rows_.push_back(n);
    }
  }
  // The 階基準 row (1-based) of a vertical position, 0 for none.
  int row(int position) const {
    return position >= 1 && position <= static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(position - 1)] : 0;
  }
  // The row of a girder or slab position: position p is the storey's own row (the foundation
  // "F "), p + 1 the row after storey p's.
  int above(int position) const {
    if (position == 1) return row(1);
    const int below = row(position - 1);
    return below == 0 ? 0 : below + 1;
  }

 private:
  std::vector<int> rows_;
};

}  // namespace estimator::checks
