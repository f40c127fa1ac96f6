/*
 * Shows how far a long pass has come while that pass keeps the window's thread busy.
 * FrmStatusWindow creates, feeds and destroys a frmStatus, which draws the text and the bar.
 * During the pass, painting and a press of Cancel are handled when open() or update() lets pending
 * events run, so the pass has to call update() regularly and then ask cancelled().
 */
#include "planeditor/shell/dialogs/frm_status.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace planeditor::shell::dialogs {

namespace {
const QString kDefaultCaption = QStringLiteral("処理中・・・・・");
}

frmStatus::frmStatus(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmStatus"));
  setWindowTitle(kDefaultCaption);
  // Fixed border, no window buttons: the pass that opened it closes it.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  label_ = new QLabel(this);
  label_->setObjectName(QStringLiteral("Label1"));
  label_->setMinimumWidth(320);
  label_->setAlignment(Qt::AlignCenter);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("ProgressBar"));
  bar_->setRange(0, 100);
  bar_->setValue(0);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  cancel_->hide();
  layout->addWidget(label_);
  layout->addWidget(bar_);
  layout->addWidget(cancel_, 0, Qt::AlignRight);
  // The press only sets the flag; the window stays up until the pass closes it.
  connect(cancel_, &QPushButton::clicked, this, [this] { g_bCancel = true; });
}

void frmStatus::UpdateStatus(int percent, int& cancelFlag, const QString& storey, const QString& message) {
  label_->setVisible(true);
  // A storey takes the place of the message: "3" shows "3階処理中" and the message is dropped.
  label_->setText(storey.isEmpty() ? message : storey + QStringLiteral("階処理中"));
  // QProgressBar ignores a value outside its range, so an unclamped 120 would leave the bar where
  // it was.
  bar_->setValue(std::clamp(percent, 0, 100));
  QCoreApplication::processEvents();
  // A press is reported through g_bCancel, not through this flag.
  cancelFlag = 0;
}

void frmStatus::setCancellable(bool on) { cancel_->setVisible(on); }
QString frmStatus::label() const { return label_->text(); }
int frmStatus::percent() const { return bar_->value(); }

FrmStatusWindow::~FrmStatusWindow() { close(); }

void FrmStatusWindow::open(const std::string& caption, bool cancellable) {
  // A pass opening the window again while it is up starts from a fresh window.
  close();
  form_ = new frmStatus(owner_);
  form_->setAttribute(Qt::WA_DeleteOnClose, false);
  // Set before show(), since a change of modality does not take effect on a window already
  // visible.
  form_->setWindowModality(Qt::ApplicationModal);
  if (!caption.empty()) form_->setWindowTitle(QString::fromStdString(caption));
  form_->setCancellable(cancellable);
  form_->show();
  QCoreApplication::processEvents();
}

void FrmStatusWindow::update(int percent, const std::string& storey, const std::string& message) {
  // form_ is null before open(), after close(), and also once the owner has destroyed its child
  // window.
  if (!form_) return;
  int cancel = 0;
  form_->UpdateStatus(percent, cancel, QString::fromStdString(storey), QString::fromStdString(message));
}

// The button stays in view, out of use: the pass can no longer stop.
void FrmStatusWindow::setCancellable(bool on) {
  if (form_) form_->cancelButton()->setEnabled(on);
}

// The flag lives in the window, so a pass must ask before close(); afterwards the answer is false.
bool FrmStatusWindow::cancelled() const { return form_ && form_->g_bCancel; }

void FrmStatusWindow::close() {
  if (!form_) return;
  frmStatus* form = form_;
  // Emptied first, so that whatever asks while the window hides already finds none open.
  form_.clear();
  form->hide();
  delete form;
}

std::shared_ptr<model::StatusWindow> frmStatusWindow(QWidget* owner) {
  return std::make_shared<FrmStatusWindow>(owner);
}

}  // namespace planeditor::shell::dialogs
