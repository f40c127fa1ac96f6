/*
 * Runs the project manager window: a folder tree, the list of projects in the selected folder and
 * a remarks cell below it. Menu items, tool buttons and keys go through runCommand, which checks
 * rights and server limits before the function in commands_ runs. selected_ names the folder;
 * BukkenListRead turns it into CurrentFolder and rows_, on which the project commands work. conn()
 * lends out one database connection, opened on demand and dropped on close. Main_Unload_F decides
 * whether closing logs the user out ("255") or leaves the login to a project frame that has just
 * opened ("0").
 */
#include "estimator/project/manager/screens/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include "estimator/project/upgrade/runtime_upgrade.h"
#include "estimator/project/manager/manager_menus.h"
#include "estimator/project/manager/manager_settings.h"
#include "estimator/project/project_open.h"
#include "estimator/project/project_register.h"
#include "estimator/project/recent_files.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/project/screens/edit_login_user.h"
#include "estimator/project/header/screens/frm_kihon2.h"
#include "estimator/project/imports/ocr/screens/ocr_rdb_mnt.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/menu_builder.h"
#include "platform/db/error.h"
#include "ui/grid/grid.h"
#include "ui/services/dialog_service.h"
#include "estimator/project/manager/operation_rights.h"
#include "estimator/project/manager_dialogs/frm_copy.h"
#include "estimator/project/manager_dialogs/frm_delete.h"
#include "estimator/project/manager_dialogs/trash_dialogs.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/manager_dialogs/check_lists.h"
#include "estimator/project/manager_dialogs/frm_date_update.h"
#include "estimator/project/manager_dialogs/frm_sys_login.h"
#include "estimator/project/operations/ifc_import.h"
#include "estimator/project/operations/master_repair.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/operations/data_list_check.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/shell/dialogs/dlg_about.h"
#include "estimator/shell/dialogs/dlg_seek.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/manager/screens/frm_h_editselect.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/text/width.h"
#include "ui/services/message_service.h"

namespace estimator::project::manager::screens {

using estimator::shell::window_helpers::qt;

using shell::ui_bridge::messagePrompt;

namespace {

constexpr int kSplitterWidth = 5;
constexpr int kBoxHeight = 24;
constexpr int kRemarksHeight = 64;
// Integer division: 200 / 15 gives 13 pixels.
constexpr int kRemarksGap = 200 / kTwipsPerPixel;  // 200 twips between the list and the remarks

using shell::window_helpers::s8;

// The locked style of both grids. The remarks cell leaves it only while it is being edited, and
// leaveRemarks puts it back.
ui::CellStyle listCell() {
  ui::CellStyle c;
  c.kind = ui::CellKind::Text;
  c.maxLength = 0;
  c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  c.locked = true;
  return c;
}

}  // namespace

Frm_MAIN::Frm_MAIN(ManagerHost& host, QWidget* parent) : QMainWindow(parent), host_(host) {
  setObjectName(QStringLiteral("Frm_MAIN"));
  setWindowTitle(QStringLiteral("ZAV/RC for Windows Ver.8.0"));
  buildPanes();
  buildMenus();
  // Ends a remarks edit when the focus moves to another widget of this window. The cell's editor
  // may be a child of the grid, hence the ancestor tests. Focus going to a dialog or another
  // window does not end the edit, and neither does a change with no old or new widget.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!old || !now || !vaSpread2) return;
    const bool wasIn = old == vaSpread2 || vaSpread2->isAncestorOf(old);
    const bool isIn = now == vaSpread2 || vaSpread2->isAncestorOf(now);
    if (wasIn && !isIn && now->window() == this) leaveRemarks();
  });
  resize(960, 640);
}

Frm_MAIN::~Frm_MAIN() = default;

// Opens the connection on first use and again after closeEvent has dropped it. An open that fails
// throws here, so a caller outside a try block passes the error on to runCommand or to whoever
// called it.
platform::db::Connection& Frm_MAIN::conn() {
  // The list read opens the window's connection again when it was closed.
  if (!conn_) conn_ = std::make_unique<platform::db::Connection>(host_.catalogue().open(kBasicInfo));
  return *conn_;
}

// The layout and the sort order share this file; the dialogs that list projects are given its path
// as well.
std::filesystem::path Frm_MAIN::layoutFile() const { return host_.context().systemFile("ZOVEZIZAZ.ini"); }

// --- building -------------------------------------------------------------------------------------

void Frm_MAIN::buildPanes() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("panes"));
  // Lets eventFilter lay the panes out again when the central widget is resized.
  central->installEventFilter(this);
  setCentralWidget(central);

  Pic1 = new QWidget(central);
  Pic1->setObjectName(QStringLiteral("Pic1"));
  imText1 = new QLineEdit(Pic1);
  imText1->setObjectName(QStringLiteral("imText1"));
  imText1->setReadOnly(true);
  TreeView1 = new QTreeWidget(Pic1);
  TreeView1->setObjectName(QStringLiteral("TreeView1"));
  TreeView1->setHeaderHidden(true);
  TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);
  TreeView1->installEventFilter(this);

  PicSep = new QFrame(central);
  PicSep->setObjectName(QStringLiteral("PicSep"));
  PicSep->setCursor(Qt::SplitHCursor);
  PicSep->setAutoFillBackground(true);
  PicSep->installEventFilter(this);

  Pic2 = new QWidget(central);
  Pic2->setObjectName(QStringLiteral("Pic2"));
  imText2 = new QLineEdit(Pic2);
  imText2->setObjectName(QStringLiteral("imText2"));
  imText2->setReadOnly(true);

  vaSpread1 = new ui::Grid(Pic2);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(4);
  vaSpread1->setDefaultStyle(listCell());
  const char* captions[] = {"管理番号", "工事名称", "更新日付", "編集状況"};
  const double widths[] = {10, 40, 12, 8};
  for (int c = 1; c <= 4; ++c) {
    vaSpread1->setHeaderText(c, QString::fromUtf8(captions[c - 1]));
    vaSpread1->setColumnWidthChars(c, widths[c - 1]);
  }
  vaSpread1->setRowCount(kListMinimumRows);

  vaSpread2 = new ui::Grid(Pic2);
  vaSpread2->setObjectName(QStringLiteral("vaSpread2"));
  vaSpread2->setColumnCount(1);
  vaSpread2->setRowCount(1);
  vaSpread2->setDefaultStyle(listCell());
  vaSpread2->setHeadersVisible(false, false);

  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    // Row 0 is the header row; column 0, the row header's corner, is no sort column.
    if (r == 0 && c >= 1) headerClick(c);
  });
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r >= 1) mnu_OPEN_Click();
  });
  connect(vaSpread1, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (!to.valid()) return;
    // Biko_Dsp leaves the cell alone for a blank row or a project without remarks, so the previous
    // project's text has to be cleared first.
    vaSpread2->setText(1, 1, QString());
    Biko_Dsp(to.row);
  });
  // The pop-up pointer is read when the click comes. It is still unset while the panes are being
  // built, because buildMenus runs after buildPanes.
  connect(vaSpread1, &ui::Grid::rightClicked, this, [this](int, int, QPoint pos) { mnu_RClick->popup(pos); });
  connect(vaSpread2, &ui::Grid::doubleClicked, this, [this](int, int) { remarksDoubleClick(); });
  // Fires for the user's choice and for setCurrentItem alike. The icons follow in both cases, but
  // while the tree is being rebuilt the rest is skipped; otherwise filling the tree would read the
  // list and overwrite the user's stored folder. The node's number in tree_ travels in the item's
  // UserRole.
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    if (before) before->setIcon(0, closed);
    if (now) now->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    if (rebuildingTree_ || !now) return;
    treeNodeClicked(now->data(0, Qt::UserRole).toInt());
  });
  // Qt reports a changed icon or flag here just like a changed text, so renaming_ is what marks a
  // real label edit.
  connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (!renaming_ || !item) return;
    folderLabelEdited(item->text(0));
  });
  // An edit left with Escape, or ended on the same name, changes no item: the rename ends with
  // its editor, so a later change of another item (its icon, a rebuilt tree) renames nothing.
  connect(TreeView1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this](QWidget*) {
    // When the name was changed, folderLabelEdited has already cleared the flag and there is
    // nothing left to do.
    if (!renaming_) return;
    renaming_ = false;
    if (tree_.valid(selected_)) {
      QTreeWidgetItem* it = items_[selected_ - 1];
      // Taking the edit flag away would itself raise itemChanged, so the tree's signals are held
      // back meanwhile.
      const QSignalBlocker block(TreeView1);
      it->setFlags(it->flags() & ~Qt::ItemIsEditable);
    }
  });
  connect(TreeView1, &QTreeWidget::customContextMenuRequested, this,
          [this](QPoint at) { mnupopupTree->popup(TreeView1->viewport()->mapToGlobal(at)); });
}

