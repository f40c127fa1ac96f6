#include "estimator/project/manager/screens/frm_main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <cmath>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>

#include "estimator/project/upgrade/runtime_upgrade.h"
#include "estimator/project/manager/manager_settings.h"
#include "estimator/project/project_open.h"
#include "estimator/project/project_register.h"
#include "estimator/project/recent_files.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "estimator/project/screens/edit_login_user.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/error.h"
#include "ui/grid/grid.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::manager::screens {

using shell::messagePrompt;

namespace {

constexpr int kSplitterWidth = 5;
constexpr int kBoxHeight = 24;
constexpr int kRemarksHeight = 64;
constexpr int kRemarksGap = 200 / kTwipsPerPixel;  // 200 twips between the list and the remarks

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& q) { return q.toStdString(); }

std::string trimRight(std::string v) {
  while (!v.empty() && v.back() == ' ') v.pop_back();
  return v;
}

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
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (!old || !now || !vaSpread2) return;
    const bool wasIn = old == vaSpread2 || vaSpread2->isAncestorOf(old);
    const bool isIn = now == vaSpread2 || vaSpread2->isAncestorOf(now);
    if (wasIn && !isIn && now->window() == this) leaveRemarks();
  });
  resize(960, 640);
}

Frm_MAIN::~Frm_MAIN() = default;

platform::db::Connection& Frm_MAIN::conn() {
  // The list read opens the window's connection again when it was closed.
  if (!conn_) conn_ = std::make_unique<platform::db::Connection>(host_.catalogue().open(kBasicInfo));
  return *conn_;
}

std::filesystem::path Frm_MAIN::layoutFile() const { return host_.context().systemFile("ZOVEZIZAZ.ini"); }

// --- building -------------------------------------------------------------------------------------

void Frm_MAIN::buildPanes() {
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("panes"));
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
    if (r == 0 && c >= 1) headerClick(c);
  });
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r >= 1) mnu_OPEN_Click();
  });
  connect(vaSpread1, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (!to.valid()) return;
    vaSpread2->setText(1, 1, QString());
    Biko_Dsp(to.row);
  });
  connect(vaSpread1, &ui::Grid::rightClicked, this, [this](int, int, QPoint pos) { mnu_RClick->popup(pos); });
  connect(vaSpread2, &ui::Grid::doubleClicked, this, [this](int, int) { remarksDoubleClick(); });
  connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* now, QTreeWidgetItem* before) {
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    if (before) before->setIcon(0, closed);
    if (now) now->setIcon(0, style()->standardIcon(QStyle::SP_DirOpenIcon));
    if (rebuildingTree_ || !now) return;
    treeNodeClicked(now->data(0, Qt::UserRole).toInt());
  });
  connect(TreeView1, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) {
    if (!renaming_ || !item) return;
    folderLabelEdited(item->text(0));
  });
  connect(TreeView1, &QTreeWidget::customContextMenuRequested, this,
          [this](QPoint at) { mnupopupTree->popup(TreeView1->viewport()->mapToGlobal(at)); });
}

