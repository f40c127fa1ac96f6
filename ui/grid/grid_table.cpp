#include "ui/grid/grid_table.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleValidator>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/grid/grid.h"
#include "ui/grid/grid_model.h"
#include "ui/input/typed_commit.h"

namespace ui::detail {
namespace {
Cell cellOf(const QModelIndex& i) { return i.isValid() ? Cell{i.row() + 1, i.column() + 1} : Cell{}; }
constexpr std::size_t kPaintedBytes = std::size_t(8) << 20;
}  // namespace

// ---------------------------------------------------------------------------------------------

GateSelectionModel::GateSelectionModel(Grid* grid, QAbstractItemModel* model)
    : QItemSelectionModel(model, grid), grid_(grid) {}

void GateSelectionModel::setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) {
  const QModelIndex now = currentIndex();
  if (index != now && now.isValid() && !programmatic) {
    if (dragging) {
      if (command != QItemSelectionModel::NoUpdate) select(index, command);
      return;
    }
    if (!grid_->askLeave(cellOf(now), cellOf(index))) {
      vetoed = true;
      return;
    }
  }
  QItemSelectionModel::setCurrentIndex(index, command);
}

// ---------------------------------------------------------------------------------------------

GridTable::GridTable(Grid* grid, bool primary, QWidget* parent)
    : QTableView(parent), grid_(grid), primary_(primary) {}

GridTable::~GridTable() {
  // The closed editors still to go are deleted with the view's children, after the set is gone.
  for (const QWidget* editor : std::as_const(closedEditors_)) disconnect(editor, nullptr, this, nullptr);
}

bool GridTable::event(QEvent* e) {
  // Tab and Backtab are the grid's keys, not focus moves: they reach the key hooks like any key.
  if (primary_ && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      keyPressEvent(k);
      return true;
    }
  }
  return QTableView::event(e);
}

void GridTable::keyPressEvent(QKeyEvent* e) {
  if (!primary_) {
    QTableView::keyPressEvent(e);
    return;
  }
  grid_->keyPressed(e);
  grid_->keyFromView_ = !e->isAccepted();
}

void GridTable::inputMethodEvent(QInputMethodEvent* e) {
  if (primary_ && !e->commitString().isEmpty()) grid_->committed(e->commitString());
  e->accept();
}

void GridTable::mousePressEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  const Cell at = cellOf(idx);
  if (e->button() == Qt::RightButton) {
    // A right click pops up the sheet's menu over the selection as it stands.
    emit grid_->rightClicked(at.row, at.col, e->globalPosition().toPoint());
    e->accept();
    return;
  }
  // The frozen band takes no focus of its own: a click there gives it to the grid.
  if (!primary_) grid_->view()->setFocus(Qt::MouseFocusReason);
  auto* gate = static_cast<GateSelectionModel*>(selectionModel());
  const QItemSelection before = gate->selection();
  gate->vetoed = false;
  pressVetoed_ = false;
  QTableView::mousePressEvent(e);
  if (gate->vetoed) {
    gate->select(before, QItemSelectionModel::ClearAndSelect);
    pressVetoed_ = true;
    return;
  }
  gate->dragging = true;
  if (at.valid()) emit grid_->mousePressed(at.row, at.col);
}

void GridTable::mouseMoveEvent(QMouseEvent* e) {
  if (pressVetoed_) return;
  QTableView::mouseMoveEvent(e);
}

void GridTable::mouseReleaseEvent(QMouseEvent* e) {
  static_cast<GateSelectionModel*>(selectionModel())->dragging = false;
  const bool vetoed = pressVetoed_;
  pressVetoed_ = false;
  QTableView::mouseReleaseEvent(e);  // ends the view's press state; clicks on other cells are filtered
  if (vetoed) return;
  const Cell at = cellOf(indexAt(e->position().toPoint()));
  emit grid_->mouseReleased(at.row, at.col);
}

