/*
 * Implements an editable sheet of cells on a QTableView, with a second view laid over it for
 * frozen columns; both share one model and one selection model. Cells count from 1 here and from 0
 * in Qt's indexes, with row or column 0 standing for a header in the mouse signals and -1 in a
 * block for a whole axis. A character key goes through keyPressed() and the owner's onKeyDown to
 * typed(), which asks onKeyPress before it moves, writes or opens an editor. Bulk writers put
 * texts or styles into the model cell by cell and then announce the block once with changed().
 */
#include "ui/grid/grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

#include "ui/grid/clipboard_text.h"
#include "ui/grid/grid_model.h"
#include "ui/grid/grid_table.h"

namespace ui {

using detail::GateSelectionModel;
using detail::GridDelegate;
using detail::GridModel;
using detail::GridTable;

namespace {

constexpr int kCellPadding = 4;  // pixels beside the characters of a column width

Cell cellOf(const QModelIndex& i) { return i.isValid() ? Cell{i.row() + 1, i.column() + 1} : Cell{}; }

// Kinds that are typed into through an editor widget. typed() handles Char, Check and Button cells
// itself, without one.
bool isEditorKind(CellKind k) { return k == CellKind::Text || k == CellKind::Number || k == CellKind::Combo; }

// Sets up what both views need alike. The order matters: setModel() gives the view a selection
// model of its own, so the shared gate can take its place only afterwards, and the view does not
// delete the one it replaced, hence the delete.
void setUpView(GridTable* t, GridModel* model, GateSelectionModel* gate, GridDelegate* delegate) {
  t->setModel(model);
  QItemSelectionModel* old = t->selectionModel();
  t->setSelectionModel(gate);
  delete old;
  t->setItemDelegate(delegate);
  t->setSelectionMode(QAbstractItemView::ExtendedSelection);
  t->setSelectionBehavior(QAbstractItemView::SelectItems);
  t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  t->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  t->setWordWrap(false);
  t->horizontalHeader()->setMinimumSectionSize(1);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setMinimumSectionSize(1);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Grid::Grid(QWidget* parent) : QWidget(parent) {
  QFont f(QStringLiteral("Noto Sans Mono CJK JP"));
  f.setStyleHint(QFont::Monospace);
  f.setPointSize(9);
  setFont(f);

  model_ = new GridModel(this);
  gate_ = new GateSelectionModel(this, model_);
  auto button = [this](int r, int c) { emit buttonClicked(r, c); };

  table_ = new GridTable(this, true, this);
  auto editorKey = [this](KeyPress& kp) { return editorTyped(kp); };
  auto editorOnward = [this](const QString& rest) { handedOn(rest); };
  setUpView(table_, model_, gate_, new GridDelegate(model_, button, editorKey, editorOnward, table_));
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
  // The coding sheets take single-byte characters only; an input method would compose text
  // that every filter refuses. Text cells turn it back on while they are active.
  table_->setAttribute(Qt::WA_InputMethodEnabled, false);

  // The band of frozen columns is a second view, made when a grid first freezes columns: most
  // grids never do, and a view is most of what a grid costs to make.

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  setFocusProxy(table_);

  // Column numbers in a smaller face, so that two digits fit over a one-character cell.
  QFont headerFont = f;
  headerFont.setPointSize(7);
  table_->horizontalHeader()->setFont(headerFont);

  const QFontMetricsF fm(font());
  setRowHeightPixels(int(std::ceil(fm.height())) + 2);
  table_->horizontalHeader()->setDefaultSectionSize(int(std::ceil(fm.horizontalAdvance(QLatin1Char('0')))) + kCellPadding);
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { noteTopLeft(); });
  connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { noteTopLeft(); });
  // A width changed in the scrolling view is copied to the band. frozen_ needs no null check here,
  // because it exists whenever frozenColumns_ is above 0: setFrozenColumns() makes the view before
  // it raises the count.
  connect(table_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
    if (logical < frozenColumns_) {
      frozen_->setColumnWidth(logical, size);
      updateFrozenGeometry();
    }
  });
  connect(gate_, &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) { currentMoved(now, before); });
  connect(model_, &GridModel::edited, this, [this](int r, int c) { emit cellEdited(r, c); });
  connectView(table_);
}

// Wires the signals of one view; the constructor calls it for the scrolling view and makeFrozen()
// for the band, so both report alike. The grid filters the events of the header viewports, which
// lets eventFilter() see a press before the header acts on it.
void Grid::connectView(GridTable* t) {
  connect(t, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
    // When the move to the clicked cell was refused, the current index is still the old cell and
    // no click is reported.
    if (i == gate_->currentIndex()) emit clicked(i.row() + 1, i.column() + 1);
  });
  for (QHeaderView* h : {t->horizontalHeader(), t->verticalHeader()}) {
    h->viewport()->installEventFilter(this);
    const bool rowsHeader = h->orientation() == Qt::Vertical;
    connect(h, &QHeaderView::sectionPressed, this, [this](int) {
      // Connected after the view's own row or column selection, so the veto is known here.
      if (gate_->vetoed) {
        // Puts back the selection that eventFilter() stored at the press, undoing what the header
        // has just selected.
        gate_->select(headerPressSelection_, QItemSelectionModel::ClearAndSelect);
        headerPressVetoed_ = true;
      } else {
        gate_->dragging = true;
      }
    });
    connect(h, &QHeaderView::sectionClicked, this, [this, rowsHeader](int logical) {
      if (rowsHeader) emit clicked(logical + 1, 0);
      else emit clicked(0, logical + 1);
    });
  }
}