void Frm_MAIN::buildMenus() {
  auto def = [this](const QString& name, const QString& caption, std::function<void()> handler = {},
                    const QString& tip = QString()) {
    const bool has = static_cast<bool>(handler);
    QAction* a = actions_.define({name, caption, {}, tip, std::move(handler)});
    // Commands whose dialogs come with later parts of the program are shown, not offered.
    if (!has) a->setEnabled(false);
    return a;
  };
  auto item = [&](QMenu* menu, const QString& name, const QString& caption, std::function<void()> handler = {}) {
    QAction* a = def(name, caption, std::move(handler));
    menu->addAction(a);
    return a;
  };
  auto menu = [this](const QString& name, const QString& caption) {
    QMenu* m = menuBar()->addMenu(caption);
    m->setObjectName(name);
    actions_.add(name, m->menuAction());
    return m;
  };

  QMenu* file = menu(QStringLiteral("mnu_File"), QStringLiteral("ﾌｧｲﾙ(&F)"));
  item(file, QStringLiteral("mnu_NEW"), QStringLiteral("新規作成(&N)..."), [this] { mnu_NEW_Click(); });
  item(file, QStringLiteral("mnu_OPEN"), QStringLiteral("開く(&O)..."), [this] { mnu_OPEN_Click(); });
  file->addSeparator();
  for (int n = 1; n <= 4; ++n) {
    QAction* a = item(file, ui::indexedName(QStringLiteral("mnu_FileRecent"), n), QString::number(n),
                      [this, n] { mnu_FileRecent_Click(n); });
    a->setVisible(false);
  }
  QAction* sprit = file->addSeparator();
  sprit->setVisible(false);
  actions_.add(QStringLiteral("mnu_Sprit2"), sprit);
  item(file, QStringLiteral("mnu_END"), QStringLiteral("ZAV RCの終了(&X)"), [this] { exitCommand(); });

  QMenu* b = menu(QStringLiteral("mnu_Bukken"), QStringLiteral("物件管理(&B)"));
  item(b, QStringLiteral("mnu_bc"), QStringLiteral("複写(&C)..."));
  item(b, QStringLiteral("mnu_bn"), QStringLiteral("名前の変更(&M)..."));
  item(b, QStringLiteral("mnu_bs"), QStringLiteral("移動選択(&T)"));
  item(b, QStringLiteral("mnu_bs2"), QStringLiteral("一括移動選択(&U)..."));
  item(b, QStringLiteral("mnu_bmv"), QStringLiteral("移動(&E)..."));
  item(b, QStringLiteral("mnu_bd"), QStringLiteral("削除(&D)..."));
  item(b, QStringLiteral("mnu_bd2"), QStringLiteral("一括削除(&X)..."));
  item(b, QStringLiteral("mnu_bt"), QStringLiteral("退避ﾃﾞｰﾀ復元(&T)..."));
  item(b, QStringLiteral("mnu_bi"), QStringLiteral("退避ﾃﾞｰﾀ削除(&I)..."));
  item(b, QStringLiteral("mnu_bz"), QStringLiteral("圧縮保存(&S)..."));
  item(b, QStringLiteral("mnu_bz2"), QStringLiteral("一括圧縮保存(&B)..."));
  item(b, QStringLiteral("mnu_br"), QStringLiteral("圧縮ﾌｧｲﾙ読込(&R)..."));
  item(b, QStringLiteral("mnu_ba"), QStringLiteral("修復(&A)..."));
  item(b, QStringLiteral("mnuFolderAdd"), QStringLiteral("ﾌｫﾙﾀﾞ作成(&G)..."), [this] { mnuFolderAdd_Click(); });
  item(b, QStringLiteral("mnuFolderDelete"), QStringLiteral("ﾌｫﾙﾀﾞ削除(&H)..."), [this] { mnuFolderDelete_Click(); });
  item(b, QStringLiteral("mnu_Seek"), QStringLiteral("検索(&F)..."), [this] { seekCommand(); });
  item(b, QStringLiteral("mnu_Color"), QStringLiteral("色設定(&L)..."), [this] { colourCommand(); });

  QMenu* plan = menu(QStringLiteral("mnu_Fuzu"), QStringLiteral("伏図ﾃﾞｰﾀ管理(&H)"));
  item(plan, QStringLiteral("mnu_fc"), QStringLiteral("複写(&C)..."));
  item(plan, QStringLiteral("mnu_fd"), QStringLiteral("削除(&D)..."));
  item(plan, QStringLiteral("mnu_fn"), QStringLiteral("名前の変更(&M)..."));
  item(plan, QStringLiteral("mnu_fz"), QStringLiteral("圧縮保存(&S)..."));
  item(plan, QStringLiteral("mnu_fr"), QStringLiteral("圧縮ﾌｧｲﾙ読込(&R)..."));

  QMenu* master = menu(QStringLiteral("mnu_Master"), QStringLiteral("ﾏｽﾀｰ管理(&M)"));
  master->menuAction()->setEnabled(false);

  QMenu* io = menu(QStringLiteral("mnu_Gaibu"), QStringLiteral("外部入出力(&G)"));
  item(io, QStringLiteral("mnu_Meridan"), QStringLiteral("MERIDAN標準TXT出力(&T)..."));
  item(io, QStringLiteral("mnu_Csv"), QStringLiteral("CSV出力(&V)..."));
  actions_.add(QStringLiteral("mnu_Kugiri"), io->addSeparator());
  item(io, QStringLiteral("mnu_InputIfc"), QStringLiteral("IFC/躯体ﾃﾞｰﾀ入力(&I)..."));

  QMenu* options = menu(QStringLiteral("mnu_Option"), QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
  const char* optionCaptions[] = {"計算条件設定初期値(&E)...", "拾い入力画面選択(&H)...", "ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ",
                                  "ﾛｸﾞｲﾝﾕｰｻﾞｰ設定(&U)...",   "物件排他情報ｸﾘｱ(&B)...",  "ｼｽﾃﾑﾛｸﾞｲﾝ情報(&L)...",
                                  "ﾃﾞｰﾀ情報更新(&D)...",     "",                         "ﾊﾞｰｼﾞｮﾝ情報(&A)..."};
  for (int i = 0; i <= 8; ++i) {
    const QString name = ui::indexedName(QStringLiteral("mnu_OptionE"), i);
    if (i == 7) {
      actions_.add(name, options->addSeparator());
      continue;
    }
    std::function<void()> handler;
    if (i == 3) handler = [this] { loginUserSettings(); };
    item(options, name, QString::fromUtf8(optionCaptions[i]), std::move(handler));
  }

  // The tool buttons, in three groups.
  Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
  Toolbar1->setMovable(false);
  struct Tool {
    const char* key;
    const char* tip;
    std::function<void()> handler;
  };
  const Tool tools[] = {
      {"New", "新規作成", [this] { mnu_NEW_Click(); }},
      {"Open", "開く", [this] { mnu_OPEN_Click(); }},
      {"Copy", "物件複写", {}},
      {"MoveSelect", "物件移動選択", {}},
      {"Move", "物件移動", {}},
      {"Rename", "物件名前変更", {}},
      {"Delete", "物件削除", {}},
      {nullptr, nullptr, {}},
      {"Backup", "物件保存", {}},
      {"BackupCAD", "伏図保存", {}},
      {"Restore", "物件読込", {}},
      {"RestoreCAD", "伏図読込", {}},
      {nullptr, nullptr, {}},
      {"Seek", "検索", [this] { seekCommand(); }},
      {"Color", "色設定", [this] { colourCommand(); }},
      {"Number", "管理番号", {}},
      {"MrOut", "MRTXT出力", {}},
  };
  for (const Tool& t : tools) {
    if (!t.key) {
      Toolbar1->addSeparator();
      continue;
    }
    Toolbar1->addAction(def(QString::fromUtf8(t.key), QString::fromUtf8(t.tip), t.handler, QString::fromUtf8(t.tip)));
  }

  // The list's pop-up menu: each item runs its menu-bar twin.
  mnu_RClick = new QMenu(this);
  mnu_RClick->setObjectName(QStringLiteral("mnu_RClick"));
  item(mnu_RClick, QStringLiteral("mnu_RNEW"), QStringLiteral("新規作成(&N)..."), [this] { mnu_NEW_Click(); });
  item(mnu_RClick, QStringLiteral("mnu_ROPEN"), QStringLiteral("開く(&O)..."), [this] { mnu_OPEN_Click(); });
  mnu_RClick->addSeparator();
  item(mnu_RClick, QStringLiteral("mnu_Rbc"), QStringLiteral("複写(&C)..."));
  item(mnu_RClick, QStringLiteral("mnu_Rbs"), QStringLiteral("移動選択(&T)..."));
  item(mnu_RClick, QStringLiteral("mnu_Rbmv"), QStringLiteral("移動"));
  item(mnu_RClick, QStringLiteral("mnu_Rbd"), QStringLiteral("削除(&D)..."));
  QMenu* save = mnu_RClick->addMenu(QStringLiteral("圧縮保存"));
  actions_.add(QStringLiteral("mnu_Rbz"), save->menuAction());
  item(save, QStringLiteral("mnu_Rbz(0)"), QStringLiteral("物件"));
  item(save, QStringLiteral("mnu_Rbz(1)"), QStringLiteral("伏図"));
  item(save, QStringLiteral("mnu_Rbz(2)"), QStringLiteral("物件＋伏図"));
  QMenu* read = mnu_RClick->addMenu(QStringLiteral("圧縮ﾌｧｲﾙ読込"));
  actions_.add(QStringLiteral("mnu_Rbr"), read->menuAction());
  item(read, QStringLiteral("mnu_Rbr(0)"), QStringLiteral("物件"));
  item(read, QStringLiteral("mnu_Rbr(1)"), QStringLiteral("伏図"));
  item(mnu_RClick, QStringLiteral("mnu_Rbn"), QStringLiteral("名前の変更(&M)..."));
  item(mnu_RClick, QStringLiteral("mnu_Rba"), QStringLiteral("修復(&A)..."));
  mnu_RClick->addSeparator();
  item(mnu_RClick, QStringLiteral("mnu_RMeridan"), QStringLiteral("MERIDAN標準TXT出力(&T)..."));
  item(mnu_RClick, QStringLiteral("mnu_RCsv"), QStringLiteral("CSV出力(&V)..."));
  mnu_RClick->addSeparator();
  item(mnu_RClick, QStringLiteral("mnu_RClear"), QStringLiteral("物件排他情報ｸﾘｱ(&B)..."));

  // The tree's pop-up menu.
  mnupopupTree = new QMenu(this);
  mnupopupTree->setObjectName(QStringLiteral("mnupopupTree"));
  item(mnupopupTree, QStringLiteral("mnupopTMove"), QStringLiteral("移動"))->setVisible(false);
  item(mnupopupTree, QStringLiteral("mnupopT(0)"), QStringLiteral("ｻﾌﾞﾌｫﾙﾀﾞ作成"), [this] { mnuFolderAdd_Click(); });
  item(mnupopupTree, QStringLiteral("mnupopT(1)"), QStringLiteral("名前の変更"), [this] { startFolderRename(); });
  actions_.add(QStringLiteral("mnupopT(2)"), mnupopupTree->addSeparator());
  item(mnupopupTree, QStringLiteral("mnupopT(3)"), QStringLiteral("削除"), [this] { mnuFolderDelete_Click(); });

  // Keys of the window.
  QAction* refresh = actions_.define({QStringLiteral("keyF5"), QStringLiteral("再表示"), QKeySequence(Qt::Key_F5), {},
                                      [this] { BukkenListRead(); }});
  addAction(refresh);
  QAction* users = actions_.define({QStringLiteral("keyCtrlAltA"), QStringLiteral("ﾛｸﾞｲﾝﾕｰｻﾞｰ設定"),
                                    QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A), {}, [this] { loginUserSettings(); }});
  addAction(users);
}

