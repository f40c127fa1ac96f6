#include "planeditor/shell/frm_status.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace planeditor::shell {

frmStatus::frmStatus(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmStatus"));
  setWindowTitle(QStringLiteral("処理中・・・・・"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  label_ = new QLabel(this);
  label_->setMinimumWidth(320);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->hide();
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  connect(cancel_, &QPushButton::clicked, this, [this] { g_bCancel = true; });
}

void frmStatus::UpdateStatus(int percent, int& cancelFlag, const QString& storey, const QString& message) {
  label_->setVisible(true);
  label_->setText(storey.isEmpty() ? message : storey + QStringLiteral("階処理中"));
  bar_->setValue(std::clamp(percent, 0, 100));
  QCoreApplication::processEvents();
  cancelFlag = 0;
}

void frmStatus::setCancellable(bool on) { cancel_->setVisible(on); }
QString frmStatus::label() const { return label_->text(); }
int frmStatus::percent() const { return bar_->value(); }

}  // namespace planeditor::shell
