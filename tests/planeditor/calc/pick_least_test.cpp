// The tables' least-first ordering: the sorted way gives the scan's order on every kind of key
// set, banded or not (ties, bands at the tolerance, chains across it, NaN, a negative tolerance).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "planeditor/calc/calc_tables.h"

namespace {

using planeditor::calc::tbl::pickLeast;
using planeditor::calc::tbl::pickLeastByScan;

struct Item {
  double a, b;
  int id;
};

std::vector<int> ids(const std::vector<Item>& items) {
  std::vector<int> out;
  for (const Item& i : items) out.push_back(i.id);
  return out;
}

void expectSameOrder(std::vector<Item> items, double tolerance) {
  std::vector<Item> scanned = items;
  const auto key = [](const Item& i) { return std::pair{i.a, i.b}; };
  pickLeastByScan(scanned, key, tolerance);
  pickLeast(items, key, tolerance);
  EXPECT_EQ(ids(items), ids(scanned));
}

std::vector<Item> numbered(std::vector<std::pair<double, double>> keys) {
  std::vector<Item> out;
  for (const auto& [a, b] : keys) out.push_back({a, b, static_cast<int>(out.size())});
  return out;
}

TEST(PickLeast, SameOrderAsTheScan) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> keys;
    double tolerance;
  } cases[] = {
      {"rows of a grid, shuffled", {{6000, 0}, {0, 6000}, {0, 0}, {6000, 6000}, {0.05, 12000}, {6000.09, 3000}}, 0.1},
      {"equal entries: the later first", {{1, 1}, {1, 1}, {1, 1}, {0, 5}, {1, 1}}, 0.1},
      {"a band exactly the tolerance wide", {{0, 5}, {0.5, 1}, {0.25, 3}, {2, 0}}, 0.5},
      {"bands exactly the tolerance apart", {{0, 5}, {1, 1}, {2, 3}, {3, 0}, {1, 9}}, 1.0},
      {"a chain across the tolerance", {{0, 9}, {0.6, 5}, {1.2, 1}, {1.8, 0}, {0.3, 2}}, 1.0},
      {"a NaN key", {{0, 1}, {nan, 0}, {5, 2}, {1, nan}, {3, 3}}, 1.0},
      {"a negative tolerance", {{0, 1}, {0, 0}, {1, 2}, {1, 1}}, -1.0},
      {"signed zeros", {{-0.0, 0.0}, {0.0, -0.0}, {0.0, 0.0}, {-0.0, 1}}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    expectSameOrder(numbered(c.keys), c.tolerance);
  }
}

TEST(PickLeast, SameOrderAsTheScanOnDrawnKeys) {
  std::mt19937 random(87);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    // Few distinct places, jittered within a fraction of the tolerance or by as much as it, so
    // that ties, bands and chains all come up.
    const double tolerance = round % 3 == 0 ? 1.0 : 0.1;
    const double jitter = tolerance * (round % 4 == 0 ? 1.5 : 0.3);
    std::uniform_int_distribution<int> place(0, 6), count(0, 60);
    std::uniform_real_distribution<double> shake(0, jitter);
    std::vector<std::pair<double, double>> keys;
    for (int n = count(random); n > 0; --n) keys.emplace_back(place(random) * 3 * tolerance + shake(random), place(random) + (round % 2 ? shake(random) : 0));
    expectSameOrder(numbered(keys), tolerance);
  }
}

}  // namespace
