// Typing into the column, foundation, wall, general floor and stairs list sheets of 2,000 marks (4,000 rows + 98): each
// character typed into a number field, with the undo step the sheet records for it, timed from
// the key press until the repaint it posts is done (posted events processed until idle). A
// character should take at most 20 ms at the 95th percentile and 50 ms at worst; the run fails
// on either, and on a character that brought no repaint.
// Usage: QT_QPA_PLATFORM=offscreen bench_list_typing [marks] [characters] [folder]
#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "estimator/data/schema.h"
#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/lists/wall/wall_list.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/connection.h"
#include "ui/grid/grid.h"
#include "ui/testing/typing.h"
#include "bench/support/typed_repaint.h"

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

// Stores `marks` marks of every field "1" (the mark its name), opens the sheet and types.
template <class Sheet>
bool typeInto(const char* name, Connection& project, const estimator::lists::common::ListTable& table, int marks,
              int characters) {
  {
    std::vector<estimator::lists::common::ListMark> stored;
    const auto fields = rec::storedFields(*table.layout);
    for (int k = 1; k <= marks; ++k) {
      estimator::lists::common::ListMark m;
      m.key = k;
      m.values.assign(fields.size(), "1");
      m.values[std::size_t(table.column("記号"))] = "M" + std::to_string(k);
      stored.push_back(std::move(m));
    }
    estimator::lists::common::writeListTable(project, table, stored);
  }
  estimator::project::ScreenLocks locks(project, "bench", estimator::shell::ui_bridge::messagePrompt());
  estimator::project::screens::ScreenContext ctx{project, locks, nullptr};
  auto* sheet = new Sheet(ctx);
  const auto loadStart = SteadyClock::now();
  ctx.show(sheet);
  const double load = std::chrono::duration<double>(SteadyClock::now() - loadStart).count();
  QApplication::processEvents();

  // Section sides of marks in the middle of the sheet: four digits, then the next mark.
  std::vector<double> times;
  times.reserve(std::size_t(characters));
  int row = 2 * (marks / 2) - 1;
  double worstMove = 0;
  for (int i = 0; i < characters; ++i) {
    if (i % 4 == 0) {
      const auto moveStart = SteadyClock::now();
      sheet->SS->setActiveCell({row, 32});
      row = row + 2 > sheet->SS->rowCount() - 1 ? 1 : row + 2;
      // The move's own scroll and repaint are done before the character's clock starts.
      QApplication::sendPostedEvents();
      QApplication::processEvents();
      worstMove = std::max(worstMove, std::chrono::duration<double, std::milli>(SteadyClock::now() - moveStart).count());
    }
    const QString ch = QString::number(i % 10);
    const bench::TypedCharacter typed = bench::typeWithRepaint(ch, sheet->SS->view());
    if (!typed.repainted) {
      std::fprintf(stderr, "%s: character %d brought no repaint\n", name, i);
      return false;
    }
    times.push_back(typed.ms);
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  std::printf("%-10s marks %d (%d sheet rows), load %.3f s\n", name, marks, sheet->SS->rowCount(), load);
  std::printf("%-10s cursor moves to the next mark with their scroll and repaint (not timed above): worst %.2f ms\n", name,
              worstMove);
  const bool ok = p95 <= 20.0 && sorted.back() <= 50.0;
  std::printf("%-10s typed characters %d with their repaint: median %.2f ms, 95th percentile %.2f ms (limit 20), worst %.2f ms "
              "(limit 50) %s\n",
              name, characters, median, p95, sorted.back(), ok ? "ok" : "MISSED");
  sheet->requestClose(ui::Screen::CloseReason::Code);
  QApplication::processEvents();
  return ok;
}

}  // namespace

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
  bool ok = true;
  {
    Connection project = Connection::openFile(file);
    ok = typeInto<screens::Frm_L2>("column", project, columnTable(), marks, characters) && ok;
    ok = typeInto<estimator::lists::foundation::screens::Frm_L1>("foundation", project,
                                                                  estimator::lists::foundation::foundationTable(), marks,
                                                                  characters) && ok;
    ok = typeInto<estimator::lists::wall::screens::Frm_L7>("wall", project, estimator::lists::wall::wallTable(), marks, characters) &&
         ok;
    ok = typeInto<estimator::lists::floor::screens::Frm_L4>("floor", project, estimator::lists::floor::floorTable(), marks,
                                                            characters) && ok;
    ok = typeInto<estimator::lists::stairs::screens::Frm_L10>("stairs", project, estimator::lists::stairs::stairTable(), marks,
                                                              characters) && ok;
  }
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
