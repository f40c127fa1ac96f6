/*
 * Builds the rotation dialog and adapts it to the interface the rotate command asks for. A click
 * becomes a notice string given to notify_, which the adapter passes to the command manager as an
 * event while the dialog's modal loop is still running. editDialogs hands out a factory, so each
 * call of rotate makes a dialog of its own. The adapter owns that dialog, so the check boxes can
 * still be read after exec has returned.
 */
#include "planeditor/shell/edit_dialogs/rotate_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/services/dialog_service.h"

namespace planeditor::shell::edit_dialogs {

frmEditSpRotate::frmEditSpRotate(QWidget* parent, std::function<void(const std::string&)> notify)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      notify_(std::move(notify)) {
  setObjectName(QStringLiteral("frmEditSpRotate"));
  setWindowTitle(QStringLiteral("部材回転"));
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(QStringLiteral("回転ｵﾌﾟｼｮﾝ"), this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* grid = new QGridLayout(frame);
  const char* rotations[2] = {"芯回転", "90度回転"};
  const char* kinds[2] = {"基礎回転", "柱回転"};
  const char* notices[2] = {commands::edit::kRotateLine, commands::edit::kRotate90};
  for (int i = 0; i < 2; ++i) {
    cmdRotate[i] = new QPushButton(QString::fromUtf8(rotations[i]), frame);
    cmdRotate[i]->setObjectName(QStringLiteral("cmdRotate(%1)").arg(i));
    grid->addWidget(cmdRotate[i], 0, i);
    // The handler outlives this loop, so it captures a string of its own, not the array entry.
    const std::string notice = notices[i];
    connect(cmdRotate[i], &QPushButton::clicked, this, [this, notice] {
      if (notify_) notify_(notice);
    });
    chkSp[i] = new QCheckBox(QString::fromUtf8(kinds[i]), frame);
    chkSp[i]->setObjectName(QStringLiteral("chkSp(%1)").arg(i));
    chkSp[i]->setChecked(true);
    grid->addWidget(chkSp[i], 1, i);
    // clicked comes from the user alone; the setChecked above sends no notice.
    connect(chkSp[i], &QCheckBox::clicked, this, [this] {
      if (notify_) notify_(commands::edit::kRotateCheck);
    });
  }
  layout->addWidget(frame);
  auto* row = new QHBoxLayout;
  cmdOK = new QPushButton(QStringLiteral("確定"), this);
  cmdOK->setObjectName(QStringLiteral("cmdOK"));
  cmdCancel = new QPushButton(QStringLiteral("取消し"), this);
  cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
  row->addWidget(cmdOK);
  row->addWidget(cmdCancel);
  layout->addLayout(row);
  connect(cmdOK, &QPushButton::clicked, this, [this] {
    // The notice goes out before accept, so the command hears of the confirmation while exec has
    // not yet returned.
    if (notify_) notify_(commands::kDlgOkEnd);
    accept();
  });
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  // The dialog keeps to its layout's size and cannot be resized.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmEditSpRotate::showEvent(QShowEvent* e) {
  // The busy pointer of the running command's event is no pointer to choose buttons with.
  if (QApplication::overrideCursor()) QApplication::changeOverrideCursor(Qt::ArrowCursor);
  QDialog::showEvent(e);
}

namespace {

class WindowRotateDialog : public commands::edit::RotateDialog {
 public:
  // The handler holds manager by reference, so the manager must outlive the dialog.
  WindowRotateDialog(QWidget* window, commands::CommandManager& manager)
      : dialog_(window, [&manager](const std::string& notice) {
          manager.commandEvent(commands::Event::notice(notice));
        }) {}
  void exec() override {
    ui::dialogs().run<int>(QStringLiteral("frmEditSpRotate"), [this] { return dialog_.exec(); });
  }
  bool footings() const override { return dialog_.chkSp[0]->isChecked(); }
  bool columns() const override { return dialog_.chkSp[1]->isChecked(); }

 private:
  frmEditSpRotate dialog_;
};

}  // namespace

std::shared_ptr<const commands::edit::EditDialogs> editDialogs(QWidget* window, commands::CommandManager& manager) {
  auto part = std::make_shared<commands::edit::EditDialogs>();
  // The factory keeps the bare window pointer and a reference to manager; both must live as long
  // as the returned part is used.
  part->rotate = [window, &manager]() -> std::unique_ptr<commands::edit::RotateDialog> {
    return std::make_unique<WindowRotateDialog>(window, manager);
  };
  return part;
}

}  // namespace planeditor::shell::edit_dialogs
