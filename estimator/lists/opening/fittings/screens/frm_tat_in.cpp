/*
 * Runs the import dialog from choosing a version to copying fittings, and registers the command
 * that opens it. Each choice narrows the next: a version fills the servers, connecting fills the
 * folder tree, a folder fills the project grid, and the active grid row fills the name box that OK
 * reads. versions_ and folders_ run parallel to their combo boxes, so an item's index is also the
 * index into the vector. The command takes the fittings lock before the dialog exists and releases
 * it after the dialog is gone.
 */
#include "estimator/lists/opening/fittings/screens/frm_tat_in.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "estimator/project/frame_context.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/screens/screen_openers.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"

namespace estimator::lists::opening::fittings::screens {

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

void critical(const QString& text) { ui::messages().show({QStringLiteral("確認"), text, ui::Icon::Critical}); }

}  // namespace

// ctx and settings are kept as references, so both must outlive the dialog. The widgets are
// children of the dialog, and Qt deletes them with it.
frmTatIn::frmTatIn(project::screens::ScreenContext& ctx, platform::config::UserSettings& settings,
                   project::ServerDirectory servers, QWidget* parent)
    : QDialog(parent), ctx_(ctx), settings_(settings), servers_(std::move(servers)) {
  setObjectName(QStringLiteral("frmTatIn"));
  setWindowTitle(QStringLiteral("建具取込"));
  cmbVersion = new QComboBox(this);
  cmbVersion->setObjectName(QStringLiteral("cmbVersion"));
  cmbSrv = new QComboBox(this);
  cmbSrv->setObjectName(QStringLiteral("cmbSrv"));
  cmbSrv->setEditable(true);
  txtPassword = new QLineEdit(this);
  txtPassword->setObjectName(QStringLiteral("txtPassword"));
  txtPassword->setEchoMode(QLineEdit::Password);
  cmdConnect = new QPushButton(QStringLiteral("接続"), this);
  cmdConnect->setObjectName(QStringLiteral("cmdConnect"));
  imcBukenDir = new QComboBox(this);
  imcBukenDir->setObjectName(QStringLiteral("imcBukenDir"));
  lblDataPath = new QLabel(this);
  lblDataPath->setObjectName(QStringLiteral("lblDataPath"));
  lblDataPath->setMinimumWidth(360);
  spdBuken = new ui::Grid(this);
  spdBuken->setObjectName(QStringLiteral("spdBuken"));
  spdBuken->setColumnCount(2);
  spdBuken->setHeaderText(1, QStringLiteral("物件名"));
  spdBuken->setHeaderText(2, QStringLiteral("日付"));
  spdBuken->setColumnWidthChars(1, 40);
  spdBuken->setColumnWidthChars(2, 12);
  ui::CellStyle text;
  text.kind = ui::CellKind::Text;
  text.maxLength = 0;
  text.locked = true;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  spdBuken->setColumnStyle(1, text);
  spdBuken->setColumnStyle(2, text);
  txtBukenName = new QLineEdit(this);
  txtBukenName->setObjectName(QStringLiteral("txtBukenName"));
  txtBukenName->setReadOnly(true);
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdOk->setObjectName(QStringLiteral("cmdOk"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter in the server or
  // password box would press one of them.
  for (QPushButton* b : {cmdConnect, cmdOk, cmdCancel}) b->setAutoDefault(false);

  auto* top = new QGridLayout;
  top->addWidget(new QLabel(QStringLiteral("Vedoバージョン       ："), this), 0, 0);
  top->addWidget(cmbVersion, 0, 1);
  top->addWidget(new QLabel(QStringLiteral("仕上サーバーの選択 ："), this), 1, 0);
  top->addWidget(cmbSrv, 1, 1);
  top->addWidget(txtPassword, 1, 2);
  top->addWidget(cmdConnect, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("建具取込物件の選択 :"), this), 2, 0);
  top->addWidget(imcBukenDir, 2, 1, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("データ場所         :"), this), 3, 0);
  top->addWidget(lblDataPath, 3, 1, 1, 3);
  top->setColumnStretch(1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(txtBukenName, 1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addLayout(top);
  all->addWidget(new QLabel(QStringLiteral("仕上物件の選択"), this));
  all->addWidget(spdBuken, 1);
  all->addLayout(buttons);
  resize(720, 520);

  // activated fires only on a user's choice. The handlers call setCurrentIndex themselves, and
  // with currentIndexChanged they would run again from inside.
  connect(cmbVersion, qOverload<int>(&QComboBox::activated), this, &frmTatIn::chooseVersion);
  connect(cmbSrv, qOverload<int>(&QComboBox::activated), this, &frmTatIn::chooseServer);
  connect(cmbSrv, &QComboBox::editTextChanged, this, [this] { txtPassword->clear(); });
  connect(cmdConnect, &QPushButton::clicked, this, &frmTatIn::connectServer);
  connect(imcBukenDir, qOverload<int>(&QComboBox::activated), this, &frmTatIn::chooseFolder);
  // Grid row 0 is the heading and data starts at row 1, so a click here sorts only on a heading,
  // and a double click below confirms only on a data row.
  connect(spdBuken, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c > 0) sortProjects(c);
  });
  connect(spdBuken, &ui::Grid::activeCellChanged, this, [this](ui::Cell, ui::Cell to) {
    if (to.valid()) txtBukenName->setText(spdBuken->text(to.row, 1));
  });
  connect(spdBuken, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0) ok();
  });
  connect(cmdOk, &QPushButton::clicked, this, &frmTatIn::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmTatIn::load() {
  cmbVersion->clear();
  versions_.clear();
  const auto& all = vedoVersions();
  // Walks the version table backwards and skips versions without servers. With three versions
  // where index 1 has no server, versions_ becomes {2, 0}, so combo item 1 stands for table index
  // 0.
  for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
    if (vedoServers(settings_, all[static_cast<std::size_t>(i)]).empty()) continue;
    versions_.push_back(i);
    cmbVersion->addItem(QString::fromUtf8(all[static_cast<std::size_t>(i)].caption));
  }
  clearProjects();
  if (!versions_.empty()) chooseVersion(0);
}