// Makes the second view on first use and returns the existing one afterwards. Sharing the model
// and the gate gives both views the same cells, current cell and selection, so none of these has
// to be copied or kept in step.
GridTable* Grid::makeFrozen() {
  if (frozen_) return frozen_;
  auto button = [this](int r, int c) { emit buttonClicked(r, c); };
  frozen_ = new GridTable(this, false, table_);
  auto editorKey = [this](KeyPress& kp) { return editorTyped(kp); };
  auto editorOnward = [this](const QString& rest) { handedOn(rest); };
  setUpView(frozen_, model_, gate_, new GridDelegate(model_, button, editorKey, editorOnward, frozen_));
  frozen_->setEditTriggers(QAbstractItemView::DoubleClicked);
  frozen_->setFocusPolicy(Qt::NoFocus);
  frozen_->verticalHeader()->hide();
  frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  frozen_->setFrameShape(QFrame::NoFrame);
  if (picksWholeRows_) frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->viewport()->stackUnder(frozen_);
  frozen_->hide();
  // What the scrolling view has been given so far: fonts, sizes, headers, hidden rows.
  QHeaderView* hh = table_->horizontalHeader();
  QHeaderView* vh = table_->verticalHeader();
  frozen_->horizontalHeader()->setFont(hh->font());
  frozen_->horizontalHeader()->setDefaultSectionSize(hh->defaultSectionSize());
  frozen_->horizontalHeader()->setVisible(!hh->isHidden());
  frozen_->verticalHeader()->setMinimumSectionSize(vh->minimumSectionSize());
  frozen_->verticalHeader()->setDefaultSectionSize(vh->defaultSectionSize());
  for (int r = 0; r < model_->rows(); ++r)
    if (table_->isRowHidden(r)) frozen_->setRowHidden(r, true);
  frozen_->verticalScrollBar()->setValue(table_->verticalScrollBar()->value());
  // The two bars drive each other. This does not go round for ever, since valueChanged is emitted
  // only when the value differs.
  connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
  connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, table_->verticalScrollBar(), &QScrollBar::setValue);
  connectView(frozen_);
  return frozen_;
}

Grid::~Grid() {
  // A view that has the focus reports losing it as the widgets go, and that report reads the
  // grid: let the focus go now, while the grid is whole, and ask no owner's hook.
  onLeaveCell = nullptr;
  onKeyDown = nullptr;
  onKeyPress = nullptr;
  QWidget* focused = QApplication::focusWidget();
  if (focused && (focused == this || isAncestorOf(focused))) focused->clearFocus();
  // A shown top-level grid is closed by the widget's own destructor, after this one: the views'
  // geometry updates of that close would call a grid that is no longer there.
  if (table_) table_->releaseGrid();
  if (frozen_) frozen_->releaseGrid();
}

QTableView* Grid::view() const { return table_; }
QTableView* Grid::frozenView() const { return frozen_; }

// Serves two kinds of object: the corner button, whose painting is replaced when there is a
// caption, and the header viewports, whose mouse events become the grid's signals. The parent of a
// header viewport is the header itself, which gives the orientation and the section under the
// mouse.
bool Grid::eventFilter(QObject* watched, QEvent* event) {
  // The view's corner button draws no text of its own: the corner caption is painted over it.
  if (event->type() == QEvent::Paint && watched->parent() == table_ && !cornerText_.isEmpty()) {
    if (auto* corner = qobject_cast<QAbstractButton*>(watched)) {
      QPainter p(corner);
      QStyleOptionHeader opt;
      opt.initFrom(corner);
      opt.rect = corner->rect();
      opt.text = cornerText_;
      opt.textAlignment = Qt::AlignCenter;
      opt.position = QStyleOptionHeader::OnlyOneSection;
      opt.orientation = Qt::Horizontal;
      p.setFont(table_->horizontalHeader()->font());
      opt.fontMetrics = p.fontMetrics();
      corner->style()->drawControl(QStyle::CE_Header, &opt, &p, corner);
      return true;
    }
  }
  auto* header = qobject_cast<QHeaderView*>(watched->parent());
  if (!header) return QWidget::eventFilter(watched, event);
  const bool rowsHeader = header->orientation() == Qt::Vertical;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(event);
      const int logical = header->logicalIndexAt(me->position().toPoint());
      if (me->button() == Qt::RightButton) {
        if (logical >= 0) {
          if (rowsHeader) emit rightClicked(logical + 1, 0, me->globalPosition().toPoint());
          else emit rightClicked(0, logical + 1, me->globalPosition().toPoint());
        }
        return true;
      }
      // Stored before the header acts on the press: if the move is refused, the sectionPressed
      // handler puts this selection back. Both flags start down at each press, so an earlier
      // refusal does not count against this one.
      headerPressSelection_ = gate_->selection();
      gate_->vetoed = false;
      headerPressVetoed_ = false;
      if (logical >= 0) {
        if (rowsHeader) emit mousePressed(logical + 1, 0);
        else emit mousePressed(0, logical + 1);
      }
      return false;
    }
    // After a refused press the moves are swallowed, or dragging along the header would select
    // again.
    case QEvent::MouseMove: return headerPressVetoed_;
    case QEvent::MouseButtonRelease: {
      gate_->dragging = false;
      const bool vetoed = headerPressVetoed_;
      headerPressVetoed_ = false;
      if (!vetoed) {
        auto* me = static_cast<QMouseEvent*>(event);
        const int logical = header->logicalIndexAt(me->position().toPoint());
        if (rowsHeader) emit mouseReleased(logical + 1, 0);
        else emit mouseReleased(0, logical + 1);
      }
      return false;
    }
    default: return QWidget::eventFilter(watched, event);
  }
}

// ---------------------------------------------------------------------------------------------
// Shape and texts

int Grid::rowCount() const { return model_->rows(); }
int Grid::columnCount() const { return model_->cols(); }

// Grows or shrinks at the bottom: going from 3 to 5 rows inserts 2 before row 4, and from 5 to 3
// removes 2 starting at row 4. A negative count is taken as 0.
void Grid::setRowCount(int rows) {
  rows = std::max(0, rows);
  if (rows > model_->rows()) model_->insertRowsBefore(model_->rows() + 1, rows - model_->rows());
  else if (rows < model_->rows()) model_->removeRowsAt(rows + 1, model_->rows() - rows);
}

void Grid::setColumnCount(int cols) {
  cols = std::max(0, cols);
  if (cols == model_->cols()) return;
  model_->setColumns(cols);
  frozenColumns_ = std::min(frozenColumns_, cols);
  syncFrozenColumns();
}

void Grid::insertRows(int before, int n) {
  if (n <= 0) return;
  before = std::clamp(before, 1, model_->rows() + 1);
  model_->insertRowsBefore(before, n);
}

// A first row outside the grid is ignored, whereas insertRows() clamps its position. Too large a
// count is cut: in a grid of 10 rows, 5 from row 8 removes rows 8 to 10.
void Grid::deleteRows(int first, int n) {
  if (first < 1 || first > model_->rows() || n <= 0) return;
  n = std::min(n, model_->rows() - first + 1);
  model_->removeRowsAt(first, n);
}

// Searches upwards from the last row and stops at the first cell with text; 0 means that no cell
// has any. A cell holding just a blank counts as data.
int Grid::lastRowWithData() const {
  for (int r = model_->rows(); r >= 1; --r)
    for (int c = 1; c <= model_->cols(); ++c)
      if (!model_->text(r, c).isEmpty()) return r;
  return 0;
}

