#pragma once
// The pop-ups the take-off sheets share: the table string input Inp_HyoStr ("表文字列入力", F6)
// and the row list Frm_H10_Sub ("一覧移動", F1 and the button). Both are modal and shown through
// the dialog service, so tests answer them by name: "Inp_HyoStr" with the string typed (empty:
// cancelled), "Frm_H10_Sub" with the row chosen (0: none).
#include <QDialog>
#include <QString>
#include <vector>

#include "estimator/takeoff/row_list.h"

class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
class RowSelection;
}  // namespace ui

namespace estimator::takeoff::screens {

// Writes the string into consecutive cells of the grid's active row from the active cell: a
// locked cell keeps its text and the character meant for it is dropped; characters past the
// last column are dropped. The active cell stays.
void writeTableString(ui::Grid& grid, const QString& text);

class Inp_HyoStr : public QDialog {
  Q_OBJECT
 public:
  explicit Inp_HyoStr(QWidget* parent = nullptr);
  QString text() const;
  QLineEdit* imTextInpHyoStr = nullptr;
};

// The string the user typed into Inp_HyoStr; empty when cancelled.
QString askTableString(QWidget* parent);

// The row list of a caller's sheet: one line for each listed row, never fewer than 15 lines;
// the caller's active row's line selected when it is listed.
class Frm_H10_Sub : public QDialog {
  Q_OBJECT
 public:
  Frm_H10_Sub(const QString& callerForm, const ui::Grid& caller, QWidget* parent = nullptr);

  const RowListLayout& layout() const { return layout_; }
  const std::vector<RowListLine>& lines() const { return lines_; }
  // "移動" on the list's active line: its caller row, or 0 (a blank line: the list stays open).
  int choose();
  int chosenRow() const { return chosen_; }

  ui::Grid* SS = nullptr;  // the list
  QPushButton* MoveButton = nullptr;
  QPushButton* CancelButton = nullptr;

 private:
  const RowListLayout& layout_;
  std::vector<RowListLine> lines_;
  ui::RowSelection* selection_ = nullptr;
  int chosen_ = 0;
};

// Shows the row list of the caller; the row the user chose, 0 when cancelled.
int askRowListRow(const QString& callerForm, const ui::Grid& caller, QWidget* parent);
// Row `row` at the top of the caller's view and its cell 3 active.
void goToRow(ui::Grid& grid, int row);

}  // namespace estimator::takeoff::screens