void frmTatIn::Display() {
  load();
  exec();
}

// Also called from load() with 0, hence the explicit setCurrentIndex. The server box is emptied
// before the range check, so a bad index leaves no servers of another version behind.
void frmTatIn::chooseVersion(int index) {
  cmbSrv->clear();
  if (index < 0 || index >= static_cast<int>(versions_.size())) return;
  cmbVersion->setCurrentIndex(index);
  for (const auto& s : vedoServers(settings_, vedoVersions()[static_cast<std::size_t>(versions_[static_cast<std::size_t>(index)])]))
    cmbSrv->addItem(qt(s));
  chooseServer(0);
}

// The results go first because the folders and projects shown belong to the server that was
// connected before. An index outside the list still clears them but leaves the selection alone.
void frmTatIn::chooseServer(int index) {
  clearProjects();
  if (index >= 0 && index < cmbSrv->count()) cmbSrv->setCurrentIndex(index);
  // No password is stored: a server root needs none.
  txtPassword->clear();
}

// imcBukenDir and folders_ must be emptied together, because chooseFolder() and ok() use the combo
// index directly in folders_.
void frmTatIn::clearProjects() {
  txtBukenName->clear();
  lblDataPath->clear();
  lblDataPath->setToolTip(QString());
  imcBukenDir->clear();
  folders_.clear();
  spdBuken->setRowCount(0);
}

