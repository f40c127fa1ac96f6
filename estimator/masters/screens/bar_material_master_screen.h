#pragma once
// "ＲＣ鉄筋径別基準材種設定マスターメンテナンス" (Frm_KZ_MS) and its international twin
// (Frm_KZ_MS_IN): the standard bar material of every concrete strength (a row) and diameter (a
// column) of the standard-values master, each cell the material's name on its colour. A row's
// button opens the bulk dialog, a double-click on a cell the single one, "行コピー" the row copy;
// each writes the master at once (one transaction) and the grid changes only after it did. The
// screen holds nothing unsaved; closing releases its number. Shown without modality.
#include <QPushButton>
#include <optional>

#include "estimator/project/header/overview_page5.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class BarMaterialMasterScreen : public ui::Screen {
  Q_OBJECT
 public:
  BarMaterialMasterScreen(bool international, standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~BarMaterialMasterScreen() override;

  ui::Grid* vaSpread2 = nullptr;  // the heading line
  ui::Grid* vaSpread1 = nullptr;  // vaSpread1(0): the names
  ui::Grid* codes = nullptr;      // vaSpread1(1): the codes behind them, never shown
  QPushButton* Command1 = nullptr;  // 行コピー (Cmd_CopyRow)
  QPushButton* Com_Close = nullptr;  // 閉じる (cmd_Close)

  const project::header::BarMaterialMatrix& matrix() const { return matrix_; }
  void bulkRow(int row);
  void singleCell(int row, int col);
  void copyRow();

 protected:
  bool onLoad() override;
  void onUnload() override;

 private:
  void showCell(int row, int col, bool cursor = false);
  project::header::BarMaterialTable table();

  bool international_;
  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
  project::header::BarMaterialMatrix matrix_;
};

}  // namespace estimator::masters::screens
