/*
 * Lets the user pick a project on this or another server and copies ticked items from it into the
 * open project. runProjectDocking drives the sequence: it takes the docking lock, shows the
 * picker, then opens the merge screen only if the picker left a DockHandOver. In the picker,
 * chooseServer must succeed and store link_ before chooseFolder can list projects or ok() can
 * check one. The hand-over carries the connections and the in-use marks out of the picker, and
 * runProjectDocking must release those marks and then the lock. The merge screen counts rows
 * before and after the run, so that its closing message can tell what arrived.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <system_error>

#include "estimator/project/imports/docking/docking_summary.h"
#include "estimator/project/imports/docking/screens/docking_screens.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/text/width.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"

namespace estimator::project::imports::docking::screens {

namespace db = platform::db;
namespace fs = std::filesystem;
using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

void critical(const QString& text, const QString& title = QString()) {
  ui::messages().show({title, text, ui::Icon::Critical});
}
void exclamation(const QString& text) { ui::messages().show({QString(), text, ui::Icon::Exclamation}); }

// Both names are trimmed and compared by collation key rather than byte by byte. The answer
// decides whether chooseServer builds new connection strings and whether ok() opens a second
// register connection.
bool sameServer(const std::string& a, const std::string& b) {
  return platform::text::collationKey(shell::trimSpaces(a)) == platform::text::collationKey(shell::trimSpaces(b));
}

}  // namespace

// Cuts the first four bytes whatever they are, so "Q80_ABC" gives "<ABC>". The min() keeps a name
// shorter than four bytes from making substr throw; such a name shows as empty.
QString dockTitle(const char* caption, const std::string& dbName) {
  return QString::fromUtf8(caption) + QStringLiteral(" <") + qt(dbName.substr(std::min<std::size_t>(4, dbName.size()))) +
         QStringLiteral(">");
}

// Works on texts: it reads the filled rows as one block, sorts them in memory and writes them back
// in place. An empty grid or a column outside 1..columns leaves everything as it was.
void sortListRows(ui::Grid& grid, int columns, int column, bool descending) {
  const int last = grid.lastRowWithData();
  if (last < 1 || column < 1 || column > columns) return;
  std::vector<QStringList> rows = grid.blockTexts(ui::Block{1, 1, last, columns});
  std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
    const QString &x = a.value(column - 1), &y = b.value(column - 1);
    // Descending swaps the operands instead of negating the result, because equal texts must
    // compare false both ways for stable_sort. The tie-break ignores the direction: with equal
    // dates, "A" comes before "B" in either order.
    if (x != y) return descending ? y < x : x < y;
    return a.value(0) < b.value(0);
  });
  grid.setBlock(1, 1, rows);
}

ui::CellStyle listText() {
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.locked = true;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  return text;
}

// Dereferences the catalogue, so it may be called only once chooseServer has filled it; the link
// is stored in link_ only after that.
db::Connection OtherServer::openDatabase(const std::string& dbName) const { return openOtherProject(*catalogue, dbName); }

// ---------------------------------------------------------------------------------------------
// frmDoc

frmDoc::frmDoc(project::screens::ScreenContext& ctx, FrameContext& fc, QWidget* parent)
    : QDialog(parent), ctx_(ctx), fc_(fc) {
  setObjectName(QStringLiteral("frmDoc"));
  setWindowTitle(QStringLiteral("ＲＣﾄﾞｯｷﾝｸﾞ"));
  cmbSrv = new QComboBox(this);
  cmbSrv->setObjectName(QStringLiteral("cmbSrv"));
  cmbSrv->setEditable(true);
  ImCombo = new QComboBox(this);
  ImCombo->setObjectName(QStringLiteral("ImCombo"));
  txtDataFullPath = new QLineEdit(this);
  txtDataFullPath->setObjectName(QStringLiteral("txtDataFullPath"));
  txtDataFullPath->setReadOnly(true);
  vaSpread1 = new ui::Grid(this);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  vaSpread1->setColumnCount(2);
  vaSpread1->setHeaderText(1, QStringLiteral("物件名"));
  vaSpread1->setHeaderText(2, QStringLiteral("更新日付"));
  vaSpread1->setColumnWidthChars(1, 44);
  vaSpread1->setColumnWidthChars(2, 12);
  vaSpread1->setColumnStyle(1, listText());
  vaSpread1->setColumnStyle(2, listText());
  txtName = new QLineEdit(this);
  txtName->setObjectName(QStringLiteral("txtName"));
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Without this, QDialog would let Enter in one of the text boxes press a button, so confirming a
  // typed server name could start ok().
  for (QPushButton* b : {cmdOk, cmdCancel}) b->setAutoDefault(false);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("サーバーの選択："), this), 0, 0);
  top->addWidget(cmbSrv, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("データ場所　　："), this), 1, 0);
  top->addWidget(ImCombo, 1, 1);
  top->addWidget(txtDataFullPath, 2, 1);
  top->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(txtName, 1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(new QLabel(QStringLiteral("ドッキング物件の選択"), this));
  all->addWidget(vaSpread1, 1);
  all->addLayout(buttons);
  resize(640, 520);

  // activated comes from the user's choice only, not from index or text changes made in code. That
  // is why load() calls chooseServer itself.
  connect(cmbSrv, qOverload<int>(&QComboBox::activated), this, [this](int) { chooseServer(cmbSrv->currentText()); });
  // Leaving the box with another server typed checks that server (Enter has picked it already).
  connect(cmbSrv->lineEdit(), &QLineEdit::editingFinished, this, [this] {
    // editingFinished also fires when the box merely loses focus. Comparing the trimmed text with
    // checkedServer_ keeps an unchanged name from being checked again, which would clear the lists
    // and the user's selection.
    const std::string typed = shell::trimSpaces(s8(cmbSrv->currentText()));
    if (!typed.empty() && typed != checkedServer_) chooseServer(cmbSrv->currentText());
  });
  connect(ImCombo, qOverload<int>(&QComboBox::activated), this, &frmDoc::chooseFolder);
  // Row 0 is the header, so a click there sorts, and column 0 is left out because sortProjects
  // counts columns from 1.
  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c > 0) sortProjects(c);
  });
  connect(vaSpread1, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (to.valid()) txtName->setText(vaSpread1->text(to.row, 1));
  });
  // chooseFolder pads the list to at least 100 rows, so a double click can land on a row without a
  // project; that one is ignored, as is the header.
  connect(vaSpread1, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0 && !vaSpread1->text(r, 1).isEmpty()) ok();
  });
  connect(cmdOk, &QPushButton::clicked, this, &frmDoc::ok);
  // Rejecting leaves handedOver null, which is how runProjectDocking knows that no marks were
  // taken and no merge screen is wanted.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

frmDoc::~frmDoc() = default;

// A chosen server that is not among the listed ones is still shown, as typed text, and goes
// through the same check as a listed one.
void frmDoc::load() {
  const ServerChoice servers = dockingServers(fc_.settings, fc_.state.ServerName);
  cmbSrv->clear();
  for (const std::string& s : servers.servers) cmbSrv->addItem(qt(s));
  const int at = cmbSrv->findText(qt(servers.chosen));
  if (at >= 0) cmbSrv->setCurrentIndex(at);
  else cmbSrv->setEditText(qt(servers.chosen));
  chooseServer(cmbSrv->currentText());
}

void frmDoc::Display() {
  load();
  exec();
}

// The folder box and folders_ are emptied together because chooseFolder uses the box's index
// directly as an index into folders_.
void frmDoc::clearFolders() {
  ImCombo->clear();
  folders_.clear();
  register_.clear();
  txtDataFullPath->clear();
  txtDataFullPath->setToolTip(QString());
  vaSpread1->setRowCount(0);
  txtName->clear();
}

// Drops the old link and lists before anything can fail. Each early return therefore leaves link_
// null, and with it chooseFolder and ok() do nothing until a later check succeeds.
void frmDoc::chooseServer(const QString& serverText) {
  clearFolders();
  link_.reset();
  registerUnread_ = false;
  const std::string server = shell::trimSpaces(s8(serverText));
  // Set before the connection attempt: if a message box takes the focus and editingFinished fires
  // meanwhile, the handler finds the same name and starts no second check.
  checkedServer_ = server;
  if (server.empty()) return;
  shell::codingsheet::BusyCursor busy;
  // The link holds its own copy of the connection state, so Set_ConnStrings below redirects that
  // copy while the open project's state keeps pointing at the login server.
  auto link = std::make_unique<OtherServer>(OtherServer{fc_.state, nullptr});
  link->isLogin = sameServer(server, fc_.state.ServerName);
  fs::path dataFolder;
  std::optional<db::Connection> basic;
  try {
    if (!link->isLogin) link->state.Set_ConnStrings(server);
    link->catalogue = link->state.openCatalogue(fc_.state.LoginUser);
    basic.emplace(link->catalogue->open(kBasicInfo));
  } catch (const std::exception&) {
    critical(qt(project::cannotConnectText(server)));
    // Forgetting the name allows the same server to be typed again and retried, for instance once
    // it is reachable.
    checkedServer_.clear();
    cmbSrv->setEditText(QString());
    cmbSrv->setFocus();
    return;
  }
  // A register that cannot be read is said where its projects would be listed.
  try {
    // Read once per server and kept; changing the folder afterwards only picks other rows out of
    // register_. A failure here does not reject the server, so its folders are still listed.
    register_ = readRegister(*basic);
  } catch (const std::exception&) {
    registerUnread_ = true;
  }
  if (!link->state.onServerEngine()) {
    // The share: the master folder must hold something.
    std::error_code ec;
    const fs::path mst = link->state.serverPath(link->state.MstDir);
    // With an error code the iterator does not throw but equals the end iterator on failure, so an
    // unreachable folder and an empty one are both refused here.
    if (fs::directory_iterator(mst, ec) == fs::directory_iterator() || ec) {
      critical(QStringLiteral("指定したサーバーは、'") + qt(link->state.DataDir) + QStringLiteral("'が共有されていないか、存在しません。"));
      cmbSrv->setFocus();
      return;
    }
    dataFolder = link->state.serverPath(link->state.DataDir);
  }
  folders_ = dockingFolders(dataFolder, link->state.DataDir, register_);
  // Indents by two spaces per level, so a folder of depth 2 gets four. Entries are added in the
  // order of folders_, which keeps both indexes equal.
  for (const DockFolder& f : folders_) ImCombo->addItem(QString(f.depth * 2, QLatin1Char(' ')) + qt(f.shown));
  // Must come before chooseFolder below, which returns at once while link_ is null.
  link_ = std::move(link);
  // The first fill shows the open project's folder, later ones DATA.
  int pick = 0;
  // The flag is cleared only here, after a server has passed its checks, so a failed first server
  // leaves the preselection to the next one. If no folder matches, pick stays 0, the first entry.
  if (firstFill_) {
    const std::string own = platform::text::collationKey(fc_.state.CurrentFolder);
    for (std::size_t i = 0; i < folders_.size(); ++i)
      if (platform::text::collationKey(folders_[i].folder) == own) pick = static_cast<int>(i);
    firstFill_ = false;
  }
  chooseFolder(pick);
}

// Serves both the user's choice and the call from chooseServer. Setting the box's index here does
// not emit activated, so the method does not call itself again.
void frmDoc::chooseFolder(int index) {
  if (index < 0 || index >= static_cast<int>(folders_.size()) || !link_) return;
  ImCombo->setCurrentIndex(index);
  const std::string& folder = folders_[static_cast<std::size_t>(index)].folder;
  const QString shown = qt(link_->state.onServerEngine() ? folder : link_->state.shownServerPath(folder));
  txtDataFullPath->setText(shown);
  txtDataFullPath->setToolTip(shown);
  if (registerUnread_) {
    critical(QStringLiteral("データベース名の取得に失敗しました."));
    vaSpread1->setRowCount(0);
    txtName->clear();
    return;
  }
  const std::vector<DockProject> projects = dockingProjects(register_, folder);
  // Three projects still give 100 rows, 250 give 250. The texts are cleared first because a
  // shorter list would otherwise leave the previous folder's projects below its own.
  vaSpread1->setRowCount(std::max<int>(100, static_cast<int>(projects.size())));
  vaSpread1->clearText(ui::Block{1, 1, vaSpread1->rowCount(), 2}, true);
  for (std::size_t i = 0; i < projects.size(); ++i) {
    vaSpread1->setText(static_cast<int>(i) + 1, 1, qt(projects[i].name));
    vaSpread1->setText(static_cast<int>(i) + 1, 2, qt(projects[i].date));
  }
  txtName->setText(projects.empty() ? QString() : qt(projects.front().name));
}

// State 1 means the next click sorts descending, 2 ascending, and each click flips its own column
// only. Starting from {1, 2}, the first click on the name column sorts descending and the first on
// the date column ascending.
void frmDoc::sortProjects(int column) {
  if (column < 1 || column > 2) return;
  const bool down = sortState_[column - 1] == 1;
  sortListRows(*vaSpread1, 2, column, down);
  sortState_[column - 1] = down ? 2 : 1;
  // Sorting moves the texts under an active cell that stays where it is, so the name box is
  // refilled from that row, or from row 1 when no data row is active.
  const ui::Cell at = vaSpread1->activeCell();
  txtName->setText(vaSpread1->text(at.valid() && at.row > 0 ? at.row : 1, 1));
}

// Each refusal or error returns without accept(), so the picker stays open with its link for
// another choice. The checks go from cheap to binding: register connections, in-use look, the
// other project's own check, and the marks last.
void frmDoc::ok() {
  const std::string name = shell::trimSpaces(s8(txtName->text()));
  if (name.empty() || !link_) return;
  const std::string otherDb = std::string(kDbPrefix) + name;
  auto hand = std::make_unique<DockHandOver>();
  hand->otherDb = otherDb;
  hand->server = shell::trimSpaces(s8(cmbSrv->currentText()));
  std::optional<db::Connection> other;
  {
    shell::codingsheet::BusyCursor busy;
    try {
      hand->loginBasic = std::make_unique<db::Connection>(fc_.catalogue.open(kBasicInfo));
      // On the login server otherBasic stays null, and the code below then uses loginBasic for
      // both projects.
      if (!link_->isLogin) hand->otherBasic = std::make_unique<db::Connection>(link_->catalogue->open(kBasicInfo));
    } catch (const std::exception& e) {
      shell::ui_bridge::dbError(e);
      return;
    }
    // Free on its server: the in-use test is part of the take below; a quick look first keeps a
    // refused project from opening at all.
    try {
      if (!SharedLockTable(hand->otherBasic ? *hand->otherBasic : *hand->loginBasic, fc_.state.LoginUser,
                           shell::ui_bridge::messagePrompt())
               .Bukken_InUseCheck(otherDb))
        return;
      // This connection serves the check alone and closes when ok() returns; runProjectDocking
      // opens the database again for the merge.
      other.emplace(link_->openDatabase(otherDb));
      const std::string refusal = checkOtherProject(*other, fc_.flags.IntlBarFlag);
      if (!refusal.empty()) {
        exclamation(qt(refusal));
        return;
      }
    } catch (const std::exception& e) {
      critical(qt(e.what()), QStringLiteral("エラーメッセージ"));
      return;
    }
  }
  DockingMarks marks(*hand->loginBasic, hand->otherBasic.get(), fc_.state.LoginUser, shell::ui_bridge::messagePrompt());
  if (!marks.take(fc_.state.ProjectDbName, otherDb)) return;
  // Moved only after the marks are taken, since a refused take must leave link_ in place for the
  // next try. From here on the caller owns the duty to release the marks.
  hand->link = std::move(link_);
  handedOver = std::move(hand);
  accept();
}

// ---------------------------------------------------------------------------------------------
// Frm_Dokkingu

Frm_Dokkingu::Frm_Dokkingu(project::screens::ScreenContext& ctx, db::Connection& other, const std::string& otherDb,
                           QWidget* parent)
    : QDialog(parent), ctx_(ctx), other_(other) {
  setObjectName(QStringLiteral("Frm_Dokkingu"));
  setWindowTitle(dockTitle("ドッキングメニュー", otherDb));
  auto* frame = new QGroupBox(QStringLiteral("リスト項目"), this);
  auto* grid = new QGridLayout(frame);
  // Standards and header items in the first column, lists in the second, take-offs after.
  const auto& items = dockingItems();
  for (std::size_t i = 0; i < items.size(); ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(items[i].caption), frame);
    box->setObjectName(QStringLiteral("Check1_%1").arg(items[i].box));
    // Keyed by the item's box number, not its position in the list, because the docking run and
    // the row counts receive these numbers.
    Check1[items[i].box] = box;
    // Positions 0-9 fill the first column, 10-23 the second and the rest the third, each starting
    // at row 0. Position 12 lands in column 1, row 2, and position 24 in column 2, row 0.
    const int column = i < 10 ? 0 : i < 24 ? 1 : 2;
    const int row = i < 10 ? static_cast<int>(i) : i < 24 ? static_cast<int>(i) - 10 : static_cast<int>(i) - 24;
    grid->addWidget(box, row, column);
  }
  Check2 = new QCheckBox(QStringLiteral("リスト重複データは取込まない"), this);
  Check2->setObjectName(QStringLiteral("Check2"));
  auto button = [this](const char* caption, const char* object) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(QString::fromUtf8(object));
    b->setAutoDefault(false);
    return b;
  };
  Command4 = button("ｵｰﾙ選択", "Command4");
  Command2 = button("ｵｰﾙ解除", "Command2");
  Command1 = button("ＯＫ", "Command1");
  Command3 = button("ｷｬﾝｾﾙ", "Command3");
  auto* note = new QLabel(QString::fromUtf8(kScreenNote), this);
  note->setWordWrap(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command4);
  buttons->addWidget(Command2);
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command3);
  auto* all = new QVBoxLayout(this);
  all->addWidget(frame);
  all->addWidget(Check2);
  all->addWidget(note);
  all->addLayout(buttons);

  connect(Command4, &QPushButton::clicked, this, [this] { selectAll(true); });
  connect(Command2, &QPushButton::clicked, this, [this] { selectAll(false); });
  connect(Command3, &QPushButton::clicked, this, &QDialog::reject);
  connect(Command1, &QPushButton::clicked, this, &Frm_Dokkingu::ok);
}

// Touches the item boxes only; the duplicate option Check2 keeps its setting.
void Frm_Dokkingu::selectAll(bool on) {
  for (auto& [box, check] : Check1) check->setChecked(on);
}

void Frm_Dokkingu::ok() {
  std::set<int> boxes;
  bool asks = false;
  for (auto& [box, check] : Check1)
    if (check->isChecked()) {
      boxes.insert(box);
      // One ticked item that overwrites standards is enough to ask, and the question comes once
      // however many there are. Any answer but OK returns before anything has been copied.
      asks = asks || overwritesStandards(box);
    }
  if (boxes.empty()) return;
  if (asks && ui::messages().show({QString(), QString::fromUtf8(kOverwriteQuestion), ui::Icon::Question, ui::Buttons::OkCancel}) !=
                  ui::Answer::Ok)
    return;
  // The rows before, so that the end can say what came over.
  std::map<int, long long> before;
  // The counts only feed the closing message, so a failure to get them does not hold up the
  // docking.
  try {
    before = dockedRowCounts(ctx_.project, boxes);
  } catch (const std::exception&) {
  }
  // Keeps the buttons from starting a second run or closing the screen while the progress window
  // is up. It has to be undone before the stopped case returns, or the screen left open could not
  // be used.
  setEnabled(false);
  DockingOutcome r;
  {
    ui::ProgressWindow progress(ui::ProgressWindow::Kind::Job, this);
    progress.begin(" データドッキング", 100, false);
    shell::codingsheet::BusyCursor busy;
    ProjectDocking docking(ctx_.project, other_);
    r = docking.run(
        boxes, Check2->isChecked(),
        [&](const std::string& name, int percent) {
          progress.detail(name);
          progress.setPercent(percent);
        },
        [](const DockMessage& m) {
          // stopsRun is tested first, so a message that is both stopping and critical appears
          // under the error title.
          if (m.stopsRun) critical(qt(m.text), QStringLiteral("エラーメッセージ"));
          else if (m.critical) critical(qt(m.text));
          else exclamation(qt(m.text));
        });
    progress.end();
  }
  setEnabled(true);
  // Stopped before its items were through: the screen stays for another try.
  if (r.stopped) return;
  std::map<int, long long> after;
  try {
    after = dockedRowCounts(ctx_.project, boxes);
  } catch (const std::exception&) {
    // The copying is over by now, so a failed count must not look like a failed docking; the
    // summary gets the earlier counts twice.
    after = before;
  }
  ui::messages().show({QStringLiteral("確認"), qt(dockingSummary(boxes, before, after, r)), ui::Icon::Information});
  accept();
}

// ---------------------------------------------------------------------------------------------
// The frame's command

namespace {

// Once the lock is held, the paths below lead to Haita_Clear at the end, including a cancelled
// picker and an exception from the merge.
void runProjectDocking(project::screens::ScreenContext& ctx, FrameContext& fc) {
  std::string refusal;
  // A failed take with an empty refusal text ends the command without a message.
  if (!ctx.locks.Haita_TakeAll(kDockingLock, refusal)) {
    if (!refusal.empty()) exclamation(qt(refusal));
    return;
  }
  QWidget* parent = ctx.frame ? static_cast<QWidget*>(ctx.frame) : QApplication::activeWindow();
  std::unique_ptr<DockHandOver> hand;
  {
    frmDoc picker(ctx, fc, parent);
    picker.Display();
    // Moved out before the picker is destroyed, so the link and register connections outlive it
    // and serve the merge and the release of the marks.
    hand = std::move(picker.handedOver);
  }
  if (hand) {
    try {
      // Declared inside the try, so this connection closes before the marks are given back. If
      // opening it throws, the error is shown and the release still follows.
      db::Connection other = hand->link->openDatabase(hand->otherDb);
      Frm_Dokkingu merge(ctx, other, hand->otherDb, parent);
      merge.Display();
    } catch (const std::exception& e) {
      critical(qt(e.what()), QStringLiteral("エラーメッセージ"));
    }
    // Both servers' rows back, whichever way the merge screen closed.
    DockingMarks(*hand->loginBasic, hand->otherBasic.get(), fc.state.LoginUser, shell::ui_bridge::messagePrompt()).release();
  }
  ctx.locks.Haita_Clear(kDockingLock);
  ctx.buttons("ZZ", 0);
}

}  // namespace

// The context function is stored and called at each command, so the command works on the frame
// context of that moment. With no function, or a null context, it does nothing.
void registerScreens(project::screens::OpenerRegistry& openers, std::function<FrameContext*()> context) {
  openers.registerCommand("mnu_Dokkingu", [context](project::screens::ScreenContext& ctx) {
    if (FrameContext* fc = context ? context() : nullptr) runProjectDocking(ctx, *fc);
  });
}

}  // namespace estimator::project::imports::docking::screens
