/*
 * Builds the main window from the connection state and ties the user's logout to its closing. The
 * constructor opens a connection of its own to read the rights and logout() opens another; the
 * window object keeps neither. The state is held by reference and must outlive the window, because
 * the settings action and the logout read it later.
 */
#include "estimator/project/screens/project_manager_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QVBoxLayout>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/login_users.h"
#include "estimator/project/screens/edit_login_user.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/error.h"

namespace estimator::project::screens {

using estimator::shell::messagePrompt;

ProjectManagerWindow::ProjectManagerWindow(ConnectionState& state, QWidget* parent)
    : QMainWindow(parent), state_(state) {
  setObjectName("Frm_MAIN");
  setWindowTitle("物件管理");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(new QLabel("サーバー： " + QString::fromStdString(state.ServerName), central));
  layout->addWidget(new QLabel("ログイン： " + QString::fromStdString(state.LoginUser), central));
  layout->addWidget(new QLabel("フォルダ： " + QString::fromStdString(state.CurrentFolder), central));
  layout->addStretch(1);
  setCentralWidget(central);
  resize(640, 400);

  QMenu* file = menuBar()->addMenu("ﾌｧｲﾙ(&F)");
  exitAction = file->addAction("終了(&X)");
  connect(exitAction, &QAction::triggered, this, &QWidget::close);
  QMenu* options = menuBar()->addMenu("ｵﾌﾟｼｮﾝ(&O)");
  loginUserSettings = options->addAction("ﾛｸﾞｲﾝﾕｰｻﾞｰ設定(&U)...");
  connect(loginUserSettings, &QAction::triggered, this,
          [this] { openLoginUserSettings(state_.ConnServer, state_.LoginUser, this); });

  // The rights are read once, when the window loads; without a row of the user, none.
  bool right2 = false;
  // A failed read is reported and leaves right2 false, so the window still opens, with the user
  // settings disabled.
  try {
    BasicInfoConnection basic(state.ConnServer);
    right2 = LoginUsers(basic.conn()).KengenRead(state.LoginUser).right2;
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what(), true);
  }
  loginUserSettings->setEnabled(right2);
}

void ProjectManagerWindow::logout() {
  if (loggedOut_) return;
  // Set before the attempt: after a failed logout a second close event neither tries again nor
  // repeats the error box.
  loggedOut_ = true;
  try {
    BasicInfoConnection basic(state_.ConnServer);
    SharedLockTable(basic.conn(), state_.LoginUser, messagePrompt()).Logout_User(state_.CurrentFolder);
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
  }
}

void ProjectManagerWindow::closeEvent(QCloseEvent* event) {
  // The logout comes before ended(), so a slot that quits the program can't cut it off. The close
  // is accepted even when the logout failed.
  logout();
  event->accept();
  emit ended();
}

}  // namespace estimator::project::screens
