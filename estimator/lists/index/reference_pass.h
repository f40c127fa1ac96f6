#pragma once
// The two passes of the lists whose marks may be defined by reference (columns, beams): first
// every mark of its own is expanded, then every mark with a reference copies, on each storey of
// its own range, the index row of the referenced element code, mark and storey (参照階).
//
// References are taken in キー order, and a reference to a mark that is itself a reference is
// resolved once that mark has its rows, whatever the order of the two in the list. A reference
// whose target never gets a row (a missing mark or storey, an unknown element kind, or a cycle)
// gives its mark no rows; the run's checks report it. Marks are matched as the text collation
// compares them: trailing blanks ignored, leading blanks kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "estimator/lists/index/index_build.h"

namespace estimator::lists::index {

// What is kept of a referencing list row until its reference is resolved (the list is read
// once, a piece at a time, so the row itself is gone by then).
struct ReferringMark {
  Value mark;                // 記号 as the list holds it
  std::int64_t ownCode = 0;  // the element code it writes under
  int firstStorey = 0;
  int lastStorey = 0;
};

struct ReferenceRules {
  // The element code a list row writes under, and the one its reference names (of the row in
  // hand); a reference naming no element code the list knows finds no row.
  std::function<std::int64_t(const IndexBuild&, std::size_t listRow)> ownCode;
  std::function<std::optional<std::int64_t>(const IndexBuild&, std::size_t listRow)> targetCode;
  // The index row of a referencing mark at storey s, from the referenced row.
  std::function<std::vector<Value>(IndexBuild&, const ReferringMark&, int storey, const std::vector<Value>& referenced)>
      copy;
};

BuildResult buildWithReferences(IndexBuild& build, const ReferenceRules& rules);

}  // namespace estimator::lists::index
