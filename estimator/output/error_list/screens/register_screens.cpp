/*
 * Ties the command "mnu_Errorlist" to openErrorList, which runs with the screen context given when
 * the command is invoked.
 */
#include "estimator/output/error_list/screens/register_screens.h"

#include "estimator/output/error_list/screens/frm_errorlist.h"

namespace estimator::output::error_list::screens {

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerCommand("mnu_Errorlist", [](project::screens::ScreenContext& ctx) { openErrorList(ctx); });
}

}  // namespace estimator::output::error_list::screens
