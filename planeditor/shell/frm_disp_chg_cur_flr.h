#pragma once
// frmDispChgCurFlr "階切替": the storeys of the plan with their heights and whether members are
// placed on them; switches the current storey and deletes the members of chosen storeys. It is
// modeless and tells its command what happened through notices.
#include <QDialog>
#include <vector>

#include "planeditor/commands/floor_commands.h"

class QCheckBox;
class QPushButton;
namespace ui {
class Grid;
}

namespace planeditor::shell {

class frmmain;

class frmDispChgCurFlr : public QDialog {
  Q_OBJECT
 public:
  enum Column { kName = 1, kHeight = 2, kPlaced = 3, kCopySource = 4, kCopyTarget = 5, kDelete = 6 };

  explicit frmDispChgCurFlr(frmmain& window);

  ui::Grid* grid() const { return grid_; }
  // The list is built again each time the dialog becomes active.
  void buildList();
  int selectedFloor() const { return selected_; }
  bool floorChanged() const { return floorChanged_; }
  bool saveOnSwitch() const;
  int copySourceRow() const { return copySource_; }
  const std::vector<int>& copyTargetRows() const { return copyTargets_; }

  // The grid's cells as a click leaves them.
  void clickCell(int row, int col);
  void doubleClickCell(int row, int col);
  // The buttons.
  void switchFloor();
  void deleteMembers();
  void cancel();
  // "ｺﾋﾟｰ実行": with a source and targets ticked, the mark layers are cleaned and the command
  // told to copy.
  void copyMembers();
  bool columnsOnly() const;
  // The copy source and target storeys of the ticked rows (source -1 when none).
  int copySourceFloor() const { return floorOfRow(copySource_); }
  std::vector<int> copyTargetFloors() const;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void checkClicked(int row, int col);
  int floorOfRow(int row) const;

  frmmain& window_;
  ui::Grid* grid_ = nullptr;
  QCheckBox* chkFileSave_ = nullptr;
  QCheckBox* chkPlrOnly_ = nullptr;
  QPushButton* cmdCopy_ = nullptr;
  std::vector<commands::FloorRow> rows_;
  int selected_ = 0;
  bool floorChanged_ = false;
  bool busy_ = false;
  bool listBuilt_ = false;
  int copySource_ = 0;
  std::vector<int> copyTargets_;
};

}  // namespace planeditor::shell
