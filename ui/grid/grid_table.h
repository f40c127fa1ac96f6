#pragma once
// Internals of ui::Grid: the table view, the selection model that asks the leave-cell hook,
// and the delegate that paints and edits cells. Callers use ui::Grid.
#include <QItemSelectionModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "ui/grid/grid_types.h"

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

  void baseKeyPress(QKeyEvent* e) { QTableView::keyPressEvent(e); }
  bool editWith(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) {
    return edit(index, trigger, event);
  }
  void closeOpenEditor();  // commits and closes the editor of the current cell, if one is open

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
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void updateGeometries() override;

 public:
  void scrollTo(const QModelIndex& index, QAbstractItemView::ScrollHint hint = EnsureVisible) override;
  // The grid is going: geometry and focus changes of its last moments no longer reach it.
  void releaseGrid() { released_ = true; }

 private:
  Grid* grid_;
  bool primary_;
  bool released_ = false;
  bool pressVetoed_ = false;
  bool editorClosing_ = false;
};

// Paints cells by their style (tick boxes and buttons drawn centred, borders, a frame on the
// active cell whether or not the grid has the focus) and gives text, number and combo cells
// their editors.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  GridDelegate(const GridModel* model, std::function<void(int, int)> buttonClicked, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

 private:
  const CellStyle& styleOf(const QModelIndex& index) const;
  const GridModel* model_;
  std::function<void(int, int)> buttonClicked_;
};

}  // namespace ui::detail
