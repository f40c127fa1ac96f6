// The cursor moved to the next mark on the column, foundation, wall, general floor and stairs list
// sheets of 10,000 marks (20,000 rows and the sheet's own): each move, with the scroll it brings
// and its repaint, timed from the move until the posted events are processed (until idle), as the
// typing benches time a character. Before each move four digits are typed into the cell (not timed), so
// that the move leaves an edited field as a user's does. The moves run down one mark at a time, from
// the first mark as the sheet opens and from the middle of the sheet, so that the sheet scrolls as
// a user's moves make it. A move should take at most 20 ms at
// the 95th percentile and 50 ms at worst; the run fails on either, and on a move that brought no
// repaint or left the cursor elsewhere. The jump to the middle (a repaint of the whole sheet) is
// timed and held to 50 ms too, reported apart.
// Usage: QT_QPA_PLATFORM=offscreen bench_cursor_move [marks] [moves] [folder]
#include <QApplication>
#include <QTableView>
#include <algorithm>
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
#include "bench/support/typed_repaint.h"

namespace rec = estimator::shell::records;
using platform::db::Connection;

namespace {

// Stores `marks` marks of every field "1" (the mark its name), opens the sheet and moves.
template <class Sheet>
bool moveOn(const char* name, Connection& project, const estimator::lists::common::ListTable& table, int marks, int moves) {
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
  ctx.show(sheet);
  QApplication::processEvents();

  ui::Grid* grid = sheet->SS;
  const int column = 32;
  std::vector<double> times;
  times.reserve(std::size_t(moves));
  // Two runs of moves: from the first mark as the sheet opens (its first move timed too), and from
  // the middle of the sheet, reached by a jump timed on its own.
  double jump = 0;
  for (const int start : {1, 2 * (marks / 2) - 1}) {
    int row = start;
    if (start != 1) {
      const bench::TypedCharacter jumped = bench::withRepaint(grid->view(), [&] { grid->setActiveCell({row, column}); });
      if (!jumped.repainted || grid->activeCell() != ui::Cell{row, column}) {
        std::fprintf(stderr, "%s: the jump to row %d %s\n", name, row, jumped.repainted ? "left the cursor elsewhere" : "brought no repaint");
        return false;
      }
      jump = jumped.ms;
    } else {
      grid->setActiveCell({row, column});  // the sheet's first mark, before the sheet is first painted again
    }
    for (int i = 0; i < moves / 2; ++i) {
      // Four digits typed first (not timed), as a user fills the field and moves on: the move
      // takes the edit with it.
      for (int d = 0; d < 4; ++d) bench::typeWithRepaint(QString::number((i + d) % 10), grid->view());
      row = row + 2 > grid->rowCount() - 1 ? 1 : row + 2;
      const bench::TypedCharacter moved = bench::withRepaint(grid->view(), [&] { grid->setActiveCell({row, column}); });
      if (!moved.repainted || grid->activeCell() != ui::Cell{row, column}) {
        std::fprintf(stderr, "%s: move %d to row %d %s\n", name, i, row, moved.repainted ? "left the cursor elsewhere" : "brought no repaint");
        return false;
      }
      times.push_back(moved.ms);
    }
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  const double p95 = sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)];
  const bool ok = p95 <= 20.0 && sorted.back() <= 50.0 && jump <= 50.0;
  std::printf("%-10s marks %d (%d sheet rows): %d moves to the next mark with their repaint: median %.2f ms, 95th percentile %.2f ms "
              "(limit 20), worst %.2f ms (limit 50); the jump to the middle %.2f ms (limit 50) %s\n",
              name, marks, grid->rowCount(), moves, median, p95, sorted.back(), jump, ok ? "ok" : "MISSED");
  sheet->requestClose(ui::Screen::CloseReason::Code);
  QApplication::processEvents();
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int marks = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
  const int moves = argc > 2 ? std::max(2, std::atoi(argv[2])) : 200;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const std::filesystem::path file = folder / "Q80_bench_cursor_move.mdf";
  std::filesystem::remove(file);
  {
    Connection db = Connection::openFile(file, false);
    auto tx = db.begin();
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    tx.commit();
  }
  bool ok = true;
  {
    namespace lists = estimator::lists;
    Connection project = Connection::openFile(file);
    ok = moveOn<lists::column::screens::Frm_L2>("column", project, lists::column::columnTable(), marks, moves) && ok;
    ok = moveOn<lists::foundation::screens::Frm_L1>("foundation", project, lists::foundation::foundationTable(), marks, moves) && ok;
    ok = moveOn<lists::wall::screens::Frm_L7>("wall", project, lists::wall::wallTable(), marks, moves) && ok;
    ok = moveOn<lists::floor::screens::Frm_L4>("floor", project, lists::floor::floorTable(), marks, moves) && ok;
    ok = moveOn<lists::stairs::screens::Frm_L10>("stairs", project, lists::stairs::stairTable(), marks, moves) && ok;
  }
  std::filesystem::remove(file);
  return ok ? 0 : 1;
}
