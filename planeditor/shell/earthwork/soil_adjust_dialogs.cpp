#include "planeditor/shell/earthwork/soil_adjust_dialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace planeditor::shell::earthwork {

namespace {

constexpr Qt::WindowFlags kFixed =
    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

QHBoxLayout* okCancel(QDialog* d, QPushButton*& ok, QPushButton*& cancel) {
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  ok = new QPushButton(QStringLiteral("確定"), d);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  cancel = new QPushButton(QStringLiteral("取消"), d);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  return buttons;
}

}  // namespace

frmSoilDispDist::frmSoilDispDist(QWidget* parent) : QDialog(parent, kFixed) {
  setObjectName(QStringLiteral("frmSoilDispDist"));
  setWindowTitle(QStringLiteral("根切り線間隔"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  auto* row = new QHBoxLayout(frame);
  row->addWidget(new QLabel(QStringLiteral("間隔"), frame));
  txtDist = new QLineEdit(frame);
  txtDist->setObjectName(QStringLiteral("txtDist"));
  txtDist->setReadOnly(true);
  txtDist->setAlignment(Qt::AlignRight);
  txtDist->setMinimumWidth(110);
  row->addWidget(txtDist);
  row->addWidget(new QLabel(QStringLiteral("㎜"), frame));
  layout->addWidget(frame);
  layout->addLayout(okCancel(this, cmdOK, cmdCancel));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSoilDispDist::SetInitialInf(const QString& spacing) { txtDist->setText(spacing); }

frmSoilEStretch::frmSoilEStretch(QWidget* parent) : QDialog(parent, kFixed) {
  setObjectName(QStringLiteral("frmSoilEStretch"));
  setWindowTitle(QStringLiteral("余幅調整"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("調整方向"), this);
  auto* options = new QVBoxLayout(frame);
  const char* captions[] = {"基準線上　又は左方向", "基準線下　又は右方向"};
  for (int i = 0; i < 2; ++i) {
    optLR[i] = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    optLR[i]->setObjectName(QStringLiteral("optLR_%1").arg(i));
    options->addWidget(optLR[i]);
  }
  optLR[0]->setChecked(true);
  layout->addWidget(frame);
  layout->addLayout(okCancel(this, cmdOK, cmdCancel));
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmSoilEStretch::showEvent(QShowEvent* event) {
  // It opens in the middle of the reference click, under the busy pointer: the side is chosen
  // under the arrow.
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
  QDialog::showEvent(event);
}

int frmSoilEStretch::GetEditPosition() const { return optLR[1]->isChecked() ? 1 : 0; }

}  // namespace planeditor::shell::earthwork