bool Grid::validCell(int r, int c) const { return r >= 1 && c >= 1 && r <= model_->rows() && c <= model_->cols(); }

// Turns a block as callers write it into ascending bounds inside the grid. A -1 at either end of
// an axis takes the whole axis, reversed ends are swapped, and only then is the block cut to the
// grid. A block wholly outside comes out with top greater than bottom: rows 12 to 15 of 10 give 12
// and 10. Callers that use the corners must test for that first, as an empty grid gives it too.
Block Grid::normalised(const Block& b) const {
  Block n = b;
  if (b.left == -1 || b.right == -1) {
    n.left = 1;
    n.right = model_->cols();
  }
  if (b.top == -1 || b.bottom == -1) {
    n.top = 1;
    n.bottom = model_->rows();
  }
  if (n.top > n.bottom) std::swap(n.top, n.bottom);
  if (n.left > n.right) std::swap(n.left, n.right);
  n.top = std::max(n.top, 1);
  n.left = std::max(n.left, 1);
  n.bottom = std::min(n.bottom, model_->rows());
  n.right = std::min(n.right, model_->cols());
  return n;
}

QString Grid::text(int r, int c) const { return validCell(r, c) ? model_->text(r, c) : QString(); }
int Grid::comboItem(int r, int c) const { return validCell(r, c) ? model_->item(r, c) : -1; }

void Grid::setText(int r, int c, const QString& text) {
  if (!validCell(r, c)) return;
  if (model_->text(r, c) == text) {
    model_->forgetItem(r, c);  // the program's text names no one item
    return;
  }
  model_->putText(r, c, text);
  model_->changed(r, c, r, c);
}

// Writes the rows from the given cell onwards and drops what reaches past the last row or column.
// Locks are not looked at here, unlike in pasteText().
void Grid::setBlock(int top, int left, const std::vector<QStringList>& rows) {
  if (rows.empty() || top < 1 || left < 1) return;
  // One short of the start means that nothing is written yet. Rows without cells raise bottom but
  // leave right at left - 1, so no change is announced for them.
  int bottom = top - 1;
  int right = left - 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = top + int(i);
    if (r > model_->rows()) break;
    bottom = r;
    for (qsizetype j = 0; j < rows[i].size(); ++j) {
      const int c = left + int(j);
      if (c > model_->cols()) break;
      right = std::max(right, c);
      model_->putText(r, c, rows[i][j]);
    }
  }
  if (bottom >= top && right >= left) model_->changed(top, left, bottom, right);
}

std::vector<QStringList> Grid::blockTexts(const Block& block) const {
  const Block b = normalised(block);
  std::vector<QStringList> out;
  for (int r = b.top; r <= b.bottom; ++r) {
    QStringList row;
    for (int c = b.left; c <= b.right; ++c) row.push_back(model_->text(r, c));
    out.push_back(row);
  }
  return out;
}

void Grid::clearText(const Block& block, bool includeLocked) {
  const Block b = normalised(block);
  if (b.top > b.bottom || b.left > b.right) return;
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c)
      if (includeLocked || !model_->styleOf(r, c).locked) model_->putText(r, c, QString());
  model_->changed(b.top, b.left, b.bottom, b.right);
}

// ---------------------------------------------------------------------------------------------
// Styles

template <typename Fn>
void Grid::restyle(const Block& block, Fn change) {
  // Cells hold the id of a shared style. change therefore works on a copy, which is interned, and
  // cells elsewhere with the old id keep their look. done remembers the new id for each old one:
  // 500 cells with 2 different styles run change twice, not 500 times.
  const Block b = normalised(block);
  if (b.top > b.bottom || b.left > b.right) return;
  std::unordered_map<std::uint32_t, std::uint32_t> done;
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c) {
      const std::uint32_t id = model_->styleId(r, c);
      auto it = done.find(id);
      if (it == done.end()) {
        CellStyle s = model_->style(id);
        change(s);
        it = done.emplace(id, model_->intern(s)).first;
      }
      model_->putStyle(r, c, it->second);
    }
  model_->changed(b.top, b.left, b.bottom, b.right);
}

// The columns take the style as well as the cells, because resetStyle() and restore() bring cells
// back to their column's style. In a grid without rows, just the columns are set.
void Grid::setDefaultStyle(const CellStyle& style) {
  const std::uint32_t id = model_->intern(style);
  for (int c = 1; c <= model_->cols(); ++c) model_->setColumnStyle(c, id);
  restyle(Block{1, 1, model_->rows(), model_->cols()}, [&style](CellStyle& s) { s = style; });
}

void Grid::setColumnStyle(int col, const CellStyle& style) {
  if (col < 1 || col > model_->cols()) return;
  model_->setColumnStyle(col, model_->intern(style));
  restyle(Block::columns(col, col), [&style](CellStyle& s) { s = style; });
}

CellStyle Grid::columnStyle(int col) const {
  if (col < 1 || col > model_->cols()) return {};
  return model_->style(model_->columnStyle(col));
}

void Grid::setStyle(const Block& block, const CellStyle& style) {
  restyle(block, [&style](CellStyle& s) { s = style; });
}

void Grid::setStyleBlock(int top, int left, const std::vector<std::vector<CellStyle>>& rows) {
  if (rows.empty() || top < 1 || left < 1) return;
  int bottom = top - 1;
  int right = left - 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = top + int(i);
    if (r > model_->rows()) break;
    bottom = r;
    for (std::size_t j = 0; j < rows[i].size(); ++j) {
      const int c = left + int(j);
      if (c > model_->cols()) break;
      right = std::max(right, c);
      model_->putStyle(r, c, model_->intern(rows[i][j]));
    }
  }
  if (bottom >= top && right >= left) model_->changed(top, left, bottom, right);
}

CellStyle Grid::style(int r, int c) const { return validCell(r, c) ? model_->styleOf(r, c) : CellStyle{}; }

void Grid::resetStyle(const Block& block) {
  const Block b = normalised(block);
  if (b.top > b.bottom || b.left > b.right) return;
  for (int r = b.top; r <= b.bottom; ++r)
    for (int c = b.left; c <= b.right; ++c) model_->putStyle(r, c, model_->columnStyle(c));
  model_->changed(b.top, b.left, b.bottom, b.right);
}

