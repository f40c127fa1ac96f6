/*
 * Builds the grid of a figure's rows and keeps it in step with the boxes that edit one row at a
 * time. The grid's cells are the data: showRow copies a row into the boxes, and boxToGrid writes
 * one box back into the active row, with boxSync_ closing that way back while showRow fills them.
 * A key typed in the grid is judged by ruleOf and acceptKey, and an edited cell is checked once
 * more by filterCell. Choice columns hold the choice's text in the grid, while showRow works back
 * to its code to select a combo item. Boxes have to be in rowBoxes_ before build() walks that
 * list, or they miss the event filter that handles Enter and F7.
 */
#include "estimator/takeoff/figure/screens/figure_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/shell/records/record_layout.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "estimator/takeoff/figure/screens/figure_screen_parts.h"
#include "estimator/takeoff/figure/screens/text_pop_up.h"
#include "ui/grid/grid.h"
#include "ui/input/refusal.h"
#include "ui/input/text_box.h"

namespace estimator::takeoff::figure::screens {

using estimator::shell::window_helpers::qt;
using estimator::shell::window_helpers::s8;

// --- the row grid and its boxes -------------------------------------------------------------------

void FigureScreen::buildRowGrid(QVBoxLayout* right) {
  // The grid comes first because the heading strip is built on it; the key handlers and signals
  // follow once its columns are set. Grid columns count from 1, so column c is looked up with
  // sheet_.column(c).
  PSS = new ui::Grid(this);
  PSS->setObjectName(QStringLiteral("PSS"));
  PSS->setColumnCount(int(sheet_.grid.size()));
  for (int c = 1; c <= int(sheet_.grid.size()); ++c) {
    const GridColumn& g = sheet_.column(c);
    ui::CellStyle st;
    st.kind = ui::CellKind::Text;
    // A column of width 0 still gets a limit of one character.
    st.maxLength = std::max(g.width, 1);
    // Column 1 holds the row number that numberGrid writes, so it stays locked even in an editable
    // grid.
    st.locked = c == 1 || sheet_.rowGridIndex || sheet_.rowGridReadOnly;
    st.alignment = (g.store == Store::Left || g.shownLeft ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    PSS->setColumnStyle(c, st);
    PSS->setColumnWidthChars(c, std::max(g.width, 2) + 0.5);
    PSS->setColumnHidden(c, g.hidden);
  }
  PSS->setHeadersVisible(false, false);
  PSS->setRowsByNumber(sheet_.rowGridByNumber);
  PSS->setShiftKeysExtendBlock(sheet_.shiftKeysGrowBlock, sheet_.rowGridWholeRows);
  PTabPic = new ui::HeadingStrip(*PSS, this);
  PTabPic->setObjectName(QStringLiteral("PTabPic"));
  PTabPic->setLines(gridHeadings());
  auto* rowGrid = new QWidget(this);
  rowGrid->setObjectName(QStringLiteral("rowGrid"));
  auto* rows = new QVBoxLayout(rowGrid);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(right->spacing());
  rows->addWidget(PTabPic);
  // Four rows and the scroll bar at the least: on a 1366x768 desktop with a panel the row area
  // above needs the rest, or its boxes would be pushed over each other.
  PSS->setMinimumHeight(104);
  rows->addWidget(PSS, 0);
  placeRowGrid(right, rowGrid);
  // eventFilter leaves key presses on PSS to the base screen; the grid's own F7 and Enter are
  // handled in onKeyDown below.
  PSS->installEventFilter(this);

  // An index grid: its rows are picked, never typed in; Enter leaves it by the screen's order.
  connect(PSS, &ui::Grid::clicked, this, [this](int r, int) {
    if (sheet_.rowGridIndex && r >= 1 && !loading_) gridRowPicked(r);
  });
  // Runs before the grid enters a character. Control characters below 0x20 pass untouched, a
  // refused key is reported and swallowed, and an accepted one may be replaced by the character
  // acceptKey returns.
  PSS->onKeyPress = [this](ui::KeyPress& k) {
    const char16_t u = k.ch.unicode();
    if (u < 0x20) return ui::KeyResult::Pass;
    const ui::Cell at = PSS->activeCell();
    const auto& rule = ruleOf(at.row, at.col);
    const auto taken = acceptKey(rule, u);
    if (!taken) {
      // Said, with what the column takes.
      ui::refuseTyped(k.ch, QString(), [&rule](QChar c) { return acceptKey(rule, c.unicode()).has_value(); });
      k.refused = true;
      return ui::KeyResult::Swallow;
    }
    if (at.col >= 1 && at.col <= int(sheet_.grid.size()) && !sheet_.column(at.col).choices.empty()) {
      // The key is the code: the cell shows its text.
      const GridColumn& g = sheet_.column(at.col);
      const std::string code(1, char(*taken));
      // Without a match the key is swallowed and the cell keeps its text. The loop does not stop
      // at a match, so if two choices shared a code the later one's text would stay.
      for (const Choice& c : g.choices)
        if (storeText(c.code, 1, Store::Right) == code) {
          PSS->setText(at.row, at.col, qt(c.text));
          showRow(at.row);
        }
      return ui::KeyResult::Swallow;
    }
    // The grid must enter what acceptKey returned, which need not be the character typed.
    k.ch = QChar(char16_t(*taken));
    return ui::KeyResult::Pass;
  };
  PSS->onKeyDown = [this](const ui::KeyDown& k) {
    // Only Enter and Ctrl+V are settled here. Other keys fall through, so a read-only grid that is
    // no index grid still has F7, Home, End and the arrow wrapping.
    if (sheet_.rowGridReadOnly) {
      if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        enterMove(PSS, k.modifiers & Qt::ShiftModifier);
        return ui::KeyResult::Handled;
      }
      if (k.key == Qt::Key_V && k.modifiers == Qt::ControlModifier) return ui::KeyResult::Handled;
    }
    // Each path in this block returns, so the editing keys further down never act on an index
    // grid. F7 is swallowed without starting a search.
    if (sheet_.rowGridIndex) {
      if (k.key == Qt::Key_F7) return ui::KeyResult::Handled;
      if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
        enterMove(PSS, k.modifiers & Qt::ShiftModifier);
        return ui::KeyResult::Handled;
      }
      // The key is still on its way to the grid, so activeCell() would give the old row here. The
      // zero timer picks the row after this event is done, and loading_ is tested then because it
      // may have changed. With Shift the key passes on and no row is picked.
      if ((k.key == Qt::Key_PageUp || k.key == Qt::Key_PageDown || k.key == Qt::Key_Up || k.key == Qt::Key_Down) &&
          !(k.modifiers & Qt::ShiftModifier)) {
        // Once the grid has moved: the row it stands on is picked.
        QTimer::singleShot(0, this, [this] {
          if (!loading_ && PSS->activeCell().row >= 1) gridRowPicked(PSS->activeCell().row);
        });
        return ui::KeyResult::Pass;
      }
      if (k.key == Qt::Key_V && k.modifiers == Qt::ControlModifier) return ui::KeyResult::Handled;
      return ui::KeyResult::Pass;
    }
    if (k.key == Qt::Key_F7) {
      A_SeqSearch(false);
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Home || k.key == Qt::Key_End) && k.modifiers == Qt::NoModifier) {
      // A column of 0 or less means the sheet names no target, and the key keeps the grid's own
      // behaviour.
      const int column = k.key == Qt::Key_Home ? sheet_.homeColumn : sheet_.endColumn;
      const ui::Cell at = PSS->activeCell();
      if (column <= 0 || at.row < 1) return ui::KeyResult::Pass;
      PSS->moveTo({at.row, column});
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Left || k.key == Qt::Key_Right) && k.modifiers == Qt::NoModifier) {
      const ui::Cell at = PSS->activeCell();
      // Left and Right wrap between rows. With enterFirst 2 and arrowLast 9, Left at row 4 column
      // 2 goes to row 3 column 9, and Right there comes back. Left on the first row and Right on
      // the last row are passed to the grid instead.
      if (k.key == Qt::Key_Left && at.col <= sheet_.enterFirst && at.row > 1) {
        PSS->moveTo({at.row - 1, sheet_.arrowLast});
        return ui::KeyResult::Handled;
      }
      if (k.key == Qt::Key_Right && at.col >= sheet_.arrowLast && at.row < PSS->rowCount()) {
        PSS->moveTo({at.row + 1, sheet_.enterFirst});
        return ui::KeyResult::Handled;
      }
      return ui::KeyResult::Pass;
    }
    if (k.key == Qt::Key_V && k.modifiers == Qt::ControlModifier) {
      pasteRows();
      return ui::KeyResult::Handled;
    }
    if ((k.key == Qt::Key_Return || k.key == Qt::Key_Enter) && !(k.modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
      const ui::Cell at = PSS->activeCell();
      // From this column on Enter is consumed and the cell stays where it is, with or without
      // Shift; 0 turns the rule off.
      if (sheet_.enterKeepsFrom > 0 && at.col >= sheet_.enterKeepsFrom) return ui::KeyResult::Handled;
      // On the last row Enter ends at the last column the arrows wrap at (S7: 基礎個所, not ＩＤ).
      if (!(k.modifiers & Qt::ShiftModifier) && at.row >= PSS->rowCount() && at.col >= sheet_.arrowLast)
        return ui::KeyResult::Handled;
      const bool back = k.modifiers & Qt::ShiftModifier;
      std::optional<GridCell> to;
      // Shift+Enter from a column past enterLast has two special targets, and the row above is
      // tested first. With enterLast 8, row 5 column 9 goes to row 4 column 8; on row 1 there is
      // no target and the cell stays. Otherwise backFromAfter names a column in the same row, and
      // without either rule gridEnter decides.
      if (back && sheet_.backFromAfterToRowAbove && at.col > sheet_.enterLast)
        to = at.row > 1 ? std::optional<GridCell>({at.row - 1, sheet_.enterLast}) : std::nullopt;
      else if (back && sheet_.backFromAfter > 0 && at.col > sheet_.enterLast)
        to = GridCell{at.row, sheet_.backFromAfter};
      else
        to = gridEnter({at.row, at.col}, back, sheet_.enterFirst, sheet_.enterLast, PSS->rowCount());
      // Enter passes over the columns the grid does not show.
      while (to && to->col >= 1 && to->col <= PSS->columnCount() && PSS->isColumnHidden(to->col))
        to = gridEnter(*to, back, sheet_.enterFirst, sheet_.enterLast, PSS->rowCount());
      if (to) PSS->moveTo({to->row, to->col});
      return ui::KeyResult::Handled;
    }
    return ui::KeyResult::Pass;
  };
  // The cell is filtered before the boxes are filled, so they show the text that was kept. An edit
  // in another row, as from a block change, leaves the boxes alone.
  connect(PSS, &ui::Grid::cellEdited, this, [this](int r, int c) {
    filterCell(r, c);
    if (r == PSS->activeCell().row) showRow(r);
  });
  // Moving sideways within a row does not refill the boxes; they follow a change of row.
  connect(PSS, &ui::Grid::activeCellChanged, this, [this](ui::Cell from, ui::Cell to) {
    if (to.row >= 1 && to.row != from.row) showRow(to.row);
  });
  connect(PSS, &ui::Grid::rightClicked, this, [this](int, int, QPoint at) {
    if (sheet_.rowGridIndex) return;
    // Taken before the menu opens: inserting, deleting and adding rows are offered only for a
    // selection of whole rows, while cut, copy, paste and clear also work on a block.
    const bool rows = rowsSelectedWhole();
    QMenu menu(this);
    if (sheet_.rowGridWholeRows) {
      // Whole rows only: no block to paste or clear.
      menu.addAction(QStringLiteral("切り取り(&T)"), this, &FigureScreen::cutRows);
      menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), this, &FigureScreen::copyRows);
      menu.addAction(QStringLiteral("行挿入(空白)(&H)"), this, &FigureScreen::insertBlankRows);
      menu.addAction(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), this, &FigureScreen::insertCopiedRows);
      menu.addAction(QStringLiteral("行削除(&D)"), this, [this] { deleteRows(true); });
      menu.addAction(QStringLiteral("行追加(&G)"), this, &FigureScreen::addGridRows);
      menu.exec(at);
      return;
    }
    menu.addAction(QStringLiteral("切り取り(&T)"), this, &FigureScreen::cutRows);
    menu.addAction(QStringLiteral("ｺﾋﾟｰ(&C)"), this, &FigureScreen::copyRows);
    menu.addAction(QStringLiteral("貼り付け(&P)"), this, &FigureScreen::pasteRows);
    menu.addAction(QStringLiteral("行挿入(空白)(&H)"), this, &FigureScreen::insertBlankRows)->setEnabled(rows);
    menu.addAction(QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"), this, &FigureScreen::insertCopiedRows)->setEnabled(rows);
    menu.addAction(QStringLiteral("ｸﾘｱ"), this, &FigureScreen::clearRows);
    menu.addAction(QStringLiteral("行削除(&D)"), this, [this] { deleteRows(true); })->setEnabled(rows);
    menu.addAction(QStringLiteral("行追加(&G)"), this, &FigureScreen::addGridRows)->setEnabled(rows);
    menu.exec(at);
  });
}

