/*
 * Edits a table of values per material and bar diameter, with one class for all kinds: captions,
 * limits and decimals come from the member record of the kind. The constructor loads the form and
 * lays it out in a grid with the captions in a hidden first row, so value [r][c] of the form is
 * cell (r + 2, c + 3). form(), done() and copyRow() all rely on that offset. Edits stay in the
 * grid until the dialog closes; done() then reads them back, checks them and saves. Key handling
 * goes through keyMove(), which computes the next cell without moving to it.
 */
#include "estimator/project/header/screens/overview/frm_g3_values.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <QVBoxLayout>

#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;
const QColor kLabelGrey(192, 192, 192);

}  // namespace

RebarValueDialog::RebarValueDialog(platform::db::Connection& project, header::RebarValueKind kind, bool international,
                                   QWidget* parent)
    : QDialog(parent), project_(project), kind_(kind) {
  const header::RebarValueMember& m = header::rebarValueMember(kind);
  setObjectName(QString::fromUtf8(m.form));
  setWindowTitle(QString::fromUtf8(m.caption));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  Label4 = new QLabel(QString::fromUtf8(m.heading), this);
  Label1 = new QLabel(QString::fromUtf8(m.unit), this);
  top->addWidget(Label4);
  top->addStretch();
  top->addWidget(Label1);
  outer->addLayout(top);

  try {
    loaded_ = header::readRebarValues(project_, kind, international);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    // With the diameters but no rows, the columns and captions can still be built after a failed
    // read.
    loaded_.diameters = header::projectDiameters(international);
  }
  // Code and material name come before the diameters. Twelve materials with eight diameters give
  // 13 rows and 10 columns, the extra row being the heading.
  const int columns = 2 + int(loaded_.diameters.size());
  grid = new ui::Grid(this);
  grid->setObjectName(international ? QStringLiteral("SS_International") : QStringLiteral("SS"));
  grid->setRowCount(1 + int(loaded_.rows.size()));
  grid->setColumnCount(columns);
  // The heading row (材種, D6 …) is row 1, locked; it is shown as the grid's column captions, so
  // that it stays in view over the material rows when they scroll.
  grid->setHeadersVisible(false, true);
  ui::CellStyle number;
  number.kind = ui::CellKind::Number;
  number.minimum = 0;
  number.maximum = m.maximum;
  number.decimals = m.decimals;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  // The number style is the default for the whole grid; the label styles set afterwards take the
  // heading row and the first two columns out of it.
  grid->setDefaultStyle(number);
  ui::CellStyle label;
  label.kind = ui::CellKind::Text;
  label.locked = true;
  label.back = kLabelGrey;
  label.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  grid->setStyle(ui::Block{1, 1, 1, columns}, label);
  grid->setColumnStyle(1, label);
  grid->setColumnStyle(2, label);
  grid->setColumnWidthChars(1, 3);
  grid->setColumnWidthChars(2, 16.5);
  for (int c = 3; c <= columns; ++c) grid->setColumnWidthChars(c, 6.5);
  grid->setRowHeightPixels(20);
  grid->setFrozenColumns(2);
  QStringList heading{QString(), QStringLiteral("材種")};
  for (int d : loaded_.diameters) heading << QStringLiteral("D%1").arg(d);
  std::vector<QStringList> rows{heading};
  for (const header::RebarValueRow& r : loaded_.rows) {
    QStringList row{qt(r.code), qt(r.name)};
    for (const std::string& c : r.cells) row << qt(c);
    rows.push_back(row);
  }
  grid->setBlock(1, 1, rows);
  for (int c = 1; c <= columns; ++c) grid->setHeaderText(c, c == 1 ? QStringLiteral("") : heading.value(c - 1));  // "" shows no number
  // The row is hidden but still exists, so materials start at grid row 2, and keyMove() has to
  // treat row 2 as the top.
  ui::setRowHidden(*grid, 1, true);
  outer->addWidget(grid, 1);
  // The cell moves by these keys alone; Tab, Page Up and Page Down move nothing, typed
  // characters reach the cell.
  grid->onKeyDown = [this](const ui::KeyDown& k) {
    if (k.key == Qt::Key_PageUp || k.key == Qt::Key_PageDown) return ui::KeyResult::Handled;
    if (k.key != Qt::Key_Left && k.key != Qt::Key_Right && k.key != Qt::Key_Up && k.key != Qt::Key_Down) return ui::KeyResult::Pass;
    // Shift is passed as false because keyMove() looks at it for Enter alone; the arrows move the
    // same way with or without it.
    grid->moveTo(keyMove(grid->activeCell(), k.key, false));
    return ui::KeyResult::Handled;
  };
  grid->onKeyPress = [this](ui::KeyPress& k) {
    if (k.ch == QLatin1Char('\t')) return ui::KeyResult::Swallow;
    if (k.ch != QLatin1Char('\r')) return ui::KeyResult::Pass;
    // Shift alone goes back, with either Enter key (the keypad's carries its own modifier).
    const bool shiftAlone = (k.modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    grid->moveTo(keyMove(grid->activeCell(), Qt::Key_Return, shiftAlone));
    return ui::KeyResult::Handled;
  };
  // Without materials there is no row 2 to go to.
  if (!loaded_.rows.empty()) grid->setActiveCell({2, 3});

  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("行コピー"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Com_EXIT = new QPushButton(QStringLiteral("閉じる"), this);
  Com_EXIT->setObjectName(QStringLiteral("Com_EXIT"));
  for (QPushButton* b : {Command1, Com_EXIT}) b->setAutoDefault(false);
  buttons->addWidget(Command1);
  buttons->addStretch();
  buttons->addWidget(Com_EXIT);
  outer->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, &RebarValueDialog::copyRow);
  connect(Com_EXIT, &QPushButton::clicked, this, &QDialog::accept);
  // 15045 x 9195 twips at 450, 50; below 20 materials the grid shrinks to its rows and the
  // dialog with it.
  constexpr int kWidth = 1003;
  int height = 613;
  // The grid is fixed to its content: 12 materials take 12 * 20 = 240 pixels, the 20 being the row
  // height set above, plus header and frame. A horizontal scroll bar is counted in only if the
  // columns are wider than the space between the margins, as it would otherwise cover the last
  // row.
  if (loaded_.rows.size() < 20) {
    QTableView* view = grid->view();
    int columnsWide = 2 * view->frameWidth();
    for (int c = 1; c <= columns; ++c) columnsWide += grid->columnWidthPixels(c);
    const int margins = outer->contentsMargins().left() + outer->contentsMargins().right();
    const int bar = columnsWide > kWidth - margins ? view->horizontalScrollBar()->sizeHint().height() : 0;
    grid->setFixedHeight(int(loaded_.rows.size()) * 20 + view->horizontalHeader()->sizeHint().height() + 2 * view->frameWidth() + bar);
    // sizeHint() reflects the fixed grid height and the button row, so both must be in place by
    // now. min() keeps the dialog from growing beyond its full height.
    height = std::min(height, sizeHint().height());
  }
  resize(kWidth, height);
  move(30, 3);
}

// Codes and names come from the loaded form and only the cells are replaced, trimmed. Each row
// must already have a cell per diameter, since they are assigned by index.
header::RebarValueForm RebarValueDialog::form() const {
  header::RebarValueForm f = loaded_;
  for (std::size_t r = 0; r < f.rows.size(); ++r)
    for (std::size_t c = 0; c < f.diameters.size(); ++c) f.rows[r].cells[c] = grid->text(int(r) + 2, int(c) + 3).trimmed().toStdString();
  return f;
}

// Values occupy rows 2 to lastRow and columns 3 to lastCol, and movement wraps inside that area.
// In a grid of 13 rows and 10 columns, Enter leads from (5,10) to (6,3) and from (13,10) to (2,3);
// Shift+Enter takes the same steps backwards.
ui::Cell RebarValueDialog::keyMove(ui::Cell at, int key, bool shift) const {
  const int lastRow = grid->rowCount(), lastCol = grid->columnCount();
  const int r = at.row, c = at.col;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!shift) {
        if (c >= lastCol) return r >= lastRow ? ui::Cell{2, 3} : ui::Cell{r + 1, 3};
        return {r, c + 1};
      }
      if (r <= 2 && c <= 3) return {lastRow, lastCol};
      if (c <= 3) return {r - 1, lastCol};
      return {r, c - 1};
    case Qt::Key_Right:
      if (c >= lastCol) return r >= lastRow ? ui::Cell{2, 3} : ui::Cell{r + 1, 3};
      return {r, c + 1};
    case Qt::Key_Left:
      if (c > 3) return {r, c - 1};
      // Left from the first value column goes to the end of the row above, and from the top row to
      // the very last cell.
      return r < 3 ? ui::Cell{lastRow, lastCol} : ui::Cell{r - 1, lastCol};
    // Up and Down keep the column and wrap between the top material and the last one.
    case Qt::Key_Down: return r >= lastRow ? ui::Cell{2, c} : ui::Cell{r + 1, c};
    case Qt::Key_Up: return r < 3 ? ui::Cell{lastRow, c} : ui::Cell{r - 1, c};
    default: return at;
  }
}

