#pragma once
// Frm_MAIN, the project manager ("ZAV/RC for Windows Ver.8.0"): the folders below the server's
// DATA folder as a tree on the left, the projects of the selected folder on the right with the
// remarks of the selected project below them; menus, tool buttons, pop-up menus and keys for the
// project and folder commands. While a project is open this window does not exist: opening a
// project unloads it, and closing the project loads it again.
//
// States:
//   created --load()--> loaded (Main_Unload_F "255": closing it ends the program)
//   loaded --a project opens--> Main_Unload_F "0", unloaded (the program goes on with the frame)
//   loaded --close box or "ZAV RCの終了(&X)"--> unloaded: the layout stored, the remarks left,
//     the user logged out; the program ends
// The remarks cell: idle --double-click, project free--> editing (the project reserved under
// 109) --the focus leaves the remarks--> saved, reservation reset, idle.
#include <QMainWindow>
#include <QString>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "estimator/project/manager/operation_rights.h"
#include "estimator/project/operations/ifc_import.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_list.h"
#include "estimator/project/manager/screens/manager_host.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "platform/db/connection.h"
#include "ui/frame/action_registry.h"

class QFrame;
class QLineEdit;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {
class Grid;
}

namespace estimator::project::manager::screens {

class Frm_MAIN : public QMainWindow {
  Q_OBJECT
 public:
  explicit Frm_MAIN(ManagerHost& host, QWidget* parent = nullptr);
  ~Frm_MAIN() override;

  // Form_Load. False when the window's connection to ＲＣ基本情報 could not be opened (shown).
  bool load();

  // --- used by other parts of the program ---------------------------------------------------
  void BukkenListRead();
  // 0 when a row was selected, 1 when none matched.
  int BukkenListRowSelect(int mode, const QString& text, int startRow);
  void BukkenColorRead();
  // The login user's rights, read at load: the controls a denied right forbids are disabled.
  void KengenRead();
  const manager::OperationRights& rights() const { return rights_; }
  void Biko_Dsp(int row);
  // The selected project's name (trailing blanks removed); "" after "物件を選択して下さい". Makes
  // the selected folder CurrentFolder.
  QString BukkenSelName();
  void FolderTreeRead(int index);
  void AppSetRecent();
  // After the main frame closed a project: its row selected, its remarks shown, the list focused.
  void selectProject(const QString& name);

  // --- commands ------------------------------------------------------------------------------
  void mnu_OPEN_Click();
  void mnu_FileRecent_Click(int index);
  void mnu_NEW_Click();
  void mnu_bc_Click();  // copy (Frm_Copy)
  void mnu_bm_Click();  // rename (Frm_Copy)
  void mnu_bd_Click();  // delete (Frm_DELETE)
  void mnu_bt_Click();  // restore from the trash (name_master_list)
  void mnu_bd2_Click();  // bulk delete (Frm_DELETE2)
  void mnu_ba_Click();   // repair
  void systemLogins();   // options item 5 (Frm_SysLogin)
  void clearProjectLocks();  // options item 4
  // The IFC import: the converter turns a model into its exchange file, the new-project dialog
  // (its IFC mode) makes the project, and the converter fills it (InputIfcData).
  void mnu_InputIfc_Click();
  // "新規作成(OCR入力)(&R)...": the OCR text file, then the new-project dialog in the OCR mode; the
  // made project is filled from the file before it opens.
  void mnu_NEW_OCR_Click();
  bool InputIfcData(const std::string& projectDbName);
  void repairMasters();      // mnu_MST_A
  void dataInformation();  // options item 6 (Frm_DateUpdate)
  void mnu_bc_2_2_Click();  // bulk marking for a move (Frm_MoveSelect)
  void mnu_bi_Click();  // delete from the trash (dlgTrashDelete)
  void mnu_bc_2_Click();  // marks the selected project for a move
  void mnu_bc_3_Click();  // moves the marked projects into the selected folder
  // The marks of a move (parallel lists); the move entries follow their presence.
  void setMoveFiles(const std::vector<std::string>& folders, const std::vector<std::string>& names);
  const std::vector<std::string>& moveNames() const { return moveNames_; }
  void mnuFolderAdd_Click();
  void mnuFolderDelete_Click();
  // "名前の変更" of the tree: BeforeLabelEdit, then the node's label is edited in place.
  void startFolderRename();
  // AfterLabelEdit with the text the user typed; false when refused (the node keeps its text).
  bool folderLabelEdited(const QString& newText);
  void seekCommand();
  void colourCommand();
  void exitCommand();
  void headerClick(int col);
  // Double-click on the remarks: the edit starts when the project is free.
  void remarksDoubleClick();
  // The focus left the remarks: saved when an edit ran, reservation reset.
  void leaveRemarks();