void frmTatIn::connectServer() {
  const int v = cmbVersion->currentIndex();
  if (v < 0 || v >= static_cast<int>(versions_.size()) || cmbSrv->currentText().isEmpty()) return;
  const VedoVersion& version = vedoVersions()[static_cast<std::size_t>(versions_[static_cast<std::size_t>(v)])];
  const std::string server = s8(cmbSrv->currentText().trimmed());
  // Cleared before the attempt, so a failed connection cannot leave another server's projects open
  // to import.
  clearProjects();
  VedoConnection c;
  {
    // The inner block ends the busy cursor before any message is shown.
    shell::codingsheet::BusyCursor busy;
    c = connectVedo(servers_, version, server);
  }
  if (!c.ok) return critical(qt(c.message));
  // A server typed in other letters than a listed one is that server (names ignore case).
  if (cmbSrv->findText(qt(server), Qt::MatchFixedString) < 0) {
    try {
      rememberServer(settings_, version, server);
    } catch (const std::exception&) {
      // The server is simply offered again the next time it is typed.
    }
    // The list gets the trimmed name, while the box keeps exactly what was typed. The signals are
    // blocked because editTextChanged would otherwise empty the password box.
    const QString typed = cmbSrv->currentText();
    const QSignalBlocker quiet(cmbSrv);
    cmbSrv->addItem(qt(server));
    cmbSrv->setEditText(typed);
  }
  try {
    folders_ = vedoFolders(c.dataFolder);
  } catch (const std::exception& e) {
    folders_.clear();
    ui::messages().show({QString(), QStringLiteral(" ") + qt(e.what()), ui::Icon::Critical});
    return;
  }
  // One item per folder, in the same order, keeps both indexes equal. The tree is drawn by two
  // blanks a level, so a folder of depth 3 is indented by six.
  for (const VedoFolder& f : folders_) imcBukenDir->addItem(QString(f.depth * 2, QLatin1Char(' ')) + qt(f.shown));
  chooseFolder(0);
}

void frmTatIn::chooseFolder(int index) {
  if (index < 0 || index >= static_cast<int>(folders_.size())) return;
  imcBukenDir->setCurrentIndex(index);
  const QString path = qt(folders_[static_cast<std::size_t>(index)].path.string());
  lblDataPath->setText(path);
  lblDataPath->setToolTip(path);
  // showProjects() sets a name only when there are projects. Without this an empty folder would
  // keep the previous folder's name, and OK would pair it with the new path.
  txtBukenName->clear();
  showProjects(vedoProjects(folders_[static_cast<std::size_t>(index)].path));
}

void frmTatIn::showProjects(const std::vector<VedoProject>& projects) {
  spdBuken->setRowCount(static_cast<int>(projects.size()));
  for (std::size_t i = 0; i < projects.size(); ++i) {
    spdBuken->setText(static_cast<int>(i) + 1, 1, qt(projects[i].name));
    spdBuken->setText(static_cast<int>(i) + 1, 2, qt(projects[i].date));
  }
  if (!projects.empty()) {
    // The name is also set directly, so it is right even if the active cell was already here and
    // no change is signalled.
    spdBuken->setActiveCell({1, 1});
    txtBukenName->setText(spdBuken->text(1, 1));
  }
}

// Sorts both columns as plain text and flips that column's direction for its next click. The first
// click on column 2 sorts ascending through ascending_[1], the second descending; column 1 keeps
// its own direction.
void frmTatIn::sortProjects(int column) {
  const int last = spdBuken->rowCount();
  if (last < 1 || column < 1 || column > 2) return;
  std::vector<QStringList> rows = spdBuken->blockTexts(ui::Block{1, 1, last, 2});
  const bool up = ascending_[column - 1];
  // Descending swaps the operands instead of negating the result, which keeps a valid strict
  // ordering. As the sort is stable, rows with equal dates stay in the order of an earlier sort by
  // name.
  std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) {
    return up ? a.value(column - 1) < b.value(column - 1) : b.value(column - 1) < a.value(column - 1);
  });
  ascending_[column - 1] = !up;
  spdBuken->setBlock(1, 1, rows);
  // The texts move but the active cell stays at its row number, so the name box must be read again
  // from that row.
  const ui::Cell at = spdBuken->activeCell();
  txtBukenName->setText(spdBuken->text(at.valid() ? at.row : 1, 1));
}

