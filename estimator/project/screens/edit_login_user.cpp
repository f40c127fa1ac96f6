#include "estimator/project/screens/edit_login_user.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/error.h"
#include "ui/services/dialog_service.h"

namespace estimator::project::screens {

using estimator::shell::ui_bridge::messagePrompt;
using estimator::shell::PromptAnswer;
using estimator::shell::PromptButtons;
using estimator::shell::PromptIcon;

namespace {

constexpr const char* kMark = "○";

void stop(const std::string& text) { messagePrompt().show({"", text, PromptIcon::Critical, PromptButtons::Ok}); }
void information(const std::string& text) {
  messagePrompt().show({"", text, PromptIcon::Information, PromptButtons::Ok});
}
void warning(const std::string& text) { messagePrompt().show({"", text, PromptIcon::Exclamation, PromptButtons::Ok}); }

std::string trimmed(const QString& s) { return estimator::shell::trimSpaces(s.toStdString()); }

void selectAllIn(ui::TextBox* box) {
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
}

}  // namespace

// ---- the dialog -----------------------------------------------------------------------------

Frm_EditLoginUserDlg::Frm_EditLoginUserDlg(LoginUsers& users, QWidget* parent) : QDialog(parent), users_(users) {
  setObjectName("Frm_EditLoginUserDlg");
  setWindowTitle("ﾊﾟｽﾜｰﾄﾞ設定");
  imtUser = new ui::TextBox(this);
  imtUser->setObjectName("imtUser");
  imtUser->setLimit(kLoginNameMaxChars);
  imtPwd1 = new ui::TextBox(this);
  imtPwd1->setObjectName("imtPwd1");
  imtPwd2 = new ui::TextBox(this);
  imtPwd2->setObjectName("imtPwd2");
  for (ui::TextBox* box : {imtPwd1, imtPwd2}) {
    box->setLimit(kPasswordMaxChars);
    box->setEchoMode(QLineEdit::Password);
    box->setInputMethodAllowed(false);
  }
  ChkKengen1 = new QCheckBox("権限１ ※物件管理実行の権限", this);
  ChkKengen1->setObjectName("ChkKengen1");
  ChkKengen2 = new QCheckBox("権限２ ※ﾏｽﾀｰ管理実行の権限", this);
  ChkKengen2->setObjectName("ChkKengen2");
  CmdOK = new QPushButton("OK", this);
  CmdOK->setObjectName("CmdOK");
  CmdCancel = new QPushButton("キャンセル", this);
  CmdCancel->setObjectName("CmdCancel");

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("LOGIN名", this), 0, 0);
  grid->addWidget(imtUser, 0, 1);
  grid->addWidget(new QLabel("ﾊﾟｽﾜｰﾄﾞ", this), 1, 0);
  grid->addWidget(imtPwd1, 1, 1);
  grid->addWidget(new QLabel("ﾊﾟｽﾜｰﾄﾞ\n（再入力）", this), 2, 0);
  grid->addWidget(imtPwd2, 2, 1);
  grid->addWidget(new QLabel("権限", this), 3, 0);
  grid->addWidget(ChkKengen1, 3, 1);
  grid->addWidget(ChkKengen2, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  connect(CmdOK, &QPushButton::clicked, this, &Frm_EditLoginUserDlg::ok);
  connect(CmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_EditLoginUserDlg::setUpAdd() {
  EditFlg = false;
  imtUser->clear();
  imtUser->setReadOnly(false);
  imtUser->setFocusPolicy(Qt::StrongFocus);
  imtUser->setBackgroundRole(QPalette::Base);
  imtPwd1->clear();
  imtPwd2->clear();
  ChkKengen1->setChecked(true);
  ChkKengen2->setChecked(true);
}

void Frm_EditLoginUserDlg::setUpChange(const QString& name, const LoginRights& rights) {
  EditFlg = true;
  imtUser->setText(name);
  imtUser->setReadOnly(true);
  imtUser->setFocusPolicy(Qt::NoFocus);  // out of the tab order
  QPalette p = imtUser->palette();
  p.setColor(QPalette::Base, p.color(QPalette::Button));
  imtUser->setPalette(p);
  imtPwd1->clear();
  imtPwd2->clear();
  ChkKengen1->setChecked(rights.right1);
  ChkKengen2->setChecked(rights.right2);
}

bool Frm_EditLoginUserDlg::ChkPwd1to2() {
  if (imtPwd1->text() == imtPwd2->text()) return true;
  stop("パスワードが正しくありません。再度入力してください。");
  selectAllIn(imtPwd1);
  return false;
}

bool Frm_EditLoginUserDlg::Chk_User(const QString& name) {
  const std::string n = trimmed(name);
  if (n.empty()) {
    stop("LOGINが正しく入力されていません。");
    selectAllIn(imtUser);
    return false;
  }
  if (users_.exists(n)) {
    stop("LOGINが重複しています。");
    selectAllIn(imtUser);
    return false;
  }
  return true;
}

void Frm_EditLoginUserDlg::ok() {
  const std::string name = trimmed(imtUser->text());
  if (name.empty()) {
    information("LOGIN名を入力してください。");
    return;
  }
  const LoginRights rights{ChkKengen1->isChecked(), ChkKengen2->isChecked()};
  try {
    if (EditFlg) {
      if (!ChkPwd1to2()) return;
      std::optional<std::string> password;
      if (!imtPwd1->text().isEmpty() || !imtPwd2->text().isEmpty()) password = imtPwd1->text().toStdString();
      users_.change(name, password, rights);
    } else {
      if (!Chk_User(imtUser->text()) || !ChkPwd1to2()) return;
      users_.add(name, imtPwd1->text().toStdString(), rights);
    }
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
    return;
  }
  imtPwd1->clear();
  imtPwd2->clear();
  information("登録しました。");
  accept();
}

// ---- the screen -------------------------------------------------------------------------------

Frm_EditLoginUser::Frm_EditLoginUser(const std::filesystem::path& serverRoot, std::string loginUser, QWidget* parent)
    : Frm_EditLoginUser(serverRootOpener(serverRoot), std::move(loginUser), parent) {}

Frm_EditLoginUser::Frm_EditLoginUser(const CatalogueOpener& openCatalogue, std::string loginUser, QWidget* parent)
    : QDialog(parent), loginUser_(estimator::shell::trimSpaces(loginUser)) {
  setObjectName("Frm_EditLoginUser");
  setWindowTitle("ﾛｸﾞｲﾝﾕｰｻﾞｰ設定");
  ss = new ui::Grid(this);
  ss->setObjectName("ss");
  CmdAdd = new QPushButton("LOGIN追加", this);
  CmdAdd->setObjectName("CmdAdd");
  CmdDel = new QPushButton("LOGIN削除", this);
  CmdDel->setObjectName("CmdDel");
  CmdEdit = new QPushButton("ﾊﾟｽﾜｰﾄﾞ変更", this);
  CmdEdit->setObjectName("CmdEdit");
  CmdEnd = new QPushButton("終了", this);
  CmdEnd->setObjectName("CmdEnd");

  ui::CellStyle style;
  style.kind = ui::CellKind::Text;
  style.maxLength = 0;
  style.locked = true;
  ss->setColumnCount(3);
  ss->setDefaultStyle(style);
  ui::CellStyle name = style;
  name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  ss->setColumnStyle(1, name);
  ss->setHeaderText(1, "ＬＯＧＩＮ名");
  ss->setHeaderText(2, "物件権限");
  ss->setHeaderText(3, "マスター権限");
  ss->setColumnWidthChars(1, 22);
  ss->setColumnWidthChars(2, 10);
  ss->setColumnWidthChars(3, 12);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {CmdAdd, CmdDel, CmdEdit}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(CmdEnd);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ss, 1);
  layout->addLayout(buttons);
  resize(520, 320);

  connect(CmdAdd, &QPushButton::clicked, this, &Frm_EditLoginUser::add);
  connect(CmdDel, &QPushButton::clicked, this, &Frm_EditLoginUser::remove);
  connect(CmdEdit, &QPushButton::clicked, this, &Frm_EditLoginUser::change);
  connect(CmdEnd, &QPushButton::clicked, this, &QDialog::accept);
  connect(ss, &ui::Grid::doubleClicked, this, [this](int r, int) {
    if (r > 0) change();
  });

  try {
    basic_ = std::make_unique<BasicInfoConnection>(openCatalogue());
    users_ = std::make_unique<LoginUsers>(basic_->conn());
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
  }
  Set_UserName();
  if (ss->rowCount() > 0) ss->setActiveCell({1, 1});
}

Frm_EditLoginUser::~Frm_EditLoginUser() = default;

void Frm_EditLoginUser::Set_UserName() {
  if (!users_) return;
  std::vector<LoginUserRow> list;
  try {
    list = users_->list();
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
    return;
  }
  ui::Grid::RedrawOff off(*ss);
  ss->setRowCount(static_cast<int>(list.size()));
  std::vector<QStringList> rows;
  for (const LoginUserRow& u : list)
    rows.push_back({QString::fromStdString(u.name), u.rights.right1 ? kMark : "", u.rights.right2 ? kMark : ""});
  ss->setBlock(1, 1, rows);
}

QString Frm_EditLoginUser::activeName() const {
  const int r = ss->activeCell().row;
  if (r < 1 || r > ss->rowCount()) return QString();
  return ss->text(r, 1);
}

void Frm_EditLoginUser::runDialog(Frm_EditLoginUserDlg& dialog) {
  const bool saved =
      ui::dialogs().run<bool>("Frm_EditLoginUserDlg", [&] { return dialog.exec() == QDialog::Accepted; });
  if (saved) Set_UserName();
}

void Frm_EditLoginUser::add() {
  if (!users_) return;
  Frm_EditLoginUserDlg dialog(*users_, this);
  dialog.setUpAdd();
  runDialog(dialog);
}

void Frm_EditLoginUser::change() {
  if (!users_) return;
  const QString name = activeName();
  const std::string n = trimmed(name);
  if (n != loginUser_) {
    bool inUse = false;
    try {
      inUse = SharedLockTable(basic_->conn(), loginUser_, messagePrompt()).User_IsLoggedIn(n);
    } catch (const platform::db::Error& e) {
      messagePrompt().dbError(e.what());
      return;
    }
    if (inUse) {
      warning("ユーザー名： ｢" + name.toStdString() + "」は、使用中のため変更できません。");
      return;
    }
  }
  const int r = ss->activeCell().row;
  const LoginRights rights{r >= 1 && !ss->text(r, 2).isEmpty(), r >= 1 && !ss->text(r, 3).isEmpty()};
  Frm_EditLoginUserDlg dialog(*users_, this);
  dialog.setUpChange(QString::fromStdString(n), rights);
  runDialog(dialog);
}

void Frm_EditLoginUser::remove() {
  if (!users_) return;
  const std::string name = trimmed(activeName());
  if (name.empty()) {
    stop("選択したユーザーが正しくありません。");
    return;
  }
  if (name == loginUser_) {
    stop("現在 「" + loginUser_ + "」 でログインしているため削除できません。");
    return;
  }
  try {
    if (SharedLockTable(basic_->conn(), loginUser_, messagePrompt()).User_IsLoggedIn(name)) {
      warning("ユーザー名： ｢" + name + "」は、使用中のため削除できません。");
      return;
    }
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
    return;
  }
  const auto answer = messagePrompt().show({"確認", "ユーザー名： ｢" + name + "」を削除してよろしいですか？",
                                            PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes});
  if (answer != PromptAnswer::Yes) return;
  try {
    users_->remove(name);
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
    return;
  }
  Set_UserName();
}

// ---- the way in -------------------------------------------------------------------------------

bool openLoginUserSettings(const std::filesystem::path& serverRoot, const std::string& loginUser, QWidget* parent) {
  return openLoginUserSettings(serverRootOpener(serverRoot), loginUser, parent);
}

bool openLoginUserSettings(const CatalogueOpener& openCatalogue, const std::string& loginUser, QWidget* parent) {
  try {
    BasicInfoConnection basic(openCatalogue());
    if (!LoginUsers(basic.conn()).KengenRead(loginUser).right2) {
      warning("ﾛｸﾞｲﾝﾕｰｻﾞｰ設定を実行する権限がありません。");
      return false;
    }
    if (!SharedLockTable(basic.conn(), loginUser, messagePrompt(), Sessions_Liveness(basic.catalogue()))
             .HaitaCommon_Take(402, ""))
      return false;
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
    return false;
  }
  {
    Frm_EditLoginUser screen(openCatalogue, loginUser, parent);
    ui::dialogs().run<bool>("Frm_EditLoginUser", [&] { return screen.exec() == QDialog::Accepted; });
  }
  // The screen's unload hands the user back to the project manager (activity 0).
  try {
    BasicInfoConnection basic(openCatalogue());
    SharedLockTable(basic.conn(), loginUser, messagePrompt()).HaitaCommon_Reset();
  } catch (const platform::db::Error& e) {
    messagePrompt().show({"排他共通", e.what(), PromptIcon::Critical, PromptButtons::Ok});
  }
  return true;
}

}  // namespace estimator::project::screens
