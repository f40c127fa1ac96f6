// The wall-type step on an 11-storey project: WZ lines of 8 rows (the wall, two openings, the
// last opening's bars, two corrections and corner bars, every bar family on) over two storeys
// each, against the bare SQLite API writing the same 計算 and 小口型枠 rows. Exits 1 above the
// limit or when the step writes no rows of either table.
// Usage: bench_wall_type_calc [lines] [folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/bare_result_insert.h"
#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "bench/wall_type_project.h"
#include "estimator/calc/wall_type/wall_type_step.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

using SteadyClock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 500;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_wall_type_calc");
  const std::filesystem::path& folder = work.path();
  const auto projectFile = folder / "bench_wall_type.mdf";
  const auto bareFile = folder / "bench_wall_type_bare.mdf";
  platform::db::Connection db = bench::emptyProject(projectFile);
  bench::fillWallTypeProject(db, lines);
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.conditions.load(db);
  caches.teichaku.Teichaku_Load(db);
  caches.tekkinMeisyo.TekkinMeisyo_Load(db);
  const estimator::shell::KizamiBand band;
  platform::progress::NullProgress progress;
  bench::SilentPrompt prompt;
  const auto start = SteadyClock::now();
  estimator::calc::wall_type::runWallTypeStep(db, progress, prompt, caches, band);
  const double step = std::chrono::duration<double>(SteadyClock::now() - start).count();
  double bare = 0;
  std::size_t rows = 0;
  for (const char* table : {"計算", "小口型枠"}) {
    const auto count = static_cast<std::size_t>(platform::db::asInt(db.query(std::string("SELECT COUNT(*) FROM ") + table)[0][0]));
    if (count == 0) {
      std::fprintf(stderr, "the wall-type step wrote no %s rows\n", table);
      return 1;
    }
    rows += count;
    bare += bench::bareResultInsert(db, bareFile, table);
  }
  std::filesystem::remove(projectFile);
  std::filesystem::remove(bareFile);
  const double ratio = step / bare;
  std::printf("%d lines (%d 壁式拾い rows, 2 storeys each of 10): %zu rows (計算, 小口型枠), wall-type step %.3f s (reading, "
              "calculating and writing in one transaction), bare API %.3f s, ratio %.2f (limit 3)\n",
              lines, lines * bench::kWallTypeRowsPerLine, rows, step, bare, ratio);
  return ratio > 3 ? 1 : 0;
}