void Frm_MAIN::buildMenus() {
  // Maps control names to what they run. It must be complete before the menus and the tool bar are
  // built below, because hasCommand decides there whether an entry is enabled. Several names share
  // one function, such as "mnu_bc" and the tool button "Copy"; rightOfCommand looks at the name,
  // so each alias needs its own entry there.
  commands_ = {
      {QStringLiteral("mnu_NEW"), [this] { mnu_NEW_Click(); }},
      {QStringLiteral("mnu_NEW_OCR"), [this] { mnu_NEW_OCR_Click(); }},
      {QStringLiteral("mnu_OPEN"), [this] { mnu_OPEN_Click(); }},
      {QStringLiteral("mnu_END"), [this] { exitCommand(); }},
      {QStringLiteral("mnuFolderAdd"), [this] { mnuFolderAdd_Click(); }},
      {QStringLiteral("mnuFolderDelete"), [this] { mnuFolderDelete_Click(); }},
      {QStringLiteral("mnu_Seek"), [this] { seekCommand(); }},
      {QStringLiteral("mnu_bc"), [this] { mnu_bc_Click(); }},
      {QStringLiteral("mnu_bm"), [this] { mnu_bm_Click(); }},
      {QStringLiteral("mnu_bd"), [this] { mnu_bd_Click(); }},
      {QStringLiteral("Copy"), [this] { mnu_bc_Click(); }},
      {QStringLiteral("Rename"), [this] { mnu_bm_Click(); }},
      {QStringLiteral("Delete"), [this] { mnu_bd_Click(); }},
      {QStringLiteral("mnu_OptionE(0)"), [this] { conditionDefaults(); }},
      {QStringLiteral("mnu_OptionE(2)"), [this] { dataListCheck(); }},
      {QStringLiteral("mnu_bt"), [this] { mnu_bt_Click(); }},
      {QStringLiteral("mnu_ba"), [this] { mnu_ba_Click(); }},
      {QStringLiteral("mnu_OptionE(5)"), [this] { systemLogins(); }},
      {QStringLiteral("mnu_OptionE(6)"), [this] { dataInformation(); }},
      {QStringLiteral("Number"), [this] { dataInformation(); }},
      {QStringLiteral("mnu_bd2"), [this] { mnu_bd2_Click(); }},
      {QStringLiteral("mnu_bc_2_2"), [this] { mnu_bc_2_2_Click(); }},
      {QStringLiteral("mnu_bi"), [this] { mnu_bi_Click(); }},
      {QStringLiteral("mnu_HC"), [this] { planCopyRename(false); }},
      {QStringLiteral("mnu_HM"), [this] { planCopyRename(true); }},
      {QStringLiteral("mnu_HD"), [this] { mnu_HD_Click(); }},
      {QStringLiteral("mnu_OptionE(8)"), [this] { aboutBox(); }},
      {QStringLiteral("mnu_bc_2"), [this] { mnu_bc_2_Click(); }},
      {QStringLiteral("MoveSelect"), [this] { mnu_bc_2_Click(); }},
      {QStringLiteral("mnu_bc_3"), [this] { mnu_bc_3_Click(); }},
      {QStringLiteral("Move"), [this] { mnu_bc_3_Click(); }},
      {QStringLiteral("mnupopTMove"), [this] { mnu_bc_3_Click(); }},
      {QStringLiteral("mnu_Color"), [this] { colourCommand(); }},
      {QStringLiteral("mnu_OptionE(3)"), [this] { loginUserSettings(); }},
      {QStringLiteral("mnu_OptionE(1)"), [this] { screenChoiceMaster(); }},
      {QStringLiteral("mnupopT(1)"), [this] { startFolderRename(); }},
      {QStringLiteral("keyF5"), [this] { BukkenListRead(); }},
      {QStringLiteral("mnu_OptionE(4)"), [this] { clearProjectLocks(); }},
      {QStringLiteral("mnu_MST_A"), [this] { repairMasters(); }},
      {QStringLiteral("mnu_InputIfc"), [this] { mnu_InputIfc_Click(); }},
  };
  for (int n = 1; n <= 4; ++n)
    commands_[ui::indexedName(QStringLiteral("mnu_FileRecent"), n)] = [this, n] { mnu_FileRecent_Click(n); };
  // The plan data items choose their set in the plan data-set chooser, which the program registers.
  if (!host_.commands() || !host_.commands()->dataSetChooser())
    for (const char* item : {"mnu_HC", "mnu_HM", "mnu_HD"}) commands_[QString::fromLatin1(item)] = nullptr;
  // Adds the commands registered from outside. try_emplace leaves existing names alone, so a
  // registered command cannot replace one of the window's own, nor one of the plan data items set
  // to nullptr just above.
  if (const ManagerCommands* registered = host_.commands()) {
    for (const auto& [control, command] : registered->all())
      commands_.try_emplace(qt(control), [this, command] {
        // The context is put together when the command runs, not when it is registered, so it
        // carries the project that is active at that moment and a connection that is open.
        ManagerCommandContext ctx{host_, conn(), this, shell::trimRight(s8(activeName())), [this] { BukkenListRead(); }};
        command(ctx);
      });
  }

  // Commands whose dialogs come with later parts of the program are shown, not offered.
  const shell::window_helpers::MenuCommands commands{[this](const QString& c) { runCommand(c); },
                                                     [this](const QString& c) { return hasCommand(c); }};
  for (const shell::menus::MenuDef& m : managerMenus()) {
    QMenu* menu = m.onMenuBar ? menuBar()->addMenu(qt(m.caption)) : new QMenu(this);
    menu->setObjectName(qt(m.name));
    if (m.onMenuBar) actions_.add(qt(m.name), menu->menuAction());
    // A menu without items has nothing to open, so its title is greyed.
    if (m.items.empty()) menu->menuAction()->setEnabled(false);
    shell::window_helpers::addMenuItems(menu, m.items, actions_, commands);
    // The two pop-ups are told apart by name here; the right-click handlers of the list and the
    // tree use these pointers.
    if (m.name == "mnu_RClick") mnu_RClick = menu;
    if (m.name == "mnupopupTree") mnupopupTree = menu;
  }

  // The tool buttons, in three groups.
  Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  Toolbar1->setMovable(false);
  for (const shell::menus::ToolButtonDef& t : managerToolButtons()) {
    // An entry without a key stands for the gap between two groups.
    if (t.key.empty()) {
      Toolbar1->addSeparator();
      continue;
    }
    const QString command = qt(t.command);
    QAction* a = actions_.define({qt(t.key), qt(t.text), {}, qt(t.text), [this, command] { runCommand(command); }});
    // This is the state before the rights are known; KengenRead may switch the button off later.
    a->setEnabled(hasCommand(command));
    Toolbar1->addAction(a);
  }

  // Keys of the window.
  for (const shell::menus::MenuItemDef& k : managerKeys()) {
    const QString command = qt(k.command);
    // Adding the action to the window itself makes its shortcut work although no menu shows it.
    addAction(actions_.define({qt(k.name), qt(k.caption), QKeySequence(qt(k.shortcut)), {},
                               [this, command] { runCommand(command); }}));
  }
}

// A name mapped to an empty function counts as no command, which is how the plan data items are
// greyed when there is no chooser.
bool Frm_MAIN::hasCommand(const QString& command) const {
  auto it = commands_.find(command);
  return it != commands_.end() && it->second;
}

