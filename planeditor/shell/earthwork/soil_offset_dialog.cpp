/*
 * Asks for one offset distance and leaves the answer in public members for the caller to read
 * after closing. The text is not checked or converted here, so that is up to the caller. gnRet is
 * 1 after confirming and 0 after cancelling.
 */
#include "planeditor/shell/earthwork/soil_offset_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace planeditor::shell::earthwork {

frmSoilAllRootOffset::frmSoilAllRootOffset(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmSoilAllRootOffset"));
  setWindowTitle(QStringLiteral("総掘配置　オフセット量入力"));
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("オフセット（出幅）："), this));
  txtOffDist = new QLineEdit(this);
  txtOffDist->setObjectName(QStringLiteral("txtOffDist"));
  txtOffDist->setAlignment(Qt::AlignRight);
  txtOffDist->setMinimumWidth(100);
  row->addWidget(txtOffDist);
  row->addWidget(new QLabel(QStringLiteral("mm"), this));
  layout->addLayout(row);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  CmdOK = new QPushButton(QStringLiteral("確定"), this);
  CmdOK->setObjectName(QStringLiteral("CmdOK"));
  CmdOK->setDefault(true);
  CmdCancel = new QPushButton(QStringLiteral("取消"), this);
  CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  buttons->addWidget(CmdOK);
  buttons->addWidget(CmdCancel);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(CmdOK, &QPushButton::clicked, this, [this] {
    // Set before accept, so that slots run by the closing already see 1.
    gnRet = 1;
    accept();
  });
  // Esc and the cancel button alike.
  connect(CmdCancel, &QPushButton::clicked, this, [this] {
    gnRet = 0;
    reject();
  });
  // Also covers Esc, which rejects the dialog without a click on the cancel button.
  connect(this, &QDialog::rejected, this, [this] { gnRet = 0; });
  txtOffDist->selectAll();
}

// Changes the top override cursor instead of pushing another, so whoever set the busy pointer
// still needs just one restore.
void frmSoilAllRootOffset::showEvent(QShowEvent* event) {
  // The command's click shows the busy pointer; the distance is typed under the arrow.
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
  QDialog::showEvent(event);
}

}  // namespace planeditor::shell::earthwork