void GridTable::mouseDoubleClickEvent(QMouseEvent* e) {
  const QModelIndex idx = indexAt(e->position().toPoint());
  if (idx != currentIndex()) {
    // The first click of the pair did not make this cell active (a veto, or a quick move):
    // treat the second click as a press of its own.
    mousePressEvent(e);
    return;
  }
  const Cell at = cellOf(idx);
  if (at.valid()) emit grid_->doubleClicked(at.row, at.col);
  QTableView::mouseDoubleClickEvent(e);
}

// The focus moving to a cell's editor and back changes nothing the cells show (the delegate
// frames the active cell with or without the focus), so those moves skip the view's repaint of
// every visible cell, which on a large sheet cost more than the typing itself.
void GridTable::focusOutEvent(QFocusEvent* e) {
  QWidget* to = QApplication::focusWidget();
  if (to && to != this && isAncestorOf(to)) QAbstractScrollArea::focusOutEvent(e);
  else QTableView::focusOutEvent(e);
  if (primary_ && !released_) grid_->focusLeaving(e->reason());
  if (!released_ && grid_->rowsByNumber()) viewport()->update();
}

bool GridTable::rowsByNumber() const { return !released_ && grid_->rowsByNumber(); }

bool GridTable::activeRowHighlighted() const {
  if (released_ || !grid_->rowsByNumber()) return false;
  // The window's own focus stays in the grid while a pop-up or another window has it.
  const QWidget* in = window()->focusWidget();
  return !in || !grid_->isAncestorOf(in);
}

void GridTable::focusInEvent(QFocusEvent* e) {
  if (editorClosing_ && currentIndex().isValid()) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update(visualRect(currentIndex()));
    return;
  }
  QTableView::focusInEvent(e);
  if (!released_ && grid_->rowsByNumber()) viewport()->update();
}

bool GridTable::closedAlready(const QWidget* editor) const { return closedEditors_.contains(editor); }

void GridTable::commitData(QWidget* editor) {
  if (closedAlready(editor)) return;
  if (auto* cell = qobject_cast<CellEditor*>(editor)) cell->settleWord();
  QTableView::commitData(editor);
}

void GridTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (closedAlready(editor)) return;
  if (editor) {
    closedEditors_.insert(editor);
    connect(editor, &QObject::destroyed, this, [this, editor] { closedEditors_.remove(editor); });
  }
  if (auto* cell = qobject_cast<CellEditor*>(editor)) cell->noteClosed();
  editorClosing_ = true;
  QTableView::closeEditor(editor, hint);
  editorClosing_ = false;
}

void GridTable::anchorAt(const QModelIndex& index) {
  // The view starts a Shift+click's run where its own keys or a click left the current cell; the
  // grid moves it by itself, so it is set here, the selection left as it is.
  anchoring_ = true;
  setCurrentIndex(index);
  anchoring_ = false;
}

QItemSelectionModel::SelectionFlags GridTable::selectionCommand(const QModelIndex& index, const QEvent* event) const {
  if (anchoring_) return QItemSelectionModel::NoUpdate;
  return QTableView::selectionCommand(index, event);
}

void GridTable::updateGeometries() {
  QTableView::updateGeometries();
  if (primary_ && !released_) grid_->updateFrozenGeometry();
}