// --- load and unload ---------------------------------------------------------------------------------

bool Frm_MAIN::load() {
  ConnectionState& st = host_.state();
  try {
    conn();
  } catch (const std::exception& e) {
    ui::dbError(e, ui::ErrorTitle::Half);
    return false;
  }
  FolderTreeRead(kDataNode);
  BukkenListRead();
  const std::string folder = UserFolderRead(conn(), st.LoginUser, st.DataDir, messagePrompt());
  const int found = tree_.find(folder);
  FolderTreeRead(found > 0 ? found : kDataNode);
  BukkenListRead();

  imText1->setText(QStringLiteral("LOGIN : ") + q(st.LoginUser));
  host_.flags().DatePrintFlag = 1;
  host_.flags().NewProjectFlag = 0;
  Main_Unload_F = QStringLiteral("255");
  AppSetRecent();
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    upgrade::Mst_Upgrade(host_.catalogue(), conn(), st.LoginUser);
    QGuiApplication::restoreOverrideCursor();
  }
  layoutPanes();
  applyLayoutSettings();
  host_.context().guide().GuideIniUpdate();
  const bool bim = !Get_BimInstallPath(host_.settings()).empty();
  actions_.setVisible(QStringLiteral("mnu_Kugiri"), bim);
  actions_.setVisible(QStringLiteral("mnu_InputIfc"), bim);
  sort_ = readSortState(platform::config::IniFile(layoutFile()));
  headerClick(sort_.lastColumn);
  BukkenColorRead();
  moveNames_.clear();
  moveFolders_.clear();
  actions_.setEnabled(QStringLiteral("Move"), false);
  return true;
}

