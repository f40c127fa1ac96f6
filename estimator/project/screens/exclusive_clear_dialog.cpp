#include "estimator/project/screens/exclusive_clear_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/project/login_check.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "platform/db/error.h"

namespace estimator::project::screens {

using estimator::shell::ui_bridge::messagePrompt;
using estimator::shell::PromptAnswer;
using estimator::shell::PromptButtons;
using estimator::shell::PromptIcon;

dlg_ExclusiveClear::dlg_ExclusiveClear(const CatalogueOpener& openCatalogue, std::string requester, QWidget* parent)
    : QDialog(parent) {
  setObjectName("dlg_ExclusiveClear");
  setWindowTitle("排他情報ｸﾘｱ");
  auto* instruction = new QLabel("排他情報をｸﾘｱするﾛｸﾞｲﾝを選択して下さい。", this);
  auto* label = new QLabel("ﾛｸﾞｲﾝ", this);
  cmbLogin = new QComboBox(this);
  cmbLogin->setObjectName("cmbLogin");
  label->setBuddy(cmbLogin);
  cmdOK = new QPushButton("O  K", this);
  cmdOK->setObjectName("cmdOK");
  Command1 = new QPushButton("ｷｬﾝｾﾙ", this);
  Command1->setObjectName("Command1");
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(cmbLogin, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(instruction);
  layout->addLayout(row);
  layout->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &dlg_ExclusiveClear::ok);
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);

  cmbLogin->addItem(QString::fromStdString(std::string(kAllLockInformation)));
  try {
    basic_ = std::make_unique<BasicInfoConnection>(openCatalogue());
    platform::db::Catalogue& catalogue = basic_->catalogue();
    clearing_ = std::make_unique<LockClearing>(
        basic_->conn(), std::move(requester),
        [&catalogue](std::string_view user) { return User_SessionIsLive(catalogue, user); }, messagePrompt());
    for (const std::string& login : clearing_->logins()) cmbLogin->addItem(QString::fromStdString(login));
  } catch (const platform::db::Error& e) {
    messagePrompt().dbError(e.what());
  }
  cmbLogin->setCurrentIndex(0);
}

dlg_ExclusiveClear::~dlg_ExclusiveClear() = default;

void dlg_ExclusiveClear::selectLogin(const QString& loginName) {
  int index = 0;
  for (int i = 1; i < cmbLogin->count(); ++i)
    if (cmbLogin->itemText(i) == loginName) {
      index = i;
      break;
    }
  cmbLogin->setCurrentIndex(index);
}

bool dlg_ExclusiveClear::Display(int /*flag*/, const QString& loginName) {
  selectLogin(loginName);
  exec();
  return cleared_;
}

void dlg_ExclusiveClear::ok() {
  const int index = cmbLogin->currentIndex();
  if (index < 0) {
    messagePrompt().show({"", "ﾛｸﾞｲﾝを選択して下さい。", PromptIcon::Critical, PromptButtons::Ok});
    return;
  }
  if (!clearing_) {
    accept();
    return;
  }
  const ClearTarget target{index == 0, index == 0 ? std::string() : cmbLogin->itemText(index).toStdString()};
  if (!clearing_->mayClear(target)) return;
  const auto answer = messagePrompt().show(
      {"確認", ExclusiveClear_Question(target), PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::Yes});
  if (answer != PromptAnswer::Yes) return;
  cleared_ = clearing_->clear(target);
  accept();
}

}  // namespace estimator::project::screens