// The common gate of menus, tool buttons and keys. The right is asked first, then whether the name
// is known, then whether this server has the folders the command needs, and last whether a
// function stands behind it. Code that calls a click method directly, as the double-click on the
// list does, bypasses these tests.
void Frm_MAIN::runCommand(const QString& command) {
  // A key or a pop-up may reach a command whose controls the rights disabled.
  if (!manager::granted(rights_, manager::rightOfCommand(s8(command)))) {
    ui::refuse(qt(std::string(manager::kNoRightText)));
    return;
  }
  auto it = commands_.find(command);
  if (it == commands_.end()) return;
  if (host_.catalogue().onServer() && manager::needsServerFolders(s8(command))) {
    ui::refuse(qt(manager::serverFoldersRefusal(host_.state().ServerName)));
    return;
  }
  if (!it->second) return;
  // What a command cannot do on this server (the server engine refuses attach, detach and shrink
  // through the catalogue; its folders are no files) is said, and the window stays.
  try {
    it->second();
  } catch (const std::exception& e) {
    // A command can throw while its wait pointer is set, as mnu_bc_3_Click can during the move;
    // without this the pointer would stay. Qt ignores the call when no override is set.
    QGuiApplication::restoreOverrideCursor();
    if (host_.catalogue().onServer())
      ui::dbError(QStringLiteral("この操作は、このサーバー（") + qt(host_.state().ServerName) + QStringLiteral("）では行えません。\n") +
                      QString::fromUtf8(e.what()),
                  ui::ErrorTitle::Half);
    else
      shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
}

// --- load and unload ---------------------------------------------------------------------------------

bool Frm_MAIN::load() {
  // Just a connection that cannot be opened makes the load fail. Errors in reading the tree or the
  // list are shown where they occur, and the load goes on.
  ConnectionState& st = host_.state();
  try {
    conn();
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return false;
  }
  // The tree is read with the data folder selected first, because the user's stored folder can be
  // looked up only in a tree that exists. The second read then selects that folder, or the data
  // folder again when the stored one is not found.
  FolderTreeRead(kDataNode);
  BukkenListRead();
  const std::string folder = UserFolderRead(conn(), st.LoginUser, st.DataDir, messagePrompt());
  const int found = tree_.find(folder);
  FolderTreeRead(found > 0 ? found : kDataNode);
  BukkenListRead();

  imText1->setText(QStringLiteral("LOGIN : ") + qt(st.LoginUser));
  host_.flags().DatePrintFlag = 1;
  host_.flags().NewProjectFlag = 0;
  // "255" makes a plain close log the user out; the paths that open a project change it to "0".
  Main_Unload_F = QStringLiteral("255");
  AppSetRecent();
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    upgrade::Mst_Upgrade(host_.catalogue(), conn(), st.LoginUser, messagePrompt());
    QGuiApplication::restoreOverrideCursor();
  }
  // The panes need a size before the stored layout is applied, since setSplitterLeft works out the
  // name column from the width of the list.
  layoutPanes();
  applyLayoutSettings();
  host_.context().guide().GuideIniUpdate();
  // The IFC import and its separator line are shown only when an install path for the converter is
  // set.
  const bool bim = !Get_BimInstallPath(host_.settings()).empty();
  actions_.setVisible(QStringLiteral("mnu_Kugiri"), bim);
  actions_.setVisible(QStringLiteral("mnu_InputIfc"), bim);
  sort_ = readSortState(platform::config::IniFile(layoutFile()));
  // The stored sort column goes through the same path as a click on its header.
  headerClick(sort_.lastColumn);
  BukkenColorRead();
  // Must come before setMoveFiles, which reads rights_ to decide whether the move entries may be
  // on. With empty marks that call also starts them off disabled.
  KengenRead();
  setMoveFiles({}, {});
  return true;
}

// Switches controls off and never on: a granted right leaves them as buildMenus set them. rights_
// is kept for runCommand and setMoveFiles.
void Frm_MAIN::KengenRead() {
  rights_ = manager::KengenRead(conn(), host_.state().LoginUser, messagePrompt());
  for (manager::Right r : {manager::Right::Projects, manager::Right::Masters}) {
    if (manager::granted(rights_, r)) continue;
    for (const std::string& control : manager::controlsOfRight(r)) actions_.setEnabled(qt(control), false);
  }
}

void Frm_MAIN::applyLayoutSettings() {
  const ManagerLayout layout = readManagerLayout(platform::config::IniFile(layoutFile()));
  // The splitter goes first because setting it also stretches column 2 to fill the list; a stored
  // width for that column, applied afterwards, then wins.
  if (layout.splitterTwips) setSplitterLeft(pixels(*layout.splitterTwips));
  // The file keeps the name column before the number column, so its first width belongs to column
  // 2. storeLayoutSettings writes in the same order, and the two must change together.
  const int columns[] = {2, 1, 3, 4};
  for (int i = 0; i < 4; ++i)
    if (layout.widths[i]) vaSpread1->setColumnWidthChars(columns[i], *layout.widths[i]);
  host_.flags().SwitchMode = layout.switchMode;
}

void Frm_MAIN::storeLayoutSettings() {
  const QFontMetricsF fm(vaSpread1->font());
  const double digit = fm.horizontalAdvance(QLatin1Char('0'));
  auto chars = [&](int col) {
    // Turns pixels into characters, less 4 pixels of margin: 284 pixels with a digit 7 wide give
    // 280 / 7 = 40. The result is rounded to two places. A font that reports no digit width
    // divides by 1 instead of 0.
    const double c = (vaSpread1->columnWidthPixels(col) - 4) / (digit > 0 ? digit : 1.0);
    return std::round(c * 100.0) / 100.0;
  };
  writeManagerLayout(platform::config::IniFile(layoutFile()), twips(splitterLeft_),
                     {chars(2), chars(1), chars(3), chars(4)});
}

void Frm_MAIN::closeEvent(QCloseEvent* event) {
  // A second close finds the layout stored and the connection gone, so it is just accepted;
  // repeating the steps would open the connection again and log out twice.
  if (unloadedOnce_) {
    event->accept();
    return;
  }
  unloadedOnce_ = true;
  storeLayoutSettings();
  // The order counts. A running remarks edit is written and its lock row reset before the logout,
  // and both need the connection, which is dropped only after them. With "0" the logout is skipped
  // because the opened project's frame carries on with the login.
  if (Main_Unload_F != QLatin1String("0")) {
    leaveRemarks();
    try {
      SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).Logout_User(host_.state().CurrentFolder);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
    }
  }
  conn_.reset();
  event->accept();
  // Sent last, when the connection has already been released, so a receiver finds the window
  // finished with the database.
  emit unloaded();
}

void Frm_MAIN::exitCommand() {
  // Sets the flag again so that leaving by the menu logs out, whatever an earlier command left in
  // it.
  Main_Unload_F = QStringLiteral("255");
  close();
}

// --- layout --------------------------------------------------------------------------------------------

int Frm_MAIN::splitterLeft() const { return splitterLeft_; }

void Frm_MAIN::layoutPanes() {
  QWidget* panes = centralWidget();
  const int w = panes->width();
  const int h = panes->height();
  // A window too small in one direction keeps the pane sizes it had in that direction.
  const bool tall = h > pixels(5000);
  const bool wide = w > pixels(5000);
  const int paneHeight = tall ? h : Pic1->height();
  Pic1->setGeometry(0, 0, splitterLeft_, paneHeight);
  imText1->setGeometry(0, 0, splitterLeft_, kBoxHeight);
  TreeView1->setGeometry(0, kBoxHeight + 2, splitterLeft_, std::max(0, paneHeight - kBoxHeight - 2));
  PicSep->setGeometry(splitterLeft_, 0, kSplitterWidth, paneHeight);
  const int left = splitterLeft_ + kSplitterWidth;
  const int width = wide ? std::max(0, w - left) : Pic2->width();
  Pic2->setGeometry(left, 0, width, paneHeight);
  const int inner = std::max(0, width - 2);
  imText2->setGeometry(0, 0, inner, kBoxHeight);
  const int listTop = kBoxHeight + 2;
  // In a pane 600 high the list starts at 26 and gets 600 - 26 - 64 - 13 = 497 pixels; the remarks
  // then start at 536 and end exactly at 600. A pane too low for this gives the list height 0, not
  // a negative one.
  const int listHeight = std::max(0, paneHeight - listTop - kRemarksHeight - kRemarksGap);
  vaSpread1->setGeometry(0, listTop, inner, listHeight);
  vaSpread2->setGeometry(0, listTop + listHeight + kRemarksGap, inner, kRemarksHeight);
  vaSpread2->setColumnWidthPixels(1, std::max(1, inner - 4));
}