// Stretch 0 leaves spare height to the row area, which build() adds with stretch 1.
void FigureScreen::placeRowGrid(QVBoxLayout* right, QWidget* rowGrid) { right->addWidget(rowGrid, 0); }

// Ties a box to a grid column and wires it by its type. build() runs buildRowArea before
// buildRowGrid, so PSS may not exist yet when a box is added; it is therefore read only inside the
// handlers. The handlers look the box up by column when they fire, because rowBoxes_ can move its
// entries as it grows and setChoices can replace the choices.
void FigureScreen::addRowBox(int column, QWidget* box, std::vector<Choice> choices) {
  if (auto* combo = qobject_cast<QComboBox*>(box)) {
    combo->clear();
    for (const Choice& c : choices) combo->addItem(qt(c.text));
    // activated comes from the user's choice and not from setCurrentIndex, so showRow can select
    // an item without writing to the grid. The check box uses clicked for the same reason.
    connect(combo, &QComboBox::activated, this, [this, column](int) {
      for (const RowBox& b : rowBoxes_)
        if (b.column == column) boxToGrid(b);
    });
  } else if (auto* check = qobject_cast<QCheckBox*>(box)) {
    connect(check, &QCheckBox::clicked, this, [this, column] {
      for (const RowBox& b : rowBoxes_)
        if (b.column == column) boxToGrid(b);
    });
  } else if (auto* text = qobject_cast<ui::TextBox*>(box)) {
    text->setLimit(sheet_.column(column).width);
    // The rule is looked up at each key, since in a column with a memberKind it depends on the
    // active row's cells.
    text->setFilter([this, column](QChar c) {
      return acceptKey(ruleOf(PSS->activeCell().row, column), c.unicode()).has_value();
    });
    // textEdited is not sent for setText, so putting the upper-case text back does not call this
    // handler again. setText moves the cursor to the end, hence the saved position.
    connect(text, &QLineEdit::textEdited, text, [this, text, column](const QString& t) {
      if (!ruleOf(PSS->activeCell().row, column).upper || t == t.toUpper()) return;
      const int at = text->cursorPosition();
      text->setText(t.toUpper());
      text->setCursorPosition(at);
    });
    // A text box reaches the grid when it is left, not at each key; until then the cell holds the
    // old text.
    connect(text, &ui::TextBox::left, this, [this, column] {
      for (const RowBox& b : rowBoxes_)
        if (b.column == column) boxToGrid(b);
    });
  }
  rowBoxes_.push_back({column, box, std::move(choices)});
}

