#include "planeditor/shell/earthwork/soil_disp_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace planeditor::shell::earthwork {

frmSoilDispPart::frmSoilDispPart(const std::array<bool, 7>& shown, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSoilDispPart"));
  setWindowTitle(QStringLiteral("根切り図選択表示"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("選択"), this);
  auto* boxes = new QVBoxLayout(frame);
  const char* captions[] = {"根切り線", "根切り塗潰し", "すきとり線", "すきとり塗潰し", "躯体図", "通り芯", "総掘・山留線"};
  for (std::size_t i = 0; i < chkDisp.size(); ++i) {
    chkDisp[i] = new QCheckBox(QString::fromUtf8(captions[i]), frame);
    chkDisp[i]->setObjectName(QStringLiteral("chkDisp_%1").arg(i));
    chkDisp[i]->setChecked(shown[i]);
    boxes->addWidget(chkDisp[i]);
  }
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::array<bool, 7> frmSoilDispPart::switches() const {
  std::array<bool, 7> out{};
  for (std::size_t i = 0; i < chkDisp.size(); ++i) out[i] = chkDisp[i]->isChecked();
  return out;
}

}  // namespace planeditor::shell::earthwork