void GridTable::paintEvent(QPaintEvent* e) {
  QTableView::paintEvent(e);
  const auto* m = static_cast<const GridModel*>(model());
  if (!showGrid() || !m || !m->hasGridGaps() || m->rows() == 0 || m->cols() < 2) return;
  // The view draws the line on a cell's left as the last pixel column of the cell before it,
  // over every row at once; a cell that leaves it out gets that pixel column back in its own
  // colour (the selection's where both cells are selected).
  const QWidget* port = viewport();
  const int firstRow = std::max(0, rowAt(0)), firstCol = std::max(1, columnAt(0));
  int lastRow = rowAt(port->height() - 1), lastCol = columnAt(port->width() - 1);
  if (lastRow < 0) lastRow = m->rows() - 1;
  if (lastCol < 0) lastCol = m->cols() - 1;
  const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled : isActiveWindow() ? QPalette::Active : QPalette::Inactive;
  QPainter p(viewport());
  for (int r = firstRow; r <= lastRow; ++r) {
    if (isRowHidden(r)) continue;
    for (int c = firstCol; c <= lastCol; ++c) {
      const CellStyle& st = m->styleOf(r + 1, c + 1);
      if (st.border.leftGridLine || isColumnHidden(c) || isColumnHidden(c - 1)) continue;
      const QRect gap(columnViewportPosition(c - 1) + columnWidth(c - 1) - 1, rowViewportPosition(r), 1, rowHeight(r) - 1);
      const bool selected = selectionModel()->isSelected(m->index(r, c)) && selectionModel()->isSelected(m->index(r, c - 1));
      p.fillRect(gap, selected ? palette().brush(group, QPalette::Highlight) : QBrush(st.back));
    }
  }
}

void GridTable::scrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint) {
  const int fw = primary_ && !released_ ? grid_->frozenWidth() : 0;
  if (!index.isValid() || fw == 0) {
    QTableView::scrollTo(index, hint);
    return;
  }
  // With frozen columns the base would scroll a frozen cell into view sideways; only rows move
  // for them, and a scrolling cell must come out from under the frozen band.
  QScrollBar* vs = verticalScrollBar();
  const int r = index.row();
  const int first = rowAt(0) < 0 ? 0 : rowAt(0);
  if (r < first) {
    vs->setValue(r);
  } else {
    const int vh = viewport()->height();
    const int rh = qMax(1, rowHeight(r));
    if (rowViewportPosition(r) + rh > vh) vs->setValue(vs->value() + (rowViewportPosition(r) + rh - vh + rh - 1) / rh);
    while (rowViewportPosition(r) + rh > vh && vs->value() < vs->maximum()) vs->setValue(vs->value() + 1);
  }
  if (index.column() >= grid_->frozenColumns()) {
    QScrollBar* hs = horizontalScrollBar();
    const int x = columnViewportPosition(index.column());
    const int w = columnWidth(index.column());
    if (x < fw) hs->setValue(hs->value() - (fw - x));
    else if (x + w > viewport()->width()) hs->setValue(hs->value() + (x + w - viewport()->width()));
  }
}

void GridTable::closeOpenEditor() {
  QWidget* ed = indexWidget(currentIndex());
  if (!ed) return;
  commitData(ed);
  closeEditor(ed, QAbstractItemDelegate::NoHint);
}

// ---------------------------------------------------------------------------------------------

CellEditor::CellEditor(QWidget* parent, std::function<KeyResult(KeyPress&)> typed, std::function<void(const QString&)> onward)
    : TextBox(parent), typed_(std::move(typed)), onward_(std::move(onward)) {}

void CellEditor::passRightClicks() {
  passRightClicks_ = true;
  setContextMenuPolicy(Qt::NoContextMenu);
}

void CellEditor::mousePressEvent(QMouseEvent* e) {
  if (passRightClicks_ && e->button() == Qt::RightButton) {
    e->ignore();  // on to the view under it
    return;
  }
  TextBox::mousePressEvent(e);
}

void CellEditor::mouseReleaseEvent(QMouseEvent* e) {
  if (passRightClicks_ && e->button() == Qt::RightButton) {
    e->ignore();
    return;
  }
  TextBox::mouseReleaseEvent(e);
}