void FigureScreen::addTextPopUp(ui::TextBox* box) {
  // The qualified name is needed: the member of the same name hides the free function.
  screens::addTextPopUp(
      this, box, [this](ui::TextBox* b, QMenu& menu) { textPopUpItems(b, menu); },
      [this](ui::TextBox* b, QMenu& menu) { textPopUpItemsAfter(b, menu); });
}

ui::TextBox* FigureScreen::addRowText(QWidget* parent, const QString& name, int column, int chars) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(name);
  b->setSelectAllOnFocus(true);
  // Pixels: 10 characters give 14 + 9 * 10 = 104. The width is only the look; the length limit
  // comes from the column in addRowBox.
  b->setFixedWidth(14 + 9 * chars);
  addRowBox(column, b);
  return b;
}

QComboBox* FigureScreen::addRowCombo(QWidget* parent, const QString& name, int column, std::vector<Choice> choices,
                                     int width) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  c->setFixedWidth(width);
  addRowBox(column, c, std::move(choices));
  return c;
}

// Combo item i and choices[i] must stay the same choice, as boxToGrid reads the choice by the
// combo's index; so both are replaced together. The row's former selection is not restored here,
// showRow sets it from the cell. The choices are copied because several boxes may share the
// column.
void FigureScreen::setChoices(int column, std::vector<Choice> choices) {
  for (RowBox& b : rowBoxes_) {
    if (b.column != column) continue;
    if (auto* combo = qobject_cast<QComboBox*>(b.box)) {
      combo->clear();
      for (const Choice& c : choices) combo->addItem(qt(c.text));
    }
    b.choices = choices;
  }
}

