/*
 * Registers the opener that creates the sleeve list's screen, shows it and reports whether its
 * list could be loaded.
 */
#include "estimator/lists/sleeve/screens/register_screens.h"

#include "estimator/lists/sleeve/screens/frm_l15_h222.h"

namespace estimator::lists::sleeve::screens {

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  openers.registerForm("Com_L15_Click", "Frm_L15_H222", [guide = std::move(guide)](const project::screens::OpenRequest& request) {
    // The guide is asked for at each opening, not at registration; an empty function counts as no
    // guide.
    auto* screen = new Frm_L15_H222(request.ctx, guide ? guide() : std::nullopt);
    request.ctx.show(screen);
    if (!screen->loadFailed()) {
      project::screens::seekShown(request, screen);
      return true;
    }
    // It has said why; it closes without saving and gives lock 56 back.
    screen->requestClose(ui::Screen::CloseReason::Code);
    return false;
  });
}

}  // namespace estimator::lists::sleeve::screens
