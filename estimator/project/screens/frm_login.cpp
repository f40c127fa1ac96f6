#include "estimator/project/screens/frm_login.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "estimator/project/screens/exclusive_clear_dialog.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "platform/db/postgres/engines.h"
#include "ui/services/dialog_service.h"

namespace estimator::project::screens {

using estimator::shell::window_helpers::qt;

namespace {

using shell::window_helpers::s8;

bool isServerLoginKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_S &&
         (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == (Qt::ControlModifier | Qt::AltModifier);
}

// One line of the hidden entry; none when cancelled.
std::optional<QString> askLine(QWidget* owner, const QString& name, const QString& label, const QString& proposed,
                               bool masked) {
  return ui::dialogs().run<std::optional<QString>>(name, [&]() -> std::optional<QString> {
    bool ok = false;
    const QString text = QInputDialog::getText(owner, QStringLiteral("ログイン"), label,
                                               masked ? QLineEdit::Password : QLineEdit::Normal, proposed, &ok);
    if (!ok) return std::nullopt;
    return text;
  });
}

}  // namespace

frm_Login::frm_Login(ConnectionState& state, platform::config::UserSettings& settings, std::filesystem::path iniFolder,
                   QWidget* parent)
    : ui::Screen("frm_Login", parent),
      state_(state),
      settings_(settings),
      login_(state, settings, estimator::shell::ui_bridge::messagePrompt(), std::move(iniFolder)) {
  // The servers of the server engine are opened here for the whole program, with the login this
  // user stored for each (read at each choice of a server, so one stored meanwhile counts).
  if (!state_.canOpenServerEngine())
    // No folder of database files: attach and detach of files on a server are refused with a
    // message; the schema operations need none.
    state_.setServerEngine(
        [](const platform::db::ServerAddress& address, const platform::db::Credentials& login, const std::string& user) {
          return platform::db::postgres::openServerCatalogue(address, login, user, {});
        },
                           [&settings](std::string_view server) { return serverLogin(settings, server); });
  setWindowTitle("ログイン");
  setWindowFlag(Qt::Window);

  // One line: the window is wide enough, and the program has no logo to show beside it.
  auto* prompt = new QLabel("ｻｰﾊﾞｰ 名、ﾕｰｻﾞｰ名を選択して下さい。", this);
  prompt->setObjectName("lblPrompt");

  cmbSrv = new QComboBox(this);
  cmbSrv->setObjectName("cmbSrv");
  cmbSrv->setEditable(true);
  cmbSrv->setInsertPolicy(QComboBox::NoInsert);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName("Combo1");
  txtPassword = new ui::TextBox(this);
  txtPassword->setObjectName("txtPassword");
  txtPassword->setEchoMode(QLineEdit::Password);
  txtPassword->setInputMethodAllowed(false);

  auto* lblSrv = new QLabel("ｻｰﾊﾞｰ  (&S):", this);
  lblSrv->setBuddy(cmbSrv);
  auto* lblUser = new QLabel("ﾕｰｻﾞｰ  (&U):", this);
  lblUser->setBuddy(Combo1);
  auto* lblPwd = new QLabel("ﾊﾟｽﾜｰﾄﾞ(&P):", this);
  lblPwd->setBuddy(txtPassword);

  cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton("ｷｬﾝｾﾙ", this);
  cmdCancel->setObjectName("cmdCancel");
  cmdExclusive = new QPushButton("排他情報ｸﾘｱ", this);
  cmdExclusive->setObjectName("cmdExclusive");

  auto* fields = new QGridLayout;
  fields->addWidget(lblSrv, 0, 0);
  fields->addWidget(cmbSrv, 0, 1);
  fields->addWidget(lblUser, 1, 0);
  fields->addWidget(Combo1, 1, 1);
  fields->addWidget(lblPwd, 2, 0);
  fields->addWidget(txtPassword, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cmdExclusive);
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(380);

  setTabOrder(cmbSrv, Combo1);
  setTabOrder(Combo1, txtPassword);
  setTabOrder(txtPassword, cmdOK);
  setTabOrder(cmdOK, cmdCancel);
  setTabOrder(cmdCancel, cmdExclusive);

  cmbSrv->installEventFilter(this);
  Combo1->installEventFilter(this);
  connect(cmdOK, &QPushButton::clicked, this, &frm_Login::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &frm_Login::cancel);
  connect(cmdExclusive, &QPushButton::clicked, this, &frm_Login::clearLocks);
}

frm_Login::~frm_Login() = default;

std::unique_ptr<BasicInfoConnection> frm_Login::takeSession() { return std::move(session_); }

bool frm_Login::onLoad() {
  if (!login_.load()) return false;
  for (const std::string& item : login_.servers().items) cmbSrv->addItem(qt(item));
  cmbSrv->setCurrentIndex(login_.servers().selected);
  if (login_.servers().selected < 0) cmbSrv->setEditText(QString());
  // The proposed server is checked and its users listed at once, the last user of this computer
  // chosen, so that a first login finds "admin" and only the password is left to type. A server
  // that does not answer says nothing yet: it says so when the user moves on from its box.
  const std::string proposed = s8(cmbSrv->currentText());
  if (LoginCheck::checkWaitsOnNetwork(proposed)) {
    // An office server: checked away from the window, which shows meanwhile with the focus in
    // the server box; its users come when it answers.
    checking_ = proposed;
    setCursor(Qt::BusyCursor);
    away_.run<ServerAnswer>(login_.serverCheck(proposed), [this](const ServerAnswer& a) { proposedAnswered(a); });
    cmbSrv->setFocus(Qt::OtherFocusReason);
    return true;
  }
  std::vector<std::string> users;
  int selected = -1;
  if (login_.serverProposed(proposed, users, selected)) listUsers(users, selected);
  focusAfterProposal();
  return true;
}

void frm_Login::listUsers(const std::vector<std::string>& users, int selected) {
  for (const std::string& u : users) Combo1->addItem(qt(u));
  Combo1->setCurrentIndex(selected);
}

void frm_Login::focusAfterProposal() {
  if (Combo1->currentIndex() >= 0) txtPassword->setFocus(Qt::OtherFocusReason);
  else if (Combo1->count() > 0) Combo1->setFocus(Qt::OtherFocusReason);
  else cmbSrv->setFocus(Qt::OtherFocusReason);
}

void frm_Login::proposedAnswered(const ServerAnswer& answer) {
  const bool left = leftWhileChecking_;
  checking_.clear();
  leftWhileChecking_ = false;
  unsetCursor();
  // Another server typed meanwhile is the user's choice: this answer is no longer asked for.
  if (s8(cmbSrv->currentText()) != answer.server) return;
  std::vector<std::string> users;
  int selected = -1;
  if (left) {
    // The user moved on from the box while it was checked: the answer is the box's, said as
    // leaving it says it.
    const std::optional<LoginStep> step = login_.serverAnswered(answer, true, users, selected);
    if (!step) return;
    if (step->clearServer) cmbSrv->setEditText(QString());
    Combo1->clear();
    listUsers(users, selected);
  } else if (login_.proposedAnswered(answer, users, selected)) {
    Combo1->clear();
    listUsers(users, selected);
  } else {
    return;
  }
  // The focus moves on only from where the opening left it: the server box, untouched since.
  QWidget* focused = focusWidget();
  if (focused && (focused == cmbSrv || cmbSrv->isAncestorOf(focused)) && Combo1->count() > 0) focusAfterProposal();
}

void frm_Login::onUnload() {
  if (completed_)
    emit loggedIn();
  else
    emit cancelled();
}

bool frm_Login::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmbSrv && event->type() == QEvent::KeyPress && isServerLoginKey(static_cast<QKeyEvent*>(event))) {
    serverLoginEntry();
    return true;
  }
  if (watched == cmbSrv && event->type() == QEvent::FocusOut) {
    // Validate runs when the focus moves to another control of this screen, not when a list
    // pops up or another window (a message box) takes it, nor once the screen has closed.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      QTimer::singleShot(0, this, [this] {
        if (isVisible()) serverValidate();
      });
  } else if (watched == Combo1 && event->type() == QEvent::FocusIn) {
    // The server box's validation is queued by the same focus move and runs first: only a list
    // still empty once the server has answered sends the focus back.
    QTimer::singleShot(0, this, [this] {
      if (Combo1->count() == 0 && Combo1->hasFocus()) cmbSrv->setFocus(Qt::OtherFocusReason);
    });
  }
  return ui::Screen::eventFilter(watched, event);
}


