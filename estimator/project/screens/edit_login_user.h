#pragma once
// The login-user maintenance Frm_EditLoginUser ("ﾛｸﾞｲﾝﾕｰｻﾞｰ設定") and its dialog
// Frm_EditLoginUserDlg ("ﾊﾟｽﾜｰﾄﾞ設定"): the users of ログイン with their two rights; add, delete,
// and change a user's password and rights. Passwords are stored hashed (LoginUsers); a password
// typed here is never shown, logged or kept beyond the dialog.
//
// openLoginUserSettings is the options menu's way in: it needs right 2, records activity 402 in
// the shared lock table (refused while anyone creates a project or maintains the users), shows
// the screen modally and resets the activity when it closes.
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <string>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/login_users.h"
#include "ui/grid/grid.h"
#include "ui/input/text_box.h"

namespace estimator::project::screens {

class Frm_EditLoginUserDlg : public QDialog {
  Q_OBJECT
 public:
  explicit Frm_EditLoginUserDlg(LoginUsers& users, QWidget* parent = nullptr);

  // True: change the user in imtUser; false: add a new one.
  bool EditFlg = false;
  // Opens as the change of `name` (not editable, out of the tab order) or as an add.
  void setUpChange(const QString& name, const LoginRights& rights);
  void setUpAdd();

  bool ChkPwd1to2();
  bool Chk_User(const QString& name);

  ui::TextBox* imtUser = nullptr;
  ui::TextBox* imtPwd1 = nullptr;
  ui::TextBox* imtPwd2 = nullptr;
  QCheckBox* ChkKengen1 = nullptr;
  QCheckBox* ChkKengen2 = nullptr;
  QPushButton* CmdOK = nullptr;
  QPushButton* CmdCancel = nullptr;

  // OK: the checks, then one INSERT or UPDATE; "登録しました。" and the dialog closes. A failed
  // save shows the error and leaves the dialog open with nothing written.
  void ok();

 private:
  LoginUsers& users_;
};

class Frm_EditLoginUser : public QDialog {
  Q_OBJECT
 public:
  Frm_EditLoginUser(const std::filesystem::path& serverRoot, std::string loginUser, QWidget* parent = nullptr);
  // The same on the catalogue the opener gives (a server of the server engine).
  Frm_EditLoginUser(const CatalogueOpener& openCatalogue, std::string loginUser, QWidget* parent = nullptr);
  ~Frm_EditLoginUser() override;

  // Refills the grid from ログイン in name order.
  void Set_UserName();

  ui::Grid* ss = nullptr;
  QPushButton* CmdAdd = nullptr;
  QPushButton* CmdDel = nullptr;
  QPushButton* CmdEdit = nullptr;
  QPushButton* CmdEnd = nullptr;

  void add();
  void remove();
  void change();

 private:
  // Runs the dialog (through the dialog service, so tests can stand in for it).
  void runDialog(Frm_EditLoginUserDlg& dialog);
  QString activeName() const;

  std::unique_ptr<BasicInfoConnection> basic_;
  std::unique_ptr<LoginUsers> users_;
  std::string loginUser_;
};

// The options menu's item "ﾛｸﾞｲﾝﾕｰｻﾞｰ設定(&U)...". False when it was refused.
bool openLoginUserSettings(const std::filesystem::path& serverRoot, const std::string& loginUser,
                           QWidget* parent = nullptr);
bool openLoginUserSettings(const CatalogueOpener& openCatalogue, const std::string& loginUser, QWidget* parent = nullptr);

}  // namespace estimator::project::screens
