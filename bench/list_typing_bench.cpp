// Typing into the column list sheet of 2,000 marks (4,000 rows + 98): each character typed into
// a number field, with the undo step the sheet records for it, timed from the key press to the
// sheet's state after it. A character should take at most 20 ms (the 95th percentile and the
// median are reported, the run fails on the percentile).
// Usage: QT_QPA_PLATFORM=offscreen bench_list_typing [marks] [characters] [folder]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/connection.h"
#include "ui/grid/grid.h"
#include "ui/testing/typing.h"

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int marks = argc > 1 ? std::atoi(argv[1]) : 2000;
  const int characters = argc > 2 ? std::atoi(argv[2]) : 400;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const std::filesystem::path file = folder / "Q80_bench_list_typing.mdf";
  std::filesystem::remove(file);
  {
    Connection db = Connection::openFile(file, false);
    auto tx = db.begin();
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    tx.commit();
  }
  Connection project = Connection::openFile(file);
  {
    std::vector<ColumnMark> stored;
    const auto fields = rec::storedFields(columnRecordLayout());
    for (int k = 1; k <= marks; ++k) {
      ColumnMark m;
      m.key = k;
      m.values.assign(fields.size(), "1");
      m.values[std::size_t(rec::columnIndex(columnRecordLayout(), "記号"))] = "M" + std::to_string(k);
      stored.push_back(std::move(m));
    }
    writeColumnList(project, stored);
  }
  estimator::project::ScreenLocks locks(project, "bench", estimator::shell::messagePrompt());
  estimator::project::screens::ScreenContext ctx{project, locks, nullptr};
  auto* sheet = new screens::Frm_L2(ctx);
  const auto loadStart = SteadyClock::now();
  ctx.show(sheet);
  const double load = std::chrono::duration<double>(SteadyClock::now() - loadStart).count();
  QApplication::processEvents();

  // Section sides of marks in the middle of the sheet: four digits, then the next mark.
  std::vector<double> times;
  times.reserve(std::size_t(characters));
  int row = 2 * (marks / 2) - 1;
  for (int i = 0; i < characters; ++i) {
    if (i % 4 == 0) {
      sheet->SS->setActiveCell({row, 18});
      row = row + 2 > sheet->SS->rowCount() - 1 ? 1 : row + 2;
    }
    const QString ch = QString::number(i % 10);
    const auto start = SteadyClock::now();
    ui::typeText(ch, sheet->SS->view());
    times.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count());
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  std::printf("marks %d (%d sheet rows), load %.3f s\n", marks, sheet->SS->rowCount(), load);
  std::printf("typed characters %d: median %.2f ms, 95th percentile %.2f ms, worst %.2f ms (limit 20)\n", characters,
              median, p95, sorted.back());
  sheet->requestClose(ui::Screen::CloseReason::Code);
  QApplication::processEvents();
  std::filesystem::remove(file);
  return p95 <= 20.0 ? 0 : 1;
}
