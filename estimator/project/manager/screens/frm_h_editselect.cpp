/*
 * Shows the figure-form master as a dialog of check boxes and stores it on ＯＫ. The constructor
 * builds the boxes and fills them from the database, flags() collects them again and ok() writes
 * them. openScreenChoiceMaster wraps this in the shared lock: it is taken before the dialog reads
 * the master and reset after the dialog has closed, so the reading and the storing both happen
 * while the lock is held.
 */
#include "estimator/project/manager/screens/frm_h_editselect.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::manager::screens {

Frm_H_EditSelect::Frm_H_EditSelect(platform::db::Connection& basicInfo, QWidget* parent)
    : QDialog(parent), basicInfo_(basicInfo) {
  setObjectName(QStringLiteral("Frm_H_EditSelect"));
  setWindowTitle(QStringLiteral("拾い入力画面選択（マスター）"));
  auto* body = new QVBoxLayout(this);
  body->addWidget(new QLabel(QStringLiteral("図形式で入力する画面にチェックをしてください。"), this));
  auto* frame = new QGroupBox(this);
  auto* grid = new QGridLayout(frame);
  for (int i = 0; i < kScreenChoiceCount; ++i) {
    const ScreenChoiceBox& b = screenChoiceBoxes()[std::size_t(i)];
    Check1[std::size_t(i)] = new QCheckBox(QString::fromUtf8(b.caption), frame);
    // Fills downwards, 13 boxes to a column: screen 13 (i = 12) lands in row 12 of the first
    // column, screen 14 (i = 13) in row 0 of the second.
    grid->addWidget(Check1[std::size_t(i)], i % 13, i / 13);
  }
  body->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  Command3 = new QPushButton(QStringLiteral("ｵｰﾙ選択"), this);
  Command4 = new QPushButton(QStringLiteral("ｵｰﾙ解除"), this);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  // No button is the default: Enter on a box would otherwise press the first one, ｵｰﾙ選択.
  for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setAutoDefault(false);
  for (QPushButton* b : {Command3, Command4}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {Command1, Command2}) buttons->addWidget(b);
  body->addLayout(buttons);

  try {
    const ScreenChoiceFlags flags = readScreenChoiceMaster(basicInfo_);
    for (int i = 0; i < kScreenChoiceCount; ++i) {
      Check1[std::size_t(i)]->setChecked(flags[std::size_t(i)]);
      // Disabling matters beyond the look: ｵｰﾙ選択 skips disabled boxes, so a fixed one stays
      // cleared.
      if (screenChoiceBoxes()[std::size_t(i)].fixed) Check1[std::size_t(i)]->setEnabled(false);
    }
  } catch (const std::exception& e) {
    // Nothing is stored from a screen that does not show the master.
    loadFailed_ = true;
    shell::ui_bridge::dbError(e);
  }
  connect(Command3, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : Check1)
      if (c->isEnabled()) c->setChecked(true);
  });
  connect(Command4, &QPushButton::clicked, this, [this] {
    for (QCheckBox* c : Check1) c->setChecked(false);
  });
  connect(Command1, &QPushButton::clicked, this, [this] { ok(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  // The size is given in twips at 15 to the pixel, which makes 510 by 454 pixels.
  resize(7650 / 15, 6810 / 15);
}

ScreenChoiceFlags Frm_H_EditSelect::flags() const {
  ScreenChoiceFlags f{};
  for (int i = 0; i < kScreenChoiceCount; ++i) f[std::size_t(i)] = Check1[std::size_t(i)]->isChecked();
  return f;
}

bool Frm_H_EditSelect::ok() {
  // After a failed load the boxes hold no stored values, so the dialog leaves as if cancelled. It
  // still returns true, because no store failed.
  if (loadFailed_) {
    reject();
    return true;
  }
  try {
    shell::codingsheet::BusyCursor busy;
    writeScreenChoiceMaster(basicInfo_, flags());
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    // The dialog stays open with the user's choices, so ＯＫ can be pressed again.
    return false;
  }
  accept();
  return true;
}

bool openScreenChoiceMaster(project::SharedLockTable& locks, platform::db::Connection& basicInfo, QWidget* parent) {
  // The lock comes first: when it is refused, no dialog is built and the master is not read.
  if (!locks.HaitaCommon_Take(kScreenChoiceLock, "")) return false;
  ui::dialogs().run<bool>(QStringLiteral("Frm_H_EditSelect"), [&] {
    Frm_H_EditSelect screen(basicInfo, parent);
    return screen.exec() == QDialog::Accepted;
  });
  // Runs after ＯＫ and after cancel alike, since the dialog's result is not looked at. The true
  // returned below therefore means that the screen was shown, not that something was stored.
  locks.HaitaCommon_Reset();
  return true;
}

}  // namespace estimator::project::manager::screens
