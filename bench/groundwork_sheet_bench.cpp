// A ground-work sheet of 2,000 footing, 3,000 beam-span and 2,000 slab rows: built from the
// take-off tables and written with its slot and lock in one transaction. The baseline writes
// the same rows alone (one prepared insert, one transaction). Prints the best of three runs of
// each; the whole must stay under a second, and every run must make its sheet with every row.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "estimator/earthwork/groundwork/sheet_create.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "tests/estimator/earthwork/groundwork/groundwork_fixture.h"

namespace gw = estimator::earthwork::groundwork;
namespace sh = estimator::earthwork::sheets;

int main() {
  tests::groundwork::GroundworkDb g;
  {
    auto tx = g.db.begin();
    for (int m = 1; m <= 50; ++m) g.footing(1, "F" + std::to_string(m), "", 1.5 + m * 0.01, 2.0);
    for (int i = 0; i < 2000; ++i)
      g.row("基礎拾い", {{"階", " 1"}, {"記号", "F" + std::to_string(i % 50 + 1)}, {"通り名", "X" + std::to_string(i)}, {"台数", "2"}});
    g.beam(3, 1, "1", 0.5);
    g.beam(4, 1, "2", 0.4);
    for (int l = 0; l < 100; ++l) {
      g.beamRow({{"Ｔ", "T"}, {"部位", "X" + std::to_string(l)}, {"階１", " 1"}});
      for (int s = 0; s < 30; ++s)
        g.beamRow({{"部位", s % 2 ? "FB" : "FG"}, {"記号", s % 2 ? "2" : "1"}, {"端部タイプ左", s % 3 ? "F" : "D"}, {"左端Ｉ", " 250"},
                   {"スパン長", " 6000"}});
    }
    g.slabMark("S1", 1);
    for (int i = 0; i < 1000; ++i) {
      g.row("礎版拾い", {{"記号", "1"}, {"場所名", "P"}, {"Ｘ方向", "5000"}, {"Ｙ方向", "4000"}});
      g.row("スラブ拾い", {{"記号", "S1"}, {"場所名", "R"}, {"Ｘ方向", "6000"}, {"Ｙ方向", "4000"}, {"階１", " 1"}, {"階２", " 2"}});
    }
    tx.commit();
  }
  g.options(1, 1, 0, 0);
  const std::size_t expectedData = 2000 * 2 + 3000 * 2 + 2000;
  double best = 1e9, baseline = 1e9;
  for (int run = 0; run < 3; ++run) {
    const auto t0 = std::chrono::steady_clock::now();
    const int key = gw::createGroundworkSheet(g.db, "地業", 1, "bench", g.prompt, &g.master);
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    if (key == 0) {
      std::printf("run %d made no sheet\n", run + 1);
      return 1;
    }
    const auto rows = sh::readSheet(g.db, sh::SheetKey(key));
    std::size_t data = 0;
    for (const auto& r : rows) data += r.formula.find('*') != std::string::npos && r.unit.empty() && r.memo.rfind("    ", 0) == 0;
    if (data != expectedData) {
      std::printf("run %d wrote %zu data rows, not %zu\n", run + 1, data, expectedData);
      return 1;
    }
    // The baseline: the same rows written alone into a free sheet.
    const int other = key == 1 ? 2 : 1;
    const auto b0 = std::chrono::steady_clock::now();
    sh::writeRows(g.db, sh::SheetKey(other), 1, rows);
    baseline = std::min(baseline, std::chrono::duration<double>(std::chrono::steady_clock::now() - b0).count());
    if (sh::readSheet(g.db, sh::SheetKey(other)).size() != rows.size()) {
      std::printf("the baseline run %d lost rows\n", run + 1);
      return 1;
    }
    g.db.exec("DELETE FROM " + sh::sheetTable(sh::SheetKey(other)));
    sh::freeSheet(g.db, sh::SheetKey(key));
  }
  std::printf("ground-work sheet of %zu data rows built and written: %.3f s (the rows' write alone: %.3f s)\n", expectedData,
              best, baseline);
  return best < 1.0 ? 0 : 1;
}