void Frm_MAIN::setSplitterLeft(int px) {
  splitterLeft_ = std::max(0, px);
  // Must run before the widths are read below, because it gives the list its new width.
  layoutPanes();
  // The project name takes what the other columns leave (330 twips for the row headers and the
  // scroll bar).
  const int rest = vaSpread1->width() - vaSpread1->columnWidthPixels(1) - vaSpread1->columnWidthPixels(3) -
                   vaSpread1->columnWidthPixels(4) - 330 / kTwipsPerPixel;
  // When the other columns already fill the list, the name column keeps the width it had.
  if (rest > 0) vaSpread1->setColumnWidthPixels(2, rest);
}

void Frm_MAIN::dragSplitter(int dx) {
  const int candidate = splitterLeft_ + dx;
  // Accepts a position only strictly between 180 pixels (2700 twips) and 67 pixels (1000 twips)
  // short of the right edge. At a width of 960 that allows 181 to 892; a step beyond is dropped,
  // not cut back to the limit. The mouse drag in eventFilter uses the same limits.
  if (candidate > pixels(2700) && candidate < centralWidget()->width() - pixels(1000)) setSplitterLeft(candidate);
}

bool Frm_MAIN::eventFilter(QObject* watched, QEvent* event) {
  // A minimized window is left out, so its size does not disturb the panes.
  if (watched == centralWidget() && event->type() == QEvent::Resize && !isMinimized()) {
    layoutPanes();
  } else if (watched == PicSep) {
    // The splitter sees every kind of event; only the mouse cases below read it as a mouse event.
    const auto mouseX = [event] { return int(static_cast<QMouseEvent*>(event)->position().x()); };
    switch (event->type()) {
      case QEvent::MouseButtonPress:
        dragging_ = true;
        dragStartX_ = mouseX();
        PicSep->setStyleSheet(QStringLiteral("background-color: #808080;"));
        return true;
      case QEvent::MouseMove:
        if (dragging_) {
          // The mouse position is relative to the bar, which moves along, so the bar's own
          // position is added. Gripped at 2 with the bar at 300, a mouse at 12 gives 300 + 12 - 2
          // = 310.
          const int candidate = PicSep->x() + mouseX() - dragStartX_;
          if (candidate > pixels(2700) && candidate < centralWidget()->width() - pixels(1000))
            PicSep->move(candidate, PicSep->y());
        }
        return true;
      case QEvent::MouseButtonRelease:
        if (dragging_) {
          dragging_ = false;
          PicSep->setStyleSheet(QString());
          // While dragging only the bar moves; the panes and the name column are laid out once, on
          // release. Without a move the bar's position is still the old one.
          setSplitterLeft(PicSep->x());
        }
        return true;
      default: break;
    }
  } else if (watched == TreeView1 && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    // The key is the pop-up's "名前の変更": the same command, with its right.
    runCommand(QStringLiteral("mnupopT(1)"));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- folder tree ----------------------------------------------------------------------------------------

void Frm_MAIN::FolderTreeRead(int index) {
  // Keeps the tree's selection signal from reading the list and storing the folder while items are
  // cleared and added. Callers that need the list read it themselves afterwards.
  rebuildingTree_ = true;
  try {
    // A server of the server engine has no folders on a disk: its tree is the folders it keeps
    // and those its register and catalogue name.
    if (!host_.catalogue().onServer()) {
      tree_ = FolderTree::read(host_.state().serverPath(host_.state().DataDir));
    } else if (operations::OperationServices services = operationServices(); services.onServer()) {
      tree_ = operations::ServerFolders(std::move(services)).tree();
    } else {
      tree_ = serverFolderTree(conn(), host_.catalogue(), host_.state().DataDir);
    }
    TreeView1->clear();
    items_.clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 1; i <= tree_.count(); ++i) {
      const int parent = tree_.parent(i);
      // Nodes are numbered from 1 and items_ from 0, so node n is items_[n - 1]. A parent must
      // have a smaller number than its children, because its item has to exist when the child is
      // hung under it.
      QTreeWidgetItem* it =
          parent == 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(items_[parent - 1]);
      it->setText(0, qt(tree_.text(i)));
      it->setData(0, Qt::UserRole, i);
      it->setIcon(0, closed);
      items_.push_back(it);
    }
    // A number that the new tree does not have, for instance after a folder has gone, falls back
    // to the data folder.
    selectNode(tree_.valid(index) ? index : kDataNode);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
  // Stands after the catch so that a failed read also clears it; left set, it would make the tree
  // ignore the user's clicks.
  rebuildingTree_ = false;
}

void Frm_MAIN::selectNode(int index) {
  if (!tree_.valid(index)) return;
  selected_ = index;
  QTreeWidgetItem* it = items_[index - 1];
  // Opens the node and its ancestors so that the selected item can be seen.
  for (QTreeWidgetItem* p = it; p; p = p->parent()) p->setExpanded(true);
  TreeView1->setCurrentItem(it);
  TreeView1->scrollToItem(it);
}

void Frm_MAIN::treeNodeClicked(int index) {
  if (!tree_.valid(index)) return;
  selected_ = index;
  // Comes before the save, because BukkenListRead is what sets CurrentFolder to the folder just
  // chosen.
  BukkenListRead();
  UserFolderSave(conn(), host_.state().LoginUser, host_.state().CurrentFolder, messagePrompt());
}

void Frm_MAIN::showFolderOutcome(const FolderOutcome& out) {
  // The tree goes first: the list takes its folder from tree_ and selected_, which the rebuild may
  // change. A rebuildAt of 0 means that the tree stays as it is.
  if (out.rebuildAt) FolderTreeRead(out.rebuildAt);
  if (out.rereadList) BukkenListRead();
}

// --- project copy, rename and delete ------------------------------------------------------------

operations::OperationServices Frm_MAIN::operationServices() {
  // Built anew for each operation, so that it holds a connection that is open now. The lambdas and
  // objects made from it should not be kept beyond the command.
  operations::OperationServices services{host_.state(), host_.catalogue(), conn(), messagePrompt(),
                                         Sessions_Liveness(host_.catalogue())};
  // On a server of the server engine the operations work on its schemas, with this user's
  // login of the server.
  const ConnectionState& st = host_.state();
  // The opener is set only on the server engine and when an address is known; otherwise
  // services.server stays as it was built.
  if (host_.catalogue().onServer() && st.serverAddress())
    services.server =
        operations::serverProjectsOpener(host_.catalogue(), *st.serverAddress(), serverLogin(host_.settings(), st.ServerName));
  return services;
}

void Frm_MAIN::copyOrRename(bool rename) {
  const QString name = BukkenSelName();
  if (name.isEmpty()) return;
  operations::ProjectCopy op(operationServices(), rename);
  // open must succeed before the dialog is shown, and once it has, close follows however the
  // dialog ends. The list is read again even after a cancel.
  if (!op.open(s8(name))) return;
  const QString folderText = qt(host_.state().shownServerPath(host_.state().CurrentFolder));
  ui::dialogs().run<bool>(QStringLiteral("Frm_Copy"), [&] {
    manager_dialogs::Frm_Copy dialog(op, name, folderText, this);
    return dialog.exec() == QDialog::Accepted;
  });
  op.close();
  BukkenListRead();
}

void Frm_MAIN::mnu_bc_Click() { copyOrRename(false); }
void Frm_MAIN::mnu_bm_Click() { copyOrRename(true); }

void Frm_MAIN::setMoveFiles(const std::vector<std::string>& folders, const std::vector<std::string>& names) {
  moveFolders_ = folders;
  moveNames_ = names;
  // Moving needs both marked projects and the projects right. The right is asked here as well,
  // since setEnabled would otherwise turn on entries that KengenRead had switched off.
  const bool on = !moveNames_.empty() && rights_.projects;
  for (const char* entry : {"mnu_bc_3", "mnu_Rbc_3", "Move"}) actions_.setEnabled(QString::fromUtf8(entry), on);
  actions_.setVisible(QStringLiteral("mnupopTMove"), on);
}

void Frm_MAIN::dataListCheck() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  // The selected folder must pass the target rule before the check starts; selected_ stays
  // unchanged in between, so the path read below is that folder's.
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  const operations::ListCheckResult r = operations::DataListCheck(operationServices(), tree_.path(selected_, 0));
  // The list is read again only when the check found something.
  if (r.found()) BukkenListRead();
}

QString Frm_MAIN::folderText(const std::string& folder) const {
  return qt(host_.state().shownServerPath(folder));
}

void Frm_MAIN::mnu_bd2_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  const std::string folder = tree_.path(selected_, 0);
  // The delete works on the folder selected in the tree, so CurrentFolder is set to it before the
  // operation is built from the shared state.
  host_.state().CurrentFolder = folder;
  operations::ProjectDelete op(operationServices());
  ui::dialogs().run<bool>(QStringLiteral("Frm_DELETE2"), [&] {
    manager_dialogs::Frm_DELETE2 dialog(op, conn(), folder, folderText(folder), layoutFile(),
                                        Sessions_Liveness(host_.catalogue()), this);
    return dialog.exec() == QDialog::Accepted;
  });
  BukkenListRead();
}