void Frm_MAIN::applyLayoutSettings() {
  const ManagerLayout layout = readManagerLayout(platform::config::IniFile(layoutFile()));
  if (layout.splitterTwips) setSplitterLeft(pixels(*layout.splitterTwips));
  const int columns[] = {2, 1, 3, 4};
  for (int i = 0; i < 4; ++i)
    if (layout.widths[i]) vaSpread1->setColumnWidthChars(columns[i], *layout.widths[i]);
  host_.flags().SwitchMode = layout.switchMode;
}

void Frm_MAIN::storeLayoutSettings() {
  const QFontMetricsF fm(vaSpread1->font());
  const double digit = fm.horizontalAdvance(QLatin1Char('0'));
  auto chars = [&](int col) {
    const double c = (vaSpread1->columnWidthPixels(col) - 4) / (digit > 0 ? digit : 1.0);
    return std::round(c * 100.0) / 100.0;
  };
  writeManagerLayout(platform::config::IniFile(layoutFile()), twips(splitterLeft_),
                     {chars(2), chars(1), chars(3), chars(4)});
}

void Frm_MAIN::closeEvent(QCloseEvent* event) {
  if (unloadedOnce_) {
    event->accept();
    return;
  }
  unloadedOnce_ = true;
  storeLayoutSettings();
  if (Main_Unload_F != QLatin1String("0")) {
    leaveRemarks();
    try {
      SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).Logout_User(host_.state().CurrentFolder);
    } catch (const std::exception& e) {
      ui::dbError(e);
    }
  }
  conn_.reset();
  event->accept();
  emit unloaded();
}

