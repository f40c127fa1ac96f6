#pragma once
// frmFileUnion "伏図加算": the storeys of the other plan (copy from) and of the open plan (copy
// to), the other plan's drawing with one storey shown, and the copy button that adds the lines,
// points and the members of the ticked storeys to the open plan.
#include <QDialog>
#include <functional>
#include <vector>

#include "planeditor/commands/file/union_command.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QWidget;

namespace platform::cad::view {
class DrawingView;
}

namespace planeditor::shell::dialogs {

class frmFileUnion : public QDialog {
 public:
  explicit frmFileUnion(commands::file::UnionSession& session, QWidget* owner = nullptr);

  // Fills both grids and shows the current storey (again after every union).
  void FormInitialize();
  // The storey of the clicked row of vasFloorInf shown.
  void selectRow(int row);
  // The other plan's storey shown: its two layers, its member fills.
  void ShowUnionFloor();
  void FillUnionSpart();
  // Zoom (33/107 in, 34/109 out) and pan (37 to 40) of the view.
  void UnionViewKey(int keyCode);
  // The copy button.
  void copyData();
  // Ticks the storey's box (a locked box stays clear); false when it cannot be ticked.
  bool tick(int floor, bool on);

  QTableWidget* vasFloorInf() const { return vasFloorInf_; }
  QTableWidget* vaStd() const { return vaStd_; }
  QPushButton* cmdCopyData() const { return cmdCopyData_; }
  QPushButton* cmdViewEdit() const { return cmdViewEdit_; }
  QPushButton* cmdCancel() const { return cmdCancel_; }
  QWidget* picStatus() const { return picStatus_; }
  platform::cad::view::DrawingView* CB() const { return cb_; }
  int shownFloor() const { return shownFloor_; }
  // The progress values shown during the last union.
  const std::vector<int>& progressSeen() const { return progressSeen_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SetUnionEnabled(bool on);
  void setUpControl();
  int floorOfRow(int row) const;
  int rowOfFloor(int floor) const;

  commands::file::UnionSession& session_;
  QTableWidget* vasFloorInf_ = nullptr;
  QTableWidget* vaStd_ = nullptr;
  QPushButton* cmdCopyData_ = nullptr;
  QPushButton* cmdViewEdit_ = nullptr;
  QPushButton* cmdCancel_ = nullptr;
  QWidget* top_ = nullptr;
  platform::cad::view::DrawingView* cb_ = nullptr;
  QWidget* picStatus_ = nullptr;
  QLabel* lblStatus_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
  int shownFloor_ = 0;
  bool initialising_ = false;
  std::vector<int> progressSeen_;
};

// Command 8 with its dialogs owned by the window.
void registerPlanUnionDialog(commands::CommandContext& commandContext, QWidget* window);

}  // namespace planeditor::shell::dialogs
