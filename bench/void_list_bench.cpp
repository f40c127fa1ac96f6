// The void-slab list with 1,000 marks: its save through the list codec and the one-transaction
// write against the bare cost of inserting the same rows (bare SQLite API, one prepared
// statement, one transaction, the same table; goal: at most 3×), and a change of mark in the
// editor (the shown mark written back into its row, the next one shown in the boxes and the bar
// grid, with the repaint it posts; goal: the 95th percentile at most 20 ms).
// Usage: bench_void_list [marks] [changes] [folder]   (offscreen)
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/bench_common.h"
#include "bench/support/list_bare_insert.h"
#include "bench/support/work_folder.h"
#include "estimator/data/schema.h"
#include "estimator/lists/void_slab/screens/frm_l4_h2void.h"
#include "estimator/lists/void_slab/void_slab_list.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/connection.h"
#include "ui/grid/grid.h"
#include "ui/grid/row_selection.h"

namespace vs = estimator::lists::void_slab;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

// `marks` filled rows: every cell a digit, the mark its name.
std::vector<vs::VoidRow> filledRows(int marks) {
  std::vector<vs::VoidRow> rows;
  for (int k = 1; k <= marks; ++k) {
    vs::VoidRow r = U"V1" + vs::VoidRow(std::size_t(vs::kVoidCells - 2), U'1');
    std::u32string mark = rec::codePoints("M" + std::to_string(k));
    mark.resize(8, U' ');
    vs::putRowCells(r, 4, mark);
    rows.push_back(std::move(r));
  }
  return rows;
}

bool save(const std::filesystem::path& file, Connection& db, const std::vector<vs::VoidRow>& rows) {
  constexpr int kRuns = 5;  // the best of five: the disk's flush times vary on a shared machine
  double bare = 1e9, codec = 1e9, write = 1e9;
  for (int r = 0; r < kRuns; ++r) {
    bare = std::min(bare, bench::bareListInsert(file, vs::voidTable(), vs::voidMarksOf(rows)));
    auto start = SteadyClock::now();
    const auto marks = vs::voidMarksOf(rows);
    codec = std::min(codec, bench::elapsed(start));
    start = SteadyClock::now();
    common::writeListTable(db, vs::voidTable(), marks);
    write = std::min(write, bench::elapsed(start));
    const auto count = platform::db::asInt(db.query("SELECT COUNT(*) FROM ボイドリスト")[0][0]);
    if (count != std::int64_t(marks.size())) {
      std::fprintf(stderr, "the save wrote %lld of %zu marks\n", static_cast<long long>(count), marks.size());
      return false;
    }
  }
  const double ratio = (codec + write) / bare;
  std::printf("void list %zu marks: bare %.3f s, codec %.3f s, write %.3f s, save = %.2f x bare (limit 3)\n", rows.size(), bare,
              codec, write, ratio);
  return ratio <= 3;
}

bool changeMarks(Connection& project, int marks, int changes) {
  estimator::project::ScreenLocks locks(project, "bench", estimator::shell::ui_bridge::messagePrompt());
  estimator::project::screens::ScreenContext ctx{project, locks, nullptr};
  auto* editor = new vs::screens::Frm_L4_H2VOID(ctx, std::nullopt);
  const auto loadStart = SteadyClock::now();
  ctx.show(editor);
  const double load = bench::elapsed(loadStart);
  QApplication::processEvents();
  std::vector<double> times;
  for (int i = 0; i < changes; ++i) {
    const int row = 1 + (marks / 2 + i) % marks;  // the next mark, as Down in the list goes
    const auto start = SteadyClock::now();
    editor->rowSelection()->selectRows(row, row);
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
    if (editor->shownRow() != row) {
      std::fprintf(stderr, "change %d did not show mark %d\n", i, row);
      return false;
    }
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2], p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
  const bool ok = p95 <= 20.0;
  std::printf("void list editor: load %.3f s; %d mark changes with their repaint: median %.2f ms, 95th percentile %.2f ms "
              "(limit 20), worst %.2f ms %s\n",
              load, changes, median, p95, times.back(), ok ? "ok" : "MISSED");
  editor->requestClose(ui::Screen::CloseReason::Code);
  QApplication::processEvents();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int marks = argc > 1 ? std::atoi(argv[1]) : 1000;
  const int changes = argc > 2 ? std::atoi(argv[2]) : 200;
  // The files go in a work folder of the run's own, removed when the run ends however it ends.
  const bench::WorkFolder work(argc > 3 ? argv[3] : std::filesystem::temp_directory_path(), "bench_void_list");
  const std::filesystem::path& folder = work.path();
  const std::filesystem::path file = folder / "Q80_bench_void_list.mdf";
  {
    Connection db = bench::emptyProject(file);
    db.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
  }
  bool ok = true;
  {
    Connection db = Connection::openFile(file);
    const std::vector<vs::VoidRow> rows = filledRows(marks);
    ok = save(file, db, rows);
    ok = changeMarks(db, marks, changes) && ok;
  }
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
