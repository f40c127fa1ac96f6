/*
 * Builds the line list with its commands, and moves one line at a time between the tables, its
 * list row and the row grid. Moving to another row first runs leaveLine, which stores the shown
 * line, deletes it when there is nothing to keep, or refuses the move; after that showLine loads
 * the new row. listRow_ and key_ name the shown line, are set together by showLine, and decide
 * where a store goes. The header is stored from the list row and the rows from the grid, so
 * pending box texts must reach those two before a store.
 */
#include "estimator/takeoff/figure/screens/figure_screen.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/screens/figure_screen_parts.h"
#include "ui/grid/grid.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

// --- the line list --------------------------------------------------------------------------------

void FigureScreen::buildLineList(QVBoxLayout* left) {
  auto* commands = new QGridLayout;
  const auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromUtf8(name));
    // In a dialog a push button would otherwise take Enter for itself.
    b->setAutoDefault(false);
    return b;
  };
  cmdCut = button(QStringLiteral("切り取り"), "cmdCut");
  cmdCopy = button(QStringLiteral("コピー"), "cmdCopy");
  cmdPaste = button(QStringLiteral("行挿入(ｺﾋﾟｰ)"), "cmdPaste");
  cmdInsert = button(QStringLiteral("行挿入(空白)"), "cmdInsert");
  cmdDelete = button(QStringLiteral("行削除"), "cmdDelete");
  cmdG_In = button(QStringLiteral("行追加"), "cmdG_In");
  ProtectButton = button(QStringLiteral("保護"), "cmdProtect");
  ReleaseButton = button(QStringLiteral("解除"), "cmdRelease");
  commands->addWidget(cmdCut, 0, 0);
  commands->addWidget(cmdCopy, 0, 1);
  commands->addWidget(cmdPaste, 0, 2);
  commands->addWidget(ProtectButton, 0, 3);
  commands->addWidget(cmdInsert, 1, 0);
  commands->addWidget(cmdDelete, 1, 1);
  commands->addWidget(cmdG_In, 1, 2);
  commands->addWidget(ReleaseButton, 1, 3);
  left->addLayout(commands);
  // The buttons store the shown line first. A refusal has said why and stops the command: going
  // on would show another line and drop the refused line's rows, never stored.
  const auto afterSave = [this](void (FigureScreen::*command)()) {
    return [this, command] {
      if (!loading_ && leaveLine() == LineCheck::Refuse) return;
      (this->*command)();
    };
  };
  connect(cmdCut, &QPushButton::clicked, this, afterSave(&FigureScreen::cutLines));
  connect(cmdCopy, &QPushButton::clicked, this, afterSave(&FigureScreen::copyLines));
  connect(cmdPaste, &QPushButton::clicked, this, afterSave(&FigureScreen::insertCopiedLines));
  connect(cmdInsert, &QPushButton::clicked, this, afterSave(&FigureScreen::insertBlankLines));
  connect(cmdDelete, &QPushButton::clicked, this, [this] {
    if (!loading_ && leaveLine() == LineCheck::Refuse) return;
    deleteLines(true);
  });
  // Rows added at the end leave the shown line where it is, so nothing is stored first.
  connect(cmdG_In, &QPushButton::clicked, this, &FigureScreen::addListRows);
  // Not wrapped in afterSave: protectLines calls leaveLine itself and goes on marking even after a
  // refusal.
  connect(ProtectButton, &QPushButton::clicked, this, [this] { protectLines(true); });
  connect(ReleaseButton, &QPushButton::clicked, this, [this] { protectLines(false); });

  left->addWidget(new QLabel(qt(sheet_.listTitle), this));
  TSS = new ui::Grid(this);
  TSS->setObjectName(QStringLiteral("TSS"));
  TSS->setColumnCount(int(sheet_.list.size()));
  ui::CellStyle locked;
  locked.kind = ui::CellKind::Text;
  locked.locked = true;
  locked.maxLength = 0;
  locked.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  TSS->setDefaultStyle(locked);
  int width = 0;
  for (int c = 1; c <= int(sheet_.list.size()); ++c) {
    const ListColumn& l = sheet_.list[std::size_t(c - 1)];
    TSS->setHeaderText(c, qt(l.heading));
    TSS->setColumnWidthChars(c, std::max(l.width, 2) + 1);
    TSS->setColumnHidden(c, l.hidden);
    // Hidden columns hold values for the code, such as a key, and must not widen the list.
    if (!l.hidden) width += TSS->columnWidthPixels(c);
  }
  TSS->setHeadersVisible(false, true);
  TSS->setFixedWidth(width + 24);
  TSS->installEventFilter(this);
  TSS->view()->installEventFilter(this);
  left->addWidget(TSS, 1);
  PBAR = new QProgressBar(this);
  PBAR->setObjectName(QStringLiteral("PBAR"));
  PBAR->setRange(0, 100);
  PBAR->hide();
  left->addWidget(PBAR);

  // Shift with a move only extends the selection, a block of lines for the line commands, 保護
  // and 解除: the shown line stays.
  TSS->setShiftKeysExtendBlock(true, true);
  const auto extending = [] { return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier); };
  // Only a move to another row leaves the line. A move to listRow_ passes unchecked, so putting
  // the active cell back on a refused line cannot start leaveLine again.
  TSS->onLeaveCell = [this, extending](ui::Cell from, ui::Cell to) {
    if (loading_ || to.row < 1 || from.row == to.row || to.row == listRow_ || extending()) return true;
    return leaveLine() != LineCheck::Refuse;
  };
  // By now onLeaveCell has let the move through, so the old line is dealt with and showLine may
  // replace the grid's rows.
  connect(TSS, &ui::Grid::activeCellChanged, this, [this, extending](ui::Cell, ui::Cell to) {
    if (!loading_ && to.row >= 1 && to.row != listRow_ && !extending()) showLine(to.row);
  });
  TSS->onKeyDown = [this](const ui::KeyDown& k) {
    // The modifiers must be Ctrl alone; with Shift held as well, none of the Ctrl commands runs.
    const bool ctrl = k.modifiers == Qt::ControlModifier;
    // As the buttons: the shown line is stored first, a refusal stops the command.
    if (ctrl && (k.key == Qt::Key_C || k.key == Qt::Key_H || k.key == Qt::Key_I || k.key == Qt::Key_D) && !loading_ &&
        leaveLine() == LineCheck::Refuse)
      return ui::KeyResult::Handled;
    if (ctrl && k.key == Qt::Key_C) copyLines();
    else if (ctrl && k.key == Qt::Key_H) insertBlankLines();
    else if (ctrl && k.key == Qt::Key_I) insertCopiedLines();
    else if (ctrl && k.key == Qt::Key_D) deleteLines(true);
    else if (k.key == Qt::Key_F7) A_SeqSearch(false);
    else if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier)))
      enterMove(TSS, k.modifiers & Qt::ShiftModifier);
    else return ui::KeyResult::Pass;
    return ui::KeyResult::Handled;
  };
  // The line is stored before the menu opens, so the items call their commands directly, without
  // another leaveLine. After a refusal no menu shows.
  connect(TSS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    if (!loading_ && leaveLine() == LineCheck::Refuse) return;
    QMenu menu(this);
    // Each item shows the list's key of its command (the keys are the list's own).
    const auto item = [this, &menu](const QString& caption, QKeySequence keys, auto command) {
      QAction* a = menu.addAction(caption, this, command);
      a->setShortcut(keys);
      a->setShortcutContext(Qt::WidgetShortcut);
    };
    item(QStringLiteral("切り取り(&T)"), {}, [this] { cutLines(); });
    item(QStringLiteral("ｺﾋﾟｰ(&C)"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyLines(); });
    item(QStringLiteral("行挿入(空白)(&H)"), QKeySequence(Qt::CTRL | Qt::Key_H), [this] { insertBlankLines(); });
    item(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), QKeySequence(Qt::CTRL | Qt::Key_I), [this] { insertCopiedLines(); });
    item(QStringLiteral("行削除(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] { deleteLines(true); });
    menu.exec(at);
  });
}

