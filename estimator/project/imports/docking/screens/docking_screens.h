#pragma once
// Docking another project into the open one: the picker frmDoc "ＲＣﾄﾞｯｷﾝｸﾞ" (server, data
// folder, project; OK checks the other project and marks the user as docking on both servers)
// and the merge screen Frm_Dokkingu (the 37 items; ＯＫ copies them). The frame's
// "RCﾄﾞｯｷﾝｸﾞ(&D)..." takes lock 39 by the job's check and take and gives it and the marks
// back when the screens close, whichever way they close. Both are modal over the frame, which
// takes no input while they are open.
#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/frame_context.h"
#include "estimator/project/imports/docking/docking_picker.h"
#include "estimator/project/imports/docking/project_docking.h"
#include "estimator/project/screens/screen_context.h"
#include "estimator/project/screens/screen_openers.h"
#include "ui/grid/grid_types.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
}

namespace estimator::project::imports::docking::screens {

// A server other than the login server, reached the way the login reaches its own: its root
// and catalogue (or its server-engine catalogue).
struct OtherServer {
  ConnectionState state;
  std::unique_ptr<platform::db::Catalogue> catalogue;
  bool isLogin = false;
  // The other database of the server, through its catalogue.
  platform::db::Connection openDatabase(const std::string& dbName) const;
};

// What the picker hands to the merge screen.
struct DockHandOver {
  std::string otherDb;
  std::string server;
  std::unique_ptr<OtherServer> link;
  std::unique_ptr<platform::db::Connection> otherBasic;  // null: the login server's
  std::unique_ptr<platform::db::Connection> loginBasic;
};

class frmDoc : public QDialog {
  Q_OBJECT
 public:
  frmDoc(project::screens::ScreenContext& ctx, FrameContext& fc, QWidget* parent = nullptr);
  ~frmDoc() override;

  // Fills the servers and the first server's folders and projects, then modal.
  void Display();
  void load();
  // The server check of a server name and its folders (Set_Combo, Set_ImCombo).
  void chooseServer(const QString& server);
  void chooseFolder(int index);
  void sortProjects(int column);
  void ok();

  // Set by OK once the other project has been checked and the marks taken.
  std::unique_ptr<DockHandOver> handedOver;

  QComboBox *cmbSrv, *ImCombo;
  QLineEdit *txtDataFullPath, *txtName;
  ui::Grid* vaSpread1;
  QPushButton *cmdOk, *cmdCancel;

 private:
  void clearFolders();
  project::screens::ScreenContext& ctx_;
  FrameContext& fc_;
  std::unique_ptr<OtherServer> link_;
  std::vector<RegisterRow> register_;
  std::vector<DockFolder> folders_;
  bool firstFill_ = true;
  int sortState_[2] = {1, 2};
  std::string checkedServer_;    // the server the lists are of ("" when none answered)
  bool registerUnread_ = false;  // its register could not be read
};

class Frm_Dokkingu : public QDialog {
  Q_OBJECT
 public:
  Frm_Dokkingu(project::screens::ScreenContext& ctx, platform::db::Connection& other, const std::string& otherDb,
               QWidget* parent = nullptr);

  void Display() { exec(); }
  void selectAll(bool on);
  // ＯＫ: the ticked items; closes the screen when the run has ended.
  void ok();

  std::map<int, QCheckBox*> Check1;  // by box number, 3..39
  QCheckBox* Check2;
  QPushButton *Command1, *Command2, *Command3, *Command4;

 private:
  project::screens::ScreenContext& ctx_;
  platform::db::Connection& other_;
};

// The locked text cells of the lists.
ui::CellStyle listText();
// A screen's caption and the other project: "caption <name>", the name without its "Q80_".
QString dockTitle(const char* caption, const std::string& dbName);
// Sorts the rows with data by a column (1-based) of the first `columns`, descending or not, the
// first column ascending as the second key.
void sortListRows(ui::Grid& grid, int columns, int column, bool descending);

// Registers "mnu_Dokkingu".
void registerScreens(project::screens::OpenerRegistry& openers, std::function<FrameContext*()> context);

}  // namespace estimator::project::imports::docking::screens
