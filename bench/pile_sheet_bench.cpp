// A pile sheet from 300 pile marks and 2,000 take-off lines: the input read, checked (its
// error rows and renumbered SEQ written) and the sheet written with its slot and lock. Prints
// the best of three runs; it must stay under a second, and every run must make its sheet.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/earthwork/pile_fixture.h"

namespace piles = estimator::earthwork::piles;

int main() {
  tests::PileDb p;
  {
    auto tx = p.db.begin();
    for (int i = 1; i <= 300; ++i) {
      // The shapes cycle, 75 marks each: pile 1 is A, 2 is B, 3 is C and 4 has a blank code. The
      // conditions below give each shape its own set of fields, so a blank one gets 直径１ but
      // neither of the other diameters.
      const std::string shape = i % 4 == 0 ? "" : i % 4 == 1 ? "A" : i % 4 == 2 ? "B" : "C";
      std::map<std::string, std::string> f{{"記号", "P" + std::to_string(i)}, {"形状コード", shape}, {"余盛り高さ", "500"},
                                           {"主筋頭定着", "35D"}, {"主筋脚材種", "S"}, {"主筋脚径", "25"}, {"主筋脚本数", "12"},
                                           {"フープ脚材種", "S"}, {"フープ脚径", "13"}, {"フープ脚ピッチ", "150"},
                                           {"スペーサ個所", "4"}, {"スペーサピッチ", "3000"},
                                           {"コンクリート強度", i % 2 ? "A" : "B"}};
      if (shape != "B") f["直径１"] = "1200";
      if (!shape.empty()) f["直径２"] = "1000";
      if (shape == "B" || shape == "C") f["直径３"] = "1600", f["杭底高さ１"] = "600", f["杭底高さ２"] = "400";
      if (shape == "A" || shape == "C") {
        f["杭頭高さ"] = "2000";
        f["主筋脚定着"] = "40D";
        f["主筋頭材種"] = "T", f["主筋頭径"] = "29", f["主筋頭本数"] = "16";
      }
      p.pile(i, f);
    }
    for (int j = 1; j <= 2000; ++j) p.line(j, "P" + std::to_string(j % 300 + 1), "24000", "2500", std::to_string(j % 5 + 1));
    tx.commit();
  }
  estimator::project::ScreenLocks locks{p.db, "bench", p.prompt};
  const estimator::checks::ErrorDefinitions definitions;
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    const auto r = piles::Kui_Create(p.db, locks, definitions, "杭工事", {5, 3}, p.prompt);
    // The clock stops here, so the checks and the freeing below are not timed.
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (r.outcome != piles::PileRunOutcome::Created) {
      std::printf("run %d made no sheet: %s (%d findings)\n", run + 1, r.message.c_str(), r.findings);
      return 1;
    }
    const std::size_t rows = p.db.query("SELECT キー FROM " + estimator::earthwork::sheets::sheetTable(estimator::earthwork::sheets::SheetKey(r.key))).size();
    // A floor, not an exact count: fewer than 40,000 rows, 20 per take-off line, fails the run.
    if (rows < 2000 * 20) {
      std::printf("run %d wrote %zu rows\n", run + 1, rows);
      return 1;
    }
    // Freed only after its rows are counted, and before the next run makes its own sheet.
    estimator::earthwork::sheets::freeSheet(p.db, estimator::earthwork::sheets::SheetKey(r.key));
  }
  std::printf("300 piles, 2,000 lines checked and written: %.3f s\n", best);
  // Only the fastest run decides: 1.4, 0.9 and 1.1 s would pass, while a best of exactly 1.0 s
  // fails.
  return best < 1.0 ? 0 : 1;
}