// A field the sheet does not list gives an empty text, so callers can ask for optional columns.
QString FigureScreen::listCell(int row, std::string_view field) const {
  const int c = sheet_.listColumnOf(field);
  return c > 0 ? TSS->text(row, c) : QString();
}

// Writes to the shown line's row, whichever row is active. Without a shown line or such a column
// nothing happens.
void FigureScreen::setListCell(std::string_view field, const QString& text) {
  const int c = sheet_.listColumnOf(field);
  if (c > 0 && listRow_ > 0) TSS->setText(listRow_, c, text);
}

std::vector<std::string> FigureScreen::listRowCells(int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= TSS->columnCount(); ++c) out.push_back(s8(TSS->text(row, c)));
  return out;
}

// Element r - 1 belongs to row r. A row without a key gives 0 and is kept, so that positions still
// match the rows.
std::vector<int> FigureScreen::listKeys() const {
  std::vector<int> keys;
  const int col = sheet_.listColumnOf("Key1");
  for (int r = 1; r <= TSS->rowCount(); ++r) keys.push_back(TSS->text(r, col).trimmed().toInt());
  return keys;
}

// Column 1 is the row's number and no stored value, so it has to be written again after each
// change of the rows.
void FigureScreen::numberList() {
  for (int r = 1; r <= TSS->rowCount(); ++r) TSS->setText(r, 1, QString::number(r));
}

