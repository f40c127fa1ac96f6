#pragma once
// Lines grouped by nested keys with a subtotal after each group: the query rows come sorted by
// their groups, outermost first (a division, a floor in it, an element on the floor); every row
// gives its line, and after the last row of a group its subtotal follows, the inner groups' before
// the outer ones'. The sums run per level.
#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "estimator/output/queries/value_helpers.h"
#include "platform/db/connection.h"

namespace estimator::output::reports {

// Adds a quantity into a sum: a number, or the sums of several columns side by side.
inline void addTo(double& sum, double v) { sum += v; }
template <class T, std::size_t N>
void addTo(std::array<T, N>& sum, const std::array<T, N>& v) {
  for (std::size_t i = 0; i < N; ++i) sum[i] += v[i];
}

// What a group's sum adds up; the digits printed depend on it, so a report keeps its own rule.
enum class SumOf {
  Rows,       // every row's quantity, added into every level as it comes
  Subtotals,  // the rows into the innermost level; a closed group's sum into every level outside it
};

// The running sums of the group levels (0 the outermost).
template <class Sum = double>
class GroupSums {
 public:
  explicit GroupSums(std::size_t levels, SumOf of = SumOf::Rows) : sums_(levels), of_(of) {}
  // A row's quantity.
  void add(const Sum& v) {
    if (of_ == SumOf::Subtotals) {
      addTo(sums_.back(), v);
      return;
    }
    for (Sum& s : sums_) addTo(s, v);
  }
  // The innermost level's running sum, for a writer that adds a line's quantities itself
  // (SumOf::Subtotals).
  Sum& innermost() { return sums_.back(); }
  // The sum of the group of level that has just ended; the level starts again from zero.
  Sum take(std::size_t level) {
    Sum s = std::exchange(sums_[level], Sum{});
    if (of_ == SumOf::Subtotals)
      for (std::size_t outer = 0; outer < level; ++outer) addTo(sums_[outer], s);
    return s;
  }

 private:
  std::vector<Sum> sums_;
  SumOf of_;
};

// Walks rows 0 … count-1 in groups of levels levels: line(row) for every row, then close(level)
// for every group that ends after it, the innermost level first. same(level, a, b) says whether the
// rows a and b (a + 1 == b) stay in one group of level, the outer levels being the same already.
template <class Same, class Line, class Close>
void groupedLines(std::size_t count, std::size_t levels, Same&& same, Line&& line, Close&& close) {
  for (std::size_t row = 0; row < count; ++row) {
    line(row);
    std::size_t kept = 0;  // the outer levels whose group goes on with the next row
    if (row + 1 < count)
      while (kept < levels && same(kept, row, row + 1)) ++kept;
    for (std::size_t level = levels; level-- > kept;) close(level);
  }
}

// same() of groupedLines for query rows grouped by code columns, one a level, outermost first
// ("躯体区分コード", "階コード", "部位コード").
class SameCodes {
 public:
  SameCodes(const platform::db::Rows& rows, std::initializer_list<const char*> columns)
      : rows_(rows), columns_(columns) {}
  std::size_t levels() const { return columns_.size(); }
  bool operator()(std::size_t level, std::size_t a, std::size_t b) const {
    return code(a, level) == code(b, level);
  }
  int code(std::size_t row, std::size_t level) const {
    return static_cast<int>(queries::NullToVal(rows_[row][columns_[level]]));
  }

 private:
  const platform::db::Rows& rows_;
  std::vector<const char*> columns_;
};

}  // namespace estimator::output::reports
