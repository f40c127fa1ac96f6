// The beam figure screen's page display: a 40-span line paged right and back, each page of four
// spans shown anew (every box of the page, the joints and the current span's boxes and tabs, the
// span bar, the picture) with its repaint, events processed until idle; the worst within 20 ms.
// Run: bench_beam_figure_screen [folder]; offscreen or under xvfb-run -a.
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/work_folder.h"
#include "estimator/project/screen_locks.h"
#include "estimator/takeoff/beam_figure/beam_sheet.h"
#include "estimator/takeoff/beam_figure/screens/beam_figure_screen.h"

namespace bfs = estimator::takeoff::beam_figure::screens;

namespace {

struct SilentPrompt : estimator::shell::UserPrompt {
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
};

constexpr int kSpans = 40;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 1 ? argv[1] : std::filesystem::temp_directory_path(), "bench_beam_figure_screen");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_beam_figure_screen.mdf";
  platform::db::Connection db = bench::emptyProject(file);
  db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  for (int k = 1; k <= kSpans + 1; ++k)
    db.exec("INSERT INTO 梁拾い (キー, 区分Ｇ９, Ｔ, 部位, 記号, 階１, スパン長, 梁間柱巾記号寸法, 右端部記号寸法, ＳＥＱ) "
            "VALUES (?, 'G9', ?, ?, ?, ' 2', ' 6000', '     600', '     450', ?)",
            {platform::db::val(k), std::string(k == 1 ? "T" : " "), std::string(k == 1 ? "X " : "G "),
             "G" + std::to_string(k), std::to_string(k)});

  SilentPrompt prompt;
  estimator::project::ScreenLocks locks(db, "admin", prompt);
  estimator::project::screens::ScreenContext ctx{db, locks, nullptr};
  auto* screen = new bfs::BeamFigureScreen(ctx);
  screen->load();
  if (screen->loadFailed() || int(screen->spans().size()) != kSpans) {
    std::fprintf(stderr, "the load failed (%zu spans)\n", screen->spans().size());
    return 2;
  }
  screen->resize(1340, 700);
  screen->show();
  QApplication::processEvents();

  std::vector<double> pages;
  for (int i = 0; i < 2 * (kSpans - 4); ++i) {
    const int before = screen->pageFirst();
    const auto start = bench::SteadyClock::now();
    if (i < kSpans - 4) screen->pageRight();
    else screen->pageLeft();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    pages.push_back(bench::elapsed(start) * 1000);
    if (screen->pageFirst() == before) {
      std::fprintf(stderr, "page %d did not move\n", i);
      return 2;
    }
  }
  std::sort(pages.begin(), pages.end());
  const double worst = pages.back();
  std::printf("page display  %zu pages of a %d-span line: median %.2f ms, worst %.2f ms (limit 20; every box of the page,\n"
              "              the joints, the current span's boxes and tabs, the span bar and the picture, with the repaint)\n",
              pages.size(), kSpans, pages[pages.size() / 2], worst);
  delete screen;
  std::filesystem::remove(file);
  return worst <= 20 ? 0 : 1;
}
