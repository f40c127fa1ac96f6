/*
 * Shows one stored setting as a check box and writes the box's state back when the dialog ends.
 * The button, Esc and the close box all end in done, which does the writing.
 */
#include "estimator/shell/dialogs/frm_easy_check.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/services/message_service.h"

namespace estimator::shell::dialogs {

Frm_EasyCheck::Frm_EasyCheck(guide::GuideSettings settings, QWidget* parent)
    : QDialog(parent), settings_(std::move(settings)) {
  setObjectName(QStringLiteral("Frm_EasyCheck"));
  setWindowTitle(QStringLiteral("リスト簡易チェック"));
  SSCheck_KaniCheck = new QCheckBox(QStringLiteral("記号、階、断面寸法の簡易チェックをする"), this);
  SSCheck_KaniCheck->setObjectName(QStringLiteral("SSCheck_KaniCheck"));
  // Reads the member, since the parameter has been moved from by now.
  SSCheck_KaniCheck->setChecked(settings_.SimpleCheck_On());
  Cmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Cmd_Close->setObjectName(QStringLiteral("Cmd_Close"));
  connect(Cmd_Close, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SSCheck_KaniCheck);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(Cmd_Close);
  layout->addLayout(bottom);
}

void Frm_EasyCheck::Display() { exec(); }

void Frm_EasyCheck::done(int result) {
  if (!stored_) {
    // Raised before the write, so a second call of done, even while the message is up, neither
    // writes nor reports again.
    stored_ = true;
    if (!settings_.SimpleCheck_Set(SSCheck_KaniCheck->isChecked()))
      ui::messages().show({ui::kConfirmTitle, QStringLiteral("ＩＮＩファイルへの書込みに失敗しました．"), ui::Icon::Critical});
  }
  QDialog::done(result);
}

}  // namespace estimator::shell::dialogs
