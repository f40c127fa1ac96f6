#include "estimator/lists/beam/screens/register_screens.h"

#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h2.h"

namespace estimator::lists::beam::screens {

namespace {

void showOverviewOf(Frm_L3* sheet);

// The sheet, shown in the context; nullptr when its load failed (it has said why): it closes
// again at once without saving, and the opener gives lock 16 back.
Frm_L3* showNewSheet(project::screens::ScreenContext& ctx) {
  auto* sheet = new Frm_L3(ctx);
  sheet->openOverview = [sheet] { showOverviewOf(sheet); };
  ctx.show(sheet);
  if (!sheet->loadFailed()) return sheet;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return nullptr;
}

// The overview in front of the sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L3* sheet) {
  auto* overview = new Frm_L3_H2(sheet->context(), *sheet);
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

bool showSheet(const project::screens::OpenRequest& request) { return showNewSheet(request.ctx) != nullptr; }

bool showOverview(const project::screens::OpenRequest& request) {
  Frm_L3* sheet = showNewSheet(request.ctx);
  if (!sheet) return false;
  showOverviewOf(sheet);
  return true;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L3_Click", "Frm_L3", showSheet);
  openers.registerForm("Com_L3_Click", "Frm_L3_H2", showOverview);
}

}  // namespace estimator::lists::beam::screens
