#pragma once
// Hand take-off sheets of another project: the project list frmDoc2 "ﾄﾞｯｷﾝｸﾞ物件一覧" and the sheet
// list Frm_Dokkingu2, reached from the hand take-off main screen's "ﾄﾞｯｷﾝｸﾞ"; both modal. The
// user is marked as docking while they are open. Sheet docking neither takes nor clears lock 39.
#include <QDialog>
#include <functional>
#include <string>

#include "estimator/earthwork/docking/sheet_docking.h"
#include "estimator/project/frame_context.h"
#include "estimator/project/screens/screen_context.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class Grid;
}

namespace estimator::earthwork::docking::screens {

class frmDoc2 : public QDialog {
  Q_OBJECT
 public:
  frmDoc2(project::screens::ScreenContext& ctx, project::FrameContext& fc, QWidget* parent = nullptr);
  void Display();
  void load();
  void sortProjects();
  void ok();

  // The chosen database once the user is marked ("" before).
  std::string handedOver;

  ui::Grid* vaSpread1;
  QLineEdit* txtName;
  QPushButton *cmdOk, *cmdCancel;

 private:
  project::screens::ScreenContext& ctx_;
  project::FrameContext& fc_;
  int sortState_ = 1;
};

class Frm_Dokkingu2 : public QDialog {
  Q_OBJECT
 public:
  Frm_Dokkingu2(project::screens::ScreenContext& ctx, platform::db::Connection& other, const std::string& otherDb,
                QWidget* parent = nullptr);
  void Display();
  void DataRead();
  void sortBy(int option);
  void ok();

  ui::Grid* ss;
  QRadioButton* Option1[3];
  QPushButton *Command1, *Command2;

 private:
  project::screens::ScreenContext& ctx_;
  platform::db::Connection& other_;
};

// Registers the hand take-off main screen's "ﾄﾞｯｷﾝｸﾞ".
void registerScreens(std::function<project::FrameContext*()> context);

}  // namespace estimator::earthwork::docking::screens
