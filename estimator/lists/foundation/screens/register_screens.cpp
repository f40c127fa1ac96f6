#include "estimator/lists/foundation/screens/register_screens.h"

#include "estimator/lists/foundation/screens/frm_l1.h"

namespace estimator::lists::foundation::screens {

namespace {

// The sheet, shown in the context; false when its load failed (it has said why): it closes
// again at once without saving, and the opener gives lock 14 back.
bool showSheet(const project::screens::OpenRequest& request) {
  auto* sheet = new Frm_L1(request.ctx);
  request.ctx.show(sheet);
  if (!sheet->loadFailed()) return true;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return false;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) { openers.registerForm("Com_L1_Click", "Frm_L1", showSheet); }

}  // namespace estimator::lists::foundation::screens
