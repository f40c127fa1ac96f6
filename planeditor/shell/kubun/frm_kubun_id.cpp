#include "planeditor/shell/kubun/frm_kubun_id.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/text/cp932.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::kubun {

frmKubunID::frmKubunID(std::vector<model::start::MasterEntry> list, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint), list_(std::move(list)) {
  setObjectName(QStringLiteral("frmKubunID"));
  setWindowTitle(QStringLiteral("区分ID設定"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  txtID = new QLineEdit(this);
  txtID->setObjectName(QStringLiteral("txtID"));
  txtID->setMinimumWidth(160);
  lblKubunNam = new QLabel(this);
  lblKubunNam->setObjectName(QStringLiteral("lblKubunNam"));
  lblKubunNam->setMinimumWidth(160);
  lblKubunNam->setFrameShape(QFrame::Panel);
  lblKubunNam->setFrameShadow(QFrame::Sunken);
  grid->addWidget(new QLabel(QStringLiteral("区分ｺｰﾄﾞ ："), this), 0, 0);
  grid->addWidget(txtID, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("区分名称 ："), this), 1, 0);
  grid->addWidget(lblKubunNam, 1, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  connect(txtID, &QLineEdit::textChanged, this, [this](const QString& text) {
    lblKubunNam->setText(QString::fromStdString(commands::kubun::kubunName(list_, text.toStdString())));
  });
  connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    gnRet = 0;
    reject();
  });
}

void frmKubunID::setCode(const QString& code) {
  txtID->setText(code);
  txtID->selectAll();
  txtID->setFocus();
}

void frmKubunID::confirm() {
  // A code without a CP932 form could not be stored in the plan.
  if (platform::text::firstWithoutCp932Form(txtID->text().toStdString())) {
    ui::refuse(QStringLiteral("区分コードに使用できない文字が含まれています"));
    txtID->setFocus();
    return;
  }
  gnRet = 1;
  if (!txtID->text().isEmpty() && lblKubunNam->text().isEmpty() &&
      ui::messages().show({QString(), QStringLiteral("存在しない区分IDが選択されています。初期値を設定しますか？"),
                           ui::Icon::Question, ui::Buttons::YesNo}) == ui::Answer::Yes)
    txtID->setText(QStringLiteral("1"));
  accept();
}

commands::kubun::KubunIdAnswer frmKubunID::answer() const {
  if (gnRet != 1) return {};
  return {true, lblKubunNam->text().isEmpty() ? std::string() : txtID->text().toStdString()};
}

commands::kubun::KubunIdAnswer askKubunId(QWidget* parent, const std::vector<model::start::MasterEntry>& list,
                                          const std::string& preset) {
  return ui::dialogs().run<commands::kubun::KubunIdAnswer>(QStringLiteral("frmKubunID"), [&] {
    frmKubunID d(list, parent);
    d.setCode(QString::fromStdString(preset));
    d.exec();
    return d.answer();
  });
}

}  // namespace planeditor::shell::kubun
