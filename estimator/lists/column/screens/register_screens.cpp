#include "estimator/lists/column/screens/register_screens.h"

#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/column/screens/frm_l2_h2.h"
#include "estimator/lists/column/screens/frm_l2_h222.h"
#include "estimator/lists/column/screens/frm_l2_sub.h"
#include "estimator/lists/common/screens/detail_opening.h"
#include "ui/grid/grid.h"

namespace estimator::lists::column::screens {

namespace {

void showOverviewOf(Frm_L2* sheet);

// The sheet, shown in the context; nullptr when its load failed (it has said why): it closes
// again at once without saving, and the opener gives lock 15 back.
Frm_L2* showNewSheet(project::screens::ScreenContext& ctx) {
  auto* sheet = new Frm_L2(ctx);
  sheet->openOverview = [sheet] { showOverviewOf(sheet); };
  ctx.show(sheet);
  if (!sheet->loadFailed()) return sheet;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return nullptr;
}

// The one-mark dialog of mark n over the overview, which waits disabled until it closes and
// follows the dialog's marks.
void openDetail(Frm_L2_H2* overview, Frm_L2* sheet, int n) {
  common::screens::openDetailOver(overview, sheet, 2 * n - 1, 2, [sheet](QWidget* owner) {
    // Owned by the overview's window, not the overview, which waits disabled meanwhile.
    return new Frm_L2_Sub(sheet->context(), *sheet, owner);
  });
}

// The overview in front of the sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L2* sheet) {
  auto* overview = new Frm_L2_H2(sheet->context(), *sheet);
  overview->openDetail = [overview, sheet](int n) { openDetail(overview, sheet, n); };
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

// The one-mark dialog over the simple-mode screen, which waits disabled and takes a fresh look
// at the mark when it closes; the dialog moves to no other mark and saves nothing itself.
void openSimpleDetail(Frm_L2_H222* simple, Frm_L2* sheet, int n) {
  if (2 * n > sheet->SS->rowCount()) return;
  simple->SSP_PRN();
  sheet->SS->setActiveCell({2 * n - 1, 3});
  simple->Srow = 2 * n - 1;
  auto* dialog = new Frm_L2_Sub(sheet->context(), *sheet, simple->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowFlag(Qt::Window);
  dialog->setWindowTitle(QStringLiteral("柱リスト（詳細）"));
  for (QPushButton* b : {dialog->Cmd_Pre, dialog->Cmd_Next, dialog->Command2}) b->setEnabled(false);
  simple->setEnabled(false);
  QObject::connect(dialog, &QObject::destroyed, simple, [simple] {
    simple->setEnabled(true);
    simple->ListDisplay();
    simple->RowPositionSet();
    simple->Sub2_Show();
    simple->TSS->setFocus();
  });
  dialog->show();
}

GuideOf& guideOf() {
  static GuideOf guide;
  return guide;
}

bool showSimple(const project::screens::OpenRequest& request) {
  Frm_L2* sheet = showNewSheet(request.ctx);
  if (!sheet) return false;
  auto* simple = new Frm_L2_H222(sheet->context(), *sheet, guideOf() ? guideOf()() : std::nullopt);
  simple->openDetail = [simple, sheet](int n) { openSimpleDetail(simple, sheet, n); };
  sheet->hideKeepLoaded();
  sheet->context().show(simple);
  simple->RowPositionSet();
  return true;
}

bool showSheet(const project::screens::OpenRequest& request) { return showNewSheet(request.ctx) != nullptr; }

bool showOverview(const project::screens::OpenRequest& request) {
  Frm_L2* sheet = showNewSheet(request.ctx);
  if (!sheet) return false;
  showOverviewOf(sheet);
  return true;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  guideOf() = std::move(guide);
  openers.registerForm("Com_L2_Click", "Frm_L2", showSheet);
  openers.registerForm("Com_L2_Click", "Frm_L2_H2", showOverview);
  openers.registerForm("Com_L2_Click", "Frm_L2_H222", showSimple);
}

}  // namespace estimator::lists::column::screens
