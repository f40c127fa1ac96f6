#pragma once
// The login screen frm_Login ("ログイン"): the user chooses a server and a user and types the
// password; OK logs in and hands over to the project manager, "ｷｬﾝｾﾙ" (or the close box) ends
// the program, "排他情報ｸﾘｱ" opens the lock clearing for the chosen login once its password has
// been checked. The checks themselves are LoginCheck's; this widget only shows them and puts the
// focus where a refusal says.
//
// States: loaded (server list filled; a proposed server validated at once, its users listed,
// the focus in the password box when the last user is among them) -> server validated (users
// listed, when the focus leaves the server box with another server in it) -> logged in (closes, `loggedIn`) or cancelled
// (closes, `cancelled`).
//
// A proposed server of the server engine is checked away from the window (its connect may last
// the whole timeout): the window shows and answers meanwhile, and the users come when the
// server answers. Leaving the box while it is checked waits for that answer instead of checking
// again, and then says what it found.
//
// A "pg:" entry of the server list is a server of the server engine: it is reached with the
// login stored for it (the hidden entry below), and its catalogue stands for the server root
// through the rest of the program (ConnectionState::openCatalogue).
#include <QComboBox>
#include <QPushButton>
#include <filesystem>
#include <memory>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/login_check.h"
#include "platform/config/user_settings.h"
#include "ui/frame/screen.h"
#include "ui/input/text_box.h"
#include "ui/services/away_jobs.h"

namespace estimator::project::screens {

class frm_Login : public ui::Screen {
  Q_OBJECT
 public:
  frm_Login(ConnectionState& state, platform::config::UserSettings& settings,
           std::filesystem::path iniFolder = platform::config::defaultConfigFolder(), QWidget* parent = nullptr);
  ~frm_Login() override;

  bool loginCompleted() const { return completed_; }
  // The session of the login (after `loggedIn`): the program holds it until it ends.
  std::unique_ptr<BasicInfoConnection> takeSession();

  // What leaving the server box does (cmbSrv Validate).
  void serverValidate();
  // Whether the proposed server is still being checked (away from the window).
  bool checkingProposedServer() const { return !checking_.empty(); }
  // The hidden entry of a server's login (Ctrl+Alt+S in the server box or on the screen): the
  // server name (asked again while empty), the login name (the stored one proposed) and the
  // password in a masked box. A non-empty password is stored for the server in the user's own
  // file (ServerPasswords); an empty one leaves the stored password as it was.
  void serverLoginEntry();

  // The controls, named as the form names them.
  QComboBox* cmbSrv = nullptr;
  QComboBox* Combo1 = nullptr;
  ui::TextBox* txtPassword = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdExclusive = nullptr;

 signals:
  void loggedIn();
  void cancelled();

 protected:
  bool onLoad() override;
  void onUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ok();
  void cancel();
  void clearLocks();
  void focusOn(const LoginStep& step);
  std::vector<std::string> serverItems() const;
  // The users of a validated server into the list, the one to select chosen.
  void listUsers(const std::vector<std::string>& users, int selected);
  // The focus where a proposed server's users leave it: the password box when the last user is
  // chosen, else the user list, else (none listed) the server box.
  void focusAfterProposal();
  // The answer of the proposed server's check made away from the window.
  void proposedAnswered(const ServerAnswer& answer);

  ConnectionState& state_;
  platform::config::UserSettings& settings_;
  LoginCheck login_;
  std::unique_ptr<BasicInfoConnection> session_;
  bool completed_ = false;
  std::string checking_;        // the proposed server checked away from the window, "" when none
  bool leftWhileChecking_ = false;  // its box was left meanwhile: the answer is said
  ui::AwayJobs away_{this};
};

}  // namespace estimator::project::screens
