#include "estimator/lists/void_slab/screens/register_screens.h"

#include "estimator/lists/void_slab/screens/frm_l4_h2void.h"

namespace estimator::lists::void_slab::screens {

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  const auto show = [guide = std::move(guide)](const project::screens::OpenRequest& request) {
    auto* screen = new Frm_L4_H2VOID(request.ctx, guide ? guide() : std::nullopt);
    request.ctx.show(screen);
    if (!screen->loadFailed()) {
      project::screens::seekShown(request, screen);
      return true;
    }
    // It has said why; it closes without saving and gives lock 45 back.
    screen->requestClose(ui::Screen::CloseReason::Code);
    return false;
  };
  openers.registerForm("Com_L4_H2VOID_Click", "Frm_L4_H2VOID", show);
  openers.registerForm("Com_L4_H2VOID_Click", "Frm_L4_VOID", show);
}

}  // namespace estimator::lists::void_slab::screens