// The result counts from 0 and the grid from 1: element 0 is the row number in column 1, element 4
// is column 5.
std::vector<std::string> FigureScreen::gridRowCells(int row) const {
  std::vector<std::string> out;
  for (int c = 1; c <= PSS->columnCount(); ++c) out.push_back(s8(PSS->text(row, c)));
  return out;
}

void FigureScreen::setGridRow(int row, const std::vector<std::string>& cells) {
  // Starts at element 1, so the target row keeps its own number in column 1. Columns beyond the
  // end of a shorter list keep their text, and an empty list changes nothing.
  for (std::size_t c = 1; c < cells.size(); ++c) PSS->setText(row, int(c) + 1, qt(cells[c]));
}

bool FigureScreen::gridRowHoldsData(int row) const { return cellsHoldData(sheet_, gridRowCells(row)); }

void FigureScreen::numberGrid() {
  for (int r = 1; r <= PSS->rowCount(); ++r) PSS->setText(r, 1, QString::number(r));
}

// Gives the key rule for one cell. Where a column has a memberKind, its memberKeys apply unless
// dimensionIn holds for the row; row 0 has no cells to ask, so it gets the plain keys. The rule is
// returned by reference, which is why the one for columns out of range is static.
const KeyRule& FigureScreen::ruleOf(int row, int col) const {
  static const KeyRule none = [] {
    KeyRule k;
    k.none = true;
    return k;
  }();
  if (col < 1 || col > int(sheet_.grid.size())) return none;
  const GridColumn& g = sheet_.column(col);
  if (!g.memberKind.empty() && row >= 1 && !dimensionIn(row, g))
    return g.memberKeys;
  return g.keys;
}

