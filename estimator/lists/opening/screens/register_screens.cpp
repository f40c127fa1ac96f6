#include "estimator/lists/opening/screens/register_screens.h"

#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/opening/screens/frm_l9.h"

namespace estimator::lists::opening::screens {

namespace {

bool showSheet(const project::screens::OpenRequest& request) {
  Frm_L9* sheet = common::screens::showNewSheet<Frm_L9>(request.ctx);
  project::screens::seekShown(request, sheet);
  return sheet != nullptr;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  for (const char* form : {"Frm_L9", "Frm_L9_H222"}) openers.registerForm("Com_L9_Click", form, showSheet);
}

}  // namespace estimator::lists::opening::screens
