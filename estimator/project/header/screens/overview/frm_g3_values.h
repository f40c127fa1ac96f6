#pragma once
// The per-diameter dialogs of page 3's "設定" buttons: Frm_G3_S0 ("ロス率設定"), Frm_G3_S1
// ("単位重量設定") and Frm_G3_S2 ("フック設定"), one design with the member's table, range and
// decimals. One grid row per material ticked on page 3, one column per diameter of the project's
// set (SS, or SS_International for an international project).
//
// States: open (the values read by material and diameter) -> "行コピー" copies a row's cells onto
// another row of the grid only -> closing (the button, the close box, Escape): the first refused
// cell shows its message, becomes the active cell and keeps the dialog with nothing written; a
// save that fails shows the error and keeps the dialog with its edits; a save that succeeds
// writes every cell in one transaction and closes.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "estimator/project/header/overview_rebar_values.h"
#include "platform/db/connection.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::overview {

class RebarValueDialog : public QDialog {
  Q_OBJECT
 public:
  RebarValueDialog(platform::db::Connection& project, header::RebarValueKind kind, bool international, QWidget* parent = nullptr);

  header::RebarValueForm form() const;
  // The cell the arrow and Enter keys go to from a cell (rows from 2, columns from 3).
  ui::Cell keyMove(ui::Cell from, int key, bool shift) const;
  // "行コピー": one material row's cells onto another's, in the grid only.
  void copyRow();

  ui::Grid* grid = nullptr;  // SS or SS_International
  QLabel* Label1 = nullptr;  // the unit
  QLabel* Label4 = nullptr;  // the heading
  QPushButton* Command1 = nullptr;  // 行コピー
  QPushButton* Com_EXIT = nullptr;  // 閉じる

 protected:
  // Every way of closing checks the cells and saves; a failed save keeps the dialog with its
  // edits, and then Escape and the close box leave without saving.
  void done(int result) override;

 private:
  platform::db::Connection& project_;
  header::RebarValueKind kind_;
  header::RebarValueForm loaded_;
  bool saveFailed_ = false;
};

// The dialog of a "設定" button, modal, through the dialog service by its form name.
void openRebarValues(platform::db::Connection& project, header::RebarValueKind kind, bool international, QWidget* parent);

}  // namespace estimator::project::header::screens::overview