void Frm_MAIN::exitCommand() {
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
  const int listHeight = std::max(0, paneHeight - listTop - kRemarksHeight - kRemarksGap);
  vaSpread1->setGeometry(0, listTop, inner, listHeight);
  vaSpread2->setGeometry(0, listTop + listHeight + kRemarksGap, inner, kRemarksHeight);
  vaSpread2->setColumnWidthPixels(1, std::max(1, inner - 4));
}

void Frm_MAIN::setSplitterLeft(int px) {
  splitterLeft_ = std::max(0, px);
  layoutPanes();
  // The project name takes what the other columns leave (330 twips for the row headers and the
  // scroll bar).
  const int rest = vaSpread1->width() - vaSpread1->columnWidthPixels(1) - vaSpread1->columnWidthPixels(3) -
                   vaSpread1->columnWidthPixels(4) - 330 / kTwipsPerPixel;
  if (rest > 0) vaSpread1->setColumnWidthPixels(2, rest);
}

void Frm_MAIN::dragSplitter(int dx) {
  const int candidate = splitterLeft_ + dx;
  if (candidate > pixels(2700) && candidate < centralWidget()->width() - pixels(1000)) setSplitterLeft(candidate);
}

bool Frm_MAIN::eventFilter(QObject* watched, QEvent* event) {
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
          const int candidate = PicSep->x() + mouseX() - dragStartX_;
          if (candidate > pixels(2700) && candidate < centralWidget()->width() - pixels(1000))
            PicSep->move(candidate, PicSep->y());
        }
        return true;
      case QEvent::MouseButtonRelease:
        if (dragging_) {
          dragging_ = false;
          PicSep->setStyleSheet(QString());
          setSplitterLeft(PicSep->x());
        }
        return true;
      default: break;
    }
  } else if (watched == TreeView1 && event->type() == QEvent::KeyPress &&
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
    startFolderRename();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// --- folder tree ----------------------------------------------------------------------------------------

void Frm_MAIN::FolderTreeRead(int index) {
  rebuildingTree_ = true;
  try {
    tree_ = FolderTree::read(host_.state().serverPath(host_.state().DataDir));
    TreeView1->clear();
    items_.clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int i = 1; i <= tree_.count(); ++i) {
      const int parent = tree_.parent(i);
      QTreeWidgetItem* it =
          parent == 0 ? new QTreeWidgetItem(TreeView1) : new QTreeWidgetItem(items_[parent - 1]);
      it->setText(0, q(tree_.text(i)));
      it->setData(0, Qt::UserRole, i);
      it->setIcon(0, closed);
      items_.push_back(it);
    }
    selectNode(tree_.valid(index) ? index : kDataNode);
  } catch (const std::exception& e) {
    ui::dbError(e, ui::ErrorTitle::Half);
  }
  rebuildingTree_ = false;
}

void Frm_MAIN::selectNode(int index) {
  if (!tree_.valid(index)) return;
  selected_ = index;
  QTreeWidgetItem* it = items_[index - 1];
  for (QTreeWidgetItem* p = it; p; p = p->parent()) p->setExpanded(true);
  TreeView1->setCurrentItem(it);
  TreeView1->scrollToItem(it);
}