void Grid::setLocked(const Block& block, bool locked) {
  restyle(block, [locked](CellStyle& s) { s.locked = locked; });
}
bool Grid::isLocked(int r, int c) const { return validCell(r, c) && model_->styleOf(r, c).locked; }

void Grid::setBackColour(const Block& block, const QColor& colour) {
  restyle(block, [&colour](CellStyle& s) { s.back = colour; });
}
QColor Grid::backColour(int r, int c) const { return validCell(r, c) ? model_->styleOf(r, c).back : QColor(); }

void Grid::setForeColour(const Block& block, const QColor& colour) {
  restyle(block, [&colour](CellStyle& s) { s.fore = colour; });
}
QColor Grid::foreColour(int r, int c) const { return validCell(r, c) ? model_->styleOf(r, c).fore : QColor(); }

void Grid::setBorder(const Block& block, const CellBorder& border) {
  restyle(block, [&border](CellStyle& s) { s.border = border; });
}

// ---------------------------------------------------------------------------------------------
// Columns, rows, view

void Grid::setColumnWidthChars(int col, double chars) {
  // With a 0 that is 7.2 pixels wide, 3 characters need 21.6, rounded up to 22; the padding of 4
  // makes it 26.
  setColumnWidthPixels(col, int(std::ceil(chars * zeroAdvance())) + kCellPadding);
}

double Grid::zeroAdvance() const {
  // A screen sets the widths of many columns in a row: the face's metrics are looked up once
  // for each font the grid is given.
  if (zeroAdvanceFont_ != font() || zeroAdvance_ < 0) {
    zeroAdvanceFont_ = font();
    zeroAdvance_ = QFontMetricsF(zeroAdvanceFont_).horizontalAdvance(QLatin1Char('0'));
  }
  return zeroAdvance_;
}

void Grid::setColumnWidthPixels(int col, int pixels) {
  if (col < 1 || col > model_->cols()) return;
  table_->setColumnWidth(col - 1, std::max(1, pixels));
}

int Grid::columnWidthPixels(int col) const { return table_->columnWidth(col - 1); }

void Grid::setColumnHidden(int col, bool hidden) {
  if (col < 1 || col > model_->cols()) return;
  table_->setColumnHidden(col - 1, hidden);
  syncFrozenColumns();
}

bool Grid::isColumnHidden(int col) const { return table_->isColumnHidden(col - 1); }

void Grid::setRowHeightPixels(int pixels) {
  // Both views take the height, or the rows of the band would no longer line up with the others.
  for (GridTable* t : {table_, frozen_}) {
    if (!t) continue;
    t->verticalHeader()->setMinimumSectionSize(std::min(pixels, t->verticalHeader()->minimumSectionSize()));
    t->verticalHeader()->setDefaultSectionSize(pixels);
  }
}

void Grid::setHeaderText(int col, const QString& text) {
  if (col >= 1 && col <= model_->cols()) model_->setHeaderText(col, text);
}

QString Grid::headerText(int col) const { return model_->headerText(col); }

// The caption is not handed to the button: eventFilter() paints it, so the button needs the grid
// as its filter and then a repaint. With an empty text the button paints itself again.
void Grid::setCornerText(const QString& text) {
  cornerText_ = text;
  if (auto* corner = table_->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    corner->removeEventFilter(this);
    corner->installEventFilter(this);
    corner->update();
  }
}

void Grid::setHeadersVisible(bool rowHeaders, bool columnHeaders) {
  table_->verticalHeader()->setVisible(rowHeaders);
  table_->horizontalHeader()->setVisible(columnHeaders);
  if (frozen_) frozen_->horizontalHeader()->setVisible(columnHeaders);
  updateFrozenGeometry();
}

void Grid::setFrozenColumns(int n) {
  n = std::clamp(n, 0, model_->cols());
  if (n == frozenColumns_) return;
  if (n > 0) makeFrozen();
  frozenColumns_ = n;
  table_->horizontalScrollBar()->setValue(0);
  syncFrozenColumns();
  // The first scrolling column changes with the band even when the scroll bar was already at 0 and
  // so sends nothing.
  noteTopLeft();
}

int Grid::frozenColumns() const { return frozenColumns_; }

// The second view has every column of the model and hides those outside the band. Hidden states
// and widths are copied from the scrolling view, which keeps its own frozen columns underneath.
void Grid::syncFrozenColumns() {
  if (!frozen_) return;
  for (int c = 0; c < model_->cols(); ++c) {
    frozen_->setColumnHidden(c, c >= frozenColumns_ || table_->isColumnHidden(c));
    if (c < frozenColumns_) frozen_->setColumnWidth(c, table_->columnWidth(c));
  }
  updateFrozenGeometry();
}

int Grid::frozenWidth() const {
  int w = 0;
  for (int c = 0; c < frozenColumns_; ++c)
    if (!table_->isColumnHidden(c)) w += table_->columnWidth(c);
  return w;
}

// Lays the band over the left of the scrolling view. With a row header 30 wide, a frame of 1, a
// column header 18 high, frozen columns of 20 and 25 and a viewport 200 high, it sits at 31, 1 and
// is 45 wide and 218 high.
void Grid::updateFrozenGeometry() {
  if (!frozen_ || !table_) return;  // views still being built
  if (frozenColumns_ == 0) {
    frozen_->hide();
    return;
  }
  QHeaderView* hh = table_->horizontalHeader();
  QHeaderView* vh = table_->verticalHeader();
  frozen_->horizontalHeader()->setFixedHeight(hh->isVisible() ? hh->height() : 0);
  const int headerH = hh->isVisible() ? hh->height() : 0;
  frozen_->setGeometry((vh->isVisible() ? vh->width() : 0) + table_->frameWidth(), table_->frameWidth(),
                       frozenWidth(), table_->viewport()->height() + headerH);
  frozen_->show();
}

int Grid::topRow() const {
  const int r = table_->rowAt(0);
  return r < 0 ? (model_->rows() > 0 ? 1 : 0) : r + 1;
}

// Per-item scrolling makes the bar's value a number of rows: row 5 at the top is value 4 while no
// row is hidden.
void Grid::setTopRow(int r) { table_->verticalScrollBar()->setValue(std::max(0, r - 1)); }

// Looks just right of the band, as the band covers the columns beneath it: two frozen columns of
// 30 pixels make it ask at x = 60. With no column there, it names the first one after the band, or
// the last column if the band takes them all.
int Grid::leftColumn() const {
  const int c = table_->columnAt(frozenWidth());
  return c < 0 ? std::min(frozenColumns_ + 1, model_->cols()) : c + 1;
}

