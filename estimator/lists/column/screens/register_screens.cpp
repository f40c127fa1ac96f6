#include "estimator/lists/column/screens/register_screens.h"

#include "estimator/lists/column/screens/frm_l2.h"

namespace estimator::lists::column::screens {

namespace {

// The sheet, shown in the request's context; one whose load failed (it has said why) closes
// again at once without saving and counts as not opened, so the opener gives lock 15 back.
bool showSheet(const project::screens::OpenRequest& request) {
  auto* screen = new Frm_L2(request.ctx);
  request.ctx.show(screen);
  if (!screen->loadFailed()) return true;
  screen->requestClose(ui::Screen::CloseReason::Code);
  return false;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L2_Click", "Frm_L2", showSheet);
}

}  // namespace estimator::lists::column::screens