void Frm_MAIN::mnu_bc_2_2_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  const std::string folder = tree_.path(selected_, 0);
  std::optional<std::vector<std::string>> marks = ui::dialogs().run<std::optional<std::vector<std::string>>>(
      QStringLiteral("Frm_MoveSelect"), [&]() -> std::optional<std::vector<std::string>> {
        manager_dialogs::Frm_MoveSelect dialog(conn(), folder, folderText(folder), layoutFile(),
                                               Sessions_Liveness(host_.catalogue()), this);
        // A cancel gives no value, which differs from an accepted dialog with nothing marked: the
        // latter returns an empty vector, and setMoveFiles then clears the marks and disables the
        // move.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.marks();
      });
  if (!marks) return;  // cancelled: the earlier marks stay
  // Stores the folder once for each mark, so that both vectors have the same length; three marked
  // projects give three equal folders.
  setMoveFiles(std::vector<std::string>(marks->size(), folder), *marks);
}

void Frm_MAIN::systemLogins() {
  SharedLockTable locks(conn(), host_.state().LoginUser, messagePrompt());
  locks.HaitaCommon_Set(405, "");
  ui::dialogs().run<bool>(QStringLiteral("Frm_SysLogin"), [&] {
    // The callback refers to locks, which therefore has to be declared before the dialog and
    // outlive it.
    manager_dialogs::Frm_SysLogin dialog(conn(), qt(host_.state().ServerName), [&] { locks.HaitaCommon_Reset(); }, this);
    return dialog.exec() == QDialog::Accepted;
  });
}

void Frm_MAIN::clearProjectLocks() {
  const QString name = BukkenSelName();
  if (name.trimmed().isEmpty()) return;
  const operations::MaintenanceEnd end = operations::clearProjectLocks(operationServices(), s8(name));
  // Nothing was changed in these two cases, so the user's place in the list is kept instead of
  // jumping back to row 1.
  if (end == operations::MaintenanceEnd::Cancelled || end == operations::MaintenanceEnd::Nothing) return;
  BukkenListRead();
}

void Frm_MAIN::repairMasters() { operations::repairMasters(operationServices()); }

void Frm_MAIN::mnu_ba_Click() {
  const QString name = BukkenSelName();
  // BukkenSelName has already told the user that no project is selected.
  if (name.isEmpty()) return;
  {
    // The repair's server steps run under the busy pointer (its boxes show the ordinary one).
    const shell::codingsheet::BusyCursor busy;
    operations::repairProject(operationServices(), s8(name));
  }
  BukkenListRead();
}

void Frm_MAIN::dataInformation() {
  const QString name = BukkenSelName();
  if (name.isEmpty()) return;
  if (!operations::openDateUpdate(operationServices(), s8(name))) return;
  // The date and the number are taken from the visible row, so the row must still be the one whose
  // name was read above; the list is not read again until the dialog has closed.
  const int row = vaSpread1->activeCell().row;
  ui::dialogs().run<bool>(QStringLiteral("Frm_DateUpdate"), [&] {
    manager_dialogs::Frm_DateUpdate dialog(operationServices(), name, vaSpread1->text(row, 3), vaSpread1->text(row, 1), this);
    return dialog.exec() == QDialog::Accepted;
  });
  SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Reset();
  BukkenListRead();
}

void Frm_MAIN::mnu_bt_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  host_.state().CurrentFolder = tree_.path(selected_, 0);
  operations::TrashRestore op(operationServices());
  // Works like copyOrRename: no dialog without a successful open, and a close after it whatever
  // the result.
  if (!op.open()) return;
  ui::dialogs().run<bool>(QStringLiteral("name_master_list"), [&] {
    manager_dialogs::name_master_list dialog(op, host_.state(), this);
    return dialog.exec() == QDialog::Accepted;
  });
  op.close();
  BukkenListRead();
}

namespace {
// The trash delete's refusal is a plain note: the lock table's untitled refusal without its icon.
class PlainRefusal : public shell::UserPrompt {
 public:
  explicit PlainRefusal(shell::UserPrompt& to) : to_(to) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    shell::Prompt shown = p;
    // Both conditions must hold. A prompt with a title, or one with another icon, passes through
    // unchanged, and the answer comes back as given.
    if (p.title.empty() && p.icon == shell::PromptIcon::Exclamation) shown.icon = shell::PromptIcon::None;
    return to_.show(shown);
  }

 private:
  shell::UserPrompt& to_;
};
}  // namespace

void Frm_MAIN::mnu_bi_Click() {
  // Declared before locks, which is handed the prompt, so that it is destroyed after it.
  PlainRefusal prompt(messagePrompt());
  SharedLockTable locks(conn(), host_.state().LoginUser, prompt, Sessions_Liveness(host_.catalogue()));
  if (locks.HaitaCommon_Take(operations::kTrashDeleteNumber, "")) {
    ui::dialogs().run<bool>(QStringLiteral("dlgTrashDelete"), [&] {
      manager_dialogs::dlgTrashDelete dialog(operationServices(), this);
      return dialog.exec() == QDialog::Accepted;
    });
  }
  locks.HaitaCommon_Reset();
}

QString Frm_MAIN::chooseDataSet(int mode) {
  const ManagerCommands* registered = host_.commands();
  // An empty name stands for a missing chooser as well as for an empty choice, so callers test for
  // the empty name alone. The callers pass mode 1 for a copy, 2 for a delete and 5 for a rename.
  if (!registered || !registered->dataSetChooser()) return QString();
  ManagerCommandContext ctx{host_, conn(), this, shell::trimRight(s8(activeName()))};
  return qt(registered->dataSetChooser()(ctx, mode));
}

void Frm_MAIN::conditionDefaults() {
  // Stays empty when nothing is registered for it, and so does barNames below. When set, the
  // function takes the parent from its caller, so that the opened screen belongs to the dialog it
  // was started from and not to the main window.
  std::function<void(QWidget*)> buildoutStandards;
  if (const ManagerCommands* registered = host_.commands(); registered && registered->masterBuildoutStandards())
    buildoutStandards = [this, open = registered->masterBuildoutStandards()](QWidget* parent) {
      ManagerCommandContext ctx{host_, conn(), parent, shell::trimRight(s8(activeName()))};
      open(ctx);
    };
  std::function<void(QWidget*)> barNames;
  if (const ManagerCommands* registered = host_.commands(); registered && registered->masterBarNames())
    barNames = [this, open = registered->masterBarNames()](QWidget* parent) {
      ManagerCommandContext ctx{host_, conn(), parent, shell::trimRight(s8(activeName()))};
      open(ctx);
    };
  header::screens::openConditionDefaults(conn(), host_.catalogue(), host_.state().LoginUser, messagePrompt(), this,
                                         std::move(buildoutStandards), std::move(barNames));
}

void Frm_MAIN::planCopyRename(bool rename) {
  shell::plan_sets::PlanDataSets sets(host_.state().serverPath(host_.state().CadDir), messagePrompt());
  ui::dialogs().run<bool>(QStringLiteral("Frm_Copy"), [&] {
    // The dialog gets the chooser as a callback and can ask for a set more than once.
    manager_dialogs::Frm_Copy dialog(sets, rename ? shell::plan_sets::SetMode::Rename : shell::plan_sets::SetMode::Copy,
                                     [this, rename] { return chooseDataSet(rename ? 5 : 1); }, this);
    return dialog.exec() == QDialog::Accepted;
  });
}

void Frm_MAIN::mnu_HD_Click() {
  const QString name = chooseDataSet(2);
  if (name.isEmpty()) return;
  shell::plan_sets::PlanDataSets(host_.state().serverPath(host_.state().CadDir), messagePrompt()).remove(s8(name));
}

