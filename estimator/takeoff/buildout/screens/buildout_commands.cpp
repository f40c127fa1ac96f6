/*
 * Runs the two build-out commands on the misc take-off grid. Hukashi_Row replaces the active row
 * with the group made from it, inserting rows for the rest; SoHukashi_Main writes the groups of a
 * whole storey below the last row with data. Both build their rows in memory first and write the
 * block of cells 2-37 only once that has succeeded, then format rows and store one undo step.
 * Database errors are shown here and end the command.
 */
#include "estimator/takeoff/buildout/screens/buildout_commands.h"

#include <QGuiApplication>
#include <QStringList>

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/takeoff/buildout/hukashi_rows.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::buildout::screens {

namespace {

// Keeps the wait cursor up for a scope.
struct WaitCursor {
  // Qt stacks override cursors, so each set needs its restore; the destructor gives it on every
  // way out, early returns included.
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};

WorkRow gridRow(const ui::Grid& grid, int r) {
  WorkRow row;
  // Column c lands in cells[c - 1], the offset that block() undoes.
  for (int c = 1; c <= misc::kMiscColumns; ++c) row.cells.push_back(grid.text(r, c).toStdString());
  return row;
}

// Cells 2-37 of each row, as one block.
std::vector<QStringList> block(const std::vector<WorkRow>& rows, std::size_t count) {
  // Rows from rows.size() up to `count` come out as empty cells, so writing the block also clears
  // the grid there.
  std::vector<QStringList> out;
  for (std::size_t i = 0; i < count; ++i) {
    QStringList cells;
    for (int c = col::Part; c <= col::Id; ++c)
      cells << (i < rows.size() ? QString::fromStdString(rows[i].cells[std::size_t(c - 1)]) : QString());
    out.push_back(cells);
  }
  return out;
}

// The last row holding anything outside the code column; 0 for none.
int lastDataRow(const ui::Grid& grid) {
  // The code column is skipped because SoHukashi_Main fills it on every row, which would otherwise
  // make the whole grid look used.
  for (int r = grid.rowCount(); r >= 1; --r)
    for (int c = 2; c <= grid.columnCount(); ++c)
      if (!grid.text(r, c).isEmpty()) return r;
  return 0;
}

void writeCode(BuildoutGrid& t, int first, int last) {
  const QString code = QString::fromStdString(t.code);
  for (int r = first; r <= last; ++r) t.grid.setText(r, col::Code, code);
}

void showError(const std::exception& e) { shell::ui_bridge::dbError(e); }

}  // namespace

bool Hukashi_Row(platform::db::Connection& project, BuildoutGrid& t) {
  const int r = t.grid.activeCell().row;
  if (r < 1) return false;
  // Only columns 16-37 are tested for existing input. Columns 2-15 may be filled without a
  // question, though the block written later covers them too.
  QString rest;
  for (int c = col::FormKind; c <= col::Id; ++c) rest += t.grid.text(r, c);
  // A confirmation: the information icon.
  if (!rest.trimmed().isEmpty() &&
      ui::messages().show({ui::kConfirmTitle, QStringLiteral("現在行に入力データがあります。続行してもいいですか？"),
                           ui::Icon::Information, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return false;
  WaitCursor wait;
  const WorkRow typed = gridRow(t.grid, r);
  std::vector<WorkRow> rows;
  // Reading, checking and making the rows all happen before the first change to the grid, so a
  // refusal or an exception leaves it as typed.
  try {
    const BuildoutTables tables = loadBuildoutTables(project);
    const auto checked = Check_InputRow(project, tables, typed);
    if (const auto* refusal = std::get_if<InputRefusal>(&checked)) {
      ui::messages().show({QString(), QString::fromStdString(refusal->message), ui::Icon::Exclamation, ui::Buttons::Ok});
      t.grid.setFocus();
      return false;
    }
    rows = Make_Hukashi(tables, settingInForce(project).value_or(HukashiSetting{}), std::get<BuildoutInput>(checked),
                        typed, t.code);
  } catch (const std::exception& e) {
    showError(e);
    return false;
  }
  // The group takes over the active row, so one row fewer is inserted. With 4 rows at r = 10, n is
  // 3: codes and formats go to rows 10-12, the block to 10-13. A group of one row inserts none.
  const int n = int(rows.size()) - 1;
  t.grid.insertRows(r, n);
  writeCode(t, r, r + n - 1);
  t.grid.setBlock(r, col::Part, block(rows, rows.size()));
  for (int i = r; i < r + n; ++i) t.setRowFormat(i);
  t.storeUndoStep();
  return true;
}

OverallOutcome SoHukashi_Main(platform::db::Connection& project, BuildoutGrid& t, const OverallRequest& request) {
  OverallOutcome out;
  const int first = lastDataRow(t.grid) + 1;
  writeCode(t, 1, t.grid.rowCount());
  OverallRows made;
  try {
    made = overallRows(project, request, t.code);
  } catch (const std::exception& e) {
    showError(e);
    return out;
  }
  out.beamMissing = made.beamMissing;
  if (made.beams == 0) {
    ui::messages().show({QString(), QStringLiteral("該当階には梁拾いデータがありません。"), ui::Icon::None, ui::Buttons::Ok});
    return out;
  }
  // A beam's group has at most six rows, so this reserves the largest size. Two beams with 4 rows
  // each fill 8 of 12 rows, and block() blanks the last 4.
  const int size = 6 * int(made.beams);
  // first - 1 rows are in use. With 200 rows, data down to row 190 and 3 beams, 18 exceeds the 10
  // left, so the grid grows to 1218 rows.
  if (size > t.grid.rowCount() - (first - 1)) {
    const int old = t.grid.rowCount();
    t.grid.setRowCount(old + size + 1000);
    // The code column was filled before the grid grew, so the added rows need their code now.
    writeCode(t, old + 1, t.grid.rowCount());
  }
  t.grid.setBlock(first, col::Part, block(made.rows, std::size_t(size)));
  for (int r = first; r <= t.grid.rowCount(); ++r) t.setRowFormat(r);
  t.storeUndoStep();
  out.written = true;
  return out;
}

}  // namespace estimator::takeoff::buildout::screens
