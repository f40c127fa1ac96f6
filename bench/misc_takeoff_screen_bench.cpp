// The misc take-off screen Frm_H10 over a table of 20,000 rows: a value typed into a cell and
// taken in by Enter, with the row format, the undo step and the repaint it posts (events
// processed until idle), the 95th percentile within 20 ms and the worst within 50 ms; the load
// reported. Run offscreen: QT_QPA_PLATFORM=offscreen bench_misc_takeoff_screen [rows] [folder]
#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/typed_repaint.h"
#include "bench/support/work_folder.h"
#include "estimator/project/screen_locks.h"
#include "estimator/takeoff/misc/screens/misc_takeoff_screen.h"
#include "ui/testing/typing.h"

namespace mt = estimator::takeoff::misc;
namespace mts = estimator::takeoff::misc::screens;
using SteadyClock = std::chrono::steady_clock;

namespace {

// No question comes up while the bench runs; one would be answered Ok.
struct SilentPrompt : estimator::shell::UserPrompt {
  estimator::shell::PromptAnswer show(const estimator::shell::Prompt&) override { return estimator::shell::PromptAnswer::Ok; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 2 ? argv[2] : std::filesystem::temp_directory_path(), "bench_misc_takeoff_screen");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_misc_takeoff_screen.mdf";
  platform::db::Connection db = bench::emptyProject(file);
  db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  std::vector<mt::MiscRow> rows;
  for (int k = 1; k <= count; ++k) {
    mt::MiscRow r;
    r.cells = {"Z9", "F", "M" + std::to_string(k), "1", "", "PLACE", "1", "", "1", "A", "", "150", "300", "6000", "1"};
    r.cells.resize(mt::kMiscColumns);
    rows.push_back(std::move(r));
  }
  mt::writeMisc(db, mt::MiscTable::Z9, mt::miscRecords(mt::MiscTable::Z9, rows));

  SilentPrompt prompt;
  estimator::project::ScreenLocks locks(db, "admin", prompt);
  estimator::project::screens::ScreenContext ctx{db, locks, nullptr};
  auto* screen = new mts::MiscTakeoffScreen(ctx, mts::miscScreenKind("Frm_H10"));
  auto start = SteadyClock::now();
  screen->load();
  const double load = bench::elapsed(start);
  if (screen->loadFailed() || screen->SS->rowCount() != 2 * count + 99) {
    std::fprintf(stderr, "the load failed (%d rows)\n", screen->SS->rowCount());
    return 2;
  }
  screen->resize(1300, 600);
  screen->show();
  QApplication::setActiveWindow(screen);
  screen->SS->setFocus();
  QApplication::processEvents();

  // The parts on their own, for reading the figure below.
  start = SteadyClock::now();
  for (int i = 0; i < 20; ++i) screen->storeUndoStep();
  const double undoStep = bench::elapsed(start) * 1000 / 20;
  start = SteadyClock::now();
  for (int i = 0; i < 20; ++i) screen->setRowFormat(count / 2);
  const double rowFormat = bench::elapsed(start) * 1000 / 20;
  constexpr int kValues = 100;
  std::vector<double> typed, digits, enters;
  for (int k = 0; k < kValues; ++k) {
    screen->SS->setActiveCell({count / 2 + k, 13});
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    const int steps = screen->undoHistory().counter();
    const bench::TypedCharacter digit = bench::typeWithRepaint(QString::number(k % 10), screen->SS->view());
    start = SteadyClock::now();
    QWidget* editor = QApplication::focusWidget();
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, editor ? editor : screen->SS->view());
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    const double enter = bench::elapsed(start) * 1000;
    // At the most steps a new one drops the oldest and the counter stays.
    const bool stepped = screen->undoHistory().counter() != steps ||
                         steps == estimator::shell::codingsheet::UndoHistory::kMaxSteps;
    if (!stepped || screen->SS->text(count / 2 + k, 13) != QString::number(k % 10)) {
      std::fprintf(stderr, "value %d was not taken in with its undo step\n", k);
      return 2;
    }
    typed.push_back(digit.ms + enter);
    digits.push_back(digit.ms);
    enters.push_back(enter);
  }
  std::sort(typed.begin(), typed.end());
  std::sort(digits.begin(), digits.end());
  std::sort(enters.begin(), enters.end());
  const double median = typed[typed.size() / 2], p95 = typed[typed.size() * 95 / 100], worst = typed.back();
  const bool ok = p95 <= 20 && worst <= 50;
  std::printf("rows %d of %d fields\n", count, mt::kMiscColumns);
  std::printf("load             %8.3f s  (%d grid rows, with the row format of each)\n", load, screen->SS->rowCount());
  std::printf("values typed %d, each a digit and Enter with its row format, undo step and repaint: median %.2f ms, "
              "95th percentile %.2f ms (limit 20), worst %.2f ms (limit 50) %s\n",
              kValues, median, p95, worst, ok ? "ok" : "MISSED");
  std::printf("  of which: the digit opening the cell's editor, median %.2f ms; Enter taking it in and moving on, "
              "median %.2f ms; an undo step alone %.2f ms, a row format alone %.3f ms\n",
              digits[digits.size() / 2], enters[enters.size() / 2], undoStep, rowFormat);
  screen->requestClose();
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
