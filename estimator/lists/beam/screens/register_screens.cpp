#include "estimator/lists/beam/screens/register_screens.h"

#include "estimator/lists/beam/screens/frm_l3.h"

namespace estimator::lists::beam::screens {

namespace {

// The sheet, shown in the context; false when its load failed (it has said why): it closes
// again at once without saving, and the opener gives lock 16 back.
bool showBeamSheet(const project::screens::OpenRequest& request) {
  auto* sheet = new Frm_L3(request.ctx);
  request.ctx.show(sheet);
  if (!sheet->loadFailed()) return true;
  sheet->requestClose(ui::Screen::CloseReason::Code);
  return false;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L3_Click", "Frm_L3", showBeamSheet);
}

}  // namespace estimator::lists::beam::screens
