#include "estimator/lists/foundation/screens/register_screens.h"

#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/frm_l1_h2.h"
#include "estimator/lists/foundation/screens/frm_l6.h"

namespace estimator::lists::foundation::screens {

namespace {

// The sheet, shown in the context; false when its load failed (it has said why): it closes
// again at once without saving, and the opener gives its lock back.
template <class Sheet>
bool showSheet(const project::screens::OpenRequest& request) {
  auto* sheet = new Sheet(request.ctx);
  request.ctx.show(sheet);
  if (!sheet->loadFailed()) return true;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return false;
}

// The overview in front of the foundation sheet, which stays loaded behind it, hidden.
void showOverviewOf(Frm_L1* sheet) {
  auto* overview = new Frm_L1_H2(sheet->context(), *sheet);
  sheet->context().show(overview);
  sheet->hideKeepLoaded();
  overview->RowPositionSet();
}

bool showFoundationSheet(const project::screens::OpenRequest& request) {
  auto* sheet = new Frm_L1(request.ctx);
  sheet->openOverview = [sheet] { showOverviewOf(sheet); };
  request.ctx.show(sheet);
  if (!sheet->loadFailed()) return true;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return false;
}

bool showFoundationOverview(const project::screens::OpenRequest& request) {
  auto* sheet = new Frm_L1(request.ctx);
  sheet->openOverview = [sheet] { showOverviewOf(sheet); };
  request.ctx.show(sheet);
  if (sheet->loadFailed()) {
    sheet->requestClose(ui::Screen::CloseReason::Code);
    return false;
  }
  showOverviewOf(sheet);
  return true;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L1_Click", "Frm_L1", showFoundationSheet);
  openers.registerForm("Com_L1_Click", "Frm_L1_H2", showFoundationOverview);
  openers.registerForm("Com_L6_Click", "Frm_L6", showSheet<Frm_L6>);
}

}  // namespace estimator::lists::foundation::screens
