/*
 * Asks for a new length beside the measured one and leaves the answer in gdLeng for the caller to
 * read after the dialog closes. The constructor sets it to 0, the cancel button to -1, and confirm
 * to the length it could read, after which it accepts the dialog.
 */
#include "planeditor/shell/reference/frm_fmove_adjust.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "planeditor/commands/reference/reference_commands.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::reference {

frmFMoveAdjust::frmFMoveAdjust(double measured, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmFMoveAdjust"));
  setWindowTitle(QStringLiteral("参照図調整[長さ変更]"));
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  auto* label2 = new QLabel(QStringLiteral("計測値 ："), this);
  label2->setObjectName(QStringLiteral("Label2"));
  // Two decimals are shown: 1234.567 appears as 1234.57.
  lblNowLeng = new QLabel(QString::number(measured, 'f', 2), this);
  lblNowLeng->setObjectName(QStringLiteral("lblNowLeng"));
  lblNowLeng->setFrameShape(QFrame::Panel);
  lblNowLeng->setFrameShadow(QFrame::Sunken);
  lblNowLeng->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblNowLeng->setAutoFillBackground(true);
  lblNowLeng->setStyleSheet(QStringLiteral("background-color: #d4d0c8;"));
  lblNowLeng->setMinimumWidth(140);
  auto* label1 = new QLabel(QStringLiteral("変更後長さ ："), this);
  label1->setObjectName(QStringLiteral("Label1"));
  txtChgLeng = new QLineEdit(this);
  txtChgLeng->setObjectName(QStringLiteral("txtChgLeng"));
  txtChgLeng->setAlignment(Qt::AlignRight);
  txtChgLeng->setMinimumWidth(140);
  txtChgLeng->installEventFilter(this);
  grid->addWidget(label2, 0, 0);
  grid->addWidget(lblNowLeng, 0, 1);
  grid->addWidget(label1, 1, 0);
  grid->addWidget(txtChgLeng, 1, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  // Enter in the text box therefore confirms.
  cmdOK->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Closing by the frame leaves 0.
  gdLeng = 0;
  connect(cmdOK, &QPushButton::clicked, this, [this] { confirm(); });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    // Only this button gives -1. Escape goes straight to reject(), so gdLeng then stays 0, as when
    // the frame closes the window.
    gdLeng = -1;
    reject();
  });
}

// The zero timer lets the box finish its own focus handling first, which could otherwise drop the
// selection. The box is the timer's context object, so nothing runs if it is destroyed before
// then. The event itself is passed on.
bool frmFMoveAdjust::eventFilter(QObject* watched, QEvent* event) {
  // Entering the box selects its text, so typing replaces it.
  if (watched == txtChgLeng && event->type() == QEvent::FocusIn)
    QTimer::singleShot(0, txtChgLeng, [box = txtChgLeng] { box->selectAll(); });
  return QDialog::eventFilter(watched, event);
}

void frmFMoveAdjust::confirm() {
  const auto length = commands::reference::adjustLength(txtChgLeng->text().toStdString());
  // No value means the text was refused: the message appears and the dialog stays open for another
  // try, with gdLeng at 0.
  if (!length) {
    gdLeng = 0;
    ui::messages().show({QString(), QString::fromUtf8(commands::reference::kBadLength), ui::Icon::Exclamation});
    return;
  }
  gdLeng = *length;
  accept();
}

}  // namespace planeditor::shell::reference