void frmTatIn::ok() {
  const QString name = txtBukenName->text().trimmed();
  const int folder = imcBukenDir->currentIndex();
  // Both parts of the path are needed: a project name and a folder that still indexes folders_.
  // Otherwise OK does nothing and the dialog stays open.
  if (name.isEmpty() || folder < 0 || folder >= static_cast<int>(folders_.size())) return;
  const ui::Answer a = ui::messages().show({QString(),
                                            QStringLiteral("仕上物件「") + name + QStringLiteral("」\r から建具データを取り込みます."),
                                            ui::Icon::Information, ui::Buttons::OkCancel});
  if (a != ui::Answer::Ok) return;
  // Called only after the confirmation, so a cancelled question records nothing.
  if (beforeImport) beforeImport();
  // Hiding ends the modal loop, but exec() returns only when this slot has finished. The opener
  // therefore gives back the number and the lock after the copy, not during it.
  hide();
  FittingsOutcome r;
  {
    // The progress window without 中止: the copy is one transaction that runs to its end.
    platform::progress::ProgressSink& bar = ui::progress();
    bar.begin(" 建具データ取込", 100, false);
    bar.item("建具開口リスト");
    shell::codingsheet::BusyCursor busy;
    // The file is the chosen folder plus the project name with .mdf, so the name "A" reads A.mdf
    // in that folder. The callback borrows bar for the length of this call.
    r = importFittings(ctx_.project, folders_[static_cast<std::size_t>(folder)].path / (s8(name) + ".mdf"),
                       [&bar](int percent) { bar.setPercent(percent); });
    bar.end();
  }
  if (!r.ok)
    ui::messages().show({QString(), qt(r.message), ui::Icon::Critical});
  else {
    // A successful import can still carry a message; it is shown first as a warning, then the
    // finished text follows.
    if (!r.message.empty()) ui::messages().show({QString(), qt(r.message), ui::Icon::Exclamation});
    ui::messages().show({QString(), QString::fromUtf8(kFinishedText), ui::Icon::Information});
  }
  accept();
}

void registerScreens(project::screens::OpenerRegistry& openers, std::function<project::FrameContext*()> context) {
  // The context function is copied into the command and asked at each call, so registering needs
  // no frame context yet. A null context ends the command before any lock is taken.
  openers.registerCommand("mnu_TateguGot", [context](project::screens::ScreenContext& ctx) {
    project::FrameContext* fc = context ? context() : nullptr;
    if (!fc) return;
    std::string refusal;
    if (!ctx.locks.Haita_TakeAll(kFittingsLock, refusal)) {
      if (!refusal.empty()) ui::messages().show({QString(), qt(refusal), ui::Icon::Exclamation});
      return;
    }
    // Drops the first four characters: "ABCDEFG" gives "EFG". The min keeps substr from throwing
    // on a shorter name, which gives an empty string.
    const std::string projectFile = fc->state.ProjectDbName.substr(std::min<std::size_t>(4, fc->state.ProjectDbName.size()));
    bool processing = false;
    // Opens the basic master for each call and closes it on return, so no connection is held while
    // the dialog waits. An exception is reported and counts as not set, so the reset after the
    // dialog is skipped.
    auto shori = [&ctx](int number, const std::string& file) {
      try {
        if (!ctx.openMaster) return false;
        platform::db::Connection basic = ctx.openMaster(project::kBasicInfo);
        return project::SharedLockTable(basic, ctx.locks.loginUser(), shell::ui_bridge::messagePrompt())
            .HaitaCommon_SetShori(number, file);
      } catch (const std::exception& e) {
        shell::ui_bridge::dbError(e);
        return false;
      }
    };
    {
      // Modal over the frame, which takes no input while it is open.
      QWidget* frame = ctx.frame;
      frmTatIn dialog(ctx, fc->settings, fc->state.servers(), frame ? frame : QApplication::activeWindow());
      // Captures locals by reference, which holds because Display() blocks and the dialog is
      // destroyed before them.
      dialog.beforeImport = [&] { processing = shori(kFittingsProcessing, projectFile); };
      dialog.Display();
    }
    // Every way out gives back what the dialog took.
    if (processing) shori(1, "");
    // Released last, so the lock still covers the reset of the processing number.
    ctx.locks.Haita_Clear(kFittingsLock);
  });
}

}  // namespace estimator::lists::opening::fittings::screens
