#include "estimator/lists/floor/screens/register_screens.h"

#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/floor/screens/frm_l4.h"

namespace estimator::lists::floor::screens {

namespace {

// No overview yet: "絵入力" keeps the sheet.
void showOverviewOf(Frm_L4*) {}

Frm_L4* newFloorSheet(project::screens::ScreenContext& ctx) { return common::screens::showNewSheet<Frm_L4>(ctx, showOverviewOf); }

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf) {
  openers.registerForm("Com_L4_Click", "Frm_L4", [](const project::screens::OpenRequest& request) {
    Frm_L4* sheet = newFloorSheet(request.ctx);
    project::screens::seekShown(request, sheet);
    return sheet != nullptr;
  });
}

}  // namespace estimator::lists::floor::screens