void frm_Login::serverLoginEntry() {
  std::string server;
  while (server.empty()) {
    const auto answer = askLine(this, "frm_Login.server", "ｻｰﾊﾞｰ名を入力して下さい.", cmbSrv->currentText(), false);
    if (!answer) return;
    server = shell::trimSpaces(s8(*answer));
  }
  const platform::db::Credentials stored = serverLogin(settings_, server);
  const auto role = askLine(this, "frm_Login.login", "ﾛｸﾞｲﾝ名を入力して下さい.", qt(stored.role), false);
  if (!role) return;
  const std::string roleName = shell::trimSpaces(s8(*role)).empty() ? stored.role : shell::trimSpaces(s8(*role));
  auto password = askLine(this, "frm_Login.password", qt("'" + roleName + "'のﾊﾟｽﾜｰﾄﾞを入力して下さい."), QString(), true);
  try {
    setServerLoginName(settings_, server, roleName);
    if (password && !password->isEmpty()) ServerPasswords::of(settings_).set(server, s8(*password));
  } catch (const std::exception& e) {
    estimator::shell::ui_bridge::messagePrompt().dbError(e.what());
  }
  if (password) password->fill(QChar(' '));
}

void frm_Login::keyPressEvent(QKeyEvent* event) {
  if (isServerLoginKey(event)) {
    event->accept();
    serverLoginEntry();
    return;
  }
  // Enter does what the dialog's default button does: OK, or the button that has the focus.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (cmbSrv->view() && cmbSrv->view()->isVisible()) return ui::Screen::keyPressEvent(event);
    auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
    QPushButton* button = focused && isAncestorOf(focused) ? focused : cmdOK;
    event->accept();
    button->click();
    return;
  }
  ui::Screen::keyPressEvent(event);
}