void CellEditor::keyPressEvent(QKeyEvent* e) {
  const QString t = e->text();
  if (!typed_ || t.size() != 1 || t[0].unicode() < 0x20 || t[0].unicode() == 0x7F ||
      (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    TextBox::keyPressEvent(e);
    return;
  }
  KeyPress kp{t[0], e->modifiers()};
  if (typed_(kp) != KeyResult::Pass || kp.ch.isNull()) {
    e->accept();
    return;
  }
  if (kp.ch == t[0]) {
    TextBox::keyPressEvent(e);
    return;
  }
  QKeyEvent changed(e->type(), e->key(), e->modifiers(), QString(kp.ch));
  TextBox::keyPressEvent(&changed);
  e->setAccepted(changed.isAccepted());
}

void CellEditor::inputMethodEvent(QInputMethodEvent* e) {
  const QString commit = e->commitString();
  if (!typed_ || commit.isEmpty()) {
    TextBox::inputMethodEvent(e);
    return;
  }
  // Composed text passes the hook character by character, as typed text does; a refusal (said
  // once) drops the rest of the word. A hook that moves on closes this editor: what was taken
  // before goes in as the view reads the text (settleWord), and the rest of the word is the next
  // cell's. A word a hook enters while this editor takes another (a code spelled out) goes in
  // where that character was: what the other took before it goes in first.
  Word* const outer = word_;
  if (outer) settleWord();
  Word word{e, {}, outer != nullptr};
  word_ = &word;
  qsizetype next = 0;
  bool refused = false;
  while (next < commit.size() && !closed_) {
    KeyPress kp{commit[next++], Qt::NoModifier};
    if (typed_(kp) == KeyResult::Pass && !kp.ch.isNull()) word.taken += kp.ch;
    if (kp.refused) {
      refused = true;
      break;
    }
  }
  if (!closed_ && !word.begun && word.taken == commit) TextBox::inputMethodEvent(e);
  else if (!closed_) settleWord();
  word_ = outer;
  e->accept();
  if (closed_ && !refused && next < commit.size() && onward_) onward_(commit.mid(next));
}

void CellEditor::settleWord() {
  if (!word_) return;
  Word& word = *word_;
  const QInputMethodEvent& e = *word.event;
  const QString preedit = e.preeditString();
  if (!word.taken.isEmpty()) {
    QInputMethodEvent cut(preedit, e.attributes());
    if (word.begun) cut.setCommitString(word.taken);
    else cut.setCommitString(word.taken, e.replacementStart(), e.replacementLength());
    TextBox::inputMethodEvent(&cut);
  } else if (!word.begun) {
    // Nothing goes in: what a composition over the selected value took comes back with it.
    QInputMethodEvent cut(preedit, e.attributes());
    cut.setCommitString(QString(), e.replacementStart(), e.replacementLength());
    QLineEdit::inputMethodEvent(&cut);
    if (preedit.isEmpty()) commitEnded(*this, true);
  }
  word.taken.clear();
  word.begun = true;
}

void CellEditor::takePasted(const QString& text) {
  if (!typed_) {
    TextBox::takePasted(text);
    return;
  }
  // A paste or a drop passes the hook as a word composed does: its first line, less the control
  // characters, which are no keys of a value (a tab or a line feed would move on).
  QString line;
  for (const QChar c : text) {
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) break;
    if (c.unicode() >= 0x20 && c.unicode() != 0x7F) line += c;
  }
  if (line.isEmpty()) return;  // nothing to paste changes nothing
  QInputMethodEvent commit;
  commit.setCommitString(line);
  inputMethodEvent(&commit);
}

// ---------------------------------------------------------------------------------------------

GridDelegate::GridDelegate(const GridModel* model, std::function<void(int, int)> buttonClicked,
                           std::function<KeyResult(KeyPress&)> editorKey, std::function<void(const QString&)> editorOnward,
                           QObject* parent)
    : QStyledItemDelegate(parent),
      model_(model),
      buttonClicked_(std::move(buttonClicked)),
      editorKey_(std::move(editorKey)),
      editorOnward_(std::move(editorOnward)) {}

const CellStyle& GridDelegate::styleOf(const QModelIndex& index) const {
  return model_->styleOf(index.row() + 1, index.column() + 1);
}