void RebarValueDialog::copyRow() {
  std::vector<CopyEntry> entries;
  // An entry carries its grid row, so the choice can be used as row numbers directly. Row 36 as
  // the limit means that at most 35 materials are offered.
  for (int r = 2; r <= grid->rowCount() && r <= 36; ++r) entries.push_back({grid->text(r, 1), r});
  const auto choice =
      openCopyDialog(QString::fromUtf8(header::rebarValueMember(kind_).copyForm), QStringLiteral("行コピー"), entries, this);
  if (choice) {
    const int last = grid->columnCount();
    // Copies from column 3 on, so the target keeps its own code and name. Nothing is stored yet;
    // that waits for done().
    grid->setBlock(choice->to, 3, grid->blockTexts(ui::Block{choice->from, 3, choice->from, last}));
  }
  // Active again after the row-copy dialog, this dialog starts on its first value cell.
  if (grid->rowCount() >= 2) {
    grid->setActiveCell({2, 3});
    grid->setFocus();
  }
}

// Runs for each way of closing, so Escape also checks and saves. The check stands before the
// saveFailed_ exit: values that are refused keep the dialog open even after a failed save.
void RebarValueDialog::done(int result) {
  const header::RebarValueForm f = form();
  if (const auto refusal = header::checkRebarValues(kind_, f)) {
    ui::messages().show({QStringLiteral("入力エラー"), qt(refusal->text), ui::Icon::Critical, ui::Buttons::Ok});
    // The refusal counts from 0 within the form, so row 0, column 1 is the grid cell (2, 4).
    grid->setActiveCell({refusal->row + 2, refusal->column + 3});
    grid->setFocus();
    return;
  }
  // After a failed save Escape and the close box leave without saving (the failure has been
  // said): a save failing for good never holds the user in the dialog. "閉じる" tries again.
  if (saveFailed_ && result == QDialog::Rejected) {
    QDialog::done(result);
    return;
  }
  try {
    header::saveRebarValues(project_, kind_, f);
  } catch (const std::exception& e) {
    // Rolled back: the stored values are as they were; the dialog keeps the edits.
    saveFailed_ = true;
    shell::ui_bridge::dbError(e);
    return;
  }
  QDialog::done(result);
}

void openRebarValues(platform::db::Connection& project, header::RebarValueKind kind, bool international, QWidget* parent) {
  // The member's form name is both the key for the dialog service and the dialog's object name.
  ui::dialogs().run<bool>(QString::fromUtf8(header::rebarValueMember(kind).form), [&] {
    RebarValueDialog d(project, kind, international, parent);
    return d.exec() == QDialog::Accepted;
  });
}

}  // namespace estimator::project::header::screens::overview