void Grid::setLeftColumn(int c) {
  if (c < 1 || c > model_->cols()) return;
  QHeaderView* hh = table_->horizontalHeader();
  // Scrolling by a column's distance from the first unfrozen one brings it beside the band. With
  // columns of 20 pixels, 2 of them frozen, column 5 needs 80 - 40 = 40. A frozen column is in the
  // band at any scroll value, so asking for one goes to 0.
  const int base = frozenColumns_ > 0 ? hh->sectionPosition(frozenColumns_) : 0;
  table_->horizontalScrollBar()->setValue(c <= frozenColumns_ ? 0 : std::max(0, hh->sectionPosition(c - 1) - base));
}

void Grid::noteTopLeft() {
  const int left = leftColumn();
  const int top = topRow();
  if (left == lastLeft_ && top == lastTop_) return;
  const int oldLeft = lastLeft_;
  const int oldTop = lastTop_;
  // Stored before the signal, so that a listener that scrolls again is measured from the new
  // place.
  lastLeft_ = left;
  lastTop_ = top;
  emit topLeftChanged(oldLeft, oldTop, left, top);
}

// Counts whole rows by the default height: a viewport 200 high with rows of 17 gives 11. The least
// is 1, so that the page keys still move in a very low grid.
int Grid::pageRows() const {
  const int rh = std::max(1, table_->verticalHeader()->defaultSectionSize());
  return std::max(1, table_->viewport()->height() / rh);
}

void Grid::setRowsByNumber(bool on) {
  if (on == rowsByNumber_) return;
  rowsByNumber_ = on;
  if (on) connect(this, &Grid::mouseReleased, this, &Grid::releasedOn, Qt::UniqueConnection);
  else disconnect(this, &Grid::mouseReleased, this, &Grid::releasedOn);
  table_->viewport()->update();
  if (frozen_) frozen_->viewport()->update();
}

void Grid::setPicksWholeRows(bool on) {
  picksWholeRows_ = on;
  const auto behaviour = on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems;
  table_->setSelectionBehavior(behaviour);
  if (frozen_) frozen_->setSelectionBehavior(behaviour);
}

// Acts on the release after a click that left one cell both selected and active. In column 1 it
// picks the whole row; elsewhere it opens the editor, if the cell is of an editor kind and not
// locked.
void Grid::releasedOn(int r, int c) {
  if (!rowsByNumber_ || r < 1 || c < 1) return;
  const std::vector<Block> blocks = selections();
  if (blocks.size() != 1) return;
  const Block b = blocks.front();
  // A block dragged over several cells, or rows picked by their numbers, stay as they are.
  if (b.top != b.bottom || b.left != b.right || b.top < 1 || b.left < 1) return;
  const Cell cur = activeCell();
  if (cur != Cell{b.top, b.left}) return;
  if (cur.col == 1) {
    select(Block::rows(cur.row, cur.row));
    return;
  }
  const CellStyle& st = model_->styleOf(cur.row, cur.col);
  if (!isEditorKind(st.kind) || st.locked) return;
  const QModelIndex idx = gate_->currentIndex();
  if (!table_->indexWidget(idx)) table_->edit(idx);
  // The cell goes on from its text, as a click into a box does: the cursor after it.
  if (auto* line = qobject_cast<QLineEdit*>(table_->indexWidget(idx))) {
    line->deselect();
    line->end(false);
  }
}

void Grid::setEditMode(bool on) {
  editMode_ = on;
  const Cell cur = activeCell();
  if (!cur.valid()) return;
  const CellStyle& st = model_->styleOf(cur.row, cur.col);
  if (on) {
    if (isEditorKind(st.kind) && !st.locked) table_->edit(gate_->currentIndex());
  } else {
    table_->closeOpenEditor();
  }
}

bool Grid::editMode() const { return editMode_; }

void Grid::commitEditor() { table_->closeOpenEditor(); }

// ---------------------------------------------------------------------------------------------
// Active cell and selection

Cell Grid::activeCell() const { return cellOf(gate_->currentIndex()); }

// The program's own move: programmatic is up while the selection is cleared and the index set, and
// vetoed is not looked at, unlike in moveTo(). A cell outside the grid is ignored. The selection
// is lost; keepActivePlace() shows how to carry it over.
void Grid::setActiveCell(Cell cell) {
  if (!validCell(cell.row, cell.col)) return;
  gate_->programmatic = true;
  gate_->clearSelection();
  gate_->setCurrentIndex(model_->index(cell.row - 1, cell.col - 1), QItemSelectionModel::NoUpdate);
  gate_->programmatic = false;
  ensureVisible(cell);
}

// Without a hook the move is allowed. focusLeaving() passes {-1, -1} as the target when the focus
// goes out of the grid.
bool Grid::askLeave(Cell from, Cell to) { return !onLeaveCell || onLeaveCell(from, to); }

// A move that can be refused. vetoed is lowered first so that it tells about this move alone.
// NoUpdate leaves the selection as it is, and it is cleared only once the move has gone through,
// so a refused move keeps both the cell and the selection.
bool Grid::moveTo(Cell to) {
  if (!validCell(to.row, to.col)) return false;
  gate_->vetoed = false;
  gate_->setCurrentIndex(model_->index(to.row - 1, to.col - 1), QItemSelectionModel::NoUpdate);
  if (gate_->vetoed) return false;
  gate_->clearSelection();
  ensureVisible(to);
  return true;
}

// Rows are simply clamped, while columns go one visible column at a time: with column 3 hidden,
// one step right from 2 ends on 4. When just hidden columns are left in that direction, the cell
// stays on the last visible one reached.
Cell Grid::stepFrom(Cell from, int dRows, int dCols) const {
  Cell to = from;
  to.row = std::clamp(from.row + dRows, 1, model_->rows());
  const int step = dCols > 0 ? 1 : -1;
  for (int n = 0; n < std::abs(dCols); ++n) {
    int next = to.col + step;
    while (next >= 1 && next <= model_->cols() && table_->isColumnHidden(next - 1)) next += step;
    if (next < 1 || next > model_->cols()) break;
    to.col = next;
  }
  return to;
}

void Grid::moveBy(int dRows, int dCols) {
  const Cell cur = activeCell();
  if (!cur.valid()) return;
  const Cell to = stepFrom(cur, dRows, dCols);
  if (to == cur) return;  // at the edge the cursor stays
  if (!moveTo(to) || !keysSelect_) return;
  select(picksWholeRows_ ? Block::rows(to.row, to.row) : Block::cell(to.row, to.col));
  table_->anchorAt(gate_->currentIndex());
}