bool FigureScreen::dimensionIn(int row, const GridColumn& mark) const {
  // The grid's cell decides, so text still waiting in a box does not count until boxToGrid has
  // written it.
  return memberKindBlank(sheet_, mark, s8(PSS->text(row, sheet_.columnOf(mark.memberKind))));
}

// Brings an edited cell to what its column may hold. Choice columns turn the text into a code and
// back into that choice's text; others keep what filterPaste lets through under the cell's rule.
// The cell is written only if the result differs.
void FigureScreen::filterCell(int row, int col) {
  const QString text = PSS->text(row, col);
  if (!sheet_.column(col).choices.empty()) {
    const std::string code = choiceCode(sheet_.column(col), s8(text));
    const QString shown = blankText(text) ? QString() : qt(choiceText(sheet_.column(col), code));
    if (shown != text) PSS->setText(row, col, shown);
    return;
  }
  // Works on whole code points, so a character that takes two UTF-16 units is not cut in half.
  const std::u32string cps = shell::records::codePoints(s8(text));
  const std::u32string kept = filterPaste(ruleOf(row, col), cps, std::max(sheet_.column(col).width, 1));
  const QString out = qt(shell::records::utf8Text(kept));
  if (out != text) PSS->setText(row, col, out);
  if (!sheet_.column(col).memberKind.empty() || col + 1 <= PSS->columnCount()) alignMarks(row);
}

