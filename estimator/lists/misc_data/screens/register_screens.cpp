/*
 * Registers Frm_L11 under the opener name Com_L11_Click, so the sheet is reached through the
 * registry passed in.
 */
#include "estimator/lists/misc_data/screens/register_screens.h"

#include "estimator/lists/common/screens/list_openers.h"
#include "estimator/lists/misc_data/screens/frm_l11.h"

namespace estimator::lists::misc_data::screens {

void registerScreens(project::screens::OpenerRegistry& openers) {
  common::screens::registerSheetForms<Frm_L11>(openers, "Com_L11_Click", {"Frm_L11"});
}

}  // namespace estimator::lists::misc_data::screens