void Frm_MAIN::aboutBox() {
  ui::dialogs().run<bool>(QStringLiteral("Dlg_About"), [this] {
    shell::dialogs::Dlg_About box(
        host_.state().localPath(host_.state().SystemDir), [this](int ms) { host_.setKeepAlivePeriod(ms); },
        [this] { SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Reset(); }, this);
    return box.exec() == QDialog::Accepted;
  });
}

void Frm_MAIN::mnu_bc_2_Click() {
  const QString name = BukkenSelName();
  if (name.isEmpty()) return;
  // BukkenSelName has just set CurrentFolder, which is why the folder can be read here. The new
  // mark replaces earlier ones; it does not add to them.
  setMoveFiles({host_.state().CurrentFolder}, {s8(name)});
}

void Frm_MAIN::mnu_bc_3_Click() {
  if (moveNames_.empty()) return;
  const std::string target = tree_.path(selected_, 0);
  // The marks come from one folder, so the first entry speaks for the rest. The test above
  // guarantees that there is one, because setMoveFiles receives both vectors filled or both empty.
  operations::MoveMarks marks{moveFolders_.front(), moveNames_};
  operations::ProjectMove op(operationServices());
  // The folders are compared by collation key, so that spellings the collation treats as equal
  // count as the same folder. The target rule is asked only when the folder really changes.
  if (platform::text::collationKey(marks.folder) != platform::text::collationKey(target)) {
    DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
    if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  }
  if (!op.confirm(marks, target)) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const bool refused = op.run(marks, target).refused;
  QGuiApplication::restoreOverrideCursor();
  // A refused move keeps the marks, so the user can pick another folder and try again; a completed
  // one clears them below.
  if (refused) return;
  setMoveFiles({}, {});
  BukkenListRead();
}

void Frm_MAIN::mnu_bd_Click() {
  const QString name = BukkenSelName();
  if (name.isEmpty()) return;
  operations::ProjectDelete op(operationServices());
  // Checked before the dialog appears; when it fails, neither the close nor the new list read
  // takes place.
  if (!op.open(s8(name))) return;
  ui::dialogs().run<bool>(QStringLiteral("Frm_DELETE"), [&] {
    manager_dialogs::Frm_DELETE dialog(op, name, this);
    return dialog.exec() == QDialog::Accepted;
  });
  op.close();
  BukkenListRead();
}

void Frm_MAIN::mnuFolderAdd_Click() {
  // On the server engine folders are entries kept by the server, elsewhere they lie on a disk.
  // Both branches return the same outcome type, so the tree and the list are refreshed in one way.
  if (operations::OperationServices services = operationServices(); services.onServer()) {
    showFolderOutcome(operations::ServerFolders(std::move(services)).mnuFolderAdd(tree_, selected_));
    return;
  }
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  showFolderOutcome(ProjectFolders(host_.state(), conn(), admin, messagePrompt()).mnuFolderAdd(tree_, selected_));
}

void Frm_MAIN::mnuFolderDelete_Click() { showFolderOutcome(operations::deleteFolder(operationServices(), tree_, selected_)); }

void Frm_MAIN::startFolderRename() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  FolderOutcome out;
  operations::OperationServices services = operationServices();
  // The test of onServer is finished before the chosen branch moves services away, so the object
  // is not used after the move.
  const bool allowed = services.onServer()
                           ? operations::ServerFolders(std::move(services)).beforeLabelEdit(tree_, selected_, out)
                           : ProjectFolders(host_.state(), conn(), admin, messagePrompt()).beforeLabelEdit(tree_, selected_, out);
  if (!allowed) {
    showFolderOutcome(out);
    return;
  }
  QTreeWidgetItem* it = items_[selected_ - 1];
  it->setFlags(it->flags() | Qt::ItemIsEditable);
  // Set after the flags, because changing them raises itemChanged, and with renaming_ already on
  // that would be taken for a finished edit under the old name.
  renaming_ = true;
  TreeView1->editItem(it, 0);
}

bool Frm_MAIN::folderLabelEdited(const QString& newText) {
  // Cleared first, so that a change of an item during the rename does not come back here.
  renaming_ = false;
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  ProjectFolders folders(host_.state(), conn(), admin, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  operations::OperationServices services = operationServices();
  const bool ok = services.onServer() ? operations::ServerFolders(std::move(services)).afterLabelEdit(tree_, selected_, s8(newText))
                                      : folders.afterLabelEdit(tree_, selected_, s8(newText));
  if (tree_.valid(selected_)) {
    QTreeWidgetItem* it = items_[selected_ - 1];
    const QSignalBlocker block(TreeView1);
    // The text is taken from tree_, not from what was typed: after a refused rename the item shows
    // its old name again.
    it->setText(0, qt(tree_.text(selected_)));
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  }
  if (ok) imText2->setText(QStringLiteral("データ場所：") + qt(host_.state().shownServerPath(host_.state().CurrentFolder)));
  return ok;
}

void Frm_MAIN::mnu_NEW_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  newProjectDialog(new_project::Mode::New);
}

void Frm_MAIN::mnu_NEW_OCR_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  const QString file = ui::dialogs().openFile({QStringLiteral("OCR入力ファイル"), QString(), QString(),
                                               QStringLiteral("テキストファイル (*.txt)|*.txt"), this});
  if (file.isEmpty()) return;
  // Kept in the window because the file is read only after the new project has been made, in the
  // created callback. The path goes through UTF-16 so that Japanese names survive.
  ocrFile_ = std::filesystem::path(file.toStdU16String());
  newProjectDialog(new_project::Mode::Ocr);
}

// Returns the converter's exit code, or -1 when it did not start or crashed. The callers treat -1
// like any other failure code.
int Frm_MAIN::runConverter(const operations::ConverterCall& call) {
  QProcess converter;
  converter.setProgram(qt(std::string(reinterpret_cast<const char*>(call.program.u8string().c_str()))));
  QStringList arguments;
  for (const std::string& a : call.arguments) arguments << qt(a);
  converter.setArguments(arguments);
  converter.start();
  if (!converter.waitForStarted()) return -1;
  // The window waits for the converter without blocking the screen: nothing else starts from it.
  setEnabled(false);
  // Handles pending events for up to 50 ms and then waits for the process for up to 50 ms, so the
  // window keeps painting without the loop running at full load. The disabled window stops the
  // user from starting a second command meanwhile.
  while (converter.state() != QProcess::NotRunning) {
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    converter.waitForFinished(50);
  }
  setEnabled(true);
  return converter.exitStatus() == QProcess::NormalExit ? converter.exitCode() : -1;
}

void Frm_MAIN::mnu_InputIfc_Click() {
  const std::string install = Get_BimInstallPath(host_.settings());
  if (install.empty()) return;
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  host_.state().CurrentFolder = tree_.path(selected_, 0);
  const int code = runConverter(operations::ifcConvertCall(host_.state(), install, s8(windowTitle())));
  if (code == operations::kConverterDone) {
    newProjectDialog(new_project::Mode::IfcImport);
  } else if (code != operations::kConverterCancelled) {
    ui::messages().show({QString(), QStringLiteral("ＩＦＣファイルの変換に失敗しました。"), ui::Icon::Exclamation});
  }
}

bool Frm_MAIN::InputIfcData(const std::string& projectDbName) {
  // The path is read again here, because this runs from the new project dialog's callback and not
  // from the menu command that checked it.
  const std::string install = Get_BimInstallPath(host_.settings());
  const ConnectionState& st = host_.state();
  const platform::db::Credentials login{serverLogin(host_.settings(), st.ServerName).role,
                                        Get_ServerPwd(host_.settings(), st.ServerName)};
  const int code = runConverter(operations::ifcImportCall(st, install, s8(windowTitle()), projectDbName, login));
  // Zero is success for the import step; the conversion step before it compares with its own
  // constants instead.
  if (code == 0) return true;
  const std::u8string log = operations::converterLogFile(host_.state()).u8string();
  ui::messages().show({QString(), QStringLiteral("ＩＦＣファイルの取込に失敗しました。エラーログ：") +
                                       QString::fromUtf8(reinterpret_cast<const char*>(log.data()), static_cast<qsizetype>(log.size())),
                       ui::Icon::Exclamation});
  return false;
}

