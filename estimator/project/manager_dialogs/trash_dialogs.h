#pragma once
// The trash dialogs of the project manager: name_master_list ("復元物件選択"), which restores
// the chosen project into the current folder, and dlgTrashDelete ("削除物件選択"), which deletes
// the ticked projects from the trash for good.
#include <QDialog>

#include "estimator/project/manager_dialogs/tick_list.h"
#include "estimator/project/operations/trash_restore.h"

class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::project::manager_dialogs {

class name_master_list : public QDialog {
  Q_OBJECT
 public:
  name_master_list(operations::TrashRestore& op, const ConnectionState& state, QWidget* parent = nullptr);

  // "選択": restores the project of the active row; closes when it was restored.
  void choose();
  void Mst_Read_Proc();

  ui::Grid* vaSpread1 = nullptr;
  QPushButton* cmdSelect = nullptr;
  QPushButton* cmdCancel = nullptr;

 private:
  operations::TrashRestore& op_;
  const ConnectionState& state_;
};

class dlgTrashDelete : public QDialog {
  Q_OBJECT
 public:
  dlgTrashDelete(operations::OperationServices services, QWidget* parent = nullptr);

  void Mst_Read_Proc();
  void cmdDelete_Click();
  void tickAll(bool on);

  ui::Grid* vaSpread1 = nullptr;
  QPushButton* cmdDelete = nullptr;
  QPushButton* cmdCalcel = nullptr;
  QPushButton* cmdAllSelect = nullptr;
  QPushButton* cmdAllChkCalcel = nullptr;

 private:
  operations::OperationServices s_;
  TickList list_;
  // The rows as the list read them: the delete takes the copy each one listed.
  std::vector<operations::TrashEntry> rows_;
};

}  // namespace estimator::project::manager_dialogs