// Grows or shrinks the block between a fixed anchor and the active cell. From row 3, two steps
// down select rows 3 to 4 and then 3 to 5, and a step back up selects 3 to 4 again.
void Grid::extendBy(int dRows, int dCols) {
  const Cell cur = activeCell();
  if (!cur.valid()) return;
  const Cell to = stepFrom(cur, dRows, dCols);
  if (to == cur) return;
  const std::vector<Block> blocks = selections();
  // The block goes on from where it was started while the active cell is where the last of these
  // keys left it; anything else (a click, a plain move, a program's selection) starts it afresh
  // at the active cell.
  if (!extendAnchor_.valid() || cur != extendEnd_ || blocks.empty()) {
    extendAnchor_ = cur;
    extendRows_ = shiftExtendsRows_ || (!blocks.empty() && blocks.back().wholeRows());
  }
  const Cell anchor = extendAnchor_;
  const bool rows = extendRows_;
  gate_->vetoed = false;
  gate_->setCurrentIndex(model_->index(to.row - 1, to.col - 1), QItemSelectionModel::NoUpdate);
  if (gate_->vetoed) return;
  const int top = std::min(anchor.row, to.row), bottom = std::max(anchor.row, to.row);
  select(rows ? Block::rows(top, bottom)
              : Block{top, std::min(anchor.col, to.col), bottom, std::max(anchor.col, to.col)});
  // The locals have carried the block's start past setCurrentIndex() and select(), whose signals
  // run other code that may change these members.
  extendAnchor_ = anchor;
  extendRows_ = rows;
  extendEnd_ = to;
  ensureVisible(to);
}

void Grid::ensureVisible(Cell cell) {
  if (validCell(cell.row, cell.col)) table_->scrollTo(model_->index(cell.row - 1, cell.col - 1));
}

// The reverse of normalised(): rows 3 to 4 across all 10 columns come back as top 3, bottom 4 and
// -1 for left and right, so the block still means whole rows if the number of columns changes.
std::vector<Block> Grid::selections() const {
  std::vector<Block> out;
  for (const QItemSelectionRange& range : gate_->selection()) {
    Block b{range.top() + 1, range.left() + 1, range.bottom() + 1, range.right() + 1};
    const bool allCols = range.left() == 0 && range.right() == model_->cols() - 1;
    const bool allRows = range.top() == 0 && range.bottom() == model_->rows() - 1;
    if (allCols) b.left = b.right = -1;
    if (allRows) b.top = b.bottom = -1;
    out.push_back(b);
  }
  return out;
}

void Grid::select(const Block& block) {
  const Block b = normalised(block);
  if (b.top > b.bottom || b.left > b.right) {
    gate_->clearSelection();
    return;
  }
  gate_->select(QItemSelection(model_->index(b.top - 1, b.left - 1), model_->index(b.bottom - 1, b.right - 1)),
                QItemSelectionModel::ClearAndSelect);
}

// Moves the active cell to a given place without losing the selection. A row past the end becomes
// the last one: 12 in a grid of 10 rows is taken as 10. The column is not clamped, and
// setActiveCell() ignores one that does not exist.
void Grid::keepActivePlace(Cell at) {
  if (!at.valid() || model_->rows() < 1) return;
  at.row = std::clamp(at.row, 1, model_->rows());
  if (at == activeCell()) return;
  // Placing the active cell drops the selection: it is selected again.
  const std::vector<Block> selected = selections();
  setActiveCell(at);
  for (const Block& b : selected) addSelection(b);
}

void Grid::addSelection(const Block& block) {
  const Block b = normalised(block);
  if (b.top > b.bottom || b.left > b.right) return;
  gate_->select(QItemSelection(model_->index(b.top - 1, b.left - 1), model_->index(b.bottom - 1, b.right - 1)),
                QItemSelectionModel::Select);
}

void Grid::clearSelection() { gate_->clearSelection(); }

bool Grid::rowFullySelected(int r) const {
  return r >= 1 && r <= model_->rows() && gate_->isRowSelected(r - 1, QModelIndex());
}

// Follows each move of the current cell. The input method is on for an unlocked Text cell and off
// otherwise. The marks of half-typed input are dropped before the signal goes out, since they
// belong to the cell that was left.
void Grid::currentMoved(const QModelIndex& now, const QModelIndex& before) {
  bool ime = false;
  if (now.isValid()) {
    const CellStyle& st = model_->styleOf(now.row() + 1, now.column() + 1);
    ime = st.kind == CellKind::Text && !st.locked;
  }
  table_->setAttribute(Qt::WA_InputMethodEnabled, ime);
  refusedAt_ = typedAt_ = {};
  emit activeCellChanged(cellOf(before), cellOf(now));
}

// ---------------------------------------------------------------------------------------------
// Keys

void Grid::keyPressed(QKeyEvent* e) {
  if (model_->rows() == 0 || model_->cols() == 0) {
    table_->baseKeyPress(e);
    return;
  }
  // Accepted up front, as the paths below return early. A key that types nothing and is not
  // handled here is ignored again further down.
  e->accept();
  if (onKeyDown) {
    if (onKeyDown(KeyDown{e->key(), e->modifiers()}) != KeyResult::Pass) return;
  }
  const Qt::KeyboardModifiers held = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Shift must be the only one of the three modifiers held: Ctrl+Shift+Down moves the cursor and
  // does not extend the block.
  const auto go = shiftExtends_ && held == Qt::ShiftModifier ? &Grid::extendBy : &Grid::moveBy;
  switch (e->key()) {
    case Qt::Key_Left: (this->*go)(0, -1); return;
    case Qt::Key_Right: (this->*go)(0, 1); return;
    case Qt::Key_Up: (this->*go)(-1, 0); return;
    case Qt::Key_Down: (this->*go)(1, 0); return;
    case Qt::Key_PageUp: (this->*go)(-pageRows(), 0); return;
    case Qt::Key_PageDown: (this->*go)(pageRows(), 0); return;
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Delete: return;  // a cell editor's keys; a one-character cell has none
    default: break;
  }
  QString text = e->text();
  if (text.isEmpty()) {
    // Keys that type a control character even when an event carries no text.
    switch (e->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab: text = QStringLiteral("\t"); break;
      case Qt::Key_Return:
      case Qt::Key_Enter: text = QStringLiteral("\r"); break;
      case Qt::Key_Backspace: text = QStringLiteral("\b"); break;
      case Qt::Key_Escape: text = QStringLiteral("\x1b"); break;
      default: e->ignore(); return;
    }
  }
  Qt::KeyboardModifiers mods = e->modifiers();
  // Qt reports Shift+Tab as Backtab, while typed() tells the direction of a tab by the Shift
  // modifier alone.
  if (e->key() == Qt::Key_Backtab) mods |= Qt::ShiftModifier;
  for (QChar ch : text) typed(ch, mods, e);
}