void frm_Login::serverValidate() {
  std::vector<std::string> users;
  int selected = -1;
  const std::string server = s8(cmbSrv->currentText());
  if (server == state_.ServerName) return;
  Combo1->clear();
  txtPassword->clear();
  // The proposed server still being checked: its answer is this box's, said when it comes.
  if (server == checking_) {
    leftWhileChecking_ = true;
    return;
  }
  const std::optional<LoginStep> step = login_.serverChosen(server, users, selected);
  if (!step) return;
  // A server that does not answer is taken out of the box, so that leaving it again says nothing.
  if (step->clearServer) cmbSrv->setEditText(QString());
  for (const std::string& u : users) Combo1->addItem(qt(u));
  Combo1->setCurrentIndex(selected);
}

std::vector<std::string> frm_Login::serverItems() const {
  std::vector<std::string> items;
  for (int i = 0; i < cmbSrv->count(); ++i) items.push_back(s8(cmbSrv->itemText(i)));
  return items;
}

void frm_Login::focusOn(const LoginStep& step) {
  if (step.clearServer) cmbSrv->setEditText(QString());
  switch (step.focus) {
    case LoginField::Server: cmbSrv->setFocus(Qt::OtherFocusReason); break;
    case LoginField::User: Combo1->setFocus(Qt::OtherFocusReason); break;
    case LoginField::Password:
      txtPassword->setFocus(Qt::OtherFocusReason);
      if (step.selectAll) txtPassword->selectAll();
      break;
    case LoginField::None: break;
  }
}

void frm_Login::ok() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const LoginStep step =
      login_.ok(s8(cmbSrv->currentText()), serverItems(), Combo1->currentIndex() >= 0 ? s8(Combo1->currentText()) : "",
                s8(txtPassword->text()));
  QApplication::restoreOverrideCursor();
  if (!step.passed) {
    focusOn(step);
    return;
  }
  session_ = login_.takeSession();
  completed_ = true;
  requestClose(CloseReason::Code);
}

void frm_Login::cancel() {
  completed_ = false;
  requestClose(CloseReason::Code);
}

void frm_Login::clearLocks() {
  const std::string user = Combo1->currentIndex() >= 0 ? s8(Combo1->currentText()) : "";
  const LoginStep step = login_.clearLocksAllowed(s8(cmbSrv->currentText()), user, s8(txtPassword->text()));
  if (!step.passed) {
    focusOn(step);
    return;
  }
  const CatalogueOpener openCatalogue = state_.catalogueOpener();
  ui::dialogs().run<bool>("dlg_ExclusiveClear", [&] {
    dlg_ExclusiveClear dialog(openCatalogue, user, this);
    return dialog.Display(0, qt(user));
  });
}

}  // namespace estimator::project::screens
