#include "estimator/lists/wall/screens/register_screens.h"

#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/wall/screens/wall_sheets.h"

namespace estimator::lists::wall::screens {

namespace {

template <class Sheet>
bool showSheet(const project::screens::OpenRequest& request) {
  Sheet* sheet = common::screens::showNewSheet<Sheet>(request.ctx);
  project::screens::seekShown(request, sheet);
  return sheet != nullptr;
}

}  // namespace

void registerScreens(project::screens::OpenerRegistry& openers) {
  for (const char* form : {"Frm_L7", "Frm_L7_H2", "Frm_L7_H222"}) openers.registerForm("Com_L7_Click", form, showSheet<Frm_L7>);
  for (const char* form : {"Frm_L8", "Frm_L8_H2"}) openers.registerForm("Com_L8_Click", form, showSheet<Frm_L8>);
}

}  // namespace estimator::lists::wall::screens
