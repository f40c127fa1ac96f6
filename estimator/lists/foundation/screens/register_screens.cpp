#include "estimator/lists/foundation/screens/register_screens.h"

#include "estimator/lists/foundation/screens/frm_l1.h"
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

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L1_Click", "Frm_L1", showSheet<Frm_L1>);
  openers.registerForm("Com_L6_Click", "Frm_L6", showSheet<Frm_L6>);
}

}  // namespace estimator::lists::foundation::screens
