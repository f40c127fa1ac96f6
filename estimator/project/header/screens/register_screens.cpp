#include "estimator/project/header/screens/register_screens.h"

#include "estimator/project/header/screens/frm_g7.h"
#include "estimator/project/header/screens/frm_kj_settei.h"
#include <type_traits>
#include <utility>


namespace estimator::project::header::screens {

namespace {

// Shows a new screen of the kind in the request's context; one whose load failed (it has said
// why) closes again at once and counts as not opened.
template <class S>
bool showScreen(const project::screens::OpenRequest& request) {
  auto* screen = new S(request.ctx);
  request.ctx.show(screen);
  if (!screen->loadFailed()) {
    if constexpr (std::is_base_of_v<project::screens::SeqTarget, S>) project::screens::seekShown(request, screen);
    return true;
  }
  screen->requestClose(ui::Screen::CloseReason::Code);
  return false;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, std::function<storey::StoreyGuide()> storeyGuide) {
  openers.registerForm("Com_G7_Click", "Frm_G7", showScreen<Frm_G7>);
  storey::registerScreens(openers);
  if (storeyGuide) storey::registerSimpleScreen(openers, std::move(storeyGuide));
  openers.registerForm("mnu_JYOUKEN", "Frm_KJ_Settei", showScreen<Frm_KJ_Settei>);
}

}  // namespace estimator::project::header::screens