void Frm_MAIN::treeNodeClicked(int index) {
  if (!tree_.valid(index)) return;
  selected_ = index;
  BukkenListRead();
  UserFolderSave(conn(), host_.state().LoginUser, host_.state().CurrentFolder, messagePrompt());
}

void Frm_MAIN::showFolderOutcome(const FolderOutcome& out) {
  if (out.rebuildAt) FolderTreeRead(out.rebuildAt);
  if (out.rereadList) BukkenListRead();
}

void Frm_MAIN::mnuFolderAdd_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  showFolderOutcome(ProjectFolders(host_.state(), conn(), admin, messagePrompt()).mnuFolderAdd(tree_, selected_));
}

void Frm_MAIN::mnuFolderDelete_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  showFolderOutcome(ProjectFolders(host_.state(), conn(), admin, messagePrompt()).mnuFolderDelete(tree_, selected_));
}

void Frm_MAIN::startFolderRename() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  FolderOutcome out;
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).beforeLabelEdit(tree_, selected_, out)) {
    showFolderOutcome(out);
    return;
  }
  QTreeWidgetItem* it = items_[selected_ - 1];
  it->setFlags(it->flags() | Qt::ItemIsEditable);
  renaming_ = true;
  TreeView1->editItem(it, 0);
}

bool Frm_MAIN::folderLabelEdited(const QString& newText) {
  renaming_ = false;
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  const bool ok = ProjectFolders(host_.state(), conn(), admin, messagePrompt()).afterLabelEdit(tree_, selected_, s(newText));
  if (tree_.valid(selected_)) {
    QTreeWidgetItem* it = items_[selected_ - 1];
    const QSignalBlocker block(TreeView1);
    it->setText(0, q(tree_.text(selected_)));
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
  }
  if (ok) imText2->setText(QStringLiteral("データ場所：") + q((host_.state().ServerRoot / "").string() + host_.state().CurrentFolder));
  return ok;
}

void Frm_MAIN::mnu_NEW_Click() {
  DbAdmin admin(host_.state(), host_.catalogue(), messagePrompt());
  if (!ProjectFolders(host_.state(), conn(), admin, messagePrompt()).targetFolderRule(tree_, selected_)) return;
  // The dialog lives until it closes; its context must outlive it, so the window keeps it.
  newProjectContext_ = std::make_unique<new_project::screens::NewProjectDialogContext>(
      new_project::screens::NewProjectDialogContext{host_.state(), host_.catalogue(), this, &host_.settings()});
  newProjectContext_->addRecent = [this](const std::string& name) {
    RecentFiles(host_.settings(), host_.state().LocalRoot).AppSaveRecent(name, name);
  };
  newProjectContext_->created = [this](new_project::NewProjectResult&& project, new_project::Mode) {
    // The frame opens its own connection to the new project, as an opened project's does.
    project.project.reset();
    host_.state().ProjectDbName = project.dbName;
    host_.flags().NewProjectFlag = 1;
    // The user's row held the project as being made (3); from now on it is open (1), as a
    // project opened from the list is, so the open rule guards it the same way.
    if (!SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Set(1, project.dbName)) {
      setEnabled(true);
      BukkenListRead();
      return;
    }
    try {
      host_.openFrame(project.dbName);
    } catch (const std::exception& e) {
      setEnabled(true);
      showOpenError(messagePrompt(), e);
      SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Reset();
      BukkenListRead();
      return;
    }
    setEnabled(true);
    Main_Unload_F = QStringLiteral("0");
    close();
  };
  new_project::screens::runNewProject(*newProjectContext_, new_project::Mode::New);
}

// --- project list ------------------------------------------------------------------------------------------

void Frm_MAIN::renderList() {
  const ui::Grid::RedrawOff off(*vaSpread1);
  vaSpread1->setRowCount(listRowCount(rows_.size()));
  vaSpread1->clearText(ui::Block::rows(1, vaSpread1->rowCount()), true);
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    vaSpread1->setText(r, 1, q(rows_[i].number));
    vaSpread1->setText(r, 2, q(rows_[i].name));
    vaSpread1->setText(r, 3, q(rows_[i].date));
    vaSpread1->setText(r, 4, q(rows_[i].state));
  }
}

