/*
 * Shows the page for choosing a calculation standard, naming the standards and ticking the members
 * to measure, and stores it when the page closes or its tab is left. fillPage() reads the project
 * into the widgets and remembers the stored standard in loaded_. store() reads the widgets back
 * through form(), writes names and flags, and compares the chosen standard with loaded_ to decide
 * whether changeStandard() is needed. Both queryClose() and storePage() go through store(), but
 * they judge its result differently. Database errors are shown where they occur and turned into
 * return values.
 */
#include "estimator/project/header/screens/overview/frm_g2.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "estimator/project/connection_state.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/services/message_service.h"
#include "ui/services/progress_window.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;

// The question is asked by store(); the other two texts report the result at the end of
// changeStandard(). kNotChanged also follows a copy that ended with an exception.
const QString kChangeQuestion = QStringLiteral("計算基準が変更されました。物件概要と各基準の内容をすべて再設定してもいいですか？");
const QString kChanged = QStringLiteral("物件概要と各基準の内容はすべて変更されました。");
const QString kNotChanged = QStringLiteral("計算基準は変更されていません。");

}  // namespace

// Builds the widgets without reading the project; the values arrive later through onLoad(). Qt's
// parent ownership deletes the widgets, so the destructor has nothing to free.
Frm_G2::Frm_G2(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G2"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要２"));
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(new QLabel(QStringLiteral("①計算基準"), this));
  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* standards = new QGridLayout(frame1);
  Option1 = new ui::OptionGroup(this);
  // The index i is the standard's number and ties together the option, its name box and the grid
  // row. imText1 has five places, so kStandardCount must not exceed that.
  for (int i = 0; i < header::kStandardCount; ++i) {
    QWidget* option = Option1->addOption(QString(), frame1);
    option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    imText1[std::size_t(i)] = new ui::TextBox(frame1);
    imText1[std::size_t(i)]->setObjectName(QStringLiteral("imText1(%1)").arg(i));
    // The limit counts Shift_JIS bytes, not characters: 40 bytes hold 20 full-width characters.
    imText1[std::size_t(i)]->setLimit(40, ui::TextBox::Unit::SjisBytes);
    imText1[std::size_t(i)]->setFixedWidth(320);
    imText1[std::size_t(i)]->setSelectAllOnFocus(true);
    standards->addWidget(option, i, 0);
    standards->addWidget(imText1[std::size_t(i)], i, 1);
  }
  // Column 2 is empty and takes the spare width, which keeps the options and name boxes together
  // at the left.
  standards->setColumnStretch(2, 1);
  outer->addWidget(frame1);
  outer->addSpacing(12);
  outer->addWidget(new QLabel(QStringLiteral("②計測する部材"), this));
  auto* buzai = new QGroupBox(this);
  buzai->setObjectName(QStringLiteral("BUZAI"));
  auto* flags = new QHBoxLayout(buzai);
  Chk_CON = new QCheckBox(QStringLiteral("コンクリート"), buzai);
  Chk_KATA = new QCheckBox(QStringLiteral("型枠"), buzai);
  Chk_T = new QCheckBox(QStringLiteral("鉄筋"), buzai);
  for (QCheckBox* c : {Chk_CON, Chk_KATA, Chk_T}) flags->addWidget(c);
  flags->addStretch();
  outer->addWidget(buzai);
  outer->addStretch();
  Com_EXIT = new QPushButton(QStringLiteral("閉じる"), this);
  Com_EXIT->setObjectName(QStringLiteral("Com_EXIT"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Com_EXIT);
  outer->addLayout(buttons);
  connect(Com_EXIT, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  resize(1018, 627);
}

Frm_G2::~Frm_G2() = default;

header::Overview2Form Frm_G2::form() const {
  header::Overview2Form f;
  for (std::size_t i = 0; i < f.names.size(); ++i) f.names[i] = imText1[i]->text().toStdString();
  f.standard = Option1->index();
  f.concrete = Chk_CON->isChecked();
  f.formwork = Chk_KATA->isChecked();
  f.rebar = Chk_T->isChecked();
  return f;
}

// Leaves loaded_ alone, so a standard set here that differs from the loaded one counts as a change
// at the next store().
void Frm_G2::setForm(const header::Overview2Form& f) {
  for (std::size_t i = 0; i < f.names.size(); ++i) imText1[i]->setText(qt(f.names[i]));
  Option1->setIndex(f.standard);
  Chk_CON->setChecked(f.concrete);
  Chk_KATA->setChecked(f.formwork);
  Chk_T->setChecked(f.rebar);
}

bool Frm_G2::onLoad() { return fillPage(); }

// The tab stores the page through storePage(), so the page's own close button is not needed there.
void Frm_G2::embedInTabs() {
  embedded_ = true;
  Com_EXIT->hide();
}

bool Frm_G2::fillPage() {
  try {
    const header::Overview2Form f = header::readOverview2Form(ctx_.project);
    setForm(f);
    // Set after a successful read; a read that throws leaves the earlier value and makes
    // fillPage() return false.
    loaded_ = header::loadedStandard(f);
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

// Names and flags are written before the question about the standard, so they stay stored even
// when the user declines or the change fails.
Frm_G2::Stored Frm_G2::store() {
  const header::Overview2Form f = form();
  try {
    header::saveNamesAndFlags(ctx_.project, f);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);  // rolled back; the page keeps the edits
    return Stored::WriteFailed;
  }
  // No selection counts as standard 0. With loaded_ 0 and an index of -1, chosen is 0 and no
  // question is asked; with loaded_ 2 the same index asks to change to 0.
  const int chosen = f.standard < 0 ? 0 : f.standard;
  if (chosen == loaded_) return Stored::Done;
  // After a No the option stays where the user put it and loaded_ is unchanged, so storing the tab
  // again repeats the question.
  if (ui::messages().show({ui::kConfirmTitle, kChangeQuestion, ui::Icon::Exclamation, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return Stored::StandardKept;
  return changeStandard(chosen) ? Stored::Done : Stored::StandardKept;
}

bool Frm_G2::storePage() { return store() == Stored::Done; }

bool Frm_G2::queryClose(CloseReason) {
  // A page that may not save closes without writing or asking anything.
  if (!canSave()) return true;
  // The window closes whatever became of a change of standard; only a failed write keeps it.
  if (store() == Stored::WriteFailed) return false;
  hostWindow()->hide();
  return true;
}

// Marks the change, takes the shared processing number, copies the standard's data, then undoes
// the mark and the number. The two early returns come before the frame is disabled or the number
// requested, so they skip that cleanup.
bool Frm_G2::changeStandard(int standard) {
  // No screen of the project open, and the change marked as ours, in one step.
  std::optional<std::string> refusal;
  try {
    refusal = header::markStandardChange(ctx_.project, host_.loginUser);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  if (refusal) {
    ui::messages().show({QString(), qt(*refusal), ui::Icon::Exclamation, ui::Buttons::Ok});
    return false;
  }
  QWidget* frame = ctx_.frame;
  bool changed = false;
  bool refused = false;  // by another user's job: its message is the one the user gets
  try {
    platform::db::Connection basic = host_.openMaster(project::kBasicInfo);
    SharedLockTable shared(basic, host_.loginUser, shell::ui_bridge::messagePrompt());
    // A conflicting job of another user refuses (its message has been shown).
    refused = !shared.HaitaCommon_Take(kStandardChangeProcessing, host_.projectDbName);
    if (!refused) {
      // Keeps the user from working in the frame while the project's data is being replaced. It is
      // enabled again outside the try block, so an exception in the copy cannot leave it disabled.
      if (frame) frame->setEnabled(false);
      ui::ProgressWindow progress;
      progress.begin("データ再設定中", 100, false);
      standards_copy::CatalogueMasters masters(*host_.catalogue);
      standards_copy::CopyJob job(ctx_.project, masters, progress);
      job.progress.set(10);
      // Without host flags the ordinary copy runs; the international one needs IntlBarFlag set.
      const bool international = host_.flags && host_.flags->IntlBarFlag;
      const standards_copy::CopyOutcome outcome =
          international ? standards_copy::Kijun_Change_Kokusai(job, standard, shell::ui_bridge::messagePrompt())
                        : standards_copy::Kijun_Change(job, standard, shell::ui_bridge::messagePrompt());
      progress.end();
      if (outcome == standards_copy::CopyOutcome::Done) {
        // The number is written before loaded_ and changed are updated. If the write throws, both
        // still describe the old standard and the user gets kNotChanged.
        header::writeStandardCode(ctx_.project, standard);
        loaded_ = standard;
        changed = true;
      }
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // A separate try block: an error while removing the mark is shown, and the frame and processing
  // number are still restored.
  try {
    header::clearStandardChange(ctx_.project);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  if (frame) frame->setEnabled(true);
  backToProcessingOne();
  if (!refused)
    ui::messages().show({ui::kConfirmTitle, changed ? kChanged : kNotChanged, changed ? ui::Icon::Information : ui::Icon::Exclamation,
                         ui::Buttons::Ok});
  return changed;
}

// Shows its errors instead of throwing, so changeStandard() can go on to its closing message and
// onUnload() to releasing the lock. It opens its own connection because the one used for the copy
// is local to that block.
void Frm_G2::backToProcessingOne() {
  try {
    if (!host_.openMaster) return;
    platform::db::Connection basic = host_.openMaster(project::kBasicInfo);
    SharedLockTable(basic, host_.loginUser, shell::ui_bridge::messagePrompt()).HaitaCommon_SetShori(1, "");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
}

// The processing number is reset on every unload, even when no change of standard was tried.
void Frm_G2::onUnload() {
  backToProcessingOne();
  ctx_.locks.Haita_Clear(kOverview2Lock);
  ctx_.buttons(kOverview2Code, 0);
}

void Frm_G2::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

}  // namespace estimator::project::header::screens::overview