// Only the exact text "255" counts as protected; any other content gives white.
void FigureScreen::colourListRow(int row) {
  const bool on = listCell(row, "行色属性") == QLatin1String("255");
  TSS->setBackColour(ui::Block::rows(row, row), on ? kProtectedColour : QColor(Qt::white));
}

// Fills the list from the stored headers, in the order they are read. It shows no line: key_ and
// listRow_ stay as they were.
void FigureScreen::fillLineList() {
  const std::vector<FigureRecord> headers = readHeaders(ctx_.project, sheet_.tables);
  ui::Grid::RedrawOff off(*TSS);
  // Emptied first, so that no text or colour of an earlier row stays behind.
  TSS->setRowCount(0);
  TSS->setRowCount(listRows(int(headers.size()), sheet_.listMinimum));
  for (std::size_t i = 0; i < headers.size(); ++i) {
    const std::vector<std::string> cells = listCells(sheet_, headers[i]);
    // cells[0] is skipped because numberList writes column 1; cells[1] goes to column 2.
    for (std::size_t c = 1; c < cells.size(); ++c) TSS->setText(int(i) + 1, int(c) + 1, qt(cells[c]));
    colourListRow(int(i) + 1);
  }
  numberList();
}

// Loads the line of a list row into the header and the grid, giving the row a key if it has none.
// Until the line has been read, key_ and listRow_ still name the earlier line, so a failure leaves
// that one as the shown line. It does not store the earlier line; the caller must have done that
// with leaveLine.
bool FigureScreen::showLine(int listRow) {
  const int keyCol = sheet_.listColumnOf("Key1");
  int key = TSS->text(listRow, keyCol).trimmed().toInt();
  std::optional<FigureLine> line;
  try {
    if (key <= 0) {
      std::vector<int> used = lineKeys(ctx_.project, sheet_.tables);
      // A row shown but not yet stored has its key only in the list, so both the tables and the
      // list say what is taken.
      const std::vector<int> listed = listKeys();
      used.insert(used.end(), listed.begin(), listed.end());
      key = freeKey(used);
      if (key == 0) {
        ui::refuse(QStringLiteral("これ以上の通りは追加できません。"));
        return false;
      }
      // Written at once, so that the next blank row shown cannot be given the same key.
      TSS->setText(listRow, keyCol, QString::number(key));
    }
    line = readLine(ctx_.project, sheet_.tables, key);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  key_ = key;
  listRow_ = listRow;
  lineLoaded(key, line);
  // The earlier value is put back afterwards, not simply true, so a caller that had turned it off
  // keeps it off.
  const bool sync = boxSync_;
  boxSync_ = false;
  // The boxes are filled from the list row, not from the record just read. Trailing blanks are
  // dropped, and an all blank cell empties its box.
  for (std::size_t i = 0; i < headerBoxes.size(); ++i)
    headerBoxes[i]->setText(listCell(listRow, sheet_.header[i].field).trimmed().isEmpty()
                                ? QString()
                                : rightTrimmed(listCell(listRow, sheet_.header[i].field)));
  if (lblTSeq_) lblTSeq_->setText(listCell(listRow, "ＳＥＱ").trimmed());
  showDivision(listRow);
  showHeaderExtras(listRow);
  int first = 1;  // the grid row of the line's first row, which the boxes show
  {
    ui::Grid::RedrawOff off(*PSS);
    PSS->setRowCount(0);
    std::vector<std::vector<std::string>> rows;
    if (line)
      for (const FigureRecord& r : line->rows) rows.push_back(rowCells(sheet_, r));
    takeRows(rows);
    // Counted after takeRows has had the rows, so the grid is sized for what the vector holds
    // then.
    const std::size_t n = rows.size();
    PSS->setRowCount(gridRows(int(n), sheet_.gridMinimum));
    // Upward, three rows go to grid rows 3, 2 and 1, and the line's first row is grid row 3.
    // storeShownLine reads them back in the same turned order.
    for (std::size_t i = 0; i < n; ++i) setGridRow(sheet_.rowsUpward ? int(n - i) : int(i) + 1, rows[i]);
    if (sheet_.rowsUpward && n > 0) first = int(n);
    // A line without rows has its mark only in the header; it is shown in the grid's first row.
    const int mark = sheet_.columnOf("行色属性");
    if (n == 0 && line && line->header.colour && mark > 0 && PSS->rowCount() >= 1)
      PSS->setText(1, mark, QString::number(*line->header.colour));
    numberGrid();
    for (int r = 1; r <= PSS->rowCount(); ++r) alignMarks(r);
    lineShown();
  }
  PSS->setActiveCell({first, sheet_.enterFirst});
  // Put back before showRow, which fills the row's boxes under the caller's setting.
  boxSync_ = sync;
  showRow(first);
  return true;
}

void FigureScreen::commitFocusedBox() {
  // focusWidget() still names the box when another window is the active one.
  QWidget* at = focusWidget();
  if (!at) return;
  for (std::size_t i = 0; i < headerBoxes.size(); ++i)
    if (headerBoxes[i] == at) return headerToList(i);
  // Only text boxes are written here; a focused row box of another kind is passed over.
  for (const RowBox& b : rowBoxes_)
    if (b.box == at && qobject_cast<ui::TextBox*>(b.box)) return boxToGrid(b);
}

// Decides what becomes of the shown line and does it. Refuse means the caller must not show
// another line. Any result but Store or Refuse means the line was not stored and, unless the sheet
// decided by its own check, was deleted from the tables.
LineCheck FigureScreen::leaveLine() {
  // The box still being typed in is written first, as leaving it would: F7 in it, the window's
  // close box and the error list's jump from its own window leave no box.
  commitFocusedBox();
  if (const std::optional<LineCheck> own = ownLineCheck()) {
    // A failed store counts as a refusal, or the unsaved rows would be lost when the next line is
    // shown. checkFailed_ stays untouched then: it tells of a failed check, not of a database
    // error.
    if (*own == LineCheck::Store) return storeShownLine() ? *own : LineCheck::Refuse;
    if (*own == LineCheck::Refuse) {
      TSS->setActiveCell({listRow_, 2});
      TSS->select(ui::Block::rows(listRow_, listRow_));
      checkFailed_ = true;
    }
    return *own;
  }
  std::vector<std::string> values;
  for (const std::string& f : sheet_.lineCheckFields) values.push_back(s8(listCell(listRow_, f)));
  bool data = false;
  // One row with data is enough. The sheet's own rows, kept outside the grid, are asked only when
  // the grid has none.
  for (int r = 1; r <= PSS->lastRowWithData() && !data; ++r) data = gridRowHoldsData(r);
  if (!data)
    for (const std::vector<std::string>& cells : ownRows()) data = data || cellsHoldData(sheet_, cells);
  std::string mark = s8(listCell(listRow_, sheet_.tables.markColumn));
  // The check fields are joined to the mark: an empty mark with a field "A1" is judged as the mark
  // "A1", so the field can keep the line in the mark's place.
  if (sheet_.anyHeaderKeeps)
    for (const std::string& v : values) mark += v;
  const LineCheck c = checkLine(mark, values, data);
  // A refusal of the sheet's own (W9: an opening without its fitting mark) has said why; like the
  // mark's, it leaves the refused line the one selected in the list.
  if (c == LineCheck::Store && !ownRowsAccepted()) {
    TSS->setActiveCell({listRow_, 2});
    TSS->select(ui::Block::rows(listRow_, listRow_));
    checkFailed_ = true;
    return LineCheck::Refuse;
  }
  if (c == LineCheck::Store) return storeShownLine() ? c : LineCheck::Refuse;
  if (c == LineCheck::Refuse) {
    ui::messages().show({qt(sheet_.lineTitle()), qt(sheet_.markMissing), ui::Icon::Exclamation, ui::Buttons::Ok});
    TSS->setActiveCell({listRow_, 2});
    TSS->select(ui::Block::rows(listRow_, listRow_));
    checkFailed_ = true;
    return c;
  }
  // Neither stored nor refused: what the tables still hold under this key goes. If that fails the
  // line is refused, and its row keeps the key.
  try {
    figure::deleteLines(ctx_.project, sheet_.tables, {key_});
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return LineCheck::Refuse;
  }
  // The row is blank again for listKeys, and showLine will give it a free key when it is next
  // shown.
  TSS->setText(listRow_, sheet_.listColumnOf("Key1"), QString());
  return c;
}

// Puts the shown line together and writes it under key_, with its list row as key2. It checks
// nothing; leaveLine has to decide first. False means a database error that has already been
// reported.
bool FigureScreen::storeShownLine() {
  // These two write into the list row, so they must come before the header is read from it.
  storeDivision(listRow_);
  storeHeaderExtras(listRow_);
  // A sheet that builds its own line skips everything below, onStoreLine included; only the keys
  // are set here.
  if (std::optional<FigureLine> own = ownLine()) {
    own->header.key1 = key_;
    own->header.key2 = listRow_;
    try {
      figure::storeLine(ctx_.project, sheet_.tables, *own);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      return false;
    }
    return true;
  }
  FigureLine line;
  line.header = headerRecord(sheet_, listRowCells(listRow_));
  line.header.key1 = key_;
  line.header.key2 = listRow_;
  const int last = PSS->lastRowWithData();
  for (int i = 1; i <= last; ++i) {
    // Turned as in showLine: with five rows upward, i = 1 reads grid row 5.
    const int r = sheet_.rowsUpward ? last - i + 1 : i;
    const std::vector<std::string> cells = gridRowCells(r);
    if (!(sheet_.storeDataRowsOnly ? cellsHoldData(sheet_, cells) : cellsHoldRow(sheet_, cells))) continue;
    FigureRecord rec = rowRecord(sheet_, cells);
    // key2 is the place in the grid, not a running count: with row 2 skipped, rows 1 and 3 are
    // stored as 1 and 3.
    rec.key2 = i;
    line.rows.push_back(std::move(rec));
  }
  // The sheet's own rows follow the grid's last one: after grid row 5 they are numbered 6, 7 and
  // so on, so no key2 is used twice.
  int next = PSS->lastRowWithData();
  for (const std::vector<std::string>& cells : ownRows()) {
    FigureRecord rec = rowRecord(sheet_, cells);
    rec.key2 = ++next;
    line.rows.push_back(std::move(rec));
  }
  // Called last, when the header and all rows with their keys are in place.
  if (sheet_.onStoreLine) sheet_.onStoreLine(sheet_, line);
  try {
    figure::storeLine(ctx_.project, sheet_.tables, line);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  return true;
}

bool FigureScreen::writeLineOrder() {
  PBAR->setValue(0);
  PBAR->show();
  bool ok = true;
  try {
    // The keys go in list order, with 0 for a row that has none.
    figure::writeLineOrder(ctx_.project, sheet_.tables, listKeys(), [this](int p) { PBAR->setValue(p); });
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    ok = false;
  }
  // Reached after an error too, since the exception ends above.
  PBAR->hide();
  return ok;
}

// Writes the marks of the protected rows that have a key. Rows without the mark are not in the
// batch, so a release is not written from here.
bool FigureScreen::writeProtectedMarks() {
  std::vector<std::pair<int, bool>> marks;
  const std::vector<int> keys = listKeys();
  for (int r = 1; r <= TSS->rowCount(); ++r)
    if (keys[std::size_t(r - 1)] > 0 && listCell(r, "行色属性") == QLatin1String("255"))
      marks.emplace_back(keys[std::size_t(r - 1)], true);
  try {
    writeMarks(ctx_.project, sheet_.tables, marks);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return false;
  }
  return true;
}

// With no block picked the active row counts as the selection, so the line commands work on it.
// One whole column among several blocks is enough to say no.
bool FigureScreen::linesSelected() const {
  // A whole column picked in the list (its heading clicked) is no block of lines.
  for (const ui::Block& b : TSS->selections())
    if (b.wholeCols()) return false;
  return selectedRows(*TSS).first >= 1;
}

// Gives one span from the topmost to the lowest selected row, gaps included: blocks 2 to 3 and 7
// to 8 give 2 to 8. Without a block it is the active row, and without a valid active cell {0, 0},
// which callers test as first < 1.
std::pair<int, int> FigureScreen::selectedRows(const ui::Grid& grid) const {
  int first = 0, last = 0;
  for (const ui::Block& b : grid.selections()) {
    // -1 stands for a block without row limits, which reaches from row 1 to the last row. A block
    // dragged upward has its top below its bottom, hence min and max.
    const int top = b.top == -1 ? 1 : std::min(b.top, b.bottom);
    const int bottom = b.bottom == -1 ? grid.rowCount() : std::max(b.top, b.bottom);
    if (first == 0 || top < first) first = top;
    last = std::max(last, bottom);
  }
  if (first == 0 && grid.activeCell().valid()) first = last = grid.activeCell().row;
  return {first, last};
}

}  // namespace estimator::takeoff::figure::screens