void Grid::keyPressEvent(QKeyEvent* e) {
  // A key the view left unused comes up here next; it has been through the hooks already.
  if (keyFromView_) {
    keyFromView_ = false;
    e->ignore();
    return;
  }
  keyPressed(e);
}

void Grid::inputMethodEvent(QInputMethodEvent* e) {
  if (!e->commitString().isEmpty()) committed(e->commitString());
  e->accept();
}

// Tracks whether the active cell holds half-typed input. Typing 1 sets typedAt_ to the cell, a
// refused point then sets refusedAt_ to it, and an accepted 5 clears refusedAt_ again. A swallowed
// key that was not marked as refused changes neither.
void Grid::noteTyped(const KeyPress& kp, KeyResult result) {
  lastRefused_ = kp.refused;
  const Cell at = activeCell();
  // A refusal counts only in a value being typed: a refused key in a cell left as it was
  // leaves nothing half-typed.
  if (kp.refused) {
    refusedAt_ = typedAt_ == at ? at : Cell{};
  } else if (result != KeyResult::Swallow) {
    typedAt_ = at;
    refusedAt_ = {};
  }
}

KeyResult Grid::editorTyped(KeyPress& kp) {
  // forwardingKey_ is up while typed() passes a key into an editor, so the hook is not asked twice
  // about that key.
  if (forwardingKey_ || !onKeyPress) return KeyResult::Pass;
  const KeyResult result = onKeyPress(kp);
  noteTyped(kp, result);
  return result;
}

// The last stage for one character, from a key or from committed text, where original is null. The
// hook comes first and may change kp.ch: what follows works with the character it leaves, and a
// null one ends the matter.
void Grid::typed(QChar ch, Qt::KeyboardModifiers mods, const QKeyEvent* original) {
  KeyPress kp{ch, mods};
  if (onKeyPress) {
    const KeyResult result = onKeyPress(kp);
    if (ch.unicode() >= 0x20) noteTyped(kp, result);
    if (result != KeyResult::Pass) return;
  }
  if (kp.ch.isNull()) return;
  const Cell cur = activeCell();
  if (!cur.valid()) return;
  const bool shift = mods.testFlag(Qt::ShiftModifier);
  const char16_t u = kp.ch.unicode();
  if (u == u'\r') {
    moveBy(shift ? -1 : 1, 0);
    return;
  }
  if (u == u'\t') {
    moveBy(0, shift ? -1 : 1);
    return;
  }
  const CellStyle& st = model_->styleOf(cur.row, cur.col);
  if (u == u'\b') {
    if (st.kind == CellKind::Char && !st.locked && !model_->text(cur.row, cur.col).isEmpty()) {
      model_->putText(cur.row, cur.col, QString());
      model_->changed(cur.row, cur.col, cur.row, cur.col);
      emit cellEdited(cur.row, cur.col);
    }
    return;
  }
  if (u < 0x20 || u == 0x7F || kp.ch.isSurrogate()) return;
  if (st.locked) return;
  const QModelIndex idx = model_->index(cur.row - 1, cur.col - 1);
  switch (st.kind) {
    case CellKind::Char: {
      const QString t(kp.ch);
      // Typing the same character again skips the write, yet cellEdited is still emitted, so
      // listeners hear of each accepted key.
      if (model_->text(cur.row, cur.col) != t) {
        model_->putText(cur.row, cur.col, t);
        model_->changed(cur.row, cur.col, cur.row, cur.col);
      }
      emit cellEdited(cur.row, cur.col);
      return;
    }
    case CellKind::Text:
    case CellKind::Number:
    case CellKind::Combo: {
      QKeyEvent forward(QEvent::KeyPress, original ? original->key() : 0, mods, QString(kp.ch));
      // The hook has had this key; the editor it opens takes it as it stands.
      forwardingKey_ = true;
      table_->editWith(idx, QAbstractItemView::AnyKeyPressed, &forward);
      forwardingKey_ = false;
      return;
    }
    case CellKind::Check:
      if (u == u' ')
        model_->setData(idx, model_->text(cur.row, cur.col) == QLatin1String("1") ? Qt::Unchecked : Qt::Checked,
                        Qt::CheckStateRole);
      return;
    case CellKind::Button:
      if (u == u' ') emit buttonClicked(cur.row, cur.col);
      return;
  }
}

void Grid::handedOn(const QString& rest) {
  // The rest of a word the loop below gave an editor belongs to that word: the loop takes it, so
  // that a word of any length goes in without a call per move. Any other rest (a paste into an
  // editor the user had open) is a word of its own.
  if (handOnTo_) *handOnTo_ = rest;
  else committed(rest);
}

// Enters composed text, going on to further cells when an editor hands some of it on. With abc on
// a closed Text cell, a goes through typed() and opens the editor, and bc is then sent to it. If
// the editor hands on c, the loop starts again with c at whatever cell is then active. It ends
// when no rest comes or no editor can be had.
void Grid::committed(const QString& text) {
  QString word = text;
  qsizetype from = 0;
  while (from < word.size()) {
    const Cell cur = activeCell();
    if (!cur.valid()) return;
    const CellStyle& st = model_->styleOf(cur.row, cur.col);
    if (st.kind != CellKind::Text || st.locked) {
      // Anything else takes composed characters one by one, through the same filters as keys; a
      // refusal (said once) drops the rest of the word.
      lastRefused_ = false;
      for (; from < word.size(); ++from) {
        typed(word[from], Qt::NoModifier, nullptr);
        if (lastRefused_) break;
      }
      return;
    }
    // Composed text goes to the cell's editor, as if typed there. On a closed cell its first
    // character goes as a key typed there goes: the hook has it with the cell closed, and the
    // editor that key opens takes it; the rest follows into that editor, or, where the hook kept
    // it closed or moved on, to the active cell as a word of its own.
    const QModelIndex idx = model_->index(cur.row - 1, cur.col - 1);
    QWidget* ed = table_->indexWidget(idx);
    if (!ed && !word[from].isSurrogate()) {
      lastRefused_ = false;
      typed(word[from], Qt::NoModifier, nullptr);
      ++from;
      if (lastRefused_ || from == word.size()) return;
      // Typing the first character may have moved the active cell, so an editor is looked for only
      // if the same cell is still active. Otherwise the loop goes round with from already
      // advanced, which keeps the character from going in twice.
      ed = activeCell() == cur ? table_->indexWidget(idx) : nullptr;
      if (!ed) continue;
    }
    if (!ed) {
      table_->edit(idx);
      ed = table_->indexWidget(idx);
    }
    if (!ed) return;
    QInputMethodEvent commit;
    commit.setCommitString(word.mid(from));
    std::optional<QString> rest;
    {
      // A word a hook enters meanwhile is a word of its own, which goes in at once.
      const QScopedValueRollback handOn(handOnTo_, &rest);
      // sendEvent() returns only when the editor is done, so handOnTo_ points to a living rest
      // throughout; the rollback then restores the pointer of an outer word.
      QCoreApplication::sendEvent(ed, &commit);
    }
    if (!rest) return;
    word = *std::move(rest);
    from = 0;
  }
}

