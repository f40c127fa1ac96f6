/*
 * Asks for one line of text and hands it back through confirmed_, which is set only by the search
 * button, just before accept. The window's place goes through a reference to the caller's point,
 * read by the constructor and written by done, so that point must outlive the dialog.
 */
#include "estimator/shell/dialogs/dlg_seek.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace estimator::shell::dialogs {

dlg_Seek::dlg_Seek(const QString& text, QPoint& position, QWidget* parent) : QDialog(parent), position_(position) {
  setObjectName(QStringLiteral("dlg_Seek"));
  setWindowTitle(QStringLiteral("検索"));
  imText1 = new QLineEdit(text, this);
  imText1->setObjectName(QStringLiteral("imText1"));
  Command1_0 = new QPushButton(QStringLiteral("次を検索"), this);
  Command1_0->setDefault(true);
  Command1_1 = new QPushButton(QStringLiteral("閉じる"), this);
  auto* fields = new QVBoxLayout;
  fields->addWidget(new QLabel(QStringLiteral("検索する文字列："), this));
  fields->addWidget(imText1);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(Command1_0);
  buttons->addWidget(Command1_1);
  buttons->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(fields, 1);
  layout->addLayout(buttons);
  setMinimumWidth(360);
  // Both coordinates must be above 0: a stored (0, 200) is not used either.
  if (position_.x() > 0 && position_.y() > 0) move(position_);
  connect(Command1_0, &QPushButton::clicked, this, [this] {
    const QString t = imText1->text().trimmed();
    if (t.isEmpty()) return;
    confirmed_ = t;
    accept();
  });
  connect(Command1_1, &QPushButton::clicked, this, &QDialog::reject);
  imText1->selectAll();
  imText1->setFocus(Qt::OtherFocusReason);
}

void dlg_Seek::done(int result) {
  // accept and reject both end here, so a cancelled search records the place too.
  position_ = pos();
  QDialog::done(result);
}

}  // namespace estimator::shell::dialogs
