// Calculating and saving a large hand take-off sheet: 2,000 rows, 200 memory symbols, 50
// running-total groups and total ranges, ten times the size of the sheets people write. Prints
// the best of five runs of each; both should stay well under half a second.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "estimator/earthwork/formula/evaluator.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "tests/estimator/earthwork/sheet_fixture.h"

using namespace estimator::earthwork;
using namespace estimator::earthwork::sheets;

namespace {

// Two letters counted in base 26, so names stay distinct up to index 675: 0 gives AA, 27 gives BB,
// 199 gives HR.
std::string symbolName(int i) { return std::string{static_cast<char>('A' + i / 26), static_cast<char>('A' + i % 26)}; }

std::vector<SheetRow> bigSheet() {
  std::vector<SheetRow> rows(2000);
  for (int i = 0; i < 2000; ++i) {
    SheetRow& r = rows[static_cast<std::size_t>(i)];
    r.memo = "行 " + std::to_string(i + 1);
    r.unit = "m3";
    if (i < 200) {
      r.symbol = "=" + symbolName(i);
      r.formula = "(" + std::to_string(i + 1) + ".25+0.5)*1.5";
    } else if (i % 40 == 39) {
      // Of the rows from 200 on, indexes 239, 279 and so on to 1999 land here, before the range
      // test below.
      r.symbol = "->";
      r.attribute = "G" + std::to_string(i % 50);
    } else if (i % 10 == 5) {
      // Index 205 gives the range 201 to 204.
      r.from = std::to_string(i - 4);
      r.to = std::to_string(i - 1);
    } else {
      r.attribute = "G" + std::to_string(i % 50);
      // Taking both indexes modulo 200 keeps every name among those the first 200 rows define, and
      // the divisor is at least 1.5. Index 201 gives AB*2.5+AH/(1.5+3).
      r.formula = symbolName(i % 200) + "*2.5+" + symbolName((i * 7) % 200) + "/(1.5+" + std::to_string(i % 9) + ")";
    }
  }
  return rows;
}

template <class F>
double bestOf(F&& f) {
  // Larger than any real run, so the first timing replaces it.
  double best = 1e9;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  }
  return best;
}

}  // namespace

int main() {
  tests::SheetDb project;
  const int key = allocateSheet(project.db, "大きなシート", project.prompt);
  std::vector<SheetRow> rows = bigSheet();
  formula::RunOutcome outcome;
  // The five runs share one rows vector, and outcome keeps only the last run's result.
  const double calc = bestOf([&] { outcome = formula::calculateSheet(rows); });
  if (!outcome.ok) {
    std::printf("the run stopped: %s\n", outcome.message.c_str());
    return 1;
  }
  // Every run writes to the same key, so runs after the first meet a sheet already written.
  const double save = bestOf([&] { writeSheet(project.db, SheetKey(key), rows); });
  std::printf("2,000 rows, 200 symbols, 50 groups: calculate %.3f s, save %.3f s\n", calc, save);
  return calc < 0.5 && save < 0.5 ? 0 : 1;
}
