/*
 * Asks which checks a calculation run should make and turns the chosen option into a number.
 * Display builds the dialog on the stack, runs it modally and reads result_ before it is
 * destroyed. Only the OK handler sets a value other than 0, so every other way out counts as a
 * cancel.
 */
#include "estimator/app/run_screens/frm_keisan_select.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/services/dialog_service.h"

namespace estimator::app::run_screens {

Frm_Keisan_Select::Frm_Keisan_Select(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_Keisan_Select"));
  setWindowTitle(QStringLiteral("計算対象選択"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("チェック対象を選択してください。"), this));
  auto* group = new QButtonGroup(this);
  static const char* captions[] = {"全チェック + 計算", "リストチェック", "雑チェック", "リスト + 雑チェック"};
  for (int i = 0; i < 4; ++i) {
    Opt_Select[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
    Opt_Select[i]->setObjectName(QStringLiteral("Opt_Select(%1)").arg(i));
    // The button id equals the array index, and the group keeps the four options exclusive.
    group->addButton(Opt_Select[i], i);
    layout->addWidget(Opt_Select[i]);
  }
  // With one option always chosen, OK pressed at once answers 1.
  Opt_Select[0]->setChecked(true);
  layout->addWidget(new QLabel(QStringLiteral("全チェックでは計算も実施します。"), this));
  auto* buttons = new QHBoxLayout;
  Cmd_OK = new QPushButton(QStringLiteral("OK"), this);
  Cmd_OK->setObjectName(QStringLiteral("Cmd_OK"));
  Cmd_OK->setDefault(true);
  Cmd_Cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Cmd_Cancel->setObjectName(QStringLiteral("Cmd_Cancel"));
  buttons->addStretch(1);
  buttons->addWidget(Cmd_OK);
  buttons->addWidget(Cmd_Cancel);
  layout->addLayout(buttons);
  connect(Cmd_OK, &QPushButton::clicked, this, &Frm_Keisan_Select::Cmd_OK_Click);
  connect(Cmd_Cancel, &QPushButton::clicked, this, &Frm_Keisan_Select::Cmd_Cancel_Click);
}

// The answer is the index plus one, which keeps 0 free for cancel: 雑チェック at index 2 gives 3.
void Frm_Keisan_Select::Cmd_OK_Click() {
  result_ = 0;
  for (int i = 0; i < 4; ++i)
    if (Opt_Select[i]->isChecked()) {
      result_ = i + 1;
      break;
    }
  accept();
}

void Frm_Keisan_Select::Cmd_Cancel_Click() {
  result_ = 0;
  reject();
}

int Frm_Keisan_Select::Display(QWidget* parent) {
  // The dialog is built inside the callback, so it exists only if the service calls it.
  return ui::dialogs().run<int>(QStringLiteral("Frm_Keisan_Select"), [parent]() -> int {
    Frm_Keisan_Select window(parent);
    window.exec();  // the close box rejects and leaves the answer 0
    return window.result();
  });
}

}  // namespace estimator::app::run_screens