void Frm_MAIN::BukkenListRead() {
  ConnectionState& st = host_.state();
  const std::string folder = tree_.path(selected_, 0);
  imText2->setText(QStringLiteral("データ場所：") + q((st.ServerRoot / "").string() + folder));
  st.CurrentFolder = folder;
  rows_.clear();
  try {
    rows_ = BukkenList_Query(conn(), folder);
  } catch (const std::exception& e) {
    renderList();
    ui::dbError(e, ui::ErrorTitle::Half);
    return;
  }
  renderList();
  vaSpread1->setTopRow(1);
  vaSpread1->setActiveCell({1, 1});
  vaSpread1->select(ui::Block::rows(1, 1));
  vaSpread2->setText(1, 1, QString());
  Biko_Dsp(vaSpread1->activeCell().row);
  sort_ = readSortState(platform::config::IniFile(layoutFile()));
  headerClick(sort_.lastColumn);
  BukkenColorRead();
}

void Frm_MAIN::headerClick(int col) {
  if (sort_.click(col)) {
    sortProjectRows(rows_, col, sort_.order(col));
    const ui::Cell active = vaSpread1->activeCell();
    renderList();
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
  vaSpread1->setBackColour(ui::Block::rows(1, vaSpread1->rowCount()), window);
  std::vector<std::string> names;
  for (const auto& r : rows_) names.push_back(r.name);
  try {
    const auto colours = project::BukkenColorRead(conn(), tree_.path(selected_, 0), names);
    for (std::size_t i = 0; i < colours.size(); ++i)
      if (colours[i])
        vaSpread1->setBackColour(ui::Block::rows(int(i) + 1, int(i) + 1),
                                 shell::codingsheet::colourOfNumber(static_cast<std::int32_t>(*colours[i])));
  } catch (const std::exception& e) {
    ui::dbError(e, ui::ErrorTitle::Half);
  }
}

void Frm_MAIN::Biko_Dsp(int row) {
  if (row < 1 || row > static_cast<int>(rows_.size())) return;
  const std::string name = rows_[row - 1].name;
  if (shell::trimSpaces(name).empty()) return;
  try {
    if (auto remarks = Biko_Read(conn(), name)) vaSpread2->setText(1, 1, q(*remarks));
  } catch (const std::exception& e) {
    ui::dbError(e, ui::ErrorTitle::Half);
  }
}

QString Frm_MAIN::activeName() const {
  const int r = vaSpread1->activeCell().row;
  return r >= 1 && r <= static_cast<int>(rows_.size()) ? q(rows_[r - 1].name) : QString();
}

QString Frm_MAIN::BukkenSelName() {
  const QString name = q(trimRight(s(activeName())));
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
  const int r = project::BukkenListRowSelect(names, vaSpread1->rowCount(), mode, s(text), startRow);
  if (r == 0) return 1;
  vaSpread1->setActiveCell({r, 1});
  vaSpread1->select(ui::Block::rows(r, r));
  return 0;
}

void Frm_MAIN::selectProject(const QString& name) {
  const std::string wanted = shell::trimSpaces(s(name));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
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
  for (;;) {
    const std::optional<QString> answer = ui::dialogs().run<std::optional<QString>>(
        QStringLiteral("dlg_Seek"), [this, text]() -> std::optional<QString> {
          bool ok = false;
          const QString t = QInputDialog::getText(this, QStringLiteral("検索"), QStringLiteral("検索する文字列"),
                                                  QLineEdit::Normal, text, &ok);
          return ok ? std::optional<QString>(t) : std::nullopt;
        });
    if (!answer) return;
    text = *answer;
    BukkenListRowSelect(1, text, vaSpread1->activeCell().row + 1);
  }
}

void Frm_MAIN::colourCommand() {
  const QString name = BukkenSelName();
  if (name.isEmpty()) return;
  SharedLockTable locks(conn(), host_.state().LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  if (!reserveProject(locks, kColourLock, s(name))) return;
  // BukkenColorSet: the dialog beside the window, kept on the screen.
  const QPoint anchor = frameGeometry().topLeft() + QPoint(480, 80);
  QSize screen(1024, 768);
  if (QScreen* sc = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) screen = sc->geometry().size();
  const int r = vaSpread1->activeCell().row;
  const std::optional<QColor> chosen =
      ui::dialogs().chooseColour(vaSpread1->backColour(r, 1), ui::clampDialogAnchor(anchor, screen), this);
  if (chosen) {
    try {
      BukkenColor_Write(conn(), s(name), shell::codingsheet::colourNumber(*chosen));
      vaSpread1->setBackColour(ui::Block::rows(r, r), *chosen);
    } catch (const std::exception& e) {
      ui::dbError(e, ui::ErrorTitle::Half);
    }
  }
  locks.HaitaCommon_Reset();
}

// --- remarks ----------------------------------------------------------------------------------------------

void Frm_MAIN::remarksDoubleClick() {
  const std::string name = s(activeName());
  if (shell::trimSpaces(name).empty()) return;
  SharedLockTable locks(conn(), host_.state().LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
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
  remarksEditing_ = false;
  vaSpread2->setEditMode(false);
  const std::string name = s(activeName());
  if (!shell::trimSpaces(name).empty()) {
    try {
      Biko_Write(conn(), name, s(vaSpread2->text(1, 1)));
    } catch (const std::exception& e) {
      ui::dbError(e, ui::ErrorTitle::Half);
    }
  }
  vaSpread2->setStyle(ui::Block::cell(1, 1), listCell());
  SharedLockTable(conn(), host_.state().LoginUser, messagePrompt()).HaitaCommon_Reset();
}

// --- recent files and opening ----------------------------------------------------------------------------------

void Frm_MAIN::AppSetRecent() {
  const RecentFiles recent(host_.settings(), host_.state().LocalRoot);
  const auto captions = recent.AppSetRecent();
  for (int n = 1; n <= 4; ++n) {
    if (!captions[n - 1]) continue;
    recent_[n - 1] = captions[n - 1];
    actions_.setVisible(QStringLiteral("mnu_Sprit2"), true);
    const QString name = ui::indexedName(QStringLiteral("mnu_FileRecent"), n);
    if (QAction* a = actions_.action(name)) a->setText(q(*captions[n - 1]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    actions_.setVisible(name, true);
  }
}

void Frm_MAIN::mnu_OPEN_Click() {
  if (remarksEditing_) leaveRemarks();
  const QString name = BukkenSelName();
  if (shell::trimSpaces(s(name)).empty()) return;
  openProject(name, false);
}

void Frm_MAIN::mnu_FileRecent_Click(int index) {
  if (remarksEditing_) leaveRemarks();
  if (index < 1 || index > 4 || !recent_[index - 1]) return;
  const QString name = q(*recent_[index - 1]);
  if (shell::trimSpaces(s(name)).empty()) return;
  openProject(name, true);
}

void Frm_MAIN::openProject(const QString& qname, bool fromRecent) {
  ConnectionState& st = host_.state();
  const std::string name = s(qname);
  DbAdmin admin(st, host_.catalogue(), messagePrompt());
  // Where the project should lie, for telling "gone" from "left detached by an operation".
  std::string lookIn = st.CurrentFolder;
  if (fromRecent) {
    try {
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
  if (fromRecent) st.CurrentFolder = folder + "\\";
  st.ProjectDbName = std::string(kDbPrefix) + name;
  SharedLockTable locks(conn(), st.LoginUser, messagePrompt(), Sessions_Liveness(host_.catalogue()));
  if (!HaitaCommon_OpenCheck(conn(), st.LoginUser, st.ProjectDbName, messagePrompt(),
                             Sessions_Liveness(host_.catalogue()))) {
    locks.HaitaCommon_Reset();
    BukkenListRead();
    return;
  }
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    if (!fromRecent) {
      RecentFiles(host_.settings(), st.LocalRoot).AppSaveRecent(trimRight(name), name);
      AppSetRecent();
    }
    host_.openFrame(st.ProjectDbName);
  } catch (const std::exception& e) {
    QGuiApplication::restoreOverrideCursor();
    showOpenError(messagePrompt(), e);
    locks.HaitaCommon_Reset();
    return;
  }
  QGuiApplication::restoreOverrideCursor();
  setEnabled(true);
  Main_Unload_F = QStringLiteral("0");
  close();
}

void Frm_MAIN::loginUserSettings() {
  project::screens::openLoginUserSettings(host_.state().ConnServer, host_.state().LoginUser, this);
}

}  // namespace estimator::project::manager::screens
