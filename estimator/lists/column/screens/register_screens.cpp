#include "estimator/lists/column/screens/register_screens.h"

#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/lists/column/screens/frm_l2_h2.h"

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

// The overview in front of the sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L2* sheet) {
  auto* overview = new Frm_L2_H2(sheet->context(), *sheet);
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

bool showSheet(const project::screens::OpenRequest& request) { return showNewSheet(request.ctx) != nullptr; }

bool showOverview(const project::screens::OpenRequest& request) {
  Frm_L2* sheet = showNewSheet(request.ctx);
  if (!sheet) return false;
  showOverviewOf(sheet);
  return true;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L2_Click", "Frm_L2", showSheet);
  openers.registerForm("Com_L2_Click", "Frm_L2_H2", showOverview);
}

}  // namespace estimator::lists::column::screens
