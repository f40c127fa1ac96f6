/*
 * Builds the version box with a number field that stays hidden until the key combination runs
 * showPeriod. showPeriod reads the period from the ini file, shows it in seconds and raises
 * periodShown_. done acts only on that flag: it converts the field back, hands the interval to the
 * timer callback first and writes the file second. Exceptions from the file are caught at each
 * access, so the box opens and closes without it.
 */
#include "estimator/shell/dialogs/dlg_about.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/shell/dialogs/version_info.h"
#include "platform/config/ini_file.h"

namespace estimator::shell::dialogs {

Dlg_About::Dlg_About(std::filesystem::path systemFolder, std::function<void(int)> setPeriod, std::function<void()> onOk,
                     QWidget* parent)
    : QDialog(parent), systemFolder_(std::move(systemFolder)), setPeriod_(std::move(setPeriod)), onOk_(std::move(onOk)) {
  setObjectName(QStringLiteral("Dlg_About"));
  setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
  Label1 = new QLabel(QStringLiteral("ZAV/RC for Windows"), this);
  QFont title = Label1->font();
  title.setPointSizeF(title.pointSizeF() * 1.4);
  title.setBold(true);
  Label1->setFont(title);
  Label2 = new QLabel(QString::fromStdString(versionLine(kVersionMajor, kVersionMinor, kVersionRevision)), this);
  imNumber1 = new QDoubleSpinBox(this);
  imNumber1->setObjectName(QStringLiteral("imNumber1"));
  // Three decimals of a second are whole milliseconds, the unit the file holds.
  imNumber1->setDecimals(3);
  imNumber1->setRange(0, 100000);
  imNumber1->setSuffix(QStringLiteral(" 秒"));
  imNumber1->hide();
  cmdOK = new QPushButton(QStringLiteral("OK"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(imNumber1);
  bottom->addStretch(1);
  bottom->addWidget(cmdOK);
  layout->addLayout(bottom);
  setMinimumWidth(340);
  // accept ends in done, so the callback runs before the period is stored. Closing by Esc or the
  // close box also reaches done, but skips the callback.
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    if (onOk_) onOk_();
    accept();
  });
}

std::filesystem::path Dlg_About::logFile() const { return systemFolder_ / std::string(kAccessLogFile); }

void Dlg_About::showPeriod() {
  const platform::config::IniFile file(logFile());
  try {
    if (!std::filesystem::exists(logFile()))
      file.write(kPeriodSection, kPeriodKey, std::to_string(kDefaultPeriodMilliseconds));
  } catch (const std::exception&) {
    // The default is shown; closing writes the file again.
  }
  std::string text;
  try {
    text = file.readString(kPeriodSection, kPeriodKey, std::to_string(kDefaultPeriodMilliseconds));
  } catch (const std::exception&) {
    text.clear();
  }
  // Dividing by 1000.0 keeps the fraction: 1500 milliseconds show as 1.500.
  imNumber1->setValue(storedPeriod(text) / 1000.0);
  imNumber1->show();
  periodShown_ = true;
}

void Dlg_About::keyPressEvent(QKeyEvent* event) {
  // Only Ctrl and Alt are looked at, so Shift held as well does not prevent the match, but both of
  // the two must be down.
  const auto mods = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  if (event->key() == Qt::Key_T && mods == (Qt::ControlModifier | Qt::AltModifier)) {
    showPeriod();
    return;
  }
  QDialog::keyPressEvent(event);
}

void Dlg_About::done(int result) {
  if (periodShown_) {
    const int interval = periodOfSeconds(imNumber1->value());
    if (setPeriod_) setPeriod_(interval);
    try {
      platform::config::IniFile(logFile()).write(kPeriodSection, kPeriodKey, std::to_string(interval));
    } catch (const std::exception&) {
      // The running timer has the period; the file keeps its earlier value.
    }
    // Lowered so that a further call of done does not set the timer and write the file again.
    periodShown_ = false;
  }
  QDialog::done(result);
}

}  // namespace estimator::shell::dialogs