void GridDelegate::drawCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index,
                            const CellStyle& st) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  opt.state &= ~QStyle::State_HasFocus;
  QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();

  if (st.kind == CellKind::Check) {
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    QStyleOptionViewItem box = opt;
    const QSize size(style->pixelMetric(QStyle::PM_IndicatorWidth, &opt, opt.widget),
                     style->pixelMetric(QStyle::PM_IndicatorHeight, &opt, opt.widget));
    box.rect = QStyle::alignedRect(opt.direction, Qt::AlignCenter, size, opt.rect);
    box.state = (box.state & ~(QStyle::State_On | QStyle::State_Off)) | (on ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, p, opt.widget);
  } else if (st.kind == CellKind::Button) {
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
    QStyleOptionButton b;
    b.rect = opt.rect.adjusted(1, 1, -1, -1);
    b.text = st.caption;
    b.state = QStyle::State_Enabled | QStyle::State_Raised;
    b.fontMetrics = opt.fontMetrics;
    b.palette = opt.palette;
    style->drawControl(QStyle::CE_PushButton, &b, p, opt.widget);
  } else {
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, opt.widget);
  }

  const QRect r = option.rect;
  if (st.border.edges != NoEdge) {
    p->save();
    p->setPen(QPen(st.border.colour, 1, st.border.line == BorderLine::Dotted ? Qt::DotLine : Qt::SolidLine));
    if (st.border.edges & LeftEdge) p->drawLine(r.topLeft(), r.bottomLeft());
    if (st.border.edges & TopEdge) p->drawLine(r.topLeft(), r.topRight());
    if (st.border.edges & RightEdge) p->drawLine(r.topRight(), r.bottomRight());
    if (st.border.edges & BottomEdge) p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
  }
}

std::size_t GridDelegate::PaintedHash::operator()(const PaintedKey& k) const {
  std::size_t h = qHash(k.text);
  for (const std::size_t v : {std::size_t(k.style), std::size_t(k.state), std::size_t(k.width), std::size_t(k.height),
                              std::size_t(k.features), std::size_t(k.elide), std::size_t(k.direction),
                              std::size_t(reinterpret_cast<std::uintptr_t>(k.widget))})
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
  return h;
}

const QPixmap& GridDelegate::paintedCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
  const QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  if (option.font != paintedFont_ || option.palette.cacheKey() != paintedPalette_ || style != paintedStyle_ ||
      ratio != paintedRatio_) {
    painted_.clear();
    paintedBytes_ = 0;
    paintedFont_ = option.font;
    paintedPalette_ = option.palette.cacheKey();
    paintedStyle_ = style;
    paintedRatio_ = ratio;
  }
  const int r = index.row() + 1;
  const int c = index.column() + 1;
  PaintedKey key{option.widget,
                 model_->displayText(r, c),
                 model_->styleId(r, c),
                 int(option.state & ~QStyle::State_HasFocus),
                 option.rect.width(),
                 option.rect.height(),
                 int(option.features),
                 int(option.textElideMode),
                 int(option.direction)};
  if (const auto found = painted_.find(key); found != painted_.end()) return found->second;

  // Kept within a few megabytes: a sheet of long texts starts again rather than growing.
  const std::size_t bytes = std::size_t(std::ceil(option.rect.width() * ratio)) * std::size_t(std::ceil(option.rect.height() * ratio)) * 4;
  if (paintedBytes_ + bytes > kPaintedBytes) {
    painted_.clear();
    paintedBytes_ = 0;
  }
  QPixmap pixmap(QSize(int(std::ceil(option.rect.width() * ratio)), int(std::ceil(option.rect.height() * ratio))));
  pixmap.setDevicePixelRatio(ratio);
  // What lies under a cell whose colour lets it through: the view's base.
  pixmap.fill(option.palette.color(QPalette::Base));
  {
    QPainter pp(&pixmap);
    pp.setRenderHints(p->renderHints());
    pp.setFont(p->font());
    QStyleOptionViewItem at = option;
    at.rect.moveTo(0, 0);
    drawCell(&pp, at, index, model_->style(key.style));
  }
  paintedBytes_ += bytes;
  return painted_.emplace(std::move(key), std::move(pixmap)).first->second;
}

