/*
 * Shows the six overview pages as tabs of one window and lets a single lock travel with the
 * current tab. SSTab1_Click is the hub: it stores the page being left, clears its lock, takes the
 * lock of the chosen tab and fills that page. Storing, releasing and copying all hang on held_,
 * which names the filled tab or is -1 when the current one is empty. onLoad fills page 1 under the
 * lock the opener took, and openFirst must follow once the window is shown. On closing, queryClose
 * stores first and onUnload releases the lock afterwards.
 */
#include "estimator/project/header/screens/overview/frm_g.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/screens/overview/frm_g1.h"
#include "estimator/project/header/screens/overview/frm_g2.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "estimator/project/header/screens/overview/frm_g6.h"
#include "estimator/project/screen_locks.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/window_helpers.h"
#include "ui/services/message_service.h"
#include "ui/widgets/tab_pages.h"

namespace estimator::project::header::screens::overview {

namespace {

// Tab indexes count from 0 while captions, locks and codes count from 1, so 概要２ is index 1.
constexpr int kTab2 = 1;
constexpr int kTab4 = 3;
constexpr int kTab5 = 4;

const QString kNewProjectTabRefusal = QStringLiteral("新規作成時は[概要３]から入力してください。");
const QString kNewProjectCloseRefusal = QStringLiteral("新規作成時は[概要３]を入力してください。");

// For tab 3 (概要４) this gives lock 4, and codeOf gives "G4".
int lockOf(int tab) { return tab + 1; }
std::string codeOf(int tab) { return "G" + std::to_string(tab + 1); }

// Qt stacks override cursors, so each set needs exactly one restore. Tying the pair to a scope
// restores the pointer on every return of fillTab, and a copy would restore twice, hence the
// deleted copying.
class BusyPointer {
 public:
  BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyPointer() { QApplication::restoreOverrideCursor(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace

Frm_G::Frm_G(ScreenContext& context, OverviewHost host, QWidget* parent)
    : ui::Screen(QStringLiteral("Frm_G"), parent), ctx_(context), host_(std::move(host)) {
  setWindowTitle(QStringLiteral("物件概要（簡易モード）"));
  auto* outer = new QVBoxLayout(this);
  SSTab1 = new ui::TabPages(this);
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  page1 = new Frm_G1(ctx_, host_);
  page2 = new Frm_G2(ctx_, host_);
  page3 = new Frm_G3(ctx_, host_);
  page4 = new Frm_G4(ctx_, host_);
  page5 = new Frm_G5(ctx_, host_);
  page6 = new Frm_G6(ctx_, host_);
  screens_ = {page1, page2, page3, page4, page5, page6};
  const std::array<const char*, kOverviewTabs> captions{"概要１", "概要２", "概要３", "概要４", "概要５", "概要６"};
  // page(i) reads page1 to page6 and screens_ holds the same objects as ui::Screen, so both must
  // be assigned before this loop. Each page is created without a parent and belongs to its
  // container from here on.
  for (int i = 0; i < kOverviewTabs; ++i) {
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("Picture1(%1)").arg(i));
    auto* box = new QVBoxLayout(container);
    box->setContentsMargins(0, 0, 0, 0);
    ui::Screen* s = screens_[std::size_t(i)];
    s->setParent(container);
    box->addWidget(s);
    page(i)->embedInTabs();
    Picture1[std::size_t(i)] = container;
    SSTab1->addPage(QString::fromUtf8(captions[std::size_t(i)]), container);
  }
  outer->addWidget(SSTab1, 1);
  // Connected after the pages are added, because SSTab1_Click needs all of them in place.
  connect(SSTab1, &ui::TabPages::tabChanged, this, [this](int previous) { SSTab1_Click(previous); });

  Command2 = new QPushButton(QStringLiteral("列コピー"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command3 = new QPushButton(QStringLiteral("行コピー"), this);
  Command3->setObjectName(QStringLiteral("Command3"));
  Com_Close = new QPushButton(QStringLiteral("閉じる"), this);
  Com_Close->setObjectName(QStringLiteral("Com_Close"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Command2);
  buttons->addWidget(Command3);
  buttons->addStretch();
  buttons->addWidget(Com_Close);
  outer->addLayout(buttons);
  connect(Command2, &QPushButton::clicked, this, &Frm_G::copyColumn);
  connect(Command3, &QPushButton::clicked, this, &Frm_G::copyRow);
  connect(Com_Close, &QPushButton::clicked, this, [this] { requestClose(CloseReason::Code); });
  // 15180 x 9165 twips; the screen neither scrolls nor follows resizing.
  resize(1012, 611);
}

Frm_G::~Frm_G() = default;

// Returns nullptr outside 0 to 5, and the callers here use the result unchecked, so they must pass
// a valid tab.
OverviewPage* Frm_G::page(int tab) const {
  switch (tab) {
    case 0: return page1;
    case 1: return page2;
    case 2: return page3;
    case 3: return page4;
    case 4: return page5;
    case 5: return page6;
    default: return nullptr;
  }
}

int Frm_G::currentTab() const { return SSTab1->current(); }

void Frm_G::select(int tab) {
  // While guard_ is set SSTab1_Click returns at once, so a tabChanged raised by setCurrent cannot
  // store or lock anything.
  guard_ = true;
  SSTab1->setCurrent(tab, false);
  guard_ = false;
}

void Frm_G::enableOnly(int tab) {
  for (int i = 0; i < kOverviewTabs; ++i) Picture1[std::size_t(i)]->setEnabled(i == tab);
}

// Leaves held_ alone: the tab change has already set it to -1 when it gets here.
void Frm_G::leaveEmpty(int tab) {
  screens_[std::size_t(tab)]->hide();
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  enableOnly(tab);
}

bool Frm_G::onLoad() {
  // The opener has taken lock 1 for page 1.
  select(0);
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  for (int i = 1; i < kOverviewTabs; ++i) screens_[std::size_t(i)]->hide();
  // held_ is set only after the fill succeeded, so a page that failed to load never counts as
  // held.
  if (!page1->fillPage()) return false;
  held_ = 0;
  activeTab_ = 0;
  return true;
}

void Frm_G::openFirst() {
  // A new project skips the tab change: page 1 stays as onLoad filled it, with held_ still 0, and
  // is stored when the user leaves the tab or closes.
  if (host_.newProject()) {
    enableOnly(0);
    page1->K_NO_Y->setFocus();
    return;
  }
  SSTab1_Click(0);
}

// A failure is shown but not returned, so the page just stored stays stored and the user can still
// leave the tab.
void Frm_G::processingBackToOne() {
  try {
    if (!host_.openMaster) return;
    platform::db::Connection basic = host_.openMaster(project::kBasicInfo);
    SharedLockTable(basic, host_.loginUser, shell::ui_bridge::messagePrompt()).HaitaCommon_SetShori(1, "");
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
}

void Frm_G::endNewProjectSetup() {
  try {
    if (!host_.openMaster) return;
    platform::db::Connection basic = host_.openMaster(project::kBasicInfo);
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    header::endNewProjectSetup(basic, host_.loginUser, shell::ui_bridge::messagePrompt());
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
}

// The processing numbers change only after the page itself was stored; a refused page leaves them
// as they were.
bool Frm_G::storeTab(int tab) {
  if (!page(tab)->storePage()) return false;
  if (tab == kTab2) processingBackToOne();
  if (tab == kTab5) endNewProjectSetup();
  return true;
}

bool Frm_G::fillTab(int tab) {
  BusyPointer busy;
  // Both copy buttons go off first, so a failed fill leaves them off. After a good fill, tab 3
  // gets both and tab 4 only the row copy.
  Command2->setEnabled(false);
  Command3->setEnabled(false);
  auto* widget = screens_[std::size_t(tab)];
  widget->show();
  if (!page(tab)->fillPage()) return false;
  Command2->setEnabled(tab == kTab4);
  Command3->setEnabled(tab == kTab4 || tab == kTab5);
  return true;
}

// Choosing 概要５ from 概要３ arrives with previous 2 and chosen 4: page 3 is stored, lock 3 cleared,
// lock 5 taken, page 5 filled, and the frame gets "G5", 1. Every early return leaves either the
// old tab held or the new one empty.
void Frm_G::SSTab1_Click(int previous) {
  if (guard_) return;
  const int chosen = currentTab();
  // Tested before anything is stored or released, so a refusal only puts the old tab back.
  if (host_.newProject() && (chosen == kTab4 || chosen == kTab5)) {
    ui::refuseUntitled(kNewProjectTabRefusal);
    select(previous);
    return;
  }
  // The page left stays in sight while it is stored, so that a refusal shows its field.
  select(previous);
  // False when the tab being left is empty; there is then nothing to store.
  if (held_ == previous) {
    if (!storeTab(previous)) {
      enableOnly(previous);
      return;
    }
  }
  select(chosen);
  // A tab left empty holds no lock: nothing of another's is released.
  if (held_ == previous) {
    // Cleared only after the store succeeded, so the page is written while its lock is still held.
    ctx_.locks.Haita_Clear(lockOf(previous));
    held_ = -1;
  }
  activeTab_ = chosen;
  // The page is open in its own window: the tab stays empty.
  if (ctx_.isLoaded("Frm_G" + std::to_string(chosen + 1))) {
    leaveEmpty(chosen);
    return;
  }
  project::HaitaRefusal refusal;
  // Without a holder's name no message appears here, but the tab is left empty all the same.
  if (!ctx_.locks.Haita_Take(lockOf(chosen), &refusal)) {
    if (!refusal.holder.empty()) {
      shell::window_helpers::Mouse_Set(0, 0);
      ui::refuseUntitled(QString::fromStdString(
          project::Haita_RefusalText(refusal.holder, refusal.column, project::Haita_IsJobColumn(refusal.column))));
    }
    leaveEmpty(chosen);
    return;
  }
  held_ = chosen;
  if (!fillTab(chosen)) {
    // What failed to load must never be stored: the tab stays empty without its lock.
    ctx_.locks.Haita_Clear(lockOf(chosen));
    held_ = -1;
    leaveEmpty(chosen);
    return;
  }
  ctx_.buttons(codeOf(chosen), 1);
  enableOnly(chosen);
  if (ctx_.activated) ctx_.activated(formName());
}

bool Frm_G::queryClose(CloseReason) {
  // A screen that cannot save closes without storing, and onUnload makes the same test before it
  // touches the lock.
  if (!canSave()) return true;
  if (host_.newProject()) {
    ui::refuseUntitled(kNewProjectCloseRefusal);
    return false;
  }
  // With held_ at -1 the current tab is empty and the window closes without a store.
  if (held_ >= 0 && !storeTab(held_)) return false;
  hostWindow()->hide();
  return true;
}

void Frm_G::onUnload() {
  if (!canSave()) return;  // never shown: the opener takes its lock back
  if (held_ >= 0) ctx_.locks.Haita_Clear(lockOf(held_));
  // The code follows the current tab, even an empty one; a negative index counts as tab 0 and
  // gives "G1".
  ctx_.buttons(codeOf(currentTab() < 0 ? 0 : currentTab()), 0);
  held_ = -1;
}

void Frm_G::onActivate() {
  if (ctx_.activated) ctx_.activated(formName());
}

void Frm_G::copyColumn() {
  if (currentTab() == kTab4 && held_ == kTab4) page4->copyColumn();
}

void Frm_G::copyRow() {
  // On an empty tab held_ is -1, so there is no filled page to copy in; copyColumn makes the same
  // test.
  if (held_ != currentTab()) return;
  if (currentTab() == kTab4) page4->copyRow();
  else if (currentTab() == kTab5) page5->copyRow();
}

}  // namespace estimator::project::header::screens::overview
