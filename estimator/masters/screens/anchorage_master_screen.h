#pragma once
// "定着マスタメンテ" (Frm_TY_MS): the anchorage master one standard at a time, as the project's
// anchorage grid (a block of nine rows a concrete strength, a column a bar material, all 35 in
// sight). The screen writes nothing itself: a double-click or F1 on a cell opens the project's
// cell dialog on the master's row, "行コピー" and "列コピー" the master copies, "基準コピー" the
// standards copy (Frm_Kijyun_Copy4); each writes at once, in one transaction.
//
// Loading first adds the rows the table lacks; a failure there or in reading shows its text and
// the screen does not open. After a standards copy the grid is read again.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <optional>

#include "estimator/standards/master_standards.h"
#include "estimator/standards/screens/master_menu.h"
#include "ui/frame/screen.h"
#include "ui/grid/grid.h"

namespace estimator::masters::screens {

class AnchorageMasterScreen : public ui::Screen {
  Q_OBJECT
 public:
  AnchorageMasterScreen(standards::screens::MasterConnections masters, QWidget* parent = nullptr);
  ~AnchorageMasterScreen() override;

  ui::Grid* vaSpread1 = nullptr;
  QComboBox* Combo1 = nullptr;
  QPushButton* Command1 = nullptr;  // 行コピー
  QPushButton* Command2 = nullptr;  // 列コピー
  QPushButton* Command3 = nullptr;  // 基準コピー
  QPushButton* Com_Close = nullptr;

  int standard() const { return Combo1->currentIndex(); }
  void openCell(int row, int col);
  void copyStandard();

 protected:
  bool onLoad() override;
  void onUnload() override;

 private:
  // The standard's rows into the grid; false (shown) when they cannot be read.
  bool fill(int standard);

  standards::screens::MasterConnections masters_;
  std::optional<platform::db::Connection> master_;
  std::vector<standards::MasterStandard> standards_;
};

// "基準コピー" (Frm_Kijyun_Copy4): the source is the standard shown; a destination, at least one
// of the two parts, and a confirmation before the copy. Stays open after a copy.
class Frm_Kijyun_Copy4 : public QDialog {
  Q_OBJECT
 public:
  Frm_Kijyun_Copy4(platform::db::Connection& master, const std::vector<standards::MasterStandard>& standards, int source,
                   QWidget* parent = nullptr);

  QComboBox* source = nullptr;       // Cmb_C_No(0), fixed
  QComboBox* destination = nullptr;  // Cmb_C_No(1)
  QCheckBox* Check1 = nullptr;       // Ｓ1～Ｓ4をコピーする
  QCheckBox* Check2 = nullptr;       // L1h～Lbをコピーする
  QPushButton* Command1 = nullptr;   // 実行
  QPushButton* Command2 = nullptr;   // 中止
  // "実行": true when the copy was made.
  bool run();
  bool copied() const { return copied_; }

 private:
  platform::db::Connection& master_;
  bool copied_ = false;
};

}  // namespace estimator::masters::screens
