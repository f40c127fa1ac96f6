#include "planeditor/shell/place_dialogs/wall_position_dialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace planeditor::shell::place_dialogs {

frmSpMakeOpenWall::frmSpMakeOpenWall(QWidget* parent, std::function<void()> notify)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      notify_(std::move(notify)) {
  setObjectName(QStringLiteral("frmSpMakeOpenWall"));
  setWindowTitle(QStringLiteral("壁開口部 位置指定"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("壁接続位置"), this);
  auto* grid = new QGridLayout(frame);
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  constexpr int kCell = 28;
  for (int i = 0; i < 15; ++i) {
    auto* b = new QToolButton(frame);
    b->setObjectName(QStringLiteral("optWopPosi(%1)").arg(i));
    b->setCheckable(true);
    b->setToolTip(QString::number(i + 1));
    group->addButton(b, i);
    if (i < 9) {
      // The small squares, three rows of three.
      b->setFixedSize(kCell, kCell);
      grid->addWidget(b, i / 3, i % 3);
    } else if (i < 12) {
      // Tall bars over the three rows.
      b->setFixedSize(kCell / 2, 3 * kCell + 2 * grid->spacing());
      grid->addWidget(b, 0, 3 + (i - 9), 3, 1);
    } else {
      // Wide bars over the three columns.
      b->setFixedSize(3 * kCell + 2 * grid->spacing(), kCell / 2);
      grid->addWidget(b, 3 + (i - 12), 0, 1, 3);
    }
    connect(b, &QToolButton::clicked, this, [this, i] { gnSetValue = i; });
    buttons_[static_cast<std::size_t>(i)] = b;
  }
  layout->addWidget(frame);
  auto* row = new QHBoxLayout;
  cmdOk = new QPushButton(QStringLiteral("確定"), this);
  cmdOk->setObjectName(QStringLiteral("CmdOK"));
  cmdOk->setDefault(true);
  cmdCancel = new QPushButton(QStringLiteral("取消"), this);
  cmdCancel->setObjectName(QStringLiteral("CmdCancel"));
  row->addWidget(cmdOk);
  row->addWidget(cmdCancel);
  layout->addLayout(row);
  connect(cmdOk, &QPushButton::clicked, this, [this] {
    confirmed = true;
    if (notify_) notify_();
    hide();
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, [this] {
    hide();
    reject();
  });
}

void frmSpMakeOpenWall::setInitialPosition(int index) {
  gnSetValue = index >= 0 && index < 15 ? index : -1;
  confirmed = false;
  if (gnSetValue >= 0) buttons_[static_cast<std::size_t>(gnSetValue)]->setChecked(true);
}

}  // namespace planeditor::shell::place_dialogs