void Grid::focusLeaving(Qt::FocusReason reason) {
  // A pop-up, a message box or another window taking the focus is not the user leaving the cell.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  QWidget* now = QApplication::focusWidget();
  if (!now || isAncestorOf(now)) return;
  const Cell cur = activeCell();
  if (!cur.valid() || askLeave(cur, Cell{-1, -1})) return;
  QPointer<GridTable> table = table_;
  // Queued, so that the focus is taken back after the present change of focus has finished; the
  // QPointer covers a table deleted before then.
  QMetaObject::invokeMethod(
      table_, [table] { if (table) table->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------------------------
// Clipboard

QString Grid::copyText(const Block& block) const { return toClipboardText(blockTexts(block)); }

void Grid::copyToClipboard(const Block& block) const { QGuiApplication::clipboard()->setText(copyText(block)); }

// Pastes from the target's upper left corner, whichever way round its ends are given. Without
// withinTarget the text runs on to the grid's edge; with it, a target of rows 2 to 3 takes two
// lines of a five-line text. An axis given as -1 starts at 1 and is not limited by the target.
void Grid::pasteText(const Block& target, const QString& text, bool withinTarget) {
  const std::vector<QStringList> rows = fromClipboardText(text);
  if (rows.empty()) return;
  const int top = target.top == -1 ? 1 : std::min(target.top, target.bottom);
  const int left = target.left == -1 ? 1 : std::min(target.left, target.right);
  if (top < 1 || left < 1) return;
  const int lastRow = withinTarget && target.top != -1 ? std::min(model_->rows(), std::max(target.top, target.bottom)) : model_->rows();
  const int lastCol = withinTarget && target.left != -1 ? std::min(model_->cols(), std::max(target.left, target.right)) : model_->cols();
  int bottom = 0;
  int right = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = top + int(i);
    if (r > lastRow) break;
    for (qsizetype j = 0; j < rows[i].size(); ++j) {
      const int c = left + int(j);
      if (c > lastCol) break;
      const CellStyle& st = model_->styleOf(r, c);
      // A locked cell still uses up its value, so the values after it stay in their own columns.
      if (st.locked) continue;
      model_->putText(r, c, GridModel::fitted(st, rows[i][j]));
      bottom = std::max(bottom, r);
      right = std::max(right, c);
    }
  }
  if (bottom >= top && right >= left) model_->changed(top, left, bottom, right);
}

void Grid::paste(const Block& target) { pasteText(target, QGuiApplication::clipboard()->text()); }

void Grid::pasteWithin(const Block& target) { pasteText(target, QGuiApplication::clipboard()->text(), true); }

// ---------------------------------------------------------------------------------------------
// Undo support and redraw

GridSnapshot Grid::snapshot() const {
  // Keeps the texts of each row, but of the styles just the back colour of column 1, and only
  // where it is not white. rgb() leaves the alpha out of that comparison.
  GridSnapshot s;
  s.rows = model_->rows();
  s.cols = model_->cols();
  s.rowTexts.reserve(std::size_t(s.rows));
  const QColor white(Qt::white);
  for (int r = 1; r <= s.rows; ++r) {
    s.rowTexts.push_back(model_->packedRow(r));
    if (s.cols > 0) {
      const QColor back = model_->styleOf(r, 1).back;
      if (back.rgb() != white.rgb()) s.rowColours.push_back({r, back});
    }
  }
  return s;
}

// Brings back the row count and the texts but keeps the present columns; a cell beyond the stored
// ones becomes empty. Styles are first reset to the column styles, and the stored colours are then
// laid over whole rows, so that step has to follow the loop.
void Grid::restore(const GridSnapshot& snapshot, bool withRowColours) {
  RedrawOff off(*this);
  setRowCount(snapshot.rows);
  const int cols = model_->cols();
  for (int r = 1; r <= model_->rows(); ++r) {
    const QStringList cells = snapshot.rowCells(r);
    for (int c = 1; c <= cols; ++c) {
      model_->putText(r, c, c <= cells.size() ? cells[c - 1] : QString());
      model_->putStyle(r, c, model_->columnStyle(c));
    }
  }
  if (withRowColours)
    for (const RowColour& rc : snapshot.rowColours)
      if (rc.row >= 1 && rc.row <= model_->rows()) setBackColour(Block::rows(rc.row, rc.row), rc.colour);
  if (model_->rows() > 0 && cols > 0) model_->changed(1, 1, model_->rows(), cols);
}

// Calls nest by counting: the first one stops the painting and the model, and the resumeRedraw()
// that brings the count back to 0 starts them again. The band is a child of the table, so its
// painting stops too.
void Grid::suspendRedraw() {
  if (redrawOff_++ > 0) return;
  table_->setUpdatesEnabled(false);
  model_->suspend();
}

void Grid::resumeRedraw() {
  if (redrawOff_ == 0 || --redrawOff_ > 0) return;
  model_->resume();
  table_->setUpdatesEnabled(true);
}

// Ties the pair to a scope, so that painting resumes on each way out of it, early returns
// included. The guard refers to the grid, which must outlive it.
Grid::RedrawOff::RedrawOff(Grid& grid) : grid_(grid) { grid_.suspendRedraw(); }
Grid::RedrawOff::~RedrawOff() { grid_.resumeRedraw(); }

}  // namespace ui
