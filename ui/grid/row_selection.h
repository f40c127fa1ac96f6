#pragma once
// Row-selection mode for lists of records (a list of marks beside their pictures): the grid's
// cells take no typing, a move of the active cell selects its whole row, and rows picked by
// their headers or cells (one or a run, with the mouse or Shift) stay as picked, whole. The rows selected are
// read as a first and last row.
#include <QObject>

namespace ui {

class Grid;

class RowSelection : public QObject {
  Q_OBJECT
 public:
  // Makes every column's cells read-only text cells (Text, no length limit) and follows the
  // active cell. The grid must outlive it; it is the grid's child.
  explicit RowSelection(Grid& grid);

  // The first and last of the rows selected (the active row alone when no row is); false on an
  // empty grid.
  bool selectedRows(int& first, int& last) const;
  // Selects rows first..last and makes `first` the active row.
  void selectRows(int first, int last);

 signals:
  // The active row changed to `row` (a click, a key, or selectRows); not when the grid takes
  // its first active cell.
  void rowChosen(int row);

 private:
  bool pickedRows(int& first, int& last) const;

  Grid& grid_;
  bool selecting_ = false;
};

}  // namespace ui