// Goes through the whole row because a change in a memberKind cell can turn marks in other columns
// into dimensions or back. Dimensions stand right, marks left.
void FigureScreen::alignMarks(int row) {
  for (int c = 1; c <= int(sheet_.grid.size()); ++c) {
    const GridColumn& g = sheet_.column(c);
    if (g.memberKind.empty()) continue;
    const bool dimension = dimensionIn(row, g);
    // The cell's present style is taken and only its alignment changed, which keeps its lock and
    // length limit.
    ui::CellStyle st = PSS->style(row, c);
    st.alignment = (dimension ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    PSS->setStyle(ui::Block::cell(row, c), st);
    if (row == PSS->activeCell().row)
      for (const RowBox& b : rowBoxes_)
        if (b.column == c)
          if (auto* t = qobject_cast<QLineEdit*>(b.box)) t->setAlignment(st.alignment);
  }
}

// Fills the boxes from a grid row. Row 0, or a row that cellsHoldRow turns down, gives empty
// boxes. rowShown runs last, when the boxes are filled and boxSync_ is set again.
void FigureScreen::showRow(int row) {
  const bool data = row >= 1 && cellsHoldRow(sheet_, gridRowCells(row));
  // Filling a box must not write it back: boxToGrid returns at once while this is false.
  boxSync_ = false;
  for (const RowBox& b : rowBoxes_) {
    QString cell = data ? PSS->text(row, b.column) : QString();
    // The cell holds the choice's text, but the combo is matched by code.
    if (!sheet_.column(b.column).choices.empty() && !cell.isEmpty())
      cell = qt(choiceCode(sheet_.column(b.column), s8(cell)));
    if (auto* combo = qobject_cast<QComboBox*>(b.box)) {
      // Codes compared as numbers where both are ("03" is the division 3), else as texts.
      const auto same = [](const QString& a, const QString& b) {
        bool na = false, nb = false;
        const int x = a.trimmed().toInt(&na), y = b.trimmed().toInt(&nb);
        return na && nb ? x == y : a.trimmed() == b.trimmed();
      };
      // No match leaves -1, an empty combo. An empty cell does match a choice with a blank code,
      // as both trim to the same empty text.
      int at = -1;
      for (std::size_t i = 0; i < b.choices.size(); ++i)
        if (same(qt(b.choices[i].code), cell)) {
          at = int(i);
          break;
        }
      combo->setCurrentIndex(at);
    } else if (auto* check = qobject_cast<QCheckBox*>(b.box)) {
      check->setChecked(cell == QLatin1String("1"));
    } else if (auto* text = qobject_cast<QLineEdit*>(b.box)) {
      const GridColumn& g = sheet_.column(b.column);
      // Trailing blanks are dropped for right-stored values and for dimensions; a mark keeps them.
      const bool trim = g.store == Store::Right ||
                        (g.store == Store::MarkOrDimension && dimensionIn(row, g));
      text->setText(trim ? rightTrimmed(cell) : cell);
    }
  }
  if (row >= 1) alignMarks(row);
  // While onLoad is still running the way back stays closed; onLoad opens it itself at the end.
  boxSync_ = !loading_;
  rowShown(row);
}

// Writes one box into the active row, the reverse of showRow. Nothing happens while the boxes are
// being filled or when no row is active.
void FigureScreen::boxToGrid(const RowBox& b) {
  if (!boxSync_) return;
  const int row = PSS->activeCell().row;
  if (row < 1) return;
  QString value;
  if (auto* combo = qobject_cast<QComboBox*>(b.box)) {
    const int i = combo->currentIndex();
    value = i >= 0 && std::size_t(i) < b.choices.size() ? qt(b.choices[std::size_t(i)].code) : QString();
    // In a column with choices of its own the grid takes the text and not the code, the form
    // showRow expects to translate back.
    if (!sheet_.column(b.column).choices.empty() && i >= 0) value = qt(b.choices[std::size_t(i)].text);
  } else if (auto* check = qobject_cast<QCheckBox*>(b.box)) {
    value = check->isChecked() ? QStringLiteral("1") : QString();
  } else if (auto* text = qobject_cast<QLineEdit*>(b.box)) {
    const GridColumn& g = sheet_.column(b.column);
    value = text->text();
    if (g.store == Store::Right ||
        (g.store == Store::MarkOrDimension && dimensionIn(row, g))) {
      value = rightTrimmed(value);
      // The box is trimmed too, so that it shows exactly what the cell receives.
      if (value != text->text()) text->setText(value);
    }
  }
  PSS->setText(row, b.column, value);
  // The value just written may be the one dimensionIn looks at, so the row's marks are aligned
  // after the write.
  alignMarks(row);
  rowShown(row);
}

}  // namespace estimator::takeoff::figure::screens
