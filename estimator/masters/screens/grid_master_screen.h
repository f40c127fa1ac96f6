#pragma once
// The grid master screens: the loss rates (Frm_LP_MS2, Frm_LP_MS2_IN), unit weights (Frm_TJ_MS2,
// Frm_TJ_MS2_IN) and hooks (Frm_FK_MS2, Frm_FK_MS2_IN). One grid SS of 35 materials (rows 2-36)
// by the master's diameters (columns 4 on), the code and names in columns 1-3; a standard or
// country chooser where the master has slices. Switching the slice keeps the edits of the one
// shown before; "行コピー" copies one material row onto another within the slice shown.
//
// States: loading (a failed load shows its text and the screen does not open) -> open -> closing:
// every slice saved in one transaction; a failed save shows the error and the screen closes
// (modal over the program, it would otherwise leave no way out), the master as it was and its
// processing number given back. The screen holds its master connection from its load until it
// goes.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "estimator/masters/grid_masters.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/edit_screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class GridMasterScreen : public ui::EditScreen {
  Q_OBJECT
 public:
  GridMasterScreen(const GridMasterDef& def, standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~GridMasterScreen() override;

  ui::Grid* SS = nullptr;
  QComboBox* Combo1 = nullptr;  // 計算基準 / 国名 (cbo_Country); none for the loss rates
  QPushButton* Command1 = nullptr;  // 行コピー (cmd_CopyRow on the international screens)
  QPushButton* Com_EXIT = nullptr;  // 閉じる (cmd_Close)
  QLabel* Title = nullptr;

  const GridMasterValues& values() const { return values_; }
  bool holdsMaster() const { return master_.has_value(); }
  // "行コピー": the copy dialog over this screen.
  void copyRow();

 protected:
  bool onLoad() override;
  bool holdsEdits() const override { return master_.has_value(); }
  bool checkEdits() override { return keepShown(); }
  void writeEdits() override;
  QString writeFailureTitle(const std::exception& e) const override;
  QString writeFailureText(const std::exception& e) const override;
  // Modal over the program: a failed save is shown and the screen closes, the master as it was.
  bool keepsTheScreenAfterAFailedWrite() const override { return false; }
  void onUnload() override;
  void onActivate() override;

 private:
  // The grid into the slice shown; false (the cell named) when a cell does not read as a number.
  bool keepShown();
  void show(int slice);
  void moveAfter(ui::Cell from, int step);

  const GridMasterDef& def_;
  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
  GridMasterValues values_;
  int shown_ = -1;
};

}  // namespace estimator::masters::screens
