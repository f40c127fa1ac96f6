/*
 * Lets the user tick which masters of an older version to import and returns the choice as a
 * string of ten digits. Display runs the dialog and returns result_, which stays empty until ok
 * has accepted a choice. The position in kMasters ties the parts together: it is the index in
 * Check1, it sets the place in the grid, and it is the place of the digit in the result.
 */
#include "estimator/project/convert/screens/frm_v3mstin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/ui_bridge/message_prompt.h"

namespace estimator::project::convert::screens {

namespace {

// Reordering these names would change which master a digit stands for, without any error. The
// tenth is shown for versions other than 3.0.
constexpr const char* kMasters[] = {"ＲＣ部位別基準マスター", "ＲＣ定着マスター", "ＲＣ単重マスター", "ＲＣフックマスター",
                                    "ＲＣロス率マスター",   "ＲＣ名称マスター", "ＲＣ定尺マスター", "ＲＣ用途マスター",
                                    "ＲＣ構造マスター",     "ＲＣ土工事マスター"};

// The per-user settings of each older version's program, where it lists its servers.
const char* oldApplication(int version) {
  switch (version) {
    case 30:
      return "ZAV3\\RC";
    case 35:
      return "ZAV4\\RC";
    case 40:
      return "ZAV4\\TZQ";
  }
  // Any other version has no settings to read, so oldServers falls back to the connected server.
  return nullptr;
}

// The servers the older version's program lists, in their stored order; the connected server
// alone where it lists none (an unreadable settings file reads as listing none).
QStringList oldServers(int version, const QString& serverName, const platform::config::UserSettings& settings) {
  QStringList out;
  if (const char* application = oldApplication(version))
    for (const auto& e : settings.entries(application, "ServerGroup")) out << QString::fromStdString(e.value);
  // The list therefore has at least one entry, and the index 0 the constructor selects is valid.
  if (out.isEmpty()) out << serverName;
  return out;
}

}  // namespace

Frm_V3MstIn::Frm_V3MstIn(int version, const QString& serverName, const platform::config::UserSettings& settings,
                         QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_V3MstIn"));
  QString caption = QStringLiteral("Ver.3 ﾏｽﾀ取込"), label = QStringLiteral("接続サーバーの選択：");
  if (version == 30 || version == 35 || version == 40) {
    // 35 gives 35 / 10 = 3 and 35 % 10 = 5, hence "Ver.3.5"; a version outside the three keeps the
    // general captions set above.
    const QString v = QStringLiteral("Ver.%1.%2").arg(version / 10).arg(version % 10);
    caption = v + QStringLiteral(" マスター取込");
    label = v + QStringLiteral(" サーバーの選択：");
  }
  setWindowTitle(caption);
  Label2 = new QLabel(label, this);
  Label2->setObjectName(QStringLiteral("Label2"));
  cmbSrv = new QComboBox(this);
  cmbSrv->setObjectName(QStringLiteral("cmbSrv"));
  cmbSrv->addItems(oldServers(version, serverName, settings));
  cmbSrv->setCurrentIndex(0);
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* boxes = new QGridLayout(frame);
  for (int i = 0; i < 10; ++i) {
    Check1[i] = new QCheckBox(QString::fromUtf8(kMasters[i]), frame);
    Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
    // Filled downwards in two columns of five: box 7 lands in row 2, column 1, both counted from
    // 0.
    boxes->addWidget(Check1[i], i % 5, i / 5);
  }
  // The box is hidden, not left out, so the result keeps ten digits for version 3.0 as well.
  Check1[9]->setVisible(version != 30);
  allOn = new QPushButton(QStringLiteral("ｵｰﾙ選択"), this);
  allOn->setObjectName(QStringLiteral("Command4(0)"));
  allOff = new QPushButton(QStringLiteral("ｵｰﾙ解除"), this);
  allOff->setObjectName(QStringLiteral("Command4(1)"));
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* server = new QHBoxLayout;
  server->addWidget(Label2);
  server->addWidget(cmbSrv, 1);
  auto* all = new QHBoxLayout;
  all->addWidget(allOn);
  all->addWidget(allOff);
  all->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(server);
  layout->addWidget(frame);
  layout->addLayout(all);
  layout->addLayout(buttons);

  // Both act on the tenth box too, also while it is hidden.
  connect(allOn, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : Check1) c->setChecked(true);
  });
  connect(allOff, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : Check1) c->setChecked(false);
  });
  connect(cmdOK, &QPushButton::clicked, this, &Frm_V3MstIn::ok);
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    result_.clear();
    reject();
  });
}

void Frm_V3MstIn::ok() {
  QString r;
  // Ticking the first and third boxes alone gives "1010000000".
  for (QCheckBox* c : Check1) r += c->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
  // The literal must have as many zeros as Check1 has boxes, or an empty choice would no longer be
  // caught.
  if (r == QStringLiteral("0000000000")) {
    // Empty is also what cancelling gives, so a refused choice does not reach the caller as ten
    // zeros.
    result_.clear();
    shell::ui_bridge::messagePrompt().show({"未選択", "マスタを１つ以上選択して下さい", shell::PromptIcon::Exclamation});
    return;
  }
  result_ = r;
  accept();
}

QString Frm_V3MstIn::Display(int version, const QString& serverName, const platform::config::UserSettings& settings,
                             QWidget* parent) {
  Frm_V3MstIn dialog(version, serverName, settings, parent);
  dialog.exec();
  return dialog.result();
}

}  // namespace estimator::project::convert::screens
