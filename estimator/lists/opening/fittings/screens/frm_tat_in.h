#pragma once
// frmTatIn "建具取込": the fittings of a project of the finishing-estimate product into the
// opening list. Version and server, 接続 (the server's data folder), the folder tree, the
// projects of a folder; OK confirms, records the processing number for the user and copies the
// fittings (one transaction). The dialog closes after OK whatever the outcome.
#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "estimator/lists/opening/fittings/fittings_import.h"
#include "estimator/project/frame_context.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/screen_openers.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::lists::opening::fittings::screens {

inline constexpr int kFittingsLock = 40;
inline constexpr int kFittingsProcessing = 5;

class frmTatIn : public QDialog {
  Q_OBJECT
 public:
  frmTatIn(project::screens::ScreenContext& ctx, platform::config::UserSettings& settings, project::ServerDirectory servers,
           QWidget* parent = nullptr);

  // The versions that have servers, newest first, the first chosen; then modal.
  void Display();
  void load();
  void chooseVersion(int index);
  void chooseServer(int index);
  // 接続.
  void connectServer();
  void chooseFolder(int index);
  // A click on a heading of the project grid.
  void sortProjects(int column);
  // OK.
  void ok();
  // What OK records before it copies (the processing number); set by the opener.
  std::function<void()> beforeImport;

  QComboBox *cmbVersion, *cmbSrv, *imcBukenDir;
  QLineEdit *txtPassword, *txtBukenName;
  QLabel *lblDataPath;
  ui::Grid* spdBuken;
  QPushButton *cmdConnect, *cmdOk, *cmdCancel;

 private:
  void clearProjects();
  void showProjects(const std::vector<VedoProject>& projects);

  project::screens::ScreenContext& ctx_;
  platform::config::UserSettings& settings_;
  project::ServerDirectory servers_;
  std::vector<int> versions_;  // index into vedoVersions() of each cmbVersion item
  std::vector<VedoFolder> folders_;
  bool ascending_[2] = {true, true};
};

// Registers "mnu_TateguGot": lock 40 by the job's check and take, the dialog, the processing
// number while it copies; the lock and the number given back when it closes.
void registerScreens(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context);

}  // namespace estimator::lists::opening::fittings::screens