  // --- state ---------------------------------------------------------------------------------
  QString Main_Unload_F;
  int selectedNode() const { return selected_; }
  const FolderTree& tree() const { return tree_; }
  bool renamingFolder() const { return renaming_; }  // a folder's name is being edited in the tree
  const SortState& sortState() const { return sort_; }
  const std::vector<ProjectListRow>& listRows() const { return rows_; }
  bool remarksEditing() const { return remarksEditing_; }
  ui::ActionRegistry& actions() { return actions_; }
  // The window's commands by name (see manager_menus.h); a command nothing stands behind yet
  // does nothing and its controls are not offered.
  bool hasCommand(const QString& command) const;
  void runCommand(const QString& command);
  int splitterLeft() const;
  void setSplitterLeft(int pixels);  // as a drag that ends there (no bounds)
  // The drag of the splitter bar by dx pixels, within its bounds.
  void dragSplitter(int dx);

  // --- controls, named as the window names them -----------------------------------------------
  QToolBar* Toolbar1 = nullptr;
  QWidget* Pic1 = nullptr;
  QLineEdit* imText1 = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QFrame* PicSep = nullptr;
  QWidget* Pic2 = nullptr;
  QLineEdit* imText2 = nullptr;
  ui::Grid* vaSpread1 = nullptr;
  ui::Grid* vaSpread2 = nullptr;
  QMenu* mnu_RClick = nullptr;
  QMenu* mnupopupTree = nullptr;

 signals:
  // Form_Unload has run (either way); the host decides what comes next.
  void unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Settles the placings killed half-way in the current folder, saying which were taken back.
  void settleKilledPlacings();
  void buildMenus();
  void buildPanes();
  void layoutPanes();
  void renderList();
  void selectNode(int index);
  void treeNodeClicked(int index);
  void applyLayoutSettings();
  void storeLayoutSettings();
  void openProject(const QString& name, bool fromRecent);
  void showFolderOutcome(const FolderOutcome& out);
  QString activeName() const;
  platform::db::Connection& conn();
  std::filesystem::path layoutFile() const;
  void loginUserSettings();
  void screenChoiceMaster();  // "拾い入力画面選択(&H)..."
  void copyOrRename(bool rename);
  QString folderText(const std::string& folder) const;  // ServerRoot + folder, as shown
  void dataListCheck();  // options item 2
  void aboutBox();       // options item 8
  // The plan data sets: the registered chooser (its mode), copy or rename through Frm_Copy, delete.
  QString chooseDataSet(int mode);
  // "計算条件設定初期値(&E)...", its 基準設定 the registered build-out standards of the master.
  void conditionDefaults();
  void planCopyRename(bool rename);
  void mnu_HD_Click();
  operations::OperationServices operationServices();
  void newProjectDialog(new_project::Mode mode);
  // Starts the converter and waits for it with this window disabled; its exit code, -1 when it
  // could not be started or crashed.
  int runConverter(const operations::ConverterCall& call);

  ManagerHost& host_;
  std::unique_ptr<platform::db::Connection> conn_;
  ui::ActionRegistry actions_;
  std::map<QString, std::function<void()>> commands_;
  FolderTree tree_;
  int selected_ = kDataNode;
  std::vector<ProjectListRow> rows_;
  SortState sort_;
  bool remarksEditing_ = false;
  bool rebuildingTree_ = false;
  bool dragging_ = false;
  int dragStartX_ = 0;
  int splitterLeft_ = 220;
  std::vector<std::string> moveNames_, moveFolders_;  // the projects marked for a move
  std::vector<QTreeWidgetItem*> items_;                // items_[i] is tree node i + 1
  std::array<std::optional<std::string>, 4> recent_;   // the captions of the recent-file items
  std::unique_ptr<new_project::screens::NewProjectDialogContext> newProjectContext_;
  std::filesystem::path ocrFile_;  // the OCR text of the new project being made in the OCR mode  // of the open new-project dialog
  bool renaming_ = false;
  manager::OperationRights rights_;
  bool unloadedOnce_ = false;
};

}  // namespace estimator::project::manager::screens
