/*
 * Runs the modal dialog behind a Quorbell import and registers the menu command that opens it. The
 * command takes the screen lock, asks for a file and passes its path to Display, which blocks
 * until the dialog closes, so the lock is held through the whole import. Command1_Click turns the
 * widgets' state into options and hands them, with the kept path, to QuorbellIn_Main.
 */
#include "estimator/project/imports/quorbell/screens/frm_cost_in.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/project/screen_locks.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"
#include "ui/widgets/window_fit.h"

namespace estimator::project::imports::quorbell::screens {

using shell::window_helpers::qt;

namespace {

// Radio buttons exclude each other within one parent, so a frame per list keeps the 柱 choice
// independent of the 梁 choice.
QGroupBox* optionFrame(QWidget* parent, const QString& name, QRadioButton* (&options)[2], const QString& optionName) {
  auto* frame = new QGroupBox(parent);
  frame->setObjectName(name);
  auto* box = new QVBoxLayout(frame);
  const QString texts[2] = {QStringLiteral("リストデータを残して取り込み"), QStringLiteral("リストデータをすべてクリアして取り込み")};
  for (int i = 0; i < 2; ++i) {
    options[i] = new QRadioButton(texts[i], frame);
    options[i]->setObjectName(optionName + QString::number(i));
    box->addWidget(options[i]);
  }
  // Index 0 keeps the rows and is the default; options() reads index 1 as "clear first", so the
  // order of the texts matters.
  options[0]->setChecked(true);
  return frame;
}

}  // namespace

Frm_CostIn::Frm_CostIn(platform::db::Connection& project, QWidget* parent) : QDialog(parent), project_(project) {
  setObjectName(QStringLiteral("Frm_CostIn"));
  setWindowTitle(QStringLiteral("Quorbell取込"));
  Label3 = new QLabel(QStringLiteral("Quorbellから取り込む部位と条件を選択して下さい．"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  chkHasira = new QCheckBox(QStringLiteral("柱"), this);
  chkHasira->setObjectName(QStringLiteral("Check1_1"));
  chkHari = new QCheckBox(QStringLiteral("梁"), this);
  chkHari->setObjectName(QStringLiteral("Check1_2"));
  frmHasira = optionFrame(this, QStringLiteral("Frame1_1"), OptionHasira, QStringLiteral("OptionHasira"));
  frmHari = optionFrame(this, QStringLiteral("Frame1_2"), OptionHari, QStringLiteral("OptionHari"));
  Command1 = new QPushButton(QStringLiteral("実行"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  // A QDialog's push buttons are auto-default unless told otherwise; with this off, Enter does not
  // press 実行 by accident.
  for (QPushButton* b : {Command1, Command2}) b->setAutoDefault(false);

  auto* all = new QVBoxLayout(this);
  all->addWidget(Label3);
  for (auto [check, frame] : {std::pair{chkHasira, frmHasira}, std::pair{chkHari, frmHari}}) {
    auto* line = new QHBoxLayout;
    line->addWidget(check, 0, Qt::AlignTop);
    line->addWidget(frame, 1);
    all->addLayout(line);
    // Ticked before the connection below is made, so no signal reaches the frame; it starts
    // enabled anyway, which matches the tick.
    check->setChecked(true);
    // The frame and its options follow the tick.
    connect(check, &QCheckBox::toggled, frame, &QWidget::setEnabled);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  all->addLayout(buttons);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_CostIn::Display(const QString& path) {
  path_ = path;
  setWindowTitle(QStringLiteral("Quorbell取込 [") + path + QStringLiteral("]"));
  // In the middle of the display, not over the frame.
  adjustSize();
  // size() is read after adjustSize, so the placement uses the laid-out size.
  ui::placeInsideAvailableArea(*this, size());
  exec();
}

// The clear flags are read whether or not the list is ticked: 柱 unticked with its second option
// chosen gives skipColumns and clearColumns both true.
QuorbellOptions Frm_CostIn::options() const {
  QuorbellOptions o;
  o.skipColumns = !chkHasira->isChecked();
  o.clearColumns = OptionHasira[1]->isChecked();
  o.skipGirders = !chkHari->isChecked();
  o.clearGirders = OptionHari[1]->isChecked();
  return o;
}

bool Frm_CostIn::Command1_Click() {
  if (!chkHasira->isChecked() && !chkHari->isChecked()) {
    ui::messages().show({QString(), QString::fromUtf8(kNothingChosenText), ui::Icon::Information});
    return false;
  }
  // Any answer but Yes returns to the open dialog with its choices kept.
  if (ui::messages().show({QString(), QString::fromUtf8(kConfirmText), ui::Icon::Question, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return false;
  QuorbellOutcome r;
  {
    // The inner block ends the busy cursor's life before a result message waits for the user.
    shell::codingsheet::BusyCursor busy;
    // The path goes over as UTF-16, so Japanese file names do not depend on the system's narrow
    // code page.
    r = QuorbellIn_Main(project_, std::filesystem::path(path_.toStdU16String()), options());
  }
  if (!r.ok)
    ui::messages().show({QString(), qt(r.message), ui::Icon::Exclamation});
  else
    ui::messages().show({QString(), QString::fromUtf8(kFinishedText), ui::Icon::Information});
  // Closes after a failed import too; the return value tells the two outcomes apart.
  accept();
  return r.ok;
}

// The command runs long after this call returns, so it holds its own copy of programDrive.
void registerScreens(project::screens::OpenerRegistry& openers, std::function<std::filesystem::path()> programDrive) {
  openers.registerCommand("mnu_QuorbellIn", [programDrive](project::screens::ScreenContext& ctx) {
    std::string refusal;
    if (!ctx.locks.Haita_TakeAll(kQuorbellLock, refusal)) {
      if (!refusal.empty()) ui::messages().show({QString(), qt(refusal), ui::Icon::Exclamation});
      return;
    }
    QWidget* owner = ctx.frame ? static_cast<QWidget*>(ctx.frame) : QApplication::activeWindow();
    // programDrive is empty by default, and calling an empty std::function throws, hence the test.
    const std::filesystem::path drive = programDrive ? programDrive() : std::filesystem::path();
    const QString path = ui::dialogs().openFile({QStringLiteral("Quorbell断面ﾘｽﾄ取込"), QString::fromStdString(drive.string()),
                                                 QString(), QStringLiteral("csvﾌｧｲﾙ (*.qb1) | *.qb1"), owner});
    // An empty path skips the screen but still reaches the release of the lock below.
    if (!path.isEmpty()) {
      // Modal over the frame, which takes no input while it is open.
      Frm_CostIn screen(ctx.project, owner);
      screen.Display(path);
    }
    // Every way out gives the lock back.
    ctx.locks.Haita_Clear(kQuorbellLock);
  });
}

}  // namespace estimator::project::imports::quorbell::screens
