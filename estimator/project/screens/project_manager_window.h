#pragma once
// The project manager's window as far as it exists yet: it shows the server, the login and the
// user's folder, offers the login-user settings (with right 2) and ends the program. Closing it
// logs the user out: the user's row leaves the shared lock table and the folder is stored for
// the next login.
#include <QAction>
#include <QLabel>
#include <QMainWindow>

#include "estimator/project/connection_state.h"

namespace estimator::project::screens {

class ProjectManagerWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit ProjectManagerWindow(ConnectionState& state, QWidget* parent = nullptr);

  QAction* loginUserSettings = nullptr;  // ｵﾌﾟｼｮﾝ > ﾛｸﾞｲﾝﾕｰｻﾞｰ設定(&U)...
  QAction* exitAction = nullptr;         // ﾌｧｲﾙ > 終了(&X)
  bool loggedOut() const { return loggedOut_; }

 signals:
  void ended();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void logout();

  ConnectionState& state_;
  bool loggedOut_ = false;
};

}  // namespace estimator::project::screens
