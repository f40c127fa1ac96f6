#pragma once
// Internals of ui::Grid: the table view, the selection model that asks the leave-cell hook,
// and the delegate that paints and edits cells. Callers use ui::Grid.
#include <QFont>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "ui/grid/grid_types.h"
#include "ui/input/text_box.h"

namespace ui {
class Grid;
}

namespace ui::detail {

class GridModel;

// Every change of the current index passes here. A user move asks the grid's leave-cell hook
// and is dropped when the hook says no; while the mouse drags a block the active cell stays
// where the press put it; the program's own moves pass unasked.
class GateSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  GateSelectionModel(Grid* grid, QAbstractItemModel* model);
  void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;

  bool programmatic = false;
  bool dragging = false;
  bool vetoed = false;  // the last user move was refused

 private:
  Grid* grid_;
};

class GridTable : public QTableView {
  Q_OBJECT

 public:
  GridTable(Grid* grid, bool primary, QWidget* parent);
  ~GridTable() override;

  void baseKeyPress(QKeyEvent* e) { QTableView::keyPressEvent(e); }
  bool editWith(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) {
    return edit(index, trigger, event);
  }
  void closeOpenEditor();  // commits and closes the editor of the current cell, if one is open
  // A Shift+click picks the run from `index` (the current cell), as after a click on it.
  void anchorAt(const QModelIndex& index);

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Both skip an editor this view has closed already: Enter in an editor queues the delegate's
  // own commit and close, which arrive after the grid's move has closed it.
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void updateGeometries() override;
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
  // The view's grid lines, but for those the cells leave out (CellBorder::leftGridLine).
  void paintEvent(QPaintEvent* e) override;

 public:
  void scrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint = EnsureVisible) override;
  // The grid is going: geometry and focus changes of its last moments no longer reach it.
  void releaseGrid() { released_ = true; }
  // The active row is drawn highlighted whole: the grid works by rows while the focus is away.
  bool activeRowHighlighted() const;
  bool rowsByNumber() const;

 private:
  Grid* grid_;
  bool primary_;
  bool released_ = false;
  bool pressVetoed_ = false;
  bool editorClosing_ = false;
  bool anchoring_ = false;
  // The editors closed and not yet deleted (a deleted one leaves the set as it goes). A set: a
  // word whose hook moves on from cell to cell closes an editor at each move before any goes.
  QSet<const QWidget*> closedEditors_;
  bool closedAlready(const QWidget* editor) const;
};

// The editor of a text cell (see grid.h): a TextBox that hands each character typed or composed
// into it to the grid's key hook first. A swallowed or handled key goes no further; a character
// the hook changed (upper case) goes in in its place. A word composed, pasted or dropped passes
// the hook character by character as its keys would, the hook's moves included: where the hook
// closes the editor mid-word (it moved on to the next cell), what the word's characters put in so
// far goes into this cell before the view reads it, and the rest goes to `onward` (the grid, which
// gives it to the cell moved to).
class CellEditor : public TextBox {
  Q_OBJECT

 public:
  CellEditor(QWidget* parent, std::function<KeyResult(KeyPress&)> typed, std::function<void(const QString&)> onward);
  // A right click on the open cell is the grid's (its pop-up), not the text's own menu.
  void passRightClicks();
  // The view is about to read the text: what a word passing the hook has taken goes in first.
  void settleWord();
  // The view has closed the editor.
  void noteClosed() { closed_ = true; }

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  void takePasted(const QString& text) override;

 private:
  // A word on its way through the hook: the event it came in, what the hook took of it and not yet
  // put in, and whether some of it went in already (the rest follows the text, replacing nothing).
  struct Word {
    const QInputMethodEvent* event = nullptr;
    QString taken;
    bool begun = false;
  };

  std::function<KeyResult(KeyPress&)> typed_;
  std::function<void(const QString&)> onward_;
  bool passRightClicks_ = false;
  bool closed_ = false;
  Word* word_ = nullptr;
};

// Paints cells by their style (tick boxes and buttons drawn centred, borders, a frame on the
// active cell whether or not the grid has the focus) and gives text, number and combo cells
// their editors. A cell other than a tick box or a button is drawn by the style once for what it
// shows (its style, text, state and size) and kept as a pixmap: a sheet shows few different
// cells, and the style's text layout of every cell made a full repaint of a large sheet (a jump,
// a page) cost tens of milliseconds.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridDelegate(const GridModel* model, std::function<void(int, int)> buttonClicked,
               std::function<KeyResult(KeyPress&)> editorKey, std::function<void(const QString&)> editorOnward,
               QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  const CellStyle& styleOf(const QModelIndex& index) const;
  // Everything but the active cell's frame, at option.rect.
  void drawCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index, const CellStyle& st) const;
  const QPixmap& paintedCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

  struct PaintedKey {
    const QWidget* widget = nullptr;
    QString text;
    std::uint32_t style = 0;
    int state = 0;
    int width = 0;
    int height = 0;
    int features = 0;
    int elide = 0;
    int direction = 0;
    friend bool operator==(const PaintedKey&, const PaintedKey&) = default;
  };
  struct PaintedHash {
    std::size_t operator()(const PaintedKey& k) const;
  };

  const GridModel* model_;
  std::function<void(int, int)> buttonClicked_;
  std::function<KeyResult(KeyPress&)> editorKey_;
  std::function<void(const QString&)> editorOnward_;
  // What the kept pixmaps were drawn with; a change of any drops them.
  mutable std::unordered_map<PaintedKey, QPixmap, PaintedHash> painted_;
  mutable std::size_t paintedBytes_ = 0;
  mutable QFont paintedFont_;
  mutable qint64 paintedPalette_ = 0;
  mutable const QStyle* paintedStyle_ = nullptr;
  mutable qreal paintedRatio_ = 0;
};

}  // namespace ui::detail