void Frm_MAIN::newProjectDialog(new_project::Mode mode) {
  // The dialog lives until it closes; its context must outlive it, so the window keeps it.
  newProjectContext_ = std::make_unique<new_project::screens::NewProjectDialogContext>(
      new_project::screens::NewProjectDialogContext{host_.state(), host_.catalogue(), this, &host_.settings()});
  newProjectContext_->server = operationServices().server;
  newProjectContext_->addRecent = [this](const std::string& name) {
    RecentFiles(host_.settings(), host_.state().LocalRoot, host_.state().ServerName).AppSaveRecent(name, name);
  };
  // The callback is set up before the dialog exists, so the two share a holder that is filled once
  // runNewProject has returned. The QPointer inside becomes null when the dialog is deleted, which
  // the test before converterFolder relies on.
  auto dialog = std::make_shared<QPointer<new_project::screens::frmNew>>();
  newProjectContext_->created = [this, dialog](new_project::NewProjectResult&& project, new_project::Mode made) {
    // An OCR project is filled from its text before anything opens it; whatever the run's end
    // (nothing is kept of a run that fails or is ended), the project then opens.
    if (made == new_project::Mode::Ocr && project.project)
      imports::ocr::screens::OCR_Convert(*project.project, ocrFile_, this,
                                         host_.commands() ? host_.commands()->fieldRule() : ManagerCommands::FieldRule());
    // The frame opens its own connection to the new project, as an opened project's does.
    project.project.reset();
    if (made == new_project::Mode::IfcImport && *dialog) {
      // The converter's data becomes the project's plan data set, then fills the project.
      const std::string placed = operations::placeConverterData(host_.state(), (*dialog)->converterFolder(), project.name);
      if (!placed.empty()) ui::refuse(qt(placed));
      InputIfcData(project.dbName);
    }
    host_.state().ProjectDbName = project.dbName;
    host_.flags().NewProjectFlag = 1;
    // The user's row keeps the project as being made (3) until its window closes: nobody else
    // opens it while its creator fills in its overview.
    try {
      host_.openFrame(project.dbName);
    } catch (const std::exception& e) {
      // After a failed open the manager stays in use: it is enabled again, the lock row is reset
      // and the list is read anew, since the project now exists although no frame shows it.
      setEnabled(true);
      showOpenError(messagePrompt(), e);
      SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Reset();
      BukkenListRead();
      return;
    }
    setEnabled(true);
    // Must be set before close, because closeEvent reads it and would otherwise log out the user
    // whose project has just opened.
    Main_Unload_F = QStringLiteral("0");
    close();
  };
  *dialog = new_project::screens::runNewProject(*newProjectContext_, mode);
}

// --- project list ------------------------------------------------------------------------------------------

void Frm_MAIN::renderList() {
  const ui::Grid::RedrawOff off(*vaSpread1);
  vaSpread1->setRowCount(listRowCount(rows_.size()));
  // The grid has a minimum number of rows, so clearing the whole of it removes texts of a longer
  // earlier list. Project i of rows_ goes to grid row i + 1, and the other methods count on that.
  vaSpread1->clearText(ui::Block::rows(1, vaSpread1->rowCount()), true);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    vaSpread1->setText(r, 1, qt(rows_[i].number));
    vaSpread1->setText(r, 2, qt(rows_[i].name));
    vaSpread1->setText(r, 3, qt(rows_[i].date));
    vaSpread1->setText(r, 4, qt(rows_[i].state));
  }
}

void Frm_MAIN::BukkenListRead() {
  ConnectionState& st = host_.state();
  const std::string folder = tree_.path(selected_, 0);
  imText2->setText(QStringLiteral("データ場所：") + qt(st.shownServerPath(folder)));
  st.CurrentFolder = folder;
  // Emptied before the query, so that a failure shows an empty list and not the projects of the
  // previous folder under the new folder's name.
  rows_.clear();
  settleKilledPlacings();
  try {
    rows_ = BukkenList_Query(conn(), folder, Sessions_Liveness(host_.catalogue()));
  } catch (const std::exception& e) {
    renderList();
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    return;
  }
  renderList();
  vaSpread1->setTopRow(1);
  // A new read always starts at row 1, whatever was active before. Commands that want another row
  // have to select it afterwards, as selectProject does.
  vaSpread1->setActiveCell({1, 1});
  vaSpread1->select(ui::Block::rows(1, 1));
  vaSpread2->setText(1, 1, QString());
  Biko_Dsp(vaSpread1->activeCell().row);
  // The sort state is taken from the file again before it is applied, so the list follows what is
  // stored there.
  sort_ = readSortState(platform::config::IniFile(layoutFile()));
  headerClick(sort_.lastColumn);
  BukkenColorRead();
}

void Frm_MAIN::settleKilledPlacings() {
  // A copy or restore of the folder killed half-way is finished or taken back before the list
  // offers its project.
  operations::settleKilledPlacings(operationServices());
}

void Frm_MAIN::headerClick(int col) {
  // When click returns false the rows keep their order, but the colours, the remarks and the
  // stored state are still brought up to date.
  if (sort_.click(col)) {
    sortProjectRows(rows_, col, sort_.order(col));
    const ui::Cell active = vaSpread1->activeCell();
    renderList();
    // The cursor keeps its position, not its project: with row 3 active, row 3 stays active and
    // now shows whichever project was sorted there. That is why the remarks are read again below.
    if (active.valid()) vaSpread1->setActiveCell(active);
  }
  BukkenColorRead();
  vaSpread2->setText(1, 1, QString());
  Biko_Dsp(vaSpread1->activeCell().row);
  writeSortState(platform::config::IniFile(layoutFile()), sort_);
}

void Frm_MAIN::BukkenColorRead() {
  const ui::Grid::RedrawOff off(*vaSpread1);
  const QColor window = palette().color(QPalette::Base);
  // Paints every row in the plain background first, because colours belong to projects and the
  // rows may have changed places.
  vaSpread1->setBackColour(ui::Block::rows(1, vaSpread1->rowCount()), window);
  std::vector<std::string> names;
  for (const auto& r : rows_) names.push_back(r.name);
  try {
    // The colours come back in the order of names, which is the order of rows_, so entry i paints
    // row i + 1. An entry without a value leaves the plain background.
    const auto colours = project::BukkenColorRead(conn(), tree_.path(selected_, 0), names);
    for (std::size_t i = 0; i < colours.size(); ++i)
      if (colours[i])
        vaSpread1->setBackColour(ui::Block::rows(int(i) + 1, int(i) + 1),
                                 shell::codingsheet::colourOfNumber(static_cast<std::int32_t>(*colours[i])));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
}

void Frm_MAIN::Biko_Dsp(int row) {
  // The grid can have more rows than there are projects; a blank row has no remarks to show.
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  const std::string name = rows_[row - 1].name;
  if (shell::trimSpaces(name).empty()) return;
  try {
    if (auto remarks = Biko_Read(conn(), name)) vaSpread2->setText(1, 1, qt(*remarks));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
  }
}

QString Frm_MAIN::activeName() const {
  const int r = vaSpread1->activeCell().row;
  // Reads the name from rows_ and not from the cell text; an active row outside the list gives an
  // empty name.
  return r >= 1 && r <= static_cast<int>(rows_.size()) ? qt(rows_[r - 1].name) : QString();
}

// Returns the active project's name without trailing blanks, or shows a note and returns an empty
// text. It also sets CurrentFolder to the selected folder, which the operations read from the
// shared state, so commands must call it before they build their services.
QString Frm_MAIN::BukkenSelName() {
  const QString name = qt(shell::trimRight(s8(activeName())));
  if (name.isEmpty()) {
    ui::refuse(QStringLiteral("物件を選択して下さい"));
    return QString();
  }
  host_.state().CurrentFolder = tree_.path(selected_, 0);
  return name;
}

int Frm_MAIN::BukkenListRowSelect(int mode, const QString& text, int startRow) {
  std::vector<std::string> names;
  for (const auto& r : rows_) names.push_back(r.name);
  const int r = project::BukkenListRowSelect(names, vaSpread1->rowCount(), mode, s8(text), startRow);
  // The result is the reverse of a success flag: 1 means that nothing was found and the selection
  // stays, 0 that a row was selected.
  if (r == 0) return 1;
  vaSpread1->setActiveCell({r, 1});
  vaSpread1->select(ui::Block::rows(r, r));
  return 0;
}

void Frm_MAIN::selectProject(const QString& name) {
  const std::string wanted = shell::trimSpaces(s8(name));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // Leading and trailing blanks are ignored on both sides, but the rest must match exactly. The
    // first match wins; without one the selection stays and the list still gets the focus.
    if (shell::trimSpaces(rows_[i].name) != wanted) continue;
    const int r = static_cast<int>(i) + 1;
    vaSpread1->setActiveCell({r, 1});
    vaSpread1->select(ui::Block::rows(r, r));
    vaSpread2->setText(1, 1, QString());
    Biko_Dsp(r);
    break;
  }
  vaSpread1->setFocus();
}

