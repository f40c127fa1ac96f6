/*
 * Registers an opener under the frame's click name; it shows a new Frm_L5, lets seekShown act on
 * the request, and returns true only when a sheet was obtained.
 */
#include "estimator/lists/floor_general/screens/register_screens.h"

#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/floor_general/screens/frm_l5.h"

namespace estimator::lists::floor_general::screens {

void registerScreens(project::screens::OpenerRegistry& openers) {
  openers.registerForm("Com_L5_Click", "Frm_L5", [](const project::screens::OpenRequest& request) {
    Frm_L5* sheet = common::screens::showNewSheet<Frm_L5>(request.ctx);
    project::screens::seekShown(request, sheet);
    return sheet != nullptr;
  });
}

}  // namespace estimator::lists::floor_general::screens
