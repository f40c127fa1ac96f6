/*
 * Registers two forms under one opener; both begin with a new Frm_L9, and the simple-mode one then
 * lays its face over that sheet.
 */
#include "estimator/lists/opening/screens/register_screens.h"

#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/opening/screens/frm_l9.h"
#include "estimator/lists/opening/screens/frm_l9_h222.h"

namespace estimator::lists::opening::screens {

namespace {

bool showSheet(const project::screens::OpenRequest& request) {
  Frm_L9* sheet = common::screens::showNewSheet<Frm_L9>(request.ctx);
  project::screens::seekShown(request, sheet);
  return sheet != nullptr;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers, GuideOf guide) {
  openers.registerForm("Com_L9_Click", "Frm_L9", showSheet);
  // The callback keeps its own copy of guide, as it runs after registerScreens has returned, and
  // calls it at each opening, so the settings are those of that moment.
  openers.registerForm("Com_L9_Click", "Frm_L9_H222", [guide](const project::screens::OpenRequest& request) {
    Frm_L9* sheet = common::screens::showNewSheet<Frm_L9>(request.ctx);
    if (!sheet) return false;
    common::screens::showSimpleOver<Frm_L9_H222>(sheet, guide ? guide() : std::nullopt, [](Frm_L9_H222*, Frm_L9*, int) {});
    return true;
  });
}

}  // namespace estimator::lists::opening::screens
