#pragma once
// The median of a bench's rounds (the upper middle of an even count): one round the machine
// slowed moves it no more than any other round does, where it would move a mean or a single run.
#include <algorithm>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace bench