void GridDelegate::paint(QPainter* p, const QStyleOptionViewItem& given, const QModelIndex& index) const {
  const CellStyle& st = styleOf(index);
  QStyleOptionViewItem option = given;
  if (const auto* table = qobject_cast<const GridTable*>(given.widget);
      table && index.row() == table->currentIndex().row() && table->activeRowHighlighted())
    option.state |= QStyle::State_Selected;
  if (st.kind == CellKind::Check || st.kind == CellKind::Button || option.rect.isEmpty()) drawCell(p, option, index, st);
  else p->drawPixmap(option.rect.topLeft(), paintedCell(p, option, index));

  const QRect r = option.rect;
  if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget); view && view->currentIndex() == index) {
    p->save();
    p->setPen(QPen(st.back.lightness() < 96 ? QColor(Qt::white) : QColor(0, 0, 160), 2));
    p->drawRect(r.adjusted(1, 1, -1, -1));
    p->restore();
  }
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
  const CellStyle& st = styleOf(index);
  switch (st.kind) {
    case CellKind::Text: {
      auto* e = new CellEditor(parent, editorKey_, editorOnward_);
      e->setFrame(false);
      if (const auto* table = qobject_cast<const GridTable*>(option.widget); table && table->rowsByNumber())
        e->passRightClicks();
      if (st.maxLength > 0) e->setLimit(st.maxLength, st.lengthInBytes ? TextBox::Unit::SjisBytes : TextBox::Unit::Chars);
      e->setAlignment(st.alignment);
      return e;
    }
    case CellKind::Number: {
      auto* e = new QLineEdit(parent);
      e->setFrame(false);
      auto* v = new QDoubleValidator(st.minimum, st.maximum, st.decimals, e);
      v->setNotation(QDoubleValidator::StandardNotation);
      v->setLocale(QLocale::c());
      e->setValidator(v);
      e->setAlignment(st.alignment);
      return e;
    }
    case CellKind::Combo: {
      auto* e = new QComboBox(parent);
      e->addItems(st.items);
      return e;
    }
    default: return nullptr;
  }
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    const int item = index.data(GridModel::ItemRole).toInt();
    if (item >= 0 && item < combo->count()) {
      combo->setCurrentIndex(item);
      return;
    }
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor);
      combo && combo->currentIndex() >= 0 && styleOf(index).kind == CellKind::Combo) {
    // The item itself, so that of two items of one text the one chosen is known.
    model->setData(index, combo->currentIndex(), GridModel::ItemRole);
    return;
  }
  if (auto* line = qobject_cast<QLineEdit*>(editor); line && styleOf(index).kind == CellKind::Number) {
    // A number out of range or half typed is not written; the cell keeps its value.
    if (!line->text().isEmpty() && !line->hasAcceptableInput()) return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

bool GridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                               const QModelIndex& index) {
  const CellStyle& st = styleOf(index);
  if (st.kind != CellKind::Check && st.kind != CellKind::Button)
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  if (event->type() == QEvent::MouseButtonDblClick) return true;
  if (event->type() != QEvent::MouseButtonRelease) return false;
  auto* me = static_cast<QMouseEvent*>(event);
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  // Only a click whose press made this the active cell acts (a refused move does nothing).
  if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint()) ||
      (view && view->currentIndex() != index))
    return false;
  if (st.kind == CellKind::Check) {
    if (!(model->flags(index) & Qt::ItemIsUserCheckable)) return true;
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  } else if (buttonClicked_) {
    buttonClicked_(index.row() + 1, index.column() + 1);
  }
  return true;
}

}  // namespace ui::detail
