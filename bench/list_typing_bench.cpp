// Typing into the column, foundation, wall, general floor and stairs list sheets of 10,000 marks (20,000 rows + 98): each
// character typed into a number field, with the undo step the sheet records for it, timed from
// the key press until the repaint it posts is done (posted events processed until idle). A
// character should take at most 20 ms at the 95th percentile and 50 ms at worst; the run fails
// on either, and on a character that brought no repaint. The cursor's move to the next mark
// before every four characters (the first a jump from the sheet's first mark to its middle, a
// repaint of the whole sheet) is timed apart, with its scroll and repaint, and held to the same
// limits; the worst character and the worst move are named by their place. The last value typed
// is ended as a user ends it, by Enter, before the sheet is closed; every box a sheet shows is
// answered as closed without a choice and ends the run (2), so that no box waits for an answer.
// Exits 1 when a limit is missed, 2 when the run fails.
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
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "bench/support/limits.h"
#include "bench/support/typed_repaint.h"

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;
using platform::db::Connection;
using SteadyClock = std::chrono::steady_clock;

namespace {

// The boxes shown so far, named; false when there were any.
bool noBoxes(const char* name, const char* when, const ui::ScriptedMessages& boxes) {
  for (const ui::Message& m : boxes.shown())
    std::fprintf(stderr, "%s: a box came %s: %s\n", name, when, qPrintable(ui::describe(m)));
  return boxes.shown().empty();
}

// Stores `marks` marks of every field "1" (the mark its name), opens the sheet and types; false
// when the run failed (a move or a character without its repaint, a box, a sheet that stayed open).
template <class Sheet>
bool typeInto(const char* name, Connection& project, const estimator::lists::common::ListTable& table, int marks,
              int characters, bench::Limits& limits) {
  ui::ScriptedMessages boxes;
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
  if (!noBoxes(name, "when the sheet opened", boxes)) return false;

  // Section sides of marks in the middle of the sheet: four digits, then the next mark.
  std::vector<double> times;
  std::vector<double> moveTimes;
  times.reserve(std::size_t(characters));
  int row = 2 * (marks / 2) - 1;
  int worstAt = 0;
  int worstRow = 0;
  int worstMoveRow = 0;
  double worstMs = 0;
  double worstMoveMs = 0;
  for (int i = 0; i < characters; ++i) {
    if (i % 4 == 0) {
      // The move's own scroll and repaint are done before the character's clock starts.
      const bench::TypedCharacter moved = bench::withRepaint(sheet->SS->view(), [&] { sheet->SS->setActiveCell({row, 32}); });
      if (!moved.repainted || sheet->SS->activeCell() != ui::Cell{row, 32}) {
        std::fprintf(stderr, "%s: the move to row %d %s\n", name, row, moved.repainted ? "left the cursor elsewhere" : "brought no repaint");
        return false;
      }
      if (moveTimes.empty() || moved.ms > worstMoveMs) {
        worstMoveMs = moved.ms;
        worstMoveRow = row;
      }
      moveTimes.push_back(moved.ms);
      row = row + 2 > sheet->SS->rowCount() - 1 ? 1 : row + 2;
    }
    const QString ch = QString::number(i % 10);
    const bench::TypedCharacter typed = bench::typeWithRepaint(ch, sheet->SS->view());
    if (!typed.repainted) {
      std::fprintf(stderr, "%s: character %d brought no repaint\n", name, i);
      return false;
    }
    if (!boxes.shown().empty()) return noBoxes(name, "at a typed character", boxes);
    if (times.empty() || typed.ms > worstMs) {
      worstMs = typed.ms;
      worstAt = i;
      worstRow = sheet->SS->activeCell().row;
    }
    times.push_back(typed.ms);
  }
  const auto spread = [](std::vector<double> sorted) {
    std::sort(sorted.begin(), sorted.end());
    struct {
      double median, p95, worst;
    } out{sorted[sorted.size() / 2], sorted[std::min(sorted.size() - 1, sorted.size() * 95 / 100)], sorted.back()};
    return out;
  };
  const auto typed = spread(times);
  const auto moved = spread(moveTimes);
  const std::string what(name);
  const bool movedOk = limits.atMost(what + " cursor moves, 95th percentile ms", moved.p95, 20.0) &
                       limits.atMost(what + " cursor moves, worst ms", moved.worst, 50.0);
  const bool typedOk = limits.atMost(what + " typed characters, 95th percentile ms", typed.p95, 20.0) &
                       limits.atMost(what + " typed characters, worst ms", typed.worst, 50.0);
  std::printf("%-10s marks %d (%d sheet rows), load %.3f s\n", name, marks, sheet->SS->rowCount(), load);
  std::printf("%-10s cursor moves %zu to the next mark with their scroll and repaint: median %.2f ms, 95th percentile %.2f ms "
              "(limit 20), worst %.2f ms (limit 50, the move to row %d%s) %s\n",
              name, moveTimes.size(), moved.median, moved.p95, moved.worst, worstMoveRow,
              worstMoveRow == 2 * (marks / 2) - 1 ? ", the first" : "", bench::Limits::verdict(movedOk));
  std::printf("%-10s typed characters %d with their repaint: median %.2f ms, 95th percentile %.2f ms (limit 20), worst %.2f ms "
              "(limit 50, character %d on row %d) %s\n",
              name, characters, typed.median, typed.p95, typed.worst, worstAt, worstRow, bench::Limits::verdict(typedOk));
  std::fflush(stdout);
  if (!noBoxes(name, "while typing", boxes)) return false;
  // The value typed last ended as a user ends it: Enter takes it into the cell and moves on, so
  // closing has no half-typed value to ask about.
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, sheet->SS->view());
  QApplication::processEvents();
  if (!noBoxes(name, "at the Enter after the last character", boxes)) return false;
  const bool closed = sheet->requestClose(ui::Screen::CloseReason::Code);
  QApplication::processEvents();
  if (!noBoxes(name, "when the sheet closed", boxes)) return false;
  if (!closed) std::fprintf(stderr, "%s: the sheet stayed open\n", name);
  return closed;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int marks = argc > 1 ? std::max(2, std::atoi(argv[1])) : 10000;
  const int characters = argc > 2 ? std::max(1, std::atoi(argv[2])) : 400;
  const std::filesystem::path folder = argc > 3 ? argv[3] : std::filesystem::temp_directory_path();
  const std::filesystem::path file = folder / "Q80_bench_list_typing.mdf";
  std::filesystem::remove(file);
  {
    Connection db = Connection::openFile(file, false);
    auto tx = db.begin();
    for (const auto& t : estimator::data::tableDefinitions(estimator::data::templateName())) db.execScript(t.statement);
    tx.commit();
  }
  bench::Limits limits;
  bool ran = true;
  {
    Connection project = Connection::openFile(file);
    ran = ran && typeInto<screens::Frm_L2>("column", project, columnTable(), marks, characters, limits);
    ran = ran && typeInto<estimator::lists::foundation::screens::Frm_L1>("foundation", project,
                                                                          estimator::lists::foundation::foundationTable(), marks,
                                                                          characters, limits);
    ran = ran && typeInto<estimator::lists::wall::screens::Frm_L7>("wall", project, estimator::lists::wall::wallTable(), marks,
                                                                   characters, limits);
    ran = ran && typeInto<estimator::lists::floor::screens::Frm_L4>("floor", project, estimator::lists::floor::floorTable(), marks,
                                                                    characters, limits);
    ran = ran && typeInto<estimator::lists::stairs::screens::Frm_L10>("stairs", project, estimator::lists::stairs::stairTable(),
                                                                      marks, characters, limits);
  }
  std::filesystem::remove(file);
  return ran ? limits.finish() : 2;
}