void Frm_MAIN::seekCommand() {
  QString text;
  QPoint position(-1, -1);  // K_LEFT, K_TOP: centred at first, then where the user left it
  // The search box comes up again after each search, with the last text and position, until it is
  // left without an answer.
  for (;;) {
    const std::optional<QString> answer = ui::dialogs().run<std::optional<QString>>(
        QStringLiteral("dlg_Seek"), [this, text, &position]() -> std::optional<QString> {
          shell::dialogs::dlg_Seek seek(text, position, this);
          seek.exec();
          return seek.confirmed();
        });
    if (!answer) return;
    text = *answer;
    // Starting one row below the active one makes a repeated search step on to the next match: a
    // hit in row 4 is followed by a search from row 5.
    BukkenListRowSelect(1, text, vaSpread1->activeCell().row + 1);
  }
}

void Frm_MAIN::colourCommand() {
  const QString name = BukkenSelName();
  if (name.isEmpty()) return;
  SharedLockTable locks(conn(), host_.state().LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  if (!reserveProject(locks, kColourLock, s8(name))) return;
  // BukkenColorSet: the dialog beside the window, kept on the screen.
  const QPoint anchor = frameGeometry().topLeft() + QPoint(480, 80);
  QSize screen(1024, 768);
  if (QScreen* sc = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) screen = sc->geometry().size();
  const int r = vaSpread1->activeCell().row;
  const std::optional<QColor> chosen =
      ui::dialogs().chooseColour(vaSpread1->backColour(r, 1), ui::clampDialogAnchor(anchor, screen), this);
  if (chosen) {
    try {
      // The database comes first, so a write that fails leaves the row in its old colour.
      BukkenColor_Write(conn(), s8(name), shell::codingsheet::colourNumber(*chosen));
      vaSpread1->setBackColour(ui::Block::rows(r, r), *chosen);
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    }
  }
  locks.HaitaCommon_Reset();
}

// --- remarks ----------------------------------------------------------------------------------------------

void Frm_MAIN::remarksDoubleClick() {
  const std::string name = s8(activeName());
  if (shell::trimSpaces(name).empty()) return;
  SharedLockTable locks(conn(), host_.state().LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  // The project stays reserved while the user types. The reservation is given back by
  // leaveRemarks, not here, so every way out of the edit has to lead there.
  if (!reserveProject(locks, kRemarksLock, name)) return;
  ui::CellStyle open = listCell();
  open.locked = false;
  vaSpread2->setStyle(ui::Block::cell(1, 1), open);
  remarksEditing_ = true;
  vaSpread2->setActiveCell({1, 1});
  vaSpread2->setFocus();
  vaSpread2->setEditMode(true);
}

void Frm_MAIN::leaveRemarks() {
  // Only an edit that ran is written back: a look at the remarks must not overwrite what
  // another user has written since the list was read.
  if (!remarksEditing_) return;
  // Cleared before edit mode is left: that can move the focus, and the focus handler would
  // otherwise enter this method a second time.
  remarksEditing_ = false;
  vaSpread2->setEditMode(false);
  const std::string name = s8(activeName());
  if (!shell::trimSpaces(name).empty()) {
    try {
      Biko_Write(conn(), name, s8(vaSpread2->text(1, 1)));
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    }
  }
  vaSpread2->setStyle(ui::Block::cell(1, 1), listCell());
  // Reached after a failed write too, so the reservation does not outlive the edit.
  SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Reset();
}

// --- recent files and opening ----------------------------------------------------------------------------------

void Frm_MAIN::AppSetRecent() {
  const RecentFiles recent(host_.settings(), host_.state().LocalRoot, host_.state().ServerName);
  const auto captions = recent.AppSetRecent();
  for (int n = 1; n <= 4; ++n) {
    // A slot without a caption is skipped, and so the separator appears as soon as one recent
    // project exists.
    if (!captions[n - 1]) continue;
    recent_[n - 1] = captions[n - 1];
    actions_.setVisible(QStringLiteral("mnu_Sprit2"), true);
    const QString name = ui::indexedName(QStringLiteral("mnu_FileRecent"), n);
    // Qt reads a single ampersand in a menu text as a shortcut mark, so a project named "A&B" is
    // set as "A&&B" and shown as "A&B".
    if (QAction* a = actions_.action(name)) a->setText(qt(*captions[n - 1]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    actions_.setVisible(name, true);
  }
}

void Frm_MAIN::mnu_OPEN_Click() {
  // Writes a running remarks edit and resets its lock row before the opening takes the shared lock
  // for the project.
  if (remarksEditing_) leaveRemarks();
  const QString name = BukkenSelName();
  if (shell::trimSpaces(s8(name)).empty()) return;
  openProject(name, false);
}

void Frm_MAIN::mnu_FileRecent_Click(int index) {
  if (remarksEditing_) leaveRemarks();
  // A slot that AppSetRecent left empty has nothing to open.
  if (index < 1 || index > 4 || !recent_[index - 1]) return;
  const QString name = qt(*recent_[index - 1]);
  if (shell::trimSpaces(s8(name)).empty()) return;
  openProject(name, true);
}

void Frm_MAIN::openProject(const QString& qname, bool fromRecent) {
  ConnectionState& st = host_.state();
  const std::string name = s8(qname);
  DbAdmin admin(st, host_.catalogue(), messagePrompt());
  // Where the project should lie, for telling "gone" from "left detached by an operation".
  std::string lookIn = st.CurrentFolder;
  if (fromRecent) {
    try {
      // A recent project may lie outside the selected folder, so its folder comes from the
      // register. Without a row, or after an error, it is left empty and projectAttachment decides
      // what to report.
      if (auto row = DataTbl_Find(conn(), name)) lookIn = row->folder;
      else lookIn.clear();
    } catch (const std::exception&) {
      lookIn.clear();
    }
  }
  std::string folder;
  const Attachment a = projectAttachment(admin, st, name, lookIn, folder);
  if (a != Attachment::Attached) {
    showNotAttached(messagePrompt(), a, name);
    return;
  }
  // For a recent project the shared state moves to the folder where the project was found; one
  // opened from the list already has CurrentFolder set by BukkenSelName.
  if (fromRecent) st.CurrentFolder = folder + "\\";
  st.ProjectDbName = std::string(kDbPrefix) + name;
  SharedLockTable locks(conn(), st.LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  if (!HaitaCommon_OpenCheck(conn(), st.LoginUser, st.ProjectDbName, messagePrompt(),
                             Sessions_Liveness(host_.catalogue()))) {
    // After a refusal the lock row is reset and the list read again, so that the project's current
    // state is shown.
    locks.HaitaCommon_Reset();
    BukkenListRead();
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // A project picked from the recent list is not saved again, so the order of that list does not
    // change.
    if (!fromRecent) {
      RecentFiles(host_.settings(), st.LocalRoot, st.ServerName).AppSaveRecent(shell::trimRight(name), name);
      AppSetRecent();
    }
    host_.openFrame(st.ProjectDbName);
  } catch (const std::exception& e) {
    QGuiApplication::restoreOverrideCursor();
    showOpenError(messagePrompt(), e);
    // The window stays open after a failed open, so the lock row taken for the project is given
    // back.
    locks.HaitaCommon_Reset();
    return;
  }
  QGuiApplication::restoreOverrideCursor();
  setEnabled(true);
  // Set before close so that closeEvent skips the logout; the user goes on working in the
  // project's frame.
  Main_Unload_F = QStringLiteral("0");
  close();
}

void Frm_MAIN::screenChoiceMaster() {
  SharedLockTable locks(conn(), host_.state().LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  ::estimator::project::manager::screens::openScreenChoiceMaster(locks, conn(), this);
}

void Frm_MAIN::loginUserSettings() {
  // Passes an opener instead of the window's own connection, so the login screen is not tied to
  // conn_.
  project::screens::openLoginUserSettings(host_.state().catalogueOpener(), host_.state().LoginUser, this);
}

}  // namespace estimator::project::manager::screens
